/*
 * Holds the state and built-in behaviour of a form's controls. A setter here stores its value and
 * has the form refreshed through changed(); edits of text or date go through fireChange(), which
 * also runs onChange. That handler runs inside the edit and may call back into the control, so the
 * fields must agree with each other before fireChange(). TextBox keeps its caret and selection
 * within the text, and DatePicker keeps m_value a valid date.
 */
#include "platform/ui/controls.h"

#include "platform/ui/fonts.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace platform::ui {

// Control

Control::Control(Form& form)
    : m_form(&form)
{
}

Control::~Control() = default;

void Control::move(double left, double top, double width, double height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    changed();
}

bool Control::contains(double x, double y) const
{
    // The left and top edges belong to the control, the right and bottom ones don't, so two
    // controls that touch never both claim a point.
    return x >= m_left && x < m_left + m_width && y >= m_top && y < m_top + m_height;
}

void Control::setVisible(bool visible)
{
    m_visible = visible;
    changed();
}

void Control::setEnabled(bool enabled)
{
    m_enabled = enabled;
    changed();
}

void Control::setFont(const FontChoice& font)
{
    m_font = font;
    changed();
}

void Control::setFontName(std::string_view name)
{
    m_font.name = name;
    changed();
}

void Control::setFontSize(double points)
{
    m_font.size = points;
    changed();
}

void Control::setFontBold(bool bold)
{
    m_font.bold = bold;
    changed();
}

void Control::setForeColor(Colour colour)
{
    m_foreColor = colour;
    changed();
}

void Control::setBackColor(Colour colour)
{
    m_backColor = colour;
    changed();
}

bool Control::hasFocus() const
{
    // The form holds the focus, so a control keeps no flag of its own that could disagree.
    return m_form->focusedControl() == this;
}

void Control::defaultKeyDown(int, int) { }
void Control::defaultKeyPress(int) { }
void Control::defaultMouseDown(int, double, double) { }

void Control::defaultClick()
{
    // Calling an empty std::function throws, and a screen may leave a handler unset.
    if (onClick) {
        onClick();
    }
}

void Control::defaultDblClick()
{
    if (onDblClick) {
        onDblClick();
    }
}

// Refreshes the whole form, not just this control's area.
void Control::changed()
{
    m_form->refresh();
}

void Control::fireChange()
{
    changed();
    if (onChange) {
        onChange();
    }
}

// Label

Label::Label(Form& form)
    : Control(form)
{
}

void Label::setCaption(std::string_view caption)
{
    m_caption = caption;
    changed();
}

void Label::setAlignment(Alignment alignment)
{
    m_alignment = alignment;
    changed();
}

void Label::setTransparent(bool transparent)
{
    m_transparent = transparent;
    changed();
}

// TextBox

TextBox::TextBox(Form& form)
    : Control(form)
{
    setBackColor(0xFFFFFF);
}

void TextBox::setText(std::string_view text)
{
    // Setting the same text leaves caret and selection alone and runs no onChange, so a handler
    // that sets the text again doesn't loop once the text settles.
    if (m_text == text) {
        return;
    }
    m_text = text;
    // Text set by the program puts the caret at its start, as the screens
    // expect: a key typed next goes before what the box shows.
    m_selStart = 0;
    m_selLength = 0;
    fireChange();
}

void TextBox::setSelStart(int position)
{
    // Clamping here lets the arrow keys pass -1 or one past the end without a check of their own.
    m_selStart = std::clamp(position, 0, static_cast<int>(m_text.size()));
    m_selLength = 0;
    changed();
}

void TextBox::selectAll()
{
    m_selStart = 0;
    m_selLength = static_cast<int>(m_text.size());
    changed();
}

void TextBox::focusArrived()
{
    selectAll();
}

bool TextBox::eraseSelection()
{
    if (m_selLength == 0) {
        return false;
    }
    // The caret needs no move, as m_selStart is already where the removed bytes began.
    m_text.erase(static_cast<std::size_t>(m_selStart), static_cast<std::size_t>(m_selLength));
    m_selLength = 0;
    fireChange();
    return true;
}

void TextBox::defaultKeyDown(int keyCode, int)
{
    const int length = static_cast<int>(m_text.size());
    // An arrow over a selection leaves the caret at the selection's edge.
    const int selEnd = m_selStart + m_selLength;
    // Read before the switch, since setSelStart() drops the selection.
    const bool selection = m_selLength > 0;
    switch (keyCode) {
    case key::Left:
        setSelStart(selection ? m_selStart : m_selStart - 1);
        break;
    case key::Right:
        setSelStart(selection ? selEnd : m_selStart + 1);
        break;
    case key::Home:
        setSelStart(0);
        break;
    case key::End:
        setSelStart(length);
        break;
    case key::Delete:
        // Delete removes either the selection or one byte after the caret, not both; at the end of
        // the text it does nothing.
        if (!eraseSelection() && m_selStart < length) {
            m_text.erase(static_cast<std::size_t>(m_selStart), 1);
            fireChange();
        }
        break;
    default:
        break;
    }
}

void TextBox::defaultKeyPress(int keyAscii)
{
    if (keyAscii == key::Backspace) {
        if (!eraseSelection() && m_selStart > 0) {
            m_text.erase(static_cast<std::size_t>(m_selStart - 1), 1);
            // The caret steps back before fireChange(), so that onChange sees it within the
            // shortened text.
            --m_selStart;
            fireChange();
        }
        return;
    }
    // Each character is stored as one byte, so larger codes don't fit, and control codes aren't
    // text.
    if (keyAscii < 32 || keyAscii > 255) {
        return;
    }
    // What is typed replaces the selection.
    eraseSelection();
    // Tested after the selection is gone, so a full box still accepts a replacement: with a limit
    // of 3 and "abc" selected, typing x gives "x". When a selection is replaced, onChange runs for
    // the removal and again for the insertion.
    if (m_maxLength > 0 && static_cast<int>(m_text.size()) >= m_maxLength) {
        return;
    }
    m_text.insert(static_cast<std::size_t>(m_selStart), 1, static_cast<char>(keyAscii));
    ++m_selStart;
    fireChange();
}

void TextBox::defaultMouseDown(int button, double x, double)
{
    if (button == button::Left) {
        setSelStart(positionAt(x));
    }
}

// Measures the text up to each position and keeps the closest to the click. With two pixels to a
// unit, x = 10 is 20 pixels, less the inset 17; if the prefixes measure 8, 16 and 24, the result
// is 2. On a tie the earlier position stays.
int TextBox::positionAt(double x) const
{
    const double pixels = x * form().pixelWidth() / form().scaleWidth() - textInset;
    int best = 0;
    double bestDistance = std::abs(pixels);
    for (int k = 1; k <= static_cast<int>(m_text.size()); ++k) {
        const double distance = std::abs(
            fonts::pixelWidth(font(), std::string_view(m_text).substr(0, static_cast<std::size_t>(k))) - pixels);
        if (distance < bestDistance) {
            best = k;
            bestDistance = distance;
        }
    }
    return best;
}

// Button

Button::Button(Form& form)
    : Control(form)
{
}

void Button::setCaption(std::string_view caption)
{
    m_caption = caption;
    changed();
}

void Button::defaultKeyDown(int keyCode, int)
{
    // Goes through defaultClick(), so keyboard and mouse run the same onClick.
    if (keyCode == key::Enter || keyCode == key::Space) {
        defaultClick();
    }
}

// ProgressBar

ProgressBar::ProgressBar(Form& form)
    : Control(form)
{
}

void ProgressBar::setRange(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    // std::clamp needs its lower bound not above its upper one. The max() ensures that for a
    // reversed range too: setRange(10, 5) puts the value at 10.
    m_value = std::clamp(m_value, m_minimum, std::max(m_minimum, m_maximum));
    changed();
}

void ProgressBar::setValue(double value)
{
    m_value = std::clamp(value, m_minimum, std::max(m_minimum, m_maximum));
    changed();
}

// DatePicker

bool isValidDate(const CalendarDate& date)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes the table below.
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1) {
        return false;
    }
    // Century years are leap only when divisible by 400: 2000 is, 1900 isn't.
    const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    const int last = days[date.month - 1] + (date.month == 2 && leap ? 1 : 0);
    return date.day <= last;
}

namespace {

int daysInMonth(int year, int month)
{
    // Asks isValidDate() for days 31 to 29, so the leap year rule stays in one place; 28 needs no
    // test.
    for (int day = 31; day > 28; --day) {
        if (isValidDate({year, month, day})) {
            return day;
        }
    }
    return 28;
}

} // namespace

DatePicker::DatePicker(Form& form)
    : Control(form)
{
    setBackColor(0xFFFFFF);
}

void DatePicker::setValue(const CalendarDate& date)
{
    // An impossible date is ignored silently, and an equal one runs no onChange.
    if (!isValidDate(date) || date == m_value) {
        return;
    }
    m_value = date;
    fireChange();
}

std::string DatePicker::text() const
{
    // The text takes 10 characters and a terminator, as the year has at most four digits.
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", m_value.day, m_value.month, m_value.year);
    return text;
}

void DatePicker::commitTyped()
{
    // std::stoi throws on empty text. Otherwise m_typed holds one to four digits, which fit an
    // int.
    if (m_typed.empty()) {
        return;
    }
    const int number = std::stoi(m_typed);
    // Cleared before setValue(), whose onChange could call commit() and take the same digits
    // twice.
    m_typed.clear();
    CalendarDate date = m_value;
    if (m_field == 0) {
        date.day = number;
    } else if (m_field == 1) {
        date.month = number;
    } else {
        // A year below 100 counts from 2000: 24 becomes 2024.
        date.year = number < 100 ? 2000 + number : number;
    }
    // A new month or year may be too short for the day, which then drops to the last one: 31/01
    // with month 2 typed gives 28/02, or 29/02 in a leap year. A day typed too high, or month 13,
    // is discarded.
    if (!isValidDate(date) && m_field != 0 && isValidDate({date.year, date.month, 1})) {
        date.day = daysInMonth(date.year, date.month);
    }
    if (isValidDate(date)) {
        setValue(date);
    }
    // Needed even when the date stays the same, because the typed digits are gone.
    changed();
}

void DatePicker::step(int delta)
{
    CalendarDate date = m_value;
    if (m_field == 0) {
        const int last = daysInMonth(date.year, date.month);
        // Wraps within the month; adding last keeps the remainder from going negative. In a 31-day
        // month, 31 stepped up gives 1, and 1 stepped down gives 31.
        date.day = (date.day - 1 + delta + last) % last + 1;
    } else if (m_field == 1) {
        // December stepped up becomes January of the same year.
        date.month = (date.month - 1 + delta + 12) % 12 + 1;
        date.day = std::min(date.day, daysInMonth(date.year, date.month));
    } else {
        // Years stop at the limits isValidDate() accepts instead of wrapping.
        date.year = std::clamp(date.year + delta, 1, 9999);
        date.day = std::min(date.day, daysInMonth(date.year, date.month));
    }
    setValue(date);
}

void DatePicker::defaultKeyDown(int keyCode, int)
{
    if (keyCode == key::Left || keyCode == key::Right || keyCode == key::Up || keyCode == key::Down) {
        m_advancedByDigits = false;
    }
    switch (keyCode) {
    case key::Left:
        // Must run before m_field moves, since commitTyped() uses it to decide which part the
        // digits replace.
        commitTyped();
        m_field = std::max(0, m_field - 1);
        changed();
        break;
    case key::Right:
        commitTyped();
        m_field = std::min(2, m_field + 1);
        changed();
        break;
    case key::Up:
        commitTyped();
        step(1);
        break;
    case key::Down:
        commitTyped();
        step(-1);
        break;
    default:
        break;
    }
}

void DatePicker::defaultKeyPress(int keyAscii)
{
    // A separator typed just after a field filled by its digits closes that
    // field, which is already closed: the next field stays the one typed.
    const bool advanced = std::exchange(m_advancedByDigits, false);
    if (keyAscii < '0' || keyAscii > '9') {
        if ((keyAscii == '/' || keyAscii == '.') && !advanced) {
            commitTyped();
            m_field = std::min(2, m_field + 1);
            changed();
        }
        return;
    }
    m_typed += static_cast<char>(keyAscii);
    const std::size_t full = m_field == 2 ? 4 : 2;
    if (m_typed.size() >= full) {
        commitTyped();
        // Set before m_field moves on, so a full month still counts. After the year it is false,
        // and the field stays on the year.
        m_advancedByDigits = m_field < 2;
        m_field = std::min(2, m_field + 1);
    }
    changed();
}

} // namespace platform::ui
