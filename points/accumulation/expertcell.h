#pragma once

#include <string>
#include <string_view>
#include <vector>

// One tournament as a cell of an expert-points file holds it. The files
// "EXPE01" to "EXPE20" have 480-byte rows: odd years in bytes 1-240, even
// years in bytes 241-480, one 4-byte cell per week of each month. Rows 0 to 3
// of a cell are its header ("OKOK", year, day and month, kind code and pairs
// count); from row 4, one player a row (record number, points), ended by
// 12345, 12345.
namespace gestionpoints {

struct PlayerPoints
{
    int record = 0;
    int points = 0;
};

struct StoredCell
{
    bool valid = false; // "OKOK", a month 01..12 and a pairs count
    std::string date;   // dd/mm/yyyy as stored
    int code = 0;       // kind code as stored, 1000 added for a simultaneous tournament
    int pairs = 0;
    int marqueentete = 0;   // 1 for a simultaneous tournament
    std::string lettretype; // "2", "P", "I", "S" for kinds 1, 2, 4, 5; empty otherwise
    std::vector<PlayerPoints> rows;
};

// Reads the cell at a 1-based position 1..480 of a row from a whole file's
// bytes (bytes past the end read as zeros): its header and at most
// rowsPerPair x pairs player rows, stopping before a record number of 0 or
// less or above nbjoueurs (the end mark 12345 is above any).
StoredCell readStoredCell(std::string_view image, int position, int rowsPerPair, int nbjoueurs);

// The date key yyyymmdd of a date dd/mm/yyyy.
std::string dateKey(const std::string& date);

// The four-digit year of a date dd/mm/yyyy (its last four characters), 0
// when they are no number.
int yearOf(const std::string& date);

} // namespace gestionpoints
