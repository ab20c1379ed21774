#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace divers {

// One question of a screen that runs on the prompt screen key after key:
// shows the prompt screen until its next key, with the table built afresh by
// `build` when `rebuild` is set, otherwise as it stands. Returns false when
// something else used the prompt screen meanwhile (reaffiche, reset here):
// the screen's table is gone, and the caller asks again with rebuild set.
bool askPrompt(bool rebuild, const std::function<void()>& build);

// The same step for a screen that shows its own form in place of the prompt
// screen (the main menu): built afresh by `build` when `rebuild` is set,
// then shown by `show` until its next key. Returns false when the help or
// another screen used the prompt exchange meanwhile (reaffiche, reset here).
bool askScreen(bool rebuild, const std::function<void()>& build, const std::function<void()>& show);

// Refuses an answer typed on the prompt screen: the screen is shown under a
// message box of `text` in the box `style` (a platform::ui::msgbox value),
// and the line's answer is to be replaced when the caller asks again.
void refuseAnswer(std::string_view text, int style);

// The value a line held when the director came onto it, for a screen that
// stores an answer key after key: a refused answer gives it back. note()
// runs before each answer is stored, and takes `stored` only when the
// cursor came onto a line since the last call, or the answer is of another
// line: Enter counts its arrival on the next line before the caller stores
// the answer of the line it was pressed on.
template<typename T>
class ValueOnArrival
{
public:
    void note(const T& stored);
    const T& value() const { return m_value; }
    bool operator==(const ValueOnArrival&) const = default;

private:
    int m_arrival = -1;
    int m_line = -1;
    T m_value{};
};

// How many times the prompt screen's cursor came onto a line so far.
int promptArrivals();
// The line of the answer the prompt screen last handed back (ligneprompt).
int promptLine();

template<typename T>
void ValueOnArrival<T>::note(const T& stored)
{
    if (m_arrival != promptArrivals() || m_line != promptLine()) {
        m_arrival = promptArrivals();
        m_line = promptLine();
        m_value = stored;
    }
}

// Fills the prompt table with `lines` (from line 1, the rest emptied), the
// title and the help line, the cursor on `line`.
void fillPromptTable(const std::vector<std::string>& lines, std::string_view titre, std::string_view lignebas,
                     int line);

} // namespace divers
