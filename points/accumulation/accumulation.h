#pragma once

#include "points/accumulation/expertcell.h"
#include "points/accumulation/pointsmodule.h"

#include <functional>
#include <string>
#include <vector>

// The accumulation of expert points over a period: every report of the
// points side (the federation's monthly sheet, the permanent ranking, the
// gift tickets, the tournament list of a manual choice, a player's recap,
// the reading of a tournament to move) walks the expert-points cells of the
// period and adds up what it needs. The walk works on the module values
// (state::ModulePoints) and on the files' bytes handed to it, so that it
// runs without the screens or the disk.
namespace gestionpoints {

// What a run reads besides the module values.
struct RunContext
{
    int numseance = 1; // the current slot (1 to 20)
    int posseance = 1; // the current cell, 1..480 (one-cell runs)
    int mois = 1;      // first month of the period
    int nbjoueurs = 0;
    int maxjoueurs = 3000;
    // Gift tickets: every slot, one column a weekday.
    bool gifts = false;
    // One cell only: the old cell of a date change, or one tournament of a
    // manual choice.
    bool oneCell = false;
    // A date change reads its tournament whatever the report settings: a
    // simultaneous tournament is moved like any other.
    bool keepSimultaneous = false;
    // The bytes of a slot's expert-points file, or nullptr when it has none.
    std::function<const std::string*(int slot)> expertFile;
    // Asked for each tournament of a gift table when suppcadeaux = 1: true
    // leaves it out.
    std::function<bool(const std::string& date)> leaveOutOfGifts;
};

// A tournament of the list a manual choice offers.
struct ListedTournament
{
    std::string date; // dd/mm/yyyy as stored
    int slot = 0;
};

// One tournament of the player whose points are listed one by one.
struct DetailEntry
{
    int slot = 0;
    std::string date;
    int points = 0;
};

struct RunOutput
{
    std::vector<PlayerPoints> rows;       // the rows of the last tournament accumulated
    std::vector<ListedTournament> listed; // list mode: the tournaments added to "choixt"
    std::vector<DetailEntry> detail;      // the detail player's tournaments, in reading order
    std::string latestKey;                // greatest date key (yyyymmdd) accumulated
    // A period of explicit dates: its months mm/yyyy, in walk order, whose
    // cells hold a later year's tournament (written over since).
    std::vector<std::string> monthsNotHeld;
};

// Cells of a period as positions of the walk: from first to last in steps
// of 4; a position above 480 is the cell 480 bytes before, in the rows'
// next two years.
struct Period
{
    int first = 0;
    int last = 0;
};

// The period of the module values: the months from month mois of
// anneedebut (compteur of them), or, when no manual choice is under way and
// celluledebut is set, celluledebut to cellulefin (crossing back to the odd
// half of the rows when cellulefin is not after celluledebut). Such a period
// counts only the tournaments from periodFrom to periodTo.
Period periodOf(const state::ModulePoints& m, int mois);

// The year a tournament must have to be of the period at walk position c
// (1 and up): each 240 bytes of the walk are one year after the year of
// the first month.
int yearAtPosition(int anneedebut, int position);

// Runs an accumulation: resets the results (except for a manual choice's
// later calls, which add their column to the first one's), walks the slots
// and cells of the period, and accumulates each tournament of the period
// into the module values and the output.
void accumulate(state::ModulePoints& m, const RunContext& context, RunOutput& out);

} // namespace gestionpoints
