#include "scoring/menu/sessiongaps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using principal::BoardRange;
using principal::MergedSection;

// Merged arrays of Mitchells of `tables` tables each, one after the other:
// every line plays every board from 1 to `played`, and every board from 1
// to `typed` holds a score on every line. No one is registered.
struct Merge
{
    state::TableRencontres movement;
    platform::basic::Array3<int> scores{60, 60, 1};
    platform::basic::Array1<int> inscrits{240};

    Merge()
    {
        movement.pairens.redim(60, 60);
        movement.paireeo.redim(60, 60);
    }
    void section(int offset, int tables, int played, int typed)
    {
        for (int board = 1; board <= played; ++board)
            for (int line = offset + 1; line <= offset + tables; ++line) {
                movement.pairens(board, line) = line;
                movement.paireeo(board, line) = line;
                if (board <= typed)
                    scores(board, line, 1) = 12;
            }
    }
    std::vector<std::string> gaps(const std::vector<MergedSection>& sections, const BoardRange& range = {}) const
    {
        return principal::sessionGaps(sections, movement, scores, inscrits, range);
    }
};

MergedSection mitchell(int number, int tables, int boards)
{
    return {number, {tables, tables, false}, true, boards};
}

} // namespace

// A movement may lay lines on a board past the section's own (a 24-board
// movement builds a 25th set): only the section's boards are looked at.
TEST(SessionGaps, BoardsPastTheSectionsOwnAreNotNamed)
{
    Merge merge;
    merge.section(0, 3, 25, 24);
    EXPECT_TRUE(merge.gaps({mitchell(1, 3, 24)}).empty());
    // Without the section's board count, every board of the arrays is
    // looked at.
    EXPECT_EQ(merge.gaps({mitchell(1, 3, 0)}),
              std::vector<std::string>{"SECTION 1 : AUCUN SCORE (OU PASSEE A TOUTES LES TABLES) SUR LA DONNE 25"});
}

// A merge where only section 2 has boards never typed names section 2,
// with its own board numbers, and says the boards may have been passed at
// every table.
TEST(SessionGaps, AMergeNamesOnlyTheSectionWithTheGap)
{
    Merge merge;
    merge.section(0, 4, 12, 12);
    merge.section(4, 3, 9, 6);
    merge.section(7, 5, 10, 10);
    EXPECT_EQ(
        merge.gaps({mitchell(1, 4, 12), mitchell(2, 3, 9), mitchell(3, 5, 10)}),
        std::vector<std::string>{"SECTION 2 : AUCUN SCORE (OU PASSEES A TOUTES LES TABLES) SUR LES DONNES 7 A 9"});
}

// The rounds chosen on the position screen: boards outside them are not
// the ranking's.
TEST(SessionGaps, OnlyTheBoardsOfTheRangeAreLookedAt)
{
    Merge merge;
    merge.section(0, 4, 18, 12);
    const std::vector<MergedSection> sued{mitchell(1, 4, 18)};
    struct Row
    {
        const char* name;
        BoardRange range;
        std::vector<std::string> gaps;
    };
    const Row rows[] = {
        {"the typed rounds", {1, 12}, {}},
        {"the last round alone",
         {17, 18},
         {"SECTION 1 : AUCUN SCORE (OU PASSEES A TOUTES LES TABLES) SUR LES DONNES 17 A 18"}},
        {"every round", {}, {"SECTION 1 : AUCUN SCORE (OU PASSEES A TOUTES LES TABLES) SUR LES DONNES 13 A 18"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(merge.gaps(sued, row.range), row.gaps);
    }
}
