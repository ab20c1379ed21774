#pragma once

#include "platform/ui/form.h"
#include "platform/ui/screen.h"
#include "platform/ui/script.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The state behind the screen: the forms shown, the input queue, the
// timers, the script and the window. Internal to platform/ui.
namespace platform::ui {
class Control;
class Timer;
} // namespace platform::ui

namespace platform::ui::detail {

// One unit of input, handed whole to the form on top when its turn comes.
struct InputEvent
{
    enum class Kind
    {
        Key, // KeyDown, then KeyPress when ascii >= 0, then KeyUp
        MouseMove,
        MouseDown,
        MouseUp,     // a real release: MouseUp then Click
        Click,       // a scripted click: move, down, up, click
        DoubleClick, // scripted: a click, then DblClick and MouseUp; real: DblClick
        Wheel,
        Press,  // a box's button (answer::...)
        Answer, // an input box's text
    };
    Kind kind = Kind::Key;
    int code = 0;
    int shift = 0;
    int ascii = -1;
    bool keyDown = true;
    bool keyUp = true;
    int button = 0;
    double x = 0;
    double y = 0;
    bool pixels = false; // x, y in screen pixels rather than the top form's units
    int count = 0;
    std::string text;
};

// The KeyPress character a key gives with its modifiers, or -1 for none.
int asciiForKey(int code, int shift);

class UiCore
{
public:
    static UiCore& get();
    ~UiCore();

    void start(int* argc, char** argv, const UiOptions& options);
    void stop();
    bool started() const { return m_started; }
    bool scripted() const { return m_options.scripted; }
    const std::string& title() const { return m_options.title; }

    int screenWidth() const { return m_width; }
    int screenHeight() const { return m_height; }

    // Forms.
    void formLoaded(Form& form);
    void formUnloaded(Form& form);
    void formShown(Form& form);
    void formHidden(Form& form);
    void formDestroyed(Form& form);
    Form* top() const;
    const std::vector<Form*>& stack() const { return m_stack; }
    void runModal(Form& form);
    void requestRepaint();

    // Input.
    void enqueue(InputEvent event);
    int runLoop();
    void quit(int code);
    void setEndHandler(std::function<void(int)> handler) { m_endHandler = std::move(handler); }
    std::function<void(int)> endHandler() const { return m_endHandler; }
    void setScriptEndHandler(std::function<void(const std::string&)> handler)
    {
        m_scriptEndHandler = std::move(handler);
    }
    Script& script() { return m_script; }
    void beep();
    int beepCount() const { return m_beeps; }

    // Answers that reached no box wait for the next box that opens.
    bool takePendingAnswer(InputEvent& event);

    // Timers.
    void addTimer(const std::shared_ptr<Timer>& timer);
    void removeTimersOf(const Form& form);
    void timersChanged();
    void fireDueTimers();
    void advanceTime(std::int64_t ms);

private:
    UiCore();
    void pumpOnce(const Form* waiting);
    void runStep(ScriptStep step);
    void scriptEnded(const Form* waiting);
    void dispatch(const InputEvent& event);

    struct QtPart;
    std::unique_ptr<QtPart> m_qt;
    UiOptions m_options;
    bool m_started = false;
    int m_width = 1024;
    int m_height = 768;
    std::vector<Form*> m_loaded;
    std::vector<Form*> m_stack; // visible forms, bottom first
    std::deque<InputEvent> m_queue;
    std::deque<InputEvent> m_pendingAnswers;
    std::vector<std::shared_ptr<Timer>> m_timers;
    Script m_script;
    std::function<void(int)> m_endHandler;
    std::function<void(const std::string&)> m_scriptEndHandler;
    bool m_quitting = false;
    int m_quitCode = 0;
    int m_beeps = 0;
};

// Hands one unit of input to a form and its controls, in the order the
// screens expect (form before focused control when the form previews keys).
class Dispatcher
{
public:
    static void key(Form& form, const InputEvent& event);
    static void mouse(Form& form, const InputEvent& event);
    static void load(Form& form) { form.Form_Load(); }
    static void unload(Form& form) { form.Form_Unload(); }

private:
    static bool stillTarget(const Form& form, std::uint64_t loads);
    static Control* controlAt(Form& form, double x, double y);
};

} // namespace platform::ui::detail
