/*
 * Checks the challenge from recorded sessions to ranking, and the reading of the sessions and
 * settings it starts from. The computation tests pass sessions built in memory to computeChallenge
 * with a strength table and settings, then flatten the result to short strings, so that totals,
 * ranks and order are compared in one go. The file tests write a byte image cell by cell and read
 * it back over several periods. The sessions shared between tests are constants, so no test
 * depends on another having run.
 */
#include "points/challenge/challengecompute.h"
#include "points/challenge/challengerules.h"

#include "tests/points/challengefiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using challenge::ChallengeSettings;
using challenge::ChallengeTables;
using challenge::RecordedSession;

namespace {

// Five players of strength index 50 (records 1 to 5) over three Monday
// afternoons of March 2004: player 5 plays once, player 4 scores 0 once.
const RecordedSession first{"20040301", {{1, 100}, {2, 150}, {3, 100}, {4, 60}, {5, 50}}};
const RecordedSession second{"20040308", {{1, 200}, {2, 100}, {3, 150}}};
const RecordedSession third{"20040315", {{1, 50}, {2, 100}, {4, 40}}};

// Records count from 1 and index the table directly, so place 0 is filled but belongs to nobody:
// five players need six entries.
std::vector<int> strengths(int players, int strength = 50)
{
    return std::vector<int>(static_cast<std::size_t>(players) + 1, strength);
}

// With fewer than three sessions every value counts. From the third on, a total keeps the two best
// values and a player with a single session leaves the ranking.
ChallengeSettings bestTwoOfThree()
{
    ChallengeSettings s;
    s.best = 2;
    s.plannedSessions = 3;
    return s;
}

// "record=total#rank" for each ranked player, in ranking order.
std::vector<std::string> ranking(const ChallengeTables& t)
{
    std::vector<std::string> out;
    // ranked and ranks go together by position, while totals is indexed by record number, hence
    // the detour through p.
    for (std::size_t i = 0; i < t.ranked.size(); ++i) {
        const int p = t.ranked[i];
        // The cast cuts the decimals, so an average of 116.67 is compared as 116.
        out.push_back(std::to_string(p) + "=" + std::to_string(static_cast<int>(t.totals[static_cast<std::size_t>(p)]))
                      + "#" + std::to_string(t.ranks[i]));
    }
    return out;
}

} // namespace

TEST(ChallengeComputation, KeepsTheBestResultsOnceThePlannedSessionsAreReached)
{
    struct Row
    {
        const char* name;
        std::vector<RecordedSession> sessions;
        std::vector<std::string> ranking;
        int participants;
    };
    // Player 1 scores 100, 200 and 50: 300 after two sessions, and still 300 after the third
    // because the 50 is left out. Player 4 reaches 60 + 40 = 100. Equal totals share a rank and
    // the next one is skipped (2, 2, 4). Player 5 leaves the ranking at the third session but
    // still counts among the participants.
    const Row rows[] = {
        {"two of three sessions: every value summed",
         {first, second},
         {"1=300#1", "2=250#2", "3=250#2", "4=60#4", "5=50#5"},
         5},
        {"the third: player 5 dropped, the best two kept",
         {first, second, third},
         {"1=300#1", "2=250#2", "3=250#2", "4=100#4"},
         5},
        {"found out of date order", {third, first, second}, {"1=300#1", "2=250#2", "3=250#2", "4=100#4"}, 5},
        {"no session", {}, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The table has a sixth player who is in no session: he must appear neither in the ranking
        // nor in the number of participants.
        const ChallengeTables t = challenge::computeChallenge(row.sessions, strengths(6), bestTwoOfThree());
        EXPECT_EQ(ranking(t), row.ranking);
        EXPECT_EQ(t.participants, row.participants);
    }
}

TEST(ChallengeComputation, OrdersTheSessionsByDateAndKeepsEachScoreInItsColumn)
{
    // Same date as the first session, so only the order in which the two were found can separate
    // them; the sort must keep that order.
    const RecordedSession evening{"20040301", {{2, 70}}};
    const ChallengeTables t
        = challenge::computeChallenge({third, first, evening, second}, strengths(5), bestTwoOfThree());
    EXPECT_EQ(t.dates, (std::vector<std::string>{"0103", "0103", "0803", "1503"}));
    EXPECT_EQ(t.scores[0][2], 150); // the afternoon found first stays first
    EXPECT_EQ(t.scores[1][2], 70);
    EXPECT_EQ(t.scores[3][4], 40);
    // Player 4 is absent from the session of 8 March, and an absence reads as 0 in the table.
    EXPECT_EQ(t.scores[2][4], 0);
    // Two sessions on one date count as two participations: player 2 is in all four.
    EXPECT_EQ(t.participations[2], 4);
    EXPECT_EQ(t.participations[5], 0); // dropped: one session of the two kept
}

// The range selects on the strength index before ranks are given, so each series starts again at
// 1. Index 60 falls in the second series and 61 does not; 44 is still in the second and 40 is in
// the third.
TEST(ChallengeComputation, KeepsOnlyThePlayersOfTheSeriesRange)
{
    struct Row
    {
        const char* name;
        const char* range;
        std::vector<std::string> ranking;
    };
    // Strength indexes of records 1 to 5: 61, 60, 44, 40, 32.
    const std::vector<int> indexes = {0, 61, 60, 44, 40, 32};
    // The first range is written as two literals because a hexadecimal escape takes every
    // hexadecimal digit after it, and the 4 would be read as part of \xE0.
    const Row rows[] = {
        {"all series",
         "1\xE0"
         "4",
         {"2=150#1", "1=100#2", "3=100#2", "4=60#4", "5=50#5"}},
        {"second series", "22", {"2=150#1", "3=100#2"}},
        {"third series", "33", {"4=60#1", "5=50#2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ChallengeSettings s = bestTwoOfThree();
        s.bounds = gestionpoints::seriesBounds(row.range, {0, 120});
        EXPECT_EQ(ranking(challenge::computeChallenge({first}, indexes, s)), row.ranking);
    }
}

TEST(ChallengeComputation, RanksOnAveragesWithAMinimumParticipation)
{
    // Four sessions planned: no player is dropped yet, every value counts.
    ChallengeSettings s;
    // This is also the divisor when averages are taken over N: 350 / 2 = 175.
    s.best = 2;
    s.plannedSessions = 4;
    // 3 sessions found: players 1 and 2 played 3, 3 and 4 played 2, 5 one.
    const std::vector<RecordedSession> sessions = {first, second, third};
    struct Case
    {
        const char* name;
        int minSessions;
        bool overBest;
        std::vector<std::string> ranking;
    };
    // The expected lists fix the order inside a tie as well: in the last case player 2 comes
    // before player 1, though both have rank 2.
    const Case cases[] = {
        // Totals 350, 350, 250, 100, 50; averages over the sessions played
        // 116.67, 116.67, 125, 50, 50; below 3 sessions the average is 0.
        {"3: over the sessions played", 3, false, {"1=116#1", "2=116#1", "3=0#3", "4=0#3", "5=0#3"}},
        // Over N = 2: 175, 175, then the others listed with 0.
        {"3S: over N", 3, true, {"1=175#1", "2=175#1", "3=0#3", "4=0#3", "5=0#3"}},
        {"1: every player averaged", 1, false, {"3=125#1", "2=116#2", "1=116#2", "4=50#4", "5=50#4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings object is reused, so both fields that vary are set again for each case.
        s.minSessions = c.minSessions;
        s.averageOverBest = c.overBest;
        EXPECT_EQ(ranking(challenge::computeChallenge(sessions, strengths(5), s)), c.ranking);
    }
}

TEST(ChallengeComputation, HoldsMoreSessionsThanDaysInAYear)
{
    // Slot types gathering afternoons and evenings find up to 14 sessions a
    // week: 400 sessions are all kept.
    std::vector<RecordedSession> sessions;
    // Months run through 28 days each and start again after twelve, so from s = 336 the dates of
    // January return: the last session, s = 399, falls on 8 March like s = 63. Sessions sharing a
    // date must not be merged.
    for (int s = 0; s < 400; ++s) {
        // Eight digits and the closing null.
        char key[9];
        std::snprintf(key, sizeof key, "2004%02d%02d", 1 + s / 28 % 12, 1 + s % 28);
        // The 5000 is in the last session found. If sessions were cut off at the length of a year,
        // player 2 would total 3 instead of 5000 + 1 + 1 = 5002.
        sessions.push_back({key, {{1, 10}, {2, s == 399 ? 5000 : 1}}});
    }
    ChallengeSettings s;
    s.best = 3;
    s.plannedSessions = 365;
    const ChallengeTables t = challenge::computeChallenge(sessions, strengths(2), s);
    EXPECT_EQ(t.sessionCount(), 400);
    EXPECT_EQ(ranking(t), (std::vector<std::string>{"2=5002#1", "1=30#2"}));
}

TEST(ChallengeFile, ReadsTheSessionsOfThePeriod)
{
    std::string image;
    // A row with record 0 is returned like the others and does not end the list.
    challengefiles::addSession(image, "01/03/2004", {{1, 5523}, {0, 10}, {7, 4477}});
    challengefiles::addSession(image, "08/03/2004", {{2, 6000}});
    challengefiles::addSession(image, "15/03/2003", {{3, 6000}}); // another year's session
    challengefiles::addSession(image, "22/03/2004", {{4, 6000}}, "RAZ0");
    // Reading of this cell stops at record 150, since the limit passed below is 100; the row of
    // record 6 behind it is not returned either.
    challengefiles::addSession(image, "05/04/2004", {{5, 6000}, {150, 1}, {6, 1}}); // 150: above the file
    // Month 12, week 5 gives cell 11 x 20 + 4 x 4 + 1 = 237, whose four bytes end the 240-byte
    // row.
    challengefiles::addSession(image, "31/12/2004", {{6, 5000}});                   // the last day of the year
    // A header with the right marker and year but month 13, and no player rows: no period may
    // return it.
    challengefiles::put(image, challengefiles::rowOf(challengefiles::cellOf("12/04/2004"), 0), "OKOK");
    challengefiles::put(image, challengefiles::rowOf(challengefiles::cellOf("12/04/2004"), 1), "2004");
    challengefiles::put(image, challengefiles::rowOf(challengefiles::cellOf("12/04/2004"), 2), "1213");

    struct Row
    {
        const char* name;
        const char* from;
        const char* to;
        std::vector<std::string> sessions; // "key:record=value,..."
    };
    // Sessions come back in the order of their cells, not of their dates: the one of 2003 stands
    // between March and April 2004. The bounds are inclusive, as 31 December shows.
    const Row rows[] = {
        {"all periods",
         "00000000",
         "99999999",
         {"20040301:1=5523,0=10,7=4477", "20040308:2=6000", "20030315:3=6000", "20040405:5=6000", "20041231:6=5000"}},
        {"March 2004", "20040301", "20040331", {"20040301:1=5523,0=10,7=4477", "20040308:2=6000"}},
        {"the year 2004, up to its last day",
         "20040101",
         "20041231",
         {"20040301:1=5523,0=10,7=4477", "20040308:2=6000", "20040405:5=6000", "20041231:6=5000"}},
        {"an empty period", "20050101", "20051231", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> found;
        for (const RecordedSession& s : challenge::readChallengeFile(image, row.from, row.to, 100)) {
            std::string text = s.key + ":";
            for (const challenge::ScoreRow& r : s.rows) {
                // The text ends in a colon only before the first row, so the comma goes between
                // rows.
                text += (text.back() == ':' ? "" : ",") + std::to_string(r.player) + "=" + std::to_string(r.points);
            }
            found.push_back(text);
        }
        EXPECT_EQ(found, row.sessions);
    }
}

TEST(ChallengeFile, NamesTheSlotsOfEachTypeAndThePeriodKeys)
{
    EXPECT_EQ(challenge::slotsOfType(5), (std::vector<int>{5}));
    EXPECT_EQ(challenge::slotsOfType(15).size(), 14u);
    EXPECT_EQ(challenge::slotsOfType(16), (std::vector<int>{1, 3, 5, 7, 9, 11, 13}));
    EXPECT_EQ(challenge::slotsOfType(17), (std::vector<int>{2, 4, 6, 8, 10, 12, 14}));
    EXPECT_TRUE(challenge::slotsOfType(8224).empty());
    // Day, month and year are turned round so that keys compare as text in date order; the
    // all-zero and all-nine dates become the lowest and highest keys.
    EXPECT_EQ(challenge::periodKey("07/03/2004"), "20040307");
    EXPECT_EQ(challenge::periodKey("0000000000"), "00000000");
    EXPECT_EQ(challenge::periodKey("9999999999"), "99999999");
}

TEST(ChallengeSettings, ReadsWhatTheOptionsFileHolds)
{
    struct Row
    {
        const char* name;
        const char* start;
        const char* end;
        const char* label;
        const char* key; // start and end keys
    };
    // Blank dates must give the same label and bounds as the widest period.
    const Row rows[] = {
        {"every period", "0000000000", "9999999999", "TOUTES PERIODES", "00000000-99999999"},
        {"never written", "          ", "          ", "TOUTES PERIODES", "00000000-99999999"},
        {"from a date", "01/03/2004", "9999999999", "01/03/2004 au 9999999999", "20040301-99999999"},
        {"a month", "01/03/2004", "31/03/2004", "01/03/2004 au 31/03/2004", "20040301-20040331"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const challenge::Period p = challenge::periodOf(row.start, row.end);
        EXPECT_EQ(p.label, row.label);
        // The keys are made from the dates of the period returned, not from the text of the row,
        // so they also check what periodOf does with blanks.
        EXPECT_EQ(challenge::periodKey(p.start) + "-" + challenge::periodKey(p.end), row.key);
    }
    EXPECT_EQ(challenge::periodOf("01/03/2004", "31/03/2004").titre, " Periode  du 01/03/2004 au 31/03/2004 ");

    struct Stored
    {
        const char* name;
        int value;
        int type;
        int best;
        int planned;
    };
    // A value outside its range falls back to a default: 1 for the slot type and the best count, 0
    // for the planned sessions. 17 is valid for all three, 366 for none.
    const Stored stored[] = {
        {"never written", 8224, 1, 1, 0},
        {"zero", 0, 1, 1, 0},
        {"in range", 17, 17, 17, 17},
        {"above the ranges", 366, 1, 1, 0},
    };
    for (const Stored& s : stored) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(challenge::storedSlotType(s.value), s.type);
        EXPECT_EQ(challenge::storedBestCount(s.value), s.best);
        EXPECT_EQ(challenge::storedPlannedSessions(s.value), s.planned);
    }
}
