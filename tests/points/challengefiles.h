#pragma once

#include "tests/points/expefiles.h"

#include <fstream>
#include <string>
#include <utility>
#include <vector>

// Challenge files "XCH01".."XCH14" written from the layout by the tests
// (with the byte helpers of the expert-points files):
// 240-byte rows, one 4-byte cell per week ((month - 1) x 20 + (week - 1) x 4
// + 1), header rows 0 to 3 ("OKOK", year, day and month, code and pairs),
// from row 4 one player a row (record, score x 100), then 12345, 12345.
namespace challengefiles {

using expefiles::int16;
using expefiles::int16At;
using expefiles::put;

inline int cellOf(const std::string& date)
{
    const int day = std::stoi(date.substr(0, 2));
    const int month = std::stoi(date.substr(3, 2));
    return (month - 1) * 20 + ((day + 6) / 7 - 1) * 4 + 1;
}

inline std::size_t rowOf(int cell, int row)
{
    return static_cast<std::size_t>(cell) + 240 * static_cast<std::size_t>(row);
}

using Rows = std::vector<std::pair<int, int>>;

// Writes a session into the cell of its date: header, rows, end mark.
inline void addSession(std::string& image, const std::string& date, const Rows& rows,
                       const std::string& marker = "OKOK")
{
    const int cell = cellOf(date);
    put(image, rowOf(cell, 0), marker);
    put(image, rowOf(cell, 1), date.substr(6, 4));
    put(image, rowOf(cell, 2), date.substr(0, 2) + date.substr(3, 2));
    put(image, rowOf(cell, 3), int16(1) + int16(static_cast<int>(rows.size() + 1) / 2));
    int row = 4;
    for (const auto& [record, value] : rows) {
        put(image, rowOf(cell, row++), int16(record) + int16(value));
    }
    put(image, rowOf(cell, row), int16(12345) + int16(12345));
}

// The rows of the cell of a date up to the end mark, as "RECORD:VALUE".
inline std::vector<std::string> rowsAt(const std::string& image, const std::string& date)
{
    std::vector<std::string> rows;
    const int cell = cellOf(date);
    for (int row = 4; row < 1004; ++row) {
        const int record = int16At(image, rowOf(cell, row));
        if (record == 12345 || rowOf(cell, row) > image.size()) {
            break;
        }
        rows.push_back(std::to_string(record) + ":" + std::to_string(int16At(image, rowOf(cell, row) + 2)));
    }
    return rows;
}

inline std::string headerAt(const std::string& image, const std::string& date)
{
    const std::size_t at = rowOf(cellOf(date), 0);
    if (image.size() < rowOf(cellOf(date), 2) + 4) {
        return "";
    }
    return image.substr(at - 1, 4) + " " + image.substr(rowOf(cellOf(date), 2) - 1, 4)
        + image.substr(rowOf(cellOf(date), 1) - 1, 4);
}

inline void write(const std::string& name, const std::string& image)
{
    std::ofstream(name, std::ios::binary) << image;
}

} // namespace challengefiles
