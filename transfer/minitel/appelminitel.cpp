/*
 * Asks for a number and runs the terminal on it, again and again until Escape is pressed. The
 * choice travels through shared state: numerominitel and modeterminal are set before showTerminal,
 * and ouvrirword is looked at after it. A pending message sending skips the prompt and returns
 * after a single session.
 */
#include "transfer/minitel/appelminitel.h"

#include "transfer/minitel/min.h"

#include "core/prompt/promptloop.h"
#include "core/prompt/promptstate.h"
#include "core/reports/scroll.h"
#include "scoring/output/rankingexport.h"
#include "shell/startup.h"

#include "platform/basic/cp1252literal.h"
#include "platform/ui/keys.h"

using namespace platform::basic::literals;

namespace minitel {

namespace {

void buildPrompt()
{
    state::PromptExchange& x = state::echangeprompt;
    for (long k = 1; k <= x.prompts.upper(); ++k) {
        x.prompts(k).clear();
    }
    x.prompts(1) = "ENTRER VOTRE NUMERO D'APPEL::5: ";
    x.titre = " Entrée pour 3611 "_cp1252;
    x.lignebas = " Entrer I pour I-MINITEL ";
}

} // namespace

void appelminitel()
{
    // The results menu sends its messages through the SMS service of
    // Minitel over the internet: no number to ask for.
    if (state::tablesms.modesms == 1) {
        state::minitel.numerominitel = internetNumber;
        state::demarrage.modeterminal = 0;
        showTerminal();
        // Reset only after the terminal returns, so the flag is still 1 during the session and the
        // next call asks for a number.
        state::tablesms.modesms = 0;
        return;
    }
    state::PromptExchange& x = state::echangeprompt;
    state::minitel.numerominitel.clear();
    state::demarrage.modeterminal = 1;
    state::tablesms.modesms = 0;
    bool rebuild = true;
    for (;;) {
        if (!divers::askPrompt(rebuild, buildPrompt)) {
            rebuild = true;
            continue;
        }
        rebuild = false;
        if (x.touche == platform::ui::key::Escape) {
            state::demarrage.modeterminal = 0;
            x.ligneprompt = 6;
            return;
        }
        state::minitel.numerominitel = x.reponse;
        if (x.lettre == "I") {
            state::minitel.numerominitel = internetNumber;
        }
        // Any other key goes back to the prompt without a rebuild, so buildPrompt is not requested
        // again.
        if (x.lettre != "I" && x.touche != platform::ui::key::Enter && x.validation != 1) {
            continue;
        }
        showTerminal();
        rebuild = true;
        if (state::minitel.ouvrirword == 1) {
            // Lowered before opening, so one request opens the copy once.
            state::minitel.ouvrirword = 0;
            divers::openInTextProgram("copecran");
        }
    }
}

} // namespace minitel
