#pragma once

#include "scoring/output/rankingline.h"
#include "scoring/compute/sectionoffsets.h"

#include "core/session/challengerows.h"
#include "core/session/sectionstate.h"
#include "platform/basic/arrays.h"
#include "platform/basic/result.h"

#include <functional>
#include <string>
#include <vector>

// The body of the results report, built from ranked results: the title
// lines, then each ranking (heading and one line per competitor), with the
// expert points of every printed player, the licences in printing order and
// the challenge rows the session records.
namespace principal {

struct ReportSettings
{
    std::string mode = "normal"; // modeclassement
    bool individual = false;     // movement "I": one player per line, seat marks
    bool howell = false;         // one field: a single general ranking
    bool teams = false;          // team event: one ranking, a second line per team
    bool coucou = false;
    int decalageligne = 0;                     // lines of the merge
    int decalagens = 0;                        // North-South pairs of the merge
    int decalageeo = 0;                        // East-West pairs of the merge
    std::vector<calcul::SectionSize> sections; // the merged sections, in merge order
    int numsection = 1;                        // the section printed when only one is merged
    int margin = 0;                            // 1: 79-byte lines for a wide screen
    bool clubColumn = false;                   // club numbers instead of civilities
    bool licenceLayout = false;                // two lines per competitor with the licences
    bool handicap = false;                     // "RESULTATS AVEC HANDICAP" heading
    std::string title;                         // session name (upper case) or the cumulation title
    std::string dateseance;
    bool positionRange = false; // movement "S": the rounds computed
    int positiondebut = 0;
    int positionfin2 = 0;
    bool shortTeamLine = false; // marathon round or extra session
};

// The record fields of the player in a club record (0: an empty slot).
using PlayerLookup = std::function<PlayerInfo(int record)>;

// One challenge row: a player's club record and the line's value x 100.
using ChallengeRow = lesfichiers::ChallengeRow;

struct ResultsReport
{
    std::vector<std::string> lines;          // spool lines, up to the last ranking line
    std::vector<std::pair<int, int>> points; // (registration slot, expert points), printing order
    std::vector<std::string> licences;       // licence of each printed player, printing order
    std::vector<ChallengeRow> challengeRows; // in printing order, two per ranking line
    int challengeLeftOut = 0;                // ranking lines whose value no challenge row holds
};

// Builds the report from the ranked results and the registrations
// (inscrits, four slots per line). A pair that played no board is left out.
// Fails, naming the index, when a rank index, a total or a points entry lies
// outside its array.
platform::Result<ResultsReport> buildResultsReport(const ReportSettings& settings, const state::TableResultats& results,
                                                   const platform::basic::Array1<int>& inscrits,
                                                   const PlayerLookup& lookup);

} // namespace principal
