#pragma once

#include <string>

// Small conversions the points reports share: the dates of the period as a
// report heads them, and the strength bounds of a series range.
namespace gestionpoints {

// A date key yyyymmdd written dd-mm-yyyy (characters 7-8, 5-6, then 1-4).
std::string displayDate(const std::string& key);

struct StrengthBounds
{
    int low = 0;  // lowest strength index of the range
    int high = 0; // highest
};

// The strength bounds of a series range such as "1à4": the upper bound from
// its first character (series 1 120, 2 60, 3 40, 4 30), the lower bound from
// its last (1 61, 2 44, 3 32, 4 0). A character that is no series 1 to 4
// leaves its bound as it was.
StrengthBounds seriesBounds(const std::string& range, StrengthBounds current);

// A period's date dd/mm/yyyy with a day beyond its month's end brought back
// to the month's last day (29/02/2023 is 28/02/2023), so that it still
// names a cell of that month; other dates are returned as they are.
std::string dateWithinMonth(const std::string& date);

// datedernier and datepremiere from derniertournoi and premiertournoi.
void formatperiode();

// seriebasse and seriehaute from plageseries.
void bornesseries();

} // namespace gestionpoints
