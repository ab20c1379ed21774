/*
 * Checks the printing of address labels: how many sheets a club needs, where each label falls on a
 * sheet, which sheets come out, and how the shift settings and the menu drive it. The fixture's
 * print() puts the sheet range and the width in the shared state, opens the spool and returns the
 * printed lines for comparison. Each fixture test writes its club file first. The tests of the
 * settings and of the menu queue their keys in the script before they start the screen that
 * consumes them.
 */
#include "registration/maintenance/etiquettes.h"
#include "registration/maintenance/selection.h"

#include "core/prompt/promptstate.h"

#include "platform/ui/keys.h"

#include "tests/registration/maintenancetesting.h"

#include <algorithm>
#include <cstdio>

namespace key = platform::ui::key;

namespace {

class Labels : public MaintenanceClub
{
protected:
    // Labels of every player with a postcode, written for the screen.
    std::vector<std::string> print(int first, int last)
    {
        // impretiquettes() takes no argument: the selection, the sheet range and the width reach
        // it through the shared state, so all are set before it runs.
        state::maintenancefichier.avecadresses = 1;
        maintfi::selectattrib();
        state::maintenancefichier.pagedebut = first;
        state::maintenancefichier.pagefin = last;
        // The sheet number is printed after 90 blanks, so 91 columns leave room for one digit.
        state::spool.largeurpage = 91;
        EXPECT_TRUE(divers::ouvreaffich().ok());
        maintfi::impretiquettes();
        return spoolLines();
    }
};

} // namespace

TEST(LabelSheets, TwentyFourLabelsASheet)
{
    // The count is rounded up to whole sheets of 24: 25 labels need 2 sheets, 49 need 3. No label
    // at all still gives 1.
    const std::pair<int, int> rows[] = {{0, 1}, {1, 1}, {24, 1}, {25, 2}, {48, 2}, {49, 3}};
    for (const auto& [labels, sheets] : rows) {
        SCOPED_TRACE(labels);
        EXPECT_EQ(maintfi::labelSheets(labels), sheets);
    }
}

TEST_F(Labels, TwentyFivePlayersFillASheetAndOneLabel)
{
    writeClub(numberedPlayers(25));
    const std::vector<std::string> lines = print(0, 0);
    // A sheet: its number, a blank line, then 8 rows of 4 blank lines
    // (shift 3 + 1), 3 label lines and 2 blank lines; "newpage".
    constexpr std::size_t sheetLines = 2 + 8 * 9 + 1;
    // A sheet takes 2 + 72 + 1 = 75 lines, so two give 150: the second is as long as the first
    // though it holds one label. The length is asserted because the lines are indexed below.
    ASSERT_EQ(lines.size(), 2 * sheetLines);
    EXPECT_EQ(lines[0], std::string(90, ' ') + "1");
    // Index 6 follows the number, the blank line and 4 blank lines of the row. A column is 27
    // characters after its shift of 3, so the 13 of "Mr JOUEUR 001" need 14 more.
    EXPECT_EQ(lines[6],
              "   Mr JOUEUR 001" + std::string(14, ' ') + "   Mr JOUEUR 002" + std::string(14, ' ')
                  + "   Mr JOUEUR 003");
    EXPECT_EQ(lines[7], "   1 rue Haute" + std::string(19, ' ') + "2 rue Haute" + std::string(19, ' ') + "3 rue Haute");
    EXPECT_EQ(lines[8],
              "   84000 AVIGNON" + std::string(14, ' ') + "   84000 AVIGNON" + std::string(14, ' ')
                  + "   84000 AVIGNON");
    EXPECT_EQ(lines[sheetLines - 1], "newpage");
    EXPECT_EQ(lines[sheetLines], std::string(90, ' ') + "2");
    EXPECT_EQ(lines[sheetLines + 6], "   Mr JOUEUR 025");
    EXPECT_EQ(lines[sheetLines + 7], "   25 rue Haute");
    // Every other label of the second sheet is blank.
    const auto named = std::count_if(lines.begin() + sheetLines, lines.end(),
                                     [](const std::string& l) { return l.find("JOUEUR") != std::string::npos; });
    EXPECT_EQ(named, 1);
}

TEST_F(Labels, SheetsAskedArePrintedAlone)
{
    struct Row
    {
        const char* name;
        int first;
        int last;
        std::vector<std::string> sheets;
    };
    // A last sheet past the end stops at sheet 2. A first sheet past the end, 5 here, brings back
    // both sheets, even with 2 as the last.
    const Row rows[] = {
        {"SecondOnly", 2, 2, {"2"}},
        {"LastBeyondTheEnd", 1, 9, {"1", "2"}},
        {"FirstBeyondTheEnd", 5, 2, {"1", "2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeClub(numberedPlayers(25));
        const std::vector<std::string> lines = print(row.first, row.last);
        std::vector<std::string> sheets;
        for (const std::string& line : lines) {
            // Three columns of 3 + 27 characters end at 90 at the latest, so only the line of the
            // sheet number is longer.
            if (line.size() > 90) {
                sheets.push_back(line.substr(90));
            }
        }
        EXPECT_EQ(sheets, row.sheets);
    }
}

TEST_F(Labels, ShiftsMoveRowsDownAndColumnsRight)
{
    writeClub(numberedPlayers(3));
    setOption(344, "0");
    setOption(345, "5");
    setOption(346, "x");
    setOption(347, "0");
    const std::vector<std::string> lines = print(0, 0);
    // Row shift 0 still leaves one blank line before the row.
    EXPECT_EQ(lines[2], "");
    // Columns of 27 characters, each after its shift: 0, 5, and 3 for "x".
    EXPECT_EQ(lines[3],
              "Mr JOUEUR 001" + std::string(14 + 5, ' ') + "Mr JOUEUR 002" + std::string(14 + 3, ' ')
                  + "Mr JOUEUR 003");
}

TEST_F(Labels, SettingsStoreEveryShiftAndTurnOthersIntoThree)
{
    struct Row
    {
        const char* name;
        int line;
        const char* typed;
        int position;
        char stored;
    };
    const Row rows[] = {
        {"Digit", 1, "2", 344, '2'},
        {"Zero", 4, "0", 347, '0'},
        {"Letter", 2, "x", 345, '3'},
        {"BeyondFive", 11, "7", 354, '3'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeClub(numberedPlayers(1));
        state::echangeprompt = state::PromptExchange();
        for (int l = 1; l < row.line; ++l) {
            script().key(key::Down);
        }
        if (row.line == 1) {
            script().key(key::Down);
            script().key(key::Up);
        }
        script().type(row.typed);
        script().key(key::Escape);
        maintfi::reglageetiquettes();
        EXPECT_EQ(optionByte(row.position), row.stored);
        // The other shifts are stored as they were shown: blanks become 3.
        EXPECT_EQ(optionByte(row.position == 346 ? 347 : 346), '3');
    }
}

TEST_F(Labels, MenuPrintsTheSheetsTypedAndLeavesOnItsLine)
{
    writeClub(numberedPlayers(25));
    state::echangeprompt = state::PromptExchange();
    state::echangeprompt.ligneprompt = 5;
    int modeWhileOpen = 0;
    // Read from inside the script, because the mode is back to 0 once etiquettes() returns.
    script().call([&modeWhileOpen] { modeWhileOpen = state::spool.modeetiquettes; });
    // The first and last sheets: 2 and 2.
    script().key(key::Up);
    script().key(key::Up);
    script().type("2");
    script().key(key::Down);
    script().type("2");
    script().key(key::Down);
    script().type("E");
    std::vector<std::string> shown;
    // The spool is read while the viewer still shows it, before the two Escapes close viewer and
    // menu.
    script().call([&shown] { shown = spoolLines(); });
    script().key(key::Escape); // the viewer
    script().key(key::Escape); // the labels menu
    maintfi::etiquettes();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], std::string(90, ' ') + "2");
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "newpage"), 1);
    EXPECT_EQ(modeWhileOpen, 1);
    EXPECT_EQ(state::spool.modeetiquettes, 0);
    EXPECT_EQ(state::echangeprompt.ligneprompt, 4);
}
