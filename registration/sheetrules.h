#pragma once

#include "platform/basic/arrays.h"

#include <string>
#include <string_view>
#include <vector>

// The rules of the registration sheet that need no screen: where Enter sends
// the input, which boxes the North-South/East-West restriction switches off,
// the entry-fee total, the numbers a box accepts and the texts of the sheet.
namespace inscriptionm {

// The fifteen entry boxes: three per player (name or number, licence,
// strength index) for North, South, East and West, then three invisible stop
// boxes that end a table.
inline constexpr int boxCount = 15;
inline constexpr int firstStopBox = 12;
inline constexpr int lastTable = 25;

enum class Restriction
{
    None,
    NorthSouth, // only North and South are typed: East-West boxes are inactive
    EastWest,   // only East and West are typed
};

// The seat (1 North .. 4 West) of a box 0..11; 0 for the stop boxes.
int seatOfBox(int box);
// The kind of a box 0..11: 1 name or number, 2 licence, 3 strength index.
int kindOfBox(int box);
// Whether typing in the box is ignored under the restriction.
bool boxInactive(int box, Restriction restriction);

// Where the input goes on Enter from a box: the next player's name box, the
// stop box after West, and from there the next table (which never goes past
// table 25).
struct BoxPosition
{
    int box = 0;
    int table = 1;
};
BoxPosition boxAfterEnter(BoxPosition from, Restriction restriction);

// The next restriction of the F12 cycle: none, North-South, East-West.
Restriction nextRestriction(Restriction restriction);

// Whether a club member: bit C (value 4) of his address attribute byte; a
// blank byte (32) has it clear.
bool isClubMember(int attributeByte);

// The entry fees of slots 1..100 of inscrits: the member price for a player
// whose attribute byte (attributes[record]) marks him a club member, else the
// non-member price. A record with no byte loaded (created after the bytes
// were read) has a blank address record: he pays the non-member price.
double entryFeeTotal(const platform::basic::Array1<int>& inscrits, const std::vector<int>& attributes,
                     double memberPrice, double otherPrice);

// A number typed in a box, once checked against the range of its field.
struct TypedNumber
{
    bool inRange = true; // false: refuse it, store nothing
    std::string message; // the director's message when refused
};

// A number typed in a name or number box in entry mode "A", "C" or "F":
// a whole club number 1..clubRecords ("C", or "A" up to the record count), or
// a licence 1..9999999. Text that is no number is a name and always passes.
TypedNumber checkNameBoxNumber(std::string_view typed, std::string_view mode, int clubRecords);
// A licence typed in a licence box: 0..9999999 (0 or a blank removes it).
TypedNumber checkLicenceNumber(std::string_view typed);
// The range of a strength index.
inline constexpr int lowestStrength = 20;
inline constexpr int highestStrength = 100;

// A strength index typed in its box: a whole number 20..100; a blank box
// passes (it stores the lowest index, as an unknown index reads).
TypedNumber checkStrengthNumber(std::string_view typed);

// The strength index shown and stored for a code: below 20 or above 100 is 20.
int shownStrength(int code);

// The French name of month 1..12 ("janvier" .. "décembre"); empty otherwise.
std::string monthName(int month);

// The sheet's title: "SEANCE  du  " slot name, day, month name and year of a
// date written dd/mm/yyyy.
std::string sheetTitle(std::string_view slotName, std::string_view date);

// The heading of the name column by entry mode: "C", "F", anything else "A".
std::string nameColumnTitle(std::string_view mode);

} // namespace inscriptionm
