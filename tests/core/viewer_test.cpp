#include "core/reports/helpfile.h"
#include "core/reports/printerdriver.h"
#include "core/reports/viewerpages.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using divers::ViewerAction;
using divers::ViewerPages;

namespace {

constexpr int keyEnter = 13;
constexpr int keyEscape = 27;
constexpr int keyPageUp = 33;
constexpr int keyPageDown = 34;
constexpr int keyUp = 38;
constexpr int keyDown = 40;
constexpr int keyF9 = 120;

std::vector<std::string> reportLines(int count, int width)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) {
        std::string line = "ligne " + std::to_string(i);
        line.resize(static_cast<std::size_t>(std::max<int>(width, static_cast<int>(line.size()))), ' ');
        lines.push_back(line);
    }
    return lines;
}

// The first and last line numbers of a page.
std::pair<int, int> span(const std::vector<int>& page)
{
    return page.empty() ? std::pair{0, 0} : std::pair{page.front(), page.back()};
}

std::pair<int, int> press(ViewerPages& viewer, int key)
{
    EXPECT_EQ(viewer.keyDown(key), ViewerAction::Redraw);
    return span(viewer.nextPage());
}

using HelpFileTest = TempFolder;

} // namespace

TEST(ViewerPages, PagesThroughAHundredLineReport)
{
    ViewerPages viewer(reportLines(100, 80));
    EXPECT_EQ(span(viewer.nextPage()), (std::pair{1, 35}));
    EXPECT_EQ(press(viewer, keyPageDown), (std::pair{31, 65}));
    EXPECT_EQ(press(viewer, keyPageUp), (std::pair{1, 35}));
    EXPECT_EQ(press(viewer, keyUp), (std::pair{1, 35}));
    EXPECT_EQ(press(viewer, keyPageDown), (std::pair{31, 65}));
    EXPECT_EQ(press(viewer, keyEnter), (std::pair{61, 95}));
    EXPECT_EQ(press(viewer, keyDown), (std::pair{62, 96}));
    EXPECT_EQ(viewer.wheel(+1), ViewerAction::Redraw);
    EXPECT_EQ(span(viewer.nextPage()), (std::pair{63, 97}));
    EXPECT_EQ(viewer.wheel(-1), ViewerAction::Redraw);
    EXPECT_EQ(span(viewer.nextPage()), (std::pair{62, 96}));
    EXPECT_EQ(viewer.keyDown(keyF9), ViewerAction::OpenExternally);
    EXPECT_EQ(viewer.keyDown(keyEscape), ViewerAction::Leave);
}

TEST(ViewerPages, ReachesTheLastLineOfShortLines)
{
    // 100 lines of 8 bytes: a count taken as length / (width + 2) would stop
    // the viewer near line 10.
    ViewerPages viewer(reportLines(100, 0));
    viewer.nextPage();
    std::pair<int, int> last;
    for (int i = 0; i < 3; ++i)
        last = press(viewer, keyPageDown);
    EXPECT_EQ(last, (std::pair{91, 100}));
    EXPECT_EQ(press(viewer, keyPageDown), (std::pair{100, 100}));
}

TEST(ViewerPages, HelpRubricOpensAtItsHeader)
{
    const std::string bytes = [] {
        std::ifstream in(std::string(BRIDGECLUB_FIXTURES) + "/core/aide-cinq-rubriques", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const divers::HelpContents help = divers::readHelpContents(bytes);
    ASSERT_EQ(help.titles.size(), 5u);
    EXPECT_EQ(help.titles[4], "5  Cinquieme rubrique");
    EXPECT_EQ(bytes.substr(static_cast<std::size_t>(help.textsPosition - 1), 12), "01 PREMIERE\r");

    ViewerPages fifth(help.texts, 5);
    const std::vector<int> page = fifth.nextPage();
    ASSERT_EQ(page.size(), 3u);
    EXPECT_EQ(fifth.line(page[0]), "5  CINQUIEME");

    ViewerPages fourth(help.texts, 4);
    const std::vector<int> fourthPage = fourth.nextPage();
    EXPECT_EQ(fourth.line(fourthPage.at(0)), "04 QUATRIEME");
    EXPECT_EQ(fourthPage.size(), 6u); // the following rubric shows as it comes
}

TEST(ViewerPages, LinesDrawInTheRightCharacterSets)
{
    struct Row
    {
        const char* name;
        std::string line;
        bool help;
        std::vector<divers::ViewerPiece> expected;
    };
    const Row rows[] = {
        {"bars and accents",
         "\xB3\xC9t\xE9\xB3",
         false,
         {{" \xC9t\xE9 ", 0, false, false, false}, {"\xB3   \xB3", 0, true, false, false}}},
        {"box line whole in OEM", "\xC3\xC4\xC4\xB4", false, {{"\xC3\xC4\xC4\xB4", 0, true, false, false}}},
        // The rank mark 248 ("ø" in the Windows set) shows as "°" (176).
        {"rank mark",
         "\xB3  1\xF8  54.32 \xB3",
         false,
         {{"   1\xB0  54.32  ", 0, false, false, false},
          {"\xB3" + std::string(12, ' ') + "\xB3", 0, true, false, false}}},
        {"plain line once", "total", false, {{"total", 0, false, false, false}}},
        {"heading", "$$$CLASSEMENT", false, {{"CLASSEMENT", 0, false, false, true}}},
        {"help header", "03 TITRE", true, {{"03 ", 0, false, false, false}, {"TITRE", 3, false, true, false}}},
        {"help text", "  texte", true, {{"  texte", 0, false, false, false}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<divers::ViewerPiece> got = divers::viewerLinePieces(row.line, row.help);
        ASSERT_EQ(got.size(), row.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, row.expected[i].text);
            EXPECT_EQ(got[i].column, row.expected[i].column);
            EXPECT_EQ(got[i].oem, row.expected[i].oem);
            EXPECT_EQ(got[i].underline, row.expected[i].underline);
            EXPECT_EQ(got[i].heading, row.expected[i].heading);
        }
    }
}

TEST_F(HelpFileTest, ShippedHelpIsInstalledWhenMissingAndEveryRubricIsFound)
{
    ASSERT_TRUE(divers::installHelpFile().ok());
    const std::string bytes = readRaw("aide");
    EXPECT_EQ(bytes, divers::shippedHelpFile());
    EXPECT_NE(bytes.find("\xE9"), std::string::npos);     // é as one Windows-1252 byte
    EXPECT_EQ(bytes.find("\xC3\xA9"), std::string::npos); // never as UTF-8
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        ASSERT_EQ(bytes[at - 1], '\r');

    const divers::HelpContents help = divers::readHelpContents(bytes);
    ASSERT_GE(help.titles.size(), 5u);
    for (std::size_t k = 1; k <= help.titles.size(); ++k) {
        SCOPED_TRACE(help.titles[k - 1]);
        EXPECT_EQ(divers::helpLineNumber(help.titles[k - 1]), static_cast<int>(k));
        EXPECT_LE(help.titles[k - 1].size(), 80u);
        ViewerPages viewer(help.texts, static_cast<int>(k));
        const std::vector<int> page = viewer.nextPage();
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(divers::helpLineNumber(viewer.line(page[0])), static_cast<int>(k));
    }

    writeRaw("aide", "01 Aide du club\r\n");
    ASSERT_TRUE(divers::installHelpFile().ok());
    EXPECT_EQ(readRaw("aide"), "01 Aide du club\r\n");
}
