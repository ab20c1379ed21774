/*
 * Checks the options file both through its read and write calls and through its raw bytes, so that
 * a mistake shared by a writer and its reader still shows. The fixture creates and opens the file
 * of club 42 before each test. The read and write calls take a field but no club, so they depend
 * on that earlier open. The tests cover the blank state, refused club numbers, file mode, field
 * positions, padding and growth past the original end.
 */
#include "core/options/optionsfile.h"

#include "tests/support/tempfolder.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

namespace {

class OptionsFile : public TempFolder
{
protected:
    // The base SetUp has to come first so that the file is made in the test's own folder, and
    // creation has to precede the open. A failed ASSERT here makes GoogleTest skip the test body.
    void SetUp() override
    {
        TempFolder::SetUp();
        ASSERT_TRUE(options::createOptionsFile(42).ok());
        ASSERT_TRUE(options::openOptionsFile(42).ok());
    }
};

TEST_F(OptionsFile, NewFileIsBlankWithClubNumberAndNoPrefix)
{
    const std::string bytes = readRaw("options.042");
    // A new file stops at byte 1000, short of the last field at 1042-1049; that field still reads
    // as blanks, as NewFileReadsAsNeverWritten shows.
    ASSERT_EQ(bytes.size(), 1000u);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // Integers are stored low byte first, so club 42 puts 42 in byte 160 and 0 in byte 161.
        if (i + 1 == 160) {
            EXPECT_EQ(bytes[i], 42);
        } else if (i + 1 == 161) {
            EXPECT_EQ(bytes[i], 0);
        } else if (i + 1 == 226) {
            EXPECT_EQ(bytes[i], 'N');
        } else {
            EXPECT_EQ(bytes[i], ' ');
        }
    }
}

// The club number is a 16-bit field: one it cannot hold is refused and no
// file is written, rather than a file naming another club.
TEST_F(OptionsFile, NewFileRefusesAClubNumberItsFieldCannotHold)
{
    struct Row
    {
        const char* name;
        int clubNumber;
        bool created;
        std::string storedBytes; // bytes 160-161
    };
    // 9999 is 0x270F, stored as 0F 27, and 32767 is 0x7FFF, the largest signed 16-bit value. Cut
    // to 16 bits, 65536 + 7 would become 7 and name a different club.
    const Row rows[] = {
        {"LargestClub", 9999, true, "\x0F\x27"},
        {"LargestField", 32767, true, "\xFF\x7F"},
        {"OneAboveTheField", 32768, false, ""},
        {"WouldWrapToClub7", 65536 + 7, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string name = options::optionsFileName(row.clubNumber);
        const platform::Status created = options::createOptionsFile(row.clubNumber);
        EXPECT_EQ(created.ok(), row.created);
        EXPECT_EQ(std::filesystem::exists(name), row.created);
        if (row.created) {
            EXPECT_EQ(readRaw(name).substr(159, 2), row.storedBytes);
        } else {
            EXPECT_EQ(created.error().code, platform::Error::Code::ValueTooLarge);
            EXPECT_EQ(created.error().file, name);
        }
    }
}

TEST_F(OptionsFile, NewFileReadsAsNeverWritten)
{
    EXPECT_EQ(options::readText(options::field::nomclub), std::string(25, ' '));
    // Two blanks taken as an integer give 0x2020 = 8224, so a never-written Int field does not
    // read as 0.
    EXPECT_EQ(options::readInt(options::field::numseance), 8224);
    // Four blanks taken as a single make a tiny positive number, about 1.4e-19, which is under the
    // 0.05 floor and reads as 0.
    EXPECT_EQ(options::readSingle(options::field::prixabonne), 0.0);
    EXPECT_EQ(options::readText(options::field::prefixe), "N");
    EXPECT_EQ(options::readInt(options::field::numclub), 42);
    EXPECT_EQ(options::readText(options::tvLine(8)), std::string(23, ' '));
    EXPECT_EQ(options::readText(options::field::pointsTotalsDate), std::string(8, ' '));
}

TEST_F(OptionsFile, IsReadableByItsOwnerOnly)
{
    struct stat info
    {
    };
    ASSERT_EQ(stat("options.042", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // An existing file keeps the mode the club gave it when opened.
    std::ofstream("options.007", std::ios::binary) << std::string(1000, ' ');
    // Set explicitly, because the mode of a file made by a stream depends on the process umask.
    chmod("options.007", 0644);
    ASSERT_TRUE(options::openOptionsFile(7).ok());
    ASSERT_EQ(stat("options.007", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(OptionsFile, EveryFieldIsStoredAtItsPositionWithItsType)
{
    // Write a distinct value into every field, then read the raw bytes: a
    // field at a wrong position or width spoils a neighbour.
    const std::vector<options::Field>& fields = options::allFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const options::Field& f = fields[i];
        // Field 0 would get 300 as an Int or 100.25 as a Single. Text letters repeat only after 26
        // fields, so neighbours differ, and .25 is exact in binary, which lets the checks below
        // compare for equality.
        const int tag = static_cast<int>(i) + 100;
        switch (f.kind) {
        case options::Kind::Text:
            ASSERT_TRUE(
                options::writeText(f, std::string(static_cast<std::size_t>(f.width), static_cast<char>('A' + i % 26)))
                    .ok());
            break;
        case options::Kind::Int:
            ASSERT_TRUE(options::writeInt(f, tag * 3).ok());
            break;
        case options::Kind::Single:
            ASSERT_TRUE(options::writeSingle(f, tag + 0.25).ok());
            break;
        }
    }
    const std::string bytes = readRaw("options.042");
    ASSERT_EQ(bytes.size(), 1049u);
    // Checking waits until all fields are written: checked one by one, a field damaged by a later
    // write would still pass.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const options::Field& f = fields[i];
        SCOPED_TRACE(std::string(f.name) + " at " + std::to_string(f.position));
        const int tag = static_cast<int>(i) + 100;
        switch (f.kind) {
        case options::Kind::Text: {
            const std::string expected(static_cast<std::size_t>(f.width), static_cast<char>('A' + i % 26));
            EXPECT_EQ(textIn(bytes, f.position, static_cast<std::size_t>(f.width)), expected);
            EXPECT_EQ(options::readText(f), expected);
            break;
        }
        case options::Kind::Int:
            EXPECT_EQ(int16In(bytes, f.position), tag * 3);
            EXPECT_EQ(options::readInt(f), tag * 3);
            break;
        case options::Kind::Single: {
            float stored = 0;
            // Positions count from 1, hence the - 1; memcpy needs no alignment for the four bytes.
            std::memcpy(&stored, bytes.data() + f.position - 1, 4);
            EXPECT_EQ(stored, tag + 0.25f);
            EXPECT_EQ(options::readSingle(f), tag + 0.25);
            break;
        }
        }
    }
}

TEST_F(OptionsFile, TextIsPaddedOrCutAndSmallPricesReadAsZero)
{
    ASSERT_TRUE(options::writeText(options::field::codeminitel, "ab").ok());
    EXPECT_EQ(options::readText(options::field::codeminitel), "ab ");
    ASSERT_TRUE(options::writeText(options::field::codeminitel, "ABCDEF").ok());
    EXPECT_EQ(options::readText(options::field::codeminitel), "ABC");
    EXPECT_EQ(options::readText(options::field::connexionactive), " ");

    struct Row
    {
        double written;
        double read;
    };
    // Values under 0.05, negative ones included, read as 0. The second row expects 0.05f because
    // the field keeps single precision and the result is that float widened to double.
    for (const Row row : {Row{0.04, 0.0}, Row{0.05, 0.05f}, Row{-3, 0.0}, Row{12.5, 12.5}}) {
        SCOPED_TRACE(row.written);
        ASSERT_TRUE(options::writeSingle(options::field::prixnonabonne, row.written).ok());
        EXPECT_EQ(options::readSingle(options::field::prixnonabonne), row.read);
    }
}

TEST_F(OptionsFile, FieldBeyondTheEndExtendsWithBlanks)
{
    ASSERT_TRUE(options::writeText(options::field::pointsTotalsDate, "20261215").ok());
    const std::string bytes = readRaw("options.042");
    ASSERT_EQ(bytes.size(), 1049u);
    EXPECT_EQ(textIn(bytes, 1001, 41), std::string(41, ' '));
    EXPECT_EQ(options::readText(options::tvLine(8)), std::string(23, ' '));
    ASSERT_TRUE(options::writeText(options::tvLine(8), "BONNE CHANCE").ok());
    EXPECT_EQ(options::readText(options::tvLine(8)), "BONNE CHANCE" + std::string(11, ' '));
    EXPECT_EQ(options::readText(options::field::pointsTotalsDate), "20261215");
}

} // namespace
