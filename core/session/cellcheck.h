#pragma once

#include "core/session/sessionfiles.h"

#include <cstdint>
#include <string>

namespace platform::files {
class NumberedFile;
}

// Damaged session files: a loader checks the cell of its date before it
// reads it, so that a file that cannot be read, or a cell that no save could
// have written, is told to the director instead of loading as an empty
// session, and a copy of the file is kept aside before the director's next
// save writes over what might still be recovered.
namespace lesfichiers {

enum class CellFault
{
    None,
    Unreadable,      // the file exists but cannot be opened or read
    EmptyFile,       // the file exists and holds no byte
    BadHeader,       // the header holds bytes no save writes
    CountOutOfRange, // the header's event code or count is out of range
    Truncated,       // the file ends before the cell's end marker
};

// The fault of a header as read from its four rows: a marker that is neither
// "OKOK", "RAZ0" nor a never-written cell (blanks or zero bytes), or a valid
// marker whose date is not a date; then a code outside 0-99 and 1000-1099
// or a count outside 0-1000 (registration cells count 1000).
CellFault headerFault(const CellHeader& header);

// The header of the cell at posseance of an open session file, in rows of
// the width of rowMode.
CellHeader readHeader(platform::files::NumberedFile& file, int posseance, int rowMode);

// The rows of a sound cell from its row 4 to the end of its file, as the
// check read them, for a writer that patches them without reading them a
// second time; empty when the check read none (no file, another date's
// cell, fewer than two rows counted, a damaged cell).
struct CheckedRows
{
    std::int64_t position = 0; // of the first byte
    std::string bytes;
};

// Checks the cell of the current kind and slot at posseance, right after
// ouvreins: the file, its header and, when the header is the wanted date's
// and counts two or more, that its rows reach the end marker. A file that
// does not exist is no fault. The rows read are kept in `kept` when given.
CellFault checkCell(const std::string& wanted, CheckedRows* kept = nullptr);

// Keeps a byte-for-byte copy of a file aside, under its name (or the stem
// given) followed by ".001", ".002", ... (the first number free; a copy
// already holding the same bytes is used again), so that no earlier copy is
// ever overwritten. Returns the copy's name, or the failure.
platform::Result<std::string> keepAside(const std::string& name);
platform::Result<std::string> keepAside(const std::string& name, const std::string& stem);

// Keeps a file aside under its name followed by the first free ".001",
// ".002", ... as a second name of the same file (platform::files::linkFile),
// so that even a huge file is kept in no time and the file stays where it
// is until its caller replaces it whole; a name that already is the file's
// second name (kept by a start cut before the replacement) is used again.
// Where the disk takes no second name, the file is copied. Returns the
// copy's name, or the failure.
platform::Result<std::string> linkAside(const std::string& name);

// The session as the director's messages name it: "SEANCE DU 12/03/2024
// MARDI SOIR" (the slot's number when it has no name).
std::string sessionText(const std::string& dateseance, int numseance);

// The message that tells the director about a damaged file: the file and
// what is wrong, the session (date and slot), and where its copy was kept
// or why none could be.
std::string damagedCellText(CellFault fault, const std::string& file, const std::string& dateseance, int numseance,
                            const platform::Result<std::string>& copy);

// The loaders' check: when the wanted date's cell of the current kind is
// damaged, closes file 1, keeps a copy of the file aside, tells the director
// (once a run for the same damage of the same bytes) and returns true; the
// loader then loads nothing. The rows of a sound cell are kept in `kept`
// when given (see CheckedRows).
bool damagedCellReported(const std::string& wanted, CheckedRows* kept = nullptr);

// The writers' check, before they write the cell of dateseance of the
// current kind and slot: a damaged cell is told and its file kept aside
// (see damagedCellReported). A file that cannot be opened is left for the
// write to report. File 1 is closed afterwards. The rows of a sound cell
// are kept in `rows` when given.
void checkBeforeWriting(CheckedRows* rows = nullptr);

} // namespace lesfichiers
