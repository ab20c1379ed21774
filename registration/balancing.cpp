/*
 * Gathers the pairs registered for one session, ranks them by strength and deals them out again
 * over one to three sections. equilibrage loads each section through the shared registration
 * state, balanceSections computes the new seating without touching that state, and writeBalance
 * stores it through a journal covering all the files concerned. Since loading and saving depend on
 * the current section, round and date, equilibrage sets the first two and restores them at the
 * end, while cellOfSession puts the date back when a heading replaces it.
 */
#include "registration/balancing.h"

#include "core/players/clubfile.h"
#include "core/players/playerstate.h"
#include "core/session/allornothing.h"
#include "core/session/dates.h"
#include "core/session/registrationfiles.h"
#include "core/session/registrations.h"
#include "core/session/sessioncells.h"
#include "core/session/sectionstate.h"

#include "platform/basic/numbers.h"
#include "platform/files/numberedfile.h"
#include "platform/ui/messagebox.h"

#include <optional>
#include <utility>

namespace inscriptionm {

namespace {

namespace ui = platform::ui;

constexpr int maxSectionsRead = 8;

// For each number of sections, the ranks seated at tables 1 to 16 of each
// line: section 1 North-South, section 1 East-West, section 2 ...
using Sequence = std::array<int, balancedTables>;
// Each line holds exactly one rank from every block of 2 x groups consecutive ranks, with the
// blocks in the same table order in all lines. Keeping only the ranks up to a multiple of 2 x
// groups therefore leaves lines of equal length, and the two pairs meeting at a table come from
// the same block. With two sections, ranks 1 to 4 share out as 1, 4, 3, 2 over the four lines. Any
// edit to these rows must keep both properties.
const std::vector<Sequence>& sequences(int groups)
{
    static const std::vector<Sequence> one = {
        {1, 17, 16, 32, 4, 29, 13, 20, 5, 21, 12, 28, 8, 25, 9, 24},
        {2, 18, 15, 31, 3, 30, 14, 19, 6, 22, 11, 27, 7, 26, 10, 23},
    };
    static const std::vector<Sequence> two = {
        {1, 33, 32, 64, 8, 57, 25, 40, 9, 41, 24, 56, 16, 49, 17, 48},
        {4, 36, 29, 61, 5, 60, 28, 37, 12, 44, 21, 53, 13, 52, 20, 45},
        {3, 35, 30, 62, 6, 59, 27, 38, 11, 43, 22, 54, 14, 51, 19, 46},
        {2, 34, 31, 63, 7, 58, 26, 39, 10, 42, 23, 55, 15, 50, 18, 47},
    };
    static const std::vector<Sequence> three = {
        {1, 49, 48, 96, 12, 85, 37, 60, 13, 61, 36, 84, 24, 73, 25, 72},
        {6, 54, 43, 91, 7, 90, 42, 55, 18, 66, 31, 79, 19, 78, 30, 67},
        {3, 51, 46, 94, 10, 87, 39, 58, 15, 63, 34, 82, 22, 75, 27, 70},
        {4, 52, 45, 93, 9, 88, 40, 57, 16, 64, 33, 81, 21, 76, 28, 69},
        {5, 53, 44, 92, 8, 89, 41, 56, 17, 65, 32, 80, 20, 77, 29, 68},
        {2, 50, 47, 95, 11, 86, 38, 59, 14, 62, 35, 83, 23, 74, 26, 71},
    };
    return groups == 1 ? one : groups == 2 ? two : three;
}

// Where the pairs beyond the even spread go: for each of them, from rank
// P - R + 1 to P, the section and the line (0 North-South, 1 East-West).
struct Extra
{
    int section;
    int line;
};
// The remainder is less than the number of lines, so 2 or 3 arises only with at least two sections
// and 4 or 5 only with three: the section named here is always one being filled. A remainder of 0
// gives an empty list.
std::vector<Extra> extras(int groups, int remainder)
{
    switch (remainder) {
    case 1:
        return {{1, 1}};
    case 2:
        return {{1, 0}, {1, 1}};
    case 3:
        return {{1, 1}, {2, 0}, {2, 1}};
    case 4:
        return {{1, 0}, {1, 1}, {2, 0}, {2, 1}};
    case 5:
        return {{1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}};
    default:
        break;
    }
    (void)groups;
    return {};
}

// The tables shown: a half table for a pair alone in its line, a whole one
// for two extra pairs facing each other.
void countExtraTables(Balance& b, const std::vector<Extra>& added)
{
    std::array<std::array<int, 2>, 4> lines{};
    for (const Extra& e : added) {
        ++lines[static_cast<std::size_t>(e.section)][static_cast<std::size_t>(e.line)];
    }
    for (int s = 1; s <= 3; ++s) {
        const auto& line = lines[static_cast<std::size_t>(s)];
        // Lines of 0 and 1 extra pairs give 1 - 0.5 = 0.5 table, 1 and 1 give a whole table, 0 and
        // 0 add nothing.
        b.tables[static_cast<std::size_t>(s)] += std::max(line[0], line[1]) - (line[0] != line[1] ? 0.5 : 0.0);
    }
}

} // namespace

std::vector<int> strengthOrder(const std::vector<RegisteredPair>& pairs)
{
    const int count = static_cast<int>(pairs.size());
    std::vector<int> order(static_cast<std::size_t>(count) + 1);
    for (int p = 1; p <= count; ++p) {
        order[static_cast<std::size_t>(p)] = p;
    }
    auto strength
        = [&](int i) { return pairs[static_cast<std::size_t>(order[static_cast<std::size_t>(i)] - 1)].strength; };
    // Passes are repeated at the same gap until one exchanges nothing, and only then is the gap
    // halved; the last passes, at gap 1, guarantee the order. Strengths 10, 30, 20 give the order
    // 2, 3, 1. Equal pairs are not swapped with each other but may still change order through a
    // wider gap: 5, 5, 9, 1 gives 3, 2, 1, 4.
    int gap = count / 2;
    while (gap > 0) {
        bool exchanged = false;
        for (int i = 1; i + gap <= count; ++i) {
            if (strength(i) < strength(i + gap)) {
                std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(i + gap)]);
                exchanged = true;
            }
        }
        if (!exchanged) {
            gap /= 2;
        }
    }
    return order;
}

Balance balanceSections(const std::vector<RegisteredPair>& pairs)
{
    Balance b;
    const int count = static_cast<int>(pairs.size());
    // No pairs, or too many, return a Balance with groups 0 and no slots, so callers must not
    // index its slots before checking.
    if (count == 0 || count > maxBalancedPairs) {
        return b;
    }
    // 32 pairs fill one section and 33 open a second. With 35 pairs there are 2 sections and 4
    // lines, so 32 are spread, 8 a line, and 3 remain: rank 33 goes East-West in section 1, ranks
    // 34 and 35 face each other in section 2, and the tables shown are 8.5 and 9.
    b.groups = (count - 1) / 32 + 1;
    const int lines = 2 * b.groups;
    b.spread = lines * (count / lines);
    const int remainder = count - b.spread;
    for (int s = 1; s <= b.groups; ++s) {
        b.tables[static_cast<std::size_t>(s)] = static_cast<double>(b.spread) / lines;
    }
    const std::vector<Extra> added = extras(b.groups, remainder);
    countExtraTables(b, added);

    // placement[s][line]: the ranks of tables 1, 2, ... of that line.
    std::vector<std::array<std::vector<int>, 2>> placement(static_cast<std::size_t>(b.groups) + 1);
    const std::vector<Sequence>& table = sequences(b.groups);
    for (int s = 1; s <= b.groups; ++s) {
        for (int line = 0; line <= 1; ++line) {
            for (int rank : table[static_cast<std::size_t>(2 * (s - 1) + line)]) {
                if (rank <= b.spread) {
                    placement[static_cast<std::size_t>(s)][static_cast<std::size_t>(line)].push_back(rank);
                }
            }
        }
    }
    // Added after the even spread, when all lines have the same length, so extra pairs of one
    // section land at the same new table. A remainder exists only while lines are shorter than 16,
    // so no seventeenth table appears.
    for (int k = 0; k < remainder; ++k) {
        const Extra& e = added[static_cast<std::size_t>(k)];
        placement[static_cast<std::size_t>(e.section)][static_cast<std::size_t>(e.line)].push_back(b.spread + k + 1);
    }

    const std::vector<int> order = strengthOrder(pairs);
    // Seats start at 0, which stays as the empty-seat value for unused tables and for the missing
    // opponents of a lone pair.
    b.slots.assign(static_cast<std::size_t>(b.groups) + 1, std::vector<int>(lesfichiers::slotsPerSection + 1, 0));
    for (int s = 1; s <= b.groups; ++s) {
        std::vector<int>& slots = b.slots[static_cast<std::size_t>(s)];
        for (int line = 0; line <= 1; ++line) {
            const std::vector<int>& ranks = placement[static_cast<std::size_t>(s)][static_cast<std::size_t>(line)];
            for (std::size_t t = 0; t < ranks.size(); ++t) {
                const RegisteredPair& pair
                    = pairs[static_cast<std::size_t>(order[static_cast<std::size_t>(ranks[t])] - 1)];
                // t counts from 0 and each table takes four slots: the ninth table's East-West
                // pair (t = 8, line = 1) sits in slots 35 and 36.
                const std::size_t first = 4 * t + 1 + 2 * static_cast<std::size_t>(line);
                slots[first] = pair.first;
                slots[first + 1] = pair.second;
            }
        }
    }
    return b;
}

std::string balanceMessage(const Balance& balance, const std::string& crlf)
{
    std::string text;
    // Three lines are produced whatever the number of sections; an unused section shows its
    // initial 0.
    for (int s = 1; s <= 3; ++s) {
        text += "  Nb de table section " + std::to_string(s) + " = "
            + platform::basic::str(balance.tables[static_cast<std::size_t>(s)]) + "  " + crlf;
    }
    return text + crlf + "   APPUYEZ SUR UNE TOUCHE POUR LA SUITE";
}

std::string balancingOperation()
{
    return lesfichiers::sessionOperation("L'EQUILIBRAGE DES SECTIONS", state::datesseance.dateseance);
}

} // namespace inscriptionm

namespace inscriptionm {

namespace {

// Whether section s has a cell for the session's date: 0 none (no file, or
// an empty or reset cell), 1 yes, -1 a cell of another date.
int cellOfSession(int s)
{
    state::DatesSeance& dates = state::datesseance;
    // Copied because reading the heading can replace the shared date, which later steps and the
    // operation's name still need.
    const std::string wanted = dates.dateseance;
    state::fichierseance.basefichier = lesfichiers::registrationBase("", std::to_string(s));
    lesfichiers::ouvreins();
    if (state::fichierseance.etatfichier == 1) {
        return 0;
    }
    lesfichiers::lientete();
    platform::files::fileTable()[lesfichiers::sessionFileNumber].close();
    if (dates.dateseance != wanted) {
        dates.dateseance = wanted;
        return -1;
    }
    return state::fichierseance.etatfichier == 2 ? 0 : 1;
}

int strengthOf(int record)
{
    // Read as 0 to 255: taken from a signed byte, a strength above 127 would count as negative and
    // rank the pair last.
    return static_cast<unsigned char>(lesfichiers::readPlayerRecord(record).strength);
}

// Writes slots 1..104 as the registrations of section s, round 0.
platform::Status saveSection(int s, const std::vector<int>& slots)
{
    state::Array1<int>& inscrits = state::tableinscrits.inscrits;
    for (long i = 1; i <= inscrits.upper(); ++i) {
        // Places beyond the given slots are cleared, so nothing of the section loaded before
        // lingers, and an empty vector empties the whole section.
        inscrits(i) = i < static_cast<long>(slots.size()) ? slots[static_cast<std::size_t>(i)] : 0;
    }
    state::definitionsection.section = std::to_string(s);
    return lesfichiers::sauveinscrits();
}

// Writes the balanced sections and empties the sections read above them,
// as one: a cut among them would leave some pairs in two sections, or in
// none.
void writeBalance(const Balance& balance, const std::vector<int>& sectionsRead)
{
    std::vector<std::pair<int, std::vector<int>>> writes;
    for (int s = 1; s <= balance.groups; ++s) {
        writes.emplace_back(s, balance.slots[static_cast<std::size_t>(s)]);
    }
    // The pairs of a section read beyond those written now sit elsewhere.
    for (int s : sectionsRead) {
        // If sections 1, 2 and 4 held 60 pairs, two sections are written and section 4 must be
        // emptied, or its pairs would be registered twice.
        if (s > balance.groups) {
            writes.emplace_back(s, std::vector<int>());
        }
    }
    // The journal needs the full list of files before the first write, which is why the writes are
    // collected beforehand.
    std::vector<std::string> files;
    for (const auto& [s, slots] : writes) {
        files.push_back(lesfichiers::registrationFileName("", std::to_string(s)));
    }
    std::optional<platform::files::FileJournal> journal = lesfichiers::beginAllOrNothing(balancingOperation(), files);
    if (!journal) {
        return;
    }
    for (const auto& [s, slots] : writes) {
        // The first failed save cancels the whole operation and stops, so later sections are not
        // attempted.
        if (const platform::Status saved = saveSection(s, slots); !saved) {
            lesfichiers::cancelAllOrNothing(*journal, saved.error());
            return;
        }
    }
    (void)lesfichiers::endAllOrNothing(*journal); // a failure is told there
}

} // namespace

void equilibrage()
{
    state::Registrations& r = state::tableinscrits;
    const std::string keptSection = state::definitionsection.section;
    const int keptRound = r.tourmarathon;
    const std::string keptTour = r.tour;
    // Round 0 with an empty tour selects the registrations to read, and stays set until the
    // balanced sections are saved.
    r.tourmarathon = 0;
    r.tour.clear();

    std::vector<RegisteredPair> pairs;
    std::vector<int> sectionsRead;
    for (int s = 1; s <= maxSectionsRead; ++s) {
        const int cell = cellOfSession(s);
        if (cell < 0) {
            break; // a cell of another day: the sections read so far are balanced
        }
        if (cell == 0) {
            // A section without a cell is passed over, so a gap in the numbering does not hide the
            // sections after it.
            continue;
        }
        state::definitionsection.section = std::to_string(s);
        lesfichiers::chargeinscrits();
        // A copy with a fixed number of slots, zero-filled where the loaded array is shorter, as
        // appendPairs walks it two by two.
        std::vector<int> slots(lesfichiers::slotsPerSection + 1, 0);
        for (int i = 1; i <= lesfichiers::slotsPerSection && i <= r.inscrits.upper(); ++i) {
            slots[static_cast<std::size_t>(i)] = r.inscrits(i);
        }
        const std::size_t before = pairs.size();
        appendPairs(slots, strengthOf, pairs);
        // Only sections that gave pairs are remembered; one already empty needs no emptying later.
        if (pairs.size() > before) {
            sectionsRead.push_back(s);
        }
    }

    // Checked before any write, since balanceSections would return an empty Balance and
    // writeBalance would then empty every section read.
    if (pairs.size() > static_cast<std::size_t>(maxBalancedPairs)) {
        ui::msgBox("PLUS DE 96 PAIRES INSCRITES (" + std::to_string(pairs.size())
                       + ")\r\nEQUILIBRAGE IMPOSSIBLE : AUCUNE SECTION N'EST MODIFIEE",
                   ui::msgbox::Exclamation);
    } else if (!pairs.empty()) {
        const Balance balance = balanceSections(pairs);
        ui::msgBox(balanceMessage(balance, "\r\n"), ui::msgbox::OkOnly);
        writeBalance(balance, sectionsRead);
    }
    state::definitionsection.section = keptSection;
    r.tourmarathon = keptRound;
    r.tour = keptTour;
}

} // namespace inscriptionm
