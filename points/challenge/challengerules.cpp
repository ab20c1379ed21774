/*
 * Maps stored option values and typed letters to valid challenge settings and labels, keeping no
 * state of its own. Stored numbers out of range and blank period texts fall back to defaults, so
 * callers can use the results without checking them again.
 */
#include "points/challenge/challengerules.h"

#include "core/session/dates.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/strings.h"

#include <algorithm>

namespace challenge {

namespace {

using platform::basic::cp1252;

// Both marks have ten characters like a dd/mm/yyyy date, so periodKey can cut them in the same
// way.
constexpr char allStart[] = "0000000000";
constexpr char allEnd[] = "9999999999";

} // namespace

int storedSlotType(int stored)
{
    return stored >= 1 && stored <= 17 ? stored : 1;
}

int storedBestCount(int stored)
{
    return stored >= 1 && stored <= 365 ? stored : 1;
}

int storedPlannedSessions(int stored)
{
    return stored >= 0 && stored <= 365 ? stored : 0;
}

std::optional<int> slotTypeAfter(int type, const std::string& letter)
{
    if (letter == "+") {
        // The step is clamped: 14 stays at 14, and 16 goes to 17, then back to 14.
        return std::clamp(type + 1, 1, 14);
    }
    if (letter == "-") {
        return std::clamp(type - 1, 1, 14);
    }
    if (letter == "A") {
        return 16;
    }
    if (letter == "S") {
        return 17;
    }
    if (letter == "T") {
        return 15;
    }
    // An empty result tells an ignored key from a step that changes nothing, such as "+" at 14.
    return std::nullopt;
}

std::string slotTypeLabel(int type)
{
    switch (type) {
    case 15:
        return cp1252("Après-midi et Soirs");
    case 16:
        return cp1252("Toutes les après-midi");
    case 17:
        return "Tous les Soirs";
    default:
        return divers::slotName(type);
    }
}

Period periodOf(const std::string& storedStart, const std::string& storedEnd)
{
    namespace b = platform::basic;
    Period p;
    // Each end is defaulted separately, so a period may be open on one side only.
    p.start = b::trim(storedStart).empty() ? std::string(allStart) : storedStart;
    p.end = b::trim(storedEnd).empty() ? std::string(allEnd) : storedEnd;
    if (p.start == allStart && p.end == allEnd) {
        p.label = "TOUTES PERIODES";
        p.titre = p.label;
    } else {
        p.label = p.start + " au " + p.end;
        p.titre = " Periode  du " + p.label + " ";
    }
    return p;
}

} // namespace challenge
