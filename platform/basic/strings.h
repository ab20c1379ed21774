#pragma once

#include <string>
#include <string_view>

// The runtime's text functions on single-byte text (Windows-1252 letters and
// the OEM box bytes the reports write on purpose). Positions are 1-based and
// lengths count bytes, as the runtime counts characters.
namespace platform::basic {

// Mid: `length` bytes from byte `start` (1-based), or the rest of the text;
// empty past the end. `start` below 1 or a negative length is a caller error.
std::string mid(std::string_view text, int start);
std::string mid(std::string_view text, int start, int length);
// Left and Right: the first or last `count` bytes, the whole text when shorter.
std::string left(std::string_view text, int count);
std::string right(std::string_view text, int count);

// Trim, LTrim, RTrim: remove blanks (character 32 only) at the ends.
std::string trim(std::string_view text);
std::string ltrim(std::string_view text);
std::string rtrim(std::string_view text);

// UCase and LCase on Windows-1252 letters, accented ones included (é and É,
// œ and Œ, ÿ and Ÿ); ß and µ have no single-byte capital and stay.
std::string ucase(std::string_view text);
std::string lcase(std::string_view text);

// InStr: the 1-based position of the first `find` in `text` at or after
// byte `start`, 0 when absent; an empty `find` gives `start`, an empty text
// or a start past its end gives 0. Bytes are compared exactly.
int instr(std::string_view text, std::string_view find);
int instr(int start, std::string_view text, std::string_view find);

// Chr: the one-byte text of a code 0..255. Asc: the code of the first byte
// (0 for an empty text).
std::string chr(int code);
int asc(std::string_view text);

// Space(n) and String(n, c): n blanks, n copies of a byte.
std::string space(int count);
std::string repeatChar(int count, char byte);
std::string repeatChar(int count, int code);

// Byte-order comparison as the runtime compares texts: by unsigned byte
// value, and when one text is the start of the other, the shorter sorts
// first. Negative, zero or positive like strcmp.
int compareBytes(std::string_view a, std::string_view b);

} // namespace platform::basic
