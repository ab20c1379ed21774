#include "platform/basic/strings.h"

#include <gtest/gtest.h>

#include <string>

namespace basic = platform::basic;

TEST(Strings, MidLeftAndRightCountFromOne)
{
    struct Row
    {
        const char* name;
        std::string actual;
        const char* expected;
    };
    const std::string name = "DUPONT Jean";
    const Row rows[] = {
        {"mid from the start", basic::mid(name, 1, 6), "DUPONT"},
        {"mid inside", basic::mid(name, 8, 4), "Jean"},
        {"mid past the end is cut", basic::mid(name, 8, 40), "Jean"},
        {"mid to the end", basic::mid(name, 8), "Jean"},
        {"mid at the last byte", basic::mid(name, 11, 1), "n"},
        {"mid past the last byte", basic::mid(name, 12, 1), ""},
        {"mid of zero bytes", basic::mid(name, 3, 0), ""},
        {"mid of an empty text", basic::mid("", 1, 2), ""},
        {"left", basic::left(name, 3), "DUP"},
        {"left longer than the text", basic::left(name, 30), "DUPONT Jean"},
        {"left of zero", basic::left(name, 0), ""},
        {"right", basic::right(name, 4), "Jean"},
        {"right longer than the text", basic::right("12", 3), "12"},
        {"right padding idiom", basic::right("00" + std::to_string(7), 2), "07"},
        {"right of zero", basic::right(name, 0), ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.actual, row.expected);
    }
}

TEST(Strings, TrimRemovesBlanksOnly)
{
    EXPECT_EQ(basic::trim("  24  "), "24");
    EXPECT_EQ(basic::ltrim("  24  "), "24  ");
    EXPECT_EQ(basic::rtrim("  24  "), "  24");
    EXPECT_EQ(basic::trim("     "), "");
    EXPECT_EQ(basic::ltrim(""), "");
    EXPECT_EQ(basic::trim("\t24\t"), "\t24\t"); // tabs are not blanks here
    EXPECT_EQ(basic::trim(" A B "), "A B");
}

TEST(Strings, CaseChangesWindows1252Letters)
{
    // Windows-1252 bytes: é E9 / É C9, à E0 / À C0, ç E7 / Ç C7, œ 9C / Œ 8C,
    // š 9A / Š 8A, ž 9E / Ž 8E, ÿ FF / Ÿ 9F, ß DF, µ B5, ÷ F7 / × D7.
    EXPECT_EQ(basic::ucase("b\xE9\xE0\xE7ot"), "B\xC9\xC0\xC7OT");
    EXPECT_EQ(basic::lcase("B\xC9\xC0\xC7OT"), "b\xE9\xE0\xE7ot");
    EXPECT_EQ(basic::ucase("\x9C\x9A\x9E\xFF"), "\x8C\x8A\x8E\x9F");
    EXPECT_EQ(basic::lcase("\x8C\x8A\x8E\x9F"), "\x9C\x9A\x9E\xFF");
    EXPECT_EQ(basic::ucase("\xDF\xB5\xF7"), "\xDF\xB5\xF7");
    EXPECT_EQ(basic::lcase("\xD7"), "\xD7");
    // Box bytes and digits are not letters.
    EXPECT_EQ(basic::ucase("\xB3 12 \xC4"), "\xB3 12 \xC4");
    EXPECT_EQ(basic::ucase("martin-l\xE9vy"), "MARTIN-L\xC9VY");
}

TEST(Strings, InstrFindsBytePositions)
{
    struct Row
    {
        const char* name;
        int actual;
        int expected;
    };
    const Row rows[] = {
        {"found", basic::instr("LABEL:CHOICES:3:", ":"), 6},
        {"from a start", basic::instr(7, "LABEL:CHOICES:3:", ":"), 14},
        {"from the match itself", basic::instr(6, "LABEL:CHOICES:3:", ":"), 6},
        {"absent", basic::instr("DUPONT", "X"), 0},
        {"longer text", basic::instr("DUP", "DUPONT"), 0},
        {"empty find gives the start", basic::instr(3, "DUPONT", ""), 3},
        {"empty text", basic::instr("", ""), 0},
        {"start past the end", basic::instr(7, "DUPONT", "T"), 0},
        {"case counts", basic::instr("dupont", "DUP"), 0},
        {"accented byte", basic::instr("Num\xE9ro", "\xE9"), 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.actual, row.expected);
    }
}

TEST(Strings, ChrAscSpaceAndRepeat)
{
    EXPECT_EQ(basic::chr(179), "\xB3");
    EXPECT_EQ(basic::chr(13), "\r");
    EXPECT_EQ(basic::chr(0).size(), 1u);
    EXPECT_EQ(basic::asc("\xE9t\xE9"), 233);
    EXPECT_EQ(basic::asc("A"), 65);
    EXPECT_EQ(basic::asc(""), 0);
    EXPECT_EQ(basic::space(3), "   ");
    EXPECT_EQ(basic::space(0), "");
    EXPECT_EQ(basic::repeatChar(4, 196), "\xC4\xC4\xC4\xC4");
    EXPECT_EQ(basic::repeatChar(3, '.'), "...");
    EXPECT_EQ(basic::repeatChar(26, 183), std::string(26, '\xB7'));
}

TEST(Strings, CompareBytesSortsByUnsignedBytesThenLength)
{
    struct Row
    {
        const char* name;
        std::string a;
        std::string b;
        int expected;
    };
    const Row rows[] = {
        {"equal", "MARTIN", "MARTIN", 0},
        {"alphabetical", "DUPONT", "DURAND", -1},
        {"shorter prefix first", "MART", "MARTIN", -1},
        {"longer after its prefix", "MARTIN", "MART", 1},
        {"empty first", "", "A", -1},
        {"capitals before small letters", "Z", "a", -1},
        {"accented after ASCII", "\xC9LISE", "ZOE", 1}, // É is byte 201
        {"deleted name after every name", std::string(26, '\xB7'), "ZZZ", 1},
        {"blank before letters", "LE ROY", "LEROY", -1},
        {"time text after 19", "19:00:00", "19", 1},
        {"time text before 19", "18:59:59", "19", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int sign = basic::compareBytes(row.a, row.b);
        EXPECT_EQ((sign > 0) - (sign < 0), row.expected);
    }
}
