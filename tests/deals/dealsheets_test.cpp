/*
 * Prints a dealt set through the shared printer and checks the pages by the text, position, font
 * and colour of each item. The fixture draws the same 64 boards before each test into the shared
 * table, which the print functions then read. Most tests keep the output in memory, copy the pages
 * and discard the document before printing again. Two others put their options in shared state,
 * run the generator's own procedures to a PDF and read it back with poppler tools.
 */
#include "deals/dealsheets.h"

#include "deals/dealstate.h"
#include "deals/tiragedonnes.h"

#include "platform/print/printer.h"

#include "tests/support/runtool.h"
#include "tests/deals/dealsets.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using platform::print::PrintedPage;
using platform::print::PrintedText;

// Cut lines are recognised by comparing whole texts, so this must have exactly as many dots as the
// printed line. The single-dot mark between the halves does not match it.
const std::string dots(124, '.');

// A dealt set of 64 boards with its labels, printed to memory.
class Sheets : public TempFolder
{
protected:
    void SetUp() override
    {
        // The base class comes first because it provides m_folder. The seed is set just before the
        // draw, so each test starts from the same hands whatever ran earlier, and the parameters
        // are in place by then because tiragedonnes takes no arguments.
        TempFolder::SetUp();
        sharedstate::resetDeals();
        state::ParametresDonnes& p = state::parametresdonnes;
        // Sixty-four boards let a range such as 60 to 70 run past the end of the set.
        p.nbdonnesgen = 64;
        p.pointshmin = 12;
        p.pointshlmin = 13;
        p.nbchicanes = p.nbsingletons = p.nblongues = 1000;
        p.suppressionpasses = "N";
        deals::seedDeals(5);
        geneimpridonne::tiragedonnes();
        state::TableDonnes& t = state::tabledonnes;
        dealsets::labelBoards(t);
        printer().setOutputMemoryOnly();
    }
    void TearDown() override
    {
        // The printer is shared by the tests, so a document left open when an assertion stopped a
        // test early is dropped here.
        printer().killDoc();
        TempFolder::TearDown();
    }

    static platform::print::Printer& printer() { return platform::print::printer(); }

    // The pages of one printing, the document then discarded.
    static std::vector<PrintedPage> matchSheets(const deals::SheetRange& range, const std::string& format,
                                                int shift = 0)
    {
        deals::printMatchSheets(printer(), state::tabledonnes, range, format, shift);
        // Copied before killDoc, so the result stays usable after the document is gone and after
        // later printings.
        std::vector<PrintedPage> pages = printer().pages();
        printer().killDoc();
        return pages;
    }
    static std::vector<const PrintedText*> textsOf(const PrintedPage& page, const std::string& text)
    {
        // The pointers lead into page.texts and are valid only as long as that page lives. They
        // keep the order of printing, on which comparisons of the first and second match rely.
        // Only whole texts match, and the result is empty when there are none.
        std::vector<const PrintedText*> found;
        for (const PrintedText& item : page.texts) {
            if (item.text == text) {
                found.push_back(&item);
            }
        }
        return found;
    }
    static bool holds(const PrintedPage& page, const std::string& text) { return !textsOf(page, text).empty(); }

    // What a poppler tool writes about the PDF (pdfinfo, or the text of its
    // pages with pdftotext -layout).
    std::string pdfTool(const std::string& tool, const std::string& pdf) const
    {
        const std::string out = (m_folder / "tool.txt").string();
        // pdfinfo writes to standard output and needs a shell redirection, with quotes to keep a
        // path containing blanks in one piece; pdftotext takes the output file as an argument.
        // Both use the same file, which is read at once because the next call overwrites it.
        const int status = tool == "pdfinfo" ? std::system(("pdfinfo '" + pdf + "' > '" + out + "'").c_str())
                                             : runTool({"pdftotext", "-layout", pdf, out});
        EXPECT_EQ(status, 0) << tool;
        std::ifstream in(out);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Prints through the generator's own procedure to a PDF file.
    std::string printPdf(void (*procedure)(), const state::ImpressionDonnes& print)
    {
        const std::string pdf = (m_folder / "feuilles.pdf").string();
        printer().setOutputPdf(pdf);
        // The procedure takes no arguments and finds its range and format in this shared
        // structure, so it must be filled before the call. Output goes back to memory afterwards
        // for whatever the test prints next.
        state::impressiondonnes = print;
        procedure();
        printer().setOutputMemoryOnly();
        return pdf;
    }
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
    // A range gives the first and last board, then the first and last section. Format F puts two
    // boards on a page and D six, rounded up and repeated for each section: 24 boards make 12 or 4
    // pages, and three sections of F make 36. Boards 60 to 70 stop at 64, so five boards take 3
    // pages. A range whose end comes before its start prints nothing.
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
    // The labels come from labelBoards: board 1 has dealer NORD and vulnerability P, board 2 has
    // EST and NS.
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
        // rfind with position 0 can match only at the start, which makes it a prefix test; the
        // rest of the round's line is left open.
        firstRounds += item.text.rfind(round1, 0) == 0 ? 1 : 0;
        lastRounds += item.text.rfind(round15, 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(firstRounds, 2);
    EXPECT_EQ(lastRounds, 2);
    // The bar is joined on with + because, inside a literal, the escape \xB3 would take a
    // following C, E or A as another hexadecimal digit.
    const std::string titles = bar + "TOUR" + bar + "N-S" + bar + "E-O" + bar + "CONTRAT" + bar + " J " + bar + "Ent."
        + bar + "+=-" + bar + "  NS  " + bar + "  EO  " + bar + "ARBITRAGE" + bar;
    EXPECT_EQ(textsOf(first, titles).size(), 2u);
    // The third page holds board 5 on its left half alone.
    const PrintedPage& third = pages[2];
    EXPECT_TRUE(holds(third, "05"));
    EXPECT_FALSE(holds(third, "06"));
    EXPECT_EQ(textsOf(third, titles).size(), 1u);
    for (const PrintedText& item : third.texts) {
        // 8400 - 735 = 7665 is the position of the cut mark between the halves. The + 1 lets a
        // text stand on that position but not to the right of it.
        EXPECT_LT(item.x, 8400 - 735 + 1) << item.text;
    }
    // Everything lies on the page.
    for (const PrintedPage& page : pages) {
        for (const PrintedText& item : page.texts) {
            // Keeps at least 200 twips of the printable height below the y of each text.
            EXPECT_LE(item.y + 200, printer().scaleHeight()) << item.text;
        }
    }
}

TEST_F(Sheets, NumberTheBoardsInTwoDigits)
{
    // Boards 7 to 12 fill one page of six and cross from padded to unpadded numbers.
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
    // Two boards stand side by side in each row, so 03 and 05 are the left boards of rows 2 and 3.
    const double row2 = textsOf(first, "03")[0]->y;
    const double row3 = textsOf(first, "05")[0]->y;
    EXPECT_LT(textsOf(first, "01")[0]->y, textsOf(first, dots)[0]->y);
    EXPECT_LT(textsOf(first, dots)[0]->y, row2);
    EXPECT_LT(row2, textsOf(first, dots)[1]->y);
    EXPECT_LT(textsOf(first, dots)[1]->y, row3);

    // A page's last row is cut along below it when it is row 1 or 2.
    struct Row
    {
        int lastBoard;
        std::vector<std::size_t> cutsByPage;
    };
    // A page has as many cuts as rows, but never more than two. Five boards make three rows and 2
    // cuts; eight fill a first page with 2 cuts and leave one row, with 1 cut, on the second.
    const Row rows[] = {{2, {1}}, {4, {2}}, {5, {2}}, {8, {2, 1}}, {10, {2, 2}}, {12, {2, 2}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lastBoard);
        const std::vector<PrintedPage> printed = matchSheets({1, row.lastBoard, 1, 1}, "D");
        ASSERT_EQ(printed.size(), row.cutsByPage.size());
        for (std::size_t p = 0; p < printed.size(); ++p) {
            const std::vector<const PrintedText*> cuts = textsOf(printed[p], dots);
            ASSERT_EQ(cuts.size(), row.cutsByPage[p]) << "page " << p + 1;
            // The last cut lies below the left board of its row.
            const std::size_t leftBoard = p * 6 + 2 * cuts.size() - 1;
            const std::string number = (leftBoard < 10 ? "0" : "") + std::to_string(leftBoard);
            EXPECT_LT(textsOf(printed[p], number)[0]->y, cuts.back()->y);
        }
    }
}

TEST_F(Sheets, ShiftRangeKeepsBothBoardsOnThePaper)
{
    for (const char* format : {"F", "D"}) {
        SCOPED_TRACE(format);
        const deals::ShiftRange range = deals::shiftRangeOnPaper(format);
        ASSERT_LT(range.least, range.most);
        // Positions are measured from the printable area, so the paper's left edge lies at -margin
        // and its right edge at scaleWidth + margin.
        const double margin = (printer().width() - printer().scaleWidth()) / 2;
        // Where the printed page reaches, left and right, past the paper's
        // edges (twips; at most 0 on the paper).
        auto overhang = [&](int shift) {
            double left = -1e9;
            double right = -1e9;
            for (const PrintedPage& page : matchSheets({1, 6, 1, 1}, format, shift)) {
                for (const PrintedText& text : page.texts) {
                    // The cut line stays in place at every shift, so it tells nothing about how
                    // far the boards can move.
                    if (text.text != dots) {
                        left = std::max(left, -margin - text.x);
                        right = std::max(right, text.x + text.width - printer().scaleWidth() - margin);
                    }
                }
            }
            return std::pair{left, right};
        };
        EXPECT_LE(overhang(range.least).first, 0);
        EXPECT_LE(overhang(range.most).second, 0);
        // The range must also be as wide as the paper allows: one millimetre more has to push some
        // text over the edge. A limit of 30 either way is the exception, and no step beyond it is
        // tried.
        if (range.least > -30) {
            EXPECT_GT(overhang(range.least - 1).first, 0);
        }
        if (range.most < 30) {
            EXPECT_GT(overhang(range.most + 1).second, 0);
        }
    }
    EXPECT_FALSE(deals::shiftRangeOnPaper("F").holds(99));
}

TEST_F(Sheets, ShiftMovesEverythingButTheCutLine)
{
    struct Row
    {
        const char* name;
        int millimetres;
        double twips;
    };
    // With 8400 twips to 148.5 mm, ten millimetres come to 565.66 and thirty to 1696.97, which are
    // expected as whole twips, 566 and 1697. A negative shift moves to the left.
    const std::vector<Row> rows = {{"tenRight", 10, 566}, {"thirtyLeft", -30, -1697}};
    const std::vector<PrintedPage> plain = matchSheets({1, 6, 1, 1}, "D");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<PrintedPage> shifted = matchSheets({1, 6, 1, 1}, "D", row.millimetres);
        ASSERT_EQ(shifted.size(), 1u);
        // The two printings are compared item by item, which needs the same number of texts in the
        // same order.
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
    // Colours keep red in the lowest byte, so 0x0000FF is red.
    const std::vector<Row> rows = {{"spades", "\x06", 0x000000},
                                   {"hearts", "\x03", 0x0000FF},
                                   {"diamonds", "\x04", 0x0000FF},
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
    state::ImpressionDonnes print;
    print.premieredonne = 1;
    print.dernieredonne = 24;
    print.premieresection = 1;
    print.dernieresection = 3;
    print.formatimpression = "F";
    const std::string pdf = printPdf(geneimpridonne::imprimatch, print);
    const std::string info = pdfTool("pdfinfo", pdf);
    // Twelve pages for each of three sections. The blanks belong to the layout of pdfinfo and must
    // match exactly.
    EXPECT_NE(info.find("Pages:           36"), std::string::npos) << info;
    const std::string text = pdfTool("pdftotext", pdf);
    // pdftotext ends each page with a form feed, so the search starts before the final one to find
    // where the last page begins. That page holds boards 23 and 24, with dealers SUD and OUEST.
    const std::string last = text.substr(text.rfind('\f', text.size() - 2));
    EXPECT_NE(last.find("Donneur SUD"), std::string::npos) << last;
    EXPECT_NE(last.find("Donneur OUEST"), std::string::npos);
    EXPECT_NE(last.find("24"), std::string::npos);
    EXPECT_NE(last.find("ARBITRAGE"), std::string::npos);
    // In memory the glyph is the byte 0x06; in the PDF it has to be readable as the Unicode spade.
    EXPECT_NE(last.find("\u2660"), std::string::npos); // the spades glyph
}

TEST_F(Sheets, CommitteeSheetsHoldTwoBoardsAPagePerSection)
{
    struct Row
    {
        const char* name;
        deals::SheetRange range;
        std::size_t pages;
        std::size_t boardsOnLastPage;
    };
    const std::vector<Row> rows = {
        {"twentyFourBoards", {1, 24, 1, 1}, 12, 2},
        {"fourSections", {1, 24, 1, 4}, 48, 2},
        {"threeBoards", {1, 3, 1, 1}, 2, 1},
        {"emptyRange", {3, 1, 1, 1}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        deals::printCommitteeSheets(printer(), state::tabledonnes, row.range, "1");
        const std::vector<PrintedPage> pages = printer().pages();
        printer().killDoc();
        ASSERT_EQ(pages.size(), row.pages);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].orientation, platform::print::Orientation::Portrait);
            // Each section's pages carry its letter, twice a board.
            const std::string letter(1, static_cast<char>('A' + i / 12));
            const std::size_t boards = i + 1 < pages.size() ? 2 : row.boardsOnLastPage;
            EXPECT_EQ(textsOf(pages[i], letter).size(), 2 * boards);
        }
    }
}

TEST_F(Sheets, CommitteeSheetsPlaceEachBoardOnItsHalf)
{
    state::TableDonnes& t = state::tabledonnes;
    // Written straight into the shared table after the draw; the next SetUp deals the set again.
    t.mains(3, 1, 1) = " ";       // North void in spades
    t.mains(3, 1, 2) = " A R 9 "; // and A R 9 of hearts
    deals::printCommitteeSheets(printer(), t, {1, 3, 1, 1}, "12");
    const std::vector<PrintedPage> pages = printer().pages();
    printer().killDoc();
    ASSERT_EQ(pages.size(), 2u);
    const PrintedPage& second = pages[1];
    // Board 3 alone, on the top half of the second page.
    EXPECT_EQ(textsOf(second, " 3").size(), 2u);
    EXPECT_TRUE(textsOf(second, " 4").empty());
    // 8606 is where the lower half starts, 153 mm at 56.25 twips each, less the fraction.
    for (const PrintedText& item : second.texts) {
        EXPECT_LT(item.y, 8606) << item.text;
    }
    // The session twice, the dealer with the vulnerability in small print.
    EXPECT_EQ(textsOf(second, "12").size(), 2u);
    ASSERT_EQ(textsOf(second, "SUD/EO").size(), 1u);
    EXPECT_EQ(textsOf(second, "SUD/EO")[0]->fontSize, 10);
    EXPECT_NEAR(textsOf(second, "SUD/EO")[0]->x, 170 * 56.25, 0.01);
    // The session and the number at 165 mm and 195 mm on the first line.
    std::vector<const PrintedText*> sessions = textsOf(second, "12");
    // The session is printed twice and the order is left open, so the one further to the right is
    // measured.
    EXPECT_NEAR(std::max(sessions[0]->x, sessions[1]->x), 165 * 56.25, 0.01);
    // A void is its glyph and a blank; the cards of a holding go together.
    const std::vector<const PrintedText*> hearts = textsOf(second, " AR9");
    ASSERT_EQ(hearts.size(), 1u);
    EXPECT_EQ(hearts[0]->colour, 0x0000FFu);
    bool voidShown = false;
    for (std::size_t i = 0; i + 1 < second.texts.size(); ++i) {
        const PrintedText& glyph = second.texts[i];
        // Picks the spades glyph in the column at 35 mm that stands higher than North's hearts.
        // The text printed right after it must be the lone blank, so the loop stops one item
        // before the end.
        if (glyph.text == "\x06" && std::abs(glyph.x - 35 * 56.25) < 0.01 && glyph.y < hearts[0]->y) {
            voidShown = second.texts[i + 1].text == " ";
        }
    }
    EXPECT_TRUE(voidShown);
    // The second board of the first page stands 153 mm lower than the first.
    const PrintedPage& first = pages[0];
    // These numbers are padded with a blank, unlike the 01 and 02 of the match sheets.
    const std::vector<const PrintedText*> numbers1 = textsOf(first, " 1");
    const std::vector<const PrintedText*> numbers2 = textsOf(first, " 2");
    ASSERT_EQ(numbers1.size(), 2u);
    ASSERT_EQ(numbers2.size(), 2u);
    EXPECT_NEAR(numbers2[0]->y - numbers1[0]->y, 8606, 0.01);
}

TEST_F(Sheets, CommitteeSheetsReachThePrinterWithTheSessionTyped)
{
    state::ImpressionDonnes print;
    print.premieredonne = 1;
    print.dernieredonne = 2;
    print.premieresection = 2;
    print.dernieresection = 2;
    print.numeroseance = "7";
    const std::string page = pdfTool("pdftotext", printPdf(geneimpridonne::impricomite, print));
    EXPECT_NE(page.find("NORD/P"), std::string::npos) << page;
    EXPECT_NE(page.find("EST/NS"), std::string::npos);
    // Session 7, section 2 as the letter B, and board 1 on one line. The gaps come from the
    // -layout option, so moving one of these columns may change this string.
    EXPECT_NE(page.find("7      B     1"), std::string::npos);
}
