#pragma once

#include "platform/basic/result.h"

#include <string>
#include <vector>

// Points of a session: the expert points ("EXPE", two years of 480-byte rows)
// or challenge percentages ("xch") of each registered player, in the session
// cell; and the average files of marathon rounds and extra sessions, from
// which a cumulative ranking over the rounds played so far is made.
namespace state {

struct PointsRows
{
    int modepoints = 0;         // 0 expert points ("EXPE"), 1 challenge percentages ("xch")
    int cumuldate = 0;          // 1: the points are accumulated from a recorded tournament
    std::string nommoyennes;    // "MOYMA" & round or "MOYSE" & extra session
    int nbfichiersmoyennes = 0; // average files so far (rounds 1 to n)
};

// The points rows of the session, under the name the procedures use.
extern PointsRows lignespoints;

} // namespace state

namespace lesfichiers {

// The average files are file 14.
constexpr int averagesFileNumber = 14;

// The header code of a points cell: from the movement letter ("P"/"R" 2,
// "I" 4, "S" 5, blank/"H"/"E"/"Z"/"3" 1), or, when accumulating a recorded
// tournament, from its kind letter ("2" 1, "P" 2, "I" 4, "S" 5); any other
// letter keeps codeseance. Plus 1000 with an East-West mode.
int pointsHeaderCode(const std::string& lettremouvement, const std::string& lettretype, int cumuldate,
                     const std::string& modeeo, int codeseance);

// Registration slots that may hold a player: 2 a pair (4 in a Howell-type
// movement) for every pair, plus 2, plus one for a Coucou event; and at
// least the four slots of every line of the merge (mergedLines, plus the
// Coucou's line), so that no printed player is left out.
int pointsSlots(int nbpaires, int typehowell, int coucou, int mergedLines);

// Writes the points of every registered player of the session into the
// "EXPE" (or "xch") cell of its date: record number and points, one row per
// filled slot from row 4 (the slots of pointsSlots, over the merge of
// decalageligne lines), then the end marker. posseance, numseance,
// codeseance and the row width doublepas are as before the call, failures
// included.
platform::Status ecriexpe();

// Writes the average file nommoyennes of this round: round count, date,
// lines, boards, then for each line its totals, its North and East players
// and their points (taken by rank). Fills pointsns and pointseo by line.
platform::Status ecrimoyennes();

// Reads the average files of rounds 1 to nbfichiersmoyennes and leaves in
// totalns and totaleo the cumulative average of the players of each line of
// the last round (weighted by boards for pairs, summed for teams), and in
// pointsrangns each player's points summed by record number. A missing file
// stops the reading with a message naming it; so does a marathon round's
// file ("MOYMA") written on another date than the session's, returned as a
// refusal that names it and its date.
platform::Status litmoyennes();

// Takes the rows of `players` (club record numbers) out of the points cell
// of kind basefichier ("EXPE" or "xch") at dateseance, so that a section
// moved to another date no longer counts on this one: the other rows move
// up and the header's count loses `pairs`; a cell left without rows is
// reset. A missing file, or a cell that is empty or of another date, is
// left alone. posseance, doublepas and numseance are as before the call.
platform::Status removePointsRows(const std::string& basefichier, const std::vector<int>& players, int pairs);

// One row of a points cell: a club record number and its points (expert
// points, or a challenge value x 100).
struct PointsRow
{
    int player = 0;
    int points = 0;
};

// The rows of the points cell of kind basefichier at dateseance held by
// `players`, in the cell's order; none when the file is missing or the cell
// is empty or of another date. posseance, doublepas and numseance are as
// before the call.
std::vector<PointsRow> pointsRowsOf(const std::string& basefichier, const std::vector<int>& players);

// Puts `kept` back into the points cell just written for some sections of
// the session: the rows of kept players the cell holds are replaced by
// `kept`, placed after the others, and the header's count gains `pairs`.
// Nothing is done when `kept` is empty. posseance, doublepas and numseance
// are as before the call.
platform::Status keepPointsRows(const std::string& basefichier, const std::vector<PointsRow>& kept, int pairs);

} // namespace lesfichiers
