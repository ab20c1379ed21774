#pragma once

#include "core/session/sectionstore.h"

#include "platform/basic/result.h"

#include <string>
#include <vector>

// The movement step of the section loader: the loader (core) reads a
// section's definition, then this step, its entry point
// entrees::EntryPoints::mouvement, builds its movement before the scores are
// read into the lines the movement plays.
namespace movements {

// Applies the Trophee defaults to a Trophee section, then builds the
// movement; a missing custom movement file is told to the director.
void buildLoadedSection();

// What the last run of the movement step made of the section it loaded:
// success, or why its movement could not be built (a missing custom
// movement file, one the movement checker refuses). `told` when the step
// has already shown it to the director: a missing file.
struct LoadedMovement
{
    platform::Status status = platform::Status::success();
    bool told() const { return !status && status.error().code == platform::Error::Code::NotFound; }
};
const LoadedMovement& loadedMovement();

// Why the movement of the section just loaded could not be built, as the
// director reads it: the reason and the file it names. Empty when it was
// built.
std::string movementFaultText();

// Loads the current section (lesfichiers::chargetournoi) after forgetting
// the last step's verdict, since the loader runs no step for a cell that
// holds no section: loadedMovement() is then this section's.
void loadSection();

// Whether the movement of the section just loaded could not be built (its
// custom movement file missing or refused); told to the director unless the
// step has told it already.
bool movementLeftOut();

// The typed scores of the section just loaded that its movement does not
// place: when the movement could not be built (its custom movement file
// missing, empty or cut short) the loader leaves them on disk, out of the
// arrays, and a save of the section would write over them. Empty when the
// movement was built, or places every typed score.
std::vector<lesfichiers::StoredScore> scoresLeftOut();

} // namespace movements

namespace principal {

// Clears the current definition and loads the section's from its "RES" cell
// of the current date (nothing when the cell is empty).
void razdefinition();

} // namespace principal
