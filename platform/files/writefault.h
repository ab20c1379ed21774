#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A seam for tests that stop the program in the middle of an operation. Every
// change the program makes to the disk (bytes written, a file created,
// emptied, renamed or deleted) is counted; an armed fault acts from the
// change of a given number on:
// - Cut: that change and every later one are dropped without a word, as if
//   the program had been killed or the power cut just before it; the disk
//   keeps what it held at that moment, and the test then runs the start-up.
// - DiskFull: from that change on, every write of bytes fails as on a full
//   disk; renames and deletions still go through, as they do there.
// - ReadOnly: from that change on, every change fails as on a disk made
//   read-only.
namespace platform::files {

enum class WriteFault
{
    Cut,
    DiskFull,
    ReadOnly,
};

// Starts counting from zero and arms the fault at change number atChange
// (1 for the first change made after this call).
void armWriteFault(std::uint64_t atChange, WriteFault fault);

// Starts counting from zero with no fault: a test measures how many changes
// an operation makes before cutting it at each of them.
void countChanges();

// Removes the fault; the count goes on.
void disarmWriteFault();

// A disk with a few kilobytes free, on its own or under the armed fault:
// once `room` more files were created, every file the program creates (the
// temporary file of a whole-file write or of a copy, a new numbered file)
// fails as on a full disk, while bytes written over an existing file's
// still go through. A negative room lifts the limit. The armed fault still
// counts and acts first.
void limitNewFiles(int room);

// A removal the disk refuses, on its own or under the armed fault: the next
// removal of the file `name` (as the program names it, ".journal") fails
// once, as a disk that could not write (EIO); every other change goes
// through. An empty name lifts it.
void failOneRemoval(const std::string& name);

// The changes counted since the last arm or count.
std::uint64_t changesCounted();

// The paths of the files holding bytes written through a number and not yet
// flushed to the disk, open or closed since: what a power cut at this moment
// could take back.
std::vector<std::string> unflushedFiles();

} // namespace platform::files
