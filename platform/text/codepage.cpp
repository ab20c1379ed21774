/*
 * Converts single-byte text in three code pages to and from Unicode. Decoding looks a byte up
 * through toUnicode(); encoding searches a sorted reverse table, which makeReverse() fills by
 * calling toUnicode() on all 256 bytes, so a change to a glyph table reaches both directions. The
 * UTF-8 functions wrap these steps one character at a time, with appendUtf8() for writing and
 * nextUtf8() for reading. What can't be converted becomes U+FFFD or '?', with no error reported.
 * The reverse tables are built on first use and stay constant afterwards.
 */
#include "platform/text/codepage.h"

#include "platform/basic/cp1252literal.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform::text {
namespace {

// Marks an undefined byte or malformed UTF-8 on the Unicode side; fromUnicode() turns it into '?'.
constexpr char32_t replacement = 0xFFFD;

// Glyphs of the OEM bytes 0 to 31, shared by code pages 437 and 850.
constexpr char16_t oemLow[32] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, // 00  ☺ ☻ ♥ ♦ ♣ ♠ •
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C, // 08 ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, // 10 ► ◄ ↕ ‼ ¶ § ▬ ↨
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, // 18 ↑ ↓ → ← ∟ ↔ ▲ ▼
};

// Kept apart because oemLow ends at byte 31 and the high tables start at 0x80; both OEM pages use
// it.
constexpr char16_t oemHouse = 0x2302; // byte 127, ⌂

// Bytes 0x80 to 0xFF of code page 437.
constexpr char16_t oem437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0, // F8
};

// Bytes 0x80 to 0xFF of code page 850.
constexpr char16_t oem850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0, // F8
};

using ReverseTable = std::array<std::pair<char32_t, unsigned char>, 256>;

// Unicode to byte, sorted by character; where two bytes give the same
// character (¶ and § in code page 850), the higher byte wins.
ReverseTable makeReverse(CodePage page)
{
    ReverseTable table;
    // Filling from byte 255 down puts the higher of two bytes with the same character first.
    for (int b = 255; b >= 0; --b) {
        table[255 - b] = {toUnicode(static_cast<unsigned char>(b), page), static_cast<unsigned char>(b)};
    }
    // The sort must be stable to keep that order, since fromUnicode() takes the first match. In
    // code page 850, ¶ comes from both 0xF4 and 0x14, and 0xF4 is found.
    std::stable_sort(table.begin(), table.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    return table;
}

// The first call builds all three tables, whatever page it asks for. Later calls return references
// to the same tables, which last until the program ends.
const ReverseTable& reverseTable(CodePage page)
{
    static const ReverseTable windows = makeReverse(CodePage::Windows1252);
    static const ReverseTable oem437 = makeReverse(CodePage::Oem437);
    static const ReverseTable oem850 = makeReverse(CodePage::Oem850);
    switch (page) {
    case CodePage::Oem437:
        return oem437;
    case CodePage::Oem850:
        return oem850;
    case CodePage::Windows1252:
        break;
    }
    return windows;
}

// Picks the shortest form, from one to four bytes, and puts six bits in each byte after the first.
// For example │, U+2502, is written as E2 94 82.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 character at `i` and moves past it; a malformed
// sequence gives U+FFFD and moves one byte.
char32_t nextUtf8(std::string_view utf8, std::size_t& i)
{
    // Where char is signed, a byte above 0x7F would be negative without this cast and pass for a
    // one-byte character.
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1
        : (lead & 0xE0) == 0xC0    ? 2
        : (lead & 0xF0) == 0xE0    ? 3
        : (lead & 0xF8) == 0xF0    ? 4
                                   : 0;
    // Length 0 means a stray continuation byte or a lead of 0xF8 and above. The size test catches
    // a sequence cut off by the end of the text, so the loop below can't read past it.
    if (length == 0 || i + length > utf8.size()) {
        ++i;
        return replacement;
    }
    // The shift leaves just the payload bits of the lead: mask 0x1F for two bytes, 0x0F for three
    // and 0x07 for four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
        if ((next & 0xC0) != 0x80) {
            // Skipping only the lead lets the next call read the byte that broke the sequence: E2
            // 41 42 gives U+FFFD, then A and B.
            ++i;
            return replacement;
        }
        c = (c << 6) | (next & 0x3F);
    }
    i += length;
    return c;
}

} // namespace

char32_t toUnicode(unsigned char byte, CodePage page)
{
    if (page == CodePage::Windows1252) {
        // Outside 0x80 to 0x9F a Windows-1252 byte equals its Unicode number, as 0xE9 does for é.
        if (byte < 0x80 || byte >= 0xA0) {
            return byte;
        }
        const char16_t c = basic::windows1252Block80[byte - 0x80];
        // A zero in the block table marks a byte without a character.
        return c != 0 ? c : replacement;
    }
    if (byte < 32) {
        return oemLow[byte];
    }
    if (byte < 127) {
        return byte;
    }
    if (byte == 127) {
        return oemHouse;
    }
    // Bytes from 0x80 up remain here, so the index runs from 0 to 127; a page other than 437 is
    // read as 850.
    return page == CodePage::Oem437 ? oem437High[byte - 0x80] : oem850High[byte - 0x80];
}

unsigned char fromUnicode(char32_t c, CodePage page)
{
    // Must come before the search: undefined Windows-1252 bytes are in the reverse table under
    // U+FFFD, and one of them would be returned.
    if (c == replacement) {
        return '?';
    }
    const ReverseTable& table = reverseTable(page);
    const auto it = std::lower_bound(table.begin(), table.end(), c,
                                     [](const auto& entry, char32_t key) { return entry.first < key; });
    if (it != table.end() && it->first == c) {
        return it->second;
    }
    // In the OEM pages the table holds glyphs for these bytes, so a line feed isn't found and
    // returns as 10, while byte 10 itself decodes to ◙.
    return (c < 32 || c == 127) ? static_cast<unsigned char>(c) : '?';
}

std::string fromUtf8(std::string_view utf8, CodePage page)
{
    std::string out;
    // Enough for the whole result, as each byte written uses up at least one byte of input.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        out += static_cast<char>(fromUnicode(nextUtf8(utf8, i), page));
    }
    return out;
}

bool isOemBoxByte(unsigned char byte)
{
    // In Windows-1252 these numbers are letters and signs, such as À for 192, so a report line
    // shows └ where that letter's byte stands.
    return byte == 179 || byte == 180 || (byte >= 191 && byte <= 197) || byte == 217 || byte == 218;
}

char32_t toUnicodeWithBoxes(unsigned char byte)
{
    return toUnicode(byte, isOemBoxByte(byte) ? CodePage::Oem437 : CodePage::Windows1252);
}

std::string toUtf8WithBoxes(std::string_view bytes)
{
    std::string out;
    // A starting size only: a box byte grows to three bytes of UTF-8 and an accented letter to
    // two.
    out.reserve(bytes.size());
    for (const unsigned char b : bytes) {
        appendUtf8(out, toUnicodeWithBoxes(b));
    }
    return out;
}

} // namespace platform::text
