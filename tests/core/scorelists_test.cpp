/*
 * Computes the duplicate bridge scores from the rules and compares them with the score lists of
 * the program, then checks the score control that uses those lists. madeScores and penaltyScores
 * go through the contracts and penalties, while listed turns a list's text into a set of the same
 * form, in tens of points. The control cases first load the lists into shared state, then set the
 * score to judge and read the error flag back.
 */
#include "core/scores/scorelists.h"

#include "core/scores/numberlists.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Duplicate bridge scoring, written from the published scoring table, in points.
enum Doubling
{
    // The values take part in the arithmetic: 1 << doubling gives the factors 1, 2 and 4, and 50 *
    // doubling gives the bonuses 0, 50 and 100.
    Undoubled = 0,
    Doubled = 1,
    Redoubled = 2
};
enum Strain
{
    Minor,
    Major,
    NoTrump
};

// Adds trick points, bonuses and overtricks, in points. Two no-trump doubled, not vulnerable, with
// one overtrick: (40 + 30) x 2 = 140, plus 300 for game, 50 for the double and 100 for the
// overtrick make 590.
int madeContract(int level, Strain strain, Doubling doubling, bool vulnerable, int overtricks)
{
    const int perTrick = strain == Minor ? 20 : 30;
    const int firstTrick = strain == NoTrump ? 40 : perTrick;
    const int multiplier = 1 << doubling;
    const int contractPoints = (firstTrick + (level - 1) * perTrick) * multiplier;
    int score = contractPoints;
    // Game is judged on the points after doubling, so two of a major doubled, 60 x 2 = 120, earns
    // the game bonus.
    score += contractPoints >= 100 ? (vulnerable ? 500 : 300) : 50;
    if (level == 6) {
        score += vulnerable ? 750 : 500;
    }
    if (level == 7) {
        score += vulnerable ? 1500 : 1000;
    }
    score += 50 * doubling;
    const int overtrickValue = doubling == Undoubled ? perTrick : (vulnerable ? 200 : 100) * doubling;
    return score + overtricks * overtrickValue;
}

// Doubled tricks cost more as they add up, so they are summed one by one. Four down doubled, not
// vulnerable, is 100 + 200 + 200 + 300 = 800, and redoubling makes it 1600.
int penalty(int down, Doubling doubling, bool vulnerable)
{
    if (doubling == Undoubled) {
        return down * (vulnerable ? 100 : 50);
    }
    int total = 0;
    for (int trick = 1; trick <= down; ++trick) {
        if (vulnerable) {
            total += trick == 1 ? 200 : 300;
        } else {
            total += trick == 1 ? 100 : (trick <= 3 ? 200 : 300);
        }
    }
    return total * (doubling == Redoubled ? 2 : 1);
}

// Every score of the table in tens of points, up to 340 tens.
std::set<int> madeScores(bool vulnerable)
{
    std::set<int> scores;
    for (int level = 1; level <= 7; ++level) {
        for (Strain strain : {Minor, Major, NoTrump}) {
            for (Doubling doubling : {Undoubled, Doubled, Redoubled}) {
                // Level plus overtricks stops at 7, since level 7 already takes all thirteen
                // tricks.
                for (int over = 0; level + over <= 7; ++over) {
                    const int points = madeContract(level, strain, doubling, vulnerable, over);
                    if (points <= 3400) {
                        // Points are multiples of ten, so the division is exact. The set merges
                        // equal scores, such as 90 for one of a minor plus one and for two of a
                        // minor.
                        scores.insert(points / 10);
                    }
                }
            }
        }
    }
    return scores;
}

std::set<int> penaltyScores(bool vulnerable)
{
    std::set<int> scores;
    for (int down = 1; down <= 13; ++down) {
        for (Doubling doubling : {Undoubled, Doubled, Redoubled}) {
            const int points = penalty(down, doubling, vulnerable);
            // Larger penalties exist, up to 7600 for thirteen down redoubled and vulnerable, but
            // the lists stop at 3400.
            if (points <= 3400) {
                scores.insert(points / 10);
            }
        }
    }
    return scores;
}

std::set<int> listed(const std::string& list)
{
    std::set<int> values;
    int pos = 0;
    // nombresuivant moves pos forward and sets value; the starting -1 only lets the loop begin.
    // The loop ends on the 0 that closes the list, which is not itself a score.
    for (int value = -1; value != 0;) {
        divers::nombresuivant(pos, list, value);
        if (value != 0) {
            values.insert(value);
        }
    }
    return values;
}

TEST(ScoreLists, MadeContractListsMatchTheScoringTable)
{
    const state::ListesScores lists = divers::standardScoreLists();
    // Set equality works both ways: a score absent from the list fails, and so does a listed
    // number that no contract gives.
    EXPECT_EQ(listed(lists.contratsnonvul), madeScores(false));
    EXPECT_EQ(listed(lists.contratsvul), madeScores(true));
}

TEST(ScoreLists, PenaltyListsHoldEveryPenaltyOfTheScoringTable)
{
    const state::ListesScores lists = divers::standardScoreLists();
    struct Row
    {
        const char* name;
        std::set<int> list;
        std::set<int> table;
        std::set<int> keptExtras; // values the lists always held
    };
    const Row rows[] = {
        {"vulnerable", listed(lists.penalitesvul), penaltyScores(true), {180}},
        {"not vulnerable", listed(lists.penalitesnonvul), penaltyScores(false), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The first loop looks for penalties the list lacks, the second for numbers that are not
        // penalties. Extras are allowed only in the second.
        for (int value : row.table) {
            EXPECT_TRUE(row.list.count(value)) << value << " missing";
        }
        for (int value : row.list) {
            EXPECT_TRUE(row.table.count(value) || row.keptExtras.count(value)) << value << " not a penalty";
        }
    }
}

TEST(ScoreLists, EveryListEndsWithZeroAndComma)
{
    const state::ListesScores lists = divers::standardScoreLists();
    for (const std::string* list :
         {&lists.contratsnonvul, &lists.contratsvul, &lists.penalitesvul, &lists.penalitesnonvul}) {
        // This must stop the test first, because size() - 3 would wrap around on a shorter string.
        ASSERT_GE(list->size(), 3u);
        EXPECT_EQ(list->substr(list->size() - 3), ",0,");
    }
}

TEST(ControleScore, JudgesScoresByVulnerability)
{
    struct Row
    {
        const char* name;
        int score;
        double vulnerability;
        bool legal;
    };
    // A negative score belongs to E/W. Vulnerability runs from 1 to 4: none, N/S, E/W, both. So -5
    // is legal at 3, where N/S go one down for 50, but not at 4, where one down costs at least
    // 100. 170 at 1 is seven down doubled: 100 + 400 + 1200 = 1700.
    const Row rows[] = {
        {"4S made by NS none vul", 42, 1, true},
        {"420 by EW vulnerable", -42, 3, false},
        {"620 by EW vulnerable", -62, 3, true},
        {"EW +50, NS declared not vul", -5, 3, true},
        {"EW +50, NS declared vul", -5, 4, false},
        {"7 down vul undoubled", -70, 2, true},
        {"7 down not vul doubled", 170, 1, true},
        {"3400 top of the lists", 340, 4, true},
        {"3400 by a non-vul declarer's opponents", 340, 1, true},
        {"341 never", 341, 4, false},
        {"above 3400 never", -350, 4, false},
        {"not a score", 41, 1, false},
        {"590 by a vulnerable side", 59, 2, false},
        {"NS not vul 2NT+1 doubled", 59, 3, true},
        {"vulnerability 0", 42, 0, false},
        {"vulnerability 5", 5, 5, false},
        {"vulnerability not whole", 42, 1.5, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        state::listesscores = divers::standardScoreLists();
        // The flag starts at the opposite of the expected result, so the control must set it for a
        // wrong score and clear it for a right one.
        state::saisiescore = state::SaisieScore{row.score, row.vulnerability, row.legal ? 1 : 0};
        divers::controlescore();
        EXPECT_EQ(state::saisiescore.erreurscore, row.legal ? 0 : 1);
    }
}

TEST(ControleScore, PassedOutLeavesTheErrorFlag)
{
    state::listesscores = divers::standardScoreLists();
    for (int flag : {0, 1}) {
        // A score of 0 is not judged: the flag keeps whichever value it had.
        state::saisiescore = state::SaisieScore{0, 0, flag};
        divers::controlescore();
        EXPECT_EQ(state::saisiescore.erreurscore, flag);
    }
}

} // namespace
