/*
 * Builds the errors with which a results computation stops. The two specific helpers only word
 * their message, naming the board and the id concerned, and pass it to computationError, which
 * gives every error the code OutOfRange.
 */
#include "scoring/compute/computationerror.h"

namespace calcul {

platform::Error computationError(std::string message)
{
    return platform::makeError(platform::Error::Code::OutOfRange, std::move(message));
}

platform::Error idOutOfRange(const char* what, long id, int board)
{
    return computationError("CALCUL INTERROMPU : " + std::string(what) + " " + std::to_string(id)
                            + " HORS DES TABLEAUX (DONNE " + std::to_string(board) + ")");
}

platform::Error valueTooLarge(long board, long id, long long value)
{
    return computationError("CALCUL INTERROMPU : VALEUR " + std::to_string(value) + " TROP GRANDE (DONNE "
                            + std::to_string(board) + ", NUMERO " + std::to_string(id) + ")");
}

} // namespace calcul
