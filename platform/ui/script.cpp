/*
 * Turns script text into a queue of ScriptSteps that is later taken from the front, one step at a
 * time. parseScript cuts the text into lines and addCommand parses each, adding its step through
 * the same methods that code can call directly, such as key, type and click. Parsing carries
 * nothing out: even a snapshot is stored as a function to be called when its turn comes. Errors
 * are returned as results, with the offending line quoted and, from parseScript, numbered.
 */
#include "platform/ui/script.h"

#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"
#include "platform/ui/uicore.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace platform::ui {
namespace {

std::string lowered(std::string_view text)
{
    std::string out;
    for (char c : text) {
        // tolower is undefined for negative values, which accented bytes are where char is signed,
        // hence the cast.
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// The number must take up the whole text: "12x" and an empty text both fail. from_chars ignores
// the locale, so the decimal sign is a point.
bool parseNumber(std::string_view text, double& value)
{
    text = trimmed(text);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool parseInteger(std::string_view text, std::int64_t& value)
{
    text = trimmed(text);
    // from_chars does not accept a leading plus sign, so "+3" is read as "3". A value too large
    // for 64 bits is reported as a failure.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Splits at the first space and lets parseNumber trim the rest, so "10   20" is accepted, while
// "10 20 30" fails because "20 30" is not one number.
bool parsePoint(std::string_view text, double& x, double& y)
{
    text = trimmed(text);
    const std::size_t space = text.find(' ');
    return space != std::string_view::npos && parseNumber(text.substr(0, space), x)
        && parseNumber(text.substr(space + 1), y);
}

// "YYYY-MM-DD HH:MM:SS"
bool parseDateTime(std::string_view text, platform::basic::DateTime& when)
{
    const std::string s(trimmed(text));
    // Catches anything after the seconds: a seventh field is then read and the count is no longer
    // 6.
    char extra = 0;
    const int fields = std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &when.year, &when.month, &when.day,
                                   &when.hour, &when.minute, &when.second, &extra);
    when.millisecond = 0;
    return fields == 6 && when.month >= 1 && when.month <= 12 && when.day >= 1 && when.day <= 31 && when.hour < 24
        && when.minute < 60 && when.second < 60;
}

platform::Error badLine(std::string_view line, const std::string& why)
{
    return makeError(Error::Code::BadFormat, why + " : " + std::string(line));
}

} // namespace

// Case and surrounding blanks do not matter, and modifiers may come in any order. "Ctrl+Shift+F5"
// sets both bits, leaves "f5" and ends as key::F1 + 4.
platform::Result<KeyName> parseKeyName(std::string_view name)
{
    KeyName key;
    std::string rest = lowered(trimmed(name));
    for (;;) {
        if (rest.rfind("shift+", 0) == 0) {
            key.shift |= shift::Shift;
            rest.erase(0, 6);
        } else if (rest.rfind("ctrl+", 0) == 0) {
            key.shift |= shift::Ctrl;
            rest.erase(0, 5);
        } else if (rest.rfind("alt+", 0) == 0) {
            key.shift |= shift::Alt;
            rest.erase(0, 4);
        } else {
            break;
        }
    }
    static const struct
    {
        const char* name;
        int code;
    } named[] = {
        {"enter", key::Enter},         {"esc", key::Escape},  {"up", key::Up},       {"down", key::Down},
        {"left", key::Left},           {"right", key::Right}, {"pgup", key::PageUp}, {"pgdn", key::PageDown},
        {"home", key::Home},           {"end", key::End},     {"ins", key::Insert},  {"del", key::Delete},
        {"backspace", key::Backspace}, {"tab", key::Tab},     {"space", key::Space}, {"printscreen", key::PrintScreen},
        {"pause", key::Pause}};
    for (const auto& entry : named) {
        if (rest == entry.name) {
            key.code = entry.code;
            return key;
        }
    }
    // At least two characters, so that a lone "f" reaches the letter branch below. "f13" passes
    // the length test but not the range, and ends as an unknown key.
    if (rest.size() >= 2 && rest.size() <= 3 && rest[0] == 'f') {
        std::int64_t number = 0;
        if (parseInteger(std::string_view(rest).substr(1), number) && number >= 1 && number <= 12) {
            key.code = key::F1 + static_cast<int>(number) - 1;
            return key;
        }
    }
    if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
        // Letters and digits use the ASCII code of the capital, so "a" gives 65, the same code a
        // real key gets in the window.
        key.code = std::toupper(static_cast<unsigned char>(rest[0]));
        return key;
    }
    return makeError(Error::Code::BadFormat, "touche inconnue : " + std::string(name));
}

void Script::key(int code, int shift)
{
    ScriptStep step;
    step.kind = ScriptStep::Kind::Key;
    step.code = code;
    step.shift = shift;
    m_steps.push_back(std::move(step));
}

void Script::type(std::string_view text)
{
    ScriptStep step;
    step.kind = ScriptStep::Kind::Text;
    step.text = text;
    m_steps.push_back(std::move(step));
}

void Script::click(double x, double y, int button)
{
    ScriptStep step;
    step.kind = ScriptStep::Kind::Click;
    step.x = x;
    step.y = y;
    step.button = button;
    m_steps.push_back(std::move(step));
}

void Script::doubleClick(double x, double y)
{
    ScriptStep step;
    step.kind = ScriptStep::Kind::DoubleClick;
    step.x = x;
    step.y = y;
    m_steps.push_back(std::move(step));
}

void Script::wheel(int notches)
{
    ScriptStep step;
    step.kind = ScriptStep::Kind::Wheel;
    step.count = notches;
    m_steps.push_back(std::move(step));
}

void Script::wait(std::int64_t ms)
{
    ScriptStep step;
    step.kind = ScriptStep::Kind::Wait;
    step.ms = ms;
    m_steps.push_back(std::move(step));
}

void Script::answer(std::string_view text)
{
    ScriptStep step;
    step.kind = ScriptStep::Kind::Answer;
    step.text = text;
    m_steps.push_back(std::move(step));
}

void Script::press(int answerButton)
{
    ScriptStep step;
    step.kind = ScriptStep::Kind::Press;
    // The step's code field holds the answer button here, not a key code.
    step.code = answerButton;
    m_steps.push_back(std::move(step));
}

void Script::now(const platform::basic::DateTime& when)
{
    ScriptStep step;
    step.kind = ScriptStep::Kind::Now;
    step.when = when;
    m_steps.push_back(std::move(step));
}

void Script::call(std::function<void()> function)
{
    ScriptStep step;
    step.kind = ScriptStep::Kind::Call;
    step.call = std::move(function);
    m_steps.push_back(std::move(step));
}

// The queue must not be empty: front() on an empty one is undefined. The step is moved out before
// it is removed, so the caller owns it whatever happens to the queue while it runs.
ScriptStep Script::takeNext()
{
    ScriptStep step = std::move(m_steps.front());
    m_steps.pop_front();
    return step;
}

// Adds one step for a command, none for a blank line or one starting with #. Arguments are checked
// before anything is added, so a refused line leaves the queue as it was.
platform::Status Script::addCommand(std::string_view line)
{
    // Line ends go first because the argument is cut from line, not from the trimmed content, and
    // would otherwise carry them along.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.remove_suffix(1);
    }
    const std::string_view content = trimmed(line);
    if (content.empty() || content.front() == '#') {
        return {};
    }
    const std::size_t space = content.find(' ');
    const std::string command = lowered(content.substr(0, space));
    // The rest of the line as written: text to type keeps its blanks.
    std::string_view argument;
    if (space != std::string_view::npos) {
        // content is a view into line, so the difference of their pointers is the indent. In "
        // type ab " the indent is 2 and the space is at 4, so the argument starts at 7 and is "ab
        // " with its last blank. A command followed by blanks alone has an empty argument, as
        // trimming removed the space.
        const auto at = static_cast<std::size_t>(content.data() - line.data()) + space + 1;
        argument = line.substr(at);
    }

    if (command == "type" || command == "answer") {
        command == "type" ? type(argument) : answer(argument);
        return {};
    }
    if (command == "yes" || command == "no" || command == "ok" || command == "cancel") {
        if (!trimmed(argument).empty()) {
            return badLine(line, "argument inattendu");
        }
        press(command == "yes"      ? answer::Yes
                  : command == "no" ? answer::No
                  : command == "ok" ? answer::Ok
                                    : answer::Cancel);
        return {};
    }
    if (command == "key") {
        const auto name = parseKeyName(argument);
        if (!name) {
            return badLine(line, name.error().message);
        }
        key(name.value().code, name.value().shift);
        return {};
    }
    if (command == "click" || command == "rclick" || command == "dblclick") {
        double x = 0;
        double y = 0;
        if (!parsePoint(argument, x, y)) {
            return badLine(line, "position attendue (X Y)");
        }
        if (command == "dblclick") {
            doubleClick(x, y);
        } else {
            click(x, y, command == "click" ? 1 : 2);
        }
        return {};
    }
    if (command == "wheel" || command == "wait") {
        std::int64_t value = 0;
        // A wheel count may be negative, to turn the other way; a waiting time may not.
        if (!parseInteger(argument, value) || (command == "wait" && value < 0)) {
            return badLine(line, "nombre attendu");
        }
        command == "wheel" ? wheel(static_cast<int>(value)) : wait(value);
        return {};
    }
    if (command == "now") {
        platform::basic::DateTime when;
        if (!parseDateTime(argument, when)) {
            return badLine(line, "date attendue (AAAA-MM-JJ HH:MM:SS)");
        }
        now(when);
        return {};
    }
    if (command == "snap") {
        const std::string name(trimmed(argument));
        // The name becomes a file name inside the snapshot folder, so path separators and the two
        // directory names are refused.
        if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "."
            || name == "..") {
            return badLine(line, "nom de capture attendu");
        }
        // The folder is copied when the line is parsed: changing it later affects only snapshots
        // added afterwards, and the stored function does not depend on this Script.
        const std::string folder = m_snapFolder;
        call([folder, name] {
            const platform::Status written = snap(folder, name);
            // A stored call returns nothing, so a failed snapshot is reported on stderr and the
            // script goes on.
            if (!written) {
                std::fprintf(stderr, "bridgeclub-script: %s\n", written.error().message.c_str());
            }
        });
        return {};
    }
    return badLine(line, "commande inconnue");
}

// Stops at the first bad line; the steps of the lines before it stay in the script.
platform::Status parseScript(Script& script, std::string_view text)
{
    int number = 0;
    while (!text.empty()) {
        // Blank lines and comments count too, so the number in the message matches the line in the
        // script's text.
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack its newline: the text then becomes empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const platform::Status added = script.addCommand(line);
        if (!added) {
            return makeError(added.error().code, "ligne " + std::to_string(number) + " : " + added.error().message);
        }
    }
    return {};
}

Script& script()
{
    return detail::UiCore::get().script();
}

// The screen's name is kept beside the message so that whoever catches this need not pick it out
// of the text.
ScriptExhausted::ScriptExhausted(const std::string& screen)
    : std::runtime_error("script épuisé : l'écran \"" + screen + "\" attend une saisie")
    , m_screen(screen)
{
}

void setScriptEndHandler(std::function<void(const std::string& screen)> handler)
{
    detail::UiCore::get().setScriptEndHandler(std::move(handler));
}

} // namespace platform::ui
