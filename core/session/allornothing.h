#pragma once

#include "platform/files/journal.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Operations that change several files as one: the date move of a section,
// the floppy import, the definition change over typed scores, "RAZ saisie",
// the points transfer, the marathon cumulation, the recording of a
// computation's points, the section swap, the expert points' date change
// and corrections. Each runs inside a recovery journal
// (platform/files/journal.h), so that a kill, a power cut, a full disk or a
// refused write leaves its files as they were before it, never half
// changed, and the director is told which operation was cancelled.
//
// Each operation has its line in the table journaledOperations
// (allornothing.cpp): how its name begins, and the kinds of file it writes.
// A journal begun for an operation not in the table, or naming a file of
// another kind, is refused (and a test fails at once); at the start, a
// journal naming a file its operation does not write is set aside.
//
// Wrapping an operation:
//     auto journal = lesfichiers::beginAllOrNothing(
//         lesfichiers::sessionOperation("LE DEPLACEMENT", date), {files it may change});
//     if (!journal) return;                 // told; nothing was changed
//     ... the changes, through numbered files or by name ...
//     if (a change failed) { lesfichiers::cancelAllOrNothing(*journal, error); return; }
//     if (!lesfichiers::endAllOrNothing(*journal)) return;  // told; files as before
// A file that may not exist yet is named too: it is removed again when the
// operation is cancelled.
namespace lesfichiers {

// Every operation that journals its files, with the kinds of file it writes.
platform::files::OperationTable journaledOperations();

// Begins the journal of an operation of the table, telling nothing: for a
// caller that tells a failure in its own way (notBegunText).
platform::Result<platform::files::FileJournal> beginJournal(std::string_view operation,
                                                            const std::vector<std::string>& files);

// An operation on one session, as the messages name it:
// "LE DEPLACEMENT DE LA SEANCE DU 12/03/2024" for what "LE DEPLACEMENT" and
// the date "12/03/2024".
std::string sessionOperation(std::string_view what, std::string_view dateseance);

// The message telling that an operation was cancelled and its files put back.
std::string cutOperationText(std::string_view operation);

// The title telling that an operation was cut short and its files could not
// all be put back (the next start puts them back from its journal).
std::string notPutBackText(std::string_view operation);

// The box of an operation cut short whose files could not all be put back:
// the title, that the next start puts them back, and why (putBack's
// failure).
std::string notPutBackBox(std::string_view operation, const platform::Error& putBack);

// The box of an operation cancelled once its journal put the files back, or
// tried to: cutOperationText when every file is as before, notPutBackBox
// otherwise.
std::string cancelledText(const platform::files::FileJournal& journal);

// A failure of an operation, once its journal put the files back or tried
// to: why itself when every file is as before; otherwise a failure that
// says so (notPutBackBox) before why's reason.
platform::Error cancelledError(const platform::files::FileJournal& journal, const platform::Error& why);

// Puts the files of an operation back after a failure its caller tells
// (told first); when they cannot all be put back, tells that too
// (notPutBackBox). Returns whether every file is as before.
bool rollbackAllOrNothing(platform::files::FileJournal& journal);

// The box of an operation whose journal could not begin: the operation was
// not made and its files are as before, then why. A journal an earlier
// operation left, not put back, is named with its copies: it waits to be
// put back, and no journaled operation begins until it is.
std::string notBegunText(std::string_view operation, const platform::Error& why);

// Whether an operation whose journal could not begin may make its changes
// in place, as the score sheet does: only when the data folder takes no new
// file (AccessDenied) while each of its files can be written where it
// stands. A full disk, or any other failure, never lets it. When it may
// not, the failure says why: `why` itself, or the first file that cannot
// be written where it stands.
platform::Status writableInPlace(const platform::Error& why, const std::vector<std::string>& files);

// Keeps the copies of the files and writes the journal. When that fails the
// director is told why, nothing was changed, and nothing is returned: the
// operation must not start.
std::optional<platform::files::FileJournal> beginAllOrNothing(std::string_view operation,
                                                              const std::vector<std::string>& files);

// Ends the operation. Returns true when its changes stand; when a write
// failed during it, the files are put back and the director is told, with
// the cancelled operation (cancelledText: whether they are as before).
bool endAllOrNothing(platform::files::FileJournal& journal);

// Cancels the operation after a failure its caller met: the files are put
// back and the director is told the failure's reason under the cancelled
// operation (cancelledText: whether they are as before).
void cancelAllOrNothing(platform::files::FileJournal& journal, const platform::Error& why);

// At start-up, before any file is loaded: puts back the files of an
// operation a kill or a power cut stopped, and tells the director which one
// was cancelled; then removes what cut writes left behind. A journal that
// could not be put back (damaged, too large, its copies not its own) was
// set aside: the director is told which operation it was, that its files
// were not put back, and under which names the journal and copies are kept.
void recoverCutOperation();

} // namespace lesfichiers
