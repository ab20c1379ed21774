#include "tests/support/clubrun.h"
#include "tests/support/sessionscript.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

int int16At(const std::string& bytes, std::size_t position)
{
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes.at(position - 1))
                                     | static_cast<unsigned char>(bytes.at(position)) << 8);
}

// The main menu's deals line, on a club whose options file has never held
// deal settings.
class DealsRun : public ClubRun
{
protected:
    // The program prints to a PDF file of the test's folder.
    void SetUp() override
    {
        ClubRun::SetUp();
        ::setenv("BRIDGECLUB_PRINT_PDF", pdf().c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("BRIDGECLUB_PRINT_PDF");
        ClubRun::TearDown();
    }
    std::filesystem::path pdf() const { return m_root / "feuilles.pdf"; }
};

// From the start to the deals screen, the main menu's last line (PgDn).
const std::string toDeals
    = sessionscript::toMenu("2026-12-17 14:00:00", sessionscript::Boxes::None) + "key PgDn\nkey Enter\n";

// A fresh options file: the settings show blank, F10 deals with the
// dealer's defaults, and a number typed on a blank line is stored.
TEST_F(DealsRun, MainMenuLineEightDealsWithTheDefaultsOfAFreshFile)
{
    const std::string script = toDeals
        + "snap generateur\n"
          "key F10\nsnap tire\n"
          "key Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\n"
          "type 20\nkey Down\nkey Down\nkey Down\ntype L\n"
          "key Down\nkey Down\nkey Down\nkey Down\ntype E\nsnap visualisation\nkey Esc\n"
          "key Esc\nsnap menu\n";
    ASSERT_EQ(run(script), 0);
    EXPECT_NE(snap("generateur").find("F10 pour un nouveau tirage"), std::string::npos);
    EXPECT_EQ(snap("generateur").find("8224"), std::string::npos) << snap("generateur");
    EXPECT_EQ(snap("tire").find("Verifier"), std::string::npos);
    EXPECT_EQ(snap("tire").find("Nb max"), std::string::npos);
    EXPECT_NE(snap("visualisation").find("Retirage complet (F12)"), std::string::npos);
    EXPECT_NE(snap("visualisation").find("Donneur:  NORD"), std::string::npos);
    EXPECT_NE(snap("menu").find("Menu principal"), std::string::npos);
    const std::string options = readFile(m_root / "data" / "options.007");
    EXPECT_EQ(int16At(options, 194), 20);
    EXPECT_EQ(int16At(options, 200), 1000);
    EXPECT_EQ(int16At(options, 202), 8224);
    EXPECT_EQ(int16At(options, 56), 8224);
}

TEST_F(DealsRun, LineEightPrintsTheCommitteeSheets)
{
    // The settings typed, then format C (line 13), then I on line 8: the
    // set's 24 boards, 12 pages.
    const std::string script = toDeals
        + "key Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\n"
          "type 24\nkey Down\nkey Down\nkey Down\ntype L\nkey Down\ntype L\nkey Down\ntype L\n"
          "key F10\n"
          "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\ntype C\n"
          "key Up\nkey Up\nkey Up\nkey Up\nkey Up\ntype I\n"
          "snap imprime\nkey Esc\n";
    ASSERT_EQ(run(script), 0);
    EXPECT_NE(snap("imprime").find("F10 pour un nouveau tirage"), std::string::npos);
    const std::filesystem::path info = m_root / "info.txt";
    ASSERT_EQ(std::system(("pdfinfo '" + pdf().string() + "' > '" + info.string() + "'").c_str()), 0);
    EXPECT_NE(readFile(info).find("Pages:           12"), std::string::npos) << readFile(info);
    EXPECT_EQ(readFile(m_root / "data" / "options.007").at(330), 'C');
}

// The cards of a page of match sheets read back from the PDF: the ranks
// written after each suit's glyph ("X" is the ten).
int cardsOnPage(const std::string& text)
{
    static const std::vector<std::string> glyphs = {"\u2660", "\u2665", "\u2666", "\u2663"};
    const std::string ranks = "ARDVX98765432";
    int cards = 0;
    for (const std::string& glyph : glyphs) {
        for (std::size_t at = text.find(glyph); at != std::string::npos; at = text.find(glyph, at + 1)) {
            for (std::size_t c = at + glyph.size(); c < text.size() && ranks.find(text[c]) != std::string::npos; ++c) {
                ++cards;
            }
        }
    }
    return cards;
}

TEST_F(DealsRun, BoardsAddedOnAnEarlierVisitAreDealtBeforeViewingAndPrinting)
{
    // 24 boards dealt (F10), then 28 boards and a last board of 28 typed, a
    // shift of 99 refused; the screen left and entered again; line 8 views
    // the set, then prints it.
    const std::string script = toDeals
        + "key Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\n"
          "type 24\nkey Down\nkey Down\nkey Down\ntype L\nkey Down\ntype L\nkey Down\ntype L\n"
          "key F10\n"
          "key Up\nkey Up\nkey Up\nkey Up\nkey Up\ntype 28\n"
          "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\n"
          "key Down\ntype 28\n"
          "key Down\nkey Down\nkey Down\nkey Down\nkey Down\ntype 99\nsnap refus\nok\n"
          "snap decalage\nkey Esc\nsnap menu\nkey PgDn\nkey Enter\n"
          "type E\nsnap vue\nkey Esc\ntype I\nsnap imprime\nkey Esc\n";
    ASSERT_EQ(run(script), 0);
    EXPECT_NE(snap("refus").find("DECALAGE HORS FEUILLE : DE "), std::string::npos) << snap("refus");
    EXPECT_NE(snap("menu").find("Menu principal"), std::string::npos);
    EXPECT_NE(snap("vue").find("1/ 28"), std::string::npos) << snap("vue");
    const std::filesystem::path text = m_root / "feuilles.txt";
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf().string() + "' '" + text.string() + "'").c_str()), 0);
    std::vector<std::string> pages;
    std::istringstream all(readFile(text));
    for (std::string page; std::getline(all, page, '\f');) {
        pages.push_back(page);
    }
    // Two boards a page, every one dealt: 52 cards a board.
    ASSERT_EQ(pages.size(), 14u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(cardsOnPage(pages[p]), 104) << "page " << p + 1 << "\n" << pages[p];
    }
    // Each key answers: 9 was kept, then 99 was refused and the shift
    // stored when the line was reached (never written: 0) came back.
    EXPECT_EQ(int16At(readFile(m_root / "data" / "options.007"), 359), 0);
    EXPECT_NE(snap("decalage").find("m/m"), std::string::npos);
}

} // namespace
