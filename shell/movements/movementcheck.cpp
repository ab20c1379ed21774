#include "shell/movements/movementcheck.h"

#include "platform/basic/numbers.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <utility>

namespace movements {

namespace {

// One line of a set as the checker sees it: pair numbers without the offset.
struct Line
{
    bool present = false;
    int round = 0;
    std::vector<int> ns; // one number, or North and South
    std::vector<int> ew; // one number, or East and West

    bool played() const { return present && ns[0] != 0 && ew[0] != 0; }
};

using SetLines = std::vector<Line>; // index = line within the section (0 unused)

// Seats of an individual line, and the two sides of a pair line, each get a
// range of identities so that a number on one side is another competitor
// than the same number on the other side.
constexpr int seatSpan = 1000;

std::vector<int> decode(int stored, int offset, bool individual)
{
    if (stored == 0) {
        return individual ? std::vector<int>{0, 0} : std::vector<int>{0};
    }
    if (individual) {
        return {stored % 120 - offset, stored / 120 - offset};
    }
    return {stored - offset};
}

// The lines of every set, from the first board of each set; the Trophee
// marker line is left out.
std::vector<SetLines> linesBySet(const Movement& movement, int perSet, int offset, bool individual)
{
    std::vector<SetLines> sets;
    for (const Store& entry : movement.stores) {
        if (entry.marker || entry.set < 1 || entry.board != (entry.set - 1) * perSet + 1) {
            continue;
        }
        const int line = entry.line - offset;
        if (line < 0) {
            continue;
        }
        if (sets.size() <= static_cast<std::size_t>(entry.set)) {
            sets.resize(static_cast<std::size_t>(entry.set) + 1);
        }
        SetLines& lines = sets[static_cast<std::size_t>(entry.set)];
        if (lines.size() <= static_cast<std::size_t>(line)) {
            lines.resize(static_cast<std::size_t>(line) + 1);
        }
        Line& cell = lines[static_cast<std::size_t>(line)];
        cell.ns = decode(entry.ns, offset, individual);
        cell.ew = decode(entry.ew, offset, individual);
        cell.present = entry.ns != 0 || entry.ew != 0;
        cell.round = entry.round;
    }
    return sets;
}

// Identities of the competitors of a played line.
std::vector<int> competitors(const Line& line, const Shape& shape)
{
    if (shape.individual) {
        return {line.ns[0], seatSpan + line.ns[1], 2 * seatSpan + line.ew[0], 3 * seatSpan + line.ew[1]};
    }
    if (shape.oneField) {
        return {line.ns[0], line.ew[0]};
    }
    return {line.ns[0], seatSpan + line.ew[0]};
}

std::vector<int> expectedCompetitors(const Shape& shape)
{
    std::vector<int> all;
    if (shape.individual) {
        for (int seat = 0; seat < 4; ++seat) {
            for (int p = 1; p <= shape.maxNs; ++p) {
                all.push_back(seat * seatSpan + p);
            }
        }
    } else if (shape.oneField) {
        for (int p = 1; p <= shape.maxNs; ++p) {
            all.push_back(p);
        }
    } else {
        for (int p = 1; p <= shape.maxNs; ++p) {
            all.push_back(p);
        }
        for (int p = 1; p <= shape.maxEw; ++p) {
            all.push_back(seatSpan + p);
        }
    }
    return all;
}

std::pair<long, long> meetingKey(const Line& line, const Shape& shape)
{
    if (shape.individual) {
        return {line.ns[0] * 1000L + line.ns[1], line.ew[0] * 1000L + line.ew[1]};
    }
    if (shape.oneField) {
        return std::minmax<long>(line.ns[0], line.ew[0]);
    }
    return {line.ns[0], line.ew[0]};
}

bool inRange(const std::vector<int>& numbers, int upper)
{
    return std::all_of(numbers.begin(), numbers.end(), [upper](int n) { return n >= 1 && n <= upper; });
}

class Checker
{
public:
    Checker(const state::DefinitionSection& definition, const Movement& movement, int offset)
        : m_def(definition)
        , m_movement(movement)
        , m_shape(expectedShape(definition, movement))
    {
        const int perSet = std::max(1, definition.donnesparposition);
        m_sets = linesBySet(movement, perSet, offset, m_shape.individual);
        m_setsInSection = (movement.nbdonnes + perSet - 1) / perSet;
    }

    std::vector<Problem> run();

private:
    void add(Fault fault, int set, int line, int number, int round = 0)
    {
        m_problems.push_back({fault, set, line, number, round});
    }
    void checkLine(int set, int line, const Line& cell);
    void checkSet(int set, const SetLines& lines);
    void checkRoundsAndMeetings();
    void checkIdleRounds(const std::map<int, std::set<int>>& byRound, const std::map<int, int>& tablesUsed);
    void checkCoverage();
    void checkReturnMatches(int set, const SetLines& lines);
    bool balancedShortfall() const;

    const state::DefinitionSection& m_def;
    const Movement& m_movement;
    Shape m_shape;
    std::vector<SetLines> m_sets;
    int m_setsInSection = 0;
    int m_totalPlayed = 0;
    std::map<int, int> m_plays; // competitor -> sets played
    std::vector<Problem> m_problems;
};

std::vector<Problem> Checker::run()
{
    if (m_movement.result == BuildResult::Overflow) {
        add(Fault::BoardOverflow, 0, 0, m_movement.highestBoard);
    }
    if (!m_shape.known) {
        add(Fault::UnknownMovement, 0, 0, 0);
        return m_problems;
    }
    const int setCount = std::max<int>(m_setsInSection, static_cast<int>(m_sets.size()) - 1);
    for (int s = 1; s <= setCount; ++s) {
        const SetLines empty;
        checkSet(s, static_cast<std::size_t>(s) < m_sets.size() ? m_sets[static_cast<std::size_t>(s)] : empty);
    }
    checkRoundsAndMeetings();
    checkCoverage();
    for (std::size_t s = 1; s < m_sets.size(); ++s) {
        checkReturnMatches(static_cast<int>(s), m_sets[s]);
    }
    return m_problems;
}

// A team event scores a board by comparing each line with the line where the
// same two teams sit the other way round: the IMP computation takes, for the
// k-th played line of the first half, line rounds + 1 - k ("P", "A"), or looks
// the return match up ("R"). A line without it would be scored against
// another match.
void Checker::checkReturnMatches(int set, const SetLines& lines)
{
    auto isReturn = [&lines](std::size_t l, std::size_t m) {
        return m < lines.size() && lines[m].played() && lines[m].ns[0] == lines[l].ew[0]
            && lines[m].ew[0] == lines[l].ns[0];
    };
    if (m_shape.facingByTeams) {
        for (std::size_t l = 1; l < lines.size(); ++l) {
            bool found = false;
            for (std::size_t m = 1; m < lines.size() && !found; ++m) {
                found = lines[l].played() && isReturn(l, m);
            }
            if (lines[l].played() && !found) {
                add(Fault::NoReturnMatch, set, static_cast<int>(l), lines[l].ns[0]);
            }
        }
    }
    if (!m_shape.facingByPlace) {
        return;
    }
    const int rounds = m_movement.nbpositions;
    // Half the rounds, a half to the even neighbour, as the computation counts.
    const int half = platform::basic::cint(rounds / 2.0);
    int k = 1;
    for (int l = 1; l <= half && static_cast<std::size_t>(l) < lines.size(); ++l) {
        if (!lines[static_cast<std::size_t>(l)].present || lines[static_cast<std::size_t>(l)].ns[0] == 0) {
            continue;
        }
        const int facing = rounds + 1 - k;
        if (facing < 1 || !isReturn(static_cast<std::size_t>(l), static_cast<std::size_t>(facing))) {
            add(Fault::NoReturnMatch, set, l, lines[static_cast<std::size_t>(l)].ns[0]);
        }
        ++k;
    }
}

void Checker::checkLine(int set, int line, const Line& cell)
{
    const bool restLine = !cell.played();
    if (restLine && !m_shape.restLinesAllowed) {
        add(Fault::NumberOutOfRange, set, line, 0);
        return;
    }
    const bool nsOk = (restLine && cell.ns[0] == 0) || inRange(cell.ns, m_shape.maxNs);
    const bool ewOk = (restLine && cell.ew[0] == 0) || inRange(cell.ew, m_shape.maxEw);
    if (!nsOk || !ewOk) {
        add(Fault::NumberOutOfRange, set, line, nsOk ? cell.ew[0] : cell.ns[0]);
        return;
    }
    if (!restLine && m_shape.sameNumberingBothSides && cell.ns[0] == cell.ew[0]) {
        add(Fault::PairMeetsItself, set, line, cell.ns[0]);
    }
}

void Checker::checkSet(int set, const SetLines& lines)
{
    int plays = 0;
    int present = 0;
    int lastPresent = 0;
    std::set<int> onThisBoard;
    for (std::size_t l = 1; l < lines.size(); ++l) {
        const Line& cell = lines[l];
        if (!cell.present) {
            continue;
        }
        ++present;
        lastPresent = static_cast<int>(l);
        checkLine(set, lastPresent, cell);
        if (!cell.played()) {
            continue;
        }
        ++plays;
        for (int id : competitors(cell, m_shape)) {
            ++m_plays[id];
            if (!onThisBoard.insert(id).second) {
                add(Fault::BoardPlayedTwice, set, lastPresent, id % seatSpan);
            }
        }
    }
    if (lastPresent != present) {
        add(Fault::LinesNotContiguous, set, 0, present);
    }
    m_totalPlayed += plays;
    if (set > m_setsInSection) {
        if (present > 0) {
            add(Fault::BoardBeyondSection, set, 0, set * m_def.donnesparposition);
        }
        return;
    }
    if (plays < m_shape.minPlays || plays > m_shape.maxPlays) {
        add(Fault::WrongPlayCount, set, 0, plays);
    }
}

void Checker::checkRoundsAndMeetings()
{
    std::map<int, std::set<int>> byRound;
    std::map<int, int> tablesUsed; // round -> lines played in it
    std::map<std::pair<long, long>, int> meetings;
    for (std::size_t s = 1; s < m_sets.size(); ++s) {
        const SetLines& lines = m_sets[s];
        for (std::size_t l = 1; l < lines.size(); ++l) {
            const Line& cell = lines[l];
            if (!cell.played()) {
                continue;
            }
            if (cell.round > 0) {
                ++tablesUsed[cell.round];
                std::set<int>& inRound = byRound[cell.round];
                for (int id : competitors(cell, m_shape)) {
                    if (!inRound.insert(id).second) {
                        add(Fault::TwiceInOneRound, static_cast<int>(s), static_cast<int>(l), id % seatSpan);
                    }
                }
            }
            if (m_shape.meetingsMayRepeat) {
                continue;
            }
            const int occasion = cell.round > 0 ? cell.round : -static_cast<int>(s);
            const auto [it, isNew] = meetings.emplace(meetingKey(cell, m_shape), occasion);
            if (!isNew && it->second != occasion) {
                add(Fault::RepeatedMeeting, static_cast<int>(s), static_cast<int>(l), cell.ns[0]);
            }
        }
    }
    checkIdleRounds(byRound, tablesUsed);
}

// A round in which two pairs that could face each other both sit out while
// a table stands free: the movement leaves them idle for nothing. A pair
// alone without opponent (an odd count, the relay's pair) is no fault.
void Checker::checkIdleRounds(const std::map<int, std::set<int>>& byRound, const std::map<int, int>& tablesUsed)
{
    if (m_shape.tablesInPlay < 1) {
        return;
    }
    const std::vector<int> all = expectedCompetitors(m_shape);
    for (const auto& [round, inRound] : byRound) {
        if (tablesUsed.at(round) >= m_shape.tablesInPlay) {
            continue;
        }
        std::vector<int> idle;
        std::copy_if(all.begin(), all.end(), std::back_inserter(idle),
                     [&inRound](int id) { return inRound.count(id) == 0; });
        const bool idleNorthSouth = std::any_of(idle.begin(), idle.end(), [](int id) { return id < seatSpan; });
        const bool idleEastWest = std::any_of(idle.begin(), idle.end(), [](int id) { return id >= seatSpan; });
        const bool couldMeet = m_shape.oneField ? idle.size() >= 2 : idleNorthSouth && idleEastWest;
        if (couldMeet) {
            add(Fault::IdleBesideFreeTable, 0, 0, idle.front() % seatSpan, round);
        }
    }
}

// A Howell-type field that cannot fill every table of every round may leave
// a table empty so that every pair plays the same number of sets (11 pairs,
// 5 tables, 9 rounds: 44 lines, 8 sets for each pair).
bool Checker::balancedShortfall() const
{
    if (!m_shape.oneField || m_plays.empty() || m_shape.maxNs < 1) {
        return false;
    }
    const int each = m_plays.begin()->second;
    const bool even = std::all_of(m_plays.begin(), m_plays.end(), [each](const auto& p) { return p.second == each; });
    const int pairs = m_shape.maxNs;
    const int setsEach = 2 * m_shape.totalLines / pairs;
    return even && static_cast<int>(m_plays.size()) == pairs && each == setsEach
        && m_totalPlayed * 2 == setsEach * pairs;
}

void Checker::checkCoverage()
{
    if (m_totalPlayed != m_shape.totalLines && !balancedShortfall()) {
        add(Fault::WrongTotalLines, 0, 0, m_totalPlayed);
    }
    for (int id : expectedCompetitors(m_shape)) {
        if (m_plays.count(id) == 0) {
            add(Fault::PairNeverPlays, 0, 0, id % seatSpan);
        }
    }
}

} // namespace

Shape expectedShape(const state::DefinitionSection& definition, const Movement& movement)
{
    Shape shape;
    const std::string letter = definition.lettremouvement.empty() ? " " : definition.lettremouvement;
    const int rounds = movement.nbpositions;
    const int pairs = definition.nbpaires;
    const int tables = std::max(definition.nbtables, definition.nbeo);
    const int perSet = std::max(1, definition.donnesparposition);
    const int builtSets = movement.nbdonnes / perSet;

    if (movement.typehowell == 1) {
        const int inPlay = pairs / 2;
        shape.oneField = true;
        shape.sameNumberingBothSides = true;
        shape.maxNs = pairs;
        shape.maxEw = pairs;
        shape.minPlays = 1;
        shape.maxPlays = inPlay;
        shape.totalLines = inPlay * rounds;
        // Where the lines carry their rounds ("H" from 7 pairs), every table
        // of the field is counted in each round.
        shape.tablesInPlay = inPlay;
        if (letter == "H" && pairs == 4) {
            shape.minPlays = inPlay;
        } else if (letter == "3" || (letter == "Z" && rounds == 3)) {
            // Two sets a round, each played at every table.
            shape.meetingsMayRepeat = true;
            shape.minPlays = inPlay;
            shape.totalLines = inPlay * rounds * 2;
        } else if (letter == "M") {
            // 25 sets in ten groups, every set played at every table.
            shape.meetingsMayRepeat = true;
            shape.minPlays = inPlay;
            shape.totalLines = inPlay * 25;
        }
        return shape;
    }

    if (letter == " ") {
        const bool relay
            = definition.nbtables != definition.nbeo && definition.tablerelais >= 1 && definition.tablerelais <= tables;
        const int inPlay = tables - (relay ? 1 : 0);
        shape.maxNs = definition.nbtables;
        shape.maxEw = definition.nbeo;
        shape.minPlays = rounds - (relay ? 1 : 0);
        shape.maxPlays = rounds;
        // A board skip in the middle of a round (an odd round count over an
        // even number of tables) has the first and the last table share a
        // set in that round while another set rests, as a guéridon does
        // every round.
        const bool skipWithinRound = definition.gueridon == "J" && tables % 2 == 0 && rounds % 2 == 1;
        if (definition.gueridon == "G" || skipWithinRound) {
            // The set after the middle tables rests while one set is shared
            // by the first and the last table.
            shape.minPlays -= 1;
            shape.maxPlays += 1;
        }
        shape.totalLines = inPlay * rounds;
        shape.tablesInPlay = tables;
    } else if (letter == "S") {
        const int inPlay = std::min(definition.nbtables, definition.nbeo);
        shape.restLinesAllowed = true;
        shape.maxNs = definition.nbtables;
        shape.maxEw = definition.nbeo;
        shape.minPlays = inPlay;
        shape.maxPlays = inPlay;
        shape.totalLines = inPlay * rounds;
        shape.tablesInPlay = tables;
    } else if (letter == "P" || letter == "R" || letter == "A") {
        shape.sameNumberingBothSides = true;
        shape.facingByPlace = letter != "R";
        shape.facingByTeams = letter == "R";
        shape.maxNs = definition.nbtables;
        shape.maxEw = definition.nbtables;
        shape.minPlays = rounds;
        shape.maxPlays = rounds;
        shape.totalLines = definition.nbtables * rounds;
        if (letter == "R") {
            // One absent team: each round two sets meet it and are not played.
            shape.minPlays = rounds - 2;
            shape.totalLines = (definition.nbtables - 1) * rounds;
        } else if (letter == "A") {
            // A team match goes on over every set.
            shape.meetingsMayRepeat = true;
            shape.totalLines = builtSets * rounds;
        }
    } else if (letter == "I") {
        shape.individual = true;
        shape.maxNs = definition.nbeo;
        shape.maxEw = definition.nbeo;
        shape.minPlays = rounds;
        shape.maxPlays = rounds;
        shape.totalLines = definition.nbeo * rounds;
    } else {
        shape.known = false;
    }
    shape.minPlays = std::max(1, shape.minPlays);
    return shape;
}

std::vector<Problem> checkMovement(const state::DefinitionSection& definition, const Movement& movement,
                                   int decalageligne)
{
    return Checker(definition, movement, decalageligne).run();
}

} // namespace movements
