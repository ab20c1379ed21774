/*
 * Checks that a movement read from a binary file can stand in for a built-in one. The first test
 * calls the naming and sizing functions directly. The others write a file by hand, put a matching
 * definition with mode "U" into the shared state, call divers::mouvement() and read the results
 * back from that state. The file name has to agree with the definition, since the builder derives
 * it from there.
 */
#include "shell/movements/custommovement.h"

#include "shell/movements/mouvement.h"
#include "shell/movements/movementtables.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"
#include "tests/shell/movementtesting.h"

#include <filesystem>
#include <fstream>

using movementtesting::section;

namespace {

std::string le16(int value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// A custom movement file made by hand: boards 1 to `boards`, each line l
// holding North-South pair l and East-West pair l + 1 (wrapping at pairs).
void writeMovementFile(const std::string& name, int boards, int lines, int cutBytes = 0)
{
    std::string bytes;
    for (int b = 1; b <= boards; ++b) {
        for (int l = 1; l <= lines; ++l) {
            bytes += le16(l) + le16(l % lines + 1);
        }
    }
    bytes.resize(bytes.size() - static_cast<std::size_t>(cutBytes));
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // build opens it. Binary mode keeps the byte of pair 10 from being taken for a line end.
    std::ofstream(name, std::ios::binary) << bytes;
}

class CustomMovement : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetShell();
        movements::setupMovementLists();
    }
    static void useFileOf(state::DefinitionSection definition)
    {
        definition.modemouvement = "U";
        state::definitionsection = definition;
    }
};

} // namespace

TEST(customMovementFile, NameAndShapeFollowTheDefinition)
{
    state::DefinitionSection howell = section("H", 4, 4, 7, 2);
    EXPECT_EQ(movements::customMovementFileName(howell), "PH080702.001");
    state::DefinitionSection mitchell = section(" ", 7, 7, 7, 2);
    mitchell.section = "12";
    EXPECT_EQ(movements::customMovementFileName(mitchell), "P 140702.012");

    struct Row
    {
        int pairs;
        int lines;
    };
    // Half the pairs, halves going to the even neighbour.
    const Row rows[] = {{5, 2}, {7, 4}, {9, 4}, {11, 6}, {13, 6}, {15, 8}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pairs);
        EXPECT_EQ(movements::customLinesPerBoard(section("H", row.pairs / 2, row.pairs - row.pairs / 2, 3)), row.lines);
    }
    // Here the 3 lines match the 3 rounds, not half of the 8 pairs.
    EXPECT_EQ(movements::customLinesPerBoard(section("E", 4, 4, 3)), 3);

    EXPECT_EQ(movements::editorBoardCount(section(" ", 7, 7, 7, 2), 0), 14);
    EXPECT_EQ(movements::editorBoardCount(section(" ", 9, 8, 8, 2), 0), 18);
    EXPECT_EQ(movements::editorBoardCount(section("H", 4, 4, 7, 2), 1), 16);
    // Positions count from 1: the 7 lines of board 1 and 2 lines of board 2 come before, 4 bytes
    // each, which gives 37.
    EXPECT_EQ(movements::customRecordPosition(2, 3, 7), 1 + 4 * (7 + 2));
}

TEST_F(CustomMovement, BuilderStopsAtTheFirstEmptyBoard)
{
    writeMovementFile("P 140702.001", 10, 7);
    useFileOf(section(" ", 7, 7, 7, 2));
    ASSERT_TRUE(divers::mouvement().ok());
    // The definition asks for 14 boards, but board 11 lies past the end of the file and reads as
    // empty, so the count stops at 10.
    EXPECT_EQ(state::definitionsection.nbdonnes, 10);
    EXPECT_EQ(state::tablerencontres.pairens(10, 7), 7);
    EXPECT_EQ(state::tablerencontres.paireeo(10, 7), 1);
    EXPECT_EQ(state::tablerencontres.pairens(11, 1), 0);
}

TEST_F(CustomMovement, ReadsPastTheEndGiveEmptyEntries)
{
    // Board 2 stops after its first two lines.
    writeMovementFile("P 140702.001", 2, 7, 5 * 4);
    useFileOf(section(" ", 7, 7, 7, 2));
    ASSERT_TRUE(divers::mouvement().ok());
    // Of 56 bytes 36 remain, nine entries: seven for board 1 and two for board 2, which still
    // counts as a board.
    EXPECT_EQ(state::definitionsection.nbdonnes, 2);
    EXPECT_EQ(state::tablerencontres.pairens(2, 2), 2);
    EXPECT_EQ(state::tablerencontres.pairens(2, 3), 0);
}

TEST_F(CustomMovement, NeverReadsBeyondBoardSixty)
{
    // 14 pairs of 5 boards a round would read 70 boards.
    writeMovementFile("P 140705.001", 70, 7);
    useFileOf(section(" ", 7, 7, 7, 5));
    ASSERT_TRUE(divers::mouvement().ok());
    // The file does hold 70 boards, so the limit ends the build here, not the end of the file.
    EXPECT_EQ(state::definitionsection.nbdonnes, 60);
    EXPECT_EQ(state::tablerencontres.pairens(60, 7), 7);
}

TEST_F(CustomMovement, MergedSectionCarriesItsOffset)
{
    writeMovementFile("P 140702.002", 3, 7);
    state::DefinitionSection definition = section(" ", 7, 7, 7, 2);
    definition.section = "2";
    useFileOf(definition);
    state::fusion.decalageligne = 13;
    state::fusion.decalagens = 13;
    state::tablerencontres.pairens.redim(60, 255);
    state::tablerencontres.paireeo.redim(60, 255);
    ASSERT_TRUE(divers::mouvement().ok());
    EXPECT_EQ(state::tablerencontres.pairens(1, 14), 14);
    EXPECT_EQ(state::tablerencontres.paireeo(1, 20), 14);
}

TEST_F(CustomMovement, MissingFileIsReportedAndNotCreated)
{
    useFileOf(section(" ", 7, 7, 7, 2));
    const platform::Status status = divers::mouvement();
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().code, platform::Error::Code::NotFound);
    EXPECT_EQ(state::definitionsection.nbdonnes, 0);
    EXPECT_FALSE(std::filesystem::exists("P 140702.001"));
}
