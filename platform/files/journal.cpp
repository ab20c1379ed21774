#include "platform/files/journal.h"

#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"
#include "platform/files/systemio.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace platform::files {

namespace {

using detail::fileError;
using detail::osError;

constexpr std::string_view journalName = ".journal";
// The journal's first line. A journal of the first form (its heading without
// " 2") recorded neither the copies' sizes nor their checksums: its copies
// cannot be proven, and nothing of it is put back.
constexpr std::string_view journalHeading = "bridgeclub journal 2";
constexpr std::string_view firstHeading = "bridgeclub journal";

// A journal's lines after the operation:
//     NAME <tab> copy <tab> .journal.N <tab> size <tab> CRC-32 in hex
//     NAME <tab> new                  (the file did not exist: removed)
// then "end <tab> CRC-32 of every byte before that line": a journal whose
// bytes are not all as written is known for it.
constexpr std::string_view copyWord = "copy";
// The largest journal the program writes or reads back: its operations name
// a few dozen files at most.
constexpr std::int64_t journalLimit = 64 * 1024;
constexpr std::string_view newWord = "new";
constexpr std::string_view endWord = "end";

struct Entry
{
    std::string name; // as the program names it
    std::string copy; // empty: the file did not exist
    std::int64_t size = 0;
    std::uint32_t crc = 0;
};

std::string copyName(std::size_t index)
{
    return std::string(journalName) + "." + std::to_string(index);
}

std::string hex(std::uint32_t value)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

std::string journalText(const std::string& operation, const std::vector<Entry>& entries)
{
    std::string text = std::string(journalHeading) + "\r\n" + operation + "\r\n";
    for (const Entry& entry : entries) {
        if (entry.copy.empty())
            text += entry.name + "\t" + std::string(newWord) + "\r\n";
        else
            text += entry.name + "\t" + std::string(copyWord) + "\t" + entry.copy + "\t" + std::to_string(entry.size)
                + "\t" + hex(entry.crc) + "\r\n";
    }
    return text + std::string(endWord) + "\t" + hex(crc32Of(text)) + "\r\n";
}

bool isJournalCopy(std::string_view name)
{
    const std::string prefix = std::string(journalName) + ".";
    return name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix
        && std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// A file the journal may put back: a data file of the data folder named by
// itself. Never a file on the drive (no operation journals one), a path, or
// a hidden name (the journal's own files, a temporary file).
bool isPlainDataName(std::string_view name)
{
    if (name.empty() || name.front() == '.')
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32; });
}

bool kindMatches(std::string_view kind, std::string_view name)
{
    if (kind.size() != name.size())
        return false;
    for (std::size_t i = 0; i < kind.size(); ++i) {
        const char c = name[i];
        const bool digit = c >= '0' && c <= '9';
        const bool letter = detail::foldCase(c) >= 'a' && detail::foldCase(c) <= 'z';
        if (kind[i] == '#'       ? !digit
                : kind[i] == '?' ? !(digit || letter || c == ' ')
                                 : detail::foldCase(kind[i]) != detail::foldCase(c))
            return false;
    }
    return true;
}

// The table's line of an operation: the longest opening its name begins
// with; nullptr when none does.
const OperationFiles* operationLine(OperationTable operations, std::string_view operation)
{
    const OperationFiles* found = nullptr;
    for (const OperationFiles& line : operations) {
        if (operation.substr(0, line.opening.size()) == line.opening
            && (!found || line.opening.size() > found->opening.size()))
            found = &line;
    }
    return found;
}

// What lstat says of the entry at a name of the data folder, links not
// followed; nullopt when there is none (or the name is no data name).
std::optional<struct stat> entryAt(std::string_view name)
{
    const Result<std::string> path = resolveName(name);
    struct stat info
    {
    };
    if (!path || ::lstat(path.value().c_str(), &info) != 0)
        return std::nullopt;
    return info;
}

struct Parsed
{
    std::string operation;
    std::vector<Entry> entries;
    // Nothing of it may be put back: a journal of the first form, or one
    // whose line names a file its operation does not write or a copy the
    // program never makes.
    bool refused = false;
};

std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    for (std::size_t at = 0;;) {
        const std::size_t tab = line.find('\t', at);
        fields.push_back(line.substr(at, tab - at));
        if (tab == std::string::npos)
            return fields;
        at = tab + 1;
    }
}

template<typename Number>
bool readNumber(const std::string& text, Number& value, int base)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    return !text.empty() && error == std::errc() && stop == end;
}

// A line of the journal as written; nullopt when it is not one.
std::optional<Entry> parseLine(const std::string& line)
{
    const std::vector<std::string> fields = splitTabs(line);
    Entry entry;
    entry.name = fields[0];
    if (fields.size() == 2 && fields[1] == newWord)
        return entry;
    if (fields.size() != 5 || fields[1] != copyWord || fields[2].empty() || !readNumber(fields[3], entry.size, 10)
        || entry.size < 0 || fields[4].size() != 8 || !readNumber(fields[4], entry.crc, 16))
        return std::nullopt;
    entry.copy = fields[2];
    return entry;
}

// The journal read back; nullopt when it was not written whole (cut, or
// its bytes changed since).
std::optional<Parsed> parseJournal(const std::string& text, OperationTable operations)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            return std::nullopt; // cut before its end: never written whole
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    if (lines.size() < 2)
        return std::nullopt;
    Parsed parsed;
    parsed.operation = lines[1];
    if (lines[0] == firstHeading) {
        parsed.refused = true;
        return parsed;
    }
    if (lines[0] != journalHeading || lines.size() < 3)
        return std::nullopt;
    const std::vector<std::string> last = splitTabs(lines.back());
    std::uint32_t sum = 0;
    const std::size_t body = text.size() - lines.back().size() - 2;
    if (last.size() != 2 || last[0] != endWord || last[1].size() != 8 || !readNumber(last[1], sum, 16)
        || sum != crc32Of(std::string_view(text).substr(0, body)))
        return std::nullopt;
    std::set<std::string> copies;
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
        std::optional<Entry> entry = parseLine(lines[i]);
        if (!entry)
            return std::nullopt;
        if (!operationWrites(operations, parsed.operation, entry->name)
            || (!entry->copy.empty() && (!isJournalCopy(entry->copy) || !copies.insert(entry->copy).second)))
            parsed.refused = true;
        parsed.entries.push_back(std::move(*entry));
    }
    return parsed;
}

// Whether the file at a name is one the journal may take for its own bytes:
// a regular file (no link, pipe, folder or device), linked from nowhere
// else, of the size recorded, whose bytes, read in pieces, have the CRC-32
// recorded. lstat and the size are checked before a byte is read, so that a
// huge or endless file is never read; the file opened is checked again to
// be the one lstat saw.
bool holdsRecorded(const std::string& name, std::int64_t size, std::uint32_t crc)
{
    const std::optional<struct stat> seen = entryAt(name);
    if (!seen || !S_ISREG(seen->st_mode) || seen->st_nlink != 1 || seen->st_size != size)
        return false;
    const Result<std::string> path = resolveName(name);
    if (!path)
        return false;
    const int fd = ::open(path.value().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened
    {
    };
    bool same = ::fstat(fd, &opened) == 0 && opened.st_dev == seen->st_dev && opened.st_ino == seen->st_ino
        && S_ISREG(opened.st_mode) && opened.st_nlink == 1 && opened.st_size == size;
    uLong sum = ::crc32_z(0L, Z_NULL, 0);
    std::int64_t total = 0;
    if (same) {
        const int failed = detail::readInPieces(fd, [&](std::string_view piece) {
            total += static_cast<std::int64_t>(piece.size());
            if (total > size)
                return false;
            sum = ::crc32_z(sum, reinterpret_cast<const Bytef*>(piece.data()), piece.size());
            return true;
        });
        same = failed == 0;
    }
    ::close(fd);
    return same && total == size && static_cast<std::uint32_t>(sum) == crc;
}

// Whether every copy the journal names is the one it made: a plain file of
// the size and checksum recorded, or, gone already, put back by an earlier,
// cut, start (the file holds exactly what it held). Every file it names is
// a plain file or missing: nothing is put back over, or removed in place of,
// a folder or a link. Only then may anything be put back.
Status checkCopies(const std::vector<Entry>& entries)
{
    for (const Entry& entry : entries) {
        if (const std::optional<struct stat> file = entryAt(entry.name); file && !S_ISREG(file->st_mode))
            return fileError(Error::Code::Refused, entry.name, "not a plain file");
        if (entry.copy.empty())
            continue;
        if (entryAt(entry.copy) ? holdsRecorded(entry.copy, entry.size, entry.crc)
                                : holdsRecorded(entry.name, entry.size, entry.crc))
            continue;
        return fileError(Error::Code::Refused, entry.copy, "not the copy the journal made");
    }
    return Status::success();
}

void syncFolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Numbered files open on path follow the file put back there.
void reopenSlots(const std::string& path, bool existsAgain)
{
    FileTable& table = fileTable();
    for (int number = FileTable::firstNumber; number <= FileTable::lastNumber; ++number) {
        NumberedFile& file = table[number];
        if (!file.isOpen() || file.path() != path)
            continue;
        const std::string name = file.name();
        const OpenMode mode = file.mode() == OpenMode::Output ? OpenMode::Append : file.mode();
        file.close();
        if (existsAgain)
            (void)file.open(name, mode); // a write through a file not reopened fails and is told
    }
}

// Puts one file back from its copy; a copy already gone was put back by an
// earlier, cut, attempt.
Status restoreEntry(const Entry& entry)
{
    const Result<std::string> path = resolveName(entry.name);
    if (!path)
        return path.error();
    // Never put back over, nor removed in place of, a folder or a link.
    const std::optional<struct stat> file = entryAt(entry.name);
    if (file && !S_ISREG(file->st_mode))
        return fileError(Error::Code::NotAFile, entry.name, "not a plain file");
    if (entry.copy.empty()) {
        if (!file)
            return Status::success();
        if (const detail::GateAnswer gate = detail::gateChange(detail::Change::Remove, entry.name); !gate.proceed)
            return gate.err == 0 ? Status::success() : Status(osError(Error::Code::Other, entry.name, gate.err));
        if (::unlink(path.value().c_str()) != 0 && errno != ENOENT)
            return osError(Error::Code::Other, entry.name, errno);
        reopenSlots(path.value(), false);
        return Status::success();
    }
    const Result<std::string> copy = resolveName(entry.copy);
    if (!copy)
        return copy.error();
    if (!entryAt(entry.copy))
        return Status::success();
    if (const detail::GateAnswer gate = detail::gateChange(detail::Change::Rename); !gate.proceed)
        return gate.err == 0 ? Status::success() : Status(osError(Error::Code::RenameFailed, entry.name, gate.err));
    if (::rename(copy.value().c_str(), path.value().c_str()) != 0)
        return osError(Error::Code::RenameFailed, entry.name, errno);
    detail::noteWrite();
    syncFolderOf(path.value());
    reopenSlots(path.value(), true);
    return Status::success();
}

// Every file put back, then the journal removed; the first failure stops
// before the journal goes, so that the next start tries again.
Status restoreAll(const std::vector<Entry>& entries)
{
    for (const Entry& entry : entries) {
        if (Status restored = restoreEntry(entry); !restored)
            return restored;
    }
    syncFolderOf("./");
    if (Status removed = removeFile(journalName); !removed && entryAt(journalName))
        return removed;
    return Status::success();
}

void removeLeftoversIn(const std::string& folder, bool withCopies)
{
    for (const std::string& name : detail::folderEntries(folder)) {
        if (isWriterTemporary(name) || (withCopies && isJournalCopy(name)))
            ::unlink((folder + "/" + name).c_str());
    }
}

// The operation a damaged journal names on its second line, when that line
// reads as one (printable, not too long); empty otherwise.
std::string readableOperation(const std::string& text)
{
    const std::size_t first = text.find("\r\n");
    const std::size_t second = first == std::string::npos ? first : text.find("\r\n", first + 2);
    if (second == std::string::npos || second - first - 2 > 120)
        return {};
    const std::string line = text.substr(first + 2, second - first - 2);
    const bool printable
        = std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 32 && c != 127; });
    return printable ? line : std::string();
}

// The names in the data folder that pass the test, by the number they end
// with: a shorter name first (".journal.9" before ".journal.10"), then byte
// order.
template<typename Test>
std::vector<std::string> namesByNumber(Test passes)
{
    std::vector<std::string> names;
    for (std::string& name : detail::folderEntries(".")) {
        if (passes(std::string_view(name)))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return names;
}

// The journal's own copies in the data folder, ".journal.N", by number.
std::vector<std::string> copiesLeft()
{
    return namesByNumber(isJournalCopy);
}

// The journal's bytes, read without following a link and never past the
// limit of any journal the program writes.
Result<std::string> readJournal()
{
    const Result<std::string> path = resolveName(journalName);
    if (!path)
        return path.error();
    const int fd = ::open(path.value().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return osError(Error::Code::ReadFailed, journalName, errno);
    std::string text;
    const int failed = detail::readInPieces(fd, [&text](std::string_view piece) {
        text.append(piece);
        return static_cast<std::int64_t>(text.size()) <= journalLimit;
    });
    if (failed != 0) {
        ::close(fd);
        return osError(Error::Code::ReadFailed, journalName, failed);
    }
    ::close(fd);
    return text;
}

// The entries of the data folder named ".journal.refused.N" or
// ".journal.refused.N.*" in any case, by N.
std::map<std::string, std::vector<std::string>> refusedEntries()
{
    const std::string stem = std::string(journalName) + ".refused.";
    std::map<std::string, std::vector<std::string>> byNumber;
    for (std::string& name : detail::folderEntries(".")) {
        const std::string lower = detail::foldCase(name);
        if (lower.size() <= stem.size() || lower.compare(0, stem.size(), stem) != 0)
            continue;
        const std::size_t dot = lower.find('.', stem.size());
        byNumber[lower.substr(stem.size(), dot == std::string::npos ? std::string::npos : dot - stem.size())].push_back(
            std::move(name));
    }
    return byNumber;
}

// Where a journal is set aside: ".journal.refused.N". A start cut while it
// set a journal aside moved copies first, ".journal.K" to
// ".journal.refused.N.K", and left the journal: the N holding only such
// copies, plain files none of the copies left would be moved over, is
// taken again, so that every copy of the journal ends beside it. Otherwise
// the first N for which no entry of any kind (a file, a folder, a link,
// dangling or not) is named ".journal.refused.N" or ".journal.refused.N.*",
// in any case: the journal and its copies can all be renamed to it.
std::string refusedName(const std::vector<std::string>& copies)
{
    const std::string stem = std::string(journalName) + ".refused.";
    const std::map<std::string, std::vector<std::string>> taken = refusedEntries();
    for (const auto& [number, names] : taken) {
        const std::string kept = stem + number;
        const bool onlyCopies = std::all_of(names.begin(), names.end(), [&](const std::string& name) {
            const std::optional<struct stat> entry = entryAt(name);
            return name.size() > kept.size() && name.compare(0, kept.size(), kept) == 0
                && isJournalCopy(std::string(journalName) + name.substr(kept.size())) && entry
                && S_ISREG(entry->st_mode);
        });
        const bool clash = std::any_of(copies.begin(), copies.end(), [&](const std::string& copy) {
            return entryAt(kept + copy.substr(journalName.size())).has_value();
        });
        if (onlyCopies && !clash)
            return kept;
    }
    int number = 1;
    while (taken.count(std::to_string(number)))
        ++number;
    return stem + std::to_string(number);
}

// Renames a journal that cannot be put back, and its copies with it, out of
// the start-up's way: ".journal" becomes ".journal.refused.N" and
// ".journal.K" becomes ".journal.refused.N.K", names no start reads or
// removes. The copies go first: a start cut in between finds the journal
// again and moves it with what is left beside the copies already moved
// (see refusedName).
CutOperation setAside(std::string operation, CutOperation::SetAside why)
{
    const std::vector<std::string> copies = copiesLeft();
    const std::string kept = refusedName(copies);
    CutOperation cut{std::move(operation), fileError(Error::Code::Refused, journalName, "set aside"), why, kept, {}};
    for (const std::string& copy : copies) {
        const std::string to = kept + copy.substr(journalName.size());
        if (Status moved = renameFile(copy, to); !moved)
            return CutOperation{cut.operation, moved};
    }
    syncFolderOf("./");
    if (Status moved = renameFile(journalName, kept); !moved)
        return CutOperation{cut.operation, moved};
    syncFolderOf("./");
    // Those moved by a start cut before this one are named too.
    const std::string prefix = kept + ".";
    cut.copies = namesByNumber([&prefix](std::string_view name) {
        return name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix;
    });
    return cut;
}

} // namespace

struct FileJournal::State
{
    std::string operation;
    std::vector<Entry> entries;
    std::uint64_t failedAtBegin = 0;
    bool ended = false;
    Status putBack;
};

FileJournal::State*& FileJournal::openState()
{
    static State* open = nullptr;
    return open;
}

FileJournal::FileJournal(State* state, bool joined)
    : m_state(state)
    , m_joined(joined)
{
}

FileJournal::FileJournal(FileJournal&& other) noexcept
    : m_state(other.m_state)
    , m_joined(other.m_joined)
{
    other.m_state = nullptr;
}

FileJournal& FileJournal::operator=(FileJournal&& other) noexcept
{
    if (this != &other) {
        release();
        m_state = other.m_state;
        m_joined = other.m_joined;
        other.m_state = nullptr;
    }
    return *this;
}

FileJournal::~FileJournal()
{
    release();
}

void FileJournal::release()
{
    if (m_state && !m_joined) {
        if (!m_state->ended)
            (void)rollback(); // cut short, the journal stays for the next start-up
        if (openState() == m_state)
            openState() = nullptr;
        delete m_state;
    }
    m_state = nullptr;
}

Result<FileJournal> FileJournal::begin(std::string_view operation, const std::vector<std::string>& names,
                                       OperationTable operations)
{
    const bool joining = openState() != nullptr;
    // A journal the start could not put back holds the only copies of its
    // files as they were: no operation may write its own over them.
    if (!joining && entryAt(journalName))
        return fileError(Error::Code::Refused, journalName, "a cut operation waits to be put back");
    State* state = joining ? openState() : new State;
    if (!joining) {
        state->operation = std::string(operation);
        std::replace(state->operation.begin(), state->operation.end(), '\r', ' ');
        std::replace(state->operation.begin(), state->operation.end(), '\n', ' ');
        state->failedAtBegin = detail::failedWriteCount();
    }
    const std::size_t before = state->entries.size();
    auto undo = [&](Error error) -> Result<FileJournal> {
        for (std::size_t i = before; i < state->entries.size(); ++i) {
            if (!state->entries[i].copy.empty())
                (void)removeFile(state->entries[i].copy); // leftovers only: no file was changed
        }
        state->entries.resize(before);
        if (!joining)
            delete state;
        return error;
    };
    for (const std::string& name : names) {
        // The files the operation as a whole writes: one wrapped inside
        // another writes for the outer one, whose journal it joins.
        if (!operationWrites(operations, state->operation, name))
            return undo(fileError(Error::Code::BadFormat, name, "not a file the operation writes"));
        const Result<std::string> path = resolveName(name);
        if (!path)
            return undo(path.error());
        const bool known = std::any_of(state->entries.begin(), state->entries.end(), [&](const Entry& entry) {
            const Result<std::string> other = resolveName(entry.name);
            return other && other.value() == path.value();
        });
        // A folder under the name is no file of the operation: it cannot
        // write there, and putting files back must never remove it.
        if (known || (exists(name, EntryKinds::FilesAndFolders) && !exists(name)))
            continue;
        // A link or any other entry that is no plain file could not be
        // put back: its file is not one the operation may change.
        if (const std::optional<struct stat> entry = entryAt(name); entry && !S_ISREG(entry->st_mode))
            return undo(fileError(Error::Code::NotAFile, name, "not a plain file"));
        Entry entry{name, {}};
        if (exists(name)) {
            entry.copy = copyName(state->entries.size() + 1);
            // The journal written below flushes the folder, the copies'
            // names with it: a cut before then leaves no journal, and the
            // copies are only leftovers.
            if (Status copied = copyFile(name, entry.copy, FolderFlush::ByCaller); !copied)
                return undo(copied.error());
            // What the copy must be, for the start-up to know it for its own.
            const Result<std::string> copied = readWholeFile(entry.copy);
            if (!copied) {
                state->entries.push_back(std::move(entry));
                return undo(copied.error());
            }
            entry.size = static_cast<std::int64_t>(copied.value().size());
            entry.crc = crc32Of(copied.value());
        }
        state->entries.push_back(std::move(entry));
    }
    const std::string text = journalText(state->operation, state->entries);
    if (static_cast<std::int64_t>(text.size()) > journalLimit)
        return undo(fileError(Error::Code::ValueTooLarge, journalName, "too many files for one journal"));
    if (Status written = writeWholeFile(journalName, text); !written)
        return undo(written.error());
    openState() = state;
    return FileJournal(state, joining);
}

bool FileJournal::writeFailed() const
{
    return m_state && detail::failedWriteCount() != m_state->failedAtBegin;
}

Status FileJournal::commit()
{
    if (!m_state)
        return Status::success();
    const bool failed = writeFailed();
    if (m_joined) {
        return failed ? Status(fileError(Error::Code::WriteFailed, journalName, "a write failed")) : Status::success();
    }
    // Each failure below is what is told; whether the files were put back
    // after it stays in putBack.
    if (failed) {
        (void)rollback();
        return fileError(Error::Code::WriteFailed, journalName, "a write failed");
    }
    if (Status synced = fileTable().syncAll(); !synced) {
        (void)rollback();
        return synced;
    }
    // Once the journal is gone the changes stand; the copies are then only
    // leftovers.
    if (Status removed = removeFile(journalName); !removed) {
        (void)rollback();
        return removed;
    }
    syncFolderOf("./");
    m_state->ended = true;
    openState() = nullptr;
    for (const Entry& entry : m_state->entries) {
        if (!entry.copy.empty())
            (void)removeFile(entry.copy); // a copy left behind is a leftover, not a change
    }
    return Status::success();
}

Status FileJournal::rollback()
{
    if (!m_state || m_joined)
        return Status::success();
    if (m_state->ended)
        return m_state->putBack; // put back already, or tried: once is enough
    m_state->putBack = restoreAll(m_state->entries);
    m_state->ended = true;
    openState() = nullptr;
    return m_state->putBack;
}

const Status& FileJournal::putBack() const
{
    static const Status none;
    return m_state ? m_state->putBack : none;
}

const std::string& FileJournal::operation() const
{
    static const std::string none;
    return m_state ? m_state->operation : none;
}

bool FileJournal::joined() const
{
    return m_joined;
}

bool FileJournal::isOpen()
{
    return openState() != nullptr;
}

bool operationWrites(OperationTable operations, std::string_view operation, std::string_view name)
{
    const OperationFiles* line = operationLine(operations, operation);
    return line && isPlainDataName(name)
        && std::any_of(line->kinds.begin(), line->kinds.end(),
                       [name](std::string_view kind) { return kindMatches(kind, name); });
}

std::optional<CutOperation> recoverCutOperation(OperationTable operations)
{
    const std::optional<struct stat> entry = entryAt(journalName);
    if (!entry)
        return std::nullopt;
    // Whatever stands at the name is a journal: one that is no plain file
    // (a link, a pipe, a folder) is none the program wrote, and is set
    // aside unread with its copies.
    if (!S_ISREG(entry->st_mode))
        return setAside({}, CutOperation::SetAside::NotAFile);
    // A journal over the limit is no journal the program wrote: it is set
    // aside unread, so that it never holds up the start.
    if (entry->st_size > journalLimit)
        return setAside({}, CutOperation::SetAside::TooLarge);
    const Result<std::string> text = readJournal();
    if (!text)
        return CutOperation{{}, text.error()};
    const std::optional<Parsed> parsed = parseJournal(text.value(), operations);
    // The journal is written whole by a rename: one that does not read back
    // was damaged since, and its copies may be all that is left of the files.
    if (!parsed)
        return setAside(readableOperation(text.value()), CutOperation::SetAside::Damaged);
    if (parsed->refused)
        return setAside(parsed->operation, CutOperation::SetAside::Unproven);
    if (Status proven = checkCopies(parsed->entries); !proven)
        return setAside(parsed->operation, CutOperation::SetAside::Unproven);
    return CutOperation{parsed->operation, restoreAll(parsed->entries)};
}

std::optional<PendingJournal> pendingJournal()
{
    const std::optional<struct stat> entry = entryAt(journalName);
    if (FileJournal::isOpen() || !entry)
        return std::nullopt;
    PendingJournal pending{std::string(journalName), {}, copiesLeft()};
    if (S_ISREG(entry->st_mode) && entry->st_size <= journalLimit) {
        if (const Result<std::string> text = readJournal(); text)
            pending.operation = readableOperation(text.value());
    }
    return pending;
}

void removeLeftovers()
{
    // Copies are a journal's as long as any entry stands at its name.
    const bool journalLeft = entryAt(journalName).has_value();
    removeLeftoversIn(".", !journalLeft);
    if (driveReady()) {
        const Result<std::string> drive = resolveName("a:x");
        if (drive) {
            const auto slash = drive.value().rfind('/');
            removeLeftoversIn(drive.value().substr(0, slash), false);
        }
    }
}

std::uint32_t crc32Of(std::string_view bytes)
{
    const uLong crc = ::crc32_z(0L, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    return static_cast<std::uint32_t>(crc);
}

} // namespace platform::files
