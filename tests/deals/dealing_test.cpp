/*
 * Deals hands and whole sets from seeded DealRandom objects and checks them card by card. A Hand
 * is read as four groups of sixteen bits, one per suit, the ace in the lowest bit of its group.
 * handOf builds that layout from letters; lengthOf and featuresOf count from it without using the
 * dealer's totals. The set tests pass a DealSettings to dealBoards with a board number, 0 meaning
 * the whole set, and inspect the returned DealRun in the order its boards were dealt. A DealRandom
 * moves on with each deal, so results depend on the seed and on earlier calls.
 */
#include "deals/dealing.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace deals;

namespace {

// A hand built from its four holdings, each a string of card letters.
Hand handOf(const std::vector<std::string>& suits)
{
    // The position of a letter gives its rank, so the order from ace to two must stay: A is rank 1
    // and 2 is rank 13. The king of suit 2 is rank 2 and sets bit 16 + 1 = 17. Callers pass four
    // holdings made of these letters alone, since a letter that is not found has no valid bit.
    const std::string letters = "ARDVX98765432";
    Hand hand = 0;
    for (int suit = 1; suit <= 4; ++suit) {
        for (char letter : suits[static_cast<std::size_t>(suit - 1)]) {
            const auto rank = static_cast<int>(letters.find(letter)) + 1;
            hand |= Hand{1} << (16 * (suit - 1) + rank - 1);
        }
    }
    return hand;
}

// Suit lengths counted card by card, independently of the dealer's counts.
int lengthOf(Hand hand, int suit)
{
    int length = 0;
    for (int rank = 1; rank <= 13; ++rank) {
        // The & binds tighter than the ?:, so one bit is tested and 1 or 0 added. Bits 13 to 15 of
        // a suit's group are not looked at here.
        length += (hand >> (16 * (suit - 1) + rank - 1)) & 1 ? 1 : 0;
    }
    return length;
}

struct Features
{
    int voids = 0;
    int singletons = 0;
    int longSuits = 0;
};

Features featuresOf(const DealtBoard& dealt)
{
    Features f;
    for (Hand hand : dealt.seats) {
        for (int suit = 1; suit <= 4; ++suit) {
            const int length = lengthOf(hand, suit);
            // Each comparison adds 0 or 1. A hand of 7-6-0-0 counts two voids and one long suit;
            // two suits of seven would need fourteen cards, so a board has at most four long
            // suits.
            f.voids += length == 0;
            f.singletons += length == 1;
            f.longSuits += length >= 7;
        }
    }
    return f;
}

DealSettings freeSettings(int boards)
{
    DealSettings s;
    s.boards = boards;
    return s;
}

} // namespace

TEST(Holdings, PrintEachCardWithABlankHighestFirst)
{
    struct Row
    {
        const char* name;
        std::string cards;
        std::string text;
    };
    const Row rows[] = {
        {"ace king nine", "AR9", " A R 9 "},
        {"void", "", " "},
        {"singleton two", "2", " 2 "},
        {"ten and jack", "VX", " V X "},
        {"whole suit", "ARDVX98765432", " A R D V X 9 8 7 6 5 4 3 2 "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The cards go into suit 2 with the others empty, so suitOf has to bring the group down
        // from bit 16 before it is printed. A holding of n cards gives 2n + 1 characters, which
        // leaves one blank for a void.
        EXPECT_EQ(holdingText(suitOf(handOf({"", row.cards, "", ""}), 2)), row.text);
    }
}

TEST(HandPoints, CountHonoursAndCardsBeyondFour)
{
    struct Row
    {
        const char* name;
        std::vector<std::string> suits;
        int highCards;
        int highCardsAndLength;
    };
    // Ace, king, queen and jack count 4, 3, 2 and 1, and each card after the fourth in a suit adds
    // one. ARD432 with V2 makes 9 + 1 = 10 high-card points, then 2 for the fifth and sixth cards,
    // hence 12. Thirteen spades make 10 + 9 = 19, and a four-card suit adds nothing.
    const Row rows[] = {
        {"balanced twelve", {"AR2", "D432", "V65", "A87"}, 14, 14},
        {"six-card suit", {"ARD432", "V2", "X9", "876"}, 10, 12},
        {"yarborough", {"X98", "765", "432", "9876"}, 0, 0},
        {"thirteen spades", {"ARDVX98765432", "", "", ""}, 10, 19},
        {"thirty-seven", {"ARDV", "ARD", "ARD", "ARD"}, 37, 37},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const HandPoints points = handPoints(handOf(row.suits));
        EXPECT_EQ(points.highCards, row.highCards);
        EXPECT_EQ(points.highCardsAndLength, row.highCardsAndLength);
    }
}

TEST(DealHands, GivesEveryCardToExactlyOneHandOfThirteen)
{
    DealRandom random(7);
    for (int deal = 0; deal < 1000; ++deal) {
        const Hands hands = dealHands(random);
        Hand all = 0;
        for (Hand hand : hands) {
            int cards = 0;
            for (int suit = 1; suit <= 4; ++suit) {
                cards += lengthOf(hand, suit);
            }
            ASSERT_EQ(cards, 13);
            // Tested before the hand is merged, because a card dealt twice would vanish in the OR.
            ASSERT_EQ(all & hand, 0u);
            all |= hand;
        }
        // Four groups of thirteen set bits. This also catches stray bits above a suit's
        // thirteenth, which lengthOf does not count.
        ASSERT_EQ(all, 0x1FFF1FFF1FFF1FFFull);
    }
}

TEST(SettingsCheck, RefusesWhatCannotBeDealtWithTheLastFailingMessage)
{
    struct Row
    {
        const char* name;
        int boards, voids, singletons, longSuits;
        std::string message;
    };
    const std::string boardsText = "Verifier le nb de donne";
    const std::string singletonsText = "Nb max de singletons = Nb de donne*3";
    // The blank before *3 is part of this message and not of the singleton one; the texts are
    // compared exactly.
    const std::string voidsText = "Nb max de chicanes = Nb de donne *3";
    const std::string longText = "Nb max de mains avec plus de 6 cartes = Nb de donne*4";
    // With several values out of range one message comes back: the board count wins over voids,
    // voids over singletons, singletons over long suits. On 24 boards the limits are 24 x 3 = 72
    // voids or singletons and 24 x 4 = 96 long suits, the limit itself being accepted. 1000 passes
    // as a free target, whereas 8224 is held to the limit.
    const Row rows[] = {
        {"no board", 0, 1000, 1000, 1000, boardsText},
        {"65 boards", 65, 1000, 1000, 1000, boardsText},
        {"64 boards", 64, 1000, 1000, 1000, ""},
        {"one board", 1, 3, 3, 4, ""},
        {"73 singletons on 24", 24, 1000, 73, 1000, singletonsText},
        {"72 singletons on 24", 24, 72, 72, 96, ""},
        {"voids and singletons too high", 24, 73, 73, 1000, voidsText},
        {"voids too high", 24, 73, 10, 1000, voidsText},
        {"fresh options file", 8224, 8224, 8224, 8224, boardsText},
        {"fresh targets", 24, 8224, 8224, 8224, voidsText},
        {"fresh long-suit target", 24, 10, 20, 8224, longText},
        {"97 long suits on 24", 24, 1000, 1000, 97, longText},
        {"long suits and singletons too high", 24, 1000, 73, 97, singletonsText},
        {"negative voids", 24, -1, 1000, 1000, "Nb de chicanes negatif"},
        {"negative singletons", 24, 1000, -3, 1000, "Nb de singletons negatif"},
        {"negative long suits", 24, 1000, 1000, -1, "Nb de mains avec plus de 6 cartes negatif"},
        {"targets of zero", 24, 0, 0, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DealSettings s = freeSettings(row.boards);
        s.voids = row.voids;
        s.singletons = row.singletons;
        s.longSuits = row.longSuits;
        EXPECT_EQ(settingsFault(s), row.message);
    }
}

TEST(SeatRotation, GivesTheLastOpenerToTheSeatOpeningLeast)
{
    struct Row
    {
        const char* name;
        std::array<int, 4> openings; // N, S, E, W
        int seat;
    };
    // Seats are numbered from 1 in the order of the array. The tie rows fix a precedence that does
    // not follow those numbers: West is taken when it is level with the least, but with North,
    // South and East level at 0 the answer is South, 2, and not East, 3.
    const Row rows[] = {
        {"all equal", {0, 0, 0, 0}, 4},   {"West ahead", {0, 0, 0, 1}, 2}, {"North ahead", {1, 0, 0, 0}, 4},
        {"North least", {0, 3, 2, 1}, 1}, {"East least", {5, 4, 2, 3}, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(seatOpeningLeast(row.openings), row.seat);
    }
}

TEST(DealBoards, MeetsEachTargetExactlyAtThePaceOfTheSet)
{
    struct Row
    {
        const char* name;
        int boards, voids, singletons, longSuits;
    };
    const Row rows[] = {
        {"24 boards, 10 voids", 24, 10, 1000, 1000},
        {"25 boards, 7 voids", 25, 7, 1000, 1000},
        {"no void", 24, 0, 1000, 1000},
        {"no singleton", 12, 1000, 0, 1000},
        {"every target", 32, 6, 30, 3},
        {"one board, three voids", 1, 3, 1000, 1000},
        {"many singletons", 16, 1000, 40, 1000},
    };
    for (const Row& row : rows) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(row.name) + ", seed " + std::to_string(seed));
            DealSettings s = freeSettings(row.boards);
            s.voids = row.voids;
            s.singletons = row.singletons;
            s.longSuits = row.longSuits;
            DealRandom random(seed);
            const DealRun run = dealBoards(s, 0, random);
            ASSERT_EQ(run.failedBoard, 0);
            ASSERT_EQ(static_cast<int>(run.boards.size()), row.boards);
            Features total;
            std::set<int> boards;
            for (std::size_t k = 1; k <= run.boards.size(); ++k) {
                const DealtBoard& dealt = run.boards[k - 1];
                // A set drops repeats, so its final size equals the board count only if no board
                // number was dealt twice.
                boards.insert(dealt.board);
                const Features f = featuresOf(dealt);
                EXPECT_EQ(f.voids, dealt.counts.voids);
                total.voids += f.voids;
                total.singletons += f.singletons;
                total.longSuits += f.longSuits;
                // Rebuilt at each step because the pairs hold copies of the running totals.
                const std::pair<int, int> paces[]
                    = {{row.voids, total.voids}, {row.singletons, total.singletons}, {row.longSuits, total.longSuits}};
                for (const auto& [target, sofar] : paces) {
                    if (target != freeTarget) {
                        // After step k the total is at least target x k / boards.
                        EXPECT_GE(static_cast<long>(sofar) * row.boards, static_cast<long>(target) * k);
                        // Together with the lower bound this forces the exact target at the last
                        // step. For a target of 0 it is the check that matters: no board may show
                        // the feature at any step.
                        EXPECT_LE(sofar, target);
                    }
                }
            }
            EXPECT_EQ(static_cast<int>(boards.size()), row.boards);
            if (row.voids != freeTarget) {
                EXPECT_EQ(total.voids, row.voids);
            }
            if (row.singletons != freeTarget) {
                EXPECT_EQ(total.singletons, row.singletons);
            }
            if (row.longSuits != freeTarget) {
                EXPECT_EQ(total.longSuits, row.longSuits);
            }
        }
    }
}

TEST(DealBoards, PacesTwentyFourBoardsOfTenVoids)
{
    DealSettings s = freeSettings(24);
    s.voids = 10;
    DealRandom random(11);
    const DealRun run = dealBoards(s, 0, random);
    ASSERT_EQ(run.boards.size(), 24u);
    std::vector<int> running;
    int total = 0;
    for (const DealtBoard& dealt : run.boards) {
        total += featuresOf(dealt).voids;
        running.push_back(total);
    }
    // The pace asks for 10 x k / 24 voids after step k, rounded up: 0.42 gives 1 after the first
    // step, and 1.25 gives 2 after the third, which is index 2.
    EXPECT_GE(running[0], 1);
    EXPECT_GE(running[2], 2);
    EXPECT_EQ(running[23], 10);
}

TEST(DealBoards, AcceptsEveryBoardAtItsFirstShuffleWhenNothingIsAsked)
{
    DealRandom random(5);
    const DealRun run = dealBoards(freeSettings(64), 0, random);
    EXPECT_EQ(run.shuffles, 64);
    EXPECT_EQ(run.boards.size(), 64u);
}

TEST(DealBoards, DealsNoPassedBoardWhenPassesAreSuppressed)
{
    DealSettings s = freeSettings(64);
    s.minHighCards = 16; // most boards would be passed out
    s.minHighCardsAndLength = 17;
    s.noPassedOut = true;
    DealRandom random(9);
    const DealRun run = dealBoards(s, 0, random);
    ASSERT_EQ(run.failedBoard, 0);
    // More shuffles than boards proves that some deals were rejected and dealt again.
    EXPECT_GT(run.shuffles, 64);
    for (const DealtBoard& dealt : run.boards) {
        int openers = 0;
        for (int s = 0; s < 4; ++s) {
            // Either threshold is enough to open. The literals repeat the two minimums set above
            // and must change with them; the inner s is a seat index that hides the settings.
            openers += dealt.highCards[static_cast<std::size_t>(s)] >= 16
                || dealt.highCardsAndLength[static_cast<std::size_t>(s)] >= 17;
        }
        EXPECT_GT(openers, 0) << "board " << dealt.board;
    }
}

TEST(DealBoards, SeatsTheFirstOpenerWestAndKeepsTheDealWhole)
{
    DealSettings s = freeSettings(64);
    // Without this the first board could be passed out, and there would be no opener to seat West.
    s.noPassedOut = true;
    DealRandom random(21);
    const DealRun run = dealBoards(s, 0, random);
    ASSERT_EQ(run.boards.size(), 64u);
    // Nobody has opened before the first step: West gets the last opener.
    const DealtBoard& first = run.boards.front();
    EXPECT_EQ(first.opener[3], 1);
    for (const DealtBoard& dealt : run.boards) {
        Hand all = 0;
        for (std::size_t seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(all & dealt.seats[seat], 0u);
            all |= dealt.seats[seat];
            // Points are computed again from the seated hand, so a rotation that moved the cards
            // without their points would fail here.
            EXPECT_EQ(handPoints(dealt.seats[seat]).highCards, dealt.highCards[seat]);
        }
        EXPECT_EQ(all, 0x1FFF1FFF1FFF1FFFull);
    }
}

TEST(DealBoards, GivesUpOnABoardNoShuffleCanSatisfy)
{
    DealSettings s = freeSettings(24);
    s.minHighCards = 8224; // a fresh options file: no hand ever opens
    s.minHighCardsAndLength = 8224;
    s.noPassedOut = true;
    DealLimits limits;
    limits.attemptsPerBoard = 500;
    int kept = 0;
    limits.keepAlive = [&] { ++kept; };
    limits.keepAliveEvery = 100;
    DealRandom random(3);
    const DealRun run = dealBoards(s, 0, random, limits);
    EXPECT_GE(run.failedBoard, 1);
    // The failing board may be any of the 24, as the test does not assume which one is dealt
    // first.
    EXPECT_LE(run.failedBoard, 24);
    EXPECT_TRUE(run.boards.empty());
    // The first board attempted uses up its 500 shuffles and ends the whole run. The callback, due
    // every 100 shuffles, is therefore called 500 / 100 = 5 times.
    EXPECT_EQ(run.shuffles, 500);
    EXPECT_EQ(kept, 5);
}

TEST(DealBoards, DealsOneBoardAloneIgnoringTheTargets)
{
    DealSettings s = freeSettings(24);
    // A target that would forbid voids in a full set. Voids turning up below show that it is not
    // applied to a single board.
    s.voids = 0;
    DealRandom random(4);
    int withVoids = 0;
    for (int i = 0; i < 200; ++i) {
        const DealRun run = dealBoards(s, 17, random);
        ASSERT_EQ(run.boards.size(), 1u);
        EXPECT_EQ(run.boards[0].board, 17);
        EXPECT_EQ(run.shuffles, 1);
        withVoids += run.boards[0].counts.voids > 0;
    }
    // About one board in five has a void.
    EXPECT_GT(withVoids, 10);
}

TEST(DealBoards, RepeatsASetFromTheSameSeedOnly)
{
    const DealSettings s = freeSettings(24);
    DealRandom a(99);
    DealRandom b(99);
    DealRandom c(100);
    const DealRun first = dealBoards(s, 0, a);
    const DealRun again = dealBoards(s, 0, b);
    const DealRun other = dealBoards(s, 0, c);
    // The settings are shared and constant, so only the generators can make the sets differ. The
    // seats of the first board dealt stand for the set.
    EXPECT_EQ(first.boards.front().seats, again.boards.front().seats);
    EXPECT_NE(first.boards.front().seats, other.boards.front().seats);
}
