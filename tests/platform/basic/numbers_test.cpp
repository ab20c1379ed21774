#include "platform/basic/numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace basic = platform::basic;

TEST(Numbers, ValReadsTheLeadingNumber)
{
    struct Row
    {
        const char* text;
        double expected;
    };
    const Row rows[] = {
        {"", 0},
        {"   ", 0},
        {"3S", 3},
        {"01.23.45", 1.23},
        {"  24", 24},
        {"1 2 3", 123},      // blanks inside the digits are skipped
        {"\t7\n", 7},        // so are tabs and line feeds
        {"12 345,5", 12345}, // a comma ends the number
        {"-3", -3},
        {"- 3", -3},
        {"+4", 4},
        {"--3", 0},
        {".5", 0.5},
        {"-.5", -0.5},
        {".", 0},
        {"1.", 1},
        {"abc", 0},
        {"07 FEVRIER", 7},
        {"1e3", 1000},
        {"2.5E-2", 0.025},
        {"1D2", 100}, // D is an exponent as well
        {"1 E 2", 100},
        {"2e", 2}, // an exponent without digits is not read
        {"2E+", 2},
        {"3EST", 3},
        {"&HFF", 255},
        {"&hff", 255},
        {"&H7FFF", 32767},
        {"&HFFFF", -1}, // four hex digits are a 16-bit integer
        {"&H8000", -32768},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1}, // eight are a 32-bit integer
        {"&O17", 15},
        {"&HG", 0},
        {"&", 0},
        {"1002641", 1002641},
        {"  NC   ", 0},
        {"000000000000001", 1},
        {"12345678901234567", 12345678901234567.0}, // beyond 15 digits
        {"12e2", 1200},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("val(\"") + row.text + "\")");
        EXPECT_DOUBLE_EQ(basic::val(row.text), row.expected);
    }
}

TEST(Numbers, IntegerConversionRoundsHalfToEven)
{
    struct Row
    {
        double value;
        long long expected;
    };
    const Row rows[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {1.5, 2},
        {-0.5, 0},
        {2.4999, 2},
        {2.5001, 3},
        {-2.5001, -3},
        {7, 7},
        {32767.4, 32767},
        {4.999999, 5},
        // Beyond 32 bits, on both sides of 2^51 where the rounding changes
        // its way of working: clng only.
        {1e15 + 0.5, 1000000000000000},
        {-1e15 - 1.5, -1000000000000002},
        {2251799813685247.5, 2251799813685248},
        {2251799813685249.0, 2251799813685249},
        {4503599627370497.0, 4503599627370497},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(basic::clng(row.value), row.expected);
        if (row.expected >= INT_MIN && row.expected <= INT_MAX) {
            EXPECT_EQ(basic::cint(row.value), row.expected);
        }
    }
}

TEST(Numbers, IntFloors)
{
    struct Row
    {
        double value;
        double floored;
    };
    const Row rows[] = {
        {2.7, 2}, {-2.7, -3}, {-2.3, -3}, {-2, -2}, {0.2, 0}, {-0.2, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(basic::intFloor(row.value), row.floored);
    }
    // Two decimals cut, not rounded: Int(x * 100) / 100.
    EXPECT_DOUBLE_EQ(basic::intFloor(56.789 * 100) / 100, 56.78);
}

TEST(Numbers, IntegerDivisionAndModRoundTheirOperandsFirst)
{
    struct Row
    {
        const char* name;
        double a;
        double b;
        long long quotient;
        long long remainder;
    };
    const Row rows[] = {
        {"plain", 7, 2, 3, 1},
        {"negative dividend truncates", -7, 2, -3, -1},
        {"remainder keeps the dividend's sign", -7, 3, -2, -1},
        {"negative divisor", 7, -3, -2, 1},
        {"weekday of 15/12/2026", 393, 7, 56, 1},
        {"score with arbiter code", 2042, 1000, 2, 42},
        {"negative score with arbiter code", -2042, 1000, -2, -42},
        {"7.5 rounds to 8", 7.5, 2, 4, 0},
        {"6.5 rounds to 6", 6.5, 4, 1, 2},
        {"divisor 2.5 rounds to 2", 9, 2.5, 4, 1},
        {"pair packing", 5 + 120 * 7, 120, 7, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(basic::intDiv(row.a, row.b), row.quotient);
        EXPECT_EQ(basic::mod(row.a, row.b), row.remainder);
    }
}

TEST(Numbers, StrPutsABlankBeforeANonNegativeNumber)
{
    struct Row
    {
        const char* name;
        std::string text;
        const char* expected;
    };
    const Row rows[] = {
        {"integer", basic::str(24), " 24"},
        {"negative integer", basic::str(-3), "-3"},
        {"zero", basic::str(0), " 0"},
        {"long", basic::str(1234567890123LL), " 1234567890123"},
        {"real", basic::str(2.5), " 2.5"},
        {"no zero before the point", basic::str(0.5), " .5"},
        {"negative below one", basic::str(-0.5), "-.5"},
        {"whole real", basic::str(100.0), " 100"},
        {"negative real", basic::str(-1430.0), "-1430"},
        {"fifteen digits", basic::str(1.0 / 3), " .333333333333333"},
        {"rounded to fifteen digits", basic::str(0.1 + 0.2), " .3"},
        {"largest without exponent", basic::str(123456789012345.0), " 123456789012345"},
        {"large", basic::str(1e15), " 1E+15"},
        {"large with digits", basic::str(1.5e20), " 1.5E+20"},
        {"small without exponent", basic::str(0.0001), " .0001"},
        {"small", basic::str(0.00001), " 1E-05"},
        {"small negative", basic::str(-1.25e-7), "-1.25E-07"},
        {"single", basic::str(0.1f), " .1"},
        {"single to seven digits", basic::str(1.0f / 3), " .3333333"},
        {"single product", basic::str(12 * 3.35f), " 40.2"},
        {"large single", basic::str(12345678.0f), " 1.234568E+07"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.text, row.expected);
    }
}

TEST(Numbers, FormatNumberFollowsTheDigitPatterns)
{
    struct Row
    {
        double value;
        const char* pattern;
        const char* expected;
    };
    const Row rows[] = {
        // club code, file suffixes, club numbers, licences
        {7, "000", "007"},
        {1234, "000", "1234"},
        {0, "000", "000"},
        {5, "00", "05"},
        {12, "00", "12"},
        {123, "00", "123"},
        {42, "0000", "0042"},
        {12345, "0000000", "0012345"},
        {-5, "000", "-005"},
        // literal blanks around the digits
        {3, "00 ", "03 "},
        {7, "   00", "   07"},
        {9, " 00", " 09"},
        {9, "  00", "  09"},
        {5, " 00 ", " 05 "},
        {12, " 00 ", " 12 "},
        // "#": only significant digits
        {0, "##", ""},
        {7, "##", "7"},
        {0, "## ", " "},
        {12, "## ", "12 "},
        {0, "#####", ""},
        {-1430, "#####", "-1430"},
        {0, "######", ""},
        {1234, "######", "1234"},
        {1234.5, "######", "1235"},
        {1233.5, "######", "1234"},
        {0.5, "######", "1"},
        // results and matchpoints
        {3.14159, "###0.00 ", "3.14 "},
        {0, "###0.00 ", "0.00 "},
        {12.5, "###0.00 ", "12.50 "},
        {1234.567, "###0.00 ", "1234.57 "},
        {-3.5, "###0.00 ", "-3.50 "},
        {2.345, "###0.00 ", "2.35 "},
        {0.5, "##.0", ".5"},
        {1.5, "##.0", "1.5"},
        {0, "##.0", ".0"},
        {12, "##.0", "12.0"},
        {0.04, "##.0", ".0"},
        {0.05, "##.0", ".1"},
        {0.96, "##.0", "1.0"},
        {0.5, "###.00", ".50"},
        {56.125, "###.00", "56.13"},
        {100, "###.00", "100.00"},
        {0.5, ".00", ".50"},
        {12.3, ".00", "12.30"},
        {0, ".00", ".00"},
        {-0.5, ".00", "-.50"},
        {12.25, "####.0", "12.3"},
        {0.5, "####.0", ".5"},
        {15, "####.0", "15.0"},
        // amounts: "#" after the point drops zeros but the point stays
        {42, "####.## ", "42. "},
        {42.5, "####.## ", "42.5 "},
        {37.45, "####.## ", "37.45 "},
        {0, "####.## ", ". "},
        {1, "#.#", "1."},
        {0.0049, "#.##", "."},
        {0.0995, "#.##", ".1"},
        {8.0995, "#.##", "8.1"},
        {-0.1, ".#", "-.1"},
        {17, "#.00", "17.00"},
        {0.17, "#.00", ".17"},
        {1.7, "#0", "2"},
        // digits taken to 15 places first: the rounding looks at those
        {1.005, "0.00", "1.01"},
        {99.995, "###0.00 ", "100.00 "},
        {0.005, "0.00", "0.01"},
        // a value whose printed digits are all zero has no sign
        {-0.001, "###0.00 ", "0.00 "},
        {-7.105427357601002e-15, "###0.00 ", "0.00 "},
        {-0.004999, "0.00", "0.00"},
        {-0.005, "0.00", "-0.01"},
        {-0.3, "##", ""},
        {-1e-300, "0.00", "0.00"},
        {-0.04, "#.#", "."},
        {54.320987654321, "###0.00 ", "54.32 "},
        {66.66666666666667, "###0.00 ", "66.67 "},
        {1e11 + 0.125, "###0.00 ", "100000000000.13 "},
        {123456789012.345, "0", "123456789012"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.value) + " with \"" + row.pattern + "\"");
        EXPECT_EQ(basic::formatNumber(row.value, row.pattern), row.expected);
    }
}

TEST(Numbers, FormatNumberTakesIntegersAndSinglesAsTheyAre)
{
    EXPECT_EQ(basic::formatNumber(7, "000"), "007");
    EXPECT_EQ(basic::formatNumber(1234567890123LL, "######"), "1234567890123");
    // 2.675f is 2.67499995... : to seven digits it is 2.675 and rounds up,
    // while the same number as a double rounds down.
    EXPECT_EQ(basic::formatNumber(2.675f, "0.00"), "2.68");
    EXPECT_EQ(basic::formatNumber(static_cast<double>(2.675f), "0.00"), "2.67");
    // An amount in single precision: 12 pairs at 3.35.
    EXPECT_EQ(basic::formatNumber(12 * 3.35f, "####.## "), "40.2 ");
}

// Values whose rounding the binary value cannot settle alone (a rest next
// to one half, a Single with more decimals than its digits leave room for)
// are rounded on the decimal digits; a zero found there has no sign either.
TEST(Numbers, FormatNumberGivesAnUnsignedZeroOnTheDecimalDigitsToo)
{
    struct Row
    {
        const char* name;
        std::string text;
        const char* expected;
    };
    const Row rows[] = {
        {"a double just short of -0.005", basic::formatNumber(-0.0049999999999999, "0.00"), "0.00"},
        {"its neighbour that reaches -0.005", basic::formatNumber(-0.00500000000000001, "0.00"), "-0.01"},
        {"a Single with five decimals", basic::formatNumber(-0.000004f, "0.00000"), "0.00000"},
        {"a Single just short of half a unit", basic::formatNumber(-0.0000049f, "0.00000"), "0.00000"},
        {"a Single at half a unit", basic::formatNumber(-0.000005f, "0.00000"), "-0.00001"},
        {"a Single rounded to zero in a wider field", basic::formatNumber(-0.0000004f, "###0.00000 "), "0.00000 "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.text, row.expected);
    }
}

// The digit rule done the long way, as a yardstick: the first 15
// significant digits of the value as printf writes them, then rounded half
// up at the second decimal, with the "###0.00 " layout.
std::string twoDecimalsTheLongWay(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
    std::string digits;
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (*p != '.')
            digits += *p;
    }
    const int exponent = std::atoi(p + 1);
    // digits[0] is the units digit times 10^exponent: write them as a
    // whole number of hundredths plus the digits below.
    std::string whole;
    std::string below;
    for (int i = 0; i < static_cast<int>(digits.size()); ++i) {
        const int power = exponent - i; // place of digits[i]
        (power >= -2 ? whole : below) += digits[static_cast<std::size_t>(i)];
    }
    for (int power = exponent - static_cast<int>(digits.size()) + 1; power > -2; --power)
        whole += '0'; // zeros down to the hundredths
    if (exponent < -2)
        below = std::string(static_cast<std::size_t>(-exponent - 3), '0') + below;
    long long hundredths = whole.empty() ? 0 : std::stoll(whole);
    if (!below.empty() && below[0] >= '5')
        ++hundredths;
    std::string out = value < 0 ? "-" : "";
    out += std::to_string(hundredths / 100) + "." + (hundredths % 100 < 10 ? "0" : "")
        + std::to_string(hundredths % 100) + " ";
    return out;
}

TEST(Numbers, FormatNumberRoundsTheFifteenDigitsAcrossResults)
{
    // Results as the ranking prints them: quotients of matchpoints, values
    // lying just beside a half hundredth, and large totals.
    std::mt19937_64 random(2004);
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        const double tops = static_cast<double>(random() % 2000 + 1);
        values.push_back(100.0 * static_cast<double>(random() % 200000) / 2.0 / tops);
        const double half = (static_cast<double>(random() % 1000000) + 0.5) / 100.0;
        values.push_back(std::nextafter(half, 0.0));
        values.push_back(std::nextafter(half, 1e9));
        values.push_back(-half);
        values.push_back(static_cast<double>(random() % 100000000000ULL) / 1000.0);
    }
    for (const double value : values) {
        SCOPED_TRACE(value);
        ASSERT_EQ(basic::formatNumber(value, "###0.00 "), twoDecimalsTheLongWay(value));
    }
}
