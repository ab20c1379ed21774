/*
 * Lets the director pick a range of rounds at the prompt, then computes and shows or prints them.
 * The range lives in the shared computation settings between answers: buildTable zeroes it,
 * chooseRange fills it from a typed number, and rangeChosen checks it before computeRounds runs.
 */
#include "scoring/menu/calculposition.h"

#include "scoring/menu/positionmenu.h"

#include "core/prompt/genemenu.h"
#include "core/prompt/promptloop.h"
#include "core/prompt/promptstate.h"
#include "core/reports/reportfailure.h"
#include "core/session/sectionstate.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/ui/messagebox.h"

namespace calcul {

namespace {

using platform::basic::cp1252;

void buildTable()
{
    state::PromptExchange& p = state::echangeprompt;
    // The prompt table is shared, so every line is blanked before this menu sets its own two.
    for (long k = 1; k <= p.prompts.upper(); ++k) {
        p.prompts(k).clear();
    }
    p.prompts(1) = cp1252("Nø DE LA POSITION A CALCULER::2:");
    p.prompts(2) = "CUMUL DE LA POSITIONS 1  A ::2:";
    p.titre.clear();
    p.lignebas.clear();
    p.ligneprompt = 1;
    state::ComputationSettings& settings = state::reglagescalcul;
    settings.positiondebut = 0;
    settings.positionfin2 = 0;
    settings.donnedebut = 0;
    settings.donnefin = 0;
}

void chooseRange(int line, int n)
{
    if (line != 1 && line != 2) {
        return;
    }
    state::ComputationSettings& settings = state::reglagescalcul;
    const RoundRange range = roundRange(line, n, state::definitionsection.donnesparposition);
    settings.positiondebut = range.positiondebut;
    settings.positionfin2 = range.positionfin2;
    settings.donnedebut = range.donnedebut;
    settings.donnefin = range.donnefin;
}

// Checks the stored range against the board count of the loaded merge, so the sections must be
// loaded before the menu opens.
bool rangeChosen()
{
    const state::ComputationSettings& settings = state::reglagescalcul;
    const RoundRange range{settings.positiondebut, settings.positionfin2, settings.donnedebut, settings.donnefin};
    return isComputable(range, state::fusion.maxdonnes);
}

} // namespace

void calculposition(const std::vector<std::string>& mergeFindings)
{
    state::PromptExchange& p = state::echangeprompt;
    bool rebuild = true;
    for (;;) {
        // The table is rebuilt on the first pass and after an unanswered prompt; an answered one
        // keeps it, and with it the range chosen so far.
        const bool answered = divers::askPrompt(rebuild, buildTable);
        rebuild = !answered;
        if (!answered) {
            continue;
        }
        if (p.touche == 27) {
            return;
        }
        if (p.lettre == "E" || p.lettre == "I" || p.touche == 13) {
            // An empty or reversed range would rank every pair on no board
            // at all: the director types a round first.
            if (!rangeChosen()) {
                platform::ui::msgBox("POSITION NON VALIDE", platform::ui::msgbox::Exclamation);
                continue;
            }
            const std::string letter = p.lettre == "I" ? "I" : "E";
            // Reached only with a computable range, so a refused one leaves the menu open.
            genemenuForm().unload();
            if (platform::Status done = computeRounds(letter, mergeFindings); !done) {
                divers::reportFailure("CALCUL DES RESULTATS IMPOSSIBLE", done.error());
            }
            return;
        }
        chooseRange(p.ligneprompt, platform::basic::cint(p.valeurnum));
    }
}

} // namespace calcul
