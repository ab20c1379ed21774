#pragma once

#include "core/session/sectionstate.h"

#include <string>
#include <vector>

// What a change of a section's definition does to the scores already typed
// on it. The saver keeps each score at its board and line, so a new movement
// credits it to whichever pairs now play that line, or drops it when the
// line is no longer played; the director is asked before that happens.
namespace principal {

// The current slot's session file of a kind ("EXPE", "RES" + round +
// section, ...), and the current section's RES file.
std::string currentSessionFile(const std::string& basefichier);
std::string currentResFile();

// The files a save of a section (lesfichiers::sauvetournoi) writes: its RES
// file and, when it is open, the options file, where the save remembers
// the definition for its pair count.
std::vector<std::string> sectionSaveFiles(const std::string& resFile);

// The files "RAZ saisie" changes: the section's RES file, the session's
// expert points and challenge rows.
std::vector<std::string> sectionResetFiles();

struct ScoreMoves
{
    int dropped = 0; // typed scores on a (board, line) the new movement does not play
    int moved = 0;   // typed scores whose line is played by another North-South or East-West pair
    bool any() const { return dropped > 0 || moved > 0; }
};

// Compares two movements of one section (offset 0) over the typed scores:
// a (board, line) played in `before` whose side 1 or side 0 is not 0.
ScoreMoves scoreMoves(const state::TableRencontres& before, const state::TableRencontres& after,
                      const platform::basic::Array3<int>& scores);

// The question that names the counts, e.g. "21 SCORES SERONT SUPPRIMES, 126
// CHANGERONT DE PAIRE : CONFIRMER O/N".
std::string scoreMovesQuestion(const ScoreMoves& moves);

// Typed scores of a section whose stored movement cannot be built: those
// a new movement does not play, and those it plays on pairs nobody can
// compare with the ones they were typed for.
struct UncheckedScores
{
    int dropped = 0;
    int kept = 0;
};

// The question asked over such scores, naming why the movement cannot be
// read, in four lines: "LES 18 SCORES SAISIS L'ONT ETE SUR UN MOUVEMENT
// ILLISIBLE :", "FICHIER DE MOUVEMENT P 060302.004 NON DISPONIBLE", "0 SCORES
// SERONT SUPPRIMES, 18 RESTERONT SUR DES PAIRES NON VERIFIABLES",
// "CONFIRMER O/N".
std::string unreadableMovementQuestion(const std::string& why, const UncheckedScores& scores);

// F10's check before the typed definition is written over the stored one:
// when it would move or drop typed scores, asks Oui/Non with the counts and,
// on Oui, keeps a copy of the section's RES file aside (NAME.001, ...).
// When the stored movement cannot be built or the movement check refuses
// it, as the results refuse it (its custom movement file missing, empty,
// cut short or unsound), the unreadable question comes, over every score
// typed in the cell, and on Oui those scores are put in the score array, so
// that the save keeps the ones the new movement plays.
// Returns false when the director answers Non or no copy could be kept
// (told to the director); nothing is written then. The current definition
// and merge state are as before the call.
bool definitionChangeConfirmed();

// The movement editor's check before it writes `drawn` (the editor's arrays,
// offset 0) over the section's custom movement file: when the stored
// section plays that file and the new movement would move or drop its
// typed scores, asks Oui/Non with the counts and, on Oui, keeps a copy of
// the section's RES file aside ("SECTION 4 : 0 SCORES SERONT SUPPRIMES, 6
// CHANGERONT DE PAIRE : CONFIRMER O/N"). A stored movement that cannot be
// read or that the movement check refuses asks the same way as at F10. False on
// Non or when no copy could be kept (told): the file is not to be written
// then. The definition, the merge state and the arrays are as before the
// call.
bool movementEditConfirmed(const state::TableRencontres& drawn);

// The typed scores of a section: (board, line) entries the movement plays
// whose side 1 or side 0 is not 0.
int typedScoreCount(const state::TableRencontres& movement, const platform::basic::Array3<int>& scores);

// The question of "RAZ saisie", naming the session, the section and the
// scores it wipes.
std::string resetQuestion(const std::string& dateseance, int numseance, const std::string& section, int scores);

// "RAZ saisie" asks Oui/Non before the section's RES cell and the session's
// expert points are reset; on Oui it keeps the RES file and the EXPE file
// aside (NAME.001, ...). Returns false on Non or when a copy could not be
// kept (told to the director): nothing is reset then.
bool sectionResetConfirmed();

} // namespace principal
