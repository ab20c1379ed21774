/*
 * Turns the names the program uses into paths on disk and searches, reads, replaces, renames,
 * links or deletes what stands there. Names go through resolveName first; the path it gives is
 * what the system calls see, while the name as given is kept for error messages. New content, from
 * writeWholeFile or copyFile, goes through replaceAtomically, which fills a temporary file and
 * renames it into place. Changes ask detail::gateChange before they touch the disk and report to
 * detail::noteWrite or detail::noteFailedWrite afterwards; FileJournal compares the count of
 * failed writes to decide whether an operation may be committed.
 */
#include "platform/files/fileops.h"

#include "platform/files/systemio.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

namespace detail {

// Gives the names in the order the system lists them, hidden ones included, so callers sort or
// filter for themselves. A folder that cannot be opened gives the same empty list as an empty one.
std::vector<std::string> folderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        // The view points into the entry readdir returned, which the next readdir may overwrite;
        // the name is copied into the list before then.
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

} // namespace detail

namespace {

using detail::fileError;
using detail::folderEntries;
using detail::osError;

char fold(char c)
{
    return detail::foldCase(c);
}

std::string folded(std::string_view text)
{
    return detail::foldCase(text);
}

bool sameFolded(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal is given no end for b and would read past it
    // if b were the shorter.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return fold(x) == fold(y); });
}

// Byte order without regard to case, the exact spelling breaking ties.
bool foldedLess(const std::string& a, const std::string& b)
{
    const std::string fa = folded(a);
    const std::string fb = folded(b);
    // "RES1" and "res1" fold alike; byte order then puts "RES1" first, so a sorted list does not
    // depend on the order the folder was read in.
    return fa != fb ? fa < fb : a < b;
}

// Looks at the entry itself without following a link, so a link whose target is gone still counts
// as a taken name.
bool entryExists(const std::string& path)
{
    struct stat info
    {
    };
    return ::lstat(path.c_str(), &info) == 0;
}

// Follows links, unlike entryExists. On nullopt errno still holds the reason of the failed stat,
// and statNamed reads it from there.
std::optional<struct stat> statOf(const std::string& path)
{
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return info;
}

bool isFolder(const std::string& path)
{
    const auto info = statOf(path);
    return info && S_ISDIR(info->st_mode);
}

// An empty folder stands for the current one and adds no "./", so one file keeps one path text;
// copyFile and renameFile compare paths as text to tell whether two names are the same file.
std::string join(const std::string& folder, std::string_view part)
{
    if (folder.empty())
        return std::string(part);
    if (folder == "/")
        return "/" + std::string(part);
    return folder + "/" + std::string(part);
}

// The spelling under which part exists in folder without regard to case, the
// first in byte order when there are several; empty when there is none.
std::string findSpelling(const std::string& folder, std::string_view part)
{
    // The folder's listing has no useful order, so the whole of it is read and the lowest match
    // kept: of "xch01" and "Xch01" the second wins, capitals coming first in byte order.
    std::string best;
    for (const std::string& name : folderEntries(folder)) {
        if (sameFolded(name, part) && (best.empty() || name < best))
            best = name;
    }
    return best;
}

// Only the letter a counts as a drive. A name such as "b:x" keeps its colon and is turned down by
// resolveName's check for one.
bool startsWithDrive(std::string_view name)
{
    return name.size() >= 2 && fold(name[0]) == 'a' && name[1] == ':';
}

// The folder standing for the floppy drive, or NotReady when it is missing.
Result<std::string> driveFolder(std::string_view name)
{
    if (isFolder("a"))
        return std::string("a");
    // Reached when "a" is missing or is no folder. A folder "A" is found even beside a plain file
    // "a", because "A" comes first in byte order.
    const std::string spelling = findSpelling("", "a");
    if (!spelling.empty() && isFolder(spelling))
        return spelling;
    return fileError(Error::Code::NotReady, name, "drive a: not ready (no folder \"a\" in the data folder)");
}

// The system gives the mask only in exchange for a new one, so it is set to 0 and put back at
// once. The mask belongs to the whole process.
mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Gives "a" for "a/fil.123", "." for "fil.123" and "/" for "/fil.123"; the result is never empty,
// so it can be opened as it is.
std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A rename or a new name lasts through a power cut only once its folder is flushed too. A failure
// here is not reported: the change itself has been made by then.
void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A change the test seam stopped: dropped (success, nothing done) or failed
// with the system's reason it gave.
Status gateFailure(const detail::GateAnswer& gate, std::string_view name)
{
    if (gate.err == 0)
        return Status::success();
    // Counted like a real failure, so that FileJournal::commit sees it and puts the files back.
    detail::noteFailedWrite();
    return osError(Error::Code::WriteFailed, name, gate.err);
}

// Writes a temporary file beside path (fill puts its bytes in), flushes it
// to the disk and renames it over path, then flushes the folder unless the
// caller does. mode is given to the file when set; otherwise an existing file
// keeps its mode and a new one gets newMode.
Status replaceAtomically(const std::string& path, const std::function<Status(int)>& fill, std::optional<mode_t> mode,
                         mode_t newMode, std::string_view name, FolderFlush folderFlush = FolderFlush::Now)
{
    const std::string folder = folderOf(path);
    // For "a/fil.123" this is "a/.fil.123.bridgeclub-XXXXXX", whose six X mkstemp replaces in the
    // string itself. It must be in the target's folder, since a rename cannot cross from one disk
    // to another, and must keep the form isWriterTemporary recognises, or removeLeftovers would
    // not clear it.
    std::string temporary
        = join(folder == "." ? "" : folder, "." + baseOf(path) + std::string(temporaryMark) + "XXXXXX");
    if (const detail::GateAnswer gate = detail::gateChange(detail::Change::Create); !gate.proceed)
        return gateFailure(gate, name);
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        detail::noteFailedWrite();
        return osError(Error::Code::WriteFailed, name, errno);
    }

    // For failures while the descriptor is still open. After the close below, the steps are
    // written out instead, as closing the same number twice could close a file opened since.
    auto fail = [&](Error error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        detail::noteFailedWrite();
        return Status(std::move(error));
    };
    if (const Status written = fill(fd); !written)
        return fail(written.error());
    // mkstemp creates the file for its owner only, so a mode has to be set in every case. fchmod
    // does not apply the umask, which means newMode must come with it already taken off.
    if (!mode) {
        const auto existing = statOf(path);
        mode = existing ? existing->st_mode & 07777 : newMode;
    }
    // The bytes must be on the disk before the rename; otherwise a power cut could leave the new
    // name on a file that is empty or incomplete. The error is built from errno before fail runs
    // its own system calls.
    if (::fchmod(fd, *mode) != 0 || ::fsync(fd) != 0)
        return fail(osError(Error::Code::WriteFailed, name, errno));
    // Some file systems report a failed write only at the close, so its result decides whether the
    // old file may be replaced.
    if (::close(fd) != 0) {
        // Saved first, because the unlink may overwrite errno.
        const int err = errno;
        ::unlink(temporary.c_str());
        detail::noteFailedWrite();
        return osError(Error::Code::WriteFailed, name, err);
    }
    // A cut here leaves the temporary file behind: removeLeftovers clears it.
    if (const detail::GateAnswer gate = detail::gateChange(detail::Change::Rename); !gate.proceed) {
        // A set err plays a rename that failed, so the temporary file goes as it does after a real
        // failure; without one, the stop plays a cut and the file stays.
        if (gate.err != 0)
            ::unlink(temporary.c_str());
        return gateFailure(gate, name);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temporary.c_str());
        detail::noteFailedWrite();
        return osError(Error::Code::RenameFailed, name, err);
    }
    // The whole replacement counts as one write, noted only once the new content stands under its
    // name.
    detail::noteWrite();
    if (folderFlush == FolderFlush::Now)
        syncFolder(folder);
    return Status::success();
}

Status replaceAtomically(const std::string& path, std::string_view bytes, std::optional<mode_t> mode, mode_t newMode,
                         std::string_view name)
{
    return replaceAtomically(
        path, [&](int fd) { return detail::writeFully(fd, bytes, 0, name); }, mode, newMode, name);
}

// Copies the whole of the open file from into the empty file to inside the
// system, without passing the bytes through the program; where the system
// cannot (another kind of disk), through the program. One change for the
// test seam, as one write of the bytes would be.
Status copyContents(int from, int to, std::string_view fromName, std::string_view toName)
{
    if (const detail::GateAnswer gate = detail::gateChange(detail::Change::Data); !gate.proceed)
        return gateFailure(gate, toName);
    // Guards the way back to copying through the program: that is open only while no byte has been
    // copied. Afterwards both files' positions have moved on, and an error ends the copy as a
    // failed write.
    bool copiedAny = false;
    for (;;) {
        // With null offsets the call reads and writes at the files' own positions and advances
        // them, so each round goes on where the last one stopped. It may copy less than the 1 GiB
        // asked for, hence the loop.
        const ssize_t put = ::copy_file_range(from, nullptr, to, nullptr, std::size_t{1} << 30, 0);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0 && !copiedAny && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP))
            break;
        if (put < 0) {
            detail::noteFailedWrite();
            return osError(Error::Code::WriteFailed, toName, errno);
        }
        // Zero means the end of the source; an empty source gets here in the first round.
        if (put == 0)
            return Status::success();
        copiedAny = true;
    }
    const Result<std::string> bytes = detail::readToEnd(from, fromName);
    if (!bytes)
        return bytes.error();
    return detail::writeAllAt(to, bytes.value(), 0, toName);
}

Result<std::string> readPath(const std::string& path, std::string_view name)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return osError(Error::Code::ReadFailed, name, errno);
    Result<std::string> bytes = detail::readToEnd(fd, name);
    ::close(fd);
    return bytes;
}

// Walks both texts once and, on a mismatch, returns to the last "*" and lets it take one more
// character. For "*ab" against "aab", the star first takes nothing, "a" matches, and "b" fails on
// the second "a"; the star then takes the first "a", and "ab" matches the rest.
bool globMatch(std::string_view pattern, std::string_view name)
{
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::string_view::npos;
    std::size_t resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // Only the latest star is remembered: whatever stood before it has matched already,
            // and a longer run for an earlier star could gain nothing.
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up here, so what is left of the pattern must be stars, each matching
    // nothing.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Judges what a link leads to, not the link. A dangling link, a pipe or a device is of neither
// kind.
bool kindMatches(const std::string& path, EntryKinds kinds)
{
    const auto info = statOf(path);
    if (!info)
        return false;
    return S_ISREG(info->st_mode) || (kinds == EntryKinds::FilesAndFolders && S_ISDIR(info->st_mode));
}

} // namespace

Result<std::string> resolveName(std::string_view name)
{
    // The system calls take the path up to its first zero byte, so a name holding one would reach
    // another file than the one checked here.
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return fileError(Error::Code::BadFormat, name, "bad file name");

    std::string path(name);
    // Done before anything else, so that the checks below have one separator to look for.
    std::replace(path.begin(), path.end(), '\\', '/');
    std::string current;
    const bool onDrive = startsWithDrive(path);
    if (onDrive) {
        Result<std::string> drive = driveFolder(name);
        if (!drive)
            return drive.error();
        current = std::move(drive).value();
        // Takes off "a:" and at most one separator: "a:\fil.123" leaves "fil.123", while a second
        // separator stays and is refused below.
        path.erase(0, 2);
        if (!path.empty() && path.front() == '/')
            path.erase(0, 1);
    }
    // A data file's own name, in the data folder or on the drive: never one
    // that starts at the root, goes into a folder or climbs out of it, so
    // that no caller has to check the name it was handed.
    if (path.find('/') != std::string::npos || path.find(':') != std::string::npos || path == "." || path == "..")
        return fileError(Error::Code::BadFormat, name, "bad file name");

    // A plain name gives one part. "a:" or "a:\" alone gives none, and the result is then the
    // drive's folder itself, which findFiles relies on.
    std::vector<std::string_view> parts;
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start)
            parts.push_back(std::string_view(path).substr(start, end - start));
        start = end + 1;
    }

    // The spelling given is found as it stands most of the time.
    std::string given = current;
    for (std::string_view part : parts)
        given = join(given, part);
    if (given.empty())
        return std::string(".");
    // An exact match returns before any folder is listed, which also makes it win over other
    // spellings.
    if (entryExists(given))
        return given;

    // Turns false at the first part that has no match in any case; the spelling given is then
    // kept. A missing file is therefore no error here, and callers test for it themselves.
    bool searching = true;
    for (std::string_view part : parts) {
        std::string next = join(current, part);
        if (searching && part != "." && part != ".." && !entryExists(next)) {
            const std::string spelling = findSpelling(current, part);
            if (spelling.empty())
                searching = false;
            else
                next = join(current, spelling);
        }
        current = std::move(next);
    }
    return current;
}

namespace {

// The resolved path of a name and what stat says of it; NotFound when it
// cannot be stat'ed.
struct NamedEntry
{
    std::string path;
    // Taken through links, so the device, inode, size and mode are those of the file a link leads
    // to.
    struct stat info;
};

Result<NamedEntry> statNamed(std::string_view name)
{
    const Result<std::string> path = resolveName(name);
    if (!path)
        return path.error();
    const auto info = statOf(path.value());
    if (!info)
        return osError(Error::Code::NotFound, name, errno);
    return NamedEntry{path.value(), *info};
}

} // namespace

Status checkWritableInPlace(std::string_view name)
{
    const Result<std::string> path = resolveName(name);
    if (!path)
        return path.error();
    const auto info = statOf(path.value());
    if (!info)
        return osError(Error::Code::AccessDenied, name, EACCES);
    if (!S_ISREG(info->st_mode))
        return fileError(Error::Code::NotAFile, name, "is a folder");
    // access only asks and leaves the file unopened. Missing permission is told as EROFS, the
    // read-only reason; other reasons pass as they are.
    if (::access(path.value().c_str(), W_OK) != 0)
        return osError(Error::Code::ReadOnly, name, errno == EACCES ? EROFS : errno);
    return Status::success();
}

bool isWriterTemporary(std::string_view name)
{
    // "." + the file's name + the mark + mkstemp's six letters or digits.
    constexpr std::size_t random = 6;
    // 1 + 12 + 6 = 19, and a name must be longer, so that at least one character of the file's own
    // name remains. In ".RES103.bridgeclub-Ab12Cd", 25 characters long, the mark is looked for at
    // offset 25 - 6 - 12 = 7 and the tail at 19.
    const std::size_t fixed = 1 + temporaryMark.size() + random;
    if (name.size() <= fixed || name.front() != '.')
        return false;
    const std::string_view mark = name.substr(name.size() - random - temporaryMark.size(), temporaryMark.size());
    const std::string_view tail = name.substr(name.size() - random);
    return mark == temporaryMark && std::all_of(tail.begin(), tail.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

bool driveReady()
{
    return driveFolder("a:").ok();
}

bool wildcardMatch(std::string_view pattern, std::string_view name)
{
    if (globMatch(pattern, name))
        return true;
    // "$*.*" does not match "$abc" as it stands, for want of a dot; with ".*" taken off, "$*"
    // does. A name that has a dot gets no second try.
    const bool endsWithAnyExtension = pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*";
    return endsWithAnyExtension && name.find('.') == std::string_view::npos
        && globMatch(pattern.substr(0, pattern.size() - 2), name);
}

Result<std::vector<std::string>> findFiles(std::string_view pattern, EntryKinds kinds)
{
    std::string text(pattern);
    std::replace(text.begin(), text.end(), '\\', '/');
    std::string prefix;
    if (startsWithDrive(text)) {
        prefix = text.substr(0, 2);
        text.erase(0, 2);
    }
    const auto slash = text.rfind('/');
    const std::string mask = slash == std::string::npos ? text : text.substr(slash + 1);
    // For "a:\exp*.*" the prefix is "a:", the mask "exp*.*" and the folder "a:/", the separator
    // being kept when it comes first. A pattern without drive or separator leaves the folder
    // empty, which means the current one.
    std::string folderName = prefix + (slash == std::string::npos ? "" : text.substr(0, slash == 0 ? 1 : slash));

    std::string folder;
    if (!folderName.empty()) {
        // A drive that is not ready comes back as an error here, unlike a missing folder, which
        // gives an empty list below.
        Result<std::string> resolved = resolveName(folderName);
        if (!resolved)
            return resolved.error();
        folder = std::move(resolved).value();
        if (!isFolder(folder))
            return std::vector<std::string>{};
    }

    std::vector<std::string> found;
    for (std::string& name : folderEntries(folder)) {
        // The kind is tested last because it costs a stat call for each name that gets that far.
        if (name.front() != '.' && wildcardMatch(mask, name) && kindMatches(join(folder, name), kinds))
            found.push_back(std::move(name));
    }
    std::sort(found.begin(), found.end(), foldedLess);
    return found;
}

// False also for a name resolveName refuses and for a drive that is not ready; the reason is lost.
bool exists(std::string_view name, EntryKinds kinds)
{
    const Result<std::string> path = resolveName(name);
    return path && kindMatches(path.value(), kinds);
}

Status removeFile(std::string_view name)
{
    const Result<std::string> path = resolveName(name);
    if (!path)
        return path.error();
    // Follows links, so a link to a folder is refused as well. Any other link, even a dangling
    // one, passes the next test, and unlink removes the link and not its target.
    if (isFolder(path.value()))
        return fileError(Error::Code::NotAFile, name, "is a folder");
    if (!entryExists(path.value()))
        return osError(Error::Code::Other, name, ENOENT);
    if (const detail::GateAnswer gate = detail::gateChange(detail::Change::Remove, name); !gate.proceed)
        return gateFailure(gate, name);
    if (::unlink(path.value().c_str()) != 0) {
        const int err = errno;
        // A file that disappeared since the test above is still reported, but not counted as a
        // failed write, which would make an open journal roll back.
        if (err != ENOENT)
            detail::noteFailedWrite();
        return osError(Error::Code::Other, name, err);
    }
    detail::noteWrite();
    return Status::success();
}

namespace {

// The paths of a rename's two names: the source must stand, the target is
// resolved as the caller will check it.
struct RenamePaths
{
    std::string source;
    std::string target;
};

Result<RenamePaths> renamePaths(std::string_view from, std::string_view to)
{
    const Result<std::string> source = resolveName(from);
    if (!source)
        return source.error();
    if (!entryExists(source.value()))
        return osError(Error::Code::NotFound, from, ENOENT);
    const Result<std::string> target = resolveName(to);
    if (!target)
        return target.error();
    return RenamePaths{source.value(), target.value()};
}

// The rename of two resolved paths, once the caller has checked them: asked
// of the test seam, counted, and a failure told under `name`.
Status renameResolved(const std::string& source, const std::string& target, std::string_view name)
{
    if (const detail::GateAnswer gate = detail::gateChange(detail::Change::Rename); !gate.proceed)
        return gateFailure(gate, name);
    if (::rename(source.c_str(), target.c_str()) != 0) {
        detail::noteFailedWrite();
        return osError(Error::Code::RenameFailed, name, errno);
    }
    detail::noteWrite();
    return Status::success();
}

} // namespace

Status renameFile(std::string_view from, std::string_view to)
{
    const Result<RenamePaths> paths = renamePaths(from, to);
    if (!paths)
        return paths.error();
    // Names that differ only in case are the same file already.
    if (paths.value().target == paths.value().source)
        return Status::success();
    // The system's rename would replace the target without a word, so a taken name has to be
    // caught beforehand.
    if (entryExists(paths.value().target))
        return osError(Error::Code::AlreadyExists, to, EEXIST);
    // The folder is not flushed here; a caller that needs the new name on the disk before its next
    // step does so itself, as the journal's setAside does.
    return renameResolved(paths.value().source, paths.value().target, from);
}

Status moveOver(std::string_view from, std::string_view to)
{
    const Result<RenamePaths> paths = renamePaths(from, to);
    if (!paths)
        return paths.error();
    if (isFolder(paths.value().target))
        return osError(Error::Code::NotAFile, to, EISDIR);
    // The target is the spelling that already exists, if there is one: moving over "XCH01"
    // replaces a standing "xch01" and keeps that name. Failures are told under the new name, where
    // renameFile uses the old one.
    if (Status moved = renameResolved(paths.value().source, paths.value().target, to); !moved)
        return moved;
    syncFolder(folderOf(paths.value().target));
    return Status::success();
}

Status copyFile(std::string_view from, std::string_view to, FolderFlush folderFlush)
{
    const Result<NamedEntry> source = statNamed(from);
    if (!source)
        return source.error();
    const Result<std::string> target = resolveName(to);
    if (!target)
        return target.error();
    if (target.value() == source.value().path)
        return Status::success();
    // Opened before the temporary file is made, so a source that cannot be read leaves nothing to
    // clear away.
    const int fd = ::open(source.value().path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return osError(Error::Code::ReadFailed, from, errno);
    // The missing mode lets an existing destination keep its own permissions. The source stays
    // open until this returns, since fill reads from it during the call.
    const Status copied = replaceAtomically(
        target.value(), [&](int out) { return copyContents(fd, out, from, to); }, std::nullopt,
        source.value().info.st_mode & 07777, to, folderFlush);
    ::close(fd);
    return copied;
}

Status linkFile(std::string_view from, std::string_view to)
{
    const Result<NamedEntry> source = statNamed(from);
    if (!source)
        return source.error();
    const Result<std::string> target = resolveName(to);
    if (!target)
        return target.error();
    struct stat seen
    {
    };
    if (::lstat(target.value().c_str(), &seen) == 0) {
        // Both numbers are needed, as inodes are unique only within one device. The target is seen
        // without following links, so a symbolic link to the source counts as another entry and is
        // refused.
        if (seen.st_dev == source.value().info.st_dev && seen.st_ino == source.value().info.st_ino)
            return Status::success();
        return osError(Error::Code::AlreadyExists, to, EEXIST);
    }
    if (const detail::GateAnswer gate = detail::gateChange(detail::Change::Create); !gate.proceed)
        return gateFailure(gate, to);
    if (::link(source.value().path.c_str(), target.value().c_str()) != 0) {
        detail::noteFailedWrite();
        return osError(Error::Code::WriteFailed, to, errno);
    }
    detail::noteWrite();
    syncFolder(folderOf(target.value()));
    return Status::success();
}

Result<std::int64_t> fileLength(std::string_view name)
{
    const Result<NamedEntry> entry = statNamed(name);
    if (!entry)
        return entry.error();
    return static_cast<std::int64_t>(entry.value().info.st_size);
}

Result<std::string> readWholeFile(std::string_view name)
{
    const Result<std::string> path = resolveName(name);
    if (!path)
        return path.error();
    return readPath(path.value(), name);
}

Status writeWholeFile(std::string_view name, std::string_view bytes, Privacy privacy)
{
    const Result<std::string> path = resolveName(name);
    if (!path)
        return path.error();
    // OwnerOnly forces 0600 even on a file that had wider permissions; Shared sets nothing, so an
    // existing file's mode stands.
    const std::optional<mode_t> mode = privacy == Privacy::OwnerOnly ? std::optional<mode_t>(0600) : std::nullopt;
    // The mode for a new file only: with a umask of 022, 0666 becomes 0644.
    return replaceAtomically(path.value(), bytes, mode, 0666 & ~currentUmask(), name);
}

} // namespace platform::files
