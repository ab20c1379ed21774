#include "platform/files/numberedfile.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::files;
using platform::Error;
using namespace std::string_literals;

namespace {

using NumberedFileTest = TempFolder;
using TextFileTest = TempFolder;
using FileTableTest = TempFolder;

} // namespace

TEST_F(NumberedFileTest, BinaryFieldsRoundTripAtTheirBytePositions)
{
    NumberedFile file(3);
    ASSERT_TRUE(file.open("fil.042", OpenMode::Binary));
    // A 32-byte player record: name 19, licence 7, index position at 27 (odd),
    // strength, civility, spare, flag; then a 16-bit value at an even position
    // of record 2 and a price as a single.
    ASSERT_TRUE(file.writeTextAt(1, "DUPONT Jean", 19));
    ASSERT_TRUE(file.writeTextAt(20, "01234567890", 7));
    ASSERT_TRUE(file.writeInt16At(27, 300));
    ASSERT_TRUE(file.writeBytesAt(29, "\x05r O"));
    ASSERT_TRUE(file.writeInt16At(34, -2));
    ASSERT_TRUE(file.writeSingleAt(36, 12.5f));

    const std::string expected = "DUPONT Jean        0123456\x2C\x01\x05r O"s // record 1
        + "\0\xFE\xFF\x00\x00\x48\x41"s;                                      // 33: gap byte, then the fields
    EXPECT_EQ(readRaw("fil.042"), expected);
    EXPECT_EQ(file.length(), 39);

    file.close();
    ASSERT_TRUE(file.open("fil.042", OpenMode::Binary));
    EXPECT_EQ(file.readTextAt(1, 19), "DUPONT Jean        ");
    EXPECT_EQ(file.readTextAt(20, 7), "0123456");
    EXPECT_EQ(file.readInt16At(27), 300);
    EXPECT_EQ(file.readTextAt(30, 1), "r");
    EXPECT_EQ(file.readInt16At(34), -2);
    EXPECT_EQ(file.readSingleAt(36), 12.5f);
    EXPECT_EQ(file.readBytesAt(1, 32), expected.substr(0, 32));
    EXPECT_TRUE(file.readStatus());
}

TEST_F(NumberedFileTest, SixteenBitFieldsRefuseWhatTheyCannotHold)
{
    NumberedFile file(3);
    ASSERT_TRUE(file.open("fil.042", OpenMode::Binary));
    ASSERT_TRUE(file.writeInt16At(1, 32767));
    ASSERT_TRUE(file.writeInt16At(3, -32768));
    struct Row
    {
        const char* name;
        long long value;
    };
    const Row rows[] = {
        {"one above the largest", 32768},
        {"one below the smallest", -32769},
        {"a value that would wrap round to 14", 65536 + 14},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const platform::Status written = file.writeInt16At(1, row.value);
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error().code, platform::Error::Code::ValueTooLarge);
    }
    // Nothing was written over the fields that fit.
    EXPECT_EQ(readRaw("fil.042"), "\xFF\x7F\x00\x80"s);
}

TEST_F(NumberedFileTest, NeverWrittenFieldsOfABlankFilledFileReadAsBlanks)
{
    writeRaw("options.042", std::string(1000, ' '));
    NumberedFile options(13);
    ASSERT_TRUE(options.open("options.042", OpenMode::Binary, Privacy::OwnerOnly));
    EXPECT_EQ(options.readInt16At(107), 8224);
    EXPECT_EQ(options.readTextAt(1, 25), std::string(25, ' '));
    const float price = options.readSingleAt(180);
    EXPECT_GT(price, 0.0f);
    EXPECT_LT(price, 0.05f);

    ASSERT_TRUE(options.writeInt16At(160, 42));
    EXPECT_EQ(readRaw("options.042").substr(159, 3), "\x2A\x00 "s);
    EXPECT_EQ(options.length(), 1000);
}

TEST_F(NumberedFileTest, ReadingPastTheEndGivesZerosAndBlanksWithoutFailing)
{
    writeRaw("fic", "0123456789");
    NumberedFile file(4);
    ASSERT_TRUE(file.open("fic", OpenMode::Binary));
    EXPECT_EQ(file.readInt16At(10), 0x39); // '9', then a missing high byte
    EXPECT_EQ(file.readInt16At(11), 0);
    EXPECT_EQ(file.readSingleAt(500), 0.0f);
    EXPECT_EQ(file.readTextAt(9, 4), "89  ");
    EXPECT_EQ(file.readTextAt(56 * 200 + 1, 19), std::string(19, ' '));
    EXPECT_EQ(file.readBytesAt(9, 4), "89");
    EXPECT_TRUE(file.readStatus());
    EXPECT_EQ(file.length(), 10) << "reading must not extend the file";
    EXPECT_TRUE(file.eof());
}

TEST_F(NumberedFileTest, WritingPastTheEndExtendsTheFileWithZeroBytes)
{
    writeRaw("add.042", "ABCD");
    NumberedFile file(2);
    ASSERT_TRUE(file.open("add.042", OpenMode::Binary));
    ASSERT_TRUE(file.writeInt16At(9, 258));
    EXPECT_EQ(readRaw("add.042"), "ABCD\0\0\0\0\x02\x01"s);
    EXPECT_EQ(file.length(), 10);
    EXPECT_EQ(file.position(), 11);
}

TEST_F(NumberedFileTest, EveryWriteIsOnDiskBeforeTheCallReturns)
{
    NumberedFile binary(13);
    ASSERT_TRUE(binary.open("options.042", OpenMode::Binary));
    ASSERT_TRUE(binary.writeTextAt(801, "BRIDGE CLUB", 25));
    EXPECT_EQ(readRaw("options.042").substr(800), "BRIDGE CLUB              ");

    NumberedFile spool(10);
    ASSERT_TRUE(spool.open("AFFICH", OpenMode::Output));
    ASSERT_TRUE(spool.printLine("ligne 1"));
    EXPECT_EQ(readRaw("AFFICH"), "ligne 1\r\n");
}

TEST_F(NumberedFileTest, ReadsSeeEveryWriteOfTheProgram)
{
    writeRaw("INS203", std::string(10000, ' '));
    NumberedFile reader(1);
    NumberedFile writer(9);
    ASSERT_TRUE(reader.open("INS203", OpenMode::Binary));
    ASSERT_TRUE(writer.open("ins203", OpenMode::Binary));

    // Through its own number, inside a block already read and at its edges.
    EXPECT_EQ(reader.readInt16At(4095), 8224);
    ASSERT_TRUE(reader.writeInt16At(4096, 1234));
    EXPECT_EQ(reader.readInt16At(4096), 1234);
    EXPECT_EQ(reader.readTextAt(4095, 4), " \xD2\x04 "s);

    // Through another number on the same file.
    EXPECT_EQ(reader.readTextAt(961, 4), "    ");
    ASSERT_TRUE(writer.writeTextAt(961, "OKOK", 4));
    EXPECT_EQ(reader.readTextAt(961, 4), "OKOK");

    // Past the end, then the file grows: the gap holds zero bytes, not blanks.
    EXPECT_EQ(reader.readTextAt(10001, 3), "   ");
    ASSERT_TRUE(writer.writeTextAt(10004, "END", 3));
    EXPECT_EQ(reader.readTextAt(10001, 6), "\0\0\0END"s);
    EXPECT_EQ(reader.length(), 10006);

    // By name: a file emptied and rewritten through a text number.
    NumberedFile text(10);
    ASSERT_TRUE(text.open("INS203", OpenMode::Output));
    ASSERT_TRUE(text.print("RAZ0"));
    EXPECT_EQ(reader.readTextAt(1, 6), "RAZ0  ");
    EXPECT_EQ(reader.readInt16At(4096), 0);
}

TEST_F(NumberedFileTest, FailuresAreReportedNeverSkipped)
{
    NumberedFile closed(5);
    const platform::Status write = closed.writeInt16At(1, 1);
    ASSERT_FALSE(write);
    EXPECT_NE(write.error().message.find("#5"), std::string::npos);
    EXPECT_EQ(closed.readInt16At(1), 0);
    EXPECT_FALSE(closed.readStatus());
    EXPECT_FALSE(closed.printLine("x"));

    NumberedFile missing(10);
    const platform::Status open = missing.open("aide", OpenMode::Input);
    ASSERT_FALSE(open);
    EXPECT_EQ(open.error().code, Error::Code::NotFound);
    EXPECT_NE(open.error().message.find("aide"), std::string::npos);

    NumberedFile text(10);
    ASSERT_TRUE(text.open("AFFICH", OpenMode::Output));
    EXPECT_FALSE(text.writeInt16At(1, 1)) << "binary write on a text file";
    NumberedFile binary(1);
    ASSERT_TRUE(binary.open("RES203", OpenMode::Binary));
    EXPECT_FALSE(binary.writeInt16At(0, 1)) << "positions start at 1";
    EXPECT_FALSE(binary.lineInput());

    // A full disk: the system refuses the bytes (a data file's name that
    // leads to the system's full device).
    if (std::filesystem::exists("/dev/full")) {
        std::filesystem::create_symlink("/dev/full", "full");
        NumberedFile full(16);
        ASSERT_TRUE(full.open("full", OpenMode::Output));
        const platform::Status print = full.printLine("abc");
        ASSERT_FALSE(print);
        EXPECT_EQ(print.error().code, Error::Code::DiskFull);
    }
}

TEST_F(NumberedFileTest, ReadOnlyFileOpensForReadingAndRefusesWrites)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write any file";
    writeRaw("fic", "\x01\x02");
    std::filesystem::permissions("fic", std::filesystem::perms::owner_read);
    NumberedFile file(4);
    ASSERT_TRUE(file.open("fic", OpenMode::Binary));
    EXPECT_EQ(file.readInt16At(1), 0x0201);
    const platform::Status write = file.writeInt16At(1, 0);
    ASSERT_FALSE(write);
    EXPECT_EQ(write.error().code, Error::Code::ReadOnly);
}

TEST_F(NumberedFileTest, SecretFilesAreReadableByTheOwnerOnly)
{
    NumberedFile options(13);
    ASSERT_TRUE(options.open("options.042", OpenMode::Binary, Privacy::OwnerOnly));
    EXPECT_EQ(permissions("options.042"), 0600u);

    writeRaw("abc12A.FRE", "old\r\n");
    ::chmod("abc12A.FRE", 0644);
    NumberedFile transfer(16);
    ASSERT_TRUE(transfer.open("abc12A.FRE", OpenMode::Output, Privacy::OwnerOnly));
    EXPECT_EQ(permissions("abc12A.FRE"), 0600u);

    NumberedFile shared(10);
    ASSERT_TRUE(shared.open("AFFICH", OpenMode::Output));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(permissions("AFFICH"), 0666u & ~mask) << "a plain file gets the usual permissions";
}

namespace {

struct LinesCase
{
    const char* name;
    std::string content;
    std::vector<std::string> lines;
};

} // namespace

TEST_F(TextFileTest, LineInputAcceptsEveryLineEnd)
{
    const std::string longLine(70000, 'x');
    const std::string chunkEdge(65535, 'y'); // its CR ends one read chunk, its LF starts the next
    const LinesCase cases[] = {
        {"CRLF", "abc\r\nde\r\n", {"abc", "de"}},
        {"LF", "abc\nde\n", {"abc", "de"}},
        {"CR", "abc\rde\r", {"abc", "de"}},
        {"last line without end", "abc\r\nde", {"abc", "de"}},
        {"empty lines", "\r\n\r\nx\r\n", {"", "", "x"}},
        {"mixed", "a\nb\r\nc", {"a", "b", "c"}},
        {"empty file", "", {}},
        {"line longer than a read", longLine + "\r\nz", {longLine, "z"}},
        {"CRLF across two reads", chunkEdge + "\r\nz\r\n", {chunkEdge, "z"}},
        {"single-byte accents kept", "Num\xE9ro\r\n", {"Num\xE9ro"}},
    };
    for (const LinesCase& row : cases) {
        SCOPED_TRACE(row.name);
        writeRaw("aide", row.content);
        NumberedFile file(10);
        ASSERT_TRUE(file.open("aide", OpenMode::Input));
        std::vector<std::string> lines;
        while (!file.eof()) {
            auto line = file.lineInput();
            ASSERT_TRUE(line);
            lines.push_back(line.value());
        }
        EXPECT_EQ(lines, row.lines);
        const auto pastEnd = file.lineInput();
        ASSERT_FALSE(pastEnd);
        EXPECT_EQ(pastEnd.error().code, Error::Code::OutOfRange);
    }
}

TEST_F(TextFileTest, PrintWritesCrlfLinesAndAppendAddsToTheEnd)
{
    NumberedFile file(10);
    ASSERT_TRUE(file.open("AFFICH", OpenMode::Output));
    ASSERT_TRUE(file.print("A"));
    ASSERT_TRUE(file.print("B"));
    ASSERT_TRUE(file.printLine("C"));
    ASSERT_TRUE(file.printLine());
    ASSERT_TRUE(file.printLine("newpage"));
    EXPECT_EQ(readRaw("AFFICH"), "ABC\r\n\r\nnewpage\r\n");

    ASSERT_TRUE(file.open("affich", OpenMode::Append));
    ASSERT_TRUE(file.printLine("enddoc"));
    EXPECT_EQ(readRaw("AFFICH"), "ABC\r\n\r\nnewpage\r\nenddoc\r\n");

    ASSERT_TRUE(file.open("AFFICH", OpenMode::Output));
    EXPECT_EQ(readRaw("AFFICH"), "") << "output starts from an empty file";
}

TEST_F(TextFileTest, InputFieldReadsCommaSeparatedValues)
{
    // A section stream: numbers bare, text in double quotes, comma-separated.
    writeRaw("#20512A", "1000,24\r\n12,\"DUPONT, Jean\",  7 \r\n-3\n\"M\"  ,5,\r\n,");
    NumberedFile stream(7);
    ASSERT_TRUE(stream.open("#20512A", OpenMode::Input));
    std::vector<std::string> fields;
    while (!stream.eof()) {
        auto field = stream.inputField();
        ASSERT_TRUE(field);
        fields.push_back(field.value());
    }
    const std::vector<std::string> expected = {"1000", "24", "12", "DUPONT, Jean", "7", "-3", "M", "5", "", ""};
    EXPECT_EQ(fields, expected);
    EXPECT_FALSE(stream.inputField());
}

TEST_F(TextFileTest, SeekReturnsToALineReadBefore)
{
    writeRaw("AFFICH", "ligne 1\r\nligne 2\r\nligne 3\r\n");
    NumberedFile file(10);
    ASSERT_TRUE(file.open("AFFICH", OpenMode::Input));
    ASSERT_TRUE(file.lineInput());
    const std::int64_t second = file.position();
    EXPECT_EQ(second, 10);
    ASSERT_TRUE(file.lineInput());
    ASSERT_TRUE(file.lineInput());
    EXPECT_TRUE(file.eof());
    ASSERT_TRUE(file.seek(second));
    EXPECT_EQ(file.lineInput().value(), "ligne 2");
    ASSERT_TRUE(file.seek(1));
    EXPECT_EQ(file.lineInput().value(), "ligne 1");
}

TEST_F(FileTableTest, OpeningANumberClosesWhatWasOpenOnIt)
{
    FileTable files;
    ASSERT_TRUE(files[1].open("INS203", OpenMode::Binary));
    ASSERT_TRUE(files[1].writeTextAt(1, "OKOK", 4));
    ASSERT_TRUE(files[1].open("RES203", OpenMode::Binary));
    EXPECT_EQ(files[1].path(), "RES203");
    ASSERT_TRUE(files[1].writeTextAt(1, "RAZ0", 4));
    EXPECT_EQ(readRaw("INS203"), "OKOK");
    EXPECT_EQ(readRaw("RES203"), "RAZ0");

    files.closeAll();
    EXPECT_FALSE(files[1].isOpen());
}

TEST_F(FileTableTest, FreeNumbersNeverTakeAFixedNumber)
{
    FileTable files;
    ASSERT_TRUE(files[22].open("page.htm", OpenMode::Output));
    EXPECT_EQ(files.freeFile(), 256);
    ASSERT_TRUE(files[256].open("owner", OpenMode::Output));
    EXPECT_EQ(files.freeFile(), 257);
    files[256].close();
    EXPECT_EQ(files.freeFile(), 256);

    for (int number : {0, -1, 512}) {
        SCOPED_TRACE(number);
        const platform::Status open = files[number].open("x", OpenMode::Output);
        ASSERT_FALSE(open);
        EXPECT_EQ(open.error().code, Error::Code::OutOfRange);
    }
    EXPECT_FALSE(std::filesystem::exists("x"));
}
