#pragma once

#include "core/session/sectionstate.h"
#include "shell/movements/movementbuilder.h"

#include "platform/basic/result.h"

#include <functional>
#include <string>

// The custom movement file of a section: for every board and line of play
// the North-South and East-West entries, as the director drew them in the
// movement editor. No header; record (b, l) is 4 bytes at
// 1 + 4 x ((b - 1) x L + (l - 1)): two 16-bit little-endian entries, 0 for
// empty. An individual event packs two players as p + 120 x q.
namespace movements {

// The custom movement file is file 20.
constexpr int customFileNumber = 20;

// Lines per board in the file: the rounds, or for "H" half the pairs
// rounded half to even (7 pairs give 4, 9 give 4).
int customLinesPerBoard(const state::DefinitionSection& definition);

// Boards the editor writes: the pairs rounded up to even x boards per round
// / 2, or pairs x boards per round for a Howell-type movement; never above 60.
int editorBoardCount(const state::DefinitionSection& definition, int typehowell);

// 1-based byte position of record (board, line).
long customRecordPosition(int board, int line, int linesPerBoard);

// The boards a custom movement file gives of boards 1 to `boards`: those
// before the first whose North-South entries on lines 1 to `lines` (read
// through `northSouth(board, line)`) are all empty; `boards` when none is.
int customBoardsRead(int boards, int lines, const std::function<int(int board, int line)>& northSouth);

// Reads the section's custom movement into a movement, at the section's
// place: boards until the first whose North-South entries are all empty,
// at most (pairs rounded up to even) x boards per round and never above 60.
// Reads past the end of the file give 0. A missing file is NotFound, and no
// file is created.
platform::Result<Movement> readCustomMovement(const state::DefinitionSection& definition, const SectionPlace& place);

// The message a missing custom movement file gives.
std::string missingCustomMovementMessage(const state::DefinitionSection& definition);

} // namespace movements
