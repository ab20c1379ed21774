#pragma once

#include "platform/ui/displaylist.h"

#include <string>
#include <string_view>

// A drawing surface in its own units (286 x 216 unless set otherwise): the
// drawing commands the screens use, recorded in a display list. Fonts are
// sized in points and measured in device pixels, whatever the scale.
namespace platform::ui {

class Canvas
{
public:
    Canvas();
    virtual ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The units the width and height of the surface span.
    void setScale(double width, double height);
    double scaleWidth() const { return m_scaleWidth; }
    double scaleHeight() const { return m_scaleHeight; }

    // Clears the drawing and puts the current position back at (0, 0).
    void cls();
    void line(double x1, double y1, double x2, double y2, Colour colour);
    // A rectangle outline from corner (x1, y1) to (x2, y2) in the line width.
    void box(double x1, double y1, double x2, double y2, Colour colour);
    void fillBox(double x1, double y1, double x2, double y2, Colour colour);
    // Text at the current position in the current font and colour; the
    // position then moves to the end of the text, on the same line.
    void print(std::string_view text);
    // The same, then the position goes to the start of the next line.
    void printLine(std::string_view text = {});
    void printAt(double x, double y, std::string_view text);
    // Measures of a text in the current font, in units.
    double textWidth(std::string_view text) const;
    double textHeight(std::string_view text = "X") const;

    void setFont(const FontChoice& font) { m_font = font; }
    const FontChoice& font() const { return m_font; }
    void setFontName(std::string_view name) { m_font.name = name; }
    void setFontSize(double points) { m_font.size = points; }
    void setFontBold(bool bold) { m_font.bold = bold; }
    void setFontUnderline(bool underline) { m_font.underline = underline; }
    void setFontCharset(int set) { m_font.charset = set; }
    void setForeColor(Colour colour) { m_foreColor = colour; }
    Colour foreColor() const { return m_foreColor; }
    void setBackColor(Colour colour);
    Colour backColor() const { return m_backColor; }
    // Line width in device pixels.
    void setLineWidth(int pixels) { m_lineWidth = pixels < 1 ? 1 : pixels; }
    int lineWidth() const { return m_lineWidth; }
    void moveTo(double x, double y);
    void setCurrentX(double x) { m_currentX = x; }
    void setCurrentY(double y) { m_currentY = y; }
    double currentX() const { return m_currentX; }
    double currentY() const { return m_currentY; }

    const DisplayList& displayList() const { return m_list; }

    // Size in device pixels of the area the scale spans.
    virtual double pixelWidth() const = 0;
    virtual double pixelHeight() const = 0;

protected:
    // Back to a blank surface with the default pen, font and scale.
    void resetCanvas();
    // Called after every change of what the surface shows.
    virtual void drawingChanged() { }

private:
    double unitsPerPixelX() const;
    double unitsPerPixelY() const;
    void addText(std::string_view text);

    DisplayList m_list;
    FontChoice m_font;
    double m_scaleWidth = 286;
    double m_scaleHeight = 216;
    double m_currentX = 0;
    double m_currentY = 0;
    Colour m_foreColor = 0x000000;
    Colour m_backColor = 0xC0C0C0;
    int m_lineWidth = 1;
};

} // namespace platform::ui
