#pragma once

#include <string_view>

// The club player file's copy between the PC and the floppy drive "a:", as
// part of a session's floppy transfer.
namespace principal {

struct CopyReport;

// Whether 32 bytes of a player file hold a player worth copying: a name
// starting with a letter and free of control bytes, or the deleted name.
// Blank and damaged records are not copied.
bool copiablePlayerRecord(std::string_view record);

// Writes the copiable players of the club file to "a:fil." and the club's
// code; a failure goes into the report.
void playersToFloppy(CopyReport& report);

// Offers to take the players of the floppy's file when it holds at least as
// many as the club file, and writes those that differ into the club file,
// all of them or, when a write fails or the program is cut short, none.
// A floppy without a player file changes nothing.
void playersFromFloppy(CopyReport& report);

} // namespace principal
