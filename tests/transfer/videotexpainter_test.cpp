#include "transfer/minitel/videotexpainter.h"

#include "platform/ui/form.h"
#include "platform/ui/palette.h"
#include "platform/ui/screen.h"
#include "tests/platform/ui/uitest.h"
#include "tests/transfer/videotextesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

using namespace videotex_testing;
namespace ui = platform::ui;
using minitel::ecranminitel;

namespace {

// The letters' size in the Minitel window on this 1024-pixel screen:
// 15 x the display scale 1.6.
constexpr double letterPoints = 24;

// A surface scaled as the Minitel window is: one unit per character cell.
class MinitelSurface : public ui::Form
{
public:
    MinitelSurface()
        : Form("minitel")
    {
    }

protected:
    void Form_Load() override
    {
        setScale(54, 26);
        setBackColor(ui::paletteColour(0));
    }
    void drawingChanged() override
    {
        ++drawings;
        Form::drawingChanged();
    }

public:
    long drawings = 0; // drawing commands so far
};

std::string recordedPage()
{
    std::ifstream in(std::filesystem::path(BRIDGECLUB_FIXTURES) / "transfer/resultpage/page.vdt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool near(double a, double b)
{
    return std::abs(a - b) < 1e-9;
}

// The filled boxes drawn inside the cell of a row and column.
std::vector<ui::BoxItem> boxesIn(const ui::Form& form, int row, int column)
{
    const double left = minitel::cellLeft(column);
    const double top = minitel::cellTop(row);
    std::vector<ui::BoxItem> found;
    for (const ui::BoxItem& box : form.displayList().boxes()) {
        if (box.filled && box.x1 >= left - 1e-9 && box.x2 <= left + 1 + 1e-9 && box.y1 >= top - 1e-9
            && box.y2 <= top + 1 + 1e-9) {
            found.push_back(box);
        }
    }
    return found;
}

class VideotexPainterTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        form.show();
    }

    void paint(const std::string& stream) { minitel::decodeAndPaint(screen, stream, painter, painter); }

    MinitelSurface form;
    ecranminitel screen;
    minitel::VideotexPainter painter{form, screen, letterPoints};
};

TEST_F(VideotexPainterTest, PaintsALetterOverItsCell)
{
    paint(FF + at(3, 2) + ESC + "\x41" + ESC + "\x53" + " A");
    const auto texts = form.displayList().texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "A");
    EXPECT_DOUBLE_EQ(texts[0].x, 3.2) << "column 3, where the letter went after the space";
    EXPECT_DOUBLE_EQ(texts[0].y, 2.5);
    EXPECT_EQ(texts[0].colour, ui::paletteColour(4)) << "red";
    EXPECT_EQ(texts[0].font.name, "courier new");
    EXPECT_EQ(texts[0].font.charset, ui::charset::Oem);
    EXPECT_LE(texts[0].height, 1.0) << "the letter stays inside its cell";
    EXPECT_LE(texts[0].width, 1.0);

    const auto cell = boxesIn(form, 3, 3);
    ASSERT_EQ(cell.size(), 1u);
    EXPECT_EQ(cell[0].colour, ui::paletteColour(14)) << "yellow background";
    EXPECT_TRUE(near(cell[0].x2 - cell[0].x1, 1) && near(cell[0].y2 - cell[0].y1, 1));
}

TEST_F(VideotexPainterTest, DrawsMosaicsAsBlocks)
{
    struct Row
    {
        const char* name;
        char byte;
        int blocks; // filled sixths besides the cell itself
    };
    const Row rows[] = {
        {"TopLeftOnly", '\x21', 1},
        {"AllButTopLeft", '\x7E', 5},
        {"Empty", '\x20', 0},
    };
    int column = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        paint(at(4, column) + SO + ESC + "\x42" + row.byte);
        const auto boxes = boxesIn(form, 4, column);
        ASSERT_EQ(boxes.size(), static_cast<std::size_t>(row.blocks + 1));
        EXPECT_EQ(boxes[0].colour, ui::paletteColour(0));
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].colour, ui::paletteColour(2));
            EXPECT_TRUE(near(boxes[i].x2 - boxes[i].x1, 0.5));
            EXPECT_TRUE(near(boxes[i].y2 - boxes[i].y1, 1.0 / 3));
        }
        ++column;
    }
    const auto topLeft = boxesIn(form, 4, 1);
    EXPECT_TRUE(near(topLeft[1].x1, 1.2) && near(topLeft[1].y1, 3.5));
    EXPECT_TRUE(form.displayList().texts().empty()) << "mosaics are never letters of a font";

    paint(at(4, 5) + SO + ESC + "\x42" + "\x5F");
    const auto solid = boxesIn(form, 4, 5);
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_EQ(solid[0].colour, ui::paletteColour(2)) << "the full cell in the foreground";
}

// What the window shows after any stream is the display model: painting
// each change as it comes gives the same picture as painting the whole
// model afresh, erasures and scrolling included.
TEST_F(VideotexPainterTest, PaintingAsItComesShowsTheDisplayModel)
{
    // The pixels that differ between the window and the model painted
    // afresh on a second surface.
    auto differingPixels = [&] {
        MinitelSurface fresh;
        fresh.show();
        minitel::VideotexPainter redraw(fresh, screen, letterPoints);
        redraw.paintBlank();
        for (int row = 1; row <= minitel::screenRows; ++row) {
            for (int column = 1; column <= minitel::screenColumns; ++column) {
                redraw.paintCell(row, column);
            }
        }
        const ui::Pixels shown = ui::formPixels(form);
        const ui::Pixels model = ui::formPixels(fresh);
        EXPECT_EQ(shown.argb.size(), model.argb.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < shown.argb.size() && i < model.argb.size(); ++i) {
            differing += shown.argb[i] != model.argb[i];
        }
        return differing;
    };

    const std::string edits = at(11, 1) + CSI + "K" + at(13, 8) + CSI + "1K" + at(14, 12) + CSI + "2K" + at(19, 1) + CSI
        + "J" + at(7, 10) + CSI + "1J" + ESC + ":\x69\x43" + at(25, 1) + LF + LF + at(9, 3) + CAN;
    paint(recordedPage() + edits);
    EXPECT_EQ(differingPixels(), 0u) << "after erasures and scrolling";
    EXPECT_EQ(shownRow(screen, 9), std::string(40, ' ')) << "a results row, erased, scrolled up two rows";

    paint(CSI + "2J" + at(3, 1) + ESC + "\x52" + " Efface " + SO + "\x21\x7E");
    EXPECT_EQ(differingPixels(), 0u) << "after the whole screen was erased";
    EXPECT_EQ(shownRow(screen, 3), " Efface \x40\x7E");
}

TEST_F(VideotexPainterTest, RepaintsReplaceWhatTheyCover)
{
    std::string pages;
    for (int i = 0; i < 5; ++i) {
        pages += RS + std::string(960, static_cast<char>('A' + i));
    }
    paint(FF + pages);
    // Each page cell once: its box and its letter.
    EXPECT_EQ(form.displayList().texts().size(), 960u);
    EXPECT_LE(form.displayList().size(), 2u * 960u + 1u);
}

// The rules of the letter set: solid boxes across the cell, the overline at
// its top; no letter of the font (code page 437 has no overline).
TEST_F(VideotexPainterTest, RulesAreSolidBoxesAcrossTheCell)
{
    struct Row
    {
        const char* name;
        char byte;
        double x1, y1, x2, y2; // the rule inside its cell, in cells
    };
    const Row rows[] = {
        {"horizontal bar", '\x60', 0, 0.45, 1, 0.55},
        {"vertical bar", '\x7C', 0.45, 0, 0.55, 1},
        {"overline", '\x7E', 0, 0.05, 1, 0.15},
        {"low line", '\x5F', 0, 0.85, 1, 0.95},
    };
    paint(FF + at(5, 1) + "\x60\x60\x7C\x7E\x7E\x5F");
    EXPECT_TRUE(form.displayList().texts().empty());
    const int columns[] = {1, 3, 4, 6};
    for (int i = 0; i < 4; ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        const int column = columns[i];
        const auto boxes = boxesIn(form, 5, column);
        ASSERT_EQ(boxes.size(), 2u);
        const double left = minitel::cellLeft(column);
        const double top = minitel::cellTop(5);
        EXPECT_NEAR(boxes[1].x1 - left, row.x1, 1e-9);
        EXPECT_NEAR(boxes[1].y1 - top, row.y1, 1e-9);
        EXPECT_NEAR(boxes[1].x2 - left, row.x2, 1e-9);
        EXPECT_NEAR(boxes[1].y2 - top, row.y2, 1e-9);
        EXPECT_EQ(boxes[1].colour, ui::paletteColour(15));
    }
}

// A service that scrolls a row in at the foot of the page, hundreds of times
// in one burst: the burst costs the cells it leaves, not a repaint of the
// whole page per scroll.
TEST_F(VideotexPainterTest, ABurstOfScrollsPaintsEachCellOnce)
{
    std::string rows = ESC + ":\x69\x43" + at(25, 1); // scrolling on
    for (int i = 0; i < 500; ++i) {
        rows += "LIGNE " + std::to_string(i) + std::string(20, '-') + CR + LF;
    }
    paint(FF);
    const long before = form.drawings;
    paint(rows);
    // A box and a letter for each of the page's 960 cells at the most.
    EXPECT_LE(form.drawings - before, 2 * minitel::screenColumns * (minitel::screenRows - 1));
    EXPECT_EQ(shownRow(screen, 24), "LIGNE 499" + std::string(20, '-'));
    // Rows 2 to 24 hold 28 letters each, besides the blank.
    EXPECT_EQ(form.displayList().texts().size(), 23u * 28u) << "each shown letter once";
}

// The recorded results page, painted and saved for a person to look at.
TEST_F(VideotexPainterTest, PaintsTheRecordedPage)
{
    paint(recordedPage());
    EXPECT_EQ(shownRow(screen, 1), "RESULTATS EN LIGNE" + std::string(14, '.') + "3615 FFB");
    EXPECT_EQ(shownRow(screen, 7), "..Resultats du tournoi de l'apres-midi");
    EXPECT_EQ(shownRow(screen, 17), ". Moyenne : 50 %  \xF1 6,2  \x9C 3 ");
    EXPECT_EQ(shownRow(screen, 23), "....B R A V O   ! ");
    EXPECT_EQ(screen.display(17, 4).background, 9) << "the bar is blue from its first space";
    EXPECT_EQ(screen.row, 25);
    EXPECT_EQ(screen.column, 38);
    EXPECT_TRUE(screen.cursorVisible);

    const std::filesystem::path png = std::filesystem::temp_directory_path() / "bridgeclub-videotex-page.png";
    ASSERT_TRUE(ui::saveFormPng(form, png.string()).ok());
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    std::cout << "page painted to " << png.string() << '\n';
}

} // namespace
