/*
 * Decodes a tournament from the bytes of an expert-points file, and turns its dd/mm/yyyy date into
 * a sort key or a year. readStoredCell takes the header first, because the pairs count there
 * limits how many player rows are read.
 */
#include "points/accumulation/expertcell.h"

#include "core/session/sessionfiles.h"

#include "platform/basic/strings.h"
#include "platform/files/bytes.h"

#include <cctype>

namespace gestionpoints {

namespace {

namespace files = platform::files;

std::int64_t rowAt(int position, int row)
{
    return lesfichiers::cellRow(position, row, 1);
}

} // namespace

StoredCell readStoredCell(std::string_view image, int position, int rowsPerPair, int nbjoueurs)
{
    StoredCell cell;
    const lesfichiers::CellHeader header = lesfichiers::headerIn(image, position, 1);
    if (header.marker != "OKOK") {
        return cell;
    }
    const lesfichiers::HeaderMeaning meaning = lesfichiers::interpretHeader(header);
    cell.date = meaning.dateseance;
    // The date is already set here, but valid stays false and rows empty.
    if (!meaning.monthValid || meaning.registration) {
        return cell;
    }
    cell.code = header.code;
    cell.pairs = header.count;
    cell.marqueentete = meaning.marqueentete;
    cell.lettretype = meaning.lettretype;
    cell.valid = cell.pairs > 0;
    // With 2 rows a pair and 10 pairs, at most rows 4 to 23 are read.
    const long maxRows = static_cast<long>(rowsPerPair) * cell.pairs;
    for (long r = 1; r <= maxRows; ++r) {
        const std::int64_t at = rowAt(position, static_cast<int>(3 + r));
        const int record = files::int16At(image, at);
        if (record <= 0 || record > nbjoueurs) {
            break;
        }
        cell.rows.push_back({record, files::int16At(image, at + 2)});
    }
    return cell;
}

// 05/11/2023 gives 20231105, so that keys sort by date as text.
std::string dateKey(const std::string& date)
{
    return platform::basic::right(date, 4) + platform::basic::mid(date, 4, 2) + platform::basic::left(date, 2);
}

int yearOf(const std::string& date)
{
    const std::string year = platform::basic::right(date, 4);
    int value = 0;
    for (const char c : year) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return 0;
        }
        value = value * 10 + (c - '0');
    }
    // A text shorter than four characters gives 0 even when it is all digits.
    return year.size() == 4 ? value : 0;
}

} // namespace gestionpoints
