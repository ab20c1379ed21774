#pragma once

#include <optional>
#include <string>

// The small rules of the challenge screen that need no screen: the slot type
// an answer of its first line gives, the labels of a slot type and of the
// period.
namespace challenge {

// The slot type stored (1..17), any other value (a never-written field reads
// 8224) taken as 1.
int storedSlotType(int stored);

// The number of best results stored, outside 1..365 taken as 1.
int storedBestCount(int stored);

// The planned number of sessions stored, outside 0..365 (a never-written
// field) taken as 0.
int storedPlannedSessions(int stored);

// The slot type after an answer letter of the first line: "+" and "-" step
// the current slot within 1..14 (a gathering type 15..17 steps to 14), "A"
// gives 16 (every afternoon), "S" 17 (every evening), "T" 15 (both); any
// other key changes nothing.
std::optional<int> slotTypeAfter(int type, const std::string& letter);

// The label of a slot type: the slot's name for 1..14, the gathering's for
// 15..17.
std::string slotTypeLabel(int type);

// The period as stored: a start of "0000000000" and an end of "9999999999"
// mean every period; a field never written (blanks) is read the same way.
struct Period
{
    std::string start; // dd/mm/yyyy or "0000000000"
    std::string end;   // dd/mm/yyyy or "9999999999"
    std::string label; // start " au " end, or "TOUTES PERIODES"
    std::string titre; // the prompt screen's title
};
Period periodOf(const std::string& storedStart, const std::string& storedEnd);

} // namespace challenge
