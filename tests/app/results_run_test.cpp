#include "tests/support/rankinglines.h"
#include "tests/support/runtool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The program run by bridgeclub-script in a fresh data folder, printing to
// PDF files.
class ResultsRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("resultsrun" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(data());
        fs::create_directories(pdf());
    }
    void TearDown() override { fs::remove_all(m_root); }

    int run(const std::string& name, const std::string& script)
    {
        writeFile(m_root / (name + ".txt"), script);
        const std::string command = "BRIDGECLUB_PRINT_PDF='" + pdf().string() + "' '" + BRIDGECLUB_SCRIPT_EXE
            + "' --dir '" + data().string() + "' --script '" + (m_root / (name + ".txt")).string() + "' --out '"
            + out(name).string() + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path data() const { return m_root / "data"; }
    fs::path pdf() const { return m_root / "pdf"; }
    fs::path out(const std::string& name) const { return m_root / ("out" + name); }

    fs::path m_root;
};

// The session of tests/fixtures/scoring/mitchell3played typed on the sheet
// with scores legal on each board's vulnerability and ranking the lines of
// each board the same way: the same matchpoints, so the same ranking.
const char* const sessionScript = R"(now 2004-03-07 14:00:00
answer 7
ok
key Enter
key PgUp
key Tab
key Enter
key Down
type 6
key Down
type 3
key Down
type 1
key F10
key A
type 42
key Enter
type 11
key Enter
type 42
key Enter
type 14
key Enter
type 10
key E
type 14
key Enter
type 42
key Enter
type 11
key E
type 45
key Enter
snap typed
key F10
snap results
type E
snap classement
key Esc
type I
key Esc
snap definition
)";

// The next session start on the same date: the definition screen, Entree
// to the results menu, and the internet transfer (line 5, "R"), whose own
// screens are still to come.
const char* const transferScript = R"(now 2004-03-07 15:00:00
ok
key Enter
key PgUp
key Tab
key Enter
key Enter
key Down
key Down
key Down
type R
ok
ok
ok
ok
snap transferred
)";

} // namespace

TEST_F(ResultsRun, TypedSessionIsRankedShownPrintedAndPublished)
{
    ASSERT_EQ(run("session", sessionScript), 0);
    const std::vector<std::string> expected = rankinglines::expected("scoring/mitchell3played/ranking.txt");

    // The spool of the last printout holds the ranking, column by column.
    EXPECT_EQ(rankinglines::ofSpool((data() / "AFFICH").string(), expected), expected);
    EXPECT_NE(readFile(out("session") / "results.txt").find("MENU RESULTATS (M)"), std::string::npos);
    const std::string shown = readFile(out("session") / "classement.txt");
    // The viewer draws the rank mark as the Windows "°" (byte 176).
    EXPECT_NE(shown.find("  1\xB0 58.33"), std::string::npos) << shown;
    EXPECT_EQ(shown.find('\xF8'), std::string::npos);
    EXPECT_NE(shown.find("58.33"), std::string::npos);
    EXPECT_NE(shown.find("41.66"), std::string::npos);
    EXPECT_NE(readFile(out("session") / "definition.txt").find("NB DE PAIRES"), std::string::npos);
    EXPECT_TRUE(fs::exists(data() / "EXPE13"));

    // The printed page: every ranking line with its result, points, pair,
    // direction and section.
    ASSERT_TRUE(fs::exists(pdf() / "print001.pdf"));
    ASSERT_EQ(runTool({"pdftotext", "-layout", (pdf() / "print001.pdf").string(), (m_root / "page.txt").string()}),
              0);
    const std::string page = readFile(m_root / "page.txt");
    for (const std::string& line : expected) {
        SCOPED_TRACE(line);
        const std::regex fields("([0-9]+),([0-9.]+),([0-9]+),([A-Z]+),([0-9]+),([0-9]*)");
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, fields));
        // The rank mark prints as a degree sign.
        const std::regex printed(m[1].str() + "\u00B0 +" + m[2].str() + " [^\\n]*\\. *" + m[6].str() + " +" + m[3].str()
                                 + " " + m[4].str() + " S" + m[5].str());
        EXPECT_TRUE(std::regex_search(page, printed)) << page;
    }

    // Published: the HTML page named after the club's Minitel code, the
    // afternoon and the day, holds the same ranking.
    std::string options = readFile(data() / "options.007");
    ASSERT_EQ(options.size(), 1000u);
    options.replace(280, 3, "A12"); // the Minitel code, as the options screen types it
    writeFile(data() / "options.007", options);
    ASSERT_EQ(run("transfer", transferScript), 0);
    const std::string html = readFile(data() / "A12A07");
    ASSERT_FALSE(html.empty());
    EXPECT_NE(html.find("charset=windows-1252"), std::string::npos);
    // Ranks are followed by "°" (176 in windows-1252), never "ø" (248).
    EXPECT_NE(html.find("  1\xB0"), std::string::npos);
    EXPECT_NE(html.find("  2\xB0"), std::string::npos);
    EXPECT_EQ(html.find('\xF8'), std::string::npos);
    for (const char* ranked : {"58.33                         .                        .100   01 NS S1",
                               "41.66                         .                        .      02 EO S1"}) {
        EXPECT_NE(html.find(ranked), std::string::npos) << ranked;
    }
    EXPECT_EQ(rankinglines::ofSpool((data() / "AFFICH").string(), expected), expected);
}

namespace {

// The same session's ranking on the television: the results menu's line 2
// answered "T", one tick of the display, then Esc back to the menu.
const char* const televisionScript = R"(now 2004-03-07 15:00:00
ok
key Enter
key PgUp
key Tab
key Enter
key Enter
type T
wait 1200
snap television
key Esc
snap menu
)";

} // namespace

TEST_F(ResultsRun, RankingScrollsOnTheTelevision)
{
    ASSERT_EQ(run("session", sessionScript), 0);
    ASSERT_EQ(run("television", televisionScript), 0);
    const std::string shown = readFile(out("television") / "television.txt");
    // Yellow North-South lines, white East-West ones, whole results.
    for (const char* line : {"00FFFF, courier new bold, 28.8, NS  1\xB0  58.33", "FFFFFF, courier new bold, 28.8, EO  3\xB0  41.66"}) {
        EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
    }
    EXPECT_EQ(readFile(data() / "affic").size(), 6u * 43);
    EXPECT_NE(readFile(out("television") / "menu.txt").find("MENU RESULTATS"), std::string::npos);
}
