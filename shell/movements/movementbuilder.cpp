#include "shell/movements/movementbuilder.h"

#include "platform/basic/numbers.h"
#include "core/scores/numberlists.h"

#include <algorithm>
#include <array>

namespace movements {

namespace {

using platform::basic::cint;

// Reads a built-in list two numbers at a time; past its end it reads zeros.
class ListReader
{
public:
    explicit ListReader(const std::string& list)
        : m_list(list)
    {
    }

    void next(int& ns, int& ew)
    {
        divers::nombresuivant(m_pos, m_list, ns);
        divers::nombresuivant(m_pos, m_list, ew);
    }

private:
    const std::string& m_list;
    int m_pos = 0;
};

const std::string noList;

class Builder
{
public:
    Builder(const state::DefinitionSection& definition, const SectionPlace& place, const state::TablesMouvements& lists,
            Movement& out)
        : m_def(definition)
        , m_place(place)
        , m_lists(lists)
        , m_out(out)
        , m_letter(definition.lettremouvement.empty() ? std::string(" ") : definition.lettremouvement)
    {
    }

    void run();

private:
    bool letterIs(const char* letter) const { return m_letter == letter; }
    int tables() const { return std::max(m_def.nbeo, m_def.nbtables); }

    void store(int set, int line, int ns, int ew, int round);
    void storeIndividual(int set, int line, int north, int south, int east, int west, int round);
    void storeValues(int set, int line, int nsValue, int ewValue, int round);
    int withOffset(int number) const { return number == 0 ? 0 : number + m_place.decalageligne; }

    void buildTeamsOfThreeOrFive();
    void buildHowellFamily();
    void buildRoundByRoundHowell(int sets, int rounds, int lastPair, int fifteenth, const std::string& list);
    void buildListByLines(int sets, int linesPerSet, const std::string& list);
    void buildTwentyFourBoards();
    void buildSued();
    void buildMitchell();
    void buildTrophyLine();
    void buildPatton();
    void buildRelayTeams();
    void buildIndividual();

    const state::DefinitionSection& m_def;
    SectionPlace m_place;
    const state::TablesMouvements& m_lists;
    Movement& m_out;
    std::string m_letter;
    int m_rounds = 0;      // R, as the movement leaves it in nbpositions
    int m_eoOdd = 0;       // e: 1 when the East-West count is odd
    int m_pattonShift = 0; // p: 1 with the Patton option "S"
};

void Builder::storeValues(int set, int line, int nsValue, int ewValue, int round)
{
    const int storedLine = line + m_place.decalageligne;
    const int per = m_def.donnesparposition;
    for (int k = per - 1; k >= 0; --k) {
        const int board = set * per - k;
        m_out.stores.push_back({board, storedLine, nsValue, ewValue, set, round, false});
        m_out.highestBoard = std::max(m_out.highestBoard, board);
        m_out.highestLine = std::max(m_out.highestLine, storedLine);
    }
}

void Builder::store(int set, int line, int ns, int ew, int round)
{
    storeValues(set, line, withOffset(ns), withOffset(ew), round);
}

void Builder::storeIndividual(int set, int line, int north, int south, int east, int west, int round)
{
    const int offset = m_place.decalageligne;
    storeValues(set, line, (north + offset) + 120 * (south + offset), (east + offset) + 120 * (west + offset), round);
}

void Builder::run()
{
    const int t = tables();
    m_out.nbdonnes = t * m_def.donnesparposition;
    m_out.nbpositions = m_def.nbpositions;
    if (m_def.nbeo < 1 || m_def.nbpaires < 1 || m_out.nbdonnes > maxBoard) {
        m_out.result = BuildResult::NotBuilt;
        return;
    }
    m_eoOdd = m_def.nbeo % 2 != 0 ? 1 : 0;
    m_out.typehowell = std::string("HE3ZFMX").find(m_letter) != std::string::npos && m_letter.size() == 1 ? 1 : 0;
    if (m_def.modemouvement == "U") {
        m_out.result = BuildResult::CustomMovement;
        return;
    }
    m_out.equipes = 0;
    if (letterIs("R") || letterIs("P") || letterIs("A")) {
        m_out.equipes = 1;
        if (m_out.nbpositions == 0) {
            m_out.nbpositions = m_def.nbtables - 2 + m_eoOdd;
        }
    }
    m_pattonShift = m_def.patton == 2 ? 1 : 0;
    m_rounds = m_out.nbpositions;

    if (letterIs("A")) {
        buildTeamsOfThreeOrFive();
    } else if (m_out.typehowell == 1) {
        if (letterIs("M")) {
            buildTwentyFourBoards();
        } else {
            buildHowellFamily();
        }
    } else if (letterIs("S")) {
        buildSued();
    } else if (letterIs(" ")) {
        buildMitchell();
        buildTrophyLine();
    } else if (letterIs("P")) {
        buildPatton();
    } else if (letterIs("R")) {
        buildRelayTeams();
    } else if (letterIs("I")) {
        buildIndividual();
    }
    m_out.nbpositions = m_rounds;
    const bool outside = m_out.highestBoard > maxBoard || m_out.highestLine > m_place.maxlignes;
    m_out.result = outside ? BuildResult::Overflow : BuildResult::Built;
}

// "A": three teams play every set six times, once for each ordered pairing;
// five teams play each set four times while the fifth team rests.
void Builder::buildTeamsOfThreeOrFive()
{
    const std::string* list = &noList;
    int sets = 0;
    if (m_def.nbtables == 3) {
        list = &m_lists.mouva3;
        sets = 4;
        m_rounds = 6;
    } else if (m_def.nbtables == 5) {
        list = &m_lists.mouva5;
        sets = 5;
        m_rounds = 4;
    }
    if (sets > 0) {
        m_out.nbdonnes = sets * m_def.donnesparposition;
    }
    ListReader reader(*list);
    for (int s = 1; s <= sets; ++s) {
        for (int l = 1; l <= m_rounds; ++l) {
            int n = 0;
            int w = 0;
            reader.next(n, w);
            store(s, l, n, w, 0);
        }
    }
}

void Builder::buildHowellFamily()
{
    const int pairs = m_def.nbpaires;
    int sets = 0;
    int linesPerSet = 0;
    int fifteenth = 100;
    const std::string* list = &noList;

    if (letterIs("H") || letterIs("Z") || letterIs("F")) {
        linesPerSet = pairs / 2;
        sets = pairs % 2 == 0 ? pairs - 1 : pairs;
        if (m_rounds == 0) {
            m_rounds = ((pairs + 1) / 2) * 2 - 1;
        }
    }
    if (letterIs("H")) {
        if (pairs == 15) {
            m_rounds = 13;
            sets = 13;
            fifteenth = 8;
            list = &m_lists.howell14;
        }
        if (pairs == 4) {
            list = &m_lists.howell4;
            m_rounds = 3;
        } else if (pairs == 5 || pairs == 6) {
            list = &m_lists.howell6;
        } else if (pairs == 7 || pairs == 8) {
            list = &m_lists.howell8;
        } else if (pairs == 9 || pairs == 10) {
            list = &m_lists.howell10;
        } else if (pairs == 11 || pairs == 12) {
            list = &m_lists.howell12;
        } else if (pairs == 13 || pairs == 14) {
            list = &m_lists.howell14;
        }
    } else if (letterIs("Z")) {
        if (m_rounds == 3) {
            sets = 6;
            list = &m_lists.mouvz3;
        } else if (m_rounds == 5) {
            list = &m_lists.mouvz5;
        } else if (m_rounds == 7) {
            list = &m_lists.mouvz7;
        }
    } else if (letterIs("F")) {
        if (m_rounds == 5) {
            list = &m_lists.mouvf5;
        }
    } else if (letterIs("E")) {
        linesPerSet = (pairs - 1) / 2;
        sets = pairs > 9 ? 10 : pairs;
        struct EndlessSize
        {
            int pairs;
            int rounds;
            const std::string* list;
        };
        const std::array<EndlessSize, 6> sizes = {{
            {7, 7, &m_lists.mouve7},
            {8, 6, &m_lists.mouve8},
            {9, 9, &m_lists.mouve9},
            {10, 8, &m_lists.mouve10},
            {11, 9, &m_lists.mouve11},
            {12, 8, &m_lists.mouve12},
        }};
        for (const EndlessSize& size : sizes) {
            if (size.pairs == pairs) {
                m_rounds = size.rounds;
                list = size.list;
            }
        }
    } else if (letterIs("3")) {
        list = &m_lists.mouv3;
        sets = 10;
        linesPerSet = 3;
        m_rounds = 5;
        if (pairs == 5) {
            list = &m_lists.mouv3p5;
            linesPerSet = 2;
        }
    }

    if (letterIs("H") && pairs >= 5) {
        buildRoundByRoundHowell(sets, m_rounds, pairs, fifteenth, *list);
    } else {
        buildListByLines(sets, linesPerSet, *list);
    }
}

// "H" from 5 pairs: howell8 to howell14 give, for each set, the entry of each
// round (0-0 when the set rests); howell6 gives three tables' entries per set.
// Entries of the phantom pair (one more than the pairs) and of rounds beyond
// the rounds played are read and dropped. With 15 pairs the 15th pair takes
// the East-West seat of pair q, a different pair in each set.
void Builder::buildRoundByRoundHowell(int sets, int rounds, int lastPair, int fifteenth, const std::string& list)
{
    const bool smallField = lastPair < 7;
    if (smallField) {
        sets = rounds;
    }
    m_out.nbdonnes = sets * m_def.donnesparposition;
    const int places = smallField ? 3 : sets;
    int q = fifteenth;
    ListReader reader(list);
    for (int s = 1; s <= sets; ++s) {
        int line = 0;
        if (lastPair == 15) {
            ++q;
            if (q > 13) {
                q = 1;
            }
        }
        for (int r = 1; r <= places; ++r) {
            int n = 0;
            int w = 0;
            reader.next(n, w);
            if (lastPair == 15 && w == q) {
                w = 15;
            }
            if (r <= rounds && n >= 1 && n <= lastPair) {
                ++line;
                store(s, line, n, w, smallField ? 0 : r);
            }
        }
    }
}

// The other lists give each set's entries line by line. An entry of the
// phantom pair is stored and then overwritten by the next entry, which is
// read for the same line.
void Builder::buildListByLines(int sets, int linesPerSet, const std::string& list)
{
    const int pairs = m_def.nbpaires;
    m_out.nbdonnes = sets * m_def.donnesparposition;
    int reduction = 0;
    ListReader reader(list);
    for (int s = 1; s <= sets; ++s) {
        if (letterIs("E") && ((pairs == 11 && s > 4) || (pairs == 12 && s > 8))) {
            reduction = 1;
        }
        for (int l = 1; l <= linesPerSet - reduction; ++l) {
            int n = 0;
            int w = 0;
            reader.next(n, w);
            store(s, l, n, w, 0);
            if (n == pairs + 1) {
                --l;
            }
        }
    }
}

// "M": ten groups of two or three sets; the sets of a group are played by the
// same three tables.
void Builder::buildTwentyFourBoards()
{
    constexpr std::array<int, 10> groupSizes = {2, 3, 2, 3, 3, 2, 2, 2, 3, 3};
    m_out.nbdonnes = 24;
    ListReader reader(m_lists.mouvsuite);
    int first = 1;
    for (int size : groupSizes) {
        for (int l = 1; l <= 3; ++l) {
            int n = 0;
            int w = 0;
            reader.next(n, w);
            for (int s = first; s < first + size; ++s) {
                store(s, l, n, w, 0);
            }
        }
        first += size;
    }
}

// "S": every table plays the set of the round; the East-West pairs move up one
// table a round. A table without North-South pair keeps the resting pair.
void Builder::buildSued()
{
    m_out.nbdonnes = m_rounds * m_def.donnesparposition;
    for (int s = 1; s <= m_rounds; ++s) {
        for (int t = 1; t <= m_def.nbeo; ++t) {
            const int n = t > m_def.nbtables ? 0 : t;
            int w = t - (s - 1);
            if (w < 1) {
                w += m_def.nbeo;
            }
            store(s, t, n, w, s);
        }
    }
}

// The Mitchell family. The half-way skips are compared with real numbers
// (T x T / 2, T x R / 2); both sides are doubled here so that a step matches
// only when the real value is whole.
void Builder::buildMitchell()
{
    const int t = tables();
    const std::string& relay = m_def.gueridon;
    const std::string& mode = m_def.modeeo;
    int n = 0;
    int w = 0;
    int s = 0;
    std::vector<int> linesOfSet(static_cast<std::size_t>(t) + 2, 0);
    int twiceHalf = t * t;
    if (mode == "R") {
        s = 1;
        twiceHalf -= 2 * t;
    } else if (mode == "S") {
        s = 1;
    } else if (mode == "A") {
        s = 1;
        w = t - 1;
    }
    const int twiceEwSkip = mode == "A" ? twiceHalf - 2 * t : twiceHalf;
    const int twiceBoardSkip = relay == "J" ? t * m_rounds : 0;

    for (int step = 1; step <= t * m_rounds; ++step) {
        if (++n > t) {
            n = 1;
        }
        if (++w > t) {
            w = 1;
        }
        if (++s > t) {
            s = 1;
        }
        const bool relaySkipped = (n == m_def.tablerelais && m_def.nbeo > m_def.nbtables)
            || (w == m_def.tablerelais && m_def.nbtables > m_def.nbeo);
        if (!relaySkipped) {
            const int line = ++linesOfSet[static_cast<std::size_t>(s)];
            store(s, line, n, w, (step - 1) / t + 1);
        }
        if (n == t) {
            --w;
        }
        if (n == t && relay != "G") {
            ++s;
        }
        if (2 * n == t && relay == "G") {
            ++s;
        }
        if (s > t) {
            s = 1;
        }
        if (relay == "E" && 2 * step == twiceEwSkip) {
            --w;
        }
        if (2 * step == twiceBoardSkip) {
            if (++s > t) {
                s = 1;
            }
        }
    }
}

// Trophee: when the two sides differ, line R of the first R / 2 boards
// carries the East-West pair and, as a negative North-South entry, the pair
// that sits out; written board by board over what the Mitchell stored.
void Builder::buildTrophyLine()
{
    if (m_def.typeevenement != 1 || m_def.nbeo == m_def.nbtables) {
        return;
    }
    const int t = tables();
    const int offset = m_place.decalageligne;
    const int line = m_rounds + offset;
    for (int b = 1; 2 * b <= m_rounds; ++b) {
        const int ns = -((t - m_rounds + b - 1) + offset);
        const int ew = t - b + offset;
        m_out.stores.push_back({b, line, ns, ew, 0, 0, true});
        m_out.highestBoard = std::max(m_out.highestBoard, b);
        m_out.highestLine = std::max(m_out.highestLine, line);
    }
}

// "P": each team's North-South pair stays at its table; the sets move down and
// the East-West pairs up, with skips that keep a team from meeting itself.
// The pair numbers can carry a half; they are rounded to even when stored.
void Builder::buildPatton()
{
    const int teams = m_def.nbtables;
    double x = (teams - 2 + m_eoOdd - m_rounds) / 2.0;
    double jump = 0;
    if (m_def.patton == 1) {
        jump = 2 * x;
        x = 0;
    }
    const int y = cint(x);
    const int g = m_eoOdd == 0 ? y : 0;
    int a = 0;
    int b = 0;
    if (m_eoOdd == 0) {
        for (int v = 6; v <= teams; v += 4) {
            ++a;
        }
        b = 3 * a + (teams % 4 == 0 ? 2 : 0);
    }
    const int offset = m_place.decalageligne;
    auto stored = [offset](double number) { return number == 0 ? 0 : cint(number + offset); };
    // Option "M" plays the full Patton without its middle rounds: the full
    // one is walked round by round, skips included, and the rounds of the
    // jump are not stored, so that the second half still holds the return
    // matches of the first. With an odd round count there is no middle.
    const bool middleLeftOut = jump > 0 && m_rounds % 2 == 0;
    const int walked = middleLeftOut ? m_rounds + static_cast<int>(jump) : m_rounds;
    for (int s = 1; s <= teams; ++s) {
        double n = s - x + m_pattonShift + y;
        double w = s + x + m_pattonShift + y;
        int line = 1;
        for (int round = 1; round <= walked; ++round) {
            if (m_eoOdd == 0) {
                if (round + g == a + 1) {
                    w += 1;
                }
                if (round + g == b + 1) {
                    n -= 1;
                }
            }
            n -= 1;
            w += 1;
            if (n <= 0) {
                n += teams;
            }
            if (w > teams) {
                w -= teams;
            }
            const bool leftOut = middleLeftOut && 2 * round > m_rounds && 2 * (walked - round) >= m_rounds;
            if (!leftOut) {
                storeValues(s, line, stored(n), stored(w), line);
                ++line;
            }
        }
    }
}

// "R": the teams plus one absent team; the plays that involve the absent team
// are left out.
void Builder::buildRelayTeams()
{
    const int teams = m_def.nbtables;
    const int all = teams + 1;
    m_out.nbdonnes = all * m_def.donnesparposition;
    int z = teams - m_rounds;
    int half = 0;
    if (m_def.patton == 1) {
        half = cint((teams - m_rounds) / 2.0);
        z = 0;
    }
    for (int s = 1; s <= all; ++s) {
        int n = s + m_pattonShift;
        int w = s + z + m_pattonShift;
        int line = 0;
        for (int r = 1; r <= m_rounds; ++r) {
            const int jump = m_def.patton == 1 && 2 * r == m_rounds + 2 ? 2 * half : 0;
            n = n - 1 - jump;
            if (n <= 0) {
                n += all;
            }
            w = w + 1 + jump;
            if (w > all) {
                w -= all;
            }
            if (n == all || w == all) {
                continue;
            }
            ++line;
            store(s, line, n, w, r);
        }
    }
}

// Skips of the individual movement for the table counts that need them.
struct IndividualSkips
{
    int set = 0;
    int south = 0;
    int east = 0;
    int west = 0;
};

IndividualSkips individualSkips(int tables, int round)
{
    IndividualSkips skips;
    auto allThree = [&skips]() {
        skips.south = 1;
        skips.east = 1;
        skips.west = 1;
    };
    switch (tables) {
    case 6:
        if (round == 3) {
            skips.set = 1;
            skips.west = 1;
        } else if (round == 4) {
            skips.east = 1;
        }
        break;
    case 8:
        if (round == 3) {
            skips.set = 1;
            skips.west = 1;
        } else if (round == 5) {
            skips.east = 1;
        } else if (round == 6) {
            skips.west = 1;
        }
        break;
    case 9:
        if (round == 4 || round == 5) {
            allThree();
        }
        break;
    case 15:
        if (round == 6 || round == 8) {
            allThree();
        }
        break;
    case 21:
        if (round == 8 || round == 11) {
            allThree();
        }
        break;
    default:
        break;
    }
    return skips;
}

// "I": North stays at the table; South moves down one table a round, West up
// two and East down two; the sets move down one table.
void Builder::buildIndividual()
{
    const int tablesCount = m_def.nbeo;
    for (int t = 1; t <= tablesCount; ++t) {
        int set = t;
        int south = t;
        int east = t;
        int west = t;
        storeIndividual(set, 1, t, south, east, west, 1);
        for (int r = 2; r <= m_rounds; ++r) {
            const IndividualSkips skips = individualSkips(tablesCount, r);
            south = south - 1 - skips.south;
            if (south < 1) {
                south += tablesCount;
            }
            west = west + 2 + skips.west;
            if (west > tablesCount) {
                west -= tablesCount;
            }
            east = east - 2 - skips.east;
            if (east < 1) {
                east += tablesCount;
            }
            set = set + 1 + skips.set;
            if (set > tablesCount) {
                set -= tablesCount;
            }
            storeIndividual(set, r, t, south, east, west, r);
        }
    }
}

} // namespace

Movement buildMovement(const state::DefinitionSection& definition, const SectionPlace& place,
                       const state::TablesMouvements& lists)
{
    Movement movement;
    Builder(definition, place, lists, movement).run();
    return movement;
}

int storeMovement(const Movement& movement, state::TableRencontres& arrays)
{
    int leftOut = 0;
    for (const Store& entry : movement.stores) {
        const bool inside = entry.board >= 0 && entry.board <= arrays.pairens.upper1() && entry.line >= 0
            && entry.line <= arrays.pairens.upper2();
        if (!inside) {
            ++leftOut;
            continue;
        }
        arrays.pairens(entry.board, entry.line) = entry.ns;
        arrays.paireeo(entry.board, entry.line) = entry.ew;
    }
    return leftOut;
}

void applyTrophyDefaults(state::DefinitionSection& definition)
{
    const int pairs = definition.nbpaires;
    definition.nbeo = pairs - pairs / 2;
    definition.gueridon = definition.nbeo % 2 == 0 ? "J" : " ";
    definition.modeeo = "A";
    definition.nbpositions = 6;
    if (definition.nbeo > 8) {
        definition.nbpositions = 8;
    }
    if (definition.nbeo > 12) {
        definition.nbpositions = 12;
    }
    definition.donnesparposition = cint(24.0 / definition.nbpositions);
}

} // namespace movements
