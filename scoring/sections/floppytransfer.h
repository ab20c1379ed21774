#pragma once

// Moving a session between the club's two PCs on the floppy drive "a:": the
// club player file (floppyplayers.h) and every section of the session
// (definition, scores, adjustments, registrations and custom movement file,
// each in its stream, floppystream.h), one way or the other.
namespace principal {

// The whole transfer as sensdisquette says ("A" to the floppy, "C" from
// it). Any failure is told: a drive that is not ready, a section that
// could not be written or read, a stream that does not hold a sound
// section. The copy is then said to be incomplete.
void transfertdisquette();

} // namespace principal
