#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/script.h"

#include <gtest/gtest.h>

#include <string>

namespace ui = platform::ui;
namespace key = platform::ui::key;
using Kind = ui::ScriptStep::Kind;

namespace {

struct StepCase
{
    const char* name;
    const char* line;
    Kind kind;
    int code;
    int shift;
    std::string text;
};

TEST(ScriptParseTest, CommandsBecomeSteps)
{
    const StepCase cases[] = {
        {"Enter", "key Enter", Kind::Key, key::Enter, 0, ""},
        {"AltH", "key Alt+H", Kind::Key, 'H', 4, ""},
        {"CtrlShift", "key Ctrl+Shift+a", Kind::Key, 'A', 3, ""},
        {"F12", "key F12", Kind::Key, key::F12, 0, ""},
        {"PgDn", "key PgDn", Kind::Key, key::PageDown, 0, ""},
        {"Esc", "key esc", Kind::Key, key::Escape, 0, ""},
        {"PrintScreen", "key PrintScreen", Kind::Key, key::PrintScreen, 0, ""},
        {"Digit", "key 5", Kind::Key, '5', 0, ""},
        {"TypeKeepsBlanks", "type  A B ", Kind::Text, 0, 0, " A B "},
        {"TypeKeepsHash", "type #12", Kind::Text, 0, 0, "#12"},
        {"TypeCrlf", "type abc\r", Kind::Text, 0, 0, "abc"},
        {"Answer", "answer Club de Paris", Kind::Answer, 0, 0, "Club de Paris"},
        {"Yes", "yes", Kind::Press, ui::answer::Yes, 0, ""},
        {"Cancel", "  cancel", Kind::Press, ui::answer::Cancel, 0, ""},
        {"Wheel", "wheel -3", Kind::Wheel, 0, 0, ""},
        {"Snap", "snap menu1", Kind::Call, 0, 0, ""},
    };
    for (const StepCase& row : cases) {
        SCOPED_TRACE(row.name);
        ui::Script script;
        ASSERT_TRUE(script.addCommand(row.line).ok());
        ASSERT_EQ(script.size(), 1u);
        const ui::ScriptStep step = script.takeNext();
        EXPECT_EQ(step.kind, row.kind);
        EXPECT_EQ(step.code, row.code);
        EXPECT_EQ(step.shift, row.shift);
        EXPECT_EQ(step.text, row.text);
    }
}

TEST(ScriptParseTest, PositionsTimesAndDates)
{
    ui::Script script;
    ASSERT_TRUE(ui::parseScript(script,
                                "# a comment\n"
                                "\n"
                                "rclick 276.5 2\n"
                                "dblclick 10 200\n"
                                "wait 1500\n"
                                "now 2024-03-05 18:59:59\n")
                    .ok());
    ASSERT_EQ(script.size(), 4u);
    ui::ScriptStep step = script.takeNext();
    EXPECT_EQ(step.kind, Kind::Click);
    EXPECT_EQ(step.button, 2);
    EXPECT_DOUBLE_EQ(step.x, 276.5);
    EXPECT_DOUBLE_EQ(step.y, 2);
    EXPECT_EQ(script.takeNext().kind, Kind::DoubleClick);
    EXPECT_EQ(script.takeNext().ms, 1500);
    step = script.takeNext();
    EXPECT_EQ(step.kind, Kind::Now);
    EXPECT_EQ(step.when.year, 2024);
    EXPECT_EQ(step.when.day, 5);
    EXPECT_EQ(step.when.hour, 18);
    EXPECT_EQ(step.when.second, 59);
}

TEST(ScriptParseTest, BadLinesAreRefusedWithTheirNumber)
{
    const char* bad[]
        = {"key F13",   "key Hyper+A", "key",   "click 10", "wait -5", "wait soon", "now 2024-13-01 10:00:00",
           "snap ../x", "yes please",  "jump 3"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        ui::Script script;
        const platform::Status parsed = ui::parseScript(script, std::string("key Enter\n") + line + "\n");
        ASSERT_FALSE(parsed.ok());
        EXPECT_EQ(parsed.error().message.rfind("ligne 2", 0), 0u) << parsed.error().message;
    }
}

} // namespace
