#pragma once

#include "platform/basic/result.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// All-or-nothing changes to several files. Before an operation that changes
// several files, the journal keeps a copy of each of them and writes, in one
// atomic step, a small file naming the operation, the files and their copies.
// The operation then makes its changes; commit flushes them and removes the
// journal and the copies. A run killed or a power cut in between leaves the
// journal behind: the next start-up puts every file back from its copy
// (recoverCutOperation). A write that fails during the operation, whether or
// not its caller noticed, makes commit put the files back at once.
//
// Use:
//     auto journal = FileJournal::begin("LE DEPLACEMENT ...", {"RES103", "INS103"}, operations);
//     if (!journal) { tell journal.error(); change nothing; }
//     ... the changes ...
//     if (Status ended = journal.value().commit(); !ended) { tell: the files are as before }
// A journal dropped without commit puts the files back as well.
namespace platform::files {

// The files one operation writes, the only ones its journal may name: an
// operation whose name begins with `opening` (the longest opening that fits
// wins) writes files of `kinds`, where "#" stands for a digit, "?" for a
// letter, a digit or a space, and any other character for itself in either
// case; the kinds left empty match nothing. The program keeps one table of
// every operation that journals, constant; the journal reads each journal
// against it, at begin and at the start-up.
struct OperationFiles
{
    static constexpr std::size_t maxKinds = 24;
    std::string_view opening;
    std::array<std::string_view, maxKinds> kinds;
};
using OperationTable = std::span<const OperationFiles>;

// Whether an operation of the table may journal the file: a data file of
// the data folder named by itself (no path, no drive, no hidden name) of a
// kind the operation writes.
bool operationWrites(OperationTable operations, std::string_view operation, std::string_view name);

class FileJournal
{
public:
    // Keeps a copy of each named file (a missing one is noted as missing, and
    // put back missing) and writes the journal; none of the files is changed.
    // Fails, leaving the files as they were, when a copy or the journal
    // cannot be written, when the operation is not in the table or a name is
    // not of a kind it writes (Code::BadFormat: a file on the drive, a hidden
    // name, a path, another file), when a link stands at a name
    // (Code::NotAFile), or when a journal of an earlier operation is still
    // there, not put back (Code::Refused on ".journal", see pendingJournal):
    // its copies are the only ones of its files.
    // While a journal is open, a second begin adds its
    // files to the open one and gives a handle that leaves the ending to it:
    // an operation wrapped around another ends once, as a whole.
    static Result<FileJournal> begin(std::string_view operation, const std::vector<std::string>& names,
                                     OperationTable operations);

    FileJournal(FileJournal&& other) noexcept;
    FileJournal& operator=(FileJournal&& other) noexcept;
    // A journal neither committed nor rolled back puts the files back.
    ~FileJournal();

    // Whether a write to any file failed since begin.
    bool writeFailed() const;

    // Ends the operation. When no write failed, the open numbered files are
    // flushed to the disk, then the journal and the copies are removed: the
    // changes stand. When one failed, every file is put back (see rollback)
    // and the failure is returned, Code::WriteFailed; so is a failure to
    // flush the changes or to remove the journal. Whether the files were
    // put back then is putBack's.
    Status commit();

    // Puts every file back as it was at begin, from its copy, and removes
    // the journal. Numbered files open on a file put back are opened again
    // on it (closed when the file did not exist before). When a file cannot
    // be put back (a disk turned read-only) the journal stays, for the next
    // start-up to finish, and the failure is returned.
    Status rollback();

    // How the last putting back went, by rollback or by a commit that
    // failed: success when every file is as it was at begin (or none was
    // put back), otherwise why not; the journal then waits for the next
    // start-up.
    const Status& putBack() const;

    // The operation as begin named it.
    const std::string& operation() const;

    // Whether this handle joined a journal already open, whose own handle
    // ends the operation and tells of its end.
    bool joined() const;

    // Whether an operation of this run has a journal open.
    static bool isOpen();

private:
    struct State;
    FileJournal(State* state, bool joined);
    // The journal open now, if any: at most one at a time.
    static State*& openState();
    void release();

    State* m_state = nullptr;
    bool m_joined = false;
};

// An operation the start-up found cut, and whether its files were put back.
struct CutOperation
{
    // Why a journal was set aside rather than put back.
    enum class SetAside
    {
        No,
        Damaged,  // its bytes do not read back as written
        TooLarge, // over the size of any journal the program writes
        Unproven, // a copy missing or not its own, a file its operation does not write, the first form
        NotAFile, // a link, a pipe or a folder at the journal's name
    };
    std::string operation; // empty when the journal could not tell it
    Status restored;
    SetAside setAside = SetAside::No;
    // Where the journal and its copies are kept when set aside: every copy,
    // also those a start cut while it set the journal aside had moved.
    std::string keptAs = {};
    std::vector<std::string> copies = {};
};

// At start-up: when a journal is left, puts back every file it names from its
// copy, removes it and returns the operation it named. Nothing is put back
// unless every copy is first proven the journal's own: a plain file (no
// link, pipe, folder or device, linked from nowhere else) of the size
// lstat gives before a byte is read, then of the CRC-32 its line records,
// read in pieces; and every file it names is a plain file or missing. A
// file the line says did not exist is removed. An entry at the journal's
// name that is no plain file is set aside unread.
// A journal over 64 KiB (not read), damaged, naming a file its operation
// (looked up in the table) does not write, or whose copies cannot all be
// proven has nothing put back: it is renamed aside with its copies
// (".journal.refused.N", ".journal.refused.N.K"), so that the next start
// does not meet it again, and setAside says why. A start cut while it set
// a journal aside had moved some copies already: the next one moves the
// rest beside them, under the same N. When the files cannot all be put back
// (a disk still read-only) the journal stays for the next start and
// restored holds why.
std::optional<CutOperation> recoverCutOperation(OperationTable operations);

// A journal left in the data folder while no operation of this run has one
// open: one the start could not put back (a disk still read-only). While
// it is there no journaled operation begins.
struct PendingJournal
{
    std::string journal;             // ".journal"
    std::string operation;           // the operation it names; empty when it cannot tell
    std::vector<std::string> copies; // its copies, ".journal.1", ... by number
};
std::optional<PendingJournal> pendingJournal();

// The CRC-32 of the bytes (zlib's, the one ZIP and PNG use): what a journal
// records of each of its copies and of its own lines.
std::uint32_t crc32Of(std::string_view bytes);

// At start-up, after recoverCutOperation: removes what cut writes left behind,
// the temporary files of a whole-file write stopped before its rename
// (isWriterTemporary's names only, in the data folder and on the drive
// "a:") and the copies of a journal that had ended.
void removeLeftovers();

} // namespace platform::files
