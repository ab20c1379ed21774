#pragma once

#include "transfer/minitel/videotexdecoder.h"

#include <string>

// Helpers of the Videotex tests: streams written as readable fragments, and
// the screen models read back as text.
namespace videotex_testing {

// Control codes, as the services send them.
inline const std::string FF = "\x0C";
inline const std::string BS = "\x08";
inline const std::string HT = "\x09";
inline const std::string LF = "\x0A";
inline const std::string VT = "\x0B";
inline const std::string CR = "\x0D";
inline const std::string SO = "\x0E";
inline const std::string SI = "\x0F";
inline const std::string DC1 = "\x11";
inline const std::string REP = "\x12";
inline const std::string DC4 = "\x14";
inline const std::string CAN = "\x18";
inline const std::string SS2 = "\x19";
inline const std::string ESC = "\x1B";
inline const std::string RS = "\x1E";
inline const std::string CSI = "\x1B[";

// US positioning on screen row r (1 is the status row), column c.
inline std::string at(int row, int column)
{
    return std::string{'\x1F', static_cast<char>(row + 63), static_cast<char>(column + 64)};
}

inline void feed(minitel::ecranminitel& screen, const std::string& stream, minitel::VideotexView& view)
{
    for (unsigned char byte : stream) {
        minitel::decodeByte(screen, byte, view);
    }
}

inline minitel::ecranminitel decoded(const std::string& stream)
{
    minitel::ecranminitel screen;
    minitel::NoView view;
    feed(screen, stream, view);
    return screen;
}

// A row as text, one byte a cell from code(column), empty cells (code 0)
// as '.', without the empty cells at its end.
template<typename Code>
std::string rowText(Code code)
{
    std::string text;
    for (int column = 1; column <= minitel::screenColumns; ++column) {
        const int byte = code(column);
        text += byte == 0 ? '.' : static_cast<char>(byte);
    }
    return text.substr(0, text.find_last_not_of('.') + 1);
}

// The glyphs drawn on a row.
inline std::string shownRow(const minitel::ecranminitel& screen, int row)
{
    return rowText([&](int column) { return screen.display(row, column).glyph; });
}

// The characters the working model holds on a row.
inline std::string writtenRow(const minitel::ecranminitel& screen, int row)
{
    return rowText([&](int column) { return screen.working(row, column).character; });
}

} // namespace videotex_testing
