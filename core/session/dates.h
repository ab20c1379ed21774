#pragma once

#include "platform/basic/arrays.h"

#include <array>
#include <string>

// Session dates and slots: the tournament date, the slot (afternoon or
// evening of a weekday, or one of the extra slots) under which its files are
// kept, and the byte position of its cell in a row of a session file. The
// slot itself, numseance, is state::seance's.
namespace state {

// The current tournament date and what is derived from it.
struct DatesSeance
{
    DatesSeance();

    std::string dateseance;   // tournament date DD/MM/YYYY
    int annee = 1990;         // its year, never below 1990 after calculdate
    int mois = 1;             // its month 1..12
    int posseance = 1;        // 1-based byte position of the date's cell in a row
    int doublepas = 0;        // 1 when the file about to be used has 480-byte rows
    std::string datedujour;   // today DD/MM/YYYY, set at start-up
    int datedepuisseance = 0; // 1: the date chooser opens on dateseance instead of today, and sets it back to 0
    int dateabandonnee
        = 0; // 1 when the date chooser was left by Echap: date and slot as before, the caller writes nothing
    platform::basic::Array1<int> joursmois;              // days per month, 1..12 used (0..13)
    platform::basic::Array1<std::string> nomsseance;     // slot names, 1..14 filled (0..21)
    platform::basic::Array1<std::string> suffixesseance; // file-name suffixes "01".."20" (0..20)
};

extern DatesSeance datesseance;

} // namespace state

namespace divers {

// Where a date's sessions are filed, as computed from its text.
struct DateCell
{
    int day = 0;
    int month = 0;
    int year = 0;        // the year counted, 1990 for anything earlier
    int slot = 0;        // afternoon slot of the weekday: 1, 3, ..., 13
    int position = 0;    // 1-based byte position of the cell within a row
    bool usable = false; // false for an empty, unreadable or impossible date
};

// Days of each month of year (index 1..12; index 0 unused). Every year
// divisible by 4 has a 29-day February.
std::array<int, 13> monthLengths(int year);

// The slot and cell of a date written DD/MM/YYYY. Fields are read by
// position: the day from the start, the month from characters 4-5, the year
// from the last four. With doublepas = 1 an even year's cell lies 240 bytes
// further, in the second half of a 480-byte row.
DateCell cellOfDate(const std::string& date, int doublepas);

// The French name of a slot 1..14 ("lundi A.M." ... "dimanche SOIR").
std::string slotName(int slot);

// The two-digit file-name suffix of a slot 1..20 ("01".."20").
std::string slotSuffix(int slot);

// Sets annee, mois, joursmois, state::seance.numseance (the afternoon slot)
// and posseance from dateseance and doublepas; an unusable date is first
// replaced by today.
void calculdate();

// Sets dateseance to today and annee to this year.
void datejour();

// Start-up set-up: the legal-score lists, today's date, the slot names and
// the slot suffixes.
void initdivers();

} // namespace divers
