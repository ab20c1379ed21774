#include "platform/files/bytes.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform::files;
using namespace std::string_literals;

namespace {

struct Int16Case
{
    const char* name;
    std::string bytes;
    std::int64_t position;
    std::int16_t expected;
};

} // namespace

TEST(FileBytes, Int16ReadsLittleEndianAtAnyPosition)
{
    const Int16Case cases[] = {
        {"even position", "\x00\x00\x00\x34\x12"s, 4, 0x1234},
        {"odd position", "\x00\x39\x30"s, 2, 12345},
        {"negative", "\xFE\xFF"s, 1, -2},
        {"lowest", "\x00\x80"s, 1, -32768},
        {"two blanks never written", "    "s, 3, 8224},
        {"past the end", "ab"s, 3, 0},
        {"straddling the end keeps the low byte", "\x00\x07"s, 2, 7},
        {"before position 1", "\x05\x00"s, 0, 0x0500},
    };
    for (const Int16Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(int16At(row.bytes, row.position), row.expected);
    }
}

TEST(FileBytes, NumbersEncodeAsTheFilesStoreThem)
{
    // Bytes worked out by hand from the two's complement and IEEE forms.
    EXPECT_EQ(int16Bytes(12345), "\x39\x30"s);
    EXPECT_EQ(int16Bytes(-2), "\xFE\xFF"s);
    EXPECT_EQ(int16Bytes(1000), "\xE8\x03"s);
    EXPECT_EQ(singleBytes(12.5f), "\x00\x00\x48\x41"s);
    EXPECT_EQ(singleBytes(-3.75f), "\x00\x00\x70\xC0"s);

    EXPECT_EQ(singleAt("\x00\x00\x48\x41"s, 1), 12.5f);
    EXPECT_EQ(singleAt("\x00\x00\x70\xC0"s, 1), -3.75f);
    EXPECT_EQ(singleAt("ab"s, 3), 0.0f);
    // Four blanks: 0x20202020, a tiny positive number the options screen shows as 0.
    EXPECT_FLOAT_EQ(singleAt("    "s, 1), 1.3563156e-19f);
}

TEST(FileBytes, TextIsBlankPaddedToItsWidth)
{
    EXPECT_EQ(fixedText("DUPONT Jean", 19), "DUPONT Jean        ");
    EXPECT_EQ(fixedText("ABCDEFGH", 5), "ABCDE");
    EXPECT_EQ(fixedText("", 3), "   ");
    EXPECT_EQ(textAt("abcdef", 2, 3), "bcd");
    EXPECT_EQ(textAt("abc", 2, 4), "bc  ");
    EXPECT_EQ(textAt("abc", 10, 2), "  ");
    EXPECT_EQ(textAt("abc", 0, 2), " a");
}

TEST(FileBytes, WritingPastTheEndGrowsWithZeroBytes)
{
    std::string bytes = "AB";
    putBytesAt(bytes, 5, "xy");
    EXPECT_EQ(bytes, "AB\0\0xy"s);
    putBytesAt(bytes, 2, int16Bytes(-2));
    EXPECT_EQ(bytes, "A\xFE\xFF\0xy"s);
}

TEST(FileBytes, BufferSixteenBitFieldsRefuseWhatTheyCannotHold)
{
    struct Row
    {
        const char* name;
        long long value;
        bool stored;
        std::string bytes; // the buffer afterwards
    };
    const Row rows[] = {
        {"largest", 32767, true,
         "A\xFF\x7F"
         "D"s},
        {"smallest", -32768, true,
         "A\x00\x80"
         "D"s},
        {"one above the largest", 32768, false, "ABCD"},
        {"one below the smallest", -32769, false, "ABCD"},
        {"a value that would wrap round to 14", 65536 + 14, false, "ABCD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string bytes = "ABCD";
        const platform::Status put = putInt16At(bytes, 2, row.value, "choixt");
        EXPECT_EQ(put.ok(), row.stored);
        EXPECT_EQ(bytes, row.bytes);
        if (!row.stored) {
            EXPECT_EQ(put.error().code, platform::Error::Code::ValueTooLarge);
            EXPECT_EQ(put.error().file, "choixt");
        }
    }
    // Past the end the buffer grows, as a file does.
    std::string bytes = "AB";
    ASSERT_TRUE(putInt16At(bytes, 4, 1000, "choixt"));
    EXPECT_EQ(bytes, "AB\0\xE8\x03"s);
}
