#include "scoring/sheet/saisiscore.h"

#include "tests/scoring/sheettesting.h"

#include "core/session/dates.h"
#include "core/session/sectionstore.h"
#include "core/session/sessionfiles.h"

#include <gtest/gtest.h>

namespace key = platform::ui::key;

namespace {

// The cell of 15/12/2026 (slot 3) starts at byte 229 of each 240-byte row.
constexpr int cell = 229;

int rowPosition(int row)
{
    return cell + 240 * row;
}

class SheetSave : public SheetTest
{
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        state::datesseance.dateseance = "15/12/2026";
        divers::calculdate();
        ASSERT_EQ(state::datesseance.posseance, cell);
        scoring::installSectionSaver(nullptr); // the section saver itself
        mitchell(3, 3);                        // 9 boards of 3 lines
    }
};

// What is typed on board b, line l: 110 to 210 points, East-West on line 2.
int typedScore(int board, int line)
{
    return (board + line + 9) * (line == 2 ? -1 : 1);
}

} // namespace

TEST_F(SheetSave, TypedScoresReachTheSessionFileAtTheirRows)
{
    runSheet([](platform::ui::Script& s) {
        for (int board = 1; board <= 9; ++board) {
            for (int line = 1; line <= 3; ++line) {
                s.type(std::to_string(std::abs(typedScore(board, line))));
                s.key(line == 2 ? key::Decimal : key::Enter);
            }
        }
    });
    const std::string bytes = readRaw("RES103");
    ASSERT_FALSE(bytes.empty());
    for (int board = 1; board <= 9; ++board) {
        for (int line = 1; line <= 3; ++line) {
            SCOPED_TRACE("board " + std::to_string(board) + " line " + std::to_string(line));
            const int row = 11 + 3 * (board - 1) + (line - 1);
            EXPECT_EQ(int16In(bytes, rowPosition(row)), typedScore(board, line));
            EXPECT_EQ(int16In(bytes, rowPosition(row) + 2), 0);
        }
    }
    // Three adjustment rows, then the end marker.
    EXPECT_EQ(int16In(bytes, rowPosition(41)), 12345);
    EXPECT_EQ(int16In(bytes, rowPosition(41) + 2), 12345);
}

TEST_F(SheetSave, EveryChangeOfBoardWritesTheScoresSoFar)
{
    std::string afterFirstBoard;
    runSheet([&](platform::ui::Script& s) {
        s.type("42");
        s.key(key::Enter);
        s.key(key::PageDown);
        at([&] { afterFirstBoard = readRaw("RES103"); });
        s.type("11");
        s.key(key::Enter);
    });
    ASSERT_FALSE(afterFirstBoard.empty());
    EXPECT_EQ(int16In(afterFirstBoard, rowPosition(11)), 42);
    const std::string bytes = readRaw("RES103");
    EXPECT_EQ(int16In(bytes, rowPosition(11)), 42);
    EXPECT_EQ(int16In(bytes, rowPosition(14)), 11);
}

TEST_F(SheetSave, UnwritableSessionFileIsShownAndTheScoresStay)
{
    // A folder in the file's place: the section cannot be written.
    std::filesystem::create_directory("RES103");
    bool open = false;
    runSheet([&](platform::ui::Script& s) {
        s.type("42");
        s.key(key::Escape);
        at([&] {
            open = sheet().isLoaded();
            std::filesystem::remove("RES103");
        });
    });
    EXPECT_TRUE(open);
    EXPECT_FALSE(m_failures.empty());
    EXPECT_EQ(int16In(readRaw("RES103"), rowPosition(11)), 42);
}

namespace {

// A section shape for the guard's cases: a Mitchell of `tables` tables and
// as many rounds, `perRound` boards a round, or the teams of three ("A"),
// whose score lines are the tables and three more.
struct Shape
{
    const char* letter;
    int tables;
    int perRound;
};

void build(const Shape& shape)
{
    state::DefinitionSection& d = state::definitionsection;
    d.section = "1";
    d.lettremouvement = shape.letter;
    d.nbtables = shape.tables;
    d.nbeo = shape.tables;
    d.nbpaires = 2 * shape.tables;
    d.nbpositions = std::string(shape.letter) == "A" ? 0 : shape.tables;
    d.donnesparposition = shape.perRound;
    state::fusion.zeroOffsets();
    state::fusion.redimresultats = 1;
    ASSERT_TRUE(divers::mouvement().ok());
}

} // namespace

// The sheet never saves a shape that would cut the typed scores of its
// stored cell: the save is refused with its message and the cell is kept.
TEST_F(SheetSave, ASaveThatWouldCutStoredScoresIsRefused)
{
    const struct
    {
        const char* name;
        Shape stored;
        int board;
        int line;
        int score;
        int correction;
        Shape saved;
        const char* told;
    } rows[] = {
        {"a score past the boards and lines",
         {" ", 5, 2},
         6,
         5,
         42,
         0,
         {" ", 4, 1},
         "SCORES ENREGISTRES JUSQU'A LA DONNE 6, LE MOUVEMENT EN A 4 : SECTION 1 NON ENREGISTREE"},
        {"an entry holding only a correction",
         {" ", 5, 2},
         6,
         5,
         0,
         2 * 200 - 3,
         {" ", 4, 1},
         "SCORES ENREGISTRES JUSQU'A LA DONNE 6, LE MOUVEMENT EN A 4 : SECTION 1 NON ENREGISTREE"},
        {"one line fewer than the stored scores",
         {" ", 5, 2},
         2,
         5,
         42,
         0,
         {" ", 4, 3},
         "SCORES ENREGISTRES JUSQU'A LA LIGNE 5, LA SECTION EN A 4 : SECTION 1 NON ENREGISTREE"},
        {"a score on an extra line of teams of three",
         {"A", 3, 1},
         1,
         6,
         42,
         0,
         {" ", 3, 2},
         "SCORES ENREGISTRES JUSQU'A LA LIGNE 6, LA SECTION EN A 3 : SECTION 1 NON ENREGISTREE"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove("RES103");
        build(row.stored);
        ASSERT_NE(state::tablerencontres.pairens(row.board, row.line), 0) << "the stored shape plays no such line";
        state::tablescores.scores(row.board, row.line, 1) = row.score;
        state::tablescores.scores(row.board, row.line, 0) = row.correction;
        state::spool.calculfait = 0;
        ASSERT_TRUE(lesfichiers::sauvetournoi().ok());
        const std::string stored = readRaw("RES103");

        build(row.saved);
        scoring::forgetSavedShape();
        m_failures.clear();
        EXPECT_EQ(scoring::saveSection(), scoring::SaveOutcome::KeptStored);
        ASSERT_EQ(m_failures.size(), 1u);
        EXPECT_NE(m_failures[0].find(row.told), std::string::npos) << m_failures[0];
        EXPECT_EQ(readRaw("RES103"), stored);
    }
}
