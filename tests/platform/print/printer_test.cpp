#include "platform/print/printer.h"

#include "platform/text/codepage.h"
#include "tests/support/runtool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

using platform::print::Orientation;
using platform::print::Printer;

namespace {

// Courier New (and its metric twin) at 12 points (240 twips): a character
// cell of 1229/2048 em = 144.02 twips, a line of 2320/2048 em = 271.9 twips.
constexpr double cell12 = 240.0 * 1229 / 2048;
constexpr double line12 = 271.9;
// A4 less the quarter-inch margins, in twips.
constexpr double a4PrintableWidth = (595.28 - 36) * 20;
constexpr double a4PrintableHeight = (841.89 - 36) * 20;

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class PrinterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() / ("bridgeclub-print-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
        m_printer.setOutputMemoryOnly();
        m_printer.setFontName("courier new");
        m_printer.setFontSize(12);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string pdfPath() const { return (m_dir / "rapport.pdf").string(); }

    // The text of the PDF, pages separated by form feeds.
    std::string pdfText() const
    {
        const std::string out = (m_dir / "rapport.txt").string();
        EXPECT_EQ(runTool({"pdftotext", "-layout", pdfPath(), out}), 0);
        return readFile(out);
    }

    int pdfPageCount() const
    {
        const std::string out = (m_dir / "info.txt").string();
        EXPECT_EQ(runTool({"sh", "-c", "pdfinfo \"$0\" > \"$1\"", pdfPath(), out}), 0);
        const std::string info = readFile(out);
        const auto at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }

    // Prints a line character by character at tab columns, the OEM set for
    // box bytes and the Windows set for letters, as reports are printed.
    void printColumns(const std::string& line)
    {
        for (std::size_t i = 0; i < line.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(line[i]);
            const bool box = c == 179 || c == 180 || (c >= 191 && c <= 197) || c == 217 || c == 218;
            m_printer.setCharSet(box ? platform::print::charSetOem : platform::print::charSetWindows);
            m_printer.tab(static_cast<int>(i) + 1);
            m_printer.printText(line.substr(i, 1));
        }
        m_printer.printLine();
    }

    std::filesystem::path m_dir;
    Printer m_printer;
};

} // namespace

TEST_F(PrinterTest, TwoPagePdfReadsBackWithItsAccentsAndNoTrailingPage)
{
    m_printer.setOutputPdf(pdfPath());
    m_printer.printLine("R\xE9sultats de la s\xE9\x61nce");
    m_printer.printLine("Fran\xE7oise et J\xE9r\xF4me, 1\xE8re place");
    m_printer.newPage();
    EXPECT_EQ(m_printer.page(), 2);
    m_printer.printLine("Deuxi\xE8me page : \xE0 bient\xF4t");
    m_printer.newPage();
    ASSERT_TRUE(m_printer.endDoc().ok());

    EXPECT_EQ(pdfPageCount(), 2);
    const std::string text = pdfText();
    const auto pageBreak = text.find('\f');
    ASSERT_NE(pageBreak, std::string::npos);
    const std::string first = text.substr(0, pageBreak);
    const std::string second = text.substr(pageBreak + 1);
    EXPECT_NE(first.find("R\u00e9sultats de la s\u00e9ance"), std::string::npos) << first;
    EXPECT_NE(first.find("Fran\u00e7oise et J\u00e9r\u00f4me, 1\u00e8re place"), std::string::npos) << first;
    EXPECT_NE(second.find("Deuxi\u00e8me page : \u00e0 bient\u00f4t"), std::string::npos) << second;
    EXPECT_FALSE(std::filesystem::exists(pdfPath() + ".part"));
}

TEST_F(PrinterTest, BoxBytesAndSuitsPrintAsTheirGlyphs)
{
    if (platform::text::toUnicode(196, platform::text::CodePage::Oem437) != U'\u2500')
        GTEST_SKIP() << "the OEM code page table is not in place yet";
    m_printer.setOutputPdf(pdfPath());
    printColumns("\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    printColumns("\xB3 \xC9quipe \xB3");
    printColumns("\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
    m_printer.setFontName("news");
    m_printer.printText("\x06\x03\x04\x05");
    m_printer.setFontName("arial");
    m_printer.printLine(" couleurs");
    ASSERT_TRUE(m_printer.endDoc().ok());

    const std::string text = pdfText();
    EXPECT_NE(text.find("\u250c\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2510"), std::string::npos) << text;
    EXPECT_NE(text.find("\u2502 \u00c9quipe \u2502"), std::string::npos) << text;
    EXPECT_NE(text.find("\u2514\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2518"), std::string::npos) << text;
    EXPECT_NE(text.find("\u2660\u2665\u2666\u2663"), std::string::npos) << text;
}

TEST_F(PrinterTest, KillDocDiscardsThePendingDocument)
{
    m_printer.setOutputPdf(pdfPath());
    m_printer.printLine("brouillon");
    m_printer.newPage();
    m_printer.printLine("brouillon encore");
    m_printer.killDoc();
    EXPECT_EQ(m_printer.page(), 1);
    EXPECT_EQ(m_printer.currentY(), 0);
    ASSERT_TRUE(m_printer.endDoc().ok());
    EXPECT_FALSE(std::filesystem::exists(pdfPath())) << "an empty document sends nothing";

    m_printer.printLine("classement");
    ASSERT_TRUE(m_printer.endDoc().ok());
    EXPECT_EQ(pdfPageCount(), 1);
    const std::string text = pdfText();
    EXPECT_EQ(text.find("brouillon"), std::string::npos);
    EXPECT_NE(text.find("classement"), std::string::npos);
}

TEST_F(PrinterTest, PrintingMovesTheCursorLikeTheRuntime)
{
    m_printer.setCurrentX(1000);
    m_printer.setCurrentY(500);
    m_printer.printText("ABCDE");
    EXPECT_NEAR(m_printer.currentX(), 1000 + 5 * cell12, 1);
    EXPECT_EQ(m_printer.currentY(), 500);
    m_printer.printLine("FG");
    EXPECT_EQ(m_printer.currentX(), 0);
    EXPECT_NEAR(m_printer.currentY(), 500 + line12, 1);
    m_printer.printLine();
    EXPECT_NEAR(m_printer.currentY(), 500 + 2 * line12, 1);
    EXPECT_NEAR(m_printer.textWidth("0123456789"), 10 * cell12, 1);
    EXPECT_NEAR(m_printer.textHeight(), line12, 1);

    const auto& page = m_printer.pages().at(0);
    ASSERT_EQ(page.texts.size(), 1u) << "FG continues ABCDE on the same line";
    EXPECT_EQ(page.texts[0].text, "ABCDEFG");
    EXPECT_EQ(page.texts[0].x, 1000);
    EXPECT_EQ(page.texts[0].y, 500);
}

TEST_F(PrinterTest, TabMovesToColumnsOfTheCharacterCell)
{
    struct Row
    {
        const char* name;
        double startX;
        int column;
        double expectedX;
        int linesDown;
    };
    const Row rows[] = {
        {"first column is the edge", 0, 1, 0, 0},
        {"column 80", 0, 80, 79 * cell12, 0},
        {"already at the column", 9 * cell12, 10, 9 * cell12, 0},
        {"column zero counts as one", 500, 0, 0, 1},
        {"behind the position goes to the next line", 20 * cell12, 5, 4 * cell12, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_printer.killDoc();
        m_printer.setCurrentX(row.startX);
        m_printer.tab(row.column);
        EXPECT_NEAR(m_printer.currentX(), row.expectedX, 1);
        EXPECT_NEAR(m_printer.currentY(), row.linesDown * line12, 1);
    }
}

TEST_F(PrinterTest, LinePrintedColumnByColumnStaysOneLine)
{
    const std::string line = "\xB3" + std::string(78, 'x') + "\xB3";
    printColumns(line);
    printColumns(line);
    const auto& texts = m_printer.pages().at(0).texts;
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, line);
    EXPECT_NEAR(texts[1].y, line12, 1);
    EXPECT_NEAR(texts[0].width, 80 * cell12, 2);
}

TEST_F(PrinterTest, FullPageBreaksByItselfAndCountsThePage)
{
    // 16117.8 twips hold 59 lines of 271.9: the 60th starts page 2.
    for (int i = 1; i <= 59; ++i)
        m_printer.printLine("ligne");
    EXPECT_EQ(m_printer.page(), 1);
    m_printer.printLine("ligne 60");
    EXPECT_EQ(m_printer.page(), 2);
    ASSERT_EQ(m_printer.pages().size(), 2u);
    EXPECT_EQ(m_printer.pages()[1].texts.at(0).text, "ligne 60");
    EXPECT_EQ(m_printer.pages()[1].texts.at(0).y, 0);

    // A page break asked right after the automatic one leaves no empty page.
    m_printer.killDoc();
    for (int i = 1; i <= 59; ++i)
        m_printer.printLine("ligne");
    m_printer.newPage();
    m_printer.newPage();
    m_printer.printLine("suite");
    ASSERT_TRUE(m_printer.endDoc().ok());
    EXPECT_EQ(m_printer.lastDocument().size(), 2u);
}

TEST_F(PrinterTest, PageSizeFollowsTheOrientation)
{
    EXPECT_NEAR(m_printer.scaleWidth(), a4PrintableWidth, 2);
    EXPECT_NEAR(m_printer.scaleHeight(), a4PrintableHeight, 2);
    EXPECT_NEAR(m_printer.width(), 11906, 2);
    EXPECT_NEAR(m_printer.height(), 16838, 2);
    m_printer.setOrientation(Orientation::Landscape);
    EXPECT_NEAR(m_printer.scaleWidth(), a4PrintableHeight, 2);
    EXPECT_NEAR(m_printer.height(), 11906, 2);
}

TEST_F(PrinterTest, OrientationChangeAppliesFromTheNextPage)
{
    m_printer.setOutputPdf(pdfPath());
    m_printer.setOrientation(Orientation::Landscape);
    m_printer.printLine("donnes 1 et 2");
    m_printer.setOrientation(Orientation::Portrait);
    m_printer.printLine("toujours en paysage");
    m_printer.newPage();
    m_printer.printLine("comite");
    ASSERT_TRUE(m_printer.endDoc().ok());

    ASSERT_EQ(m_printer.lastDocument().size(), 2u);
    EXPECT_EQ(m_printer.lastDocument()[0].orientation, Orientation::Landscape);
    EXPECT_EQ(m_printer.lastDocument()[1].orientation, Orientation::Portrait);
    const std::string out = (m_dir / "sizes.txt").string();
    EXPECT_EQ(runTool({"sh", "-c", "pdfinfo -f 1 -l 2 \"$0\" > \"$1\"", pdfPath(), out}), 0);
    const std::string info = readFile(out);
    EXPECT_NE(info.find("Page    1 size:  842 x 595"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    2 size:  595 x 842"), std::string::npos) << info;
}

TEST_F(PrinterTest, ImageTakesItsSizeOrShrinksToThePage)
{
    platform::print::Image small{2, 1, {0xFFFF0000, 0xFF0000FF}, false};
    m_printer.printImage(small, 100, 200);
    platform::print::Image wide{2000, 10, std::vector<std::uint32_t>(20000, 0xFF808080), false};
    m_printer.printImage(wide, 0, 0);
    m_printer.printImage(small, 0, 0, 3000, 1500);

    const auto& images = m_printer.pages().at(0).images;
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0].width, 30);
    EXPECT_EQ(images[0].height, 15);
    EXPECT_NEAR(images[1].width, a4PrintableWidth, 2);
    EXPECT_NEAR(images[1].height, a4PrintableWidth / 200, 1);
    EXPECT_EQ(images[2].width, 3000);
    EXPECT_EQ(m_printer.currentX(), 0) << "an image leaves the text position alone";
}

TEST_F(PrinterTest, PdfFolderReceivesNumberedDocuments)
{
    m_printer.setOutputPdf(m_dir.string());
    m_printer.printLine("premier");
    ASSERT_TRUE(m_printer.endDoc().ok());
    m_printer.printLine("second");
    ASSERT_TRUE(m_printer.endDoc().ok());
    EXPECT_TRUE(std::filesystem::exists(m_dir / "print001.pdf"));
    EXPECT_TRUE(std::filesystem::exists(m_dir / "print002.pdf"));
}

TEST_F(PrinterTest, UnwritablePdfIsReported)
{
    m_printer.setOutputPdf((m_dir / "absent" / "rapport.pdf").string());
    m_printer.printLine("classement");
    const platform::Status status = m_printer.endDoc();
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().code, platform::Error::Code::WriteFailed);
    EXPECT_EQ(m_printer.page(), 1) << "the next document starts afresh";
}
