#pragma once

#include "platform/basic/clock.h"
#include "platform/basic/result.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// Scripted input: the keys, text, clicks, wheel turns, passing of time and
// box answers that a test or the script runner feeds the program instead of
// a person. Modal waits take the next step when no input is waiting.
namespace platform::ui {

struct ScriptStep
{
    enum class Kind
    {
        Key,         // code, shift
        Text,        // text: each byte typed
        Click,       // button, x, y in the top form's units
        DoubleClick, // x, y
        Wheel,       // count: notches, positive toward the user
        Wait,        // ms of virtual time
        Answer,      // text: the next input box's answer
        Press,       // code: the answer::... button of the next box
        Now,         // when: the clock's new date and time
        Call,        // call: run by the program's loop (snapshots)
    };
    Kind kind = Kind::Key;
    int code = 0;
    int shift = 0;
    int button = 1;
    int count = 0;
    double x = 0;
    double y = 0;
    std::int64_t ms = 0;
    std::string text;
    platform::basic::DateTime when;
    std::function<void()> call;
};

class Script
{
public:
    void key(int code, int shift = 0);
    void type(std::string_view text);
    void click(double x, double y, int button = 1);
    void rightClick(double x, double y) { click(x, y, 2); }
    void doubleClick(double x, double y);
    void wheel(int notches);
    void wait(std::int64_t ms);
    void answer(std::string_view text);
    void press(int answerButton);
    void now(const platform::basic::DateTime& when);
    void call(std::function<void()> step);

    // One command of the script language (see parseScript); snap writes
    // into snapFolder.
    platform::Status addCommand(std::string_view line);
    void setSnapFolder(std::string folder) { m_snapFolder = std::move(folder); }

    bool empty() const { return m_steps.empty(); }
    std::size_t size() const { return m_steps.size(); }
    ScriptStep takeNext();
    void clear() { m_steps.clear(); }

private:
    std::deque<ScriptStep> m_steps;
    std::string m_snapFolder = ".";
};

// Adds the commands of a script text, one per line ("#" at the start of a
// line makes it a comment): now YYYY-MM-DD HH:MM:SS; key NAME with NAME
// Enter, Esc, F1..F12, Up, Down, Left, Right, PgUp, PgDn, Home, End, Ins,
// Del, Backspace, Tab, Space, PrintScreen, Pause, a letter or a digit, optionally
// after Shift+, Ctrl+, Alt+; type TEXT; click X Y; rclick X Y; dblclick X Y;
// wheel N; wait MS; answer TEXT; yes; no; ok; cancel; snap NAME. The error
// names the line.
platform::Status parseScript(Script& script, std::string_view text);

// The key code and modifiers of a key name of the script language.
struct KeyName
{
    int code = 0;
    int shift = 0;
};
platform::Result<KeyName> parseKeyName(std::string_view name);

// The script of the running program (scripted runs only).
Script& script();

// A scripted wait that finds no input and no script left.
class ScriptExhausted : public std::runtime_error
{
public:
    explicit ScriptExhausted(const std::string& screen);
    const std::string& screen() const { return m_screen; }

private:
    std::string m_screen;
};

// What a scripted wait does when the script is used up; the handler gets the
// waiting screen's name. Without a handler (or when it returns) the wait
// throws ScriptExhausted, which fails a test at once with the screen's name.
void setScriptEndHandler(std::function<void(const std::string& screen)> handler);

} // namespace platform::ui
