#pragma once

#include "platform/basic/arrays.h"

#include <string>

// The values of the federation's monthly report ("02bis") that its screens
// share beside the points module: the standing settings read from the
// options file, the edition's own choices (sending number, club numbers,
// season), and the list of a manual choice of tournaments. The members keep
// the names the report's procedures use.
namespace state {

struct Releve02bis
{
    Releve02bis();

    // Settings, read from the options file at each entry of the report screen.
    std::string datepremier;         // first tournament of the next report, dd/mm/yyyy
    std::string paiementnonaffilies; // "N": the pairs of players without licence are not paid for
    std::string avecnonaffilies;     // "N": players without licence are left off the sheet
    std::string licenceresponsable;  // 7 characters
    std::string nomresponsable;      // trailing blanks removed
    int numcomite = 0;

    // The edition's choices.
    std::string numenvoi;  // sending number as typed (digits), empty until typed
    int modenc = 0;        // 1: the next sheet shows club numbers
    std::string finsaison; // last year of the season, four digits
    int moisfin = 1;       // last month of a months-mode period

    // A manual choice: the picks' session slots (typeschoix, beside their
    // dates in the module's libelleschoix), the candidates offered, and the
    // first one the choice form shows.
    platform::basic::Array1<int> typeschoix; // 0..15 at least
    int nbtournoischoix = 0;
    int premiereligne = 1;
    std::string datesauvee; // the current date when the list was built
};

extern Releve02bis releve02bis;

} // namespace state

namespace gestionpoints {

// Clears what an accumulation leaves for the report (pairs per column, the
// per-player columns and totals, inscrits and points), and the column
// labels and slots unless a manual choice of afternoons or evenings holds
// them.
void clearReportResults();

} // namespace gestionpoints
