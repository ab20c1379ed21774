#include "registration/marathon.h"

#include "core/reports/reportfailure.h"
#include "core/session/allornothing.h"
#include "core/session/dates.h"
#include "core/session/registrationfiles.h"
#include "core/session/registrations.h"
#include "core/session/sectionstate.h"
#include "shell/provisional.h"

#include "platform/basic/numbers.h"
#include "platform/ui/messagebox.h"

#include <optional>
#include <string>
#include <vector>

namespace inscriptionm {

namespace {

namespace ui = platform::ui;

constexpr int lastTable = marathonSlots / 4;

enum Line
{
    NorthSouth = 0,
    EastWest = 2,
};

// A line of a section of round 0.
struct From
{
    int section;
    Line line;
};

// A section of a round: its North-South seats take `ns`, its East-West
// seats `ew`, table by table, each pair keeping its seats in order.
MarathonSlots recombine(const std::array<MarathonSlots, 4>& zero, From ns, From ew)
{
    MarathonSlots slots(marathonSlots + 1, 0);
    for (int t = 1; t <= lastTable; ++t) {
        const int base = 4 * t - 3;
        for (int k = 0; k <= 1; ++k) {
            slots[static_cast<std::size_t>(base + k)]
                = zero[static_cast<std::size_t>(ns.section)][static_cast<std::size_t>(base + ns.line + k)];
            slots[static_cast<std::size_t>(base + 2 + k)]
                = zero[static_cast<std::size_t>(ew.section)][static_cast<std::size_t>(base + ew.line + k)];
        }
    }
    return slots;
}

// One section alone: the pairs of the tables of one parity (1 odd, 0 even)
// change sides.
MarathonSlots swapTables(const MarathonSlots& zero, int parity)
{
    MarathonSlots slots = zero;
    for (int t = 1; t <= lastTable; ++t) {
        if (t % 2 != parity) {
            continue;
        }
        const std::size_t base = static_cast<std::size_t>(4 * t - 3);
        std::swap(slots[base], slots[base + 2]);
        std::swap(slots[base + 1], slots[base + 3]);
    }
    return slots;
}

// Round 0 as carried: 30 tables, the 31st empty.
std::array<MarathonSlots, 4> carried(const std::array<MarathonSlots, 4>& roundZero)
{
    std::array<MarathonSlots, 4> zero;
    for (std::size_t s = 0; s < zero.size(); ++s) {
        zero[s].assign(marathonSlots + 1, 0);
        for (std::size_t i = 1; i <= marathonCarriedSlots && i < roundZero[s].size(); ++i) {
            zero[s][i] = roundZero[s][i];
        }
    }
    return zero;
}

} // namespace

std::vector<MarathonRound> marathonRounds(int sections, const std::array<MarathonSlots, 4>& roundZero)
{
    const std::array<MarathonSlots, 4> z = carried(roundZero);
    switch (sections) {
    case 1:
        return {
            {2, 1, swapTables(z[1], 1)},
            {3, 1, swapTables(z[1], 0)},
        };
    case 2:
        return {
            {2, 1, recombine(z, {1, NorthSouth}, {2, NorthSouth})},
            {2, 2, recombine(z, {2, EastWest}, {1, EastWest})},
            {3, 1, recombine(z, {1, NorthSouth}, {2, EastWest})},
            {3, 2, recombine(z, {2, NorthSouth}, {1, EastWest})},
        };
    case 3:
        // In round 3 every line meets a line it has not met yet, and each
        // line of round 0 is seated once: section 1 takes the East-West
        // pairs of section 2 at North-South.
        return {
            {2, 1, recombine(z, {1, NorthSouth}, {3, EastWest})},
            {2, 2, recombine(z, {1, EastWest}, {2, NorthSouth})},
            {2, 3, recombine(z, {2, EastWest}, {3, NorthSouth})},
            {3, 1, recombine(z, {2, EastWest}, {1, NorthSouth})},
            {3, 2, recombine(z, {3, EastWest}, {1, EastWest})},
            {3, 3, recombine(z, {2, NorthSouth}, {3, NorthSouth})},
        };
    default:
        return {};
    }
}

namespace {

void select(int round, int section)
{
    state::tableinscrits.tourmarathon = round;
    state::tableinscrits.tour = lesfichiers::roundText(round);
    state::definitionsection.section = std::to_string(section);
    state::tournoi.sectioninscription = section;
}

bool save()
{
    const platform::Status saved = lesfichiers::sauveinscrits();
    if (!saved) {
        divers::reportFailure("ENREGISTREMENT DU TOUR " + state::tableinscrits.tour + " DE LA SECTION "
                                  + state::definitionsection.section + " IMPOSSIBLE",
                              saved.error());
    }
    return static_cast<bool>(saved);
}

} // namespace

namespace {

// The registration file of a round and section in the current slot.
std::string registrationFile(int round, int section)
{
    return lesfichiers::registrationFileName(lesfichiers::roundText(round), std::to_string(section));
}

// The registration files of every round and section a marathon may write,
// in the current slot.
std::vector<std::string> marathonFiles()
{
    std::vector<std::string> files;
    for (int round = 1; round <= 3; ++round) {
        for (int section = 1; section <= 3; ++section) {
            files.push_back(registrationFile(round, section));
        }
    }
    return files;
}

// Writes the rounds; false when a save failed (told).
bool writeRounds()
{
    state::Registrations& r = state::tableinscrits;
    const int sections = platform::basic::cint(platform::basic::val(state::definitionsection.section));
    std::array<MarathonSlots, 4> zero;
    for (int s = 3; s >= 1; --s) {
        select(0, s);
        lesfichiers::chargeinscrits();
        select(1, s);
        if (!save()) {
            return false;
        }
        MarathonSlots& slots = zero[static_cast<std::size_t>(s)];
        slots.assign(marathonSlots + 1, 0);
        for (int i = 1; i <= marathonCarriedSlots && i <= r.inscrits.upper(); ++i) {
            slots[static_cast<std::size_t>(i)] = r.inscrits(i);
        }
    }
    r.tourmarathon = 0;
    r.tour.clear();
    for (const MarathonRound& round : marathonRounds(sections, zero)) {
        for (long i = 1; i <= r.inscrits.upper(); ++i) {
            r.inscrits(i) = i <= marathonSlots ? round.slots[static_cast<std::size_t>(i)] : 0;
        }
        select(round.round, round.section);
        if (!save()) {
            return false;
        }
    }
    return true;
}

} // namespace

bool creemarathon()
{
    // The sheet's registrations and every round drawn from them are
    // written, or none: a cut never leaves a marathon with some rounds
    // drawn and others not, nor the sheet's own file half written.
    std::vector<std::string> files = marathonFiles();
    const int shownSection = platform::basic::cint(platform::basic::val(state::definitionsection.section));
    files.push_back(registrationFile(state::tableinscrits.tourmarathon, shownSection));
    // What the sheet shows, given back when the marathon is not made: its
    // registrations stay on the screen as typed, to be saved as usual.
    state::Registrations& r = state::tableinscrits;
    const platform::basic::Array1<int> shown = r.inscrits;
    const int shownRound = r.tourmarathon;
    auto giveBack = [&] {
        r.inscrits = shown;
        select(shownRound, shownSection);
    };
    std::optional<platform::files::FileJournal> journal = lesfichiers::beginAllOrNothing(
        lesfichiers::sessionOperation("LE PASSAGE EN MARATHON", state::datesseance.dateseance), files);
    if (!journal) {
        giveBack();
        return false;
    }
    if (!save() || !writeRounds()) {
        // The failure was told; its box ends with the files put back. A
        // put-back cut short is finished by the next start-up.
        (void)journal->rollback();
        divers::reportText(lesfichiers::cancelledText(*journal));
        giveBack();
        return false;
    }
    if (!lesfichiers::endAllOrNothing(*journal)) {
        giveBack();
        return false;
    }
    return true;
}

} // namespace inscriptionm
