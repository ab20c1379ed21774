#pragma once

#include "platform/ui/canvas.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The screens of the program are forms: full-screen (or smaller) surfaces
// that draw in their own units, react to keys, mouse and timers, and are shown
// one over the other. Only the top visible form receives keys and clicks.
namespace platform::ui {

class Control;
class Label;
class TextBox;
class Button;
class ProgressBar;
class DatePicker;
class Timer;

namespace detail {
class Dispatcher;
class UiCore;
} // namespace detail

enum class ShowMode
{
    Modeless, // returns at once
    Modal,    // returns when the form hides or unloads
};

// Lifecycle: the first show loads the form (Form_Load runs); hide keeps its
// drawing, controls and state; unload clears the drawing, destroys the
// controls and timers made at load, and the next show loads it afresh.
// A screen keeps its per-load state in members that Form_Load sets, so that
// every load starts from the same state; controls and timers are made in
// Form_Load with the add... functions.
class Form : public Canvas
{
public:
    explicit Form(std::string name);
    ~Form() override;

    // The screen's name, as messages and scripts show it.
    const std::string& name() const { return m_name; }

    void load();
    void show(ShowMode mode = ShowMode::Modeless);
    void showModal() { show(ShowMode::Modal); }
    void hide();
    void unload();
    bool isLoaded() const { return m_loaded; }
    bool isVisible() const { return m_visible; }

    // Position and size in twips; a form covers the whole screen unless set.
    void setBounds(int left, int top, int width, int height);
    void setFullScreen();
    int left() const;
    int top() const;
    int width() const;
    int height() const;
    double pixelWidth() const override;
    double pixelHeight() const override;

    // Asks for the form to be painted again (its controls changed).
    void refresh() { drawingChanged(); }

    // Keys reach the form's handlers before the control that has the focus.
    void setKeyPreview(bool preview) { m_keyPreview = preview; }

    // Controls and timers live until the form unloads.
    Label& addLabel();
    TextBox& addTextBox();
    Button& addButton();
    ProgressBar& addProgressBar();
    DatePicker& addDatePicker();
    Timer& addTimer(int intervalMs = 0);
    const std::vector<std::shared_ptr<Control>>& controls() const { return m_controls; }
    // Gives the focus to `control`: its onGotFocus runs, then what it does
    // by itself (a text box selects its whole text).
    void setFocus(Control& control);
    Control* focusedControl() const { return m_focus; }

    // What a snapshot of the form lists: the drawn texts, then the texts of
    // its visible controls, each as a snapshot line.
    std::vector<std::string> snapshotLines() const;

    // Message and input boxes answer scripted replies; other forms do not.
    virtual bool isDialog() const { return false; }
    virtual std::string dialogText() const { return {}; }
    // Presses the button of an answer (answer::Yes, ...); false when absent.
    virtual bool pressAnswer(int) { return false; }
    // Types a whole answer and confirms it; false when the form has no text.
    virtual bool enterAnswer(const std::string&) { return false; }

protected:
    virtual void Form_Load() { }
    virtual void Form_Unload() { }
    virtual void Form_KeyDown(int& KeyCode, int Shift) { (void)KeyCode, (void)Shift; }
    virtual void Form_KeyPress(int& KeyAscii) { (void)KeyAscii; }
    virtual void Form_KeyUp(int& KeyCode, int Shift) { (void)KeyCode, (void)Shift; }
    // X and Y in the form's units.
    virtual void Form_MouseDown(int Button, int Shift, double X, double Y)
    {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void Form_MouseUp(int Button, int Shift, double X, double Y)
    {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void Form_MouseMove(int Button, int Shift, double X, double Y)
    {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void Form_Click() { }
    virtual void Form_DblClick() { }
    // One call per notch: +1 toward the user (down), -1 away (up).
    virtual void Form_MouseWheel(int Direction) { (void)Direction; }

    void drawingChanged() override;

private:
    friend class detail::Dispatcher;
    friend class detail::UiCore;
    template<typename T>
    T& addControl();

    std::string m_name;
    bool m_loaded = false;
    bool m_visible = false;
    bool m_keyPreview = false;
    bool m_fullScreen = true;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    // Counts hides and unloads, so that a modal show ends when its form was
    // hidden even if something showed it again meanwhile.
    std::uint64_t m_hideCount = 0;
    std::uint64_t m_loadCount = 0;
    std::vector<std::shared_ptr<Control>> m_controls;
    std::vector<std::shared_ptr<Timer>> m_timers;
    Control* m_focus = nullptr;
};

} // namespace platform::ui
