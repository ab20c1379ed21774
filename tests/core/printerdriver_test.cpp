/*
 * Prints lists of lines through the report driver and inspects the pages kept in memory: text,
 * position, font and orientation. Control words in the lines (newpage, enddoc, the $$$ prefix) and
 * the PrintJob settings (width, help rubric, printer already prepared) steer the result. Fixture
 * tests use their own printer through print(), while the last test follows the full route from the
 * spool to a PDF on the shared printer, including how a failure is reported.
 */
#include "core/reports/printerdriver.h"

#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "tests/support/runtool.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"

#include "platform/print/printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::print::PrintedPage;
using platform::print::PrintedText;
using platform::print::Printer;

namespace {

// The texts of a page in printing order, joined line by line (pieces on
// the same y belong to one line).
std::vector<std::string> pageLines(const PrintedPage& page)
{
    std::vector<std::string> lines;
    double lastY = -1;
    for (const PrintedText& text : page.texts) {
        // Comparing doubles exactly works because the pieces of one line carry the same y. The
        // empty check starts the first line whatever its y is.
        if (lines.empty() || text.y != lastY)
            lines.emplace_back();
        lines.back() += text.utf8;
        lastY = text.y;
    }
    return lines;
}

std::vector<std::string> numbered(const std::string& prefix, int count)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back(prefix + std::to_string(i));
    return lines;
}

class PrinterDriverTest : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetCore();
        // Keeps the output in memory, so no test needs a real printer and the pages can be read
        // back from lastDocument().
        m_printer.setOutputMemoryOnly();
    }

    // The result refers to the printer's last document, so the tests finish reading one set of
    // pages before printing the next.
    const std::vector<PrintedPage>& print(const std::vector<std::string>& lines, divers::PrintJob job = {})
    {
        EXPECT_TRUE(divers::printLines(m_printer, lines, job).ok());
        return m_printer.lastDocument();
    }

    Printer m_printer;
};

} // namespace

TEST_F(PrinterDriverTest, EachSpoolPageFillsOneSheet)
{
    struct Row
    {
        const char* name;
        int width;
        std::vector<int> sheetLines; // lines of each spool page
    };
    const Row rows[] = {
        {"listing pages of 55 and 60 lines", 80, {55, 60, 12}},
        {"a sheet of labels with the default shifts", 91, {74, 74}},
        {"landscape", 107, {45}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> lines;
        for (std::size_t s = 0; s < row.sheetLines.size(); ++s) {
            const std::vector<std::string> sheet
                = numbered("feuille " + std::to_string(s + 1) + " ligne ", row.sheetLines[s]);
            lines.insert(lines.end(), sheet.begin(), sheet.end());
            lines.push_back("newpage");
        }
        divers::PrintJob job;
        job.largeurpage = row.width;
        const auto& pages = print(lines, job);
        // Each sheet, the last one included, ends with newpage, so equal counts also prove that a
        // final newpage adds no blank page.
        ASSERT_EQ(pages.size(), row.sheetLines.size());
        const double bottom = m_printer.scaleHeight();
        for (std::size_t s = 0; s < pages.size(); ++s) {
            const std::vector<std::string> printed = pageLines(pages[s]);
            ASSERT_EQ(printed.size(), static_cast<std::size_t>(row.sheetLines[s])) << "sheet " << s + 1;
            EXPECT_EQ(printed.back(),
                      "feuille " + std::to_string(s + 1) + " ligne " + std::to_string(row.sheetLines[s]));
            // Every line on the paper, each below the one before.
            double above = -1;
            for (const PrintedText& text : pages[s].texts) {
                EXPECT_GE(text.y, above);
                above = text.y;
            }
            // y is the top of a line, so the height of the last one is added to make sure it is
            // not cut at the paper's edge.
            EXPECT_LE(above + m_printer.textHeight(), bottom);
        }
    }
}

TEST_F(PrinterDriverTest, NewPageAfterAnAutomaticBreakAddsNoPage)
{
    // Far more lines than a sheet can hold, even closed up.
    std::vector<std::string> overflowing = numbered("ligne ", 200);
    // The surrounding spaces check that the control word is recognised after trimming.
    overflowing.push_back("  newpage  ");
    overflowing.push_back("suite");
    const auto& pages = print(overflowing);
    ASSERT_GE(pages.size(), 3u);
    const std::vector<std::string> last = pageLines(pages.back());
    ASSERT_GE(last.size(), 2u);
    EXPECT_EQ(last[last.size() - 2], "ligne 200");
    EXPECT_EQ(last.back(), "suite");

    std::vector<std::string> shortPage = numbered("ligne ", 10);
    shortPage.push_back("newpage");
    shortPage.push_back("suite");
    const auto& pagesAfterShort = print(shortPage);
    ASSERT_EQ(pagesAfterShort.size(), 2u);
    EXPECT_EQ(pageLines(pagesAfterShort[1]), std::vector<std::string>{"suite"});
}

TEST_F(PrinterDriverTest, NothingAfterEndDocAndHeadingsPrintLarge)
{
    // The $$$ prefix is removed and turns the line into a 16-point heading; the spaced enddoc ends
    // printing, so the line after it must not appear.
    const auto& pages = print({"$$$R\xC9SULTATS", "ligne 1", " enddoc ", "jamais imprimee"});
    ASSERT_EQ(pages.size(), 1u);
    const auto& texts = pages[0].texts;
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].utf8, "R\u00C9SULTATS");
    EXPECT_EQ(texts[0].fontSize, 16);
    EXPECT_EQ(texts[1].utf8, "ligne 1");
    EXPECT_EQ(texts[1].fontSize, 12);
    EXPECT_EQ(texts[1].fontName, "courier new");
}

TEST_F(PrinterDriverTest, BoxBytesPrintAsBoxCharactersAndLettersInTheWindowsSet)
{
    // Two character sets share one line: B3, DA, C4 and BF are frame characters as in the DOS code
    // pages, while C9 and E0 are letters of the Windows set. In the Windows set B3 alone would
    // print as a superscript 3.
    const std::string line = "\xB3 \xC9quipe \xE0 3 \xB3";
    const std::string ranked = "\xB3  1\xF8  54.32 \xB3";
    const auto& pages = print({"\xDA\xC4\xC4\xBF", line, std::string(85, 'x'), ranked});
    const std::vector<std::string> lines = pageLines(pages.at(0));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "\u250C\u2500\u2500\u2510");
    // 85 characters are cut to 80, the width in use when the job sets none.
    EXPECT_EQ(lines[1], "\u2502 \u00C9quipe \u00E0 3 \u2502");
    EXPECT_EQ(lines[2], std::string(80, 'x'));
    // The rank mark prints as a degree sign, not "ø".
    EXPECT_EQ(lines[3], "\u2502  1\u00B0  54.32 \u2502");
}

TEST_F(PrinterDriverTest, WideReportsUseTheirFontAndLayout)
{
    divers::PrintJob job;
    job.largeurpage = 107;
    const auto& landscape = print({"large"}, job);
    EXPECT_EQ(landscape.at(0).orientation, platform::print::Orientation::Landscape);
    EXPECT_EQ(landscape.at(0).texts.at(0).fontSize, 12);

    job.largeurpage = 91;
    const auto& spread = print({"ab"}, job);
    const auto& texts = spread.at(0).texts;
    EXPECT_EQ(spread.at(0).orientation, platform::print::Orientation::Portrait);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].fontSize, 11);
    // Character 2 stands at (page width - 550) / 91: the pieces are joined
    // when the advance of "a" reaches it, so look at where "b" starts.
    const double step = (m_printer.scaleWidth() - 550) / 91;
    // When "ab" is printed as one piece, b starts halfway through it, since both characters have
    // the same width in a fixed-pitch font.
    double bX = texts.size() == 2 ? texts[1].x : texts[0].x + texts[0].width / 2;
    EXPECT_NEAR(bX, step, 1.0);
}

TEST_F(PrinterDriverTest, HelpRubricPrintsFromItsHeaderToTheNext)
{
    copyFixture("core/aide-cinq-rubriques", "aide");
    const std::vector<std::string> help = divers::splitLines(readRaw("aide"));
    divers::PrintJob job;
    job.helpFile = true;
    job.rubric = 3;
    const auto& third = print(help, job);
    // Printing starts at the header of the requested rubric and stops before the next header. The
    // number matches whether written "03" here or "5 " in the last rubric.
    EXPECT_EQ(pageLines(third.at(0)),
              (std::vector<std::string>{"03 TROISIEME", "texte de la rubrique trois, ligne 1",
                                        "texte de la rubrique trois, ligne 2"}));
    // The header is underlined after its number.
    EXPECT_FALSE(third[0].texts.at(0).underline);
    EXPECT_EQ(third[0].texts.at(0).utf8, "03 ");
    EXPECT_TRUE(third[0].texts.at(1).underline);

    job.rubric = 5;
    const auto& last = print(help, job);
    // No header follows the last rubric, so it runs to the end of the file.
    EXPECT_EQ(pageLines(last.at(0)),
              (std::vector<std::string>{"5  CINQUIEME", "texte de la rubrique cinq", "derniere ligne du fichier"}));

    // wholeHelp takes precedence over the rubric number, which is still 5 here. The blank
    // separator leaves no text on the page, hence one line fewer than the file.
    job.wholeHelp = true;
    EXPECT_EQ(pageLines(print(help, job).at(0)).size(), help.size() - 1); // the blank separator prints blank
}

TEST_F(PrinterDriverTest, PreparedPrinterKeepsTheCallersHeader)
{
    m_printer.setFontName("arial");
    m_printer.setFontSize(14);
    m_printer.printLine("EN-TETE");
    divers::PrintJob job;
    // Tells the driver to go on with the current page. Otherwise the heading already printed and
    // its font could be lost when the document starts.
    job.printerReady = true;
    const auto& pages = print({"ligne"}, job);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pageLines(pages[0]), (std::vector<std::string>{"EN-TETE", "ligne"}));
    EXPECT_EQ(pages[0].texts[0].fontName, "arial");
}

TEST(splitLines, AcceptsEveryLineEnd)
{
    EXPECT_EQ(divers::splitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A line end closes a line rather than separating two, so the second CRLF gives one empty line
    // and no third element. In the first case CRLF counts as one end, not two.
    EXPECT_EQ(divers::splitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(divers::splitLines("").empty());
}

TEST_F(PrinterDriverTest, SpoolPrintsToPdfAndFailuresAreReported)
{
    std::vector<std::string> reported;
    divers::setFailureHandler([&](const std::string& text) { reported.push_back(text); });
    Printer& printer = platform::print::printer();

    // ouvreaffich opens the spool, imprligne adds the text held in ligneimpr, and imprimante
    // prints the result, so the calls have to come in this order.
    ASSERT_TRUE(divers::ouvreaffich().ok());
    state::spool.ligneimpr = "\xB3R\xE9sultats\xB3";
    divers::imprligne();
    const std::string pdf = (m_folder / "rapport.pdf").string();
    printer.setOutputPdf(pdf);
    EXPECT_TRUE(divers::imprimante().ok());
    EXPECT_TRUE(reported.empty());
    // pdftotext has to be installed for this check. It proves that the frame and accented
    // characters survive as real text in the PDF.
    ASSERT_EQ(runTool({"pdftotext", "-layout", pdf, (m_folder / "rapport.txt").string()}), 0);
    EXPECT_NE(readRaw("rapport.txt").find("\u2502R\u00e9sultats\u2502"), std::string::npos) << readRaw("rapport.txt");
    EXPECT_EQ(state::echangeprompt.reaffiche, 1);

    // The folder "absent" is never created, so the PDF cannot be written. The failure must reach
    // both the returned status and the handler, exactly once.
    printer.setOutputPdf((m_folder / "absent" / "rapport.pdf").string());
    EXPECT_FALSE(divers::imprimante().ok());
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].rfind("IMPRESSION IMPOSSIBLE", 0), 0u);

    // This printer is shared by the whole process and the handler refers to the local vector, so
    // both are put back before the test ends.
    printer.setOutputMemoryOnly();
    divers::setFailureHandler(nullptr);
}
