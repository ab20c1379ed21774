#include "shell/definitioncheck.h"

#include "core/session/sectionstore.h"
#include "shell/movements/custommovement.h"
#include "shell/movements/mouvement.h"
#include "shell/movements/movementcheck.h"
#include "shell/movements/movementtables.h"

#include <algorithm>
#include <map>
#include <utility>
#include <string_view>

namespace state {

VerifDefinition verifdefinition;

} // namespace state

namespace principal {
namespace {

bool oneOf(const std::string& value, std::initializer_list<std::string_view> choices)
{
    return std::find(choices.begin(), choices.end(), value) != choices.end();
}

void clearMovement()
{
    state::tablerencontres.pairens.redim(movements::maxBoard, state::fusion.maxlignes);
    state::tablerencontres.paireeo.redim(movements::maxBoard, state::fusion.maxlignes);
}

platform::Error refusal(const std::string& message)
{
    return platform::makeError(platform::Error::Code::Refused, message);
}

platform::Error refusal()
{
    return refusal(definitionRefusedMessage());
}

// The most rounds of this individual movement in which no player plays a
// set twice.
int individualRoundLimit(state::DefinitionSection definition)
{
    for (int rounds = definition.nbpositions - 1; rounds > 1; --rounds) {
        definition.nbpositions = rounds;
        const movements::Movement movement = movements::buildMovement(definition, {0, state::fusion.maxlignes},
                                                                      state::tablesmouvements);
        const std::vector<movements::Problem> problems = movements::checkMovement(definition, movement, 0);
        if (std::none_of(problems.begin(), problems.end(), [](const movements::Problem& p) {
                return p.fault == movements::Fault::BoardPlayedTwice;
            })) {
            return rounds;
        }
    }
    return 1;
}

} // namespace

bool everyPlayOnTheSheet(const movements::Movement& movement)
{
    // A later entry replaces an earlier one on the same board and line.
    std::map<std::pair<int, int>, bool> played;
    for (const movements::Store& store : movement.stores) {
        if (!store.marker)
            played[{store.board, store.line}] = store.ns != 0 || store.ew != 0;
    }
    return std::none_of(played.begin(), played.end(), [&movement](const auto& entry) {
        return entry.second && entry.first.second > movement.nbpositions;
    });
}

std::string definitionRefusedMessage()
{
    return " VERIFIER  LA  DEFINITION  DU  TOURNOIS  ";
}

DefinitionVerdict checkDefinition(const state::DefinitionSection& d)
{
    DefinitionVerdict verdict;
    const std::string& letter = d.lettremouvement;
    verdict.equipes = oneOf(letter, {"P", "R", "A"}) ? 1 : 0;
    verdict.typehowell = oneOf(letter, {"X", "H", "E", "3", "Z", "F", "M"}) ? 1 : 0;
    bool ok = oneOf(letter, {" ", "", "P", "R", "A", "X", "H", "E", "3", "Z", "F", "M", "I", "S"});
    ok = ok && oneOf(d.gueridon, {"G", "E", "J", " ", ""});
    const int tables = (d.nbpaires + 1) / 2;
    const bool tablesOdd = tables % 2 == 1;
    // Halves of the pair count are exact: compare doubled values.
    const int doubledRounds = 2 * d.nbpositions;
    if (verdict.equipes == 1) {
        int doubledLimit = d.nbpaires - 2;
        if (!tablesOdd) {
            doubledLimit = letter == "R" ? d.nbpaires : d.nbpaires - 4;
        }
        ok = ok && doubledRounds <= doubledLimit;
    }
    const bool mitchell = letter == " " || letter.empty();
    if (mitchell && !tablesOdd) {
        ok = ok && !oneOf(d.gueridon, {" ", ""});
    }
    ok = ok && d.nbpositions <= 20 && d.nbpaires >= d.nbpositions && d.donnesparposition != 0;
    ok = ok && !(verdict.typehowell == 1 && d.nbpaires > 15) && d.nbtables <= 25;
    // An individual seats two pairs' worth of players at each table: with an
    // odd pair count two seats of the last table would stay empty.
    if (letter == "I" && d.nbpaires % 2 != 0) {
        ok = false;
        verdict.reason = " INDIVIDUEL : NOMBRE DE PAIRES IMPAIR (4 JOUEURS PAR TABLE) ";
    }
    verdict.accepted = ok;
    return verdict;
}

std::string movementRefusalMessage(const state::DefinitionSection& definition, const movements::Movement& movement,
                                   int decalageligne)
{
    using movements::Fault;
    const std::vector<movements::Problem> problems = movements::checkMovement(definition, movement, decalageligne);
    auto found = [&problems](Fault fault) {
        return std::find_if(problems.begin(), problems.end(),
                            [fault](const movements::Problem& p) { return p.fault == fault; });
    };
    if (const auto facing = found(Fault::NoReturnMatch); facing != problems.end()) {
        return " EQUIPES : ETUI " + std::to_string(facing->set) + " LIGNE " + std::to_string(facing->line)
            + " SANS SON MATCH RETOUR EN FACE ";
    }
    if (definition.lettremouvement == "I" && found(Fault::BoardPlayedTwice) != problems.end()) {
        return " INDIVIDUEL : UN JOUEUR REJOUERAIT UN ETUI, " + std::to_string(individualRoundLimit(definition))
            + " POSITIONS AU PLUS ";
    }
    return definitionRefusedMessage();
}

bool movementPlayable(const state::DefinitionSection& definition, const movements::Movement& movement,
                      int decalageligne)
{
    if (movement.result != movements::BuildResult::Built || movement.nbdonnes < 1
        || movement.nbdonnes > movements::maxBoard || definition.nbeo < 1 || !everyPlayOnTheSheet(movement)) {
        return false;
    }
    return movements::checkMovement(definition, movement, decalageligne).empty();
}

void verifdefinition()
{
    const DefinitionVerdict verdict = checkDefinition(state::definitionsection);
    state::fusion.equipes = verdict.equipes;
    state::fusion.typehowell = verdict.typehowell;
    state::verifdefinition.erreurdefinition = verdict.accepted ? 0 : 1;
    if (!verdict.accepted) {
        state::verifdefinition.messageerreur = verdict.reason.empty() ? definitionRefusedMessage() : verdict.reason;
    }
}

platform::Status buildCheckedSection()
{
    state::DefinitionSection& d = state::definitionsection;
    state::MergeState& m = state::fusion;
    verifdefinition();
    if (state::verifdefinition.erreurdefinition != 0) {
        return refusal(state::verifdefinition.messageerreur);
    }
    m.decalageligne = 0;
    m.decalagens = 0;
    m.decalageeo = 0;
    if (d.modemouvement != "U") {
        // Check the movement the builder is about to store before it is
        // stored: the score sheet must never see an unplayable one.
        const movements::Movement movement =
            movements::buildMovement(d, {0, m.maxlignes}, state::tablesmouvements);
        if (!movementPlayable(d, movement, 0)) {
            state::verifdefinition.messageerreur = movementRefusalMessage(d, movement, 0);
            clearMovement();
            d.nbdonnes = 0;
            state::verifdefinition.erreurdefinition = 1;
            return refusal(state::verifdefinition.messageerreur);
        }
    }
    if (platform::Status built = divers::mouvement(); !built) {
        clearMovement();
        d.nbdonnes = 0;
        return built;
    }
    if (d.nbdonnes < 1 || d.nbdonnes > movements::maxBoard || d.nbeo < 1) {
        clearMovement();
        return refusal();
    }
    return lesfichiers::sauvetournoi();
}

} // namespace principal
