#include "platform/files/journal.h"

#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"
#include "platform/files/writefault.h"

#include "tests/support/tempfolder.h"
#include "tests/support/writecuts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace files = platform::files;

class Journal : public TempFolder
{
protected:
    // Three files as an evening leaves them; the operation changes two,
    // creates one and deletes one.
    static void prepare()
    {
        writeRaw("RES103", std::string(480, ' '));
        writeRaw("INS103", "registrations");
        writeRaw("OLD103", "to go");
    }

    static void operation()
    {
        auto journal = files::FileJournal::begin("LE DEPLACEMENT DE LA SEANCE DU 12/03/2024",
                                                 {"RES103", "INS103", "OLD103"});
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
            auto inner = files::FileJournal::begin("inner", {"NEW103"});
            if (!inner)
                return;
            EXPECT_TRUE(inner.value().joined());
            files::NumberedFile& text = files::fileTable()[2];
            (void)text.open("NEW103", files::OpenMode::Output);
            (void)text.printLine("0,1000");
            (void)text.printLine("12345");
            text.close();
            (void)inner.value().commit();
        }
        (void)files::removeFile("OLD103");
        (void)journal.value().commit();
    }

    static std::string restart()
    {
        const auto cut = files::recoverCutOperation();
        files::removeLeftovers();
        if (!cut)
            return {};
        EXPECT_TRUE(cut->restored.ok());
        return cut->operation;
    }
};

TEST_F(Journal, EveryCutLeavesTheFilesBeforeOrAfter)
{
    const std::uint64_t changes = writecuts::checkEveryCut(
        {prepare, operation, restart, "LE DEPLACEMENT DE LA SEANCE DU 12/03/2024"});
    // Copies, journal, the changes, then the journal and copies removed.
    EXPECT_GT(changes, 12u);
}

TEST_F(Journal, AFailedWriteTheCallerMissedPutsTheFilesBackAtCommit)
{
    prepare();
    const auto before = writecuts::folderImage();
    auto journal = files::FileJournal::begin("LE CUMUL", {"RES103", "INS103"});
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
        auto journal = files::FileJournal::begin("LE CUMUL", {"RES103"});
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
    const std::vector<Case> cases {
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
        ASSERT_TRUE(read.open("OLD103", files::OpenMode::Binary).ok());
        (void)read.readTextAt(1, 2);
        auto journal = files::FileJournal::begin("LE CLASSEMENT", {"RES103", "INS103"});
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
        {".options.bak", false},                 // another program's files
        {".EXPE03.XyZ123", false},
        {"a/.config.backup", false},
        {"a/.RES103.abc123", false},
        {".EXPE03.bridgeclub-XyZ12", false},     // not exactly the program's name
        {".EXPE03.bridgeclub-XyZ1234", false},
        {".bridgeclub-XyZ123", false},
        {"a/.journal.3", false},                 // the drive holds no journal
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
// data folder and one of its own copies: a line naming the drive, a path or
// another file as the copy makes the start-up change nothing at all.
TEST_F(Journal, AJournalNamingAFileOutsideTheDataFolderChangesNothing)
{
    const char* const lines[] = {
        "a:victim\t\r\n",
        "a:secret\t.journal.1\r\n",
        "RES103\ta:secret\r\n",
        "RES103\t.journal.1\r\nINS103\tOLD103\r\n",
        "../victim\t\r\n",
        "/tmp/victim\t\r\n",
        "sub\\victim\t\r\n",
        ".journal.1\t\r\n",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        writecuts::emptyFolder();
        std::filesystem::create_directory("a");
        writeRaw("a/victim", "on the key");
        writeRaw("a/secret", "on the key too");
        prepare();
        writeRaw(".journal.1", "a copy");
        writeRaw(".journal", std::string("bridgeclub journal\r\nLE CUMUL\r\n") + line);
        const auto before = writecuts::folderImage();
        const auto cut = files::recoverCutOperation();
        files::removeLeftovers();
        ASSERT_TRUE(cut.has_value());
        EXPECT_FALSE(cut->restored.ok());
        auto seen = writecuts::folderImage();
        EXPECT_TRUE(seen == before) << writecuts::firstDifference(seen, before);
    }
}

TEST_F(Journal, BeginRefusesAFileOutsideTheDataFolder)
{
    std::filesystem::create_directory("a");
    writeRaw("a/victim", "on the key");
    for (const char* name : {"a:victim", ".journal", "..", "a:\\victim"}) {
        SCOPED_TRACE(name);
        auto journal = files::FileJournal::begin("LE CUMUL", {name});
        EXPECT_FALSE(journal.ok());
        EXPECT_FALSE(std::filesystem::exists(".journal"));
    }
}

TEST_F(Journal, AJournalLeftKeepsItsCopiesUntilTheyArePutBack)
{
    prepare();
    {
        auto journal = files::FileJournal::begin("LE CUMUL", {"RES103"});
        ASSERT_TRUE(journal.ok());
        ASSERT_TRUE(files::writeWholeFile("RES103", "half").ok());
        // The program dies here: nothing more reaches the disk, and the
        // journal and its copy stay there.
        files::armWriteFault(1, files::WriteFault::Cut);
    }
    files::disarmWriteFault();
    files::removeLeftovers();
    EXPECT_TRUE(std::filesystem::exists(".journal.1"));
    const auto cut = files::recoverCutOperation();
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->operation, "LE CUMUL");
    EXPECT_EQ(readRaw("RES103"), std::string(480, ' '));
    EXPECT_FALSE(files::recoverCutOperation().has_value());
}

} // namespace
