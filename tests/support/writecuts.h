#pragma once

#include "platform/files/numberedfile.h"
#include "platform/files/writefault.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include <stdlib.h>

// Cuts an operation at every one of its changes to the disk, as a kill or a
// power cut would, then with a full disk and with a disk made read-only from
// that change on; after each, runs the start-up and checks that every file
// of the data folder (hidden ones and the drive "a" included) is
// byte-identical to what it was before the operation or after it, never in
// between. Then refuses the removal of its journal once: the files must be
// as before at once.
namespace writecuts {

// Every regular file of the current folder and of its folder "a", by name.
using FolderImage = std::map<std::string, std::string>;

inline FolderImage folderImage()
{
    FolderImage image;
    for (const char* folder : {".", "a"}) {
        if (!std::filesystem::is_directory(folder))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string name = (std::string(folder) == "." ? "" : "a/") + entry.path().filename().string();
            image[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return image;
}

// Which file differs between two images, for the failure's message.
inline std::string firstDifference(const FolderImage& seen, const FolderImage& expected)
{
    for (const auto& [name, bytes] : seen) {
        const auto other = expected.find(name);
        if (other == expected.end())
            return name + " is extra";
        if (other->second != bytes)
            return name + " differs";
    }
    for (const auto& [name, bytes] : expected) {
        if (!seen.count(name))
            return name + " is missing";
    }
    return "none";
}

// The image without the copies kept aside before the operation began
// (NAME.001 holding NAME as it was before): they are the director's
// safety copies, not a half-made change.
inline FolderImage withoutKeptCopies(FolderImage image, const FolderImage& before)
{
    for (auto entry = image.begin(); entry != image.end();) {
        const std::string& name = entry->first;
        const bool numbered = name.size() > 4 && name[name.size() - 4] == '.'
            && name.find_first_not_of("0123456789", name.size() - 3) == std::string::npos;
        const auto original = numbered ? before.find(name.substr(0, name.size() - 4)) : before.end();
        if (!before.count(name) && original != before.end() && original->second == entry->second)
            entry = image.erase(entry);
        else
            ++entry;
    }
    return image;
}

inline void emptyFolder()
{
    platform::files::fileTable().closeAll();
    for (const auto& entry : std::filesystem::directory_iterator("."))
        std::filesystem::remove_all(entry.path());
}

struct Operation
{
    // Writes the data folder and sets the program's state, the same each time.
    std::function<void()> prepare;
    // Runs the operation, scripted answers included.
    std::function<void()> run;
    // Runs the start-up's recovery; returns what it told the director.
    std::function<std::string()> restart;
    // What the start-up tells of this operation once cut.
    std::string cutMessage;
    // Files the screens around the operation write on their own, one field
    // or one whole file at a time (the options file as the director types):
    // they are no part of the operation and are not compared.
    std::set<std::string> aside = {};
    // Files the operation writes whole on their own, outside its journal
    // (the printout's spool AFFICH, written once the points are recorded):
    // each must be as before or as after, never emptied or in part, but
    // need not agree with the others.
    std::set<std::string> wholeOnTheirOwn = {};
    // Files the screen saves on its own once the operation was not made
    // (registrations typed and given back to the sheet, saved as usual):
    // when the journal's removal is refused they need not be as before.
    std::set<std::string> savedWhenNotMade = {};
    // Whether the operation runs inside the journal. One whole by its own
    // means (a single write, a new file renamed into place) leaves no
    // journal whose removal could be refused.
    bool journaled = true;
    // What the last run told the director, when the test keeps it: while
    // its journal waits for the next start (a disk turned read-only refuses
    // the putting back too), it must not say the files are as before.
    std::function<std::string()> told = {};
};

// What a run tells when its files could not be put back, and the next start
// will: never "REMIS COMME AVANT".
inline void checkToldWhileWaiting(const std::string& told)
{
    EXPECT_EQ(told.find("REMIS COMME AVANT"), std::string::npos) << told;
    EXPECT_NE(told.find("LES FICHIERS N'ONT PAS PU ETRE REMIS\nILS SERONT REMIS AU PROCHAIN DEMARRAGE"),
              std::string::npos)
        << told;
}

inline FolderImage without(FolderImage image, const std::set<std::string>& names)
{
    for (const std::string& name : names)
        image.erase(name);
    return image;
}

// Whether a file is as in one image or the other (missing from both counts).
inline bool asInOneOf(const FolderImage& seen, const FolderImage& before, const FolderImage& after,
                      const std::string& name)
{
    const auto bytes = [&name](const FolderImage& image) {
        const auto found = image.find(name);
        return found == image.end() ? std::optional<std::string>() : std::optional<std::string>(found->second);
    };
    return bytes(seen) == bytes(before) || bytes(seen) == bytes(after);
}

inline void runQuietly(const Operation& operation)
{
    try {
        operation.run();
    } catch (const std::exception&) {
        // A run that went on after its cut may wait for a box its script did
        // not foresee: only the disk matters here.
    }
}

// A fresh folder made the current one for the length of the checks, in
// memory when the machine has /dev/shm: the journal flushes every copy to
// the disk, and hundreds of runs would otherwise wait on it.
class ScratchFolder
{
public:
    ScratchFolder()
        : m_previous(std::filesystem::current_path())
    {
        const std::filesystem::path base
            = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "bridgeclub-cuts-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_folder = pattern;
            std::filesystem::current_path(m_folder);
        }
    }
    ~ScratchFolder()
    {
        platform::files::fileTable().closeAll();
        std::filesystem::current_path(m_previous);
        std::error_code ignored;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ignored);
    }
    bool ready() const { return !m_folder.empty(); }

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_folder;
};

// Returns the number of changes the whole operation makes.
inline std::uint64_t checkEveryCut(const Operation& operation)
{
    using platform::files::WriteFault;
    const ScratchFolder scratch;
    if (!scratch.ready()) {
        ADD_FAILURE() << "no scratch folder";
        return 0;
    }
    emptyFolder();
    operation.prepare();
    const FolderImage wholeBefore = without(folderImage(), operation.aside);
    const FolderImage before = without(wholeBefore, operation.wholeOnTheirOwn);
    platform::files::countChanges();
    operation.run();
    const std::uint64_t changes = platform::files::changesCounted();
    platform::files::fileTable().closeAll();
    const FolderImage wholeAfter = withoutKeptCopies(without(folderImage(), operation.aside), before);
    const FolderImage after = without(wholeAfter, operation.wholeOnTheirOwn);
    EXPECT_TRUE(before != after) << "the operation changed nothing";

    const std::map<WriteFault, const char*> faults
        = {{WriteFault::Cut, "cut"}, {WriteFault::DiskFull, "disk full"}, {WriteFault::ReadOnly, "read-only"}};
    for (const auto& [fault, faultName] : faults) {
        for (std::uint64_t at = 1; at <= changes; ++at) {
            SCOPED_TRACE(std::string(faultName) + " at change " + std::to_string(at) + " of "
                         + std::to_string(changes));
            emptyFolder();
            operation.prepare();
            platform::files::armWriteFault(at, fault);
            runQuietly(operation);
            platform::files::disarmWriteFault();
            platform::files::fileTable().closeAll();
            const bool journalLeft = std::filesystem::exists(".journal");
            if (fault == WriteFault::DiskFull) {
                EXPECT_FALSE(journalLeft) << "a full disk must put the files back at once";
            }
            if (fault == WriteFault::ReadOnly && journalLeft && operation.told) {
                checkToldWhileWaiting(operation.told());
            }
            const std::string told = operation.restart();
            platform::files::fileTable().closeAll();
            const FolderImage wholeSeen = withoutKeptCopies(without(folderImage(), operation.aside), before);
            for (const std::string& name : operation.wholeOnTheirOwn)
                EXPECT_TRUE(asInOneOf(wholeSeen, wholeBefore, wholeAfter, name)) << name << " in between";
            const FolderImage seen = without(wholeSeen, operation.wholeOnTheirOwn);
            EXPECT_TRUE(seen == before || seen == after) << "between: against before " << firstDifference(seen, before)
                                                         << ", against after " << firstDifference(seen, after);
            if (journalLeft) {
                EXPECT_NE(told.find(operation.cutMessage), std::string::npos) << told;
            }
        }
    }

    // The journal's removal refused once, when the changes are flushed and
    // about to stand: the operation is not made, its files are put back at
    // once, and no journal is left for the next start.
    if (operation.journaled) {
        SCOPED_TRACE("the journal's removal refused");
        emptyFolder();
        operation.prepare();
        platform::files::failOneRemoval(".journal");
        runQuietly(operation);
        platform::files::failOneRemoval("");
        platform::files::fileTable().closeAll();
        EXPECT_FALSE(std::filesystem::exists(".journal"));
        const FolderImage wholeSeen = withoutKeptCopies(without(folderImage(), operation.aside), before);
        for (const std::string& name : operation.wholeOnTheirOwn)
            EXPECT_TRUE(asInOneOf(wholeSeen, wholeBefore, wholeAfter, name)) << name << " in between";
        const FolderImage seen = without(without(wholeSeen, operation.wholeOnTheirOwn), operation.savedWhenNotMade);
        const FolderImage unmade = without(before, operation.savedWhenNotMade);
        EXPECT_TRUE(seen == unmade) << "against before " << firstDifference(seen, unmade);
    }
    return changes;
}

} // namespace writecuts
