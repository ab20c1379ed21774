#pragma once

#include <string>
#include <vector>

// The permanent club ranking: the club's players ranked by the expert
// points of a period, on one weekly slot or every day, with a minimum
// participation and a range of strength series; two rankings side by side
// (average and total), or one by total or by number of tournaments.
namespace state {

struct Regularite
{
    int seanceregularite = 1; // the slot ranked, 1 to 14
    int modesortie = 0;       // 0 both rankings, 1 total only, 2 by participation
    int recalcul = 1;         // 1: accumulate again before the next print
};

extern Regularite regularite;

} // namespace state

namespace gestionpoints {

// The period of the ranking from the options' start and end texts: with
// "Anneecoura" the year up to today (the start is today's day and month a
// year earlier), otherwise the two dates as stored.
struct RankingPeriod
{
    std::string start; // dd/mm/yyyy
    std::string end;
};
RankingPeriod rankingPeriod(const std::string& startField, const std::string& endField, const std::string& today);

// A player selected for the ranking.
struct RankedPlayer
{
    int record = 0;
    int key = 0;         // total points, or tournaments with "P"
    int tournaments = 0; // tournaments played in the period
    std::string civilite = "  ";
    std::string name;
    int strength = 0; // strength index code
};

// A club player as the selection reads him.
struct PlayerTotals
{
    int record = 0;
    int total = 0;
    int tournaments = 0;
    std::string civilite = "  ";
    std::string name;
    int strength = 0;
};

// The players of the strength range [low, high] who played at least
// `minimum` tournaments (at least 1), keyed by total or, with modesortie 2,
// by tournaments; in record order.
std::vector<RankedPlayer> selectPlayers(const std::vector<PlayerTotals>& players, int low, int high, int minimum,
                                        int modesortie);

// The ranking's lines at width 80 (longer lines are cut by the spool):
// title, heading and rows between box lines. Rows stop at the first zero
// key, after `count` rows or when no player is left.
std::vector<std::string> rankingLines(const std::vector<RankedPlayer>& selected, int modesortie, int count,
                                      const std::string& first, const std::string& last);

// Recomputes the period from the options file: celluledebut, anneedebut,
// cellulefin, and the first and last dates' keys (empty for a date not
// typed or impossible). A period running past its first year's row half
// and the next gets a last walk position beyond the row, so that the walk
// goes through every month.
void perioderegularite();

// The walk position (1 and up) of a period's last cell, which lies at
// lastCell (1..480) in the row half of lastYear, for a walk that starts in
// firstYear: moved on by whole rows when the period spans more than the
// rows' two years; otherwise lastCell as it is.
int lastWalkPosition(int firstYear, int lastYear, int lastCell);

// Whether the period last computed has both dates, the first not after
// the last.
bool periodIsWhole();

// Selects, sorts and prints the ranking to the spool opened by the caller.
void impriregularite();

// The ranking's settings screen; returns to the points menu on Echap.
void regularite();

} // namespace gestionpoints
