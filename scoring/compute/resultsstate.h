#pragma once

#include <string>

// Shared state of the results menu and the results printout: what the
// director chose for the next printout and how the results were computed.
namespace state {

struct MenuResultats
{
    int colonneclub = 0;         // 1: club numbers instead of civilities on the next printout
    int listelicences = 0;       // 1: the next printout uses the licence layout
    int frequencesdemandees = 0; // 1: the frequency tables follow the matchpoint computation
    std::string lettresauvee;    // answer letter kept across the opening of the spool
    // 1 while the results come from a range of rounds only (the position
    // menu): such results are printed but never recorded as the session's.
    int calculpartiel = 0;
};

extern MenuResultats menuresultats;

} // namespace state
