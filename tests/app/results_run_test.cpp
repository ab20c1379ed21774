#include "tests/support/ftpserver.h"
#include "tests/support/rankinglines.h"
#include "tests/support/runtool.h"
#include "tests/support/scriptrun.h"
#include "tests/support/sessionscript.h"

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

using scriptrun::readFile;
using scriptrun::writeFile;

// The program run by bridgeclub-script in a fresh data folder, printing to
// PDF files.
class ResultsRun : public scriptrun::PdfRun
{
protected:
    ResultsRun()
        : PdfRun("resultsrun")
    {
    }

    // The club's Minitel code A12, the line up at start-up (no dial), and
    // the web site and the results server at the addresses given.
    void setUpTransfer(const std::string& siteAddress, const std::string& serverAddress)
    {
        std::string options = readFile(data() / "options.007");
        ASSERT_EQ(options.size(), 1000u);
        options.replace(280, 3, "A12"); // the Minitel code, as the options screen types it
        options.replace(288, 1, "O");
        writeFile(data() / "options.007", options);
        writeFile(data() / "connexions.ini",
                  "site_adresse = " + siteAddress
                      + "\nsite_utilisateur = club\n"
                        "site_motdepasse = site42\nserveur_adresse = "
                      + serverAddress + "\nserveur_utilisateur = qelu\nserveur_motdepasse = qelu42\n");
    }
};

// The session of tests/fixtures/scoring/mitchell3played typed on the sheet
// with scores legal on each board's vulnerability and ranking the lines of
// each board the same way: the same matchpoints, so the same ranking.
const std::string sessionScript
    = sessionscript::start("2004-03-07 14:00:00", sessionscript::Boxes::NewClub, sessionscript::MenuLine::Session)
    + R"(key Down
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
// to the results menu.
const std::string toResults = sessionscript::start("2004-03-07 15:00:00", sessionscript::Boxes::NationalFileMissing,
                                                   sessionscript::MenuLine::Session)
    + "key Enter\n";

// The internet transfer (line 5, "R"): the upload screen starts on its
// first tick and ends with "TRANSFERT TERMINE".
const std::string transferScript = toResults + R"(key Down
key Down
key Down
type R
wait 100
snap transferred
ok
snap menu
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
    ASSERT_EQ(runTool({"pdftotext", "-layout", (pdf() / "print001.pdf").string(), (m_root / "page.txt").string()}), 0);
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
    fs::create_directories(m_root / "site");
    fs::create_directories(m_root / "serveur");
    FtpServer site((m_root / "site").string(), "club", "site42");
    FtpServer server((m_root / "serveur").string(), "qelu", "qelu42");
    ASSERT_TRUE(site.running() && server.running());
    setUpTransfer(site.url(), server.url());
    ASSERT_EQ(run("transfer", transferScript), 0);
    EXPECT_NE(readFile(out("transfer") / "transferred.txt").find("TRANSFERT TERMINE"), std::string::npos);
    EXPECT_NE(readFile(out("transfer") / "menu.txt").find("MENU RESULTATS"), std::string::npos);
    const std::vector<std::string> sent
        = {"STOR A12A07.ffb", "STOR A12A07.fre", "STOR A12A07.rou", "STOR A12A07.cla", "STOR A12A07.fin", "QUIT"};
    EXPECT_EQ(server.commands(), sent);
    EXPECT_FALSE(fs::exists(data() / "A12A07")) << "the files sent are deleted";
    const std::string html = readFile(m_root / "site" / "A12A07");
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

TEST_F(ResultsRun, UploadReplacesThePageOfTenDaysBeforeInTheResultsFolderOnly)
{
    ASSERT_EQ(run("session", sessionScript), 0);
    // The site's pages go to its folder "resultats"; the page of the 27th
    // (ten days before the 7th) is there, and a file of the same name
    // stands at the login's root.
    fs::create_directories(m_root / "site" / "resultats");
    fs::create_directories(m_root / "serveur");
    writeFile(m_root / "site" / "A12A27", "not a page of the results");
    writeFile(m_root / "site" / "resultats" / "A12A27", "<html>27</html>");
    FtpServer site((m_root / "site").string(), "club", "site42");
    FtpServer server((m_root / "serveur").string(), "qelu", "qelu42");
    ASSERT_TRUE(site.running() && server.running());
    setUpTransfer(site.url() + "resultats/", server.url());
    ASSERT_EQ(run("transfer", transferScript), 0);
    EXPECT_NE(readFile(out("transfer") / "transferred.txt").find("TRANSFERT TERMINE"), std::string::npos);
    EXPECT_EQ(readFile(m_root / "site" / "A12A27"), "not a page of the results");
    EXPECT_FALSE(fs::exists(m_root / "site" / "resultats" / "A12A27"));
    EXPECT_NE(readFile(m_root / "site" / "resultats" / "A12A07").find("58.33"), std::string::npos);
    EXPECT_FALSE(fs::exists(m_root / "site" / "A12A07"));
}

namespace {

// The same session's ranking on the television: the results menu's line 2
// answered "T", one tick of the display, then Esc back to the menu.
const std::string televisionScript = toResults + R"(type T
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
    for (const char* line :
         {"00FFFF, courier new bold, 28.8, NS  1\xB0  58.33", "FFFFFF, courier new bold, 28.8, EO  3\xB0  41.66"}) {
        EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
    }
    EXPECT_EQ(readFile(data() / "affic").size(), 6u * 43);
    EXPECT_NE(readFile(out("television") / "menu.txt").find("MENU RESULTATS"), std::string::npos);
}

namespace {

// A simultaneous event's results sent by Minitel (line 5, "S"): the codes
// screen, a password typed (shown masked), the arbiter code, the event's
// code and the section, then F10 builds the transfer file and opens the
// terminal on Minitel over the internet, whose gateway this club has not
// set: the terminal says so and the results menu comes back.
const std::string minitelScript = toResults + R"(key Down
key Down
key Down
type S
snap codes
key Del
type SECRET
snap masked
key Down
type AB12
key Down
type RDFA26
key Down
type 2
key F10
wait 300
snap sent
ok
snap menu
)";

} // namespace

TEST_F(ResultsRun, MinitelTransferAsksForItsCodesAndBuildsTheFile)
{
    ASSERT_EQ(run("session", sessionScript), 0);
    std::string options = readFile(data() / "options.007");
    options.replace(280, 3, "A12");
    writeFile(data() / "options.007", options);
    ASSERT_EQ(run("minitel", minitelScript), 0);
    const std::string codes = readFile(out("minitel") / "codes.txt");
    EXPECT_NE(codes.find("CODE MINITEL A12"), std::string::npos) << codes;
    EXPECT_NE(codes.find("CODE POUR SIMULT   Ex RDFA26"), std::string::npos);
    EXPECT_NE(codes.find("TRANFERT SUR DORFI = F10"), std::string::npos);
    const std::string masked = readFile(out("minitel") / "masked.txt");
    EXPECT_NE(masked.find("******"), std::string::npos) << masked;
    EXPECT_EQ(masked.find("SECRET"), std::string::npos);
    const std::string sent = readFile(out("minitel") / "sent.txt");
    EXPECT_NE(sent.find("ADRESSE DE LA PASSERELLE MINITEL ABSENTE"), std::string::npos) << sent;
    EXPECT_NE(readFile(out("minitel") / "menu.txt").find("MENU RESULTATS"), std::string::npos);
    options = readFile(data() / "options.007");
    EXPECT_EQ(options.substr(203, 6), "SECRET");
    EXPECT_EQ(options.substr(271, 4), "AB12");
    EXPECT_EQ(options.substr(331, 6), "RDFA26");
    EXPECT_EQ(options.substr(308, 3), "  2");
    EXPECT_EQ(options.substr(278, 1), "B");
    EXPECT_EQ(options.substr(226, 6), "RDFA26");
    EXPECT_FALSE(fs::exists(data() / "MINIF")) << "the file holds the password: never kept";
}
