#pragma once

#include <string>
#include <utility>
#include <vector>

// A custom movement file as the movement editor writes it: for each board
// in turn, each line's North-South and East-West pair numbers, 16-bit
// little-endian. Built here by hand, so that tests read it with the code
// under test.
namespace custommovementfile {

// Per board, per line: (North-South pair, East-West pair).
using Boards = std::vector<std::vector<std::pair<int, int>>>;

// The 3-table Mitchell of 3 rounds and 2 boards a round as a director draws
// it: board b, line t is table t, North-South pair t against the East-West
// pair that meets it on the board's set.
inline Boards threeTables()
{
    Boards boards;
    for (int b = 1; b <= 6; ++b) {
        const int set = (b - 1) / 2 + 1;
        std::vector<std::pair<int, int>> lines;
        for (int t = 1; t <= 3; ++t) {
            const int round = ((t - set) % 3 + 3) % 3 + 1;
            lines.push_back({t, (t + round - 2) % 3 + 1});
        }
        boards.push_back(lines);
    }
    return boards;
}

inline std::string bytesOf(const Boards& boards)
{
    std::string bytes;
    for (const auto& lines : boards) {
        for (const auto& [ns, ew] : lines) {
            for (const int v : {ns, ew}) {
                bytes += static_cast<char>(v & 0xFF);
                bytes += static_cast<char>((v >> 8) & 0xFF);
            }
        }
    }
    return bytes;
}

} // namespace custommovementfile
