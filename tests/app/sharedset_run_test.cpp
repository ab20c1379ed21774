#include "tests/support/clubrun.h"
#include "tests/support/rankinglines.h"
#include "tests/support/sessionscript.h"
#include "tests/support/shownbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Sunday afternoon 07/03/2004: the file RES113, the date's cell at byte 41.
constexpr int cell = 41;

// Who plays a board on one line of the score sheet.
struct Play
{
    int northSouth = 0;
    int eastWest = 0;
};

// The lines of each set, in the order the sets are played: by round, then
// by table.
using Sets = std::map<int, std::vector<Play>>;

// A Mitchell with a guéridon, from how the club plays it: North-South pair n
// stays at table n, East-West pairs move up one table a round, the sets move
// down one table a round; a bye stand between the middle tables holds one
// set each round, and the first and last tables share a set.
Sets gueridonMitchell(int tables, int rounds)
{
    Sets sets;
    for (int round = 1; round <= rounds; ++round) {
        for (int table = 1; table <= tables; ++table) {
            const int set = (table + round - 2 + (2 * table > tables ? 1 : 0)) % tables + 1;
            const int eastWest = ((table - round) % tables + tables) % tables + 1;
            sets[set].push_back({table, eastWest});
        }
    }
    return sets;
}

// A Sued: every table plays the set of the round, the East-West pairs move
// up one table a round.
Sets sued(int tables, int rounds)
{
    Sets sets;
    for (int round = 1; round <= rounds; ++round) {
        for (int table = 1; table <= tables; ++table)
            sets[round].push_back({table, ((table - round) % tables + tables) % tables + 1});
    }
    return sets;
}

// The score typed on a line, in tens of points, positive for North-South:
// part scores legal at any vulnerability, all different on one board of up
// to 14 lines.
int typedScore(int board, int line)
{
    static constexpr int values[] = {-17, -15, -14, -13, -12, -11, -9, 9, 11, 12, 13, 14, 15, 17};
    return values[(3 * board + 5 * line) % 14];
}

// The first run: the definition typed from line 3, F10, the sheet in auto
// mode and every play typed board after board, line after line.
std::string typingScript(const std::string& definitionKeys, const Sets& sets, int boardsPerRound)
{
    std::string script = sessionscript::start("2004-03-07 14:00:00", sessionscript::Boxes::NationalFileMissing,
                                              sessionscript::MenuLine::Session)
        + "key Down\n" + definitionKeys + "key F10\nkey A\n";
    for (const auto& [set, lines] : sets) {
        for (int board = (set - 1) * boardsPerRound + 1; board <= set * boardsPerRound; ++board) {
            for (std::size_t line = 1; line <= lines.size(); ++line) {
                const int score = typedScore(board, static_cast<int>(line));
                script += std::string(score > 0 ? "key Left\n" : "key Right\n") + "type "
                    + std::to_string(std::abs(score)) + "\nkey Enter\n";
            }
        }
    }
    return script + "key Esc\nkey Esc\n";
}

// The ranking worked out from the plays and the typed scores: on each board
// a line scores 2 for each line it beats and 1 for each it ties, over 2 for
// each other line; a pair's result is the mean of its boards' percentages,
// cut to two decimals. Lines "rank,result,pair,direction", each field
// ranked best first (ties share the rank).
std::vector<std::string> workedRanking(const Sets& sets, int boardsPerRound)
{
    std::map<int, double> sum[2];
    std::map<int, int> count[2];
    for (const auto& [set, lines] : sets) {
        for (int board = (set - 1) * boardsPerRound + 1; board <= set * boardsPerRound; ++board) {
            const int n = static_cast<int>(lines.size());
            for (int i = 0; i < n; ++i) {
                int points = 0;
                for (int j = 0; j < n; ++j) {
                    const int mine = typedScore(board, i + 1);
                    const int theirs = typedScore(board, j + 1);
                    points += j == i ? 0 : mine > theirs ? 2 : mine == theirs ? 1 : 0;
                }
                const double northSouth = 100.0 * points / (2 * (n - 1));
                sum[0][lines[static_cast<std::size_t>(i)].northSouth] += northSouth;
                ++count[0][lines[static_cast<std::size_t>(i)].northSouth];
                sum[1][lines[static_cast<std::size_t>(i)].eastWest] += 100 - northSouth;
                ++count[1][lines[static_cast<std::size_t>(i)].eastWest];
            }
        }
    }
    std::vector<std::string> ranking;
    for (int side = 0; side < 2; ++side) {
        std::vector<std::pair<long, int>> results; // hundredths, pair
        for (const auto& [pair, total] : sum[side]) {
            const double mean = total / count[side][pair];
            results.emplace_back(static_cast<long>(std::floor(std::round(mean * 100 * 1e6) / 1e6)), pair);
        }
        std::sort(results.begin(), results.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        for (std::size_t k = 0; k < results.size(); ++k) {
            std::size_t rank = k;
            while (rank > 0 && results[rank - 1].first == results[k].first)
                --rank;
            char line[64];
            std::snprintf(line, sizeof line, "%zu,%ld.%02ld,%02d,%s", rank + 1, results[k].first / 100,
                          results[k].first % 100, results[k].second, side == 0 ? "NS" : "EO");
            ranking.push_back(line);
        }
    }
    return ranking;
}

int int16At(const std::string& bytes, std::int64_t offset)
{
    if (offset + 2 > static_cast<std::int64_t>(bytes.size()))
        return 12345;
    const auto low = static_cast<unsigned char>(bytes[static_cast<std::size_t>(offset)]);
    const auto high = static_cast<unsigned char>(bytes[static_cast<std::size_t>(offset) + 1]);
    return static_cast<std::int16_t>(low | (high << 8));
}

// The evenings whose boards are played on more lines than there are rounds.
struct Evening
{
    const char* name;
    const char* definitionKeys; // from line 3 of the definition screen
    Sets sets;
    int boardsPerRound;
    int storedLines;         // rows of each board in the session cell
    const char* rankingKeys; // from the results menu, the ranking shown and left
};

} // namespace

class SharedSetRun : public ClubRun
{
};

TEST_F(SharedSetRun, EveryPlayIsTypedSavedAndRanked)
{
    const Evening evenings[] = {
        {"28 pairs, 13 rounds of 2, guéridon: set 7 played 14 times",
         "type 28\nkey Down\ntype 13\nkey Down\ntype 2\nkey Down\ntype G\n", gueridonMitchell(14, 13), 2, 14,
         "type E\nkey Esc\n"},
        {"Sued of 20 pairs, 9 rounds of 2: each set played at 10 tables",
         "type 20\nkey Down\ntype 9\nkey Down\ntype 2\nkey Down\nkey Down\ntype S\n", sued(10, 9), 2, 10,
         "type E\nkey Down\ntype 9\ntype E\nkey Esc\n"},
    };
    for (const Evening& evening : evenings) {
        SCOPED_TRACE(evening.name);
        std::filesystem::remove(data() / "RES113");
        std::filesystem::remove(data() / "AFFICH");
        ASSERT_EQ(run(typingScript(evening.definitionKeys, evening.sets, evening.boardsPerRound)), 0);

        // Every play reached the file, the lines past the rounds included.
        const std::string res = readFile(data() / "RES113");
        for (const auto& [set, lines] : evening.sets) {
            for (int board = (set - 1) * evening.boardsPerRound + 1; board <= set * evening.boardsPerRound; ++board) {
                for (std::size_t line = 1; line <= lines.size(); ++line) {
                    const std::int64_t at
                        = cell - 1 + (11 + (board - 1) * evening.storedLines + static_cast<int>(line) - 1) * 240;
                    EXPECT_EQ(int16At(res, at), typedScore(board, static_cast<int>(line)))
                        << "board " << board << " line " << line;
                }
            }
        }

        // A later run, started afresh, ranks what the file holds.
        ASSERT_EQ(run(sessionscript::start("2004-03-07 18:00:00", sessionscript::Boxes::NationalFileMissing,
                                           sessionscript::MenuLine::Session)
                      + "key Enter\n" + evening.rankingKeys + "key Esc\nkey Esc\n"),
                  0);
        // Pairs tied on a rank may come in either order: compared as sets.
        std::vector<std::string> expected = workedRanking(evening.sets, evening.boardsPerRound);
        std::vector<std::string> ranked = rankinglines::ofSpool((data() / "AFFICH").string(), expected);
        std::sort(expected.begin(), expected.end());
        std::sort(ranked.begin(), ranked.end());
        EXPECT_EQ(ranked, expected);
    }
}

// The position road of a Sued asks before it ranks, as the results menu
// does: with round 9's boards never typed, rounds 1 to 9 show the box and
// Non prints and records nothing; rounds 1 to 8 rank without a word.
TEST_F(SharedSetRun, PositionRoadOfASuedToldOfBoardsNeverTyped)
{
    Sets typed = sued(10, 9);
    typed.erase(9);
    ASSERT_EQ(run(typingScript("type 20\nkey Down\ntype 9\nkey Down\ntype 2\nkey Down\nkey Down\ntype S\n", typed, 2)),
              0);
    const std::string toPositions
        = sessionscript::start("2004-03-07 18:00:00", sessionscript::Boxes::NationalFileMissing,
                               sessionscript::MenuLine::Session)
        + "key Enter\ntype E\nkey Down\n";

    // The box, left open at the end of the script, names the boards.
    ASSERT_EQ(run(toPositions + "type 9\ntype E\n"), 3);
    const std::string box = snap("last");
    EXPECT_NE(shownText(box).find("SECTION 1 : AUCUN SCORE (OU PASSEES A TOUTES LES TABLES) SUR LES DONNES 17 A 18"),
              std::string::npos)
        << box;
    ASSERT_EQ(run(toPositions + "type 9\ntype E\nno\nkey Esc\nkey Esc\n"), 0);
    for (const char* file : {"AFFICH", "EXPE13", "XCH13"})
        EXPECT_FALSE(std::filesystem::exists(data() / file)) << file;

    // The typed rounds alone: ranked and printed at once.
    ASSERT_EQ(run(toPositions + "type 8\ntype E\nsnap ranking\nkey Esc\nkey Esc\nkey Esc\n"), 0);
    EXPECT_EQ(snap("ranking").find("AUCUN SCORE"), std::string::npos) << snap("ranking");
    EXPECT_TRUE(std::filesystem::exists(data() / "AFFICH"));
}
