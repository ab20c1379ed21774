#pragma once

#include "platform/basic/arrays.h"

#include <functional>
#include <string>
#include <vector>

// The list of the registered pairs of a section, table by table, as the
// director prints it from the registration sheet.
namespace inscriptionm {

// What the list shows of a club player.
struct ListedPlayer
{
    std::string name;     // 19 characters
    std::string licence;  // 7 characters
    int strengthCode = 0; // the code of his strength-index character
};

// What a line of the list shows between the brackets.
enum class ListedValue
{
    ClubNumber,
    StrengthIndex,
};

struct RegistrationListHeading
{
    std::string date;     // dd/mm/yyyy
    std::string slotName; // "lundi A.M.", ...
    std::string section;  // the section's number as text
    int round = 0;        // marathon round, 0 for none
};

// The lines of the list (without the final control line): the heading, a
// blank line, then for each table from 1 on its North-East and South-West
// lines (79 characters: number, "NS", name, [value], licence, "EO", name,
// [value], licence) and a blank line. The list ends at the first table whose
// North and East are both empty; it covers tables 1 to 40 at most. An empty
// seat shows blanks and the value 0000.
std::vector<std::string> registrationListLines(const RegistrationListHeading& heading,
                                               const platform::basic::Array1<int>& inscrits, ListedValue value,
                                               const std::function<ListedPlayer(int record)>& player);

// The name of the current session slot (numseance), empty outside the names.
std::string sessionSlotName();

// Writes the list of the current section (inscrits) into the spool, then
// the end-of-document line: flag 0 with the club numbers, 1 with the
// strength indexes. The caller opens the spool and sends it on.
void imprinscrits(int& flag);

} // namespace inscriptionm
