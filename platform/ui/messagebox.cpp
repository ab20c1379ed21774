#include "platform/ui/messagebox.h"

#include "platform/ui/controls.h"
#include "platform/ui/fonts.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

constexpr Colour boxGrey = 0xC0C0C0;
constexpr Colour navy = 0x800000;
constexpr Colour white = 0xFFFFFF;
constexpr Colour black = 0x000000;

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

// The boxes' lettering grows with the screen as the screens' own fonts do.
FontChoice boxFont()
{
    const double scale = std::max(1.0, screenWidthTwips() / 9600.0);
    FontChoice font;
    font.name = "arial";
    font.size = 10 * scale;
    return font;
}

struct ButtonSpec
{
    int answer;
    const char* caption;
};

// A small window with a title band, text and a row of buttons; in pixel units.
class DialogForm : public Form
{
public:
    DialogForm(std::string name, std::string_view text, std::string_view title)
        : Form(std::move(name))
        , m_text(text)
        , m_title(title.empty() ? applicationTitle() : std::string(title))
    {
    }

    bool isDialog() const override { return true; }
    std::string dialogText() const override
    {
        std::string out;
        for (const std::string& line : splitLines(m_text)) {
            out += line + "\n";
        }
        return out;
    }
    bool pressAnswer(int answer) override
    {
        for (const ButtonSpec& choice : m_buttons) {
            if (choice.answer == answer) {
                finish(answer);
                return true;
            }
        }
        return false;
    }
    int result() const { return m_result; }

protected:
    void finish(int answer)
    {
        m_result = answer;
        unload();
    }

    double lineHeight() const { return fonts::pixelHeight(m_font); }
    double widthOf(std::string_view text) const { return fonts::pixelWidth(m_font, text); }

    // Sizes and centres the box for a body of the given pixel size, draws the
    // frame and title, and places the buttons; returns the body's top-left.
    std::pair<double, double> layout(double bodyWidth, double bodyHeight)
    {
        const double line = lineHeight();
        const double pad = std::round(line * 0.8);
        const double titleHeight = std::round(line * 1.4);
        const double buttonHeight = std::round(line * 1.6);
        double buttonWidth = line * 5;
        for (const ButtonSpec& choice : m_buttons) {
            buttonWidth = std::max(buttonWidth, widthOf(choice.caption) + 2 * pad);
        }
        const double buttonsWidth = static_cast<double>(m_buttons.size()) * (buttonWidth + pad) - pad;
        const double width = std::ceil(std::max({bodyWidth, buttonsWidth, widthOf(m_title) + pad}) + 2 * pad);
        const double height = std::ceil(titleHeight + pad + bodyHeight + pad + buttonHeight + pad);
        const double left = std::max(0.0, (screenWidthPixels() - width) / 2);
        const double top = std::max(0.0, (screenHeightPixels() - height) / 2);
        setBounds(static_cast<int>(left * twipsPerPixel), static_cast<int>(top * twipsPerPixel),
                  static_cast<int>(width * twipsPerPixel), static_cast<int>(height * twipsPerPixel));
        setScale(width, height);
        setBackColor(boxGrey);
        setFont(m_font);
        setLineWidth(1);
        box(0, 0, width - 1, height - 1, black);
        fillBox(1, 1, width - 2, titleHeight, navy);
        setForeColor(white);
        setFontBold(true);
        printAt(pad / 2, (titleHeight - line) / 2, m_title);
        setFontBold(false);
        setForeColor(black);

        double x = (width - buttonsWidth) / 2;
        const double y = height - pad - buttonHeight;
        for (const ButtonSpec& choice : m_buttons) {
            Button& button = addButton();
            button.move(x, y, buttonWidth, buttonHeight);
            button.setFont(m_font);
            button.setCaption(choice.caption);
            const int answer = choice.answer;
            button.onClick = [this, answer] { finish(answer); };
            m_buttonControls.push_back(&button);
            x += buttonWidth + pad;
        }
        return {pad, titleHeight + pad};
    }

    void focusButton(int step)
    {
        const auto count = static_cast<int>(m_buttonControls.size());
        auto at = std::find(m_buttonControls.begin(), m_buttonControls.end(), focusedControl());
        if (at == m_buttonControls.end() || count == 0) {
            return;
        }
        const int index = (static_cast<int>(at - m_buttonControls.begin()) + step + count) % count;
        setFocus(*m_buttonControls[static_cast<std::size_t>(index)]);
    }

    bool hasAnswer(int answer) const
    {
        return std::any_of(m_buttons.begin(), m_buttons.end(),
                           [&](const ButtonSpec& choice) { return choice.answer == answer; });
    }

    std::string m_text;
    std::string m_title;
    FontChoice m_font = boxFont();
    std::vector<ButtonSpec> m_buttons;
    std::vector<Button*> m_buttonControls;
    int m_result = answer::Cancel;
};

class MessageBoxForm : public DialogForm
{
public:
    MessageBoxForm(std::string_view text, int style, std::string_view title)
        : DialogForm("msgbox", text, title)
        , m_style(style)
    {
        switch (style & 7) {
        case msgbox::OkCancel:
            m_buttons = {{answer::Ok, "OK"}, {answer::Cancel, "Annuler"}};
            break;
        case msgbox::YesNoCancel:
            m_buttons = {{answer::Yes, "Oui"}, {answer::No, "Non"}, {answer::Cancel, "Annuler"}};
            break;
        case msgbox::YesNo:
            m_buttons = {{answer::Yes, "Oui"}, {answer::No, "Non"}};
            break;
        default:
            m_buttons = {{answer::Ok, "OK"}};
            break;
        }
        m_result = hasAnswer(answer::Cancel) ? answer::Cancel : m_buttons.front().answer;
    }

protected:
    void Form_Load() override
    {
        setKeyPreview(true);
        const double line = lineHeight();
        const double icon = (m_style & 0x70) ? std::round(line * 2) : 0;
        const double gap = icon > 0 ? std::round(line * 0.8) : 0;
        // A line that a count or a name makes wider than the screen breaks
        // at its blanks, so that the box and its border stay whole.
        const double room = screenWidthPixels() - 2 * std::round(line * 0.8) - icon - gap - 2;
        std::vector<std::string> lines;
        for (const std::string& given : splitLines(m_text)) {
            for (std::string& part : fittedLines(given, room)) {
                lines.push_back(std::move(part));
            }
        }
        double textWidth = 0;
        for (const std::string& text : lines) {
            textWidth = std::max(textWidth, widthOf(text));
        }
        const double textHeight = line * static_cast<double>(lines.size());
        const auto [x, y] = layout(icon + gap + textWidth, std::max(icon, textHeight));
        if (icon > 0) {
            drawIcon(x, y, icon);
        }
        double ty = y;
        for (const std::string& text : lines) {
            printAt(x + icon + gap, ty, text);
            ty += line;
        }
        if ((m_style & 0x70) == msgbox::Critical || (m_style & 0x70) == msgbox::Exclamation) {
            beep();
        }
    }

    void Form_KeyDown(int& KeyCode, int Shift) override
    {
        (void)Shift;
        switch (KeyCode) {
        case key::Escape:
            if (hasAnswer(answer::Cancel)) {
                finish(answer::Cancel);
            } else if (m_buttons.size() == 1) {
                finish(m_buttons.front().answer);
            }
            KeyCode = 0;
            break;
        case key::Left:
        case key::Up:
            focusButton(-1), KeyCode = 0;
            break;
        case key::Right:
        case key::Down:
            focusButton(1), KeyCode = 0;
            break;
        case 'O':
            if (hasAnswer(answer::Yes))
                finish(answer::Yes), KeyCode = 0;
            break;
        case 'N':
            if (hasAnswer(answer::No))
                finish(answer::No), KeyCode = 0;
            break;
        default:
            break;
        }
    }

private:
    // The line broken at its blanks into parts no wider than `room`; a word
    // wider than that stays whole on its own part.
    std::vector<std::string> fittedLines(const std::string& given, double room) const
    {
        if (widthOf(given) <= room) {
            return {given};
        }
        std::vector<std::string> parts(1);
        std::size_t start = 0;
        while (start < given.size()) {
            std::size_t end = given.find(' ', start);
            end = end == std::string::npos ? given.size() : end;
            const std::string word = given.substr(start, end - start);
            std::string& last = parts.back();
            const std::string joined = last.empty() ? word : last + " " + word;
            if (!last.empty() && widthOf(joined) > room) {
                parts.push_back(word);
            } else {
                last = joined;
            }
            start = end + 1;
        }
        return parts;
    }

    void drawIcon(double x, double y, double size)
    {
        const int kind = m_style & 0x70;
        const Colour fill = kind == msgbox::Critical ? 0x0000FF : kind == msgbox::Exclamation ? 0x00FFFF : 0xFF0000;
        const Colour ink = kind == msgbox::Exclamation ? black : white;
        const char* mark = kind == msgbox::Critical ? "X"
            : kind == msgbox::Question              ? "?"
            : kind == msgbox::Exclamation           ? "!"
                                                    : "i";
        fillBox(x, y, x + size, y + size, fill);
        setForeColor(ink);
        setFontBold(true);
        printAt(x + (size - widthOf(mark)) / 2, y + (size - lineHeight()) / 2, mark);
        setFontBold(false);
        setForeColor(black);
    }

    int m_style;
};

class InputBoxForm : public DialogForm
{
public:
    InputBoxForm(std::string_view prompt, std::string_view title, std::string_view defaultText)
        : DialogForm("inputbox", prompt, title)
        , m_default(defaultText)
    {
        m_buttons = {{answer::Ok, "OK"}, {answer::Cancel, "Annuler"}};
    }

    bool enterAnswer(const std::string& text) override
    {
        m_box->setText(text);
        finish(answer::Ok);
        return true;
    }
    std::string answerText() const { return m_answer; }

protected:
    void Form_Load() override
    {
        setKeyPreview(true);
        const std::vector<std::string> lines = splitLines(m_text);
        double textWidth = lineHeight() * 18;
        for (const std::string& line : lines) {
            textWidth = std::max(textWidth, widthOf(line));
        }
        const double line = lineHeight();
        const double boxHeight = std::round(line * 1.4);
        const double textHeight = line * static_cast<double>(lines.size());
        // The text box is made first so that it takes the focus.
        m_box = &addTextBox();
        const auto [x, y] = layout(textWidth, textHeight + line / 2 + boxHeight);
        m_box->move(x, y + textHeight + line / 2, textWidth, boxHeight);
        m_box->setFont(m_font);
        m_box->setText(m_default);
        // What is typed follows the proposed answer, which the director
        // edits rather than retypes: the box takes the focus here, so that
        // showing the form does not select the answer.
        setFocus(*m_box);
        m_box->setSelStart(static_cast<int>(m_default.size()));
        double ty = y;
        for (const std::string& text : lines) {
            printAt(x, ty, text);
            ty += line;
        }
    }

    void Form_KeyDown(int& KeyCode, int Shift) override
    {
        (void)Shift;
        if (KeyCode == key::Enter && focusedControl() == m_box) {
            finish(answer::Ok);
            KeyCode = 0;
        } else if (KeyCode == key::Escape) {
            finish(answer::Cancel);
            KeyCode = 0;
        }
    }

    void Form_Unload() override { m_answer = m_result == answer::Ok && m_box ? m_box->text() : std::string(); }

private:
    std::string m_default;
    std::string m_answer;
    TextBox* m_box = nullptr;
};

} // namespace

int msgBox(std::string_view text, int style, std::string_view title)
{
    MessageBoxForm form(text, style, title);
    form.showModal();
    return form.result();
}

std::string inputBox(std::string_view prompt, std::string_view title, std::string_view defaultText)
{
    InputBoxForm form(prompt, title, defaultText);
    form.showModal();
    return form.answerText();
}

} // namespace platform::ui
