#pragma once

#include "platform/basic/result.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Helpers shared by the files sources; not part of the public interface.
namespace platform::files::detail {

// An error naming the file, with the system's reason for errno value err. The
// code follows the reason where it says more than the fallback (a missing
// file, a refused access, a name already taken).
Error osError(Error::Code fallback, std::string_view name, int err);

// An error naming the file, with a reason of our own.
Error fileError(Error::Code code, std::string_view name, std::string_view reason);

// The names in a folder ("" is the current folder), "." and ".." left out,
// in the order the system lists them. A folder that cannot be read lists
// nothing.
std::vector<std::string> folderEntries(const std::string& folder);

// Everything from the start of an open file to its end.
Result<std::string> readToEnd(int fd, std::string_view name);

// Reads an open file from where it stands, piece by piece (reads the system
// interrupts are made again), handing each piece to `take` until the end of
// the file or until `take` returns false. Returns 0, or the errno of a read
// that failed.
int readInPieces(int fd, const std::function<bool(std::string_view piece)>& take);

// Names are matched without regard to case: a byte with ASCII capitals
// folded to small letters, and a whole name so folded.
char foldCase(char c);
std::string foldCase(std::string_view name);

// Writes all the bytes at a 0-based offset, or at the end for a file opened
// for appending (offset < 0), retrying short writes. One change for the
// test seam that stops writes.
Status writeFully(int fd, std::string_view bytes, long long offset, std::string_view name);

// The same writes, for a caller that has already asked the test seam.
Status writeAllAt(int fd, std::string_view bytes, long long offset, std::string_view name);

// A count of the writes the program made to any file, through a number or by
// name. A read cache is good while the count it was filled at still stands.
std::uint64_t writeGeneration();
void noteWrite();

// One change the program is about to make to the disk.
enum class Change
{
    Data,   // bytes written into a file
    Create, // a file created, or emptied on opening
    Rename, // a file renamed, or a temporary file put in its place
    Remove, // a file deleted
};

// What a change may do under the test seam of writefault.h: go ahead, be
// dropped silently (the program was cut before it), or fail with errno.
struct GateAnswer
{
    bool proceed = true;
    int err = 0; // when not proceeding: 0 dropped, else the system's reason
};

// Counts the change and asks the seam whether it may reach the disk. Without
// an armed fault every change goes ahead. A removal names its file.
GateAnswer gateChange(Change change, std::string_view name = {});

// A write, rename or delete that failed, however its caller took it.
void noteFailedWrite();
std::uint64_t failedWriteCount();

} // namespace platform::files::detail
