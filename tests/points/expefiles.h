#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Expert-points files written from the layout by the tests, from the cells
// typed in a fixture's cells.txt: "cell SLOT DD/MM/YYYY CODE PAIRS" then one
// "RECORD POINTS" line a row. Each cell goes to the cell of its date in the
// slot's file (480-byte rows, even years 240 bytes further), its rows
// followed by the end mark.
namespace expefiles {

inline void put(std::string& image, std::size_t position, const std::string& bytes)
{
    if (image.size() < position - 1 + bytes.size()) {
        image.resize(position - 1 + bytes.size(), '\0');
    }
    image.replace(position - 1, bytes.size(), bytes);
}

inline std::string int16(int value)
{
    const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    return std::string{static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
}

// The cell position of a date within a 480-byte row.
inline int cellOf(const std::string& date)
{
    const int day = std::stoi(date.substr(0, 2));
    const int month = std::stoi(date.substr(3, 2));
    const int year = std::stoi(date.substr(6, 4));
    return (month - 1) * 20 + ((day + 6) / 7 - 1) * 4 + 1 + (year % 2 == 0 ? 240 : 0);
}

// Byte of row k of the cell at position p.
inline std::size_t rowOf(int p, int k)
{
    return static_cast<std::size_t>(p) + 480 * static_cast<std::size_t>(k);
}

class Builder
{
public:
    // Starts a cell: its header.
    void cell(int slot, const std::string& date, int code, int pairs)
    {
        m_slot = slot;
        m_position = cellOf(date);
        m_row = 3;
        std::string& image = m_files[slot];
        put(image, rowOf(m_position, 0), "OKOK");
        put(image, rowOf(m_position, 1), date.substr(6, 4));
        put(image, rowOf(m_position, 2), date.substr(0, 2) + date.substr(3, 2));
        put(image, rowOf(m_position, 3), int16(code) + int16(pairs));
        end();
    }
    void row(int record, int points)
    {
        ++m_row;
        put(m_files[m_slot], rowOf(m_position, m_row), int16(record) + int16(points));
        end();
    }
    const std::map<int, std::string>& files() const { return m_files; }

private:
    void end() { put(m_files[m_slot], rowOf(m_position, m_row + 1), int16(12345) + int16(12345)); }

    std::map<int, std::string> m_files;
    int m_slot = 0;
    int m_position = 0;
    int m_row = 3;
};

// The files of a fixture folder's cells.txt, by slot.
inline std::map<int, std::string> fromFixture(const std::string& folder)
{
    std::ifstream in(std::string(BRIDGECLUB_FIXTURES) + "/points/" + folder + "/cells.txt");
    Builder builder;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        if (line.rfind("cell", 0) == 0) {
            std::string word, date;
            int slot = 0, code = 0, pairs = 0;
            fields >> word >> slot >> date >> code >> pairs;
            builder.cell(slot, date, code, pairs);
        } else {
            int record = 0, points = 0;
            fields >> record >> points;
            builder.row(record, points);
        }
    }
    return builder.files();
}

inline int int16At(const std::string& image, std::size_t position)
{
    if (position + 1 > image.size()) {
        return 0;
    }
    const auto low = static_cast<unsigned char>(image[position - 1]);
    const auto high = static_cast<unsigned char>(image[position]);
    return static_cast<std::int16_t>(low | (high << 8));
}

// What the cell of a date holds: its marker, date (dd/mm/yyyy), kind code
// and pairs count, and its rows "RECORD:POINTS" up to the end mark.
struct CellContents
{
    std::string marker;
    std::string date;
    int code = 0;
    int pairs = 0;
    std::vector<std::string> rows;
};

inline CellContents contentsAt(const std::string& image, const std::string& date)
{
    const int p = cellOf(date);
    CellContents cell;
    auto text = [&image](std::size_t at, std::size_t width) {
        return at - 1 + width <= image.size() ? image.substr(at - 1, width) : std::string();
    };
    cell.marker = text(rowOf(p, 0), 4);
    const std::string dayMonth = text(rowOf(p, 2), 4);
    if (dayMonth.size() == 4) {
        cell.date = dayMonth.substr(0, 2) + "/" + dayMonth.substr(2, 2) + "/" + text(rowOf(p, 1), 4);
    }
    cell.code = int16At(image, rowOf(p, 3));
    cell.pairs = int16At(image, rowOf(p, 3) + 2);
    for (int k = 4; k < 200; ++k) {
        const int record = int16At(image, rowOf(p, k));
        if (record == 12345 || record <= 0) {
            break;
        }
        cell.rows.push_back(std::to_string(record) + ":" + std::to_string(int16At(image, rowOf(p, k) + 2)));
    }
    return cell;
}

// The files written to the current folder as "EXPE01" to "EXPE14".
inline void writeAll(const std::map<int, std::string>& files)
{
    for (const auto& [slot, image] : files) {
        char name[8];
        std::snprintf(name, sizeof name, "EXPE%02d", slot);
        std::ofstream(name, std::ios::binary) << image;
    }
}

} // namespace expefiles
