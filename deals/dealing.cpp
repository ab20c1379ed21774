#include "deals/dealing.h"

#include "core/common/sort.h"

#include "platform/basic/arrays.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

namespace deals {

namespace {

// The 52 cards as bit numbers of a Hand: suit t, rank r at 16 (t - 1) + r - 1.
constexpr std::array<std::uint8_t, 52> newDeck()
{
    std::array<std::uint8_t, 52> deck{};
    for (int card = 0; card < 52; ++card) {
        deck[static_cast<std::size_t>(card)] = static_cast<std::uint8_t>(16 * (card / 13) + card % 13);
    }
    return deck;
}

constexpr std::array<std::uint8_t, 52> fullDeck = newDeck();

// High-card points of the four top ranks of a suit, by their bits (ace 4,
// king 3, queen 2, jack 1).
constexpr std::array<int, 16> honourPoints = [] {
    std::array<int, 16> points{};
    for (unsigned bits = 0; bits < 16; ++bits) {
        points[bits] = ((bits & 1) ? 4 : 0) + ((bits & 2) ? 3 : 0) + ((bits & 4) ? 2 : 0) + ((bits & 8) ? 1 : 0);
    }
    return points;
}();

// Cards in a 13-bit holding, looked up: a portable build has no popcount
// instruction, and its library call costs more than the whole deal's table
// reads.
constexpr std::array<std::uint8_t, 8192> holdingLengths = [] {
    std::array<std::uint8_t, 8192> lengths{};
    for (unsigned bits = 1; bits < 8192; ++bits) {
        lengths[bits] = static_cast<std::uint8_t>(lengths[bits >> 1] + (bits & 1));
    }
    return lengths;
}();

int lengthOf(unsigned holding)
{
    return holdingLengths[holding];
}

constexpr char rankLetters[] = "ARDVX98765432";

// A target is met at step k of n when the running total S has not passed it
// and keeps pace with it: T k <= S n.
bool keepsPace(int target, int totalSoFar, int onBoard, int step, int boards)
{
    if (target == freeTarget) {
        return true;
    }
    const long long total = static_cast<long long>(totalSoFar) + onBoard;
    return total <= target && static_cast<long long>(target) * step <= total * boards;
}

bool withinTarget(int target, int most)
{
    return target == freeTarget || target <= most;
}

// Hand w (1 to 4) into 1..4 after a shift of the seats.
int wrapSeat(int w)
{
    return w > 4 ? w - 4 : (w < 1 ? w + 4 : w);
}

std::vector<int> dealingOrder(int boards, DealRandom& random)
{
    std::vector<int> order(static_cast<std::size_t>(boards));
    std::iota(order.begin(), order.end(), 1);
    for (int i = boards - 1; i > 0; --i) {
        std::swap(order[static_cast<std::size_t>(i)], order[random.below(static_cast<std::uint32_t>(i) + 1)]);
    }
    return order;
}

struct Totals
{
    int voids = 0;
    int singletons = 0;
    int longSuits = 0;
};

// A board as shuffled, hands in dealing order (board number 0), with its
// figures.
using Drawn = DealtBoard;

Drawn drawBoard(const DealSettings& settings, DealRandom& random)
{
    return figuredBoard(0, dealHands(random), settings);
}

bool fits(const Drawn& drawn, const DealSettings& settings, int step, const Totals& totals)
{
    if (settings.noPassedOut && drawn.opener == std::array<int, 4>{}) {
        return false;
    }
    const int n = settings.boards;
    // Step 0 is a board dealt alone: the set's targets do not apply.
    return step == 0
        || (keepsPace(settings.voids, totals.voids, drawn.counts.voids, step, n)
            && keepsPace(settings.singletons, totals.singletons, drawn.counts.singletons, step, n)
            && keepsPace(settings.longSuits, totals.longSuits, drawn.counts.longSuits, step, n));
}

// Shuffles until a board fits step `step` of the set, counting the shuffles;
// nothing after the attempts allowed.
std::optional<Drawn> drawFitting(const DealSettings& settings, int step, const Totals& totals, DealRandom& random,
                                 const DealLimits& limits, long& shuffles)
{
    for (long attempt = 0; attempt < limits.attemptsPerBoard; ++attempt) {
        ++shuffles;
        if (limits.keepAlive && shuffles % limits.keepAliveEvery == 0) {
            limits.keepAlive();
        }
        Drawn drawn = drawBoard(settings, random);
        if (fits(drawn, settings, step, totals)) {
            return drawn;
        }
    }
    return std::nullopt;
}

// Seat s gets hand s + shift, brought back into 1..4.
DealtBoard seated(int board, const Drawn& drawn, int shift)
{
    DealtBoard dealt;
    dealt.board = board;
    dealt.counts = drawn.counts;
    for (int s = 1; s <= 4; ++s) {
        const auto seat = static_cast<std::size_t>(s - 1);
        const auto w = static_cast<std::size_t>(wrapSeat(s + shift) - 1);
        dealt.seats[seat] = drawn.seats[w];
        dealt.highCards[seat] = drawn.highCards[w];
        dealt.highCardsAndLength[seat] = drawn.highCardsAndLength[w];
        dealt.opener[seat] = drawn.opener[w];
    }
    return dealt;
}

} // namespace

std::string holdingText(unsigned holding)
{
    std::string text = " ";
    for (int rank = 1; rank <= 13; ++rank) {
        if (holding & (1u << (rank - 1))) {
            text += rankLetters[rank - 1];
            text += ' ';
        }
    }
    return text;
}

Hands dealHands(DealRandom& random)
{
    // A Fisher-Yates shuffle from the top: position i is final once drawn,
    // and position i (0-based) goes to hand i mod 4, as cards are dealt one
    // at a time round the table.
    std::array<std::uint8_t, 52> deck = fullDeck;
    Hands hands{};
    for (std::uint32_t i = 51; i > 0; --i) {
        const std::uint32_t j = random.below(i + 1);
        std::swap(deck[i], deck[j]);
        hands[i & 3] |= Hand{1} << deck[i];
    }
    hands[0] |= Hand{1} << deck[0];
    return hands;
}

DealtBoard figuredBoard(int board, const Hands& seats, const DealSettings& settings)
{
    DealtBoard figured;
    figured.board = board;
    figured.seats = seats;
    figured.counts = boardCounts(seats);
    for (std::size_t s = 0; s < 4; ++s) {
        const HandPoints points = handPoints(seats[s]);
        figured.highCards[s] = points.highCards;
        figured.highCardsAndLength[s] = points.highCardsAndLength;
        figured.opener[s] = opens(points, settings) ? 1 : 0;
    }
    return figured;
}

HandPoints handPoints(Hand hand)
{
    HandPoints points;
    for (int suit = 1; suit <= 4; ++suit) {
        const unsigned holding = suitOf(hand, suit);
        const int length = lengthOf(holding);
        points.highCards += honourPoints[holding & 0xF];
        points.highCardsAndLength += length > 4 ? length - 4 : 0;
    }
    points.highCardsAndLength += points.highCards;
    return points;
}

BoardCounts boardCounts(const Hands& hands)
{
    BoardCounts counts;
    for (const Hand hand : hands) {
        for (int suit = 1; suit <= 4; ++suit) {
            const int length = lengthOf(suitOf(hand, suit));
            counts.voids += length == 0 ? 1 : 0;
            counts.singletons += length == 1 ? 1 : 0;
            counts.longSuits += length >= 7 ? 1 : 0;
            counts.longest = std::max(counts.longest, length);
        }
    }
    return counts;
}

bool opens(const HandPoints& points, const DealSettings& settings)
{
    return points.highCards >= settings.minHighCards || points.highCardsAndLength >= settings.minHighCardsAndLength;
}

std::string settingsFault(const DealSettings& settings)
{
    const int n = settings.boards;
    std::string fault;
    if (n < 1 || n > mostBoards) {
        fault = "Verifier le nb de donne";
    }
    if (settings.longSuits < 0) {
        fault = "Nb de mains avec plus de 6 cartes negatif";
    } else if (!withinTarget(settings.longSuits, 4 * n)) {
        fault = "Nb max de mains avec plus de 6 cartes = Nb de donne*4";
    }
    if (settings.singletons < 0) {
        fault = "Nb de singletons negatif";
    } else if (!withinTarget(settings.singletons, 3 * n)) {
        fault = "Nb max de singletons = Nb de donne*3";
    }
    if (settings.voids < 0) {
        fault = "Nb de chicanes negatif";
    } else if (!withinTarget(settings.voids, 3 * n)) {
        fault = "Nb max de chicanes = Nb de donne *3";
    }
    return fault;
}

int seatOpeningLeast(const std::array<int, 4>& openings)
{
    platform::basic::Array1<int> seats(4);
    for (int s = 1; s <= 4; ++s) {
        seats(s) = s;
    }
    divers::tri(
        4, [&](int s) { return openings[static_cast<std::size_t>(s - 1)]; }, seats);
    return seats(4);
}

DealRun dealBoards(const DealSettings& settings, int onlyBoard, DealRandom& random, const DealLimits& limits)
{
    const bool wholeSet = onlyBoard == 0;
    const std::vector<int> order = wholeSet ? dealingOrder(settings.boards, random) : std::vector<int>{onlyBoard};
    DealRun run;
    Totals totals;
    std::array<int, 4> openings{};
    int lastOpener = 0; // the highest hand that opened on the last board where one did
    for (int step = 1; step <= static_cast<int>(order.size()); ++step) {
        const int board = order[static_cast<std::size_t>(step - 1)];
        const std::optional<Drawn> drawn
            = drawFitting(settings, wholeSet ? step : 0, totals, random, limits, run.shuffles);
        if (!drawn) {
            run.failedBoard = board;
            return run;
        }
        totals.voids += drawn->counts.voids;
        totals.singletons += drawn->counts.singletons;
        totals.longSuits += drawn->counts.longSuits;
        int shift = 0;
        if (wholeSet) {
            for (int w = 4; w >= 1; --w) {
                if (drawn->opener[static_cast<std::size_t>(w - 1)] == 1) {
                    lastOpener = w;
                    break;
                }
            }
            shift = lastOpener - seatOpeningLeast(openings);
        }
        run.boards.push_back(seated(board, *drawn, shift));
        for (std::size_t seat = 0; seat < 4; ++seat) {
            openings[seat] += run.boards.back().opener[seat];
        }
    }
    return run;
}

} // namespace deals
