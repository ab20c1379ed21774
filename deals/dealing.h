#pragma once

#include "deals/dealrandom.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The deal generator's computations, over plain data: dealing one board at
// random, its figures (points, voids, singletons, long suits, opening hands),
// the check of the director's settings and the dealing of a whole set under
// the set's targets, with the seat rotation that spreads the opening hands.
//
// Numbering: boards 1 to 64; seats 1 North, 2 South, 3 East, 4 West (the
// order of every per-seat table, not the order round the table); suits 1
// spades, 2 hearts, 3 diamonds, 4 clubs; ranks 1 ace, 2 king, 3 queen,
// 4 jack, 5 ten, 6 nine ... 13 two. Arrays here are 0-based: entry s - 1 is
// seat s, entry t - 1 suit t.
namespace deals {

inline constexpr int mostBoards = 64;
// A target the director leaves free.
inline constexpr int freeTarget = 1000;

// A hand: suit t in bits 16 (t - 1) to 16 (t - 1) + 12, rank r at bit r - 1
// of its suit.
using Hand = std::uint64_t;
using Hands = std::array<Hand, 4>;

// The 13-bit holding of suit t (1 to 4): bit r - 1 set for rank r.
inline unsigned suitOf(Hand hand, int suit)
{
    return static_cast<unsigned>(hand >> (16 * (suit - 1))) & 0x1FFFu;
}

// A holding as the screens and sheets print it: a blank, then each card's
// letter followed by a blank, highest first (" A R 9 "); a void is " ".
std::string holdingText(unsigned holding);

// Four hands of 13 cards each from a uniform shuffle of the 52 cards (every
// deal equally likely); hand w (1 to 4) is entry w - 1.
Hands dealHands(DealRandom& random);

// Points of one hand: high cards (ace 4, king 3, queen 2, jack 1) and the
// same plus one point for each card beyond four in a suit.
struct HandPoints
{
    int highCards = 0;
    int highCardsAndLength = 0;
};
HandPoints handPoints(Hand hand);

// The figures of a board the set's targets count.
struct BoardCounts
{
    int voids = 0;      // suits of no card, over the four hands
    int singletons = 0; // suits of one card
    int longSuits = 0;  // suits of seven cards or more
    int longest = 0;    // length of the longest suit
};
BoardCounts boardCounts(const Hands& hands);

// What the director asks of a set.
struct DealSettings
{
    int boards = 24;                // 1 to 64
    int minHighCards = 12;          // a hand with this many high-card points opens
    int minHighCardsAndLength = 13; // ... or with this many high-card plus length points
    int voids = freeTarget;         // total over the set, or freeTarget
    int singletons = freeTarget;
    int longSuits = freeTarget;
    bool noPassedOut = false; // a board on which nobody opens is dealt again

    bool operator==(const DealSettings&) const = default;
};

// Whether a hand of these points opens.
bool opens(const HandPoints& points, const DealSettings& settings);

// The reason the settings cannot be dealt, or empty. The checks run in this
// order and the last that fails gives the message: boards 1 to 64, the
// seven-card target (0 to 4 a board: a board holds at most four such suits),
// the singletons target (0 to 3 a board), the voids target (0 to 3 a board).
std::string settingsFault(const DealSettings& settings);

// One board as dealt and seated.
struct DealtBoard
{
    int board = 0;
    Hands seats{}; // seat s's hand at s - 1
    std::array<int, 4> highCards{};
    std::array<int, 4> highCardsAndLength{};
    std::array<int, 4> opener{}; // 1 when the seat's hand opens
    BoardCounts counts;
};

// A board of the given hands (seat s's hand at s - 1) with its points,
// opening flags and figures.
DealtBoard figuredBoard(int board, const Hands& seats, const DealSettings& settings);

// How long the dealer may try, and what it runs between tries.
struct DealLimits
{
    // Shuffles tried for one board before the set is given up.
    long attemptsPerBoard = 2'000'000;
    // Run every keepAliveEvery shuffles (the screen handles its window meanwhile).
    std::function<void()> keepAlive;
    long keepAliveEvery = 50'000;
};

struct DealRun
{
    std::vector<DealtBoard> boards; // in dealing order
    int failedBoard = 0;            // the board no shuffle could satisfy, 0 when all were dealt
    long shuffles = 0;              // every shuffle made, accepted or not
};

// Deals boards 1 to settings.boards in a random order (onlyBoard = 0), or
// board onlyBoard alone, redrawing a board until it fits. A board whose
// nobody opens is redrawn when passed-out boards are suppressed. A whole set
// meets each target exactly: a board is refused when it would take a total
// past its target, or leave it behind the pace of target x step / boards,
// so the features are spread over the set; a board dealt alone ignores the
// targets. A whole set then seats the hands so that the last hand that opens
// goes to the seat that has opened least often so far (seatOpeningLeast),
// the others following in seat order; a board dealt alone
// keeps its hands in place. Settings are assumed checked (settingsFault).
DealRun dealBoards(const DealSettings& settings, int onlyBoard, DealRandom& random, const DealLimits& limits = {});

// The seat (1 to 4) that gets the last opening hand: the fourth of the seats
// ordered by their opening counts, largest first, with the program's ranking
// sort (divers::tri) from the order N, S, E, W. All counts equal give West.
int seatOpeningLeast(const std::array<int, 4>& openings);

} // namespace deals
