#pragma once

#include "platform/ui/canvas.h"
#include "transfer/minitel/videotexdecoder.h"

#include <array>
#include <string_view>

// Paints the display model of a Minitel screen on a drawing surface whose
// unit is one character cell (the Minitel window's 54 x 26 scale): each
// cell is filled in its background, then gets its letter in "courier new"
// (code page 437 glyphs) or its mosaic drawn as blocks, in its foreground.
// Changed cells and scrolls are only noted as they are decoded; flush()
// paints each noted cell once, as the model then holds it, so that a burst
// of scrolls costs no more than the cells it leaves on the screen.
namespace minitel {

// Where the cell of row r, column c has its top-left corner: x = c + 0.2,
// y = r - 0.5, in cells. The window's cursor mark uses the same offsets.
constexpr double cellOffsetX = 0.2;
constexpr double cellOffsetY = -0.5;
double cellLeft(int column);
double cellTop(int row);

class VideotexPainter : public VideotexView
{
public:
    // letterPoints: the size of the letters (15 x the display scale in the
    // window), lowered on a screen whose cells are too short for it, so that
    // every glyph stays inside its cell and a repaint covers it.
    VideotexPainter(platform::ui::Canvas& canvas, const ecranminitel& screen, double letterPoints);

    void cellChanged(int row, int column) override { markCell(row, column); }
    // Both leave an empty (black) screen, painted at once: the cells noted
    // before are painted over it by the next flush.
    void screenCleared() override { paintBlank(); }
    void pageStarted() override { paintBlank(); }
    void pageScrolled() override;

    // Paints the cells changed since the last flush.
    void flush();

    void paintCell(int row, int column);
    void paintBlank();

    const platform::ui::FontChoice& letterFont();

private:
    void paintMosaic(double left, double top, int glyph, platform::ui::Colour colour);
    bool paintRule(double left, double top, int glyph, platform::ui::Colour colour);
    void markCell(int row, int column);
    // A cell on a blank screen: its box only when its background is not
    // the blank's.
    void paintCellOnBlank(int row, int column);
    // The letter, rule or mosaic of a cell whose box is painted.
    void paintContent(const DisplayCell& cell, double left, double top);

    std::array<bool, screenRows * screenColumns> m_changed{};
    int m_changedCount = 0;

    platform::ui::Canvas& m_canvas;
    const ecranminitel& m_screen;
    double m_letterPoints;
    platform::ui::FontChoice m_font;
    double m_fittedScale = 0; // the scale and pixel height m_font was fitted to
    double m_fittedPixels = 0;
};

// Decodes a chunk of the stream into the screen, telling `view` (which
// forwards the changes to `painter`), then paints what the chunk changed.
void decodeAndPaint(ecranminitel& screen, std::string_view bytes, VideotexView& view, VideotexPainter& painter);

} // namespace minitel
