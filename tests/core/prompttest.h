#pragma once

#include "core/prompt/entrees.h"
#include "core/prompt/promptstate.h"
#include "core/prompt/screenstate.h"
#include "core/session/sectionstate.h"
#include "tests/platform/ui/uitest.h"
#include "tests/support/sharedstate.h"

#include "platform/ui/displaylist.h"

#include <string>
#include <vector>

// A scripted 1024 x 768 screen with the shared prompt state, the screen
// state and the entry points fresh for each case.
class PromptTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        sharedstate::resetCore();
        state::setScreenSize(platform::ui::screenWidthTwips(), platform::ui::screenHeightTwips());
    }

    // Fills the prompt table as a calling screen does.
    static void fillTable(const std::vector<std::string>& lines, const std::string& titre = {},
                          const std::string& lignebas = {}, int ligneprompt = 1)
    {
        state::PromptExchange& p = state::echangeprompt;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            p.prompts(static_cast<long>(i) + 1) = lines[i];
        }
        p.titre = titre;
        p.lignebas = lignebas;
        p.ligneprompt = ligneprompt;
    }
};

// The last filled box drawn with its top-left corner at (x1, y1), or null.
inline const platform::ui::DrawItem* filledBoxAt(const platform::ui::DisplayList& list, double x1, double y1)
{
    const platform::ui::DrawItem* found = nullptr;
    for (const platform::ui::DrawItem& item : list.items()) {
        if (item.kind == platform::ui::DrawItem::Kind::Box && item.filled && std::abs(item.x1 - x1) < 1e-6
            && std::abs(item.y1 - y1) < 1e-6) {
            found = &item;
        }
    }
    return found;
}

// The last text drawn that reads exactly `text`, or null.
inline const platform::ui::DrawItem* lastText(const platform::ui::DisplayList& list, const std::string& text)
{
    const platform::ui::DrawItem* found = nullptr;
    for (const platform::ui::DrawItem& item : list.items()) {
        if (item.kind == platform::ui::DrawItem::Kind::Text && item.text == text) {
            found = &item;
        }
    }
    return found;
}
