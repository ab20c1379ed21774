/*
 * Checks the printed lines of the challenge, the ranking of two players a line and the detailed
 * table of scores by session. Each test computes real tables from a few sessions, gives them to
 * rankingLines or detailLines with the player list, the name order and the options, and compares
 * the whole text. Box borders are reduced to their kind before comparing, so widths are checked
 * apart on the raw lines. The settings used to compute and the options used to print are separate
 * objects and must agree, for instance on the number of best results.
 */
#include "points/challenge/challengeprint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using challenge::ChallengeSettings;
using challenge::ChallengeTables;
using challenge::RecordedSession;

namespace {

const RecordedSession first{"20040301", {{1, 100}, {2, 150}, {3, 100}, {4, 60}, {5, 50}, {25, 5523}}};
const RecordedSession second{"20040308", {{1, 200}, {2, 100}, {3, 150}}};
const RecordedSession third{"20040315", {{1, 50}, {2, 100}, {4, 40}, {25, 6011}}};

// Records 1 to 5 and 25; the rest of the file is blank.
std::vector<challenge::PrintedPlayer> players()
{
    // Indexed by record, so record 25 needs 26 places; the ones left blank must not show up in the
    // lists.
    std::vector<challenge::PrintedPlayer> p(26);
    p[1] = {"DUPONT JEAN", "MM", 50};
    p[2] = {"MARTIN ANNE", "ME", 44};
    p[3] = {"BERNARD LUC", "MM", 61};
    p[4] = {"PETIT PAUL", "MM", 30};
    // Longer than the name column: the ranking shows its first 15 characters, ROBERT MARIE-CH.
    p[5] = {"ROBERT MARIE-CHRISTINE", "ME", 8};
    p[25] = {"VINGTCINQ", "MM", 50};
    return p;
}

// Name order: BERNARD, DUPONT, MARTIN, PETIT, ROBERT, VINGTCINQ.
const std::vector<int> byName = {0, 3, 1, 2, 4, 5, 25};

// Every strength is 50 here, whatever players() says. The index printed beside a name therefore
// comes from the player list, as the 61 of BERNARD shows.
ChallengeTables compute(const std::vector<RecordedSession>& sessions, int planned, int minSessions = 0,
                        bool overBest = false)
{
    ChallengeSettings s;
    s.best = 2;
    s.plannedSessions = planned;
    s.minSessions = minSessions;
    s.averageOverBest = overBest;
    return challenge::computeChallenge(sessions, std::vector<int>(26, 50), s);
}

// Box lines are shown as their kind: "<top>", "<middle>", "<bottom>".
std::vector<std::string> readable(std::vector<std::string> lines)
{
    for (std::string& line : lines) {
        // The first byte is enough to tell a border, and the test for an empty line must come
        // before it is read.
        if (!line.empty() && line[0] == '\xDA') {
            line = "<top>";
        } else if (!line.empty() && line[0] == '\xC3') {
            line = "<middle>";
        } else if (!line.empty() && line[0] == '\xC0') {
            line = "<bottom>";
        }
    }
    return lines;
}

// Each half takes 39 characters, and the closing blank and separator bring the line to 80.
const std::string header = "|  CL.     NOMS          NBS IV  SCORES|  CL.     NOMS          NBS IV  SCORES |";

} // namespace

TEST(ChallengeRanking, PrintsTwoPlayersALineTheLastRightHalfBlankWhenOdd)
{
    challenge::RankingOptions options;
    options.best = 2;
    options.separator = "|";
    // Two sessions of three planned, so every value counts and all six players stay ranked.
    const std::vector<std::string> lines
        = challenge::rankingLines(compute({first, second}, 3), players(), byName, options);
    // The list runs down the left half, then down the right: ranks 1 to 3 on the left, 3 to 6 on
    // the right. MARTIN and BERNARD share rank 3 with 250 points, so PETIT is 5th. In a tie the
    // name order plays no part: MARTIN comes first.
    const std::vector<std::string> expected = {
        "$$$ CLASSEMENT SUR LES 2 MEILLEURS RESULTATS",
        " ",
        "<top>",
        "|    2  SEANCES DU : 0103  AU  0803        NOMBRE DE PARTICIPANTS     6/  6    |",
        "<middle>",
        header,
        "<middle>",
        "|  1\xB0 MM VINGTCINQ         1 50    5523|  3\xB0 MM BERNARD LUC       2 61     250 |",
        "|  2\xB0 MM DUPONT JEAN       2 50     300|  5\xB0 MM PETIT PAUL        1 30      60 |",
        "|  3\xB0 ME MARTIN ANNE       2 44     250|  6\xB0 ME ROBERT MARIE-CH   1  8      50 |",
        "<bottom>",
    };
    EXPECT_EQ(readable(lines), expected);
    // Widths are taken from the raw lines, since readable() has replaced the borders in its copy.
    // The title and the blank line have no fixed width and are passed over.
    for (const std::string& line : lines) {
        if (line[0] == '|' || line[0] == '\xDA' || line[0] == '\xC3' || line[0] == '\xC0') {
            EXPECT_EQ(line.size(), 80u) << line;
        }
    }
}

TEST(ChallengeRanking, PrintsTheVariantsTheDirectorAsksFor)
{
    struct Row
    {
        const char* name;
        std::vector<RecordedSession> sessions;
        int planned;
        int minSessions;
        bool overBest;
        bool clubNumbers;
        bool alphabetical;
        bool toPrinter;
        std::vector<std::string> expected;
    };
    // Without a session the dates are blank and the box closes right after the headings. In the
    // averages, DUPONT has (100 + 200 + 50) / 2 = 175, while VINGTCINQ gets 0 despite his 11534
    // points, having played two sessions of the three required. With three players in name order,
    // the left half takes two and the right half one, leaving the last right half blank. The
    // column heading is cut after \xF8 because the C that follows is a hexadecimal digit and would
    // join the escape.
    const Row rows[] = {
        {"an empty period",
         {},
         3,
         0,
         false,
         false,
         false,
         false,
         {"$$$ CLASSEMENT SUR LES 2 MEILLEURS RESULTATS", " ", "<top>",
          "|    0  SEANCES DU :       AU              NOMBRE DE PARTICIPANTS     0/  0    |", "<middle>", header,
          "<middle>", "<bottom>"}},
        // Averages over N = 2 of the players with 3 sessions (of 4 planned);
        // the others follow with 0. No line of sessions.
        {"3S",
         {first, second, third},
         4,
         3,
         true,
         false,
         false,
         true,
         {"$$$ CLASSEMENT SUR LES 2 MEILLEURS RESULTATS", " ", "<top>", "<middle>", header, "<middle>",
          "|  1\xB0 MM DUPONT JEAN       3 50     175|  3\xB0 MM PETIT PAUL        2 30       0 |",
          "|  1\xB0 ME MARTIN ANNE       3 44     175|  3\xB0 ME ROBERT MARIE-CH   1  8       0 |",
          "|  3\xB0 MM BERNARD LUC       2 61       0|  3\xB0 MM VINGTCINQ         2 50       0 |", "<bottom>",
          "enddoc"}},
        // Club numbers in place of the sessions, in name order, one
        // session: the ranks stay those of the totals.
        {"C and A",
         {second},
         3,
         0,
         false,
         true,
         true,
         false,
         {"$$$ CLASSEMENT SUR LES 2 MEILLEURS RESULTATS", " ", "<top>",
          "|    1  SEANCES DU : 0803  AU  0803        NOMBRE DE PARTICIPANTS     3/  3    |", "<middle>",
          "|  CL.     NOMS          N\xF8"
          "C IV  SCORES|  CL.     NOMS          N\xF8"
          "C IV  SCORES |",
          "<middle>", "|  2\xB0 MM BERNARD LUC       3 61     150|  3\xB0 ME MARTIN ANNE       2 44     100 |",
          "|  1\xB0 MM DUPONT JEAN       1 50     200|                                       |", "<bottom>"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        challenge::RankingOptions options;
        options.best = 2;
        // The minimum goes to the printing as well as to the computation below; the choice of
        // dividing by N goes to the computation alone.
        options.minSessions = row.minSessions;
        options.clubNumbers = row.clubNumbers;
        options.alphabetical = row.alphabetical;
        options.toPrinter = row.toPrinter;
        options.separator = "|";
        const ChallengeTables t = compute(row.sessions, row.planned, row.minSessions, row.overBest);
        EXPECT_EQ(readable(challenge::rankingLines(t, players(), byName, options)), row.expected);
    }
}

TEST(ChallengeDetail, PrintsOnePlayersScoresWithHisAverage)
{
    challenge::DetailOptions options;
    options.best = 2;
    // Limits the table to record 25, though other players also have enough sessions to be kept.
    options.clubDetail = 25;
    options.separator = "|";
    const std::vector<std::string> lines
        = challenge::detailLines(compute({first, second, third}, 3), players(), byName, options);
    // A line has room for thirteen sessions of five characters each. Three are used, so ten
    // columns remain: 50 blanks in the date line, ten zeros in the score line.
    const std::string noDates(50, ' ');
    const std::string noScores = "    0    0    0    0    0    0    0    0    0    0";
    // The session he missed prints as 0 but is not counted in the two played. The average is (5523
    // + 6011) / 2 = 5767, shown in hundredths as 57.67.
    const std::vector<std::string> expected = {
        "<top>",
        "|                   0103 0803 1503" + noDates + "      |",
        "<middle>",
        "| MM VINGTCINQ      5523    0 6011" + noScores + " 11534|",
        "<bottom>",
        "   Nb de seances : 2       Moyenne des 2 meilleures s\xE9"
        "ances : 57.67",
    };
    EXPECT_EQ(readable(lines), expected);
    // Thirteen columns make the box 91 characters wide, against 80 for the ranking.
    EXPECT_EQ(lines[1].size(), 91u);
    EXPECT_EQ(lines[3].size(), 91u);
}

TEST(ChallengeDetail, PrintsBlocksOfThirteenSessionsFromTheFirstAsked)
{
    std::vector<RecordedSession> fourteen;
    for (int day = 1; day <= 14; ++day) {
        // The day is padded to two digits so that the keys sort as text in date order.
        const std::string key = "200403" + std::string(day < 10 ? "0" : "") + std::to_string(day);
        fourteen.push_back({key, {{3, day}}});
    }
    struct Row
    {
        const char* name;
        int firstSession;
        std::vector<std::string> expected;
    };
    // 24 + 41 + 24 characters between two separators give the same 91 as the lines below it.
    const std::string heading
        = "|" + std::string(24, ' ') + "RESULTATS DETAILLES DE TOUTES LES SEANCES" + std::string(24, ' ') + "|";
    // The total at the end of a line is that of the whole challenge, not of the block: the two
    // best of the fourteen values, 13 + 14 = 27, stand in both blocks. Players without a score get
    // no line. Starting at 15 leaves no session to show, and then not even an empty box is
    // printed.
    const Row rows[] = {
        {"two blocks, the second ending in blank dates and zeros",
         1,
         {"<top>", heading, "<middle>",
          "|                   0103 0203 0303 0403 0503 0603 0703 0803 0903 1003 1103 1203 1303      |", "<middle>",
          "| MM BERNARD LUC       1    2    3    4    5    6    7    8    9   10   11   12   13    27|", "<bottom>",
          "<top>", heading, "<middle>", "|                   1403" + std::string(60, ' ') + "      |", "<middle>",
          "| MM BERNARD LUC      14    0    0    0    0    0    0    0    0    0    0    0    0    27|", "<bottom>"}},
        {"a first session beyond the last prints nothing", 15, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        challenge::DetailOptions options;
        options.best = 2;
        options.firstSession = row.firstSession;
        options.separator = "|";
        // Planning fourteen sessions for the fourteen found is what makes the best-two rule apply.
        EXPECT_EQ(readable(challenge::detailLines(compute(fourteen, 14), players(), byName, options)), row.expected);
    }
}
