#pragma once

#include <array>
#include <string>
#include <vector>

// Spreading the pairs of a session over one to three sections of at most 16
// tables so that every section and every line gets strong and weak pairs
// alike.
namespace inscriptionm {

// Most pairs the balancing seats: three sections of 16 tables.
inline constexpr int maxBalancedPairs = 96;
inline constexpr int balancedTables = 16;

// A pair as registered: its two players (club numbers, 0 for an empty seat)
// and its strength, the sum of their strength indexes.
struct RegisteredPair
{
    int first = 0;
    int second = 0;
    int strength = 0;
};

struct Balance
{
    int groups = 0; // sections written: 1 to 3
    int spread = 0; // pairs spread evenly over the sections' lines
    // Tables shown to the director for sections 1 to 3 (index 0 unused); a
    // half for a pair without opponents.
    std::array<double, 4> tables{};
    // Slots 1 to 104 of each section 1..groups (index 0 of both unused):
    // table t North and South in 4t - 3 and 4t - 2, East and West after.
    std::vector<std::vector<int>> slots;
};

// The pair numbers 1..P (index 0 unused) from the strongest to the weakest:
// the halving-gap sort the club has always used, equal strengths never
// exchanged.
std::vector<int> strengthOrder(const std::vector<RegisteredPair>& pairs);

// The seating of pairs (in reading order) for up to maxBalancedPairs pairs.
Balance balanceSections(const std::vector<RegisteredPair>& pairs);

// The pairs of a section's slots 1..104, table by table, North-South before
// East-West: a line with at least one player is a pair; strengthOf gives a
// player's strength index.
template<typename Strength>
void appendPairs(const std::vector<int>& slots, Strength strengthOf, std::vector<RegisteredPair>& pairs)
{
    for (std::size_t s = 1; s + 1 < slots.size(); s += 2) {
        const int first = slots[s];
        const int second = slots[s + 1];
        if (first == 0 && second == 0) {
            continue;
        }
        const int strength = (first != 0 ? strengthOf(first) : 0) + (second != 0 ? strengthOf(second) : 0);
        pairs.push_back({first, second, strength});
    }
}

// The message telling the director how many tables each section gets.
std::string balanceMessage(const Balance& balance, const std::string& crlf);

// The balancing as the boxes name it when it is cut or cannot begin:
// "L'EQUILIBRAGE DES SECTIONS DE LA SEANCE DU 12/03/2024".
std::string balancingOperation();

// The balancing of the registration sheet (Alt+R): reads the round-0
// registrations of sections 1 to 8 for the session's cell (stopping at a
// cell of another date), seats the pairs over 1 to 3 sections, tells the
// director the tables of each section and writes them; the sections read
// above those written are emptied, all of it as one (balancingOperation).
// Above maxBalancedPairs pairs it says so and writes nothing.
void equilibrage();

} // namespace inscriptionm
