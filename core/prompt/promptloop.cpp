/*
 * Asks one question per call through the shared exchange: the table is built or kept, the screen
 * waits for a key, and reaffiche decides whether the answer counts. A refusal leaves a flag for
 * the screen's next load.
 */
#include "core/prompt/promptloop.h"

#include "core/prompt/genemenu.h"
#include "core/prompt/promptstate.h"

#include "platform/ui/messagebox.h"

namespace divers {

bool askPrompt(bool rebuild, const std::function<void()>& build)
{
    // menu() unloads the form only when entry 1 is filled, so emptying it keeps the parsed table.
    if (!rebuild) {
        // The prompt screen comes back with the table it last showed.
        state::echangeprompt.prompts(1).clear();
    }
    return askScreen(rebuild, build, menu);
}

bool askScreen(bool rebuild, const std::function<void()>& build, const std::function<void()>& show)
{
    state::PromptExchange& p = state::echangeprompt;
    if (rebuild) {
        build();
    }
    show();
    if (p.reaffiche == 1) {
        p.reaffiche = 0;
        return false;
    }
    return true;
}

void refuseAnswer(std::string_view text, int style)
{
    // A typed character hides the form, so it must be shown again first.
    genemenuForm().show();
    platform::ui::msgBox(text, style);
    state::echangeprompt.remplacement = 1;
}

int promptArrivals()
{
    return state::echangeprompt.arrivees;
}

int promptLine()
{
    return state::echangeprompt.ligneprompt;
}

void fillPromptTable(const std::vector<std::string>& lines, std::string_view titre, std::string_view lignebas, int line)
{
    state::PromptExchange& p = state::echangeprompt;
    // Leftovers of a longer table would otherwise follow the new lines as extra prompts.
    for (long k = 1; k <= p.prompts.upper(); ++k) {
        p.prompts(k).clear();
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        p.prompts(static_cast<long>(i) + 1) = lines[i];
    }
    p.titre = titre;
    p.lignebas = lignebas;
    p.ligneprompt = line;
}

} // namespace divers
