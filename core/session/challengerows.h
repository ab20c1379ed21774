#pragma once

#include "core/session/pointsrows.h"

#include "platform/basic/result.h"
#include "platform/files/journal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The challenge rows of a session, in its cell of the "XCH" file of its
// slot: after the cell's header, from row 4, one row per ranking line, the
// player's club record number (bytes 1-2 of the cell) and his result x 100
// (bytes 3-4: a percentage or a matchpoint score), both 16-bit integers. The
// results printout writes them; the challenge reads them back. And the
// recording of a computation's points rows ("EXPE" and "XCH"), all or
// nothing.
namespace lesfichiers {

// A challenge row is a points row: the player's record number and his result
// x 100.
using ChallengeRow = PointsRow;

// The cell row of challenge row 1; row i lies i - 1 rows below.
inline constexpr int firstChallengeRow = 4;
// The bytes of a challenge row in its cell.
inline constexpr int challengeRowBytes = 4;

// The 1-based byte position of challenge row i (1 and up; 0 is the header's
// last row) of the cell at posseance.
std::int64_t challengeRowPosition(int posseance, int i);

// Whether both numbers of a row fit their 16-bit fields.
bool fitsChallengeRow(const ChallengeRow& row);

// The challengeRowBytes bytes of a row that fitsChallengeRow.
std::string encodeChallengeRow(const ChallengeRow& row);

// Challenge row i (1 and up) of the cell at posseance, from a whole file's
// bytes (bytes past the end read as zeros).
ChallengeRow challengeRowIn(std::string_view image, int posseance, int i);

// Writes the session's challenge rows into its "XCH" cell (dateseance,
// posseance, numseance): the cell's header, then the rows. A number its
// 16-bit field cannot hold is refused before anything is written, never
// stored wrapped round. Leaves file 1 open after the row written last, in
// positionfin (the header's last row when there is none), for the end
// marker.
platform::Status writeChallengeRows(const std::vector<ChallengeRow>& rows);

// Begins the recording of the session's expert points and challenge rows
// (the "EXPE" and "XCH" files of the slot), all or nothing: a kill, a power
// cut or a failed write leaves both cells as they were before it. Only
// where no journal can be kept because the folder takes no new file while
// both files are there and writable does the recording go on in place, as
// it did before there was one (no journal then). When the journal cannot
// begin for any other reason, a full disk above all, nothing may be
// recorded and the failure is returned: written in place, the points file
// could be cut short.
platform::Result<std::optional<platform::files::FileJournal>> recordingJournal();

// Ends the recording: its changes stand, or every file is put back and the
// failure `recorded` is returned.
platform::Status endRecording(std::optional<platform::files::FileJournal>& journal, const platform::Status& recorded);

} // namespace lesfichiers
