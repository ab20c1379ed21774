#include "platform/files/journal.h"

#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"
#include "platform/files/writefault.h"

#include "tests/support/journaltext.h"
#include "tests/support/tempfolder.h"
#include "tests/support/writecuts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace files = platform::files;

// The operations of these tests, in a table such as the program's own:
// "LE CUMUL" writes every kind of file the program's operations journal,
// the others fewer.
const files::OperationFiles testOperations[] = {
    {"LE DEPLACEMENT DE LA SEANCE",
     {"RES###", "RES####", "RES#####", "RES######", "INS###", "INS####", "INS#####", "INS######", "EXPE##", "XCH##"}},
    {"LE CUMUL",
     {"RES###", "RES####", "RES#####", "RES######", "INS###", "INS####", "INS#####", "INS######", "EXPE##", "XCH##",
      "fil.###", "fil.####", "add.###", "add.####", "options.###", "options.####", "P?######.###"}},
    {"LE CLASSEMENT", {"RES###", "INS###"}},
    {"L'EFFACEMENT DE LA SAISIE", {"RES###", "INS###", "XCH##"}},
};
const files::OperationTable operations = testOperations;

class Journal : public TempFolder
{
protected:
    // Three files as an evening leaves them; the operation changes two,
    // creates one and deletes one.
    static void prepare()
    {
        writeRaw("RES103", std::string(480, ' '));
        writeRaw("INS103", "registrations");
        writeRaw("XCH03", "to go");
    }

    static void operation()
    {
        auto journal = files::FileJournal::begin("LE DEPLACEMENT DE LA SEANCE DU 12/03/2024",
                                                 {"RES103", "INS103", "XCH03"}, operations);
        if (!journal)
            return; // a copy could not be made: nothing is changed
        files::NumberedFile& res = files::fileTable()[1];
        ASSERT_TRUE(res.open("RES103", files::OpenMode::Binary).ok());
        (void)res.writeTextAt(1, "OKOK", 4);
        (void)res.writeInt16At(241, 14);
        (void)res.writeInt16At(481, 12345);
        (void)files::writeWholeFile("INS103", "new registrations");
        {
            // An operation wrapped around another ends once, as a whole.
            auto inner = files::FileJournal::begin("inner", {"EXPE03"}, operations);
            if (!inner)
                return;
            EXPECT_TRUE(inner.value().joined());
            files::NumberedFile& text = files::fileTable()[2];
            (void)text.open("EXPE03", files::OpenMode::Output);
            (void)text.printLine("0,1000");
            (void)text.printLine("12345");
            text.close();
            (void)inner.value().commit();
        }
        (void)files::removeFile("XCH03");
        (void)journal.value().commit();
    }

    static std::string restart()
    {
        const auto cut = files::recoverCutOperation(operations);
        files::removeLeftovers();
        if (!cut)
            return {};
        EXPECT_TRUE(cut->restored.ok());
        return cut->operation;
    }
};

TEST_F(Journal, EveryCutLeavesTheFilesBeforeOrAfter)
{
    const std::uint64_t changes
        = writecuts::checkEveryCut({prepare, operation, restart, "LE DEPLACEMENT DE LA SEANCE DU 12/03/2024"});
    // Copies, journal, the changes, then the journal and copies removed.
    EXPECT_GT(changes, 12u);
}

TEST_F(Journal, AFailedWriteTheCallerMissedPutsTheFilesBackAtCommit)
{
    prepare();
    const auto before = writecuts::folderImage();
    auto journal = files::FileJournal::begin("LE CUMUL", {"RES103", "INS103"}, operations);
    ASSERT_TRUE(journal.ok());
    ASSERT_TRUE(files::writeWholeFile("RES103", "changed").ok());
    files::armWriteFault(1, files::WriteFault::DiskFull);
    (void)files::writeWholeFile("INS103", "lost");
    files::disarmWriteFault();
    EXPECT_TRUE(journal.value().writeFailed());
    const platform::Status ended = journal.value().commit();
    ASSERT_FALSE(ended.ok());
    EXPECT_EQ(ended.error().code, platform::Error::Code::WriteFailed);
    EXPECT_EQ(writecuts::folderImage(), before);
}

TEST_F(Journal, AnOpenNumberedFileFollowsTheFilePutBack)
{
    prepare();
    files::NumberedFile& res = files::fileTable()[1];
    ASSERT_TRUE(res.open("RES103", files::OpenMode::Binary).ok());
    {
        auto journal = files::FileJournal::begin("LE CUMUL", {"RES103"}, operations);
        ASSERT_TRUE(journal.ok());
        ASSERT_TRUE(res.writeTextAt(1, "OKOK", 4).ok());
        // Dropped without commit: put back.
    }
    ASSERT_TRUE(res.isOpen());
    EXPECT_EQ(res.readTextAt(1, 4), "    ");
    ASSERT_TRUE(res.writeTextAt(1, "RAZ0", 4).ok());
    EXPECT_EQ(readRaw("RES103").substr(0, 4), "RAZ0");
}

// A power cut right after a commit keeps everything the operation wrote:
// the files it wrote and closed before committing, as the results' points
// files are, are flushed with those still open; a file only read is not.
TEST_F(Journal, ACommitLeavesNothingItWroteUnflushed)
{
    struct Case
    {
        const char* name;
        std::function<void()> write;
    };
    const std::vector<Case> cases{
        {"TextWrittenAndClosed",
         [] {
             files::NumberedFile& text = files::fileTable()[2];
             ASSERT_TRUE(text.open("INS103", files::OpenMode::Output).ok());
             ASSERT_TRUE(text.printLine("0,1000").ok());
             text.close();
         }},
        {"RecordsWrittenAndClosed",
         [] {
             files::NumberedFile& res = files::fileTable()[1];
             ASSERT_TRUE(res.open("RES103", files::OpenMode::Binary).ok());
             ASSERT_TRUE(res.writeInt16At(241, 14).ok());
             res.close();
         }},
        {"RecordsWrittenAndStillOpen",
         [] {
             files::NumberedFile& res = files::fileTable()[1];
             ASSERT_TRUE(res.open("RES103", files::OpenMode::Binary).ok());
             ASSERT_TRUE(res.writeInt16At(241, 14).ok());
         }},
        // Opened again without a write, by another number, to be read or
        // written: the first opening's bytes still reach the disk.
        {"RecordsWrittenClosedAndReopenedToRead",
         [] {
             files::NumberedFile& res = files::fileTable()[1];
             ASSERT_TRUE(res.open("RES103", files::OpenMode::Binary).ok());
             ASSERT_TRUE(res.writeInt16At(241, 14).ok());
             res.close();
             ASSERT_TRUE(files::fileTable()[4].open("RES103", files::OpenMode::Input).ok());
         }},
        {"RecordsWrittenClosedAndReopenedAsRecords",
         [] {
             files::NumberedFile& res = files::fileTable()[1];
             ASSERT_TRUE(res.open("RES103", files::OpenMode::Binary).ok());
             ASSERT_TRUE(res.writeInt16At(241, 14).ok());
             res.close();
             ASSERT_TRUE(files::fileTable()[4].open("RES103", files::OpenMode::Binary).ok());
             (void)files::fileTable()[4].readTextAt(1, 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files::fileTable().closeAll();
        ASSERT_TRUE(files::fileTable().syncAll().ok());
        prepare();
        files::NumberedFile& read = files::fileTable()[3];
        ASSERT_TRUE(read.open("XCH03", files::OpenMode::Binary).ok());
        (void)read.readTextAt(1, 2);
        auto journal = files::FileJournal::begin("LE CLASSEMENT", {"RES103", "INS103"}, operations);
        ASSERT_TRUE(journal.ok());
        c.write();
        EXPECT_EQ(files::unflushedFiles().size(), 1u);
        ASSERT_TRUE(journal.value().commit().ok());
        EXPECT_TRUE(files::unflushedFiles().empty());
        EXPECT_FALSE(read.unflushed());
    }
    files::fileTable().closeAll();
}

TEST_F(Journal, StartUpRemovesWhatCutWritesLeftBehind)
{
    struct Case
    {
        const char* name;
        bool removed;
    };
    const Case cases[] = {
        {".RES103.001.bridgeclub-Ab12Cd", true}, // a cut copy aside
        {".EXPE03.bridgeclub-XyZ123", true},     // a cut whole-file write
        {".journal.3", true},                    // the copy of an ended journal
        {"a/.fil.123.bridgeclub-q1W2e3", true},  // a cut write on the drive
        {"RES103", false},
        {".options.bak", false}, // another program's files
        {".EXPE03.XyZ123", false},
        {"a/.config.backup", false},
        {"a/.RES103.abc123", false},
        {".EXPE03.bridgeclub-XyZ12", false}, // not exactly the program's name
        {".EXPE03.bridgeclub-XyZ1234", false},
        {".bridgeclub-XyZ123", false},
        {"a/.journal.3", false}, // the drive holds no journal
    };
    std::filesystem::create_directory("a");
    for (const Case& c : cases)
        writeRaw(c.name, "x");
    files::removeLeftovers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::filesystem::exists(c.name), !c.removed);
    }
}

// A journal is the program's own only when every line names a file of the
// data folder and one of its own copies, as it made it: a line naming the
// drive, a path or another file as the copy, a copy missing or changed, or a
// journal of the first form (no size or checksum to prove its copies by)
// makes the start-up change nothing at all.
TEST_F(Journal, AJournalWhoseCopiesCannotBeProvenChangesNothing)
{
    using journaltext::Line;
    const std::string copy = "a copy";
    struct Case
    {
        const char* name;
        std::string journal;
    };
    const auto lines = [](const std::vector<Line>& l) { return journaltext::journal("LE CUMUL", l); };
    const Case cases[] = {
        {"a drive file", lines({{"a:victim"}})},
        {"a drive file put back", lines({{"a:secret", ".journal.1", copy}})},
        {"a drive file as the copy", lines({{"RES103", "a:secret", "on the key too"}})},
        {"a data file as the copy", lines({{"INS103", "RES103", std::string(480, ' ')}})},
        {"a path", lines({{"../victim"}})},
        {"a root path", lines({{"/tmp/victim"}})},
        {"a folder", lines({{"sub\\victim"}})},
        {"its own copy", lines({{".journal.1"}})},
        {"one copy for two files", lines({{"RES103", ".journal.1", copy}, {"INS103", ".journal.1", copy}})},
        {"a copy missing", lines({{"fil.007"}, {"INS103", ".journal.2", "registrations of round 1"}})},
        {"a copy changed", lines({{"RES103", ".journal.1", "another copy"}})},
        {"a copy of another size", lines({{"RES103", ".journal.1", copy + " "}})},
        {"one good line, one missing copy",
         lines({{"RES103", ".journal.1", copy}, {"INS103", ".journal.2", "round 0 registrations"}})},
        {"the first form", "bridgeclub journal\r\nLE CUMUL\r\nfil.007\t\r\nINS103\t.journal.1\r\n"},
        {"the first form, a data file as the copy", "bridgeclub journal\r\nLE CUMUL\r\nfil.007\tRES103\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writecuts::emptyFolder();
        std::filesystem::create_directory("a");
        writeRaw("a/victim", "on the key");
        writeRaw("a/secret", "on the key too");
        prepare();
        writeRaw("fil.007", "the club's players");
        writeRaw(".journal.1", copy);
        writeRaw(".journal", c.journal);
        auto expected = writecuts::folderImage();
        expected[".journal.refused.1"] = expected.extract(".journal").mapped();
        expected[".journal.refused.1.1"] = expected.extract(".journal.1").mapped();
        const auto cut = files::recoverCutOperation(operations);
        files::removeLeftovers();
        ASSERT_TRUE(cut.has_value());
        EXPECT_EQ(cut->operation, "LE CUMUL");
        EXPECT_EQ(cut->setAside, files::CutOperation::SetAside::Unproven);
        EXPECT_EQ(cut->keptAs, ".journal.refused.1");
        EXPECT_EQ(cut->copies, std::vector<std::string>{".journal.refused.1.1"});
        const auto seen = writecuts::folderImage();
        EXPECT_TRUE(seen == expected) << writecuts::firstDifference(seen, expected);
        EXPECT_FALSE(files::recoverCutOperation(operations).has_value());
    }
}

// A journal damaged since it was written, or larger than any the program
// writes, is set aside with its copies, never dropped: the copies may be
// all that is left of the files. The oversized one is not even read.
TEST_F(Journal, ADamagedOrOversizedJournalIsSetAsideWithItsCopies)
{
    const std::string copy = std::string(480, 'S');
    const std::string whole = journaltext::journal("RAZ SAISIE DE LA SEANCE DU 12/03/2024",
                                                   {{"RES103", ".journal.1", copy}, {"EXPE03", ".journal.2", "pts"}});
    std::string headingByte = whole;
    headingByte[3] ^= 0x20;
    std::string operationByte = whole;
    operationByte[25] ^= 0x01;
    struct Case
    {
        const char* name;
        std::string journal;
        files::CutOperation::SetAside why;
        std::string operation;
    };
    const Case cases[] = {
        {"a byte of the heading changed", headingByte, files::CutOperation::SetAside::Damaged,
         "RAZ SAISIE DE LA SEANCE DU 12/03/2024"},
        {"a byte of the operation changed", operationByte, files::CutOperation::SetAside::Damaged,
         operationByte.substr(22, 37)},
        {"cut short", whole.substr(0, whole.size() - 7), files::CutOperation::SetAside::Damaged,
         "RAZ SAISIE DE LA SEANCE DU 12/03/2024"},
        {"without its last line", whole.substr(0, whole.rfind("end\t")), files::CutOperation::SetAside::Damaged,
         "RAZ SAISIE DE LA SEANCE DU 12/03/2024"},
        {"empty", "", files::CutOperation::SetAside::Damaged, ""},
        {"a line without its checksum", journaltext::withRawLines("LE CUMUL", "RES103\tcopy\t.journal.1\t480\r\n"),
         files::CutOperation::SetAside::Damaged, "LE CUMUL"},
        {"30 MB", whole + std::string(30 << 20, 'x'), files::CutOperation::SetAside::TooLarge, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writecuts::emptyFolder();
        writeRaw("RES103", "scores erased");
        writeRaw("EXPE03", "points not yet");
        writeRaw(".journal.1", copy);
        writeRaw(".journal.2", "pts");
        writeRaw(".journal", c.journal);
        const auto started = std::chrono::steady_clock::now();
        const auto cut = files::recoverCutOperation(operations);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        files::removeLeftovers();
        ASSERT_TRUE(cut.has_value());
        EXPECT_EQ(cut->setAside, c.why);
        EXPECT_EQ(cut->operation, c.operation);
        const writecuts::FolderImage expected{{"RES103", "scores erased"},
                                              {"EXPE03", "points not yet"},
                                              {".journal.refused.1", c.journal},
                                              {".journal.refused.1.1", copy},
                                              {".journal.refused.1.2", "pts"}};
        const auto seen = writecuts::folderImage();
        EXPECT_TRUE(seen == expected) << writecuts::firstDifference(seen, expected);
        EXPECT_EQ(cut->copies, (std::vector<std::string>{".journal.refused.1.1", ".journal.refused.1.2"}));
        EXPECT_FALSE(files::recoverCutOperation(operations).has_value());
    }
}

// A second journal set aside takes the next free name, the first kept.
TEST_F(Journal, ASecondJournalSetAsideKeepsTheFirst)
{
    writeRaw(".journal.refused.1", "the first");
    writeRaw(".journal.refused.1.1", "its copy");
    writeRaw(".journal.1", "a copy");
    writeRaw(".journal", "damaged");
    const auto cut = files::recoverCutOperation(operations);
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->keptAs, ".journal.refused.2");
    EXPECT_EQ(readRaw(".journal.refused.1.1"), "its copy");
    EXPECT_EQ(readRaw(".journal.refused.2.1"), "a copy");
    EXPECT_EQ(readRaw(".journal.refused.2"), "damaged");
}

// A start cut while it puts the files back leaves some copies already in
// place: the next start knows them by their bytes and puts back the rest.
TEST_F(Journal, TheStartUpsOwnPuttingBackCutAtEachWriteEndsBeforeOnRestart)
{
    // A journal left by a kill after every file was changed.
    const auto leaveCutJournal = [] {
        writecuts::emptyFolder();
        prepare();
        auto journal = files::FileJournal::begin("LE CUMUL", {"RES103", "INS103", "XCH03", "EXPE03"}, operations);
        ASSERT_TRUE(journal.ok());
        ASSERT_TRUE(files::writeWholeFile("RES103", "changed").ok());
        ASSERT_TRUE(files::writeWholeFile("INS103", "changed too").ok());
        ASSERT_TRUE(files::removeFile("XCH03").ok());
        ASSERT_TRUE(files::writeWholeFile("EXPE03", "created").ok());
        files::armWriteFault(1, files::WriteFault::Cut);
    };
    writecuts::emptyFolder();
    prepare();
    const auto before = writecuts::folderImage();
    leaveCutJournal();
    files::disarmWriteFault();
    files::countChanges();
    ASSERT_EQ(restart(), "LE CUMUL");
    const std::uint64_t changes = files::changesCounted();
    EXPECT_EQ(writecuts::folderImage(), before);
    EXPECT_GE(changes, 5u);
    for (std::uint64_t at = 1; at <= changes; ++at) {
        SCOPED_TRACE("cut at change " + std::to_string(at) + " of " + std::to_string(changes));
        leaveCutJournal();
        files::disarmWriteFault();
        files::armWriteFault(at, files::WriteFault::Cut);
        (void)files::recoverCutOperation(operations);
        files::removeLeftovers();
        files::disarmWriteFault();
        const auto cut = files::recoverCutOperation(operations);
        files::removeLeftovers();
        if (cut) {
            EXPECT_TRUE(cut->restored.ok()) << cut->restored.error().message;
        }
        const auto seen = writecuts::folderImage();
        EXPECT_TRUE(seen == before) << writecuts::firstDifference(seen, before);
    }
}

TEST_F(Journal, BeginRefusesAFileOutsideTheDataFolder)
{
    std::filesystem::create_directory("a");
    writeRaw("a/victim", "on the key");
    for (const char* name : {"a:victim", ".journal", "..", "a:\\victim"}) {
        SCOPED_TRACE(name);
        auto journal = files::FileJournal::begin("LE CUMUL", {name}, operations);
        EXPECT_FALSE(journal.ok());
        EXPECT_FALSE(std::filesystem::exists(".journal"));
    }
}

TEST_F(Journal, AJournalLeftKeepsItsCopiesUntilTheyArePutBack)
{
    prepare();
    {
        auto journal = files::FileJournal::begin("LE CUMUL", {"RES103"}, operations);
        ASSERT_TRUE(journal.ok());
        ASSERT_TRUE(files::writeWholeFile("RES103", "half").ok());
        // The program dies here: nothing more reaches the disk, and the
        // journal and its copy stay there.
        files::armWriteFault(1, files::WriteFault::Cut);
    }
    files::disarmWriteFault();
    files::removeLeftovers();
    EXPECT_TRUE(std::filesystem::exists(".journal.1"));
    const auto cut = files::recoverCutOperation(operations);
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->operation, "LE CUMUL");
    EXPECT_EQ(readRaw("RES103"), std::string(480, ' '));
    EXPECT_FALSE(files::recoverCutOperation(operations).has_value());
}

} // namespace

namespace {

namespace fs = std::filesystem;

// A date move cut after its journal was written: RES103 half rewritten,
// its copy ".journal.1" made as the journal records it.
const std::string resBefore = std::string(480, 'S');
const std::string moveOperation = "LE DEPLACEMENT DE LA SEANCE DU 12/03/2024";

void put(const std::string& name, const std::string& bytes)
{
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

void leaveCutMove()
{
    writecuts::emptyFolder();
    put("RES103", "half rewritten");
    put("INS103", "registrations");
    put(".journal.1", resBefore);
    put(".journal", journaltext::journal(moveOperation, {{"RES103", ".journal.1", resBefore}}));
    fs::create_directory("outside");
    put("outside/victim", resBefore);
}

// The names in the data folder, of entries of any kind.
std::set<std::string> namesHere()
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator("."))
        names.insert(entry.path().filename().string());
    return names;
}

// A copy counts only when it is a plain file the journal wrote, of the size
// it recorded, checked before a byte is read, then of its checksum: a pipe,
// a link (to a device, a folder or a file outside with the same bytes), a
// hard link, a folder, a huge sparse file, a file of the right size with
// other bytes or one that cannot be read are never put back, and neither
// is anything over a data name that is a folder or a link. The journal is
// set aside with its copies, quickly, and nothing else changes.
TEST_F(Journal, OnlyAPlainCopyOfItsSizeAndChecksumIsPutBack)
{
    struct Case
    {
        const char* name;
        std::function<bool()> plant; // false: the case cannot be made here
    };
    const auto replaceCopy = [](const std::function<void()>& make) {
        return [make] {
            fs::remove(".journal.1");
            make();
            return true;
        };
    };
    const Case cases[] = {
        {"a named pipe", replaceCopy([] { ASSERT_EQ(::mkfifo(".journal.1", 0644), 0); })},
        {"a link to a device", replaceCopy([] { fs::create_symlink("/dev/zero", ".journal.1"); })},
        {"a link to a folder", replaceCopy([] { fs::create_directory_symlink("outside", ".journal.1"); })},
        {"a folder", replaceCopy([] { fs::create_directory(".journal.1"); })},
        {"a link to a file outside with the same bytes",
         replaceCopy([] { fs::create_symlink("outside/victim", ".journal.1"); })},
        {"a hard link to a file outside with the same bytes",
         replaceCopy([] { fs::create_hard_link("outside/victim", ".journal.1"); })},
        {"a sparse file of 1 TiB",
         [] {
             std::error_code failed;
             fs::resize_file(".journal.1", std::uintmax_t(1) << 40, failed);
             return !failed;
         }},
        {"the recorded size, other bytes",
         [] {
             writeRaw(".journal.1", std::string(479, 'S') + "T");
             return true;
         }},
        {"unreadable",
         [] {
             fs::permissions(".journal.1", fs::perms::none);
             return ::geteuid() != 0; // the superuser reads it all the same
         }},
        {"a folder at the data name",
         [] {
             fs::remove("RES103");
             fs::create_directory("RES103");
             return true;
         }},
        {"a link at the data name",
         [] {
             fs::remove("RES103");
             fs::create_symlink("outside/victim", "RES103");
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leaveCutMove();
        if (!c.plant())
            continue;
        std::set<std::string> expected = namesHere();
        expected.erase(".journal");
        expected.insert(".journal.refused.1");
        if (expected.erase(".journal.1"))
            expected.insert(".journal.refused.1.1");
        const std::string outside = readRaw("outside/victim");
        const auto kind = [](const char* name) { return fs::symlink_status(name).type(); };
        const fs::file_type copyKind = kind(".journal.1");
        const fs::file_type dataKind = kind("RES103");
        const std::string journal = readRaw(".journal");
        const auto started = std::chrono::steady_clock::now();
        const auto cut = files::recoverCutOperation(operations);
        files::removeLeftovers();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        ASSERT_TRUE(cut.has_value());
        EXPECT_EQ(cut->operation, moveOperation);
        EXPECT_EQ(cut->setAside, files::CutOperation::SetAside::Unproven);
        EXPECT_EQ(cut->keptAs, ".journal.refused.1");
        EXPECT_EQ(readRaw(".journal.refused.1"), journal);
        EXPECT_EQ(kind(".journal.refused.1.1"), copyKind);
        EXPECT_FALSE(fs::exists(fs::symlink_status(".journal")));
        EXPECT_EQ(kind("RES103"), dataKind);
        if (dataKind == fs::file_type::regular) {
            EXPECT_EQ(readRaw("RES103"), "half rewritten");
        }
        EXPECT_EQ(readRaw("INS103"), "registrations");
        EXPECT_EQ(readRaw("outside/victim"), outside);
        EXPECT_EQ(namesHere(), expected);
        fs::permissions(".journal.refused.1.1", fs::perms::owner_all, fs::perm_options::add);
    }
}

// Whatever stands at the journal's name is a journal: a dangling link, a
// pipe, a folder or a link to a device is set aside with the copies beside
// it, never read, and the copies are not swept as leftovers.
TEST_F(Journal, AnEntryAtTheJournalsNameThatIsNoFileIsSetAsideWithItsCopies)
{
    struct Case
    {
        const char* name;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a dangling link", [] { fs::create_symlink("gone", ".journal"); }},
        {"a named pipe", [] { ASSERT_EQ(::mkfifo(".journal", 0644), 0); }},
        {"a folder", [] { fs::create_directory(".journal"); }},
        {"a link to a device", [] { fs::create_symlink("/dev/zero", ".journal"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leaveCutMove();
        writeRaw(".journal.2", "another copy");
        fs::remove(".journal");
        c.make();
        const fs::file_type made = fs::symlink_status(".journal").type();
        const auto started = std::chrono::steady_clock::now();
        const auto cut = files::recoverCutOperation(operations);
        files::removeLeftovers();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        ASSERT_TRUE(cut.has_value());
        EXPECT_EQ(cut->setAside, files::CutOperation::SetAside::NotAFile);
        EXPECT_EQ(cut->keptAs, ".journal.refused.1");
        EXPECT_EQ(cut->copies, (std::vector<std::string>{".journal.refused.1.1", ".journal.refused.1.2"}));
        EXPECT_EQ(fs::symlink_status(".journal.refused.1").type(), made);
        EXPECT_EQ(readRaw(".journal.refused.1.1"), resBefore);
        EXPECT_EQ(readRaw(".journal.refused.1.2"), "another copy");
        EXPECT_EQ(readRaw("RES103"), "half rewritten");
        EXPECT_FALSE(files::recoverCutOperation(operations).has_value());
    }
    // Nor does the sweep alone take copies while such an entry stands.
    leaveCutMove();
    fs::remove(".journal");
    fs::create_symlink("gone", ".journal");
    files::removeLeftovers();
    EXPECT_EQ(readRaw(".journal.1"), resBefore);
}

// Setting aside takes the first number no entry of any kind uses, alone
// or with its copies.
TEST_F(Journal, SettingAsideTakesTheFirstNumberNothingUses)
{
    struct Case
    {
        const char* name;
        std::function<void()> make;
        const char* kept;
    };
    const Case cases[] = {
        {"a folder", [] { fs::create_directory(".journal.refused.1"); }, ".journal.refused.2"},
        {"a dangling link", [] { fs::create_symlink("gone", ".journal.refused.1"); }, ".journal.refused.2"},
        {"a copy alone", [] { writeRaw(".journal.refused.1.1", "kept"); }, ".journal.refused.2"},
        {"another case", [] { writeRaw(".JOURNAL.REFUSED.1", "kept"); }, ".journal.refused.2"},
        {"two taken",
         [] {
             writeRaw(".journal.refused.1", "kept");
             fs::create_directory(".journal.refused.2.1");
         },
         ".journal.refused.3"},
        {"none taken, another name", [] { writeRaw(".journal.refused.x", "kept"); }, ".journal.refused.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leaveCutMove();
        writeRaw(".journal", "damaged");
        c.make();
        const auto cut = files::recoverCutOperation(operations);
        ASSERT_TRUE(cut.has_value());
        ASSERT_TRUE(cut->restored.error().code == platform::Error::Code::Refused) << cut->restored.error().message;
        EXPECT_EQ(cut->keptAs, c.kept);
        EXPECT_EQ(readRaw(c.kept), "damaged");
        EXPECT_EQ(readRaw(std::string(c.kept) + ".1"), resBefore);
        EXPECT_FALSE(fs::exists(fs::symlink_status(".journal")));
    }
}

// A journal the start could not put back stays, with its copies, the only
// ones of the files as they were: the next operation of the run does not
// begin, and leaves them and every file as they are.
TEST_F(Journal, AJournalLeftPendingBlocksTheNextOperation)
{
    leaveCutMove();
    writeRaw(".journal.2", "registrations before");
    const auto before = writecuts::folderImage();
    const auto pending = files::pendingJournal();
    ASSERT_TRUE(pending.has_value());
    EXPECT_EQ(pending->journal, ".journal");
    EXPECT_EQ(pending->operation, moveOperation);
    EXPECT_EQ(pending->copies, (std::vector<std::string>{".journal.1", ".journal.2"}));
    for (const std::vector<std::string>& names :
         {std::vector<std::string>{"RES103"}, std::vector<std::string>{"INS103", "XCH03"}}) {
        auto journal = files::FileJournal::begin("L'EFFACEMENT DE LA SAISIE", names, operations);
        ASSERT_FALSE(journal.ok());
        EXPECT_EQ(journal.error().code, platform::Error::Code::Refused);
        EXPECT_EQ(journal.error().file, ".journal");
        EXPECT_EQ(writecuts::folderImage(), before);
    }
    // Once put back, operations begin again.
    ASSERT_TRUE(files::recoverCutOperation(operations).has_value());
    EXPECT_FALSE(files::pendingJournal().has_value());
    auto journal = files::FileJournal::begin("L'EFFACEMENT DE LA SAISIE", {"RES103"}, operations);
    ASSERT_TRUE(journal.ok());
    EXPECT_FALSE(files::pendingJournal().has_value()); // its own journal is not pending
    EXPECT_TRUE(journal.value().commit().ok());
}

// A journal names only kinds of file the journaled operations write: any
// other name, even with its copies proven, is refused whole, and begin
// refuses it too.
TEST_F(Journal, AJournalNamesOnlyTheProgramsOwnDataFiles)
{
    const std::string copy = "a copy";
    for (const std::string& name :
         {std::string("a"), std::string(300, 'R'), "RES" + std::string(297, '1'), std::string("OLD103"),
          std::string("RES1x3"), std::string("fil.12345"), std::string("AFFICH")}) {
        SCOPED_TRACE(name.substr(0, 20));
        writecuts::emptyFolder();
        fs::create_directory("a");
        writeRaw("a/key", "on the key");
        writeRaw(".journal.1", copy);
        writeRaw(".journal", journaltext::journal("LE CUMUL", {{name, ".journal.1", copy}}));
        const auto cut = files::recoverCutOperation(operations);
        ASSERT_TRUE(cut.has_value());
        EXPECT_EQ(cut->setAside, files::CutOperation::SetAside::Unproven);
        EXPECT_TRUE(fs::is_directory(fs::symlink_status("a")));
        EXPECT_EQ(readRaw("a/key"), "on the key");
        std::error_code tooLong;
        EXPECT_TRUE(name == "a" || !fs::exists(fs::symlink_status(name, tooLong)));
        if (name.size() < 255) {
            writeRaw(name == "a" ? "a/key" : name, "kept");
            auto journal = files::FileJournal::begin("LE CUMUL", {name}, operations);
            EXPECT_FALSE(journal.ok());
            EXPECT_FALSE(fs::exists(".journal"));
        }
    }
    // Every kind the operations journal is taken, in either case.
    writecuts::emptyFolder();
    const std::vector<std::string> kinds{"RES103",  "RES11203", "INS1103",     "EXPE03",       "xch13",
                                         "fil.007", "add.007",  "options.007", "P 000020.018", "PA123456.001"};
    for (const std::string& name : kinds)
        writeRaw(name, "before");
    {
        auto journal = files::FileJournal::begin("LE CUMUL", kinds, operations);
        ASSERT_TRUE(journal.ok()) << journal.error().message;
        for (const std::string& name : kinds)
            writeRaw(name, "after");
        files::armWriteFault(1, files::WriteFault::Cut); // killed: the journal stays
    }
    files::disarmWriteFault();
    const auto cut = files::recoverCutOperation(operations);
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->setAside, files::CutOperation::SetAside::No);
    for (const std::string& name : kinds)
        EXPECT_EQ(readRaw(name), "before") << name;
}

// The limit on a journal's size: one at it is read and put back, one a
// byte over is set aside unread.
TEST_F(Journal, AJournalAtTheSizeLimitIsReadAndOneByteOverIsNot)
{
    const std::string empty = journaltext::journal("", {{"RES103", ".journal.1", resBefore}});
    const std::size_t limit = 64 * 1024;
    const auto padded = [&](std::size_t size) {
        return journaltext::journal("LE CUMUL" + std::string(size - empty.size() - 8, 'X'),
                                    {{"RES103", ".journal.1", resBefore}});
    };
    for (const std::size_t size : {limit, limit + 1}) {
        SCOPED_TRACE(size);
        leaveCutMove();
        writeRaw(".journal", padded(size));
        ASSERT_EQ(fs::file_size(".journal"), size);
        const auto cut = files::recoverCutOperation(operations);
        ASSERT_TRUE(cut.has_value());
        if (size == limit) {
            EXPECT_EQ(cut->setAside, files::CutOperation::SetAside::No);
            EXPECT_TRUE(cut->restored.ok());
            EXPECT_EQ(readRaw("RES103"), resBefore);
        } else {
            EXPECT_EQ(cut->setAside, files::CutOperation::SetAside::TooLarge);
            EXPECT_EQ(readRaw("RES103"), "half rewritten");
        }
    }
}

// Each operation journals only the kinds of file it writes, as the table
// gives them: begin refuses a file of another kind, or an operation the
// table does not know, and changes nothing.
TEST_F(Journal, BeginRefusesAFileItsOperationDoesNotWrite)
{
    struct Case
    {
        const char* name;
        std::string operation;
        std::vector<std::string> names;
        bool begins;
    };
    const Case cases[] = {
        {"the move's own files", moveOperation, {"RES103", "INS103", "EXPE03"}, true},
        {"the player file in a move", moveOperation, {"RES103", "fil.007"}, false},
        {"the expert points in a ranking", "LE CLASSEMENT", {"RES103", "EXPE03"}, false},
        {"an operation not in the table", "LE TRI DES JOUEURS", {"RES103"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writecuts::emptyFolder();
        for (const char* name : {"RES103", "INS103", "EXPE03", "fil.007"})
            put(name, std::string("before ") + name);
        const auto before = writecuts::folderImage();
        auto journal = files::FileJournal::begin(c.operation, c.names, operations);
        EXPECT_EQ(journal.ok(), c.begins);
        if (journal) {
            EXPECT_TRUE(journal.value().commit().ok());
        } else {
            EXPECT_EQ(journal.error().code, platform::Error::Code::BadFormat);
        }
        EXPECT_EQ(writecuts::folderImage(), before);
    }
}

// A journal whose checksum is right but whose operation does not write one
// of the files it names (a move naming the player file as new, which the
// start would delete) is set aside whole: nothing is put back or removed.
TEST_F(Journal, AJournalNamingAFileItsOperationDoesNotWriteIsSetAside)
{
    leaveCutMove();
    put("fil.007", "the club's players");
    put(".journal", journaltext::journal(moveOperation, {{"RES103", ".journal.1", resBefore}, {"fil.007"}}));
    const auto cut = files::recoverCutOperation(operations);
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->operation, moveOperation);
    EXPECT_EQ(cut->setAside, files::CutOperation::SetAside::Unproven);
    EXPECT_EQ(readRaw("fil.007"), "the club's players");
    EXPECT_EQ(readRaw("RES103"), "half rewritten");
    EXPECT_EQ(readRaw(".journal.refused.1.1"), resBefore);
}

// A disk that turns read-only in the middle of an operation refuses the
// putting back too: rollback, and a commit after the failed write, say so
// (putBack keeps why), and the journal and its copies stay for the next
// start, which puts every file back.
TEST_F(Journal, APuttingBackTheDiskRefusesIsToldAndLeftForTheNextStart)
{
    for (const bool byCommit : {false, true}) {
        SCOPED_TRACE(byCommit ? "commit after a refused write" : "rollback");
        writecuts::emptyFolder();
        put("RES103", resBefore);
        put("INS103", "registrations");
        {
            auto journal = files::FileJournal::begin(moveOperation, {"RES103", "INS103"}, operations);
            ASSERT_TRUE(journal.ok());
            ASSERT_TRUE(files::writeWholeFile("RES103", "moved").ok());
            files::armWriteFault(1, files::WriteFault::ReadOnly);
            (void)files::writeWholeFile("INS103", "moved too"); // refused
            const platform::Status ended = byCommit ? journal.value().commit() : journal.value().rollback();
            EXPECT_FALSE(ended.ok());
            EXPECT_FALSE(journal.value().putBack().ok());
            EXPECT_FALSE(journal.value().rollback().ok()) << "asked again, the answer stays";
            files::disarmWriteFault();
        }
        EXPECT_EQ(readRaw("RES103"), "moved");
        EXPECT_TRUE(fs::exists(".journal"));
        ASSERT_TRUE(files::pendingJournal().has_value());
        const auto cut = files::recoverCutOperation(operations);
        ASSERT_TRUE(cut.has_value());
        EXPECT_TRUE(cut->restored.ok());
        EXPECT_EQ(readRaw("RES103"), resBefore);
        EXPECT_EQ(readRaw("INS103"), "registrations");
    }
}

// A start cut while it set a journal aside had moved some copies: the next
// one moves the journal and the rest beside them, and names every copy.
TEST_F(Journal, ASetAsideCutHalfWayEndsBesideTheCopiesItMoved)
{
    leaveCutMove();
    put(".journal.2", "registrations before");
    put(".journal", "damaged");
    fs::rename(".journal.1", ".journal.refused.1.1"); // moved before the cut
    const auto cut = files::recoverCutOperation(operations);
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->keptAs, ".journal.refused.1");
    EXPECT_EQ(cut->copies, (std::vector<std::string>{".journal.refused.1.1", ".journal.refused.1.2"}));
    EXPECT_EQ(readRaw(".journal.refused.1"), "damaged");
    EXPECT_EQ(readRaw(".journal.refused.1.1"), resBefore);
    EXPECT_EQ(readRaw(".journal.refused.1.2"), "registrations before");
}

} // namespace
