#pragma once

#include "points/accumulation/reportperiod.h"

#include "core/session/challengerows.h"

#include <string>
#include <string_view>
#include <vector>

// The challenge computed over plain data: the sessions recorded in the
// challenge files "XCH01".."XCH14" (one 4-byte cell per week of the year in
// 240-byte rows; rows 0 to 3 the header, from row 4 one player a row: club
// record and score, the score a percentage or matchpoint score x 100), each
// player's best results kept, the players ranked.
namespace challenge {

// Cells of a challenge file row: one a week, five a month.
inline constexpr int cellsPerFile = 60;
// Player rows read from a cell at most.
inline constexpr int rowsPerCell = 1000;

// A player's row of a recorded session (core/session/challengerows.h).
using ScoreRow = lesfichiers::ChallengeRow;

// One recorded session: its date key yyyymmdd and its rows as stored.
struct RecordedSession
{
    std::string key;
    std::vector<ScoreRow> rows;
};

// The slots a slot type gathers: 1..14 that slot, 15 the fourteen, 16 the
// afternoons 1, 3, ..., 13, 17 the evenings 2, 4, ..., 14; nothing else.
std::vector<int> slotsOfType(int type);

// The sessions of one challenge file (its whole bytes) whose date key lies
// within [from, to] (text comparison), in cell order. A cell is skipped
// unless its header is "OKOK" with a month 01..12. Rows stop after 1000 or
// at a record above nbjoueurs (the end mark 12345 is one).
std::vector<RecordedSession> readChallengeFile(std::string_view image, std::string_view from, std::string_view to,
                                               int nbjoueurs);

// The date key yyyymmdd of a period text dd/mm/yyyy; "0000000000" gives
// "00000000" and "9999999999" "99999999".
std::string periodKey(std::string_view text);

struct ChallengeSettings
{
    int best = 1;                 // N: results kept per player once the planned sessions are reached
    int plannedSessions = 0;      // maxseances
    int minSessions = 0;          // nbsmin: 0 ranks on totals, else on averages
    bool averageOverBest = false; // moyennesurn: averages are totals / N
    gestionpoints::StrengthBounds bounds{0, 120};
};

// What a computation leaves for the prints. Sessions are in date order
// (index 0 = earliest); player arrays are indexed by club record 0..nbjoueurs.
struct ChallengeTables
{
    std::vector<std::string> dates;       // ddmm of each session
    std::vector<std::vector<int>> scores; // scores[session][record], 0 when not played
    std::vector<int> participations;      // sessions played; 0 for a player dropped
    std::vector<double> totals;           // sum of kept values, or the average
    std::vector<int> ranked;              // records ranked, highest total first
    std::vector<int> ranks;               // rank of each entry of `ranked`
    int participants = 0;                 // players with a session, before the best-N rule

    int sessionCount() const { return static_cast<int>(dates.size()); }
};

// Computes the challenge. strengths[p] is the strength index of record p
// (1..nbjoueurs; size nbjoueurs + 1); a row of a player outside the series
// bounds, or of a record below 1, is left out. A value of 0 counts as a
// session played. While fewer sessions than planned are found every value
// counts; from then on a player with fewer than N sessions is dropped and
// the others keep their N best. Equal totals share a rank (1, 2, 2, 4).
ChallengeTables computeChallenge(const std::vector<RecordedSession>& sessions, const std::vector<int>& strengths,
                                 const ChallengeSettings& settings);

} // namespace challenge
