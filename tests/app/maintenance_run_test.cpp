#include "tests/support/runtool.h"
#include "tests/support/scriptrun.h"
#include "tests/support/sessionscript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

using scriptrun::readFile;
using scriptrun::writeFile;

std::string padded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

// Club 007 with n players "JOUEUR nnn" (civility Mr, strength index 40, no
// licence), each at "n rue Haute", 84000 AVIGNON, member (C) every third;
// files laid out by hand from their record layouts.
void writeClub(const fs::path& data, int n)
{
    std::string club;
    std::string addresses;
    for (int i = 1; i <= n; ++i) {
        char name[20];
        std::snprintf(name, sizeof name, "JOUEUR %03d", i);
        club += padded(name, 19) + "   NC  " + "  " + "(r N";
        const char attribute = i % 3 == 0 ? 4 : ' ';
        addresses += std::string("  ") + attribute + "    " + padded(std::to_string(i) + " rue Haute", 27)
            + padded("AVIGNON", 21) + "84000" + padded("0490000000", 14) + std::string(14, ' ');
    }
    writeFile(data / "fil.007", club);
    writeFile(data / "add.007", addresses);
    std::string options(1000, ' ');
    options.replace(0, 13, "BRIDGE CLUB 7");
    options[159] = 7;
    options[160] = 0;
    options[225] = 'N';
    options.replace(232, 3, "INB");
    options.replace(355, 3, "INI");
    options.replace(346, 8, "11111111"); // label rows set for the printer
    writeFile(data / "options.007", options);
    writeFile(data / "fic", "");
}

// From the welcome screen to line 3 of the main menu.
const std::string toMaintenance
    = sessionscript::start("2004-03-16 14:00:00", sessionscript::Boxes::None, sessionscript::MenuLine::PlayerFile);

// The program run by bridgeclub-script on club 007, printing to PDF files.
class MaintenanceRun : public scriptrun::PdfRun
{
protected:
    MaintenanceRun()
        : PdfRun("maintenancerun")
    {
    }

    // The text of page `page` of a printed PDF.
    std::string pageText(const std::string& file, int page)
    {
        const fs::path text = m_root / (file + std::to_string(page) + ".txt");
        const std::string number = std::to_string(page);
        if (runTool({"pdftotext", "-layout", "-f", number, "-l", number, (pdf() / file).string(), text.string()})
            != 0) {
            return {};
        }
        return readFile(text);
    }
    // The top of each word of a page (the first unless told) of a printed
    // PDF, in millimetres from the paper's top, at its first appearance.
    std::map<std::string, double> wordTops(const std::string& file, int page = 1)
    {
        const fs::path boxes = m_root / (file + std::to_string(page) + ".bbox.html");
        std::map<std::string, double> tops;
        const std::string number = std::to_string(page);
        if (runTool({"pdftotext", "-bbox", "-f", number, "-l", number, (pdf() / file).string(), boxes.string()}) != 0) {
            return tops;
        }
        const std::string html = readFile(boxes);
        const std::regex word("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
        for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
            tops.emplace((*it)[2].str(), std::stod((*it)[1].str()) * 25.4 / 72);
        }
        return tops;
    }
    // The height of a word's box on page 1, in millimetres.
    double textHeight(const std::string& file, const std::string& text)
    {
        const std::string html = readFile(m_root / (file + "1.bbox.html"));
        const std::regex word("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">" + text
                              + "</word>");
        std::smatch match;
        if (!std::regex_search(html, match, word)) {
            return 0;
        }
        return (std::stod(match[2].str()) - std::stod(match[1].str())) * 25.4 / 72;
    }
    // pdftotext ends every page with a form feed.
    int pages(const std::string& file)
    {
        const fs::path text = m_root / (file + ".txt");
        if (runTool({"pdftotext", "-layout", (pdf() / file).string(), text.string()}) != 0) {
            return 0;
        }
        const std::string all = readFile(text);
        return static_cast<int>(std::count(all.begin(), all.end(), '\f'));
    }
    // The labels printed from the maintenance menu (line 4, "I") with the
    // row shifts `rowShifts` (options bytes 347 to 354), into an empty PDF
    // folder; the run's exit code.
    int printLabels(const std::string& rowShifts, const std::string& keys)
    {
        std::string options = readFile(data() / "options.007");
        options.replace(346, 8, rowShifts);
        writeFile(data() / "options.007", options);
        fs::remove_all(pdf());
        fs::create_directories(pdf());
        return run("labels", toMaintenance + keys + "key Down\nkey Down\nkey Down\nkey Enter\ntype I\nsnap printed\n");
    }
};

} // namespace

TEST_F(MaintenanceRun, LabelsArePrintedSheetBySheet)
{
    // Rows shifted by 1 (set for the printer), then shifts never typed, each
    // read as 3 (a sheet of 74 lines): a sheet of 24 labels on each page.
    struct Row
    {
        const char* name;
        std::string rowShifts; // options bytes 347 to 354
    };
    const Row rows[] = {{"rows shifted by 1", "11111111"}, {"default shifts", std::string(8, ' ')}};
    const std::string file = "print001.pdf";
    writeClub(data(), 25);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(printLabels(row.rowShifts, "snap menu\n"), 0);
        EXPECT_NE(readFile(out("labels") / "menu.txt").find("GESTION DU FICHIER"), std::string::npos);
        ASSERT_TRUE(fs::exists(pdf() / file));
        ASSERT_EQ(pages(file), 2);
        const std::string first = pageText(file, 1);
        for (const char* text : {"JOUEUR 001", "JOUEUR 022", "JOUEUR 024", "24 rue Haute", "84000 AVIGNON"}) {
            EXPECT_NE(first.find(text), std::string::npos) << text << "\n" << first;
        }
        const std::string second = pageText(file, 2);
        EXPECT_NE(second.find("JOUEUR 025"), std::string::npos) << second;
        EXPECT_EQ(second.find("JOUEUR 024"), std::string::npos) << second;
    }
}

TEST_F(MaintenanceRun, LabelRowsStandOneLabelApart)
{
    // A sheet of 24 labels (3 across, 8 down) on A4: rows 297 / 8 mm apart
    // when they have the same shift, a whole line more for each shift more.
    struct Row
    {
        const char* name;
        std::string rowShifts; // options bytes 347 to 354; a blank reads 3
    };
    const Row rows[] = {
        {"default shifts", std::string(8, ' ')},
        {"every row shifted by 1", "11111111"},
        {"rows 6 and 7 shifted by 4", "33333443"},
        {"uneven shifts", "05132540"},
    };
    constexpr double labelHeight = 297.0 / 8;
    constexpr double tolerance = 0.5;
    writeClub(data(), 24);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(printLabels(row.rowShifts, ""), 0);
        ASSERT_EQ(pages("print001.pdf"), 1);
        const std::map<std::string, double> tops = wordTops("print001.pdf");
        // The line pitch: from the first label's name to its town, two lines.
        ASSERT_TRUE(tops.count("001") && tops.count("84000"));
        const double pitch = (tops.at("84000") - tops.at("001")) / 2;
        EXPECT_GT(pitch, 3.0);
        // The first label of each row: players 1, 4, ..., 22.
        std::vector<double> rowTops;
        for (int player = 1; player <= 22; player += 3) {
            char number[4];
            std::snprintf(number, sizeof number, "%03d", player);
            ASSERT_TRUE(tops.count(number)) << number;
            rowTops.push_back(tops.at(number));
        }
        for (std::size_t r = 1; r < rowTops.size(); ++r) {
            SCOPED_TRACE("row " + std::to_string(r + 1));
            const int shift = (row.rowShifts[r] == ' ' ? 3 : row.rowShifts[r] - '0')
                - (row.rowShifts[r - 1] == ' ' ? 3 : row.rowShifts[r - 1] - '0');
            EXPECT_NEAR(rowTops[r] - rowTops[r - 1], labelHeight + shift * pitch, tolerance);
        }
        // The last row's town line is on the paper.
        EXPECT_LT(rowTops.back() + 2 * pitch, 297.0);
    }
}

// The last sheet, partly filled, has its rows where a full sheet has
// them, whatever the shifts; and a label's three lines never run into each
// other, even at the largest shift.
TEST_F(MaintenanceRun, EverySheetHasItsRowsWhereTheFirstHas)
{
    constexpr double tolerance = 0.5;
    writeClub(data(), 27);
    for (const char* shifts : {"00000000", "33333333", "55555555"}) {
        SCOPED_TRACE(shifts);
        ASSERT_EQ(printLabels(shifts, ""), 0);
        ASSERT_EQ(pages("print001.pdf"), 2);
        const std::map<std::string, double> first = wordTops("print001.pdf", 1);
        const std::map<std::string, double> second = wordTops("print001.pdf", 2);
        // The first label of sheet 1 (player 1) and of sheet 2 (player 25).
        ASSERT_TRUE(first.count("001") && second.count("025"));
        EXPECT_NEAR(second.at("025"), first.at("001"), tolerance);
        ASSERT_TRUE(first.count("84000") && second.count("84000"));
        EXPECT_NEAR(second.at("84000"), first.at("84000"), tolerance);
        // Three lines a label: the name, the street, the town; each at least
        // a text's height below the one before.
        const double pitch = (first.at("84000") - first.at("001")) / 2;
        const double street = first.at("rue") - first.at("001");
        EXPECT_GT(street, 0.0);
        EXPECT_NEAR(street, pitch, tolerance);
        EXPECT_GE(pitch + 0.05, textHeight("print001.pdf", "001"));
    }
}

TEST_F(MaintenanceRun, ListingWithoutAddressesIsPrintedInTwoColumns)
{
    writeClub(data(), 111);
    ASSERT_EQ(run("listing", toMaintenance + "key Down\nkey Enter\ntype I\nkey Esc\nsnap back\n"), 0);
    EXPECT_NE(readFile(out("listing") / "back.txt").find("GESTION DU FICHIER"), std::string::npos);
    ASSERT_TRUE(fs::exists(pdf() / "print001.pdf"));
    // A first page of 55 lines (110 players) on one sheet, 111 on the next.
    const int count = pages("print001.pdf");
    ASSERT_EQ(count, 2);
    EXPECT_NE(pageText("print001.pdf", 1).find("JOUEUR 110"), std::string::npos) << pageText("print001.pdf", 1);
    std::string all;
    for (int page = 1; page <= count; ++page) {
        all += pageText("print001.pdf", page);
    }
    for (const char* text : {"BRIDGE CLUB 7", "FICHIER", "(111) Joueurs"}) {
        EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all;
    }
    // Entry n beside entry n + 55 on the first page; 111 alone on the last.
    const std::regex beside("JOUEUR 001 +NC +40 *\\S* +56 Mr JOUEUR 056");
    EXPECT_TRUE(std::regex_search(all, beside)) << all;
    const std::regex alone("JOUEUR 111 +NC +40 *\\S*\\s*$");
    EXPECT_TRUE(std::regex_search(pageText("print001.pdf", count), alone)) << pageText("print001.pdf", count);
}

TEST_F(MaintenanceRun, AttributesAndPlayerTableShowTheFile)
{
    writeClub(data(), 40);
    writeFile(data() / "paiement", "15/03/03" + std::string(12, ' '));
    ASSERT_EQ(run("screens",
                  toMaintenance
                      + "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\nkey Down\ntype fc\n"
                        "snap attributs\nkey Esc\nkey Up\nkey Up\nkey Up\nkey Enter\ntype E\nsnap tableau\n"
                        "key PgDn\nsnap tableau2\n"),
              0);
    const std::string attributes = readFile(out("screens") / "attributs.txt");
    for (const char* text : {"FCARD", "Paiement le:", "0001", "JOUEUR 001", "15/03/03", "FC", " F : Licence F.F.B."}) {
        EXPECT_NE(attributes.find(text), std::string::npos) << text << "\n" << attributes;
    }
    EXPECT_EQ(readFile(data() / "add.007")[2], 12); // F and C typed for the first player
    const std::string table = readFile(out("screens") / "tableau.txt");
    EXPECT_NE(table.find("Mr JOUEUR 001"), std::string::npos) << table;
    EXPECT_NE(table.find("Mr JOUEUR 030"), std::string::npos) << table;
    EXPECT_EQ(table.find("Mr JOUEUR 031"), std::string::npos) << table;
    const std::string scrolled = readFile(out("screens") / "tableau2.txt");
    EXPECT_NE(scrolled.find("Mr JOUEUR 040"), std::string::npos) << scrolled;
    EXPECT_NE(scrolled.find("Mr JOUEUR 011"), std::string::npos) << scrolled;
    EXPECT_EQ(scrolled.find("Mr JOUEUR 010"), std::string::npos) << scrolled;
}

TEST_F(MaintenanceRun, EditorShowsAndWritesEveryBoxOfAPlayer)
{
    writeClub(data(), 40);
    // A box the editor filled has its caret at the start (End is a
    // command there): walk to the end, then erase.
    auto erase = [](int count) {
        std::string keys;
        for (int i = 0; i < count; ++i) {
            keys += "key Right\n";
        }
        for (int i = 0; i < count; ++i) {
            keys += "key Backspace\n";
        }
        return keys;
    };
    // The list filled by a name, then player 5 by his number and every box
    // typed over; box 10 is typed but not validated.
    const std::string script = toMaintenance + "key Enter\ntype JOUEUR\n" + erase(6) + "type 5\nkey Enter\n"
        + "type 2345678\nkey Enter\n" + erase(3) + "type 45\nkey Enter\ntype fc\nkey Enter\n" + erase(30)
        + "type 12 rue des Lilas\nkey Enter\n" + erase(30) + "type NANTES\nkey Enter\n" + erase(30)
        + "type 44000\nkey Enter\n" + erase(30) + "type 0240123456\nkey Enter\ntype 0612345678\nkey Enter\n"
        + "type bureau\nkey Enter\ntype 12\nsnap editeur\nkey Esc\nsnap back\n";
    ASSERT_EQ(run("editor", script), 0);
    const std::string shown = readFile(out("editor") / "editeur.txt");
    for (const char* text :
         {"0005", "Mr JOUEUR 005", "2345678", " 45", "FC", "12 rue des Lilas", "NANTES", "44000", "0240123456",
          "0612345678", "bureau", "0 Mr JOUEUR 001", "9 Mr JOUEUR 010", "Fin du fichier :", " Fichier complet ($)"}) {
        EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
    }
    EXPECT_TRUE(fs::exists(out("editor") / "editeur.png"));
    EXPECT_NE(readFile(out("editor") / "back.txt").find("GESTION DU FICHIER"), std::string::npos);
    const std::string club = readFile(data() / "fil.007");
    EXPECT_EQ(club.substr(4 * 32 + 19, 7), "2345678");
    EXPECT_EQ(club[4 * 32 + 28], 45);
    const std::string address = readFile(data() / "add.007").substr(4 * 88, 88);
    EXPECT_EQ(address[2], 12);
    EXPECT_EQ(address.substr(7, 48), padded("12 rue des Lilas", 27) + padded("NANTES", 21));
    EXPECT_EQ(address.substr(55, 33), "44000" + padded("0240123456", 14) + padded("bureau", 14));
    EXPECT_EQ(readFile(data() / "telport007").substr(40, 10), "0612345678");
}

TEST_F(MaintenanceRun, StrengthTypedOverTheProposedOneIsWritten)
{
    // Player 5 (strength 40) by his number; Enter leaves his licence box
    // for the strength box, whose " 40" the keys then meet.
    struct Row
    {
        const char* name;
        const char* keys;
        int stored;
    };
    const Row rows[] = {
        {"TypedOver", "type 45\n", 45},
        {"ErasedThenTyped", "key Backspace\ntype 33\n", 33},
        {"ErasedWithSupprThenTyped", "key Del\ntype 72\n", 72},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeClub(data(), 40);
        const std::string script = toMaintenance + "key Enter\ntype 5\nkey Enter\nkey Enter\n" + row.keys
            + "snap typed\nkey Enter\nkey Esc\n";
        ASSERT_EQ(run(row.name, script), 0);
        EXPECT_EQ(readFile(data() / "fil.007")[4 * 32 + 28], row.stored) << readFile(out(row.name) / "typed.txt");
    }
}
