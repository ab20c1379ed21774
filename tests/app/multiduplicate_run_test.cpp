#include "tests/support/fourteenpairs.h"
#include "tests/support/ftpserver.h"
#include "tests/support/runtool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The evening of fourteenpairs with board 10 of its line 2 typed again as
// 170 for East-West: ranked in multi-duplicate, North-South pair 3 then
// makes an exact total of 0 in sixths of IMPs over its 21 boards, which the
// additions in binary leave a hair below zero (-3.6e-15).
class MultiDuplicateRun : public FourteenPairsRun
{
protected:
    static constexpr int changedBoard = 10;
    static constexpr int changedLine = 2;
    static constexpr int changedScore = -17;

    void SetUp() override
    {
        FourteenPairsRun::SetUp();
        fs::create_directories(pdf());
        ::setenv("BRIDGECLUB_PRINT_PDF", pdf().c_str(), 1);
        // The sheet opens on board 1, line 1: every score up to the changed
        // one typed again as it was.
        std::string keys = fourteenpairs::toDefinition + "key F10\nkey A\n";
        for (int board = 1; board <= changedBoard; ++board) {
            for (int line = 1; line <= fourteenpairs::tables; ++line) {
                const bool changed = board == changedBoard && line == changedLine;
                const int score = changed ? changedScore : fourteenpairs::typedScore(board, line);
                keys += std::string(score > 0 ? "key Left\n" : "key Right\n") + "type "
                    + std::to_string(score > 0 ? score : -score) + "\nkey Enter\n";
                if (changed)
                    break;
            }
        }
        ASSERT_EQ(run(keys + "key Esc\nkey Esc\n"), 0);
        const std::string typed = res();
        for (int board = 1; board <= fourteenpairs::boards; ++board) {
            for (int line = 1; line <= fourteenpairs::tables; ++line) {
                const bool changed = board == changedBoard && line == changedLine;
                ASSERT_EQ(fourteenpairs::int16At(typed, fourteenpairs::scoreOffset(board, line)),
                          changed ? changedScore : fourteenpairs::typedScore(board, line))
                    << "board " << board << " line " << line;
            }
        }
    }
    void TearDown() override
    {
        ::unsetenv("BRIDGECLUB_PRINT_PDF");
        FourteenPairsRun::TearDown();
    }

    fs::path pdf() const { return m_root / "pdf"; }

    // The club's Minitel code A12, the line up at start-up (no dial), and
    // the results server at `serverAddress` (the web site too), for the
    // internet transfer of the results line.
    void setUpTransfer(const std::string& serverAddress)
    {
        std::string options = readFile(data() / "options.007");
        ASSERT_EQ(options.size(), 1000u);
        options.replace(280, 3, "A12");
        options.replace(288, 1, "O");
        std::ofstream(data() / "options.007", std::ios::binary) << options;
        std::ofstream(data() / "connexions.ini", std::ios::binary)
            << "site_adresse = " + serverAddress + "\nsite_utilisateur = qelu\nsite_motdepasse = qelu42\n"
            << "serveur_adresse = " + serverAddress + "\nserveur_utilisateur = qelu\nserveur_motdepasse = qelu42\n";
    }
};

// From the start to the results menu, ranking mode "M" (line 6, which
// brings the menu back to its line 2).
const std::string toMultiDuplicate
    = fourteenpairs::toDefinition + "key Enter\nkey Down\nkey Down\nkey Down\nkey Down\ntype M\n";

// The first line of `text` holding `marker`, or "".
std::string lineHolding(const std::string& text, const std::string& marker)
{
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(marker) != std::string::npos)
            return line;
    return {};
}

} // namespace

// A total that is exactly 0 is "0.00" wherever the ranking goes: the printed
// ranking line, the viewer on screen, the printed page and the files the
// results transfer sends; never "-0.00".
TEST_F(MultiDuplicateRun, AZeroTotalIsZeroOnTheScreenThePageAndTheTransferFiles)
{
    ASSERT_EQ(run(toMultiDuplicate + "type E\nsnap classement\nkey Esc\ntype I\nkey Esc\nkey Esc\nkey Esc\n"), 0);

    // The ranking line of North-South pair 3 ("03 NS" in columns 70-74)
    // shows the total in columns 6-13.
    const std::string spool = readFile(data() / "AFFICH");
    const std::string pairThree = lineHolding(spool, "03 NS S1");
    ASSERT_GE(pairThree.size(), 13u) << spool;
    EXPECT_EQ(pairThree.substr(5, 8), "   0.00 ") << pairThree;
    EXPECT_EQ(spool.find("-0.00"), std::string::npos) << spool;

    // The viewer's line is one column narrower in the result field.
    const std::string shown = snap("classement");
    EXPECT_NE(shown.find("PM"), std::string::npos) << shown;
    EXPECT_NE(lineHolding(shown, "03 NS S1").find("\xB0  0.00   "), std::string::npos) << shown;
    EXPECT_EQ(shown.find("-0.00"), std::string::npos) << shown;

    const fs::path page = pdf() / "print001.pdf";
    ASSERT_TRUE(fs::exists(page));
    ASSERT_EQ(runTool({"pdftotext", "-layout", page.string(), (m_root / "page.txt").string()}), 0);
    const std::string printed = readFile(m_root / "page.txt");
    EXPECT_NE(lineHolding(printed, "03 NS S1").find("\u00B0    0.00   "), std::string::npos) << printed;
    EXPECT_EQ(printed.find("-0.00"), std::string::npos) << printed;

    // The internet transfer of the results line sends the ranking file
    // ".cla" and the page of the ranking, with the other files.
    fs::create_directories(m_root / "serveur");
    FtpServer server((m_root / "serveur").string(), "qelu", "qelu42");
    ASSERT_TRUE(server.running());
    setUpTransfer(server.url());
    ASSERT_EQ(run(toMultiDuplicate + "key Down\nkey Down\nkey Down\ntype R\nwait 100\nok\n"), 0);
    const std::string ranking = readFile(m_root / "serveur" / "A12S12.cla");
    EXPECT_NE(lineHolding(ranking, ":1N03:").find(":0.00:57:"), std::string::npos) << ranking;
    EXPECT_NE(lineHolding(readFile(m_root / "serveur" / "A12S12"), "03 NS S1").find(" 0.00 "), std::string::npos);
    int sent = 0;
    for (const auto& entry : fs::directory_iterator(m_root / "serveur")) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(readFile(entry.path()).find("-0.00"), std::string::npos);
        ++sent;
    }
    EXPECT_GE(sent, 6) << "the page and the files .cla, .ffb, .fre, .rou, .fin";
}
