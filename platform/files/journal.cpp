#include "platform/files/journal.h"

#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"
#include "platform/files/systemio.h"

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace platform::files {

namespace {

using detail::fileError;
using detail::osError;

constexpr std::string_view journalName = ".journal";
constexpr std::string_view journalHeading = "bridgeclub journal";

struct Entry
{
    std::string name; // as the program names it
    std::string copy; // empty: the file did not exist
};

std::string copyName(std::size_t index)
{
    return std::string(journalName) + "." + std::to_string(index);
}

std::string journalText(const std::string& operation, const std::vector<Entry>& entries)
{
    std::string text = std::string(journalHeading) + "\r\n" + operation + "\r\n";
    for (const Entry& entry : entries)
        text += entry.name + "\t" + entry.copy + "\r\n";
    return text;
}

struct Parsed
{
    std::string operation;
    std::vector<Entry> entries;
};

std::optional<Parsed> parseJournal(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            return std::nullopt; // cut before its end: never written whole
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    if (lines.size() < 2 || lines[0] != journalHeading)
        return std::nullopt;
    Parsed parsed;
    parsed.operation = lines[1];
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::size_t tab = lines[i].find('\t');
        if (tab == std::string::npos || tab == 0)
            return std::nullopt;
        parsed.entries.push_back({lines[i].substr(0, tab), lines[i].substr(tab + 1)});
    }
    return parsed;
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
    if (entry.copy.empty()) {
        if (!exists(entry.name))
            return Status::success();
        if (const detail::GateAnswer gate = detail::gateChange(detail::Change::Remove); !gate.proceed)
            return gate.err == 0 ? Status::success() : Status(osError(Error::Code::Other, entry.name, gate.err));
        if (::unlink(path.value().c_str()) != 0 && errno != ENOENT)
            return osError(Error::Code::Other, entry.name, errno);
        reopenSlots(path.value(), false);
        return Status::success();
    }
    const Result<std::string> copy = resolveName(entry.copy);
    if (!copy)
        return copy.error();
    if (::access(copy.value().c_str(), F_OK) != 0)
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
    if (Status removed = removeFile(journalName); !removed && exists(journalName))
        return removed;
    return Status::success();
}

bool isLeftoverTemporary(std::string_view name)
{
    // mkstemp's names: "." + the file's name + "." + six letters or digits.
    if (name.size() < 9 || name.front() != '.' || name[name.size() - 7] != '.')
        return false;
    return std::all_of(name.end() - 6, name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
    });
}

bool isJournalCopy(std::string_view name)
{
    const std::string prefix = std::string(journalName) + ".";
    return name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix
           && std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                          [](char c) { return c >= '0' && c <= '9'; });
}

void removeLeftoversIn(const std::string& folder, bool withCopies)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> doomed;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (isLeftoverTemporary(name) || (withCopies && isJournalCopy(name)))
            doomed.emplace_back(folder + "/" + std::string(name));
    }
    ::closedir(dir);
    for (const std::string& path : doomed)
        ::unlink(path.c_str());
}

} // namespace

struct FileJournal::State
{
    std::string operation;
    std::vector<Entry> entries;
    std::uint64_t failedAtBegin = 0;
    bool ended = false;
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

Result<FileJournal> FileJournal::begin(std::string_view operation, const std::vector<std::string>& names)
{
    const bool joining = openState() != nullptr;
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
        Entry entry {name, {}};
        if (exists(name)) {
            entry.copy = copyName(state->entries.size() + 1);
            // The journal written below flushes the folder, the copies'
            // names with it: a cut before then leaves no journal, and the
            // copies are only leftovers.
            if (Status copied = copyFile(name, entry.copy, FolderFlush::ByCaller); !copied)
                return undo(copied.error());
        }
        state->entries.push_back(std::move(entry));
    }
    if (Status written = writeWholeFile(journalName, journalText(state->operation, state->entries)); !written)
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
        return failed ? Status(fileError(Error::Code::WriteFailed, journalName, "a write failed"))
                      : Status::success();
    }
    if (failed) {
        (void)rollback(); // the write's failure is what is told
        return fileError(Error::Code::WriteFailed, journalName, "a write failed: the files were put back");
    }
    if (Status synced = fileTable().syncAll(); !synced) {
        (void)rollback(); // the sync's failure is what is told
        return synced;
    }
    // Once the journal is gone the changes stand; the copies are then only
    // leftovers.
    if (Status removed = removeFile(journalName); !removed) {
        (void)rollback(); // the removal's failure is what is told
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
    if (!m_state || m_joined || m_state->ended)
        return Status::success();
    Status restored = restoreAll(m_state->entries);
    m_state->ended = true;
    openState() = nullptr;
    return restored;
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

std::optional<CutOperation> recoverCutOperation()
{
    if (!exists(journalName))
        return std::nullopt;
    const Result<std::string> text = readWholeFile(journalName);
    if (!text)
        return CutOperation {{}, text.error()};
    const std::optional<Parsed> parsed = parseJournal(text.value());
    if (!parsed) {
        // Not a journal written whole: the copies were kept but no file was
        // changed yet, so there is nothing to put back.
        (void)removeFile(journalName);
        return std::nullopt;
    }
    return CutOperation {parsed->operation, restoreAll(parsed->entries)};
}

void removeLeftovers()
{
    const bool journalLeft = exists(journalName);
    removeLeftoversIn(".", !journalLeft);
    if (driveReady()) {
        const Result<std::string> drive = resolveName("a:x");
        if (drive) {
            const auto slash = drive.value().rfind('/');
            removeLeftoversIn(drive.value().substr(0, slash), false);
        }
    }
}

} // namespace platform::files
