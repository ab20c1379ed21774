/*
 * Turns date keys and series ranges into the forms the points reports use. displayDate,
 * dateWithinMonth and seriesBounds work on their arguments alone. formatperiode and bornesseries
 * apply displayDate and seriesBounds to the shared state::modulepoints and write the results back
 * into it.
 */
#include "points/accumulation/reportperiod.h"

#include "points/accumulation/expertcell.h"
#include "points/accumulation/pointsmodule.h"

#include "core/session/dates.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"

namespace gestionpoints {

namespace {

// Both tables are indexed by series number minus one: "1à4" reads highBounds[0] = 120 and
// lowBounds[3] = 0.
constexpr int highBounds[] = {120, 60, 40, 30};
constexpr int lowBounds[] = {61, 44, 32, 0};

// The series 1 to 4 a character names, or 0.
int seriesOf(char c)
{
    return c >= '1' && c <= '4' ? c - '0' : 0;
}

} // namespace

std::string displayDate(const std::string& key)
{
    namespace b = platform::basic;
    // Positions count from 1, so "20240307" becomes "07-03-2024".
    return b::mid(key, 7, 2) + "-" + b::mid(key, 5, 2) + "-" + b::left(key, 4);
}

std::string dateWithinMonth(const std::string& date)
{
    namespace b = platform::basic;
    const int day = b::cint(b::val(b::left(date, 2)));
    const int month = b::cint(b::val(b::mid(date, 4, 2)));
    if (date.size() != 10 || month < 1 || month > 12) {
        return date;
    }
    // The month test above must come first, because month is used here as an index.
    const int last = divers::monthLengths(yearOf(date))[static_cast<std::size_t>(month)];
    if (day <= last) {
        return date;
    }
    // A month's last day has two digits, so the result keeps its ten characters.
    return std::to_string(last) + date.substr(2);
}

StrengthBounds seriesBounds(const std::string& range, StrengthBounds current)
{
    if (range.empty()) {
        return current;
    }
    if (const int first = seriesOf(range.front()); first > 0) {
        current.high = highBounds[first - 1];
    }
    // A single character serves as both ends: "2" gives a high of 60 and a low of 44.
    if (const int last = seriesOf(range.back()); last > 0) {
        current.low = lowBounds[last - 1];
    }
    return current;
}

void formatperiode()
{
    state::ModulePoints& m = state::modulepoints;
    m.datedernier = displayDate(m.derniertournoi);
    m.datepremiere = displayDate(m.premiertournoi);
}

void bornesseries()
{
    state::ModulePoints& m = state::modulepoints;
    const StrengthBounds bounds = seriesBounds(m.plageseries, {m.seriebasse, m.seriehaute});
    m.seriebasse = bounds.low;
    m.seriehaute = bounds.high;
}

} // namespace gestionpoints
