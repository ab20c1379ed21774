#pragma once

#include "core/options/optionfields.h"

#include "platform/basic/result.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The options file, open as file 13 for the whole run. There is no copy in
// memory: every read and write goes to the file at the field's position.
// The file holds the service passwords, so it is readable by its owner only.
namespace options {

constexpr int fileNumber = 13;

// Writes a new options file for a club: 1000 blanks, the club number at 160
// and "N" (no outside-line prefix) at 226, readable by its owner only. A
// number its 16-bit field cannot hold is refused (ValueTooLarge) and no file
// is written.
platform::Status createOptionsFile(int clubNumber);

// Opens the club's options file as file 13 (creating it empty when missing;
// the start-up creates it with createOptionsFile first). An existing file
// keeps its mode.
platform::Status openOptionsFile(int clubNumber);

// The name the options file open as file 13 was opened by ("options.007"),
// for an operation that names it among the files it changes as one; empty
// when none is open.
std::string openFileName();

// The bytes of a new file; refused for a club number beyond 16 bits.
platform::Result<std::string> newFileImage(int clubNumber);

// Typed reads of file 13. Text comes blank-padded to the field's width and
// reads as blanks past the end of the file; an Int never written reads 8224;
// a Single below 0.05 (a price or rate never set) reads as 0.
std::string readText(const Field& field);
int readInt(const Field& field);
// A count the director types (players to rank, boards, ...): empty while
// the field was never written, whose two blanks read 8224, so that the
// screen shows it blank and the caller takes the value that hides nothing.
std::optional<int> readCount(const Field& field);
double readSingle(const Field& field);

// Runs the reads and says whether every one of them gave the file's data:
// a read that fails (a disk error, the file not open) gives blanks and
// zeros, and a screen that writes back what it read must not write those
// over the club's settings.
platform::Status readsHeld(const std::function<void()>& reads);

// Typed writes of exactly the field's width (text padded or cut). A field
// past the end of the file extends it with blanks, so the fields in between
// still read as never written.
platform::Status writeText(const Field& field, std::string_view value);
platform::Status writeInt(const Field& field, int value);
platform::Status writeSingle(const Field& field, double value);
// Writes a count the director typed; none (a count cleared to nothing) is
// written as the two blanks of a count never written.
platform::Status writeCount(const Field& field, std::optional<int> count);

// Tells the director that the options file refused a write ("LES OPTIONS
// N'ONT PAS PU ETRE ENREGISTREES" and the reason), once a run whichever
// screen met it first: the program goes on with the values in memory.
// Nothing is told for a write that went through.
void tellUnsaved(const platform::Status& written);

} // namespace options
