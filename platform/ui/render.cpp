/*
 * Draws the forms and their controls with QPainter, on the window's painter or into an image.
 * paintScreen goes through UiCore's stack and calls paintForm for each form; renderForm and
 * renderScreen do the same painting on a canvasImage. paintForm builds a Painter that maps the
 * form's own units to device pixels, then lays down the background, the display list and the
 * visible controls, in that order, so each layer covers the one before. The controls' paint
 * methods get their rectangle from controlRect and draw mostly through Painter's fill, bevel and
 * textIn.
 */
#include "platform/ui/painter.h"

#include "platform/ui/controls.h"
#include "platform/ui/fonts_qt.h"
#include "platform/ui/form.h"
#include "platform/ui/screen.h"
#include "platform/ui/uicore.h"

#include <QImage>
#include <QPen>

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform::ui::detail {

constexpr Colour grey = 0x808080;
constexpr Colour white = 0xFFFFFF;

// A Colour keeps red in its lowest byte, then green, then blue, so 0x800000 becomes QColor(0, 0,
// 128), a dark blue. Bits above the third byte are dropped.
QColor toQColor(Colour colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

// The scale is the form's extent in its own units: 200 pixels for a scaleWidth of 3000 put x =
// 1500 at 100 pixels from the left edge. A scale of zero or less counts one unit as one pixel
// instead of dividing by it. The QPainter is only referred to, so it must outlive this object.
Painter::Painter(QPainter& painter, const QRectF& pixels, double scaleWidth, double scaleHeight)
    : m_painter(painter)
    , m_pixels(pixels)
    , m_sx(scaleWidth > 0 ? pixels.width() / scaleWidth : 1)
    , m_sy(scaleHeight > 0 ? pixels.height() / scaleHeight : 1)
{
}

QPointF Painter::map(double x, double y) const
{
    return {m_pixels.left() + x * m_sx, m_pixels.top() + y * m_sy};
}

// The corners may come in either order: they are sorted before mapping, so a box given from bottom
// right to top left yields the same rectangle.
QRectF Painter::mapRect(double x1, double y1, double x2, double y2) const
{
    return QRectF(map(std::min(x1, x2), std::min(y1, y2)), map(std::max(x1, x2), std::max(y1, y2)));
}

void Painter::fill(const QRectF& rect, Colour colour)
{
    m_painter.fillRect(rect, toQColor(colour));
}

void Painter::text(const QPointF& topLeft, const FontChoice& font, Colour colour, std::string_view bytes)
{
    const fonts::QtFont& qt = fonts::qtFont(font);
    m_painter.setFont(qt.font);
    m_painter.setPen(toQColor(colour));
    // Qt places text by its baseline, so the ascent is added to make topLeft the top of the
    // letters.
    m_painter.drawText(QPointF(topLeft.x(), topLeft.y() + qt.metrics.ascent()), fonts::displayText(font, bytes));
}

void Painter::textIn(const QRectF& rect, const FontChoice& font, Colour colour, std::string_view bytes, int alignment)
{
    // Saving and restoring keeps the clip set here, and the font and pen, from reaching whatever
    // is drawn next.
    m_painter.save();
    // Within a clip already set (the highlighted field of a date), not over it.
    m_painter.setClipRect(rect, m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    m_painter.setFont(fonts::qtFont(font).font);
    m_painter.setPen(toQColor(colour));
    m_painter.drawText(rect, alignment, fonts::displayText(font, bytes));
    m_painter.restore();
}

void Painter::bevel(const QRectF& rect, bool raised)
{
    const QColor light = toQColor(white);
    const QColor dark = toQColor(grey);
    // One pixel less at the right and bottom puts those two lines inside the rectangle: for one
    // from 0 to 10 they fall on pixel 9, the last it covers.
    const QRectF r = rect.adjusted(0, 0, -1, -1);
    m_painter.setPen(QPen(raised ? light : dark, 1));
    m_painter.drawLine(r.topLeft(), r.topRight());
    m_painter.drawLine(r.topLeft(), r.bottomLeft());
    // The second pair is drawn last and so takes the two corners it shares with the first.
    m_painter.setPen(QPen(raised ? dark : light, 1));
    m_painter.drawLine(r.bottomLeft(), r.bottomRight());
    m_painter.drawLine(r.topRight(), r.bottomRight());
}

// Items are painted in list order, later ones over earlier ones. Positions are mapped to pixels
// first, so line widths are not stretched by the form's scale.
void Painter::paintList(const DisplayList& list)
{
    for (const DrawItem& item : list.items()) {
        switch (item.kind) {
        case DrawItem::Kind::Text:
            text(map(item.x1, item.y1), item.font, item.colour, item.text);
            break;
        case DrawItem::Kind::Box: {
            const QRectF rect = mapRect(item.x1, item.y1, item.x2, item.y2);
            if (item.filled) {
                m_painter.fillRect(rect, toQColor(item.colour));
            } else {
                QPen pen(toQColor(item.colour), item.lineWidth);
                // Qt's default join cuts the corners off, which shows on a thick outline; a miter
                // join keeps them square.
                pen.setJoinStyle(Qt::MiterJoin);
                m_painter.setPen(pen);
                m_painter.setBrush(Qt::NoBrush);
                m_painter.drawRect(rect);
            }
            break;
        }
        case DrawItem::Kind::Line: {
            QPen pen(toQColor(item.colour), item.lineWidth);
            // Qt's default square cap would lengthen the line by half its width at both ends.
            pen.setCapStyle(Qt::FlatCap);
            m_painter.setPen(pen);
            m_painter.drawLine(map(item.x1, item.y1), map(item.x2, item.y2));
            break;
        }
        }
    }
}

} // namespace platform::ui::detail

namespace platform::ui {

using detail::Painter;
using detail::toQColor;

namespace {

constexpr Colour grey = 0x808080;
constexpr Colour white = 0xFFFFFF;
constexpr Colour navy = 0x800000;

QRectF controlRect(const Painter& painter, const Control& control)
{
    return painter.mapRect(control.left(), control.top(), control.left() + control.width(),
                           control.top() + control.height());
}

Colour textColour(const Control& control)
{
    return control.enabled() ? control.foreColor() : grey;
}

} // namespace

void Label::paint(Painter& painter) const
{
    const QRectF rect = controlRect(painter, *this);
    // A transparent label skips the fill, so the display list and the controls painted before it
    // show through.
    if (!m_transparent) {
        painter.fill(rect, backColor());
    }
    const int horizontal = m_alignment == Alignment::Center ? Qt::AlignHCenter
        : m_alignment == Alignment::Right                   ? Qt::AlignRight
                                                            : Qt::AlignLeft;
    painter.textIn(rect, font(), textColour(*this), m_caption, horizontal | Qt::AlignTop);
}

void TextBox::paint(Painter& painter) const
{
    const QRectF rect = controlRect(painter, *this);
    painter.fill(rect, backColor());
    painter.bevel(rect, false);
    const QRectF inner = rect.adjusted(textInset, 1, -textInset, -1);
    painter.textIn(inner, font(), textColour(*this), m_text, Qt::AlignLeft | Qt::AlignVCenter);
    // The selection and the caret are drawn for the focused box only.
    if (!hasFocus()) {
        return;
    }
    const auto& qt = fonts::qtFont(font());
    const std::string_view text(m_text);
    // Selection start and length count bytes of m_text, not pixels or display characters. The
    // start must not lie beyond the end of the text, or substr throws.
    const auto start = static_cast<std::size_t>(m_selStart);
    // The caret's position is the width of the text before it, measured on the same display text
    // that textIn draws, so it falls between the right two letters.
    const double caret = inner.left() + qt.metrics.horizontalAdvance(fonts::displayText(font(), text.substr(0, start)));
    if (m_selLength > 0) {
        // The selection in the desktop's highlight: white on navy.
        const std::string_view selected = text.substr(start, static_cast<std::size_t>(m_selLength));
        const double to = caret + qt.metrics.horizontalAdvance(fonts::displayText(font(), selected));
        // The band ends at the inner edge at the latest, so a long selection does not run over the
        // bevel. The selected text is then drawn a second time, on top of the band.
        const QRectF band(caret, inner.top(), std::min(to, inner.right()) - caret, inner.height());
        painter.fill(band, 0x800000);
        painter.textIn(band, font(), 0xFFFFFF, selected, Qt::AlignLeft | Qt::AlignVCenter);
        return;
    }
    const double middle = inner.center().y();
    const double half = qt.metrics.height() / 2;
    painter.qt().setPen(QPen(toQColor(foreColor()), 1));
    painter.qt().drawLine(QPointF(caret, middle - half), QPointF(caret, middle + half));
}

void Button::paint(Painter& painter) const
{
    const QRectF rect = controlRect(painter, *this);
    painter.fill(rect, backColor());
    painter.bevel(rect, true);
    painter.textIn(rect, font(), textColour(*this), m_caption, Qt::AlignCenter);
    if (hasFocus()) {
        QPen pen(toQColor(0), 1, Qt::DotLine);
        painter.qt().setPen(pen);
        painter.qt().setBrush(Qt::NoBrush);
        // A one-pixel outline also covers the pixel at its right and bottom edge, hence 4 there
        // against 3: both sides keep a margin of three pixels.
        painter.qt().drawRect(rect.adjusted(3, 3, -4, -4));
    }
}

void ProgressBar::paint(Painter& painter) const
{
    const QRectF rect = controlRect(painter, *this);
    painter.fill(rect, backColor());
    const double span = m_maximum - m_minimum;
    // An empty or reversed range shows an empty bar rather than dividing by zero. With a range of
    // 0 to 200, a value of 50 fills a quarter of the inner width.
    const double part = span > 0 ? (m_value - m_minimum) / span : 0;
    const QRectF inner = rect.adjusted(2, 2, -2, -2);
    painter.fill(QRectF(inner.left(), inner.top(), inner.width() * part, inner.height()), navy);
    painter.bevel(rect, false);
}

void DatePicker::paint(Painter& painter) const
{
    const QRectF rect = controlRect(painter, *this);
    painter.fill(rect, backColor());
    painter.bevel(rect, false);
    std::string shown = text();
    if (!m_typed.empty()) {
        // The date text is laid out as two characters, a separator, two characters, a separator
        // and four characters, so the fields start at 0, 3 and 6. This must agree with what text()
        // returns, and with the same two lines in the focus branch below.
        const std::size_t start = m_field == 0 ? 0 : m_field == 1 ? 3 : 6;
        const std::size_t width = m_field == 2 ? 4 : 2;
        // What has been typed so far stands in for the field, padded on the left: "7" in field 1
        // shows as " 7", "19" in field 2 as "  19". The min keeps the unsigned subtraction from
        // wrapping when more was typed than the field holds.
        std::string typed = std::string(width - std::min(width, m_typed.size()), ' ') + m_typed;
        shown.replace(start, width, typed.substr(0, width));
    }
    const QRectF inner = rect.adjusted(3, 1, -3, -1);
    if (hasFocus()) {
        const auto& qt = fonts::qtFont(font());
        const std::size_t start = m_field == 0 ? 0 : m_field == 1 ? 3 : 6;
        const std::size_t width = m_field == 2 ? 4 : 2;
        const double x0 = qt.metrics.horizontalAdvance(QString::fromStdString(shown.substr(0, start)));
        const double w = qt.metrics.horizontalAdvance(QString::fromStdString(shown.substr(start, width)));
        const double top = inner.center().y() - qt.metrics.height() / 2;
        painter.fill(QRectF(inner.left() + x0, top, w, qt.metrics.height()), navy);
        painter.textIn(inner, font(), textColour(*this), shown, Qt::AlignLeft | Qt::AlignVCenter);
        // The whole text is drawn again in white, clipped to the highlighted field, rather than
        // the field alone: the letters then fall exactly where the first drawing put them. It
        // relies on textIn narrowing an existing clip instead of replacing it.
        painter.qt().save();
        painter.qt().setClipRect(QRectF(inner.left() + x0, top, w, qt.metrics.height()));
        painter.textIn(inner, font(), white, shown, Qt::AlignLeft | Qt::AlignVCenter);
        painter.qt().restore();
        return;
    }
    painter.textIn(inner, font(), textColour(*this), shown, Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace platform::ui

namespace platform::ui::detail {

// Forms and the screen

namespace {

void paintForm(QPainter& qt, const Form& form, const QRectF& pixels)
{
    qt.save();
    // Nothing a form draws can spill outside its own rectangle; the restore at the end lifts the
    // clip for the next form.
    qt.setClipRect(pixels);
    Painter painter(qt, pixels, form.scaleWidth(), form.scaleHeight());
    painter.fill(pixels, form.backColor());
    painter.paintList(form.displayList());
    for (const auto& control : form.controls()) {
        if (control->visible()) {
            control->paint(painter);
        }
    }
    qt.restore();
}

// What unmap needs to release a canvas. QImage passes its cleanup function a single pointer, so
// both values travel in one heap object.
struct Mapping
{
    void* address;
    std::size_t length;
};

// QImage calls this once the last copy sharing the pixels is gone, so an image may be returned and
// copied freely. It also frees the Mapping made in canvasImage.
void unmap(void* info)
{
    const auto* mapping = static_cast<Mapping*>(info);
    ::munmap(mapping->address, mapping->length);
    delete mapping;
}

// An image to paint on, its memory mapped in one call rather than page by
// page as the painting first touches it: on a virtual machine each page's
// first touch is a trap costing microseconds, which for a screen's three
// megabytes came to more than the painting itself. Small images, and any
// mapping refused, are made the usual way.
QImage canvasImage(int width, int height)
{
    // RGB32 takes four bytes a pixel, so rows follow each other without padding.
    const std::size_t bytesPerLine = 4 * static_cast<std::size_t>(width);
    const std::size_t length = bytesPerLine * static_cast<std::size_t>(height);
    // The limit is 262144 bytes, or 65536 pixels: a 256 by 256 image is mapped, a 320 by 200 one
    // (256000 bytes) is not.
    if (length >= 256 * 1024) {
        void* address
            = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (address != MAP_FAILED) {
            return QImage(static_cast<uchar*>(address), width, height, static_cast<qsizetype>(bytesPerLine),
                          QImage::Format_RGB32, unmap, new Mapping{address, length});
        }
    }
    // These pixels start out uninitialised, unlike the mapped ones, which are zero. A caller has
    // to fill the whole image before drawing on it.
    return QImage(width, height, QImage::Format_RGB32);
}

} // namespace

QImage renderForm(const Form& form)
{
    // At least one pixel each way, because a QImage without width or height is null and cannot be
    // painted on.
    const int width = std::max(1, static_cast<int>(std::lround(form.pixelWidth())));
    const int height = std::max(1, static_cast<int>(std::lround(form.pixelHeight())));
    QImage image = canvasImage(width, height);
    QPainter qt(&image);
    paintForm(qt, form, QRectF(0, 0, width, height));
    return image;
}

void paintScreen(QPainter& qt)
{
    qt.fillRect(QRectF(0, 0, screenWidthPixels(), screenHeightPixels()), Qt::black);
    // The stack runs from the bottom form to the top one, so painting in its order lets the upper
    // forms cover the lower.
    for (const Form* form : UiCore::get().stack()) {
        // Positions are kept in twips, sizes already come in pixels: a left of 1500 is pixel 100.
        // Dividing as doubles keeps the fraction of a pixel.
        const QRectF pixels(static_cast<double>(form->left()) / twipsPerPixel,
                            static_cast<double>(form->top()) / twipsPerPixel, form->pixelWidth(), form->pixelHeight());
        paintForm(qt, *form, pixels);
    }
}

QImage renderScreen()
{
    QImage image = canvasImage(std::max(1, screenWidthPixels()), std::max(1, screenHeightPixels()));
    QPainter qt(&image);
    paintScreen(qt);
    return image;
}

} // namespace platform::ui::detail
