/*
 * Lets the director edit one adjustment per pair, working directly on the section's arrays.
 * numeroequipes loads the section, builds a view (side, pages, current page) and loops on the
 * prompt screen; buildTable writes the view into the shared prompt exchange and keepAnswer reads
 * the typed value back from it. Turning the page or changing side therefore needs no copying. The
 * section is saved on leaving by Echap or validation.
 */
#include "scoring/menu/numeroequipes.h"

#include "core/prompt/promptloop.h"
#include "core/prompt/promptstate.h"
#include "core/prompt/prompttable.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/session/sectionstate.h"
#include "core/session/sectionstore.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/ui/messagebox.h"

#include <algorithm>
#include <cstdlib>

namespace divers {

namespace {

namespace basic = platform::basic;
using platform::basic::cp1252;

constexpr int pageLines = 15;
constexpr char outOfRangeText[] = "LA PENALISATION VA DE -100 A 100";
constexpr char notSavedText[] = "PENALISATIONS NON ENREGISTREES";

state::PromptExchange& prompt()
{
    return state::echangeprompt;
}

// The adjustment of pair k of the side, in the section's arrays (0 for a
// pair the arrays do not hold).
int* adjustmentOf(AdjustedSide side, int k)
{
    // A Howell's pairs, numbered in one list, are all held in the North-South array.
    platform::basic::Array1<int>& values
        = side == AdjustedSide::EastWest ? state::tablescores.equipeeo : state::tablescores.equipens;
    return k >= 1 && k <= values.upper() ? &values(k) : nullptr;
}

// What the screen shows now.
struct View
{
    AdjustedSide side = AdjustedSide::NorthSouth;
    std::vector<PairPage> pages;
    std::size_t page = 0;

    // The index is valid because adjustmentPages returns at least one page, even for no pairs, and
    // the loop wraps the page number.
    const PairPage& current() const { return pages[page]; }
    int shownPairs() const { return current().last - current().first + 1; }
    bool hasPageLine() const { return pages.size() > 1; }
    int pageLine() const { return shownPairs() + 1; }
};

View viewOf(AdjustedSide side)
{
    const state::DefinitionSection& d = state::definitionsection;
    View view;
    view.side = side;
    view.pages = adjustmentPages(adjustedPairs(side, d.nbtables, d.nbeo));
    return view;
}

std::string titleOf(AdjustedSide side)
{
    switch (side) {
    case AdjustedSide::NorthSouth:
        return " NORD/SUD ";
    case AdjustedSide::EastWest:
        return " EST/OUEST ";
    case AdjustedSide::Howell:
        return "HOWELL";
    }
    return {};
}

void buildTable(const View& view, int line)
{
    state::PromptExchange& p = prompt();
    // Lines are cleared first because the new page or side may be shorter than the one shown
    // before, whose last lines would otherwise stay.
    for (long k = 1; k <= p.prompts.upper(); ++k) {
        p.prompts(k).clear();
    }
    long row = 1;
    for (int k = view.current().first; k <= view.current().last; ++k, ++row) {
        const int* value = adjustmentOf(view.side, k);
        p.prompts(row) = adjustmentPrompt(k, value ? *value : 0);
    }
    if (view.hasPageLine()) {
        // The last page leads back to the first, and its label says so.
        p.prompts(row)
            = view.page + 1 < view.pages.size() ? cp1252("PAGE SUIVANTE (Entrée)") : cp1252("PREMIERE PAGE (Entrée)");
    }
    p.titre = titleOf(view.side);
    p.lignebas = cp1252(" SECTION N° ") + state::definitionsection.section;
    p.ligneprompt = line;
    p.aidecorrection = 1;
}

// Keeps the answer of a pair line as soon as it is typed, so that turning
// the page or the side loses nothing. A value out of range is refused: the
// pair gets back what it held when the director came onto its line, and
// false is returned.
bool keepAnswer(const View& view, ValueOnArrival<int>& onArrival)
{
    const state::PromptExchange& p = prompt();
    const int pair = view.current().first + p.ligneprompt - 1;
    int* adjustment = adjustmentOf(view.side, pair);
    // The value is noted before anything is written, so that a refusal below has the earlier
    // adjustment to put back.
    onArrival.note(adjustment ? *adjustment : 0);
    // The range is tested on the typed number, before its conversion to an integer. Both limits,
    // -100 and 100, are accepted.
    if (std::abs(p.valeurnum) > largestAdjustment) {
        if (adjustment) {
            *adjustment = onArrival.value();
        }
        return false;
    }
    if (adjustment) {
        *adjustment = basic::cint(p.valeurnum);
    }
    return true;
}

void saveSection()
{
    state::fusion.zeroOffsets();
    // The adjustments may have changed, so the computation is marked as not done. A failed save is
    // reported, but the screen closes all the same.
    state::spool.calculfait = 0;
    if (const platform::Status saved = lesfichiers::sauvetournoi(); !saved) {
        reportFailure(notSavedText, saved.error());
    }
}

} // namespace

AdjustedSide adjustedSide(const std::string& lettre, bool howell)
{
    // A Howell has a single list, so the letter is ignored. Otherwise "E" in either case means
    // East-West, and anything else, an empty answer included, means North-South.
    if (howell) {
        return AdjustedSide::Howell;
    }
    return basic::ucase(lettre) == "E" ? AdjustedSide::EastWest : AdjustedSide::NorthSouth;
}

int adjustedPairs(AdjustedSide side, int nbtables, int nbeo)
{
    switch (side) {
    case AdjustedSide::NorthSouth:
        return nbtables;
    case AdjustedSide::EastWest:
        return nbeo;
    case AdjustedSide::Howell:
        return nbtables + nbeo;
    }
    return 0;
}

std::string adjustmentPrompt(int k, int adjustment)
{
    return cp1252("Equipe N°") + basic::str(k) + "::3:" + (adjustment != 0 ? basic::str(adjustment) : "");
}

std::vector<PairPage> adjustmentPages(int pairs)
{
    // With the 22 lines of the prompt screen, 22 pairs fit on one page, while 23 give pages 1-15
    // and 16-23. No pairs gives the single page 1-0, which numeroequipes recognises by its last
    // pair being below 1.
    if (pairs <= maxPromptLines) {
        return {PairPage{1, pairs}};
    }
    std::vector<PairPage> pages;
    for (int first = 1; first <= pairs; first += pageLines) {
        pages.push_back({first, std::min(first + pageLines - 1, pairs)});
    }
    return pages;
}

void numeroequipes()
{
    state::fusion.zeroOffsets();
    lesfichiers::chargetournoi();
    state::PromptExchange& p = prompt();
    const bool howell = state::fusion.typehowell == 1;
    View view = viewOf(adjustedSide(p.lettre, howell));
    if (view.current().last < 1) {
        return; // no section recorded on this date
    }
    p.validation = 0;
    bool rebuild = true;
    int line = 1;
    ValueOnArrival<int> onArrival;
    for (;;) {
        // The lambda captures view and line by reference, so each rebuild shows the page, side and
        // line set by the previous turn. On false, the table is rebuilt and the question asked
        // again.
        if (!askPrompt(rebuild, [&] { buildTable(view, line); })) {
            rebuild = true;
            continue;
        }
        rebuild = false;
        // Remembers the director's line, so that a rebuild after a refused value returns to it;
        // the page and side changes below set it back to 1.
        line = std::max(p.ligneprompt, 1);
        if (p.touche == 27 || p.validation == 1) {
            // Both flags are shared with the other users of the prompt screen, so they are cleared
            // before handing back.
            p.validation = 0;
            p.aidecorrection = 0;
            saveSection();
            return;
        }
        const std::string letter = basic::ucase(p.lettre);
        // Letters are handled before the pair lines, so that E or N is not taken as an adjustment.
        // In a Howell either letter redisplays the same list from its first page.
        if (letter == "E" || letter == "N") {
            state::spool.calculfait = 0;
            view = viewOf(adjustedSide(letter, howell));
            line = 1;
            rebuild = true;
            continue;
        }
        if (view.hasPageLine() && p.ligneprompt == view.pageLine()) {
            if (p.touche == 13) {
                // The remainder wraps round: with two pages, page index 1 goes back to 0.
                view.page = (view.page + 1) % view.pages.size();
                line = 1;
                rebuild = true;
            }
            continue;
        }
        if (!keepAnswer(view, onArrival)) {
            platform::ui::msgBox(outOfRangeText, platform::ui::msgbox::Exclamation);
            p.remplacement = 1;
            // The rebuild displays the adjustment that keepAnswer restored in place of the refused
            // number.
            rebuild = true;
        }
    }
}

} // namespace divers
