#pragma once

#include <cstdint>
#include <string>

// The registrations of one evening as an INS file holds them: the cell of
// the date, 4 bytes wide in rows of 240 bytes, with a header (the "OKOK"
// mark, the year, the day and month, the count 1000), then two slots a row
// for rows 4 to 55 (slots 1 to 104, each a player's record number as a
// 16-bit integer, 0 for none), then the end marker 12345 twice in row 56.
// Standard library only, so that the benchmarks can build the same files.
namespace registrationcell {

// A 16-bit integer, low byte first.
inline std::string int16(int value)
{
    const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    return std::string{static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
}

// The file up to the end of the cell at byte `cell` (1-based) of the date
// `date` ("DD/MM/YYYY"), slot i (1 to 104) holding playerInSlot(i); the
// bytes outside the cell are zero.
template<typename PlayerInSlot>
std::string image(int cell, const std::string& date, PlayerInSlot playerInSlot)
{
    std::string file(static_cast<std::size_t>(cell - 1 + 57 * 240), '\0');
    auto put = [&file, cell](int row, const std::string& bytes) {
        file.replace(static_cast<std::size_t>(cell - 1 + row * 240), bytes.size(), bytes);
    };
    put(0, "OKOK");
    put(1, date.substr(6, 4));
    put(2, date.substr(0, 2) + date.substr(3, 2));
    put(3, int16(0) + int16(1000));
    for (int j = 0; j < 52; ++j)
        put(4 + j, int16(playerInSlot(2 * j + 1)) + int16(playerInSlot(2 * j + 2)));
    put(56, int16(12345) + int16(12345));
    return file;
}

} // namespace registrationcell
