/*
 * Judges a section's definition, then the movement it yields, and turns the first fault found into
 * one line of French text for the director. checkDefinition looks only at the typed values;
 * movementRefusalMessage looks at a built movement and customMovementRefusal at one read from a
 * file, and both return an empty string when they find nothing. These work on their arguments
 * alone, while verifdefinition, checkSectionDefinition and buildCheckedSection apply them to the
 * current section in the state globals. The order is typed values, then a trial movement at offset
 * 0, then the real build, then the save, so nothing is saved after a refusal.
 */
#include "shell/definitioncheck.h"

#include "core/session/sectionstore.h"
#include "shell/movements/custommovement.h"
#include "shell/movements/mouvement.h"
#include "shell/movements/movementcheck.h"
#include "shell/movements/movementtables.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

namespace state {

// Shares its name with principal::verifdefinition(), hence the state:: prefix wherever it is used.
// An accepted definition leaves messageerreur as it was, so the text means something only while
// erreurdefinition is 1.
VerifDefinition verifdefinition;

} // namespace state

namespace principal {
namespace {

// Exact, case-sensitive match. An empty string and a single blank are different values here, so
// callers list both when both mean "nothing typed".
bool oneOf(const std::string& value, std::initializer_list<std::string_view> choices)
{
    return std::find(choices.begin(), choices.end(), value) != choices.end();
}

// Resizes only the two pair arrays. The board count is separate state, which callers reset
// themselves.
void clearMovement()
{
    state::tablerencontres.pairens.redim(movements::maxBoard, state::fusion.maxlignes);
    state::tablerencontres.paireeo.redim(movements::maxBoard, state::fusion.maxlignes);
}

// The Refused code matters: checkSectionDefinition uses it to tell an unsound custom movement from
// a file that could not be read.
platform::Error refusal(const std::string& message)
{
    return platform::makeError(platform::Error::Code::Refused, message);
}

std::string noEastWestMessage()
{
    return " AUCUNE PAIRE EST-OUEST ";
}

// The limit is written out in the text, while the tests compare with movements::maxBoard; the two
// have to agree.
std::string tooManyBoardsMessage(int nbdonnes)
{
    return " " + std::to_string(nbdonnes) + " DONNES : 60 AU PLUS ";
}

std::string letterOf(const state::DefinitionSection& definition)
{
    return definition.lettremouvement.empty() || definition.lettremouvement == " " ? "MITCHELL"
                                                                                   : definition.lettremouvement;
}

// The most rounds of this individual movement in which no player plays a
// set twice.
int individualRoundLimit(state::DefinitionSection definition)
{
    // Works on its own copy of the definition, so changing nbpositions does not reach the caller.
    // The search starts one below the refused count and goes down: with 7 rounds refused, it
    // builds 6, then 5, and returns 5 if that is the first without a board played twice. Other
    // faults are ignored here.
    for (int rounds = definition.nbpositions - 1; rounds > 1; --rounds) {
        definition.nbpositions = rounds;
        const movements::Movement movement
            = movements::buildMovement(definition, {0, state::fusion.maxlignes}, state::tablesmouvements);
        const std::vector<movements::Problem> problems = movements::checkMovement(definition, movement, 0);
        if (std::none_of(problems.begin(), problems.end(),
                         [](const movements::Problem& p) { return p.fault == movements::Fault::BoardPlayedTwice; })) {
            return rounds;
        }
    }
    // One round is the floor and is returned without being built or checked.
    return 1;
}

// The fault the director is told of first: the one that says most of what is
// wrong (a pair left out says more than the play counts it upsets).
const movements::Problem& firstToTell(const std::vector<movements::Problem>& problems)
{
    using movements::Fault;
    static const Fault order[] = {
        Fault::UnknownMovement,     Fault::BoardOverflow,    Fault::NoReturnMatch,      Fault::PairNeverPlays,
        Fault::PairMeetsItself,     Fault::BoardPlayedTwice, Fault::RepeatedMeeting,    Fault::TwiceInOneRound,
        Fault::IdleBesideFreeTable, Fault::NumberOutOfRange, Fault::BoardBeyondSection, Fault::LinesNotContiguous,
        Fault::WrongPlayCount,      Fault::WrongTotalLines,
    };
    // The outer loop runs over the ranking, not over the problems, so a high-ranked fault wins
    // even when the checker listed it last. Among problems of the same fault, the checker's first
    // is kept.
    for (Fault fault : order) {
        const auto found = std::find_if(problems.begin(), problems.end(),
                                        [fault](const movements::Problem& p) { return p.fault == fault; });
        if (found != problems.end())
            return *found;
    }
    // Reached only for a fault absent from the ranking. It needs a non-empty list, which
    // movementRefusalMessage ensures before asking for a message.
    return problems.front();
}

// One line on a problem of the movement checker.
std::string problemMessage(const state::DefinitionSection& definition, const movements::Movement& movement,
                           const std::vector<movements::Problem>& problems)
{
    using movements::Fault;
    using std::to_string;
    const movements::Problem& p = firstToTell(problems);
    const std::string set = "ETUI " + to_string(p.set);
    const std::string line = set + " LIGNE " + to_string(p.line);
    const std::string pair = "LA PAIRE " + to_string(p.number);
    // For an individual the useful answer is how many rounds would work, so this case leaves the
    // switch aside and rebuilds the movement with fewer rounds to find out.
    if (definition.lettremouvement == "I" && p.fault == Fault::BoardPlayedTwice) {
        return " INDIVIDUEL : UN JOUEUR REJOUERAIT UN ETUI, " + to_string(individualRoundLimit(definition))
            + " POSITIONS AU PLUS ";
    }
    // What p.number holds depends on the fault: a pair in most cases, a board for BoardOverflow, a
    // number of plays for WrongPlayCount and a number of lines for WrongTotalLines. A new fault
    // needs its own case here and a place in firstToTell's ranking, or it gets the general
    // message.
    switch (p.fault) {
    case Fault::UnknownMovement:
        return " MOUVEMENT " + letterOf(definition) + " INCONNU ";
    case Fault::BoardOverflow:
        return " DONNE " + to_string(p.number) + " : 60 DONNES AU PLUS ";
    case Fault::NoReturnMatch:
        return " EQUIPES : " + line + " SANS SON MATCH RETOUR EN FACE ";
    case Fault::PairNeverPlays:
        return " " + pair + " NE JOUE AUCUNE DONNE ";
    case Fault::PairMeetsItself:
        return " " + line + " : " + pair + " FACE A ELLE-MEME ";
    case Fault::BoardPlayedTwice:
        return " " + set + " : " + pair + " LE JOUE DEUX FOIS ";
    case Fault::RepeatedMeeting:
        return " " + line + " : " + pair + " RENCONTRE DEUX FOIS LA MEME PAIRE ";
    case Fault::TwiceInOneRound:
        return " " + line + " : " + pair + " JOUE DEUX FOIS DANS LA POSITION ";
    case Fault::IdleBesideFreeTable:
        return " POSITION " + to_string(p.round) + " : " + pair + " SANS ADVERSAIRE, UNE TABLE LIBRE ";
    case Fault::NumberOutOfRange:
        return " " + line + " : NUMERO " + to_string(p.number) + " HORS DE LA SECTION ";
    case Fault::BoardBeyondSection:
        return " " + set + " AU-DELA DES " + to_string(movement.nbdonnes) + " DONNES DE LA SECTION ";
    case Fault::LinesNotContiguous:
        return " " + set + " : LIGNES NON CONSECUTIVES ";
    case Fault::WrongPlayCount:
        return " " + set + " JOUE " + to_string(p.number) + " FOIS ";
    case Fault::WrongTotalLines:
        // The count is of lines played (a board played at three tables is
        // three lines), against tables in play x rounds.
        return " " + to_string(p.number) + " LIGNES JOUEES AU LIEU DE "
            + to_string(movements::expectedShape(definition, movement).totalLines) + " ";
    }
    return definitionRefusedMessage();
}

} // namespace

std::string definitionRefusedMessage()
{
    return " VERIFIER  LA  DEFINITION  DU  TOURNOIS  ";
}

int sheetLines(const state::DefinitionSection& definition)
{
    return std::min(lesfichiers::scoreLines(definition), sheetRoom);
}

std::optional<BoardBeyondTheSheet> boardBeyondTheSheet(const state::DefinitionSection& definition,
                                                       const movements::Movement& movement, int decalageligne)
{
    // A later entry replaces an earlier one on the same board and line.
    std::map<std::pair<int, int>, const movements::Store*> cells;
    // Stores carry lines in the arrays' numbering; subtracting the offset gives lines counted
    // within the section, comparable with sheetLines. Markers are not plays and are left out.
    for (const movements::Store& store : movement.stores) {
        if (!store.marker)
            cells[{store.board, store.line - decalageligne}] = &store;
    }
    struct Plays
    {
        int set = 0;
        int count = 0;
        int lastLine = 0;
    };
    std::map<int, Plays> byBoard;
    for (const auto& [place, store] : cells) {
        // Tested after the map is filled, not before: a later entry with no North-South pair must
        // first replace the earlier one, and so cancel that play.
        if (store->ns == 0)
            continue;
        Plays& plays = byBoard[place.first];
        plays.set = store->set;
        ++plays.count;
        plays.lastLine = std::max(plays.lastLine, place.second);
    }
    const int lines = sheetLines(definition);
    // The map is ordered by board, so the lowest-numbered offending board is the one reported.
    for (const auto& [board, plays] : byBoard) {
        if (plays.lastLine > lines)
            return BoardBeyondTheSheet{plays.set, std::max(plays.count, plays.lastLine), lines};
    }
    return std::nullopt;
}

DefinitionVerdict checkDefinition(const state::DefinitionSection& d)
{
    DefinitionVerdict verdict;
    const std::string& letter = d.lettremouvement;
    // Both flags come from the letter alone and are set even when the definition is then refused;
    // verifdefinition copies them to the merge state in either case.
    verdict.equipes = oneOf(letter, {"P", "R", "A"}) ? 1 : 0;
    verdict.typehowell = oneOf(letter, {"X", "H", "E", "3", "Z", "F", "M"}) ? 1 : 0;
    // Rounds up, so an odd pair count still takes a table for its last pair: 7 pairs give 4
    // tables.
    const int tables = (d.nbpaires + 1) / 2;
    const bool tablesOdd = tables % 2 == 1;
    // Halves of the pair count are exact: compare doubled values.
    int doubledTeamRounds = d.nbpaires - 2;
    // Most rounds for teams, doubled. 10 pairs make 5 tables: 8, so 4 rounds. 12 pairs make 6
    // tables: "R" gets 12, so 6 rounds, while "P" and "A" get 8, so 4 rounds. With 11 pairs and
    // "P" the limit is 7: 3 rounds pass (6) and 4 do not (8), which halving too early could blur.
    if (!tablesOdd) {
        doubledTeamRounds = letter == "R" ? d.nbpaires : d.nbpaires - 4;
    }
    const bool mitchell = letter == " " || letter.empty();
    // The reasons in the order the director reads the screen's lines.
    const struct
    {
        bool refused;
        std::string reason;
    } checks[] = {
        {!oneOf(letter, {" ", "", "P", "R", "A", "X", "H", "E", "3", "Z", "F", "M", "I", "S"}),
         " LETTRE DE MOUVEMENT INCONNUE "},
        {!oneOf(d.gueridon, {"G", "E", "J", " ", ""}), " GUERIDON OU SAUT INCONNU (G/E/J) "},
        {d.nbtables > 25, " 25 TABLES AU PLUS "},
        {verdict.typehowell == 1 && d.nbpaires > 15, " HOWELL : 15 PAIRES AU PLUS "},
        // An individual seats two pairs' worth of players at each table:
        // with an odd pair count two seats of the last table would stay
        // empty.
        {letter == "I" && d.nbpaires % 2 != 0, " INDIVIDUEL : NOMBRE DE PAIRES IMPAIR (4 JOUEURS PAR TABLE) "},
        {d.nbpositions > 20, " 20 POSITIONS AU PLUS "},
        {d.nbpaires < d.nbpositions, " PLUS DE POSITIONS QUE DE PAIRES "},
        {verdict.equipes == 1 && 2 * d.nbpositions > doubledTeamRounds,
         " EQUIPES : " + std::to_string(std::max(doubledTeamRounds, 0) / 2) + " POSITIONS AU PLUS "},
        {d.donnesparposition == 0, " DONNES PAR POSITION : AUCUNE, OU PLUS DE 60 DONNES "},
        {mitchell && !tablesOdd && oneOf(d.gueridon, {" ", ""}),
         " MITCHELL DE " + std::to_string(tables) + " TABLES : GUERIDON OU SAUT (G/E/J) NECESSAIRE "},
    };
    // The first refused row gives the reason and hides the later ones, so the order of the rows is
    // the order of priority. Every reason is built beforehand, even for rows that do not apply, so
    // its text must cope with any values; that is why the team limit is floored at 0 for very few
    // pairs.
    for (const auto& check : checks) {
        if (check.refused) {
            verdict.accepted = false;
            verdict.reason = check.reason;
            break;
        }
    }
    return verdict;
}

std::string movementRefusalMessage(const state::DefinitionSection& definition, const movements::Movement& movement,
                                   int decalageligne)
{
    // Empty here means that this function has no opinion, not that the movement can be played;
    // movementPlayable therefore also requires the Built result.
    if (movement.result == movements::BuildResult::CustomMovement)
        return std::string();
    // A missing East-West side is refused even if something was built. When nothing was built
    // although both counts are present, the board count is given as the cause.
    if (movement.result == movements::BuildResult::NotBuilt || definition.nbeo < 1) {
        return definition.nbeo < 1 || definition.nbpaires < 1 ? noEastWestMessage()
                                                              : tooManyBoardsMessage(movement.nbdonnes);
    }
    if (movement.nbdonnes < 1)
        return " MOUVEMENT " + letterOf(definition) + " : AUCUNE DONNE CONSTRUITE ";
    // The board count is settled before the checker runs, so a count out of range is told as such
    // and not through the faults it would cause.
    if (movement.nbdonnes > movements::maxBoard)
        return tooManyBoardsMessage(movement.nbdonnes);
    const std::vector<movements::Problem> problems = movements::checkMovement(definition, movement, decalageligne);
    if (!problems.empty())
        return problemMessage(definition, movement, problems);
    // Comes after the checker so that a precise fault, when there is one, is told in preference to
    // the bare line number.
    if (movement.result == movements::BuildResult::Overflow)
        return " LIGNE " + std::to_string(movement.highestLine) + " AU-DELA DES TABLEAUX ";
    if (const std::optional<BoardBeyondTheSheet> beyond = boardBeyondTheSheet(definition, movement, decalageligne)) {
        return " ETUI " + std::to_string(beyond->set) + " : " + std::to_string(beyond->plays) + " DONNES JOUEES POUR "
            + std::to_string(beyond->lines) + " LIGNES ";
    }
    return std::string();
}

std::string customMovementRefusal(const state::DefinitionSection& definition, const movements::Movement& movement,
                                  int decalageligne)
{
    const std::string file = "FICHIER DE MOUVEMENT " + movements::customMovementFileName(definition) + " : ";
    if (movement.nbdonnes < 1) {
        return file + "AUCUNE DONNE";
    }
    // The file holds every board of a set on its own: the k-th boards of the
    // sets are checked as a movement of their own, each in its set's first
    // board's place.
    const int perSet = std::max(1, definition.donnesparposition);
    for (int k = 0; k < perSet; ++k) {
        movements::Movement boards = movement;
        boards.stores.clear();
        for (movements::Store store : movement.stores) {
            // With 3 boards per set, k = 1 keeps boards 2, 5, 8 and renumbers them 1, 4, 7, the
            // places of the sets' first boards. The loop stops at the first k with a fault.
            if ((store.board - 1) % perSet == k) {
                store.board -= k;
                boards.stores.push_back(store);
            }
        }
        std::string message = movementRefusalMessage(definition, boards, decalageligne);
        if (message.empty()) {
            continue;
        }
        // " ETUI 1 : LA PAIRE 1 ... " reads "ETUI 1, LA PAIRE 1 ..." after
        // the file's name.
        message = message.substr(message.find_first_not_of(' '));
        message = message.substr(0, message.find_last_not_of(' ') + 1);
        // Only the first separator is replaced, as the file's name already brings its own " : ".
        if (const std::size_t colon = message.find(" : "); colon != std::string::npos) {
            message.replace(colon, 3, ", ");
        }
        return file + message;
    }
    return std::string();
}

platform::Result<movements::Movement> checkCustomMovement(const state::DefinitionSection& definition,
                                                          const movements::SectionPlace& place)
{
    // A read error is returned untouched, with its own code and message, so the caller can tell it
    // from a refusal.
    platform::Result<movements::Movement> custom = movements::readCustomMovement(definition, place);
    if (!custom) {
        return custom;
    }
    const std::string refused = customMovementRefusal(definition, custom.value(), place.decalageligne);
    if (!refused.empty()) {
        return refusal(refused);
    }
    return custom;
}

bool movementPlayable(const state::DefinitionSection& definition, const movements::Movement& movement,
                      int decalageligne)
{
    return movement.result == movements::BuildResult::Built
        && movementRefusalMessage(definition, movement, decalageligne).empty();
}

void verifdefinition()
{
    // The merge state's flags are updated before the verdict is looked at, so they follow the
    // typed letter even on a refusal.
    const DefinitionVerdict verdict = checkDefinition(state::definitionsection);
    state::fusion.equipes = verdict.equipes;
    state::fusion.typehowell = verdict.typehowell;
    state::verifdefinition.erreurdefinition = verdict.accepted ? 0 : 1;
    if (!verdict.accepted) {
        state::verifdefinition.messageerreur = verdict.reason.empty() ? definitionRefusedMessage() : verdict.reason;
    }
}

platform::Status checkSectionDefinition()
{
    state::DefinitionSection& d = state::definitionsection;
    state::MergeState& m = state::fusion;
    verifdefinition();
    if (state::verifdefinition.erreurdefinition != 0) {
        return refusal(state::verifdefinition.messageerreur);
    }
    // The trial movement below is built and checked at line offset 0, so the merge offsets are
    // brought to the same origin first.
    m.zeroOffsets();
    // A movement refused leaves none stored, and its reason for F10 to show.
    auto refused = [&d](const std::string& message) {
        clearMovement();
        d.nbdonnes = 0;
        state::verifdefinition.messageerreur = message;
        state::verifdefinition.erreurdefinition = 1;
        return refusal(message);
    };
    if (d.modemouvement != "U") {
        // Check the movement the builder is about to store before it is
        // stored: the score sheet must never see an unplayable one.
        const movements::Movement movement = movements::buildMovement(d, {0, m.maxlignes}, state::tablesmouvements);
        if (!movementPlayable(d, movement, 0)) {
            return refused(movementRefusalMessage(d, movement, 0));
        }
    } else if (const platform::Result<movements::Movement> checked = checkCustomMovement(d, {0, m.maxlignes});
               !checked) {
        // A custom movement file passes the checks of a built-in movement.
        if (checked.error().code == platform::Error::Code::Refused) {
            return refused(checked.error().message);
        }
        // An unreadable file is no verdict on the definition: the movement is cleared, but
        // erreurdefinition stays 0 and the reader's own error is returned.
        clearMovement();
        d.nbdonnes = 0;
        return checked.error();
    }
    return platform::Status::success();
}

platform::Status buildCheckedSection()
{
    state::DefinitionSection& d = state::definitionsection;
    if (platform::Status checked = checkSectionDefinition(); !checked) {
        return checked;
    }
    // Runs only once the check has passed. A failure here clears the movement too, so a partial
    // build is not left behind.
    if (platform::Status built = divers::mouvement(); !built) {
        clearMovement();
        d.nbdonnes = 0;
        return built;
    }
    // Tests the counts as they stand in the current section after the build, since the earlier
    // check judged a separate movement object.
    if (d.nbdonnes < 1 || d.nbdonnes > movements::maxBoard || d.nbeo < 1) {
        clearMovement();
        return refusal(d.nbeo < 1 ? noEastWestMessage() : tooManyBoardsMessage(d.nbdonnes));
    }
    // Last on purpose: every refusal above returns before the save, and the save's own status
    // becomes the result.
    return lesfichiers::sauvetournoi();
}

} // namespace principal
