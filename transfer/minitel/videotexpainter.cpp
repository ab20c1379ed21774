#include "transfer/minitel/videotexpainter.h"

#include "platform/ui/palette.h"
#include "transfer/minitel/videotexglyphs.h"

#include <string>

namespace minitel {
namespace {

namespace ui = platform::ui;

// The tallest a letter's line may be, in cells: a little under one, so that
// its extent lies inside the cell box painted under it.
constexpr double fittingHeight = 0.98;

} // namespace

double cellLeft(int column)
{
    return column + cellOffsetX;
}

double cellTop(int row)
{
    return row + cellOffsetY;
}

VideotexPainter::VideotexPainter(ui::Canvas& canvas, const ecranminitel& screen, double letterPoints)
    : m_canvas(canvas)
    , m_screen(screen)
    , m_letterPoints(letterPoints)
{
    m_font.name = "courier new";
    m_font.charset = ui::charset::Oem;
    m_font.size = letterPoints;
}

// The letters' size is measured against the cell as the surface is now
// scaled, again whenever its scale or size in pixels has changed.
const ui::FontChoice& VideotexPainter::letterFont()
{
    const double scaleHeight = m_canvas.scaleHeight();
    const double pixelHeight = m_canvas.pixelHeight();
    if (scaleHeight == m_fittedScale && pixelHeight == m_fittedPixels) {
        return m_font;
    }
    m_fittedScale = scaleHeight;
    m_fittedPixels = pixelHeight;
    const ui::FontChoice previous = m_canvas.font();
    m_font.size = m_letterPoints;
    m_canvas.setFont(m_font);
    const double height = m_canvas.textHeight();
    if (height > fittingHeight) {
        m_font.size = m_letterPoints * fittingHeight / height;
    }
    m_canvas.setFont(previous);
    return m_font;
}

void VideotexPainter::paintCell(int row, int column)
{
    if (!ecranminitel::onScreen(row, column)) {
        return;
    }
    const DisplayCell& cell = m_screen.display(row, column);
    const double left = cellLeft(column);
    const double top = cellTop(row);
    m_canvas.fillBox(left, top, left + 1, top + 1, ui::paletteColour(cell.background));
    paintContent(cell, left, top);
}

void VideotexPainter::paintCellOnBlank(int row, int column)
{
    const DisplayCell& cell = m_screen.display(row, column);
    const double left = cellLeft(column);
    const double top = cellTop(row);
    if (cell.background != defaultBackground) {
        m_canvas.fillBox(left, top, left + 1, top + 1, ui::paletteColour(cell.background));
    }
    paintContent(cell, left, top);
}

void VideotexPainter::paintContent(const DisplayCell& cell, double left, double top)
{
    const ui::Colour foreground = ui::paletteColour(cell.foreground);
    if (cell.set == charset::g1) {
        paintMosaic(left, top, cell.glyph, foreground);
    } else if (paintRule(left, top, cell.glyph, foreground)) {
        return;
    } else if (cell.glyph != 0 && cell.glyph != ' ') {
        const ui::FontChoice previous = m_canvas.font();
        const ui::Colour previousColour = m_canvas.foreColor();
        m_canvas.setFont(letterFont());
        m_canvas.setForeColor(foreground);
        m_canvas.printAt(left, top, std::string(1, static_cast<char>(cell.glyph)));
        m_canvas.setFont(previous);
        m_canvas.setForeColor(previousColour);
    }
}

void VideotexPainter::markCell(int row, int column)
{
    if (!ecranminitel::onScreen(row, column)) {
        return;
    }
    bool& changed = m_changed[static_cast<std::size_t>((row - 1) * screenColumns + (column - 1))];
    m_changedCount += changed ? 0 : 1;
    changed = true;
}

void VideotexPainter::pageScrolled()
{
    for (int row = firstPageRow; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            markCell(row, column);
        }
    }
}

void VideotexPainter::flush()
{
    if (m_changedCount == 0) {
        return;
    }
    // Most of the screen changed (a scroll moves every page row): one blank
    // over it all, then only what differs from the blank, is far cheaper
    // than a box over each cell, which must look for what it covers.
    if (m_changedCount >= screenRows * screenColumns / 2) {
        paintBlank();
        for (int row = 1; row <= screenRows; ++row) {
            for (int column = 1; column <= screenColumns; ++column) {
                paintCellOnBlank(row, column);
            }
        }
        m_changed.fill(false);
        m_changedCount = 0;
        return;
    }
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            bool& changed = m_changed[static_cast<std::size_t>((row - 1) * screenColumns + (column - 1))];
            if (changed) {
                changed = false;
                paintCell(row, column);
            }
        }
    }
    m_changedCount = 0;
}

void decodeAndPaint(ecranminitel& screen, std::string_view bytes, VideotexView& view, VideotexPainter& painter)
{
    for (const char byte : bytes) {
        decodeByte(screen, static_cast<unsigned char>(byte), view);
    }
    painter.flush();
}

void VideotexPainter::paintBlank()
{
    m_canvas.fillBox(cellLeft(1), cellTop(1), cellLeft(screenColumns + 1), cellTop(screenRows + 1),
                     ui::paletteColour(defaultBackground));
}

// The rules of the letter set (and its low line) are drawn as boxes across
// the whole cell, so
// that a row of them is one solid line (the font's glyphs, made smaller to
// fit the cell, would leave gaps), and the overline, which code page 437
// lacks, is drawn at all. False for any other glyph.
bool VideotexPainter::paintRule(double left, double top, int glyph, ui::Colour colour)
{
    constexpr double thickness = 0.1;
    switch (glyph) {
    case glyphHorizontalBar:
        m_canvas.fillBox(left, top + (1 - thickness) / 2, left + 1, top + (1 + thickness) / 2, colour);
        return true;
    case glyphVerticalBar:
        m_canvas.fillBox(left + (1 - thickness) / 2, top, left + (1 + thickness) / 2, top + 1, colour);
        return true;
    case glyphOverline:
        m_canvas.fillBox(left, top + thickness / 2, left + 1, top + thickness * 1.5, colour);
        return true;
    case glyphUnderline:
        m_canvas.fillBox(left, top + 1 - thickness * 1.5, left + 1, top + 1 - thickness / 2, colour);
        return true;
    default:
        return false;
    }
}

// The cell split in two columns of three rows; each block of the glyph is
// filled in the foreground.
void VideotexPainter::paintMosaic(double left, double top, int glyph, ui::Colour colour)
{
    const int blocks = mosaicBlocks(glyph);
    for (int block = 0; block < 6; ++block) {
        if (blocks & (1 << block)) {
            const double x = left + (block % 2) * 0.5;
            const double y = top + (block / 2) / 3.0;
            m_canvas.fillBox(x, y, x + 0.5, y + 1.0 / 3.0, colour);
        }
    }
}

} // namespace minitel
