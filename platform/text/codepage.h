#pragma once

#include <string>
#include <string_view>

// Code pages of the club's single-byte text, converted to and from Unicode
// only at the edges: drawing, printing, dialogs and formats that ask for it.
//
// What the edges need:
// - Dialogs, screens drawn in the Windows character set, and texts typed by
//   the director: Windows1252 both ways.
// - Screens and printouts drawn whole in the OEM character set (the score
//   sheet, the clock's blocks, box lines, the Minitel page): Oem437, whose
//   bytes 1 to 31 are glyphs (3 to 6 the suits ♥ ♦ ♣ ♠) and 127 is ⌂.
// - Report lines that mix Windows-1252 letters with the OEM box bytes the
//   reports write on purpose (the column separator 179, corners, tees and
//   lines): the printer switches to the OEM set for exactly the bytes of
//   isOemBoxByte(); toUnicodeWithBoxes() and toUtf8WithBoxes() give the same
//   picture in one pass, letters from Windows-1252 and box bytes as boxes.
namespace platform::text {

enum class CodePage
{
    Windows1252, // the letters of every text and file
    Oem437,      // box-drawing and block bytes, suit glyphs of bytes 3 to 6
    Oem850,
};

// The Unicode character of one byte; undefined bytes (0x81, 0x8D, 0x8F, 0x90
// and 0x9D of Windows-1252) give U+FFFD, a visible replacement, never an error.
char32_t toUnicode(unsigned char byte, CodePage page);

// The single byte of a Unicode character in a page, or '?' when the page
// lacks it. Control characters (below 32, and 127) come back as themselves
// in the OEM pages too, where those bytes draw as glyphs.
unsigned char fromUnicode(char32_t c, CodePage page);

// UTF-8 back to single bytes; a character the page lacks becomes '?', and so
// does each byte of a malformed sequence.
std::string fromUtf8(std::string_view utf8, CodePage page = CodePage::Windows1252);

// The OEM box bytes that reports mix into Windows-1252 lines: 179 │, 180 ┤,
// 191 ┐, 192 └, 193 ┴, 194 ┬, 195 ├, 196 ─, 197 ┼, 217 ┘, 218 ┌.
bool isOemBoxByte(unsigned char byte);

// A report line's byte as printed: box bytes from the OEM page, every other
// byte from Windows-1252.
char32_t toUnicodeWithBoxes(unsigned char byte);
std::string toUtf8WithBoxes(std::string_view bytes);

} // namespace platform::text
