/*
 * Holds the run's one deal set and its settings, with tables sized once for the largest set so
 * that a new deal never resizes them, and finds a board's vulnerability label.
 */
#include "deals/dealstate.h"

#include "deals/dealing.h"

#include "core/scores/boards.h"

namespace state {

TableDonnes::TableDonnes()
    : mains(deals::mostBoards, 4, 4)
    , pointsh(deals::mostBoards, 4)
    , pointshl(deals::mostBoards, 4)
    , ouvreurs(deals::mostBoards, 4)
    , pluslongue(deals::mostBoards)
    , chicanesdonne(deals::mostBoards)
    , singletonsdonne(deals::mostBoards)
    , longuesdonne(deals::mostBoards)
    , ouverturessiege(4)
    , donneurs(deals::mostBoards)
    , libellesvuln(4)
{
}

TableDonnes tabledonnes;
ParametresDonnes parametresdonnes;
ImpressionDonnes impressiondonnes;

} // namespace state

namespace deals {

std::string vulnerabilityLabel(const state::TableDonnes& set, int board)
{
    const int v = divers::vulnerabilityOfBoard(board);
    // An index outside 1 to 4 never reaches libellesvuln; the label is then an empty text.
    return v >= 1 && v <= 4 ? set.libellesvuln(v) : std::string();
}

} // namespace deals
