#include "tests/support/clubrun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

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

// A fresh options file: the settings show blank, F10 deals with the
// dealer's defaults, and a number typed on a blank line is stored.
TEST_F(DealsRun, MainMenuLineEightDealsWithTheDefaultsOfAFreshFile)
{
    const std::string script = "now 2026-12-17 14:00:00\n"
                               "key Enter\nkey PgDn\nkey Enter\n"
                               "snap generateur\n"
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
    const std::string script = "now 2026-12-17 14:00:00\n"
                               "key Enter\nkey PgDn\nkey Enter\n"
                               "key Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\n"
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

} // namespace
