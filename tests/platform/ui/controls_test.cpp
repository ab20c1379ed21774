#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "tests/platform/ui/uitest.h"

#include <functional>
#include <string>
#include <vector>

namespace ui = platform::ui;
namespace key = platform::ui::key;

namespace {

// A screen with one control of each kind, laid out in the 286 x 216 grid;
// F10 (seen first through the key preview) hides it.
class ControlsForm : public ui::Form
{
public:
    ControlsForm()
        : Form("controles")
    {
    }

    ui::Label* label = nullptr;
    ui::TextBox* text = nullptr;
    ui::Button* button = nullptr;
    ui::ProgressBar* progress = nullptr;
    ui::DatePicker* date = nullptr;
    std::vector<std::string> events;
    // The controls the focus came to, in order.
    std::vector<std::string> focused;

protected:
    void Form_Load() override
    {
        setKeyPreview(true);
        events.clear();
        text = &addTextBox();
        text->move(10, 10, 60, 10);
        text->setMaxLength(5);
        text->onChange = [this] { events.push_back("change " + text->text()); };
        button = &addButton();
        button->move(10, 30, 40, 12);
        button->setCaption("Valider");
        button->onClick = [this] { events.push_back("click"); };
        date = &addDatePicker();
        date->move(10, 60, 60, 12);
        date->setValue({2024, 3, 15});
        date->onChange = [this] { events.push_back("date " + date->text()); };
        label = &addLabel();
        label->move(10, 80, 80, 10);
        label->setCaption("Etiquette");
        progress = &addProgressBar();
        progress->move(10, 100, 80, 8);
        focused.clear();
        text->onGotFocus = [this] { focused.push_back("text"); };
        button->onGotFocus = [this] { focused.push_back("button"); };
        date->onGotFocus = [this] { focused.push_back("date"); };
    }
    void Form_KeyDown(int& KeyCode, int) override
    {
        if (KeyCode == key::F10) {
            hide();
            KeyCode = 0;
        }
    }
    void Form_MouseDown(int Button, int, double X, double Y) override
    {
        events.push_back("form " + std::to_string(Button) + " " + std::to_string(int(X)) + ","
                         + std::to_string(int(Y)));
    }
};

using ControlsTest = UiTest;

TEST_F(ControlsTest, TextBoxEditsWithinItsLengthAndReportsChanges)
{
    ControlsForm form;
    script().type("abcdefg"); // the first control has the focus
    script().key(key::Left);
    script().key(key::Backspace);
    script().key(key::F10);
    form.showModal();
    EXPECT_EQ(form.text->text(), "abce");
    EXPECT_EQ(form.events.front(), "change a");
    EXPECT_EQ(form.events.back(), "change abce");
}

TEST_F(ControlsTest, TextSetByTheProgramPutsTheCaretAtItsStart)
{
    ControlsForm form;
    form.load();
    form.text->setMaxLength(0);
    script().type("a");
    // Set while the director edits the box: nothing selected, the caret first.
    script().call([&form] { form.text->setText("ROUX"); });
    script().call([&form] { EXPECT_EQ(form.text->selStart(), 0); });
    script().call([&form] { EXPECT_EQ(form.text->selLength(), 0); });
    script().type("9");
    script().key(key::End);
    script().type("!");
    script().key(key::F10);
    form.showModal();
    EXPECT_EQ(form.text->text(), "9ROUX!");
}

TEST_F(ControlsTest, BoxEnteredByKeyboardHasItsTextSelectedAndAClickPlacesTheCaret)
{
    // The box proposes "32" and holds 3 characters; each row brings the
    // focus to it from the button, then types.
    struct Row
    {
        const char* name;
        std::function<void(ui::Script&, ControlsForm&)> enter;
        std::vector<int> keys; // before the typing
        const char* typed;
        const char* expected;
    };
    const auto tabBack = [](ui::Script& s, ControlsForm&) { s.key(key::Tab, ui::shift::Shift); };
    const auto program = [](ui::Script& s, ControlsForm& f) { s.call([&f] { f.setFocus(*f.text); }); };
    const Row rows[] = {
        {"TabReplaces", tabBack, {}, "40", "40"},
        {"ProgramFocusReplaces", program, {}, "40", "40"},
        {"FullBoxTakesTheFirstDigit", program, {}, "7", "7"},
        {"BackspaceErasesTheSelection", tabBack, {key::Backspace}, "", ""},
        {"DeleteErasesTheSelection", program, {key::Delete}, "", ""},
        {"LeftGoesToTheStart", tabBack, {key::Left}, "7", "732"},
        {"RightGoesToTheEnd", tabBack, {key::Right}, "7", "327"},
        {"ClickAtTheEnd", [](ui::Script& s, ControlsForm&) { s.click(69, 15); }, {}, "7", "327"},
        {"ClickAtTheStart", [](ui::Script& s, ControlsForm&) { s.click(10.2, 15); }, {}, "7", "732"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ControlsForm form;
        form.load();
        form.text->setMaxLength(3);
        form.text->setText("32");
        form.setFocus(*form.button);
        row.enter(script(), form);
        for (int k : row.keys) {
            script().key(k);
        }
        script().type(row.typed);
        script().key(key::F10);
        form.showModal();
        EXPECT_EQ(form.focusedControl(), form.text);
        EXPECT_EQ(form.text->text(), row.expected);
        form.unload();
    }
}

TEST_F(ControlsTest, ButtonClicksByMouseAndByKey)
{
    ControlsForm form;
    script().click(20, 35);      // on the button: takes the focus
    script().key(key::Enter);    // Enter on the focused button
    script().click(20, 120);     // on the form itself
    script().rightClick(20, 35); // the right button is no click
    script().key(key::F10);
    form.showModal();
    EXPECT_EQ(form.events, (std::vector<std::string>{"click", "click", "form 1 20,120"}));
}

TEST_F(ControlsTest, TabMovesTheFocusInCreationOrder)
{
    ControlsForm form;
    form.show();
    EXPECT_EQ(form.focusedControl(), form.text);
    script().key(key::Tab);
    script().key(key::Tab);
    script().key(key::F10);
    form.showModal();
    EXPECT_EQ(form.focusedControl(), form.date);
}

TEST_F(ControlsTest, EveryWayTheFocusMovesTellsTheControl)
{
    ControlsForm form;
    script().key(key::Tab);                   // button
    script().key(key::Tab, ui::shift::Shift); // back to the text
    script().key(key::Tab, ui::shift::Shift); // round to the date
    script().click(20, 35);                   // the button
    script().click(20, 35);                   // already there: nothing new
    script().click(20, 120);                  // the form itself keeps the focus
    script().call([&form] { form.setFocus(*form.text); });
    script().key(key::F10);
    form.showModal();
    EXPECT_EQ(form.focused, (std::vector<std::string>{"text", "button", "text", "date", "button", "text"}));
}

TEST_F(ControlsTest, TabOutOfTheTabOrderReachesTheFocusedControl)
{
    ControlsForm form;
    form.show();
    for (const auto& control : form.controls()) {
        if (control.get() != form.button) {
            control->setTabStop(false);
        }
    }
    form.text->onKeyDown = [&form](int& KeyCode, int) { form.events.push_back("key " + std::to_string(KeyCode)); };
    script().key(key::Tab);
    script().key(key::F10);
    form.showModal();
    // One control left in the order: the focus stays and the box sees Tab.
    EXPECT_EQ(form.focusedControl(), form.text);
    EXPECT_EQ(form.events, (std::vector<std::string>{"key 9"}));
}

TEST_F(ControlsTest, DatePickerTakesTypedDigitsAndSteps)
{
    struct Row
    {
        const char* name;
        std::vector<std::string> commands;
        std::string expected;
    };
    const Row rows[] = {
        {"DayTyped", {"type 07"}, "07/03/2024"},
        {"WholeDateTyped", {"type 01022025"}, "01/02/2025"},
        {"OneDigitTakenByUp", {"type 9", "key Up", "key Down"}, "09/03/2024"},
        {"MonthStepKeepsTheDayValid", {"type 31", "key Down"}, "29/02/2024"},
        {"LeapDay", {"type 29", "type 02"}, "29/02/2024"},
        {"SlashesAfterFullFields", {"type 25/08/2026"}, "25/08/2026"},
        {"SlashesAfterShortFields", {"type 5/8/2026"}, "05/08/2026"},
        {"DotsAfterFullFields", {"type 25.08.2026"}, "25/08/2026"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ControlsForm form;
        form.show();
        form.setFocus(*form.date);
        for (const std::string& command : row.commands) {
            ASSERT_TRUE(script().addCommand(command).ok());
        }
        script().key(key::F10);
        form.showModal();
        EXPECT_EQ(form.date->text(), row.expected);
        EXPECT_EQ(form.events.back(), "date " + row.expected);
        form.unload();
    }
}

TEST_F(ControlsTest, SnapshotListsControlTexts)
{
    ControlsForm form;
    form.show();
    form.progress->setValue(150);
    EXPECT_EQ(form.progress->value(), 100);
    const auto lines = form.snapshotLines();
    // The empty text box shows nothing.
    const std::vector<std::string> expected = {
        "10, 30, 000000, ms sans serif, 8.25, Valider",
        "10, 60, 000000, ms sans serif, 8.25, 15/03/2024",
        "10, 80, 000000, ms sans serif, 8.25, Etiquette",
    };
    EXPECT_EQ(lines, expected);
}

} // namespace
