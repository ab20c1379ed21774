/*
 * Runs a deal from the shared settings to the shared set: tiragedonnes checks the settings, deals
 * into a separate result, then copies the boards in and recounts the totals. Nothing is copied
 * until the run has succeeded, so a refusal leaves the previous set whole. The random source and
 * the settings of the last whole deal live in function statics, which keep their values between
 * visits to the screen.
 */
#include "deals/tiragedonnes.h"

#include "deals/dealstate.h"

#include "core/prompt/genemenu.h"
#include "shell/definitioncheck.h"

#include "platform/basic/cp1252literal.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"

#include <optional>

namespace deals {

namespace {

std::optional<DealRandom>& randomSource()
{
    static std::optional<DealRandom> source;
    return source;
}

// Tells the director why nothing was dealt, over the prompt screen.
void refuse(const std::string& message)
{
    // The state is written before the screen and the box are called, so whatever they run already
    // sees the refusal.
    state::VerifDefinition& verdict = state::verifdefinition;
    verdict.erreurdefinition = 1;
    verdict.messageerreur = message;
    state::parametresdonnes.tirageok = 0;
    genemenuForm().show();
    platform::ui::msgBox(message);
}

// Written only by tiragedonnes, after a whole-set deal; other code reads it through dealtSettings.
std::optional<DealSettings>& dealtWith()
{
    static std::optional<DealSettings> settings;
    return settings;
}

} // namespace

const std::optional<DealSettings>& dealtSettings()
{
    return dealtWith();
}

int dealtBoards()
{
    // Read from the recorded settings, because nbdonnesgen may have changed since the deal.
    return dealtWith() ? dealtWith()->boards : 0;
}

DealRandom& dealRandom()
{
    std::optional<DealRandom>& source = randomSource();
    // Seeds only an empty source: a seed given by seedDeals is kept, and later calls carry on the
    // same sequence.
    if (!source) {
        source = DealRandom::fromSystem();
    }
    return *source;
}

void seedDeals(std::uint64_t seed)
{
    randomSource() = DealRandom(seed);
}

DealSettings currentSettings()
{
    const state::ParametresDonnes& p = state::parametresdonnes;
    DealSettings settings;
    settings.boards = p.nbdonnesgen;
    settings.minHighCards = p.pointshmin;
    settings.minHighCardsAndLength = p.pointshlmin;
    settings.voids = p.nbchicanes;
    settings.singletons = p.nbsingletons;
    settings.longSuits = p.nblongues;
    settings.noPassedOut = p.suppressionpasses == "O";
    return settings;
}

DealLimits& screenDealLimits()
{
    // Built at the first call and handed out by reference, so a limit changed by a caller holds
    // for later deals.
    static DealLimits limits = [] {
        DealLimits l;
        l.keepAlive = platform::ui::handleWindowEvents;
        return l;
    }();
    return limits;
}

void storeBoard(const DealtBoard& dealt)
{
    storeBoard(state::tabledonnes, dealt);
}

// Fills one board only; the set totals stay stale until recountSet runs.
void storeBoard(state::TableDonnes& t, const DealtBoard& dealt)
{
    const int b = dealt.board;
    for (int s = 1; s <= 4; ++s) {
        // The set counts seats from 1 and the dealt arrays from 0, so seat 1 reads entry 0.
        const auto seat = static_cast<std::size_t>(s - 1);
        t.pointsh(b, s) = dealt.highCards[seat];
        t.pointshl(b, s) = dealt.highCardsAndLength[seat];
        t.ouvreurs(b, s) = dealt.opener[seat];
        for (int suit = 1; suit <= 4; ++suit) {
            t.mains(b, s, suit) = holdingText(suitOf(dealt.seats[seat], suit));
        }
    }
    t.pluslongue(b) = dealt.counts.longest;
    t.chicanesdonne(b) = dealt.counts.voids;
    t.singletonsdonne(b) = dealt.counts.singletons;
    t.longuesdonne(b) = dealt.counts.longSuits;
}

void recountSet(int boards)
{
    recountSet(state::tabledonnes, boards);
}

void recountSet(state::TableDonnes& t, int boards)
{
    // Cleared first, so that a recount replaces the old totals instead of adding to them.
    t.totchicanes = 0;
    t.totsingletons = 0;
    t.totlongues = 0;
    t.nbpasses = 0;
    for (int s = 1; s <= 4; ++s) {
        t.ouverturessiege(s) = 0;
    }
    for (int b = 1; b <= boards && b <= mostBoards; ++b) {
        t.totchicanes += t.chicanesdonne(b);
        t.totsingletons += t.singletonsdonne(b);
        t.totlongues += t.longuesdonne(b);
        int openers = 0;
        for (int s = 1; s <= 4; ++s) {
            t.ouverturessiege(s) += t.ouvreurs(b, s);
            openers += t.ouvreurs(b, s);
        }
        // A board is passed out when its four opener values sum to 0; with 0, 1, 1, 0 seats 2 and
        // 3 each gain an opening and nbpasses stays put.
        t.nbpasses += openers == 0 ? 1 : 0;
    }
}

std::string boardNotDealtText(int board)
{
    return platform::basic::cp1252("Donne ") + std::to_string(board)
        + platform::basic::cp1252(" impossible à tirer : modifier les paramètres");
}

} // namespace deals

namespace geneimpridonne {

void verifdonnes()
{
    // Cleared here so that an earlier refusal does not block this deal; messageerreur keeps its
    // old text.
    state::verifdefinition.erreurdefinition = 0;
    const std::string fault = deals::settingsFault(deals::currentSettings());
    if (!fault.empty()) {
        deals::refuse(fault);
    }
}

void tiragedonnes()
{
    verifdonnes();
    if (state::verifdefinition.erreurdefinition == 1) {
        return;
    }
    state::ParametresDonnes& p = state::parametresdonnes;
    const deals::DealRun run
        = deals::dealBoards(deals::currentSettings(), p.donnearefaire, deals::dealRandom(), deals::screenDealLimits());
    // Tested before any board is stored, which is what keeps the old set intact on failure.
    if (run.failedBoard != 0) {
        deals::refuse(deals::boardNotDealtText(run.failedBoard));
        return;
    }
    for (const deals::DealtBoard& dealt : run.boards) {
        deals::storeBoard(dealt);
    }
    // Covers the whole set even when one board was dealt again, since that board's old figures are
    // in the totals.
    deals::recountSet(p.nbdonnesgen);
    // Dealing one board again leaves the record alone, as the other boards still come from the
    // earlier settings.
    if (p.donnearefaire == 0) {
        deals::dealtWith() = deals::currentSettings();
    }
    p.tirageok = 1;
}

} // namespace geneimpridonne
