#include "tests/support/sessionscript.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// The texts of a snap's lines ("x, y, colour, font, size, text").
std::vector<std::string> textsOf(const std::string& snapshot)
{
    std::vector<std::string> texts;
    std::size_t start = 0;
    while (start < snapshot.size()) {
        std::size_t end = snapshot.find('\n', start);
        if (end == std::string::npos) {
            end = snapshot.size();
        }
        const std::string line = snapshot.substr(start, end - start);
        std::size_t at = 0;
        for (int field = 0; field < 5 && at != std::string::npos; ++field) {
            at = line.find(", ", at);
            at = at == std::string::npos ? at : at + 2;
        }
        texts.push_back(at == std::string::npos ? line : line.substr(at));
        start = end + 1;
    }
    return texts;
}

bool has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The first run of club 7, up to the welcome screen's key that opens the
// main menu (focused on line 5).
const std::string toMenu = sessionscript::toMenu("2024-03-12 18:00:00", sessionscript::Boxes::NewClub);
// From the main menu to the tournament definition screen (line 2).
const std::string toDefinition = toMenu + sessionscript::open(sessionscript::MenuLine::Session);
// A Mitchell of 6 pairs, 3 rounds of one board, then F10: the score sheet.
const std::string toSheet = toDefinition + "key Down\ntype 6\nkey Down\ntype 3\nkey Down\ntype 1\nkey F10\n";

// The whole program run by bridgeclub-script in a fresh data folder, its
// printouts going to PDF files; the test's own folder is a fresh temporary
// one.
class ScreensRun : public TempFolder
{
protected:
    // Runs a script in a fresh data folder; printouts go to `printTo`.
    int run(const std::string& script, const fs::path& printTo)
    {
        fs::remove_all(data());
        fs::remove_all(out());
        fs::create_directories(data());
        fs::create_directories(pdf());
        writeRaw("script.txt", script);
        const std::string command = "BRIDGECLUB_PRINT_PDF='" + printTo.string() + "' '" + BRIDGECLUB_SCRIPT_EXE
            + "' --dir '" + data().string() + "' --script '" + (m_folder / "script.txt").string() + "' --out '"
            + out().string() + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // What a snap of the script showed (its snapshot lines).
    std::string shown(const std::string& snap) const { return readRaw((out() / (snap + ".txt")).string()); }
    fs::path data() const { return m_folder / "data"; }
    fs::path pdf() const { return m_folder / "pdf"; }
    fs::path out() const { return m_folder / "out"; }
};

} // namespace

TEST_F(ScreensRun, PrintFailureIsToldOnEveryScreenThatPrints)
{
    struct Row
    {
        const char* name;
        std::string script;     // up to the screen, then its print key
        const char* screenText; // a text of the screen, shown again after the box
    };
    const Row rows[] = {
        {"MainMenu", toMenu + "key PrintScreen\n", "Menu principal"},
        {"PromptScreenPrintKey", toDefinition + "key PrintScreen\n", "NB DE PAIRES"},
        {"PromptScreenCtrlP", toDefinition + "key Ctrl+P\n", "NB DE PAIRES"},
        {"ScoreSheet", toSheet + "key PrintScreen\n", "Section 1"},
        {"RegistrationSheet", toMenu + sessionscript::open(sessionscript::MenuLine::Registration) + "key PrintScreen\n",
         "SEANCE"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The printer is a PDF file in a folder that does not exist.
        ASSERT_EQ(run(row.script + "snap told\nok\nsnap after\n", m_folder / "absent" / "x.pdf"), 0);
        EXPECT_NE(shown("told").find("IMPRESSION IMPOSSIBLE"), std::string::npos) << shown("told");
        EXPECT_NE(shown("after").find(row.screenText), std::string::npos) << shown("after");
    }
}

TEST_F(ScreensRun, HelpAndClockGiveTheDefinitionBackAsItWas)
{
    struct Row
    {
        const char* name;
        std::string keys;                 // on the definition screen
        std::vector<std::string> answers; // shown once the clock is closed
    };
    const Row rows[] = {
        // The Entree that opened the screen was taken again: the results menu.
        {"FirstKey", "key Alt+H\nkey Esc\n", {}},
        // The Echap that left the help was taken again: the main menu.
        {"AfterTheHelp", "key F1\nkey Esc\nkey Alt+H\nkey Esc\n", {}},
        // The same Echap taken by Suppr, which hands the last key back.
        {"DeleteAfterTheHelp", "key F1\nkey Esc\nkey Down\nkey Del\n", {}},
        {"TypedDefinitionKept", "key Down\ntype 12\nkey Alt+H\nkey Esc\nkey Down\ntype 6\n", {"12", "6"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(run(toDefinition + row.keys + "snap back\n", pdf()), 0);
        const std::vector<std::string> texts = textsOf(shown("back"));
        EXPECT_TRUE(has(texts, "NUMERO DE SECTION                         ")) << shown("back");
        for (const std::string& answer : row.answers) {
            EXPECT_TRUE(has(texts, answer)) << answer;
        }
    }
}
