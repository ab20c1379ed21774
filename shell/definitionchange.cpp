#include "shell/definitionchange.h"

#include "core/options/optionsfile.h"
#include "core/reports/reportfailure.h"
#include "core/scores/scorecell.h"
#include "core/session/cellcheck.h"
#include "core/session/dates.h"
#include "core/session/sectionstore.h"
#include "core/session/sessionfiles.h"
#include "shell/definitioncheck.h"
#include "shell/movements/custommovement.h"
#include "shell/movements/movementbuilder.h"
#include "shell/movements/mouvement.h"
#include "shell/movements/movementtables.h"
#include "shell/sectionloader.h"

#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"
#include "platform/ui/messagebox.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace principal {
namespace {

namespace ui = platform::ui;

int entryOf(const platform::basic::Array2<int>& table, long board, long line)
{
    if (board > table.upper1() || line > table.upper2()) {
        return 0;
    }
    return table(board, line);
}

// Whether the movement plays (board, line) and a score or a correction was
// typed there.
bool typedAndPlayed(const state::TableRencontres& movement, const platform::basic::Array3<int>& scores, long board,
                    long line)
{
    return entryOf(movement.pairens, board, line) != 0 && divers::scoreTypedAt(scores, board, line);
}

// Keeps a copy of a session file aside; a failure is told to the director.
bool keptAside(const std::string& file)
{
    if (const platform::Result<std::string> copy = lesfichiers::keepAside(file); !copy) {
        divers::reportFailure("AUCUNE COPIE N'A PU ETRE GARDEE", copy.error());
        return false;
    }
    return true;
}

// The movement F10 is about to build for the typed definition, in arrays of
// its own; nothing when it cannot be built (F10 then refuses it).
std::optional<state::TableRencontres> plannedMovement(const state::DefinitionSection& definition)
{
    const movements::SectionPlace place{0, state::fusion.maxlignes};
    movements::Movement movement = movements::buildMovement(definition, place, state::tablesmouvements);
    if (movement.result == movements::BuildResult::CustomMovement) {
        platform::Result<movements::Movement> custom = checkCustomMovement(definition, place);
        if (!custom) {
            return std::nullopt;
        }
        movement = std::move(custom).value();
    } else if (!movementPlayable(definition, movement, 0)) {
        return std::nullopt;
    }
    state::TableRencontres planned;
    planned.pairens.redim(movements::maxBoard, place.maxlignes);
    planned.paireeo.redim(movements::maxBoard, place.maxlignes);
    movements::storeMovement(movement, planned);
    return planned;
}

// The stored section's movement and scores, loaded again from its own RES
// cell (this date, slot and section number); empty when the cell holds no
// section. The typed definition, the merge state and the arrays in memory
// are put back afterwards: they may hold another section, whose scores are
// none of this one's. The pass count is not shown a second time.
struct StoredSection
{
    state::TableRencontres movement;
    platform::basic::Array3<int> scores;
    state::DefinitionSection definition;
    // When the stored movement cannot be built or the movement check
    // refuses it, as the results do: every typed score of the cell (the
    // movement may place some by chance, and none of them can be
    // trusted), and why (the message naming its file).
    std::vector<lesfichiers::StoredScore> unchecked;
    std::string unreadable;
};

StoredSection loadStoredSection()
{
    const state::DefinitionSection typedDefinition = state::definitionsection;
    const state::MergeState merge = state::fusion;
    const std::string testpasses = state::sectionstorage.testpasses;
    state::TableRencontres inMemoryMovement = std::exchange(state::tablerencontres, {});
    state::TableScores inMemoryScores = std::exchange(state::tablescores, {});
    state::sectionstorage.testpasses = " ";
    razdefinition();
    // The loader leaves the arrays alone when the cell holds no section
    // (no file, another date, a header alone): they stay empty then, and
    // the movement step did not run.
    StoredSection stored{std::move(state::tablerencontres),
                         std::move(state::tablescores.scores),
                         state::definitionsection,
                         {},
                         std::string()};
    if (!movements::loadedMovement().status) {
        stored.unchecked = lesfichiers::storedScores();
        stored.unreadable = movements::movementFaultText();
    }
    state::tablerencontres = std::move(inMemoryMovement);
    state::tablescores = std::move(inMemoryScores);
    state::sectionstorage.testpasses = testpasses;
    state::definitionsection = typedDefinition;
    state::fusion = merge;
    return stored;
}

// The movement the builder will read from a file the editor writes from
// `drawn`: its boards up to the first whose North-South entries are all
// empty.
state::TableRencontres movementAsRead(state::TableRencontres drawn, const state::DefinitionSection& definition)
{
    const long lines = std::min<long>(movements::customLinesPerBoard(definition), drawn.pairens.upper2());
    const long boards = std::min<long>(drawn.pairens.upper1(), definition.nbdonnes);
    const int read = movements::customBoardsRead(static_cast<int>(boards), static_cast<int>(lines),
                                                 [&](int board, int line) { return drawn.pairens(board, line); });
    for (long board = std::max(read, 0) + 1L; board <= drawn.pairens.upper1(); ++board) {
        for (long line = 0; line <= drawn.pairens.upper2(); ++line) {
            drawn.pairens(board, line) = 0;
            if (board <= drawn.paireeo.upper1() && line <= drawn.paireeo.upper2()) {
                drawn.paireeo(board, line) = 0;
            }
        }
    }
    return drawn;
}

// When the stored section's typed scores would move or drop under `after`,
// asks Oui/Non with the counts (after `prefix`) and, on Oui, keeps the
// section's RES file aside; true when nothing moves.
bool scoreMovesConfirmed(const StoredSection& stored, const state::TableRencontres& after, const std::string& prefix)
{
    const ScoreMoves moves = scoreMoves(stored.movement, after, stored.scores);
    if (!moves.any()) {
        return true;
    }
    if (ui::msgBox(prefix + scoreMovesQuestion(moves), ui::msgbox::YesNo | ui::msgbox::Question) != ui::answer::Yes) {
        return false;
    }
    return keptAside(currentResFile());
}

// When the stored movement could not be built or was refused, none of its
// typed scores can be checked: the question counts every one of the cell,
// those `after` does not play as dropped, the others as left on pairs
// nobody can check, which is what a save after Oui leaves. On Oui the
// section's RES file is kept aside.
bool unreadableMovementConfirmed(const StoredSection& stored, const state::TableRencontres& after,
                                 const std::string& prefix)
{
    UncheckedScores unchecked;
    for (const lesfichiers::StoredScore& typed : stored.unchecked) {
        if (entryOf(after.pairens, typed.board, typed.line) == 0) {
            ++unchecked.dropped;
        } else {
            ++unchecked.kept;
        }
    }
    if (ui::msgBox(prefix + unreadableMovementQuestion(stored.unreadable, unchecked),
                   ui::msgbox::YesNo | ui::msgbox::Question)
        != ui::answer::Yes) {
        return false;
    }
    return keptAside(currentResFile());
}

// What the stored section's typed scores become under `after`, asked
// before anything is written; true when nothing moves or on Oui.
bool storedScoresConfirmed(const StoredSection& stored, const state::TableRencontres& after, const std::string& prefix)
{
    if (!stored.unchecked.empty()) {
        return unreadableMovementConfirmed(stored, after, prefix);
    }
    return scoreMovesConfirmed(stored, after, prefix);
}

// Puts the typed scores of a stored movement that could not be checked
// into the score array at their board and line (those it placed are
// there already, the others were left on disk), so that the save of the
// new definition keeps every one its movement plays.
void placeUncheckedScores(const std::vector<lesfichiers::StoredScore>& unchecked)
{
    platform::basic::Array3<int>& scores = state::tablescores.scores;
    for (const lesfichiers::StoredScore& typed : unchecked) {
        if (typed.board <= scores.upper1() && typed.line <= scores.upper2() && scores.upper3() >= 1) {
            scores(typed.board, typed.line, 1) = typed.score;
            scores(typed.board, typed.line, 0) = typed.correction;
        }
    }
}

} // namespace

std::string currentSessionFile(const std::string& basefichier)
{
    return lesfichiers::sessionFileName(basefichier, state::seance.numseance);
}

std::string currentResFile()
{
    return currentSessionFile(
        lesfichiers::sectionBase(lesfichiers::scoresKind, state::tableinscrits.tour, state::definitionsection.section));
}

std::vector<std::string> sectionSaveFiles(const std::string& resFile)
{
    std::vector<std::string> files = {resFile};
    if (const platform::files::NumberedFile& optionsFile = platform::files::fileTable()[options::fileNumber];
        optionsFile.isOpen()) {
        files.push_back(optionsFile.name());
    }
    return files;
}

std::vector<std::string> sectionResetFiles()
{
    return {currentResFile(), currentSessionFile(lesfichiers::expertPointsKind),
            currentSessionFile(lesfichiers::challengeKind)};
}

ScoreMoves scoreMoves(const state::TableRencontres& before, const state::TableRencontres& after,
                      const platform::basic::Array3<int>& scores)
{
    ScoreMoves moves;
    const long boards = std::min(before.pairens.upper1(), before.paireeo.upper1());
    const long lines = std::min(before.pairens.upper2(), before.paireeo.upper2());
    for (long board = 1; board <= boards; ++board) {
        for (long line = 1; line <= lines; ++line) {
            if (!typedAndPlayed(before, scores, board, line)) {
                continue;
            }
            const int ns = entryOf(after.pairens, board, line);
            if (ns == 0) {
                ++moves.dropped;
            } else if (ns != before.pairens(board, line)
                       || entryOf(after.paireeo, board, line) != before.paireeo(board, line)) {
                ++moves.moved;
            }
        }
    }
    return moves;
}

std::string scoreMovesQuestion(const ScoreMoves& moves)
{
    return std::to_string(moves.dropped) + " SCORES SERONT SUPPRIMES, " + std::to_string(moves.moved)
        + " CHANGERONT DE PAIRE : CONFIRMER O/N";
}

bool definitionChangeConfirmed()
{
    const std::optional<state::TableRencontres> planned = plannedMovement(state::definitionsection);
    if (!planned) {
        return true;
    }
    const StoredSection stored = loadStoredSection();
    if (!storedScoresConfirmed(stored, *planned, "")) {
        return false;
    }
    placeUncheckedScores(stored.unchecked);
    return true;
}

bool movementEditConfirmed(const state::TableRencontres& drawn)
{
    const state::DefinitionSection edited = state::definitionsection;
    const StoredSection stored = loadStoredSection();
    // Only a stored section that plays this very file has scores the file
    // places.
    if (stored.definition.modemouvement != "U"
        || movements::customMovementFileName(stored.definition) != movements::customMovementFileName(edited)) {
        return true;
    }
    return storedScoresConfirmed(stored, movementAsRead(drawn, edited), "SECTION " + edited.section + " : ");
}

std::string unreadableMovementQuestion(const std::string& why, const UncheckedScores& scores)
{
    return "LES " + std::to_string(scores.dropped + scores.kept)
        + " SCORES SAISIS L'ONT ETE SUR UN MOUVEMENT ILLISIBLE :\n" + why + "\n" + std::to_string(scores.dropped)
        + " SCORES SERONT SUPPRIMES, " + std::to_string(scores.kept)
        + " RESTERONT SUR DES PAIRES NON VERIFIABLES\nCONFIRMER O/N";
}

int typedScoreCount(const state::TableRencontres& movement, const platform::basic::Array3<int>& scores)
{
    int count = 0;
    for (long board = 1; board <= movement.pairens.upper1(); ++board) {
        for (long line = 1; line <= movement.pairens.upper2(); ++line) {
            count += typedAndPlayed(movement, scores, board, line) ? 1 : 0;
        }
    }
    return count;
}

std::string resetQuestion(const std::string& dateseance, int numseance, const std::string& section, int scores)
{
    return "RAZ SAISIE : " + lesfichiers::sessionText(dateseance, numseance) + " SECTION " + section + "\n"
        + "SES JOUEURS PERDENT LEURS POINTS DE LA SEANCE, LES AUTRES SECTIONS GARDENT LES LEURS\n"
        + std::to_string(scores) + " SCORES SERONT EFFACES : CONFIRMER O/N";
}

bool sectionResetConfirmed()
{
    const StoredSection stored = loadStoredSection();
    const std::string question
        = resetQuestion(state::datesseance.dateseance, state::seance.numseance, state::definitionsection.section,
                        typedScoreCount(stored.movement, stored.scores));
    if (ui::msgBox(question, ui::msgbox::YesNo | ui::msgbox::Question) != ui::answer::Yes) {
        return false;
    }
    // A section never saved has no file to keep; the section's players'
    // expert points and challenge rows go with its scores.
    for (const std::string& file : sectionResetFiles()) {
        if (platform::files::exists(file) && !keptAside(file)) {
            return false;
        }
    }
    return true;
}

} // namespace principal
