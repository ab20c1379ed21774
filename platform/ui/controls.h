#pragma once

#include "platform/ui/displaylist.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Controls placed on a form in the form's units: label, text box, button,
// picture, list, progress bar and date picker. They draw themselves, take
// the focus where it makes sense, and report keys, clicks and changes through
// handlers a screen sets.
namespace platform::ui {

class Form;

namespace detail {
class Painter;
} // namespace detail

class Control
{
public:
    explicit Control(Form& form);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& form() const { return *m_form; }

    // Position and size in the form's units.
    void move(double left, double top, double width, double height);
    double left() const { return m_left; }
    double top() const { return m_top; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    bool contains(double x, double y) const;

    void setVisible(bool visible);
    bool visible() const { return m_visible; }
    void setEnabled(bool enabled);
    bool enabled() const { return m_enabled; }
    // A control out of the Tab order is not reached by Tab; when no two
    // controls of the form are in it, Tab reaches the focused control's
    // handlers as a key.
    void setTabStop(bool tabStop) { m_tabStop = tabStop; }
    bool tabStop() const { return m_tabStop; }
    void setFont(const FontChoice& font);
    const FontChoice& font() const { return m_font; }
    void setFontName(std::string_view name);
    void setFontSize(double points);
    void setFontBold(bool bold);
    void setForeColor(Colour colour);
    Colour foreColor() const { return m_foreColor; }
    void setBackColor(Colour colour);
    Colour backColor() const { return m_backColor; }

    virtual bool acceptsFocus() const { return false; }
    bool hasFocus() const;
    // The text a snapshot lists for the control; empty for none.
    virtual std::string snapshotText() const { return {}; }

    // Handlers a screen sets; the key handlers may change or clear (0) the key.
    std::function<void(int& KeyCode, int Shift)> onKeyDown;
    std::function<void(int& KeyAscii)> onKeyPress;
    std::function<void(int& KeyCode, int Shift)> onKeyUp;
    // X and Y in the form's units, from the control's top-left corner.
    std::function<void(int Button, int Shift, double X, double Y)> onMouseDown;
    std::function<void(int Button, int Shift, double X, double Y)> onMouseUp;
    std::function<void(int Button, int Shift, double X, double Y)> onMouseMove;
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void()> onChange;
    // Runs when the focus comes to the control, whatever brought it (Tab,
    // Shift+Tab, a click, Form::setFocus).
    std::function<void()> onGotFocus;

    // What the control does by itself when the focus comes to it, after
    // onGotFocus; a click then goes on to defaultMouseDown.
    virtual void focusArrived() { }

    // What the control does by itself with a key or a click, after the
    // handlers above; called by the input dispatcher.
    virtual void defaultKeyDown(int keyCode, int shift);
    virtual void defaultKeyPress(int keyAscii);
    virtual void defaultMouseDown(int button, double x, double y);
    virtual void defaultClick();
    virtual void defaultDblClick();

    // Paints the control; internal to platform/ui.
    virtual void paint(detail::Painter& painter) const = 0;

protected:
    void changed();
    void fireChange();

private:
    Form* m_form;
    double m_left = 0;
    double m_top = 0;
    double m_width = 20;
    double m_height = 10;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_tabStop = true;
    FontChoice m_font;
    Colour m_foreColor = 0x000000;
    Colour m_backColor = 0xC0C0C0;
};

enum class Alignment
{
    Left,
    Center,
    Right,
};

class Label : public Control
{
public:
    explicit Label(Form& form);
    void setCaption(std::string_view caption);
    const std::string& caption() const { return m_caption; }
    void setAlignment(Alignment alignment);
    Alignment alignment() const { return m_alignment; }
    // A transparent label shows the form's drawing behind its text.
    void setTransparent(bool transparent);
    bool transparent() const { return m_transparent; }
    std::string snapshotText() const override { return m_caption; }
    void paint(detail::Painter& painter) const override;

private:
    std::string m_caption;
    Alignment m_alignment = Alignment::Left;
    bool m_transparent = false;
};

// One line of editable text; the insertion point and the selection are byte
// positions. Entered by the keyboard (Tab, Enter handled by a screen, the
// program moving the focus), the box has its whole text selected, so that
// the first character typed replaces a proposed value; a click places the
// caret where it lands; a text set by the program puts the caret at its
// start with nothing selected.
class TextBox : public Control
{
public:
    explicit TextBox(Form& form);
    void setText(std::string_view text);
    const std::string& text() const { return m_text; }
    // 0: no limit.
    void setMaxLength(int length) { m_maxLength = length; }
    int maxLength() const { return m_maxLength; }
    // Moves the caret and selects nothing.
    void setSelStart(int position);
    int selStart() const { return m_selStart; }
    // Selects the whole text, as a box does when it takes the focus, so
    // that what is typed next replaces it.
    void selectAll();
    int selLength() const { return m_selLength; }
    bool acceptsFocus() const override { return true; }
    std::string snapshotText() const override { return m_text; }
    void focusArrived() override;
    void defaultKeyDown(int keyCode, int shift) override;
    void defaultKeyPress(int keyAscii) override;
    void defaultMouseDown(int button, double x, double y) override;
    void paint(detail::Painter& painter) const override;

private:
    // Pixels between the box's edges and its text: where it is painted and
    // where a click finds its caret.
    static constexpr double textInset = 3;

    // Removes the selected bytes, the caret where they began; false when
    // nothing was selected.
    bool eraseSelection();
    // The byte position nearest to `x`, in the form's units from the box's
    // left edge.
    int positionAt(double x) const;

    std::string m_text;
    int m_maxLength = 0;
    int m_selStart = 0;
    int m_selLength = 0;
};

// A push button: a click, or Enter or Space while it has the focus, runs onClick.
class Button : public Control
{
public:
    explicit Button(Form& form);
    void setCaption(std::string_view caption);
    const std::string& caption() const { return m_caption; }
    bool acceptsFocus() const override { return true; }
    std::string snapshotText() const override { return m_caption; }
    void defaultKeyDown(int keyCode, int shift) override;
    void paint(detail::Painter& painter) const override;

private:
    std::string m_caption;
};

class ProgressBar : public Control
{
public:
    explicit ProgressBar(Form& form);
    void setRange(double minimum, double maximum);
    void setValue(double value);
    double value() const { return m_value; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    void paint(detail::Painter& painter) const override;

private:
    double m_minimum = 0;
    double m_maximum = 100;
    double m_value = 0;
};

struct CalendarDate
{
    int year = 2000;
    int month = 1;
    int day = 1;
    bool operator==(const CalendarDate&) const = default;
};

// A date shown as DD/MM/YYYY with one field (day, month, year) current:
// Left and Right change the field, Up and Down step it, digits typed replace
// it and are taken when the field is full or when a step key is pressed.
// Every change of the date runs onChange.
class DatePicker : public Control
{
public:
    explicit DatePicker(Form& form);
    void setValue(const CalendarDate& date);
    const CalendarDate& value() const { return m_value; }
    std::string text() const;
    // 0 day, 1 month, 2 year.
    int field() const { return m_field; }
    // Takes the digits typed into the current field, as a step key would,
    // without stepping.
    void commit() { commitTyped(); }
    bool acceptsFocus() const override { return true; }
    std::string snapshotText() const override { return text(); }
    void defaultKeyDown(int keyCode, int shift) override;
    void defaultKeyPress(int keyAscii) override;
    void paint(detail::Painter& painter) const override;

private:
    void commitTyped();
    void step(int delta);

    CalendarDate m_value;
    int m_field = 0;
    std::string m_typed;
    // The field was left because its digits filled it, by the last key.
    bool m_advancedByDigits = false;
};

// Whether a date exists in the Gregorian calendar.
bool isValidDate(const CalendarDate& date);

} // namespace platform::ui
