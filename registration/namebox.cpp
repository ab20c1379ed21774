#include "registration/namebox.h"

#include "core/players/namelookup.h"
#include "registration/identification.h"

#include "platform/ui/controls.h"

namespace inscriptionm {

bool endsWithDigit(std::string_view text)
{
    return !text.empty() && text.back() >= '0' && text.back() <= '9';
}

void selectWhole(platform::ui::TextBox* box)
{
    if (box && box->hasFocus()) {
        box->selectAll();
    }
}

void switchScope(platform::ui::TextBox& box, bool& refreshing)
{
    int& mode = state::identification.moderecherche;
    switch (mode) {
    case 10:
        mode = 0;
        break;
    case 11:
        mode = 1;
        break;
    default:
        mode = mode == 0 ? 1 : 0;
        break;
    }
    state::recherchenom.premiereligne = 0;
    const std::string& text = box.text();
    const bool held = refreshing;
    refreshing = true;
    box.setText(text.substr(0, text.empty() ? 0 : text.size() - 1));
    refreshing = held;
    box.setSelStart(static_cast<int>(box.text().size()));
}

bool followScopeMark(platform::ui::TextBox& box, bool& refreshing, const std::function<void()>& showScope)
{
    if (box.text().empty() || box.text().back() != '$') {
        return false;
    }
    switchScope(box, refreshing);
    showScope();
    return true;
}

void typeScopeMark(platform::ui::TextBox& box)
{
    box.setText(box.text() + "$");
}

} // namespace inscriptionm
