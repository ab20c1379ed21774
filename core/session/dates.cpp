/*
 * Turns a tournament date into the place where its session is kept: the slot its files go by and
 * the byte position of its cell within a row. cellOfDate works both out from the text alone;
 * calculdate stores them in the shared state, after datejour has replaced an unusable date. The
 * position depends on doublepas, so that must be set before calculdate runs.
 */
#include "core/session/dates.h"

#include "platform/basic/clock.h"
#include "platform/basic/numbers.h"

#include "core/scores/numberlists.h"
#include "core/session/sectionstate.h"
#include "core/session/sessionfiles.h"
#include "core/scores/scorelists.h"

#include <algorithm>
#include <cstdio>

namespace state {

DatesSeance::DatesSeance()
    : joursmois(13)
    , nomsseance(21)
    , suffixesseance(20)
{
}

DatesSeance datesseance;

} // namespace state

namespace divers {
namespace {

// Month lengths as the program has always kept them: a comma list read with
// nombresuivant.
const char* const monthList = " 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 ,0";

int fieldValue(const std::string& text, std::size_t from, std::size_t count)
{
    // substr throws on a start beyond the text, so a missing field counts as 0, which no calendar
    // date accepts.
    if (from >= text.size()) {
        return 0;
    }
    return platform::basic::cint(platform::basic::val(text.substr(from, count)));
}

int yearOf(const std::string& date)
{
    const std::size_t from = date.size() > 4 ? date.size() - 4 : 0;
    return fieldValue(date, from, 4);
}

// Truncating remainder, keeping the sign of the dividend.
int truncatingMod(int a, int b)
{
    return a % b;
}

} // namespace

std::array<int, 13> monthLengths(int year)
{
    std::array<int, 13> days{};
    const std::string list = monthList;
    int pos = 0;
    for (int m = 1; m <= 12; ++m) {
        // pos carries the place in the list from one call to the next, so the months must be read
        // in order.
        nombresuivant(pos, list, days[static_cast<std::size_t>(m)]);
    }
    if (year % 4 == 0) {
        days[2] = 29;
    }
    return days;
}

DateCell cellOfDate(const std::string& date, int doublepas)
{
    DateCell cell;
    cell.day = platform::basic::cint(platform::basic::val(date));
    cell.month = fieldValue(date, 3, 2);
    cell.year = std::max(yearOf(date), 1990);

    // (year - 1989) / 4 counts the leap days of earlier years; this year's comes with its month
    // lengths. For 12/03/2024: 12 + 35 + 8 + 31 + 29 = 115, (115 - 2) mod 7 = 1, hence slot 3,
    // Tuesday afternoon.
    const std::array<int, 13> days = monthLengths(cell.year);
    // Days counted from a Monday so that 1 January 1990 gives 2.
    int n = cell.day + (cell.year - 1989) + (cell.year - 1989) / 4;
    // The second bound keeps an impossible month such as 45 from indexing past the array; the date
    // is refused below.
    for (int m = 1; m < cell.month && m <= 12; ++m) {
        n += days[static_cast<std::size_t>(m)];
    }
    cell.slot = 2 * (truncatingMod(n - 2, 7) + 1) - 1;

    const int week = (cell.day + 6) / 7;
    // Each month has five 4-byte cells, one per seven days: 12 March gives 2 * 20 + 4 + 1 = 45,
    // and 31 December gives 237, the last cell of 240 bytes.
    cell.position = (cell.month - 1) * 20 + (week - 1) * 4 + 1;
    if (cell.year % 2 == 0 && doublepas == 1) {
        cell.position += lesfichiers::sessionRowBytes;
    }

    // A month or day outside the calendar would address another date's cell
    // (month 13 lands in the next row), so it counts as unreadable too.
    const bool calendarDate = cell.month >= 1 && cell.month <= 12 && cell.day >= 1
        && cell.day <= days[static_cast<std::size_t>(cell.month)];
    cell.usable = calendarDate && cell.slot >= 1 && cell.slot <= 18;
    return cell;
}

std::string slotName(int slot)
{
    static const char* const weekdays[7] = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};
    if (slot < 1 || slot > 14) {
        return {};
    }
    const std::string day = weekdays[(slot - 1) / 2];
    return day + (slot % 2 == 1 ? " A.M." : " SOIR");
}

std::string slotSuffix(int slot)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", slot);
    return text;
}

void calculdate()
{
    state::DatesSeance& d = state::datesseance;
    DateCell cell = cellOfDate(d.dateseance, d.doublepas);
    if (!cell.usable) {
        // An empty or impossible date falls back to today, silently.
        datejour();
        cell = cellOfDate(d.dateseance, d.doublepas);
    }
    d.mois = cell.month;
    d.annee = cell.year;
    const std::array<int, 13> days = monthLengths(cell.year);
    for (int m = 1; m <= 12; ++m) {
        d.joursmois(m) = days[static_cast<std::size_t>(m)];
    }
    // This is the afternoon slot whatever was chosen before, so a caller working on an evening or
    // extra slot must save numseance and put it back.
    state::seance.numseance = cell.slot;
    d.posseance = cell.position;
}

void datejour()
{
    state::datesseance.dateseance = platform::basic::dateText();
    state::datesseance.annee = platform::basic::clock().now().year;
}

void initdivers()
{
    state::DatesSeance& d = state::datesseance;
    state::listesscores = standardScoreLists();
    // The year is taken from annee, which starts at 1990, so annee must already hold this year.
    char year[16];
    std::snprintf(year, sizeof year, "%04d", d.annee);
    d.datedujour = platform::basic::dateText().substr(0, 6) + year;
    for (int slot = 1; slot <= 14; ++slot) {
        d.nomsseance(slot) = slotName(slot);
    }
    for (int slot = 1; slot <= 20; ++slot) {
        d.suffixesseance(slot) = slotSuffix(slot);
    }
}

} // namespace divers
