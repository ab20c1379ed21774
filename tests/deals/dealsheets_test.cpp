#include "deals/dealsheets.h"

#include "deals/dealstate.h"
#include "deals/tiragedonnes.h"

#include "platform/print/printer.h"

#include "tests/support/runtool.h"
#include "tests/support/tempfolder.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using platform::print::PrintedPage;
using platform::print::PrintedText;

const std::string dots(124, '.');

// A dealt set of 64 boards with its labels, printed to memory.
class Sheets : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        state::tabledonnes = state::TableDonnes {};
        state::parametresdonnes = {};
        state::ParametresDonnes& p = state::parametresdonnes;
        p.nbdonnesgen = 64;
        p.pointshmin = 12;
        p.pointshlmin = 13;
        p.nbchicanes = p.nbsingletons = p.nblongues = 1000;
        p.suppressionpasses = "N";
        deals::seedDeals(5);
        geneimpridonne::tiragedonnes();
        state::TableDonnes& t = state::tabledonnes;
        static const char* const dealers[] = {"OUEST", "NORD", "EST", "SUD"};
        for (int b = 1; b <= 64; ++b) {
            t.donneurs(b) = dealers[b % 4];
        }
        static const char* const vulnerabilities[] = {"P", "NS", "EO", "T"};
        for (int v = 1; v <= 4; ++v) {
            t.libellesvuln(v) = vulnerabilities[v - 1];
        }
        printer().setOutputMemoryOnly();
    }
    void TearDown() override
    {
        printer().killDoc();
        TempFolder::TearDown();
    }

    static platform::print::Printer& printer() { return platform::print::printer(); }

    // The pages of one printing, the document then discarded.
    static std::vector<PrintedPage> matchSheets(const deals::SheetRange& range, const std::string& format,
                                                int shift = 0)
    {
        deals::printMatchSheets(printer(), state::tabledonnes, range, format, shift);
        std::vector<PrintedPage> pages = printer().pages();
        printer().killDoc();
        return pages;
    }
    static std::vector<const PrintedText*> textsOf(const PrintedPage& page, const std::string& text)
    {
        std::vector<const PrintedText*> found;
        for (const PrintedText& item : page.texts) {
            if (item.text == text) {
                found.push_back(&item);
            }
        }
        return found;
    }
    static bool holds(const PrintedPage& page, const std::string& text) { return !textsOf(page, text).empty(); }
};

} // namespace

TEST_F(Sheets, PrintTheirPagesPerSection)
{
    struct Row
    {
        const char* name;
        const char* format;
        deals::SheetRange range;
        std::size_t pages;
    };
    const std::vector<Row> rows = {
        {"matchSheetsOfTwentyFour", "F", {1, 24, 1, 1}, 12},
        {"threeSections", "F", {1, 24, 1, 3}, 36},
        {"dealSheetsOfTwentyFour", "D", {1, 24, 1, 1}, 4},
        {"dealSheetsTwoSections", "D", {1, 24, 2, 3}, 8},
        {"oddRange", "F", {1, 5, 1, 1}, 3},
        {"dealSheetsOfFive", "D", {1, 5, 1, 1}, 1},
        {"blankFormatIsMatchSheets", " ", {1, 4, 1, 1}, 2},
        {"emptyBoardRange", "F", {5, 4, 1, 1}, 0},
        {"emptySectionRange", "F", {1, 24, 2, 1}, 0},
        {"pastTheSetsLastBoard", "F", {60, 70, 1, 1}, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<PrintedPage> pages = matchSheets(row.range, row.format);
        ASSERT_EQ(pages.size(), row.pages);
        for (const PrintedPage& page : pages) {
            EXPECT_EQ(page.orientation, platform::print::Orientation::Landscape);
        }
    }
}

TEST_F(Sheets, MatchSheetsHoldTwoBoardsAndTheirTravellers)
{
    const std::vector<PrintedPage> pages = matchSheets({1, 5, 1, 1}, "F");
    ASSERT_EQ(pages.size(), 3u);
    const PrintedPage& first = pages[0];
    ASSERT_EQ(textsOf(first, "01").size(), 1u);
    ASSERT_EQ(textsOf(first, "02").size(), 1u);
    EXPECT_EQ(textsOf(first, "01")[0]->fontSize, 30);
    EXPECT_TRUE(holds(first, "Vuln. P"));
    EXPECT_TRUE(holds(first, "Donneur NORD"));
    EXPECT_TRUE(holds(first, "Vuln. NS"));
    EXPECT_TRUE(holds(first, "Donneur EST"));
    // Two travellers of fifteen rounds, a blank before the rounds below 10.
    const std::string bar = "\xB3";
    const std::string round1 = bar + "  1 " + bar;
    const std::string round15 = bar + " 15 " + bar;
    int firstRounds = 0;
    int lastRounds = 0;
    for (const PrintedText& item : first.texts) {
        firstRounds += item.text.rfind(round1, 0) == 0 ? 1 : 0;
        lastRounds += item.text.rfind(round15, 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(firstRounds, 2);
    EXPECT_EQ(lastRounds, 2);
    const std::string titles = bar + "TOUR" + bar + "N-S" + bar + "E-O" + bar + "CONTRAT" + bar + " J " + bar + "Ent."
                               + bar + "+=-" + bar + "  NS  " + bar + "  EO  " + bar + "ARBITRAGE" + bar;
    EXPECT_EQ(textsOf(first, titles).size(), 2u);
    // The third page holds board 5 on its left half alone.
    const PrintedPage& third = pages[2];
    EXPECT_TRUE(holds(third, "05"));
    EXPECT_FALSE(holds(third, "06"));
    EXPECT_EQ(textsOf(third, titles).size(), 1u);
    for (const PrintedText& item : third.texts) {
        EXPECT_LT(item.x, 8400 - 735 + 1) << item.text;
    }
    // Everything lies on the page.
    for (const PrintedPage& page : pages) {
        for (const PrintedText& item : page.texts) {
            EXPECT_LE(item.y + 200, printer().scaleHeight()) << item.text;
        }
    }
}

TEST_F(Sheets, NumberTheBoardsInTwoDigits)
{
    const std::vector<PrintedPage> pages = matchSheets({7, 12, 1, 1}, "D");
    ASSERT_EQ(pages.size(), 1u);
    for (const char* number : {"07", "08", "09", "10", "11", "12"}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(textsOf(pages[0], number).size(), 1u);
    }
}

TEST_F(Sheets, DealSheetsAreCutBetweenTheirRows)
{
    const std::vector<PrintedPage> pages = matchSheets({1, 24, 1, 1}, "D");
    ASSERT_EQ(pages.size(), 4u);
    for (const PrintedPage& page : pages) {
        const std::vector<const PrintedText*> cuts = textsOf(page, dots);
        ASSERT_EQ(cuts.size(), 2u);
        EXPECT_EQ(cuts[0]->x, 0);
        // No traveller on a deal sheet.
        for (const PrintedText& item : page.texts) {
            EXPECT_EQ(item.text.find("TOUR"), std::string::npos);
        }
    }
    // The cut lines lie between the rows: below boards 1, 2 and above 3, 4.
    const PrintedPage& first = pages[0];
    const double row2 = textsOf(first, "03")[0]->y;
    const double row3 = textsOf(first, "05")[0]->y;
    EXPECT_LT(textsOf(first, "01")[0]->y, textsOf(first, dots)[0]->y);
    EXPECT_LT(textsOf(first, dots)[0]->y, row2);
    EXPECT_LT(row2, textsOf(first, dots)[1]->y);
    EXPECT_LT(textsOf(first, dots)[1]->y, row3);
}

TEST_F(Sheets, ShiftMovesEverythingButTheCutLine)
{
    struct Row
    {
        const char* name;
        int millimetres;
        double twips;
    };
    const std::vector<Row> rows = {{"tenRight", 10, 566}, {"thirtyLeft", -30, -1697}};
    const std::vector<PrintedPage> plain = matchSheets({1, 6, 1, 1}, "D");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<PrintedPage> shifted = matchSheets({1, 6, 1, 1}, "D", row.millimetres);
        ASSERT_EQ(shifted.size(), 1u);
        ASSERT_EQ(shifted[0].texts.size(), plain[0].texts.size());
        for (std::size_t i = 0; i < plain[0].texts.size(); ++i) {
            const PrintedText& before = plain[0].texts[i];
            const PrintedText& after = shifted[0].texts[i];
            ASSERT_EQ(before.text, after.text);
            EXPECT_NEAR(after.x - before.x, before.text == dots ? 0 : row.twips, 0.01) << before.text;
            EXPECT_EQ(after.y, before.y);
        }
    }
    // The cut mark between the halves: 148.5 mm less 13 mm.
    bool mark = false;
    for (const PrintedText& item : plain[0].texts) {
        mark = mark || (item.text == "." && std::abs(item.x - 7665) < 0.01);
    }
    EXPECT_TRUE(mark);
}

TEST_F(Sheets, PrintRedSuitsInRed)
{
    const std::vector<PrintedPage> pages = matchSheets({1, 2, 1, 1}, "F");
    ASSERT_FALSE(pages.empty());
    struct Row
    {
        const char* name;
        const char* glyph;
        std::uint32_t colour;
    };
    const std::vector<Row> rows = {
        {"spades", "\x06", 0x000000}, {"hearts", "\x03", 0x0000FF}, {"diamonds", "\x04", 0x0000FF},
        {"clubs", "\x05", 0x000000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<const PrintedText*> glyphs = textsOf(pages[0], row.glyph);
        ASSERT_EQ(glyphs.size(), 8u); // four hands of two boards
        for (const PrintedText* glyph : glyphs) {
            EXPECT_EQ(glyph->colour, row.colour);
            EXPECT_EQ(glyph->fontName, "news");
        }
    }
    // The holdings follow their glyph in the same colour.
    const PrintedText& northHearts = *textsOf(pages[0], state::tabledonnes.mains(1, 1, 2)).at(0);
    EXPECT_EQ(northHearts.colour, 0x0000FFu);
    EXPECT_EQ(northHearts.fontName, "arial");
}

TEST_F(Sheets, ReachThePrinterAsAPdf)
{
    const std::string pdf = (m_folder / "feuilles.pdf").string();
    printer().setOutputPdf(pdf);
    state::impressiondonnes = {};
    state::ImpressionDonnes& print = state::impressiondonnes;
    print.premieredonne = 1;
    print.dernieredonne = 24;
    print.premieresection = 1;
    print.dernieresection = 3;
    print.formatimpression = "F";
    geneimpridonne::imprimatch();
    printer().setOutputMemoryOnly();
    const std::string info = (m_folder / "info.txt").string();
    ASSERT_EQ(std::system(("pdfinfo '" + pdf + "' > '" + info + "'").c_str()), 0);
    std::ifstream infoFile(info);
    const std::string infoText((std::istreambuf_iterator<char>(infoFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(infoText.find("Pages:           36"), std::string::npos) << infoText;
    const std::string text = (m_folder / "feuilles.txt").string();
    ASSERT_EQ(runTool({"pdftotext", "-f", "36", "-l", "36", "-layout", pdf, text}), 0);
    std::ifstream textFile(text);
    const std::string last((std::istreambuf_iterator<char>(textFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(last.find("Donneur SUD"), std::string::npos) << last;
    EXPECT_NE(last.find("Donneur OUEST"), std::string::npos);
    EXPECT_NE(last.find("24"), std::string::npos);
    EXPECT_NE(last.find("ARBITRAGE"), std::string::npos);
    EXPECT_NE(last.find("\u2660"), std::string::npos); // the spades glyph
}
