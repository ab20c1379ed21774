#include "core/prompt/promptloop.h"

#include "core/prompt/genemenu.h"
#include "core/prompt/promptstate.h"

namespace divers {

bool askPrompt(bool rebuild, const std::function<void()>& build)
{
    state::PromptExchange& p = state::echangeprompt;
    if (rebuild) {
        build();
    } else {
        p.prompts(1).clear();
    }
    menu();
    if (p.reaffiche == 1) {
        p.reaffiche = 0;
        return false;
    }
    return true;
}

} // namespace divers
