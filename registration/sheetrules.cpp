/*
 * Decides where Enter moves the input, which boxes are switched off, what the entry fees add up to
 * and whether a typed number is accepted, and builds the sheet's texts. The functions keep no
 * state: each result depends on the arguments alone. The number checks share one result type whose
 * default means accepted, so a check returns an empty value to pass and goes through refused to
 * reject.
 */
#include "registration/sheetrules.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"

#include <algorithm>
#include <cmath>

using namespace platform::basic::literals;
using platform::basic::cp1252;

namespace inscriptionm {

namespace {

constexpr double highestLicence = 9999999;

bool whole(double value)
{
    return std::floor(value) == value;
}

TypedNumber refused(std::string message)
{
    return {false, std::move(message)};
}

} // namespace

int seatOfBox(int box)
{
    // Without the range test box -1 would give seat 1 and box 12 seat 5. Box 7 gives 7 / 3 + 1 =
    // 3.
    return box >= 0 && box < firstStopBox ? box / 3 + 1 : 0;
}

int kindOfBox(int box)
{
    return box % 3 + 1;
}

bool boxInactive(int box, Restriction restriction)
{
    // Stop boxes have seat 0, so no restriction switches them off.
    const int seat = seatOfBox(box);
    switch (restriction) {
    case Restriction::NorthSouth:
        return seat == 3 || seat == 4;
    case Restriction::EastWest:
        return seat == 1 || seat == 2;
    case Restriction::None:
        break;
    }
    return false;
}

BoxPosition boxAfterEnter(BoxPosition from, Restriction restriction)
{
    // Under North-South, boxes 6 to 8 already end the table; otherwise it ends from box 12 on.
    // With no restriction, box 13 of table 4 leads to box 0 of table 5. At table 25 the box still
    // returns to the start but the table stays.
    const int limit = restriction == Restriction::NorthSouth ? 9 : 15;
    BoxPosition to = from;
    if (from.box + 3 >= limit && to.table < lastTable) {
        ++to.table;
    }
    if (from.box <= 2) {
        to.box = 3;
    } else if (from.box <= 5) {
        to.box = 6;
    } else if (from.box <= 8) {
        to.box = restriction == Restriction::NorthSouth ? 0 : 9;
    } else if (from.box <= 11) {
        to.box = firstStopBox;
    } else {
        to.box = restriction == Restriction::EastWest ? 6 : 0;
    }
    return to;
}

Restriction nextRestriction(Restriction restriction)
{
    switch (restriction) {
    case Restriction::None:
        return Restriction::NorthSouth;
    case Restriction::NorthSouth:
        return Restriction::EastWest;
    case Restriction::EastWest:
        break;
    }
    return Restriction::None;
}

bool isClubMember(int attributeByte)
{
    return (attributeByte & 4) != 0;
}

double entryFeeTotal(const platform::basic::Array1<int>& inscrits, const std::vector<int>& attributes,
                     double memberPrice, double otherPrice)
{
    double total = 0;
    const long last = std::min<long>(100, inscrits.upper());
    for (long slot = 1; slot <= last; ++slot) {
        const int record = inscrits(slot);
        if (record < 1) {
            continue;
        }
        // The size test must come before the lookup, as a record may lie beyond the loaded bytes.
        const bool member = static_cast<std::size_t>(record) < attributes.size() && isClubMember(attributes[record]);
        total += member ? memberPrice : otherPrice;
    }
    return total;
}

TypedNumber checkNameBoxNumber(std::string_view typed, std::string_view mode, int clubRecords)
{
    const double number = platform::basic::val(typed);
    // Zero and negative values pass as names here, whereas the licence box refuses negatives.
    if (number <= 0) {
        return {};
    }
    if (!whole(number)) {
        return refused(cp1252("NUMERO NON VALIDE : UN NOMBRE ENTIER EST ATTENDU"));
    }
    if (mode == "C") {
        if (number > clubRecords) {
            return refused("NUMERO DE CLUB HORS LIMITES (1 A " + std::to_string(clubRecords) + ")");
        }
        return {};
    }
    // Any mode but "C" is held to the licence limit, even when the number exceeds clubRecords.
    if (number > highestLicence) {
        return refused(cp1252("NUMERO FFB HORS LIMITES (7 CHIFFRES AU PLUS)"));
    }
    return {};
}

TypedNumber checkLicenceNumber(std::string_view typed)
{
    const double number = platform::basic::val(typed);
    if (number < 0 || number > highestLicence || !whole(number)) {
        return refused(cp1252("NUMERO FFB HORS LIMITES (7 CHIFFRES AU PLUS)"));
    }
    return {};
}

TypedNumber checkStrengthNumber(std::string_view typed)
{
    // The handicap reads the index from the player file: a value outside
    // 20..100 would change every later handicap of the player.
    if (platform::basic::trim(typed).empty()) {
        return {};
    }
    // Blank text has already returned: its value 0 would be refused here.
    const double number = platform::basic::val(typed);
    if (number < lowestStrength || number > highestStrength || !whole(number)) {
        return refused(cp1252("INDICE DE VALEUR HORS LIMITES (20 A 100)"));
    }
    return {};
}

int shownStrength(int code)
{
    // Codes above the range also fall to the lowest index, not to the highest: 150 gives 20.
    return code < lowestStrength || code > highestStrength ? lowestStrength : code;
}

std::string monthName(int month)
{
    static const std::string names[]
        = {"janvier", "février"_cp1252, "mars",      "avril",   "mai",      "juin",
           "juillet", "août"_cp1252,    "septembre", "octobre", "novembre", "décembre"_cp1252};
    if (month < 1 || month > 12) {
        return {};
    }
    return names[month - 1];
}

std::string sheetTitle(std::string_view slotName, std::string_view date)
{
    namespace b = platform::basic;
    // The month starts at character 4, counted from 1: "03" gives 3, hence "mars". A month outside
    // 1 to 12 leaves only its name blank in the title.
    const int month = b::cint(b::val(b::mid(date, 4, 2)));
    return "SEANCE  du  " + std::string(slotName) + "  " + b::left(date, 2) + "  " + monthName(month) + "  "
        + b::right(date, 4);
}

std::string nameColumnTitle(std::string_view mode)
{
    if (mode == "C") {
        return "    NOM ou N° de CLUB "_cp1252;
    }
    if (mode == "F") {
        return "    NOMS ou N° F.F.B.  "_cp1252;
    }
    return " NOMS / N°FFB / N° CLUB"_cp1252;
}

} // namespace inscriptionm
