#pragma once

#include "points/accumulation/expertcell.h"

#include "platform/basic/arrays.h"

#include <array>
#include <string>
#include <vector>

// The shared values of the expert-points screens: the period and the modes
// a report asks the accumulation for, and what the accumulation leaves for
// the report (per-player totals and columns, column labels and pair
// counts). The members keep the names every points procedure uses; the
// month of the period is state::datesseance.mois, as the date computation
// leaves it, and the gift mode is state::spool.modetickets, which the
// viewer reads too.
namespace state {

using platform::basic::Array1;

// A player's points in each of the 14 columns of a report (index 0 unused
// by the reports; a column is 1 to 14).
using PlayerColumns = std::array<int, 15>;

// Club records the per-player arrays hold at first (0 to 3000).
inline constexpr int maxjoueursPoints = 3000;

struct ModulePoints
{
    ModulePoints();

    // Results of an accumulation.
    int nbcolonnes = 15;               // upper bound of the column arrays
    Array1<std::string> libelleschoix; // 0..15: each column's tournament date (or the manual choice's label)
    Array1<std::string> typescolonne;  // 0..14: kind letter of each column's tournament
    Array1<int> pairescolonne;         // 0..15: pairs count of each column's tournament
    // 0..maxjoueurs: bit c - 1 set when he scored in column c; in counting
    // mode the number of his tournaments.
    Array1<int> colonnesjoueur;
    Array1<int> totaljoueur;                   // 0..maxjoueurs: points over the period
    int totalpaires = 0;                       // pairs of the tournaments accumulated
    std::string derniertournoi;                // latest tournament yyyymmdd ("" when none)
    std::string premiertournoi = "9999-99-99"; // earliest tournament yyyymmdd
    std::string datedernier;                   // the same as dd-mm-yyyy
    std::string datepremiere;
    int nbchoisis = 0; // the current column
    // The scratch table "pointx" in memory: the points of each club record
    // (index = record number) in each column. Written to the file "pointx"
    // after every run, 28 bytes a record.
    std::vector<PlayerColumns> pointx;

    // The period and the modes.
    int compteur = 3;     // months of the period
    int anneedebut = 0;   // year of its first month
    int celluledebut = 0; // explicit first and last cell positions (0 = from the months)
    int cellulefin = 0;
    // The explicit first and last dates of such a period as keys yyyymmdd:
    // its first and last cells also hold the days of their weeks outside it.
    // Empty for no bound.
    std::string periodFrom;
    std::string periodTo;
    // The months mm/yyyy of such a period whose cells hold a later year's
    // tournaments instead: the files keep two years, so their points are
    // gone. Set by every run.
    std::vector<std::string> monthsNotHeld;
    int tousjours = 0;             // 1: the 14 weekly slots, else the current slot only
    int modecomptage = 0;          // 1: count each player's tournaments (permanent ranking)
    int modeliste = 0;             // 1: list the tournaments in "choixt"
    int nbliste = 0;               // records of "choixt"
    int choixunique = 0;           // 1: one cell a call (manual choice)
    int modecolonnes = 0;          // 1: one column a tournament while columns are left
    int maxcolonnes = 14;          // 1 to 14
    int modedisquette = 0;         // 1: the federation file edition
    std::string gestionmois = "M"; // "M" weeks of the period, "C" one column a tournament
    std::string suppsimult = "O";  // "O": leave simultaneous tournaments out
    int suppcadeaux = 0;           // 1: ask about each tournament of the gift table
    int joueurdetail = 0;          // player whose points are listed one by one (0 = none)
    std::string choixas;           // manual choice: "A" afternoons, "S" evenings, or empty

    // Settings the points menu reads.
    int decalagesaison = 0; // -1 from January to July: the season began the year before
    double prixpaire = 0;   // price per pair
    int numdistrict = 0;

    // Strength bounds of a series range ("1à4").
    std::string plageseries;
    int seriebasse = 0;
    int seriehaute = 0;

    // The cell read by the last one-cell run (a date change reads the
    // tournament to move through it).
    gestionpoints::StoredCell cellulelue;
    bool cellulelueacceptee = false; // the run took it: of its period, not left out
};

extern ModulePoints modulepoints;

} // namespace state
