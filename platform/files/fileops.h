#pragma once

#include "platform/basic/result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Files by name, as the program names them: a file of the data folder (the
// current folder) or of the floppy drive, named by itself. A name holding a
// folder separator ("/" or "\") past the drive, another drive, "." or ".."
// is refused with Code::BadFormat, so that no name the program is handed
// reaches a file outside those two folders.
//
// Names are matched without regard to case: opening "XCH01" finds an
// existing "xch01", and "a:FIL.123" finds "a/fil.123". When
// several spellings exist the exact one wins, then the first in byte order.
// A name that matches nothing keeps the spelling given, so a new file is
// created under the spelling the program gives. Case is folded for the
// letters A to Z only, which is all the program's file names use.
//
// The floppy drive: a name starting "a:" or "a:\" (any case) stands for the
// folder "a" inside the data folder ("a:\fil.123" and "a:fil.123" are both
// "a/fil.123"). A club may make that folder a link to its USB key. When it
// does not exist, every operation on the drive fails with Code::NotReady.
//
// Every failure is returned as an Error naming the file and the system's
// reason; nothing throws.
namespace platform::files {

// Who may read a file the program creates. OwnerOnly (mode 0600) is for files
// holding secrets: the options file and the transfer files.
enum class Privacy
{
    Shared,
    OwnerOnly,
};

// What a search or an existence test counts: plain files only (the default),
// or folders as well.
enum class EntryKinds
{
    Files,
    FilesAndFolders,
};

// The path on disk that a program name stands for (see above).
Result<std::string> resolveName(std::string_view name);

// Whether the floppy drive "a:" is ready: the folder "a" exists.
bool driveReady();

// Whether a name matches a wildcard pattern, without regard to case: "*" any
// run of characters, "?" any one character; a pattern ending in ".*" also
// matches a name without a dot ("*.*" matches every name).
bool wildcardMatch(std::string_view pattern, std::string_view name);

// The names (without their folder) of the entries matching a pattern such as
// "$*.*", "options*.*" or "a:\exp*.*", in byte order without regard to case,
// so the first is the first match. Names starting with "." are hidden and
// never listed. A folder part that does not exist gives an empty list.
Result<std::vector<std::string>> findFiles(std::string_view pattern, EntryKinds kinds = EntryKinds::Files);

bool exists(std::string_view name, EntryKinds kinds = EntryKinds::Files);

// Deletes a file; a missing file is Code::NotFound (callers for whom that is
// no failure test the code).
Status removeFile(std::string_view name);

// Renames a file; fails with Code::AlreadyExists when the new name is taken by
// another file.
Status renameFile(std::string_view from, std::string_view to);

// Renames a file over another name, replacing in one step whatever file
// stood there: how a file written aside under another name is put in
// place. A folder at the new name is refused (Code::NotAFile). The folder is
// flushed to the disk at once.
Status moveOver(std::string_view from, std::string_view to);

// Copies a file byte for byte, replacing the destination through a temporary
// file (see writeWholeFile). A new destination gets the source's permissions.
// The system copies the bytes (copy_file_range) where it can, without
// passing them through the program.
// The folder holding the new name is flushed to the disk at once, unless the
// caller flushes it itself right after (FolderFlush::ByCaller): a journal
// writing its own file beside the copies flushes that folder once for all.
enum class FolderFlush
{
    Now,
    ByCaller,
};
Status copyFile(std::string_view from, std::string_view to, FolderFlush folderFlush = FolderFlush::Now);

// Gives a file a second name in its folder (a hard link): both names hold
// the same bytes, in no time whatever the file's size, until one of them is
// replaced whole (writeWholeFile renames a new file over it). A second name
// that already names the same file is success; one that names another entry
// fails with Code::AlreadyExists; a disk that takes no second name fails
// with the system's reason. The folder is flushed to the disk at once.
Status linkFile(std::string_view from, std::string_view to);

// The length of a file in bytes.
Result<std::int64_t> fileLength(std::string_view name);

// The whole content of a file, in one read.
Result<std::string> readWholeFile(std::string_view name);

// Replaces the whole content of a file safely: the bytes go to a temporary
// file in the same folder, which is flushed to the disk and then renamed over
// the old file, so the file holds either its old or its new content, never a
// part. A failure leaves the old file untouched and no temporary file behind.
// Privacy::OwnerOnly makes the file readable by the owner only; otherwise an
// existing file keeps its permissions and a new one gets the usual ones.
Status writeWholeFile(std::string_view name, std::string_view bytes, Privacy privacy = Privacy::Shared);

// Whether a file can be written where it stands, in a folder that may take
// no new file: it exists (else Code::AccessDenied, as it cannot be created)
// and the program may write it (else Code::ReadOnly).
Status checkWritableInPlace(std::string_view name);

// The temporary files of writeWholeFile and copyFile are named "." + the
// file's name + this mark + six letters or digits (".RES103.bridgeclub-Ab12Cd"),
// a name no other program gives: a cut write's leftover is known for one of
// ours, and nothing else in the folder, on a USB key the drive stands for,
// is ever taken for one.
inline constexpr std::string_view temporaryMark = ".bridgeclub-";

// Whether a name (without its folder) is exactly such a temporary file's.
bool isWriterTemporary(std::string_view name);

} // namespace platform::files
