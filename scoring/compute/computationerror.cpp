#include "scoring/compute/computationerror.h"

#include "platform/basic/numbers.h"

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

bool fitsInt16(long long value)
{
    return value >= -32768 && value <= 32767;
}

platform::Status storeInt16(platform::basic::Array2<int>& cells, long board, long id, long long value)
{
    if (!fitsInt16(value)) {
        return computationError("CALCUL INTERROMPU : VALEUR " + std::to_string(value) + " TROP GRANDE (DONNE "
                                + std::to_string(board) + ", NUMERO " + std::to_string(id) + ")");
    }
    cells(board, id) = static_cast<int>(value);
    return {};
}

platform::Status storeHundredths(platform::basic::Array2<int>& cells, long board, long id, double value)
{
    return storeInt16(cells, board, id, platform::basic::clng(value * 100));
}

} // namespace calcul
