/*
 * Turns drawing calls into items of a display list, placed in the canvas's own units, and keeps a
 * current position that lines, boxes and text move along. Text is measured in device pixels and
 * converted through unitsPerPixelX() and unitsPerPixelY(). Public calls that alter the picture end
 * with drawingChanged(), so a derived class hears of them once the list and position are up to
 * date.
 */
#include "platform/ui/canvas.h"

#include "platform/ui/fonts.h"

namespace platform::ui {

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::setScale(double width, double height)
{
    m_scaleWidth = width;
    m_scaleHeight = height;
}

void Canvas::cls()
{
    // Font, colours, line width and scale survive; resetCanvas() restores those too.
    m_list.clear();
    m_currentX = 0;
    m_currentY = 0;
    drawingChanged();
}

void Canvas::line(double x1, double y1, double x2, double y2, Colour colour)
{
    m_list.add(LineItem{x1, y1, x2, y2, colour, m_lineWidth});
    m_currentX = x2;
    m_currentY = y2;
    drawingChanged();
}

void Canvas::box(double x1, double y1, double x2, double y2, Colour colour)
{
    m_list.add(BoxItem{x1, y1, x2, y2, colour, false, m_lineWidth});
    m_currentX = x2;
    m_currentY = y2;
    drawingChanged();
}

void Canvas::fillBox(double x1, double y1, double x2, double y2, Colour colour)
{
    // The last two arguments are half a device pixel in canvas units: 0.25 across when 286 units
    // span 572 pixels.
    m_list.addCoveringBox(BoxItem{x1, y1, x2, y2, colour, true, m_lineWidth}, unitsPerPixelX() / 2,
                          unitsPerPixelY() / 2);
    m_currentX = x2;
    m_currentY = y2;
    drawingChanged();
}

void Canvas::print(std::string_view text)
{
    addText(text);
    drawingChanged();
}

void Canvas::printLine(std::string_view text)
{
    const double height = textHeight();
    // Empty text records no item but still moves the position down one line.
    if (!text.empty()) {
        addText(text);
    }
    m_currentX = 0;
    m_currentY += height;
    drawingChanged();
}

void Canvas::printAt(double x, double y, std::string_view text)
{
    moveTo(x, y);
    print(text);
}

double Canvas::textWidth(std::string_view text) const
{
    return fonts::pixelWidth(m_font, text) * unitsPerPixelX();
}

double Canvas::textHeight(std::string_view) const
{
    // The height depends on the font alone, so the text passed in has no effect.
    return fonts::pixelHeight(m_font) * unitsPerPixelY();
}

void Canvas::setBackColor(Colour colour)
{
    m_backColor = colour;
    drawingChanged();
}

void Canvas::moveTo(double x, double y)
{
    m_currentX = x;
    m_currentY = y;
}

void Canvas::resetCanvas()
{
    // These values repeat the member defaults in the class and must change with them. No
    // drawingChanged() is sent from here.
    m_list.clear();
    m_font = FontChoice{};
    m_scaleWidth = 286;
    m_scaleHeight = 216;
    m_currentX = 0;
    m_currentY = 0;
    m_foreColor = 0x000000;
    m_backColor = 0xC0C0C0;
    m_lineWidth = 1;
}

double Canvas::unitsPerPixelX() const
{
    const double pixels = pixelWidth();
    // A surface without a size gives 0 instead of a division by zero, and its text then measures
    // 0.
    return pixels > 0 ? m_scaleWidth / pixels : 0;
}

double Canvas::unitsPerPixelY() const
{
    const double pixels = pixelHeight();
    return pixels > 0 ? m_scaleHeight / pixels : 0;
}

// Copies the current font and colour into the item, so later changes affect only later text.
// Callers send drawingChanged() themselves.
void Canvas::addText(std::string_view text)
{
    TextItem item;
    item.x = m_currentX;
    item.y = m_currentY;
    item.width = textWidth(text);
    item.height = textHeight();
    item.colour = m_foreColor;
    item.font = m_font;
    item.text = text;
    m_currentX += item.width;
    m_list.add(std::move(item));
}

} // namespace platform::ui
