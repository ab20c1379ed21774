#include "platform/files/fileops.h"

#include "platform/files/numberedfile.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <sys/time.h>
#include <vector>

using namespace platform::files;
using platform::Error;

namespace {

using FileNamesTest = TempFolder;
using FloppyDriveTest = TempFolder;
using FileOpsTest = TempFolder;
using WholeFileTest = TempFolder;

struct ResolveCase
{
    const char* name;
    std::string given;
    std::string found;
};

struct SearchCase
{
    const char* pattern;
    EntryKinds kinds;
    std::vector<std::string> found;
};

} // namespace

TEST_F(FileNamesTest, NamesAreFoundWithoutRegardToCase)
{
    writeRaw("xch01", "x");
    std::filesystem::create_directories("a");
    writeRaw("a/fil.123", "f");
    writeRaw("Both", "exact");
    writeRaw("BOTH", "other");

    const ResolveCase cases[] = {
        {"upper case finds lower case", "XCH01", "xch01"},
        {"exact spelling", "xch01", "xch01"},
        {"floppy with backslash", "a:\\FIL.123", "a/fil.123"},
        {"floppy without backslash", "A:fil.123", "a/fil.123"},
        {"new file keeps the spelling given", "New.Txt", "New.Txt"},
        {"exact spelling wins", "Both", "Both"},
        {"first spelling in byte order", "both", "BOTH"},
    };
    for (const ResolveCase& row : cases) {
        SCOPED_TRACE(row.name);
        const auto found = resolveName(row.given);
        ASSERT_TRUE(found);
        EXPECT_EQ(found.value(), row.found);
    }
    EXPECT_FALSE(resolveName(""));
}

TEST_F(FileNamesTest, OnlyADataFileOwnNameIsResolved)
{
    std::filesystem::create_directories("a");
    std::filesystem::create_directories("Sub/Dir");
    writeRaw("Sub/Dir/Deal.txt", "d");
    for (const char* name :
         {"A/FIL.123", "sub\\dir\\DEAL.TXT", "missing/Deep.x", "..", ".", "../fil.123", "/etc/passwd", "\\fil.123",
          "a:\\..\\fil.123", "a:..", "a:sub/fil.123", "C:\\fil.123", "c:fil.123"}) {
        SCOPED_TRACE(name);
        const auto found = resolveName(name);
        ASSERT_FALSE(found);
        EXPECT_EQ(found.error().code, Error::Code::BadFormat);
    }
}

TEST_F(FileNamesTest, OpeningADifferentCaseUsesTheExistingFile)
{
    writeRaw("xch01", "OKOK");
    NumberedFile file(1);
    ASSERT_TRUE(file.open("XCH01", OpenMode::Binary));
    EXPECT_EQ(file.readTextAt(1, 4), "OKOK");
    ASSERT_TRUE(file.writeTextAt(5, "RAZ0", 4));
    EXPECT_EQ(readRaw("xch01"), "OKOKRAZ0");

    ASSERT_TRUE(file.open("Nouveau.FRE", OpenMode::Output));
    file.close();
    EXPECT_EQ(entries(), (std::vector<std::string>{"Nouveau.FRE", "xch01"}));
}

TEST(Wildcards, MatchWithoutRegardToCase)
{
    const struct
    {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.*", "README", true},
        {"*.*", "fil.042", true},
        {"*.fre", "ABC12A.FRE", true},
        {"*.fre", "abc12A.fre.bak", false},
        {"PH*.*", "ph", true},
        {"PH*.*", "PH1A24.2", true},
        {"PH*.*", "aph1", false},
        {"options*.*", "OPTIONS.042", true},
        {"options*.*", "myoptions.1", false},
        {"exp*.*", "EXPE", true},
        {"$*.*", "$club.042", true},
        {"$*.*", "club.042", false},
        {"?.txt", "a.txt", true},
        {"?.txt", "ab.txt", false},
        {"*a*b", "xaybzb", true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.pattern) + " / " + row.name);
        EXPECT_EQ(wildcardMatch(row.pattern, row.name), row.matches);
    }
}

TEST_F(FileNamesTest, SearchListsMatchingNamesFirstMatchFirst)
{
    for (const char* name : {"$abc.txt", "options.042", "OPTIONS.bak", "optionsx", "PH1A24.2", "ph3b.10", "abc12A.FRE",
                             "abc12A.rou", "fil.042", ".hidden.fre"})
        writeRaw(name, "x");
    std::filesystem::create_directories("phdir");

    const SearchCase cases[] = {
        {"$*.*", EntryKinds::Files, {"$abc.txt"}},
        {"options*.*", EntryKinds::Files, {"options.042", "OPTIONS.bak", "optionsx"}},
        {"PH*.*", EntryKinds::Files, {"PH1A24.2", "ph3b.10"}},
        {"PH*.*", EntryKinds::FilesAndFolders, {"PH1A24.2", "ph3b.10", "phdir"}},
        {"*.fre", EntryKinds::Files, {"abc12A.FRE"}},
        {"nothing*.*", EntryKinds::Files, {}},
        {"missing/*.*", EntryKinds::Files, {}},
        {"PHDIR\\*.*", EntryKinds::Files, {}},
    };
    for (const SearchCase& row : cases) {
        SCOPED_TRACE(row.pattern);
        const auto found = findFiles(row.pattern, row.kinds);
        ASSERT_TRUE(found);
        EXPECT_EQ(found.value(), row.found);
    }
}

TEST_F(FloppyDriveTest, DriveIsTheFolderAInTheDataFolder)
{
    writeRaw("fil.042", "records");
    EXPECT_FALSE(driveReady());
    for (const char* name : {"a:\\fil.042", "a:fil.042", "A:\\#20512A"}) {
        SCOPED_TRACE(name);
        const auto resolved = resolveName(name);
        ASSERT_FALSE(resolved);
        EXPECT_EQ(resolved.error().code, Error::Code::NotReady);
    }
    const platform::Status copy = copyFile("fil.042", "a:\\fil.042");
    ASSERT_FALSE(copy);
    EXPECT_EQ(copy.error().code, Error::Code::NotReady);
    NumberedFile stream(7);
    EXPECT_EQ(stream.open("a:#20512A", OpenMode::Output).error().code, Error::Code::NotReady);
    EXPECT_EQ(findFiles("a:\\exp*.*").error().code, Error::Code::NotReady);

    // A link to the club's USB key serves as well as a folder.
    std::filesystem::create_directories(m_folder / "usbkey");
    std::filesystem::create_directory_symlink(m_folder / "usbkey", "a");
    EXPECT_TRUE(driveReady());
    ASSERT_TRUE(copyFile("fil.042", "a:\\fil.042"));
    EXPECT_EQ(readRaw("usbkey/fil.042"), "records");
    ASSERT_TRUE(stream.open("a:#20512A", OpenMode::Output));
    ASSERT_TRUE(stream.printLine("1000,24"));
    EXPECT_EQ(readRaw("usbkey/#20512A"), "1000,24\r\n");
    EXPECT_EQ(findFiles("a:\\*.*").value(), (std::vector<std::string>{"#20512A", "fil.042"}));
}

TEST_F(FileOpsTest, ExistsLengthAndDeleteFollowTheCaseBlindName)
{
    writeRaw("fil.042", std::string(96, ' '));
    std::filesystem::create_directories("folder");
    EXPECT_TRUE(exists("FIL.042"));
    EXPECT_FALSE(exists("fil.043"));
    EXPECT_FALSE(exists("folder"));
    EXPECT_TRUE(exists("FOLDER", EntryKinds::FilesAndFolders));
    EXPECT_EQ(fileLength("Fil.042").value(), 96);
    EXPECT_EQ(fileLength("fil.043").error().code, Error::Code::NotFound);

    ASSERT_TRUE(removeFile("FIL.042"));
    EXPECT_FALSE(std::filesystem::exists("fil.042"));
    const platform::Status again = removeFile("fil.042");
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().code, Error::Code::NotFound);
    EXPECT_NE(again.error().message.find("fil.042"), std::string::npos);
    EXPECT_FALSE(removeFile("folder"));
}

TEST_F(FileOpsTest, RenameRefusesATakenNameAndCopyReplaces)
{
    writeRaw("relaifil", "short");
    writeRaw("fil.042", "the longer old content");

    const platform::Status taken = renameFile("relaifil", "FIL.042");
    ASSERT_FALSE(taken);
    EXPECT_EQ(taken.error().code, Error::Code::AlreadyExists);
    EXPECT_EQ(renameFile("nothing", "x").error().code, Error::Code::NotFound);

    ASSERT_TRUE(copyFile("RELAIFIL", "fil.042"));
    EXPECT_EQ(readRaw("fil.042"), "short");
    EXPECT_EQ(readRaw("relaifil"), "short");
    EXPECT_EQ(copyFile("nothing", "x").error().code, Error::Code::NotFound);

    ASSERT_TRUE(removeFile("fil.042"));
    ASSERT_TRUE(renameFile("relaifil", "fil.042"));
    EXPECT_EQ(entries(), (std::vector<std::string>{"fil.042"}));
    EXPECT_EQ(readRaw("fil.042"), "short");
}

TEST_F(WholeFileTest, RewriteReplacesTheFileAndLeavesNothingBehind)
{
    writeRaw("FIL.042", std::string(64, 'A'));
    ::chmod("FIL.042", 0640);
    ASSERT_TRUE(writeWholeFile("fil.042", std::string(32, 'B')));
    EXPECT_EQ(readRaw("FIL.042"), std::string(32, 'B'));
    EXPECT_EQ(permissions("FIL.042"), 0640u) << "a rewritten file keeps its permissions";
    EXPECT_EQ(readWholeFile("Fil.042").value(), std::string(32, 'B'));

    ASSERT_TRUE(writeWholeFile("options.042", std::string(1000, ' '), Privacy::OwnerOnly));
    EXPECT_EQ(permissions("options.042"), 0600u);
    EXPECT_EQ(entries(), (std::vector<std::string>{"FIL.042", "options.042"}));
}

TEST_F(WholeFileTest, FailedRewriteIsReportedAndKeepsTheOldFile)
{
    writeRaw("fil.042", "old");
    // A folder stands where the file should go: the final rename fails.
    std::filesystem::create_directories("RES203/inside");
    const platform::Status onFolder = writeWholeFile("res203", "new");
    ASSERT_FALSE(onFolder);
    EXPECT_NE(onFolder.error().message.find("res203"), std::string::npos);
    // A file stands where a folder should be: the temporary file cannot be made.
    const platform::Status underFile = writeWholeFile("fil.042/x", "new");
    ASSERT_FALSE(underFile);
    EXPECT_EQ(readRaw("fil.042"), "old");
    EXPECT_EQ(entries(), (std::vector<std::string>{"RES203", "fil.042"}));
    EXPECT_EQ(readWholeFile("missing").error().code, Error::Code::NotFound);
}
