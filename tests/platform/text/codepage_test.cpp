#include "platform/text/codepage.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using platform::text::CodePage;
namespace text = platform::text;

namespace {

// A text as the screens draw it, byte after byte through toUnicode, written
// as UTF-8 so that the expected values read as the characters they are.
std::string utf8Of(std::string_view bytes, CodePage page = CodePage::Windows1252)
{
    std::string out;
    for (const unsigned char b : bytes) {
        const char32_t c = text::toUnicode(b, page);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

TEST(CodePage, AccentedLettersRoundTripThroughWindows1252)
{
    const std::string bytes = "\xE9 \xE0 \xE7";
    const std::string utf8 = utf8Of(bytes, CodePage::Windows1252);
    EXPECT_EQ(utf8, "é à ç");
    EXPECT_EQ(text::fromUtf8(utf8, CodePage::Windows1252), bytes);
    EXPECT_EQ(utf8Of("R\xC9SULTATS \x80 \x9C"), "RÉSULTATS € œ");
    EXPECT_EQ(text::fromUtf8("Numéro FFB déja utilisé"), "Num\xE9ro FFB d\xE9ja utilis\xE9");
}

TEST(CodePage, OemBoxLineRoundTrips)
{
    const std::string bytes = "\xDA\xC4\xC4\xBF"; // 218, 196, 196, 191
    const std::string utf8 = utf8Of(bytes, CodePage::Oem437);
    EXPECT_EQ(utf8, "┌──┐");
    EXPECT_EQ(text::fromUtf8(utf8, CodePage::Oem437), bytes);
    EXPECT_EQ(utf8Of(bytes, CodePage::Oem850), "┌──┐");
    EXPECT_EQ(text::fromUtf8("└─┴─┘├┼┤│", CodePage::Oem850), "\xC0\xC4\xC1\xC4\xD9\xC3\xC5\xB4\xB3");
}

TEST(CodePage, ByteTableSamples)
{
    struct Row
    {
        const char* name;
        unsigned char byte;
        CodePage page;
        char32_t expected;
    };
    const Row rows[] = {
        {"ASCII", 'A', CodePage::Windows1252, U'A'},
        {"euro", 0x80, CodePage::Windows1252, U'€'},
        {"ellipsis", 0x85, CodePage::Windows1252, U'…'},
        {"Œ", 0x8C, CodePage::Windows1252, U'Œ'},
        {"Ÿ", 0x9F, CodePage::Windows1252, U'Ÿ'},
        {"no-break space", 0xA0, CodePage::Windows1252, 0xA0},
        {"ø", 0xF8, CodePage::Windows1252, U'ø'},
        {"middle dot of deleted names", 0xB7, CodePage::Windows1252, U'·'},
        {"undefined 0x81", 0x81, CodePage::Windows1252, 0xFFFD},
        {"undefined 0x8D", 0x8D, CodePage::Windows1252, 0xFFFD},
        {"undefined 0x8F", 0x8F, CodePage::Windows1252, 0xFFFD},
        {"undefined 0x90", 0x90, CodePage::Windows1252, 0xFFFD},
        {"undefined 0x9D", 0x9D, CodePage::Windows1252, 0xFFFD},
        {"smiley", 1, CodePage::Oem437, U'☺'},
        {"hearts", 3, CodePage::Oem437, U'♥'},
        {"diamonds", 4, CodePage::Oem437, U'♦'},
        {"clubs", 5, CodePage::Oem437, U'♣'},
        {"spades", 6, CodePage::Oem437, U'♠'},
        {"spades in 850", 6, CodePage::Oem850, U'♠'},
        {"arrow left", 27, CodePage::Oem437, U'←'},
        {"arrow up", 24, CodePage::Oem437, U'↑'},
        {"house", 127, CodePage::Oem437, U'⌂'},
        {"à in OEM", 133, CodePage::Oem437, U'à'},
        {"vertical", 179, CodePage::Oem437, U'│'},
        {"right tee", 180, CodePage::Oem437, U'┤'},
        {"double left tee in 437", 181, CodePage::Oem437, U'╡'},
        {"Á in 850", 181, CodePage::Oem850, U'Á'},
        {"full block", 219, CodePage::Oem437, U'█'},
        {"degree", 248, CodePage::Oem437, U'°'},
        {"pound", 156, CodePage::Oem437, U'£'},
        {"plus-minus", 241, CodePage::Oem437, U'±'},
        {"one quarter", 172, CodePage::Oem437, U'¼'},
        {"sharp s", 225, CodePage::Oem437, U'ß'},
        {"ø in 850", 155, CodePage::Oem850, U'ø'},
        {"cent in 437", 155, CodePage::Oem437, U'¢'},
        {"no-break space in OEM", 255, CodePage::Oem437, 0xA0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(text::toUnicode(row.byte, row.page), row.expected);
    }
}

TEST(CodePage, EveryDefinedByteComesBack)
{
    for (const CodePage page : {CodePage::Windows1252, CodePage::Oem437, CodePage::Oem850}) {
        for (int b = 0; b < 256; ++b) {
            const char32_t c = text::toUnicode(static_cast<unsigned char>(b), page);
            if (c == 0xFFFD) {
                continue;
            }
            SCOPED_TRACE(b);
            // ¶ and § are both glyphs of bytes 20 and 21 and letters of code
            // page 850; the letters win.
            const bool twin = page == CodePage::Oem850 && (b == 20 || b == 21);
            EXPECT_EQ(text::fromUnicode(c, page), twin ? (b == 20 ? 0xF4 : 0xF5) : b);
        }
    }
}

TEST(CodePage, MissingCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(text::fromUtf8("┌ ♠ 日", CodePage::Windows1252), "? ? ?");
    EXPECT_EQ(text::fromUtf8("€", CodePage::Oem437), "?");
    EXPECT_EQ(utf8Of("\x81", CodePage::Windows1252), "\xEF\xBF\xBD");
    EXPECT_EQ(text::fromUtf8(utf8Of("a\x81z")), "a?z");
    // Malformed UTF-8: a lone continuation byte, a cut sequence.
    EXPECT_EQ(text::fromUtf8("a\x80z"), "a?z");
    EXPECT_EQ(text::fromUtf8("a\xC3"), "a?");
    // Line ends stay line ends in the OEM pages.
    EXPECT_EQ(text::fromUtf8("A\r\nB", CodePage::Oem437), "A\r\nB");
}

TEST(CodePage, ReportLinesMixLettersAndBoxes)
{
    // A ranking line: separator 179, "é" of a name, "°" written as byte 176.
    const std::string line = "\xB3  1\xB0 M. L\xC9VY \xE9t\xE9 \xB3";
    EXPECT_EQ(text::toUtf8WithBoxes(line), "│  1° M. LÉVY été │");
    EXPECT_EQ(text::toUtf8WithBoxes("\xDA\xC4\xC2\xC4\xBF"), "┌─┬─┐");
    EXPECT_EQ(text::toUtf8WithBoxes("\xC3\xC5\xB4\xC0\xC1\xD9"), "├┼┤└┴┘");
    // Bytes outside the box set keep their Windows-1252 letters.
    EXPECT_EQ(text::toUtf8WithBoxes("\xC9\xDB\xB0"), "ÉÛ°");
    for (int b = 0; b < 256; ++b) {
        const bool inSet = b == 179 || b == 180 || (b >= 191 && b <= 197) || b == 217 || b == 218;
        EXPECT_EQ(text::isOemBoxByte(static_cast<unsigned char>(b)), inSet) << b;
    }
}
