#pragma once

#include "platform/basic/arrays.h"

#include <string>
#include <vector>

// Keeping the expert-points files in step with the club numbers: swapping two
// numbers, moving one player's points to another, and marking for deletion
// the players absent from two years of points.
namespace maintfi {

enum class ExpertAction
{
    Permuter, // exchange numsource and numcible in every row
    Report,   // rows of numcible (the giver) go to numsource
    Sup2ans,  // players met in a row lose their deletion mark
};

// The action named by its text ("permuter", "report", "sup2ans").
bool expertActionFromText(const std::string& text, ExpertAction& action);

// The expert-points files "EXPE01" to "EXPE14" that exist, by name.
std::vector<std::string> expertFileNames();

// Walks every valid cell ("OKOK" header) of one expert-points file image
// (480-byte rows, both years side by side: cells at bytes 1, 5, ..., 477).
// The player rows of a cell run from its row 4 to its end mark (a number
// outside 0..nbjoueurs, 12345 as written). Permuter and Report rewrite the
// club numbers; Sup2ans turns every mark 500 of a player met back to 0.
// Returns whether the image changed.
bool walkExpertFile(std::string& image, ExpertAction action, int numsource, int numcible, int nbjoueurs,
                    platform::basic::Array1<int>& marques);

// Marks in seen (resized to 0..nbjoueurs) every club number 1..nbjoueurs
// that stands in a player row of a valid cell of one expert-points image.
void markPlayersWithRows(const std::string& image, int nbjoueurs, std::vector<bool>& seen);
// The same over the files "EXPE01" to "EXPE14": entry n is true when club
// number n still has points rows.
std::vector<bool> playersWithPointsRows();

// Applies the action to the expert-points files "EXPE01" to "EXPE14" (a
// missing file is skipped): see walkExpertFile, with rows bounded by
// nbjoueurs, or by the file's capacity for "permuter". For "sup2ans", first marks
// 500 every unmarked player, or, when the previous call did so, takes every
// mark 500 off again and stops there.
void majexpe(std::string& action);

} // namespace maintfi
