#pragma once

#include "core/session/sessionfiles.h"

#include "platform/basic/result.h"

#include <string>

// Opening, reading, writing and resetting a cell of a session file.
namespace lesfichiers {

// The session file is always file 1; the floppy section stream file 7.
constexpr int sessionFileNumber = 1;
constexpr int floppyStreamNumber = 7;

// Writes one line to the floppy section stream (file 7). The first failure
// since resetFloppyStreamStatus is kept, so that a copy to the floppy can
// tell the director it is incomplete.
void floppyStreamLine(const std::string& line);
platform::Status floppyStreamStatus();
void resetFloppyStreamStatus();

// Opens basefichier & the slot suffix as file 1 when such a file exists
// (etatfichier = 0); when none does, etatfichier = 1 and file 1 is left as it
// was. Never creates a file.
void ouvreins();

// Reads the header of the cell at posseance from file 1 into the exchange:
// an empty or reset cell gives etatfichier = 2 and no pairs; otherwise the
// header's date becomes dateseance and, for a month 01..12, its code, count
// and kind letter are taken. In floppy mode "A" the code and count also go
// to the section stream as one line.
void lientete();

// Opens (creating when needed) the current slot's file as file 1 and writes
// the header of the cell: "OKOK", year, day, month, codeseance and the
// count. File 1 stays open for the data rows.
platform::Status ecrientete();

// Writes the end marker one row below positionfin and closes file 1.
platform::Status finsauve();

// Resets the cell of the current slot ("RAZ0", blank date, zero code and
// count), closes file 1, and clears the pair count, the event code, the kind
// letter and the registration slots 1 to 120.
platform::Status razentete();

// Writes "RAZ0" and a blank header into the current cell and closes file 1,
// without touching the shared state.
platform::Status resetCell();

} // namespace lesfichiers
