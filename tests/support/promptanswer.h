#pragma once

#include "core/prompt/genemenu.h"

#include "platform/ui/displaylist.h"

#include <cmath>
#include <string>

// The text the prompt screen draws in the answer box of line k ("" when it
// draws none), read from its display list.
inline std::string shownAnswer(int k)
{
    const divers::PromptLayout& l = genemenuForm().layout();
    std::string shown;
    for (const platform::ui::DrawItem& item : genemenuForm().displayList().items()) {
        if (item.kind == platform::ui::DrawItem::Kind::Text && std::abs(item.x1 - (l.answerLeft + 2)) < 1e-6
            && std::abs(item.y1 - (l.lineTop(k) + 0.1 * l.size.hauteurligne)) < 1e-6) {
            shown = item.text;
        }
    }
    return shown;
}
