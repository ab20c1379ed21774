/*
 * Decides whether a typed score is one that bridge scoring can produce, by looking it up in text
 * lists of contract scores and penalties. controlescore takes the entry from the shared state and
 * isLegalScore picks one list of each sort from the vulnerability and the sign of the score.
 * lookUp then reads each list through nombresuivant until it meets the value or the closing 0. The
 * lists must be loaded in listesscores before the check runs, or it has nothing to match.
 */
#include "core/scores/scorelists.h"

#include "core/scores/numberlists.h"

#include <cstdlib>

namespace state {

ListesScores listesscores;
SaisieScore saisiescore;

} // namespace state

namespace divers {
namespace {

// Every list is scanned from its start; a list without its final 0 is cut
// short after this many characters and the score let through.
constexpr int scanLimit = 1000;

enum class Lookup
{
    Found,
    NotFound,
    ScanLimit
};

// The value must not be 0, which would match the closing 0 and count as found; isLegalScore
// settles that case beforehand.
Lookup lookUp(const std::string& list, int value)
{
    int pos = 0;
    while (true) {
        int listed = 0;
        nombresuivant(pos, list, listed);
        if (listed == value) {
            return Lookup::Found;
        }
        if (listed == 0) {
            return Lookup::NotFound;
        }
        // Tested after each number that is neither the value nor 0, so only a list running past
        // this many characters gets here.
        if (pos > scanLimit) {
            return Lookup::ScanLimit;
        }
    }
}

} // namespace

state::ListesScores standardScoreLists()
{
    state::ListesScores lists;
    // Values are in tens of points: 42 stands for 420. The scan stops at the first 0, so a new
    // value must go before it; the order of the others does not matter.
    lists.contratsnonvul = "7,8,9,11,12,13,14,15,16,17,18,19,20,21,23,24,26,27,28,34,36,38,40,42,43,"
                           "44,45,46,47,48,49,51,52,53,54,55,56,57,58,59,61,63,64,65,66,67,68,69,71,"
                           "72,73,74,75,76,77,78,79,80,81,83,84,85,87,88,89,91,92,93,94,95,96,97,98,"
                           "99,100,101,102,103,104,108,109,112,116,119,120,121,123,124,128,131,132,"
                           "133,136,138,140,143,144,148,151,152,156,158,160,162,163,164,166,168,"
                           "172,176,177,179,182,186,196,224,228,0,";
    lists.contratsvul = "7,8,9,11,12,13,14,15,16,17,18,19,20,21,23,24,26,27,34,36,38,54,56,58,60,"
                        "62,63,64,65,66,67,68,69,71,72,73,74,75,76,78,79,81,84,85,87,88,89,91,"
                        "92,93,94,95,96,98,99,100,101,103,105,107,108,109,111,112,113,114,115,116,"
                        "118,119,120,121,124,125,127,128,129,131,132,133,134,135,136,137,138,139,"
                        "140,141,143,144,146,147,148,149,152,153,154,155,156,160,164,166,167,"
                        "168,169,172,174,176,180,183,186,188,192,196,200,204,207,208,211,212,"
                        "214,216,220,221,222,223,228,232,233,236,244,247,248,249,251,256,260,"
                        "263,266,272,276,284,288,294,298,312,316,0,";
    // The penalty lists hold every undertrick penalty up to 3400 points,
    // doubled and redoubled included (seven down vulnerable undoubled is 70).
    lists.penalitesvul = "10,20,30,40,50,60,70,80,90,100,110,120,130,140,160,170,180,200,220,230,"
                         "260,280,290,320,340,0,";
    lists.penalitesnonvul = "5,10,15,20,25,30,35,40,45,50,55,60,65,80,100,110,140,160,170,200,220,"
                            "230,260,280,290,320,340,0,";
    return lists;
}

bool isLegalScore(int score, int vulnerability, const state::ListesScores& lists)
{
    const int a = std::abs(score);
    // 340 is the largest value in the standard lists, so anything above it is refused without a
    // scan. A list extended past 340 needs this bound raised too.
    if (a > 340) {
        return false;
    }
    if (a == 0) {
        return true;
    }
    const bool northSouthScored = score > 0;
    // The scoring side made its contract; the other side declared and went down.
    bool scorerVulnerable = false;
    // The sign tells who scored, not who declared: a positive score is either a North-South
    // contract made or an East-West contract defeated. Both readings are tried, each with the
    // vulnerability of the side that declared.
    bool declarerVulnerable = false;
    switch (vulnerability) {
    case 1:
        break;
    case 2:
        scorerVulnerable = northSouthScored;
        declarerVulnerable = !northSouthScored;
        break;
    case 3:
        scorerVulnerable = !northSouthScored;
        declarerVulnerable = northSouthScored;
        break;
    case 4:
        scorerVulnerable = true;
        declarerVulnerable = true;
        break;
    default:
        // An index outside 1 to 4 refuses any score that gets this far, including the 0 given for
        // board 0 or below.
        return false;
    }
    // With North-South alone vulnerable, 62 is found among the vulnerable contracts. For -62 the
    // scorer is not vulnerable, and 62 is in neither the other contract list nor the vulnerable
    // penalties, so it is refused.
    const std::string& made = scorerVulnerable ? lists.contratsvul : lists.contratsnonvul;
    const std::string& penalty = declarerVulnerable ? lists.penalitesvul : lists.penalitesnonvul;
    for (const std::string* list : {&made, &penalty}) {
        // Reaching the scan limit counts as a match, so an overlong list lets the score through
        // instead of blocking the entry.
        if (lookUp(*list, a) != Lookup::NotFound) {
            return true;
        }
    }
    return false;
}

void controlescore()
{
    state::SaisieScore& s = state::saisiescore;
    // A score of 0 returns before erreurscore is written, so the flag keeps its earlier value.
    if (s.scoresaisi == 0) {
        return;
    }
    const int vulnerability = static_cast<int>(s.vulnerabilite);
    // The cast drops any fraction: 2.5 becomes 2, differs from the stored value and makes the
    // score illegal, rather than being checked as index 2.
    const bool integral = vulnerability == s.vulnerabilite;
    const bool legal = integral && isLegalScore(s.scoresaisi, vulnerability, state::listesscores);
    s.erreurscore = legal ? 0 : 1;
}

} // namespace divers
