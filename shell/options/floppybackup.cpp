#include "shell/options/floppybackup.h"

#include "core/reports/reportfailure.h"

#include "platform/files/fileops.h"

#include <optional>
#include <vector>

namespace divers {

namespace {

namespace files = platform::files;

constexpr std::string_view listName = "a:\\.sauvegarde";
constexpr std::string_view listHeading = "bridgeclub sauvegarde";
constexpr std::string_view copiesBeingWritten = "copies en cours";
constexpr std::string_view copiesWritten = "copies ecrites";
constexpr std::string_view listEnd = "fin";
// No list the backup writes comes near it: a few dozen names.
constexpr std::int64_t listLimit = 64 * 1024;

std::string onDrive(const std::string& name)
{
    return "a:\\" + name;
}

std::string copyOnDrive(const std::string& name)
{
    return "a:\\." + name + ".sauvegarde";
}

std::string listText(std::string_view stage, const std::vector<std::string>& names)
{
    std::string text = std::string(listHeading) + "\r\n" + std::string(stage) + "\r\n";
    for (const std::string& name : names)
        text += name + "\r\n";
    return text + std::string(listEnd) + "\r\n";
}

struct BackupList
{
    bool copiesWritten = false;
    std::vector<std::string> names;
};

// The list on the drive; nullopt when it does not read as one the backup
// wrote whole.
std::optional<BackupList> readList()
{
    const platform::Result<std::int64_t> length = files::fileLength(listName);
    if (!length || length.value() > listLimit)
        return std::nullopt;
    const platform::Result<std::string> text = files::readWholeFile(listName);
    if (!text)
        return std::nullopt;
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.value().size();) {
        const std::size_t end = text.value().find("\r\n", at);
        if (end == std::string::npos)
            return std::nullopt;
        lines.push_back(text.value().substr(at, end - at));
        at = end + 2;
    }
    if (lines.size() < 3 || lines.front() != listHeading || lines.back() != listEnd
        || (lines[1] != copiesBeingWritten && lines[1] != copiesWritten))
        return std::nullopt;
    BackupList list{lines[1] == copiesWritten, {lines.begin() + 2, lines.end() - 1}};
    return list;
}

void removeCopies(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        (void)files::removeFile(copyOnDrive(name)); // one not written yet is no failure
}

// Renames each copy still there over its file, then removes the list.
platform::Status putInPlace(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        if (!files::exists(copyOnDrive(name)))
            continue; // put in place already, by a backup cut after it
        if (platform::Status placed = files::moveOver(copyOnDrive(name), onDrive(name)); !placed)
            return placed;
    }
    return files::removeFile(listName);
}

// Writes the list, then the copies, then the list again: a failure removes
// what was written, and the key is as before.
platform::Status writeCopies(const std::vector<std::string>& names)
{
    auto undo = [&names](const platform::Status& failure) {
        removeCopies(names);
        (void)files::removeFile(listName);
        return failure;
    };
    if (platform::Status listed = files::writeWholeFile(listName, listText(copiesBeingWritten, names)); !listed)
        return undo(listed);
    for (const std::string& name : names) {
        if (platform::Status copied = files::copyFile(name, copyOnDrive(name)); !copied)
            return undo(copied);
    }
    if (platform::Status listed = files::writeWholeFile(listName, listText(copiesWritten, names)); !listed)
        return undo(listed);
    return platform::Status::success();
}

} // namespace

platform::Status backupClubFiles(const std::string& codeclub)
{
    if (!files::driveReady()) {
        return platform::makeError(platform::Error::Code::NotReady, "a: : lecteur non pret");
    }
    (void)settleCutBackup(); // its copies are replaced by this backup's
    std::vector<std::string> names = {"fil." + codeclub, "add." + codeclub};
    const platform::Result<std::vector<std::string>> expert = files::findFiles("exp*.*");
    if (!expert) {
        return expert.error();
    }
    names.insert(names.end(), expert.value().begin(), expert.value().end());
    // A folder where a file goes would stop the backup half put in place.
    for (const std::string& name : names) {
        if (files::exists(onDrive(name), files::EntryKinds::FilesAndFolders) && !files::exists(onDrive(name))) {
            platform::Error error = platform::makeError(platform::Error::Code::NotAFile, onDrive(name) + " : dossier");
            error.file = onDrive(name);
            return error;
        }
    }
    if (platform::Status written = writeCopies(names); !written) {
        return written;
    }
    return putInPlace(names);
}

std::string settleCutBackup()
{
    if (!files::driveReady() || !files::exists(listName)) {
        return {};
    }
    const std::string cut = std::string(backupOperation) + " A ETE INTERROMPUE";
    const std::optional<BackupList> list = readList();
    if (list && list->copiesWritten) {
        if (const platform::Status placed = putInPlace(list->names); !placed) {
            return failureText(cut + " : ELLE N'A PAS PU ETRE TERMINEE", placed.error());
        }
        return cut + " : ELLE A ETE TERMINEE";
    }
    if (list) {
        removeCopies(list->names);
    }
    (void)files::removeFile(listName);
    return cut + " : LA DISQUETTE EST COMME AVANT";
}

} // namespace divers
