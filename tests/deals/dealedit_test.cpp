#include "deals/dealedit.h"

#include "deals/dealstate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using deals::CardPick;
using deals::CardPicks;

// A board made by hand, seat by seat (N, S, E, W), suit by suit.
//   North  A R 9 / D V 3 / 7 6 5 / X 8 4 3      10 H
//   South  X 8 7 6 / X 9 8 / R D V / A R D      15 H
//   East   D V 2 / A R 2 / A 4 3 / 9 7 5 2      14 H
//   West   5 4 3 / 7 6 5 4 / X 9 8 2 / V 6       1 H
const char* const handMade[4][4] = {
    {" A R 9 ", " D V 3 ", " 7 6 5 ", " X 8 4 3 "},
    {" X 8 7 6 ", " X 9 8 ", " R D V ", " A R D "},
    {" D V 2 ", " A R 2 ", " A 4 3 ", " 9 7 5 2 "},
    {" 5 4 3 ", " 7 6 5 4 ", " X 9 8 2 ", " V 6 "},
};

void putHandMade(state::TableDonnes& set, int board)
{
    for (int s = 1; s <= 4; ++s) {
        for (int suit = 1; suit <= 4; ++suit) {
            set.mains(board, s, suit) = handMade[s - 1][suit - 1];
        }
    }
}

deals::DealSettings settingsOf(int boards)
{
    deals::DealSettings settings;
    settings.boards = boards;
    settings.minHighCards = 12;
    settings.minHighCardsAndLength = 13;
    return settings;
}

} // namespace

TEST(CardRank, ReadsTheCardLetters)
{
    struct Row
    {
        const char* name;
        const char* card;
        int rank;
        int points;
    };
    const std::vector<Row> rows = {
        {"ace", " A", 1, 4},        {"king", " R", 2, 3},      {"queen", " D", 3, 2},       {"jack", " V", 4, 1},
        {"ten", " X", 5, 0},        {"nine", " 9", 6, 0},      {"two", " 2", 13, 0},        {"noBlank", "R", 2, 3},
        {"finalBlank", " ", 20, 0}, {"notACard", " Z", 20, 0}, {"twoLetters", "AR", 20, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(deals::cardRank(row.card).rank, row.rank);
        EXPECT_EQ(deals::cardRank(row.card).points, row.points);
    }
}

TEST(Holdings, TakeAndGiveCardsInRankOrder)
{
    struct Row
    {
        const char* name;
        const char* holding;
        const char* card;
        const char* without;
        const char* with;
    };
    const std::vector<Row> rows = {
        {"void", " ", " A", " ", " A "},
        {"head", " R 9 ", " A", " R 9 ", " A R 9 "},
        {"end", " X 8 4 3 ", " 2", " X 8 4 3 ", " X 8 4 3 2 "},
        {"middle", " A D 7 ", " V", " A D 7 ", " A D V 7 "},
        {"removeHead", " A R 9 ", " A", " R 9 ", " A A R 9 "},
        {"removeLast", " X 8 4 3 2 ", " 2", " X 8 4 3 ", " X 8 4 3 2 2 "},
        {"singleton", " 7 ", " 7", " ", " 7 7 "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(deals::withoutCard(row.holding, row.card), row.without);
        EXPECT_EQ(deals::withCard(row.holding, row.card), row.with);
    }
}

TEST(CardPicks, FollowTheClicks)
{
    const CardPick northAce{1, 1, 1, " A"};
    const CardPick northKing{1, 1, 2, " R"};
    const CardPick eastTwo{3, 4, 4, " 2"};
    const CardPick eastNine{3, 4, 1, " 9"};
    const CardPick southTen{2, 1, 1, " X"};
    // No pick, named: GCC 12 at -O3 takes a braced empty pick in this
    // table for an uninitialised one.
    const CardPick none{};
    struct Row
    {
        const char* name;
        std::vector<CardPick> clicks;
        CardPick first;
        CardPick second;
    };
    const std::vector<Row> rows = {
        {"firstCard", {northAce}, northAce, none},
        {"twiceUnpicks", {northAce, northAce}, none, none},
        {"sameSeatMovesFirst", {northAce, northKing}, northKing, none},
        {"otherSeatIsSecond", {northAce, eastTwo}, northAce, eastTwo},
        {"thirdSeatRefused", {northAce, eastTwo, southTen}, northAce, eastTwo},
        {"secondSeatMovesSecond", {northAce, eastTwo, eastNine}, northAce, eastNine},
        {"secondUnpicked", {northAce, eastTwo, eastTwo}, northAce, none},
        {"firstUnpickedKeepsSecond", {northAce, eastTwo, northAce}, none, eastTwo},
        {"freeFirstTakesAnotherSeat", {northAce, eastTwo, northAce, southTen}, southTen, eastTwo},
        {"freeFirstRefusesSecondsSeat", {northAce, eastTwo, northAce, eastNine}, none, eastTwo},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CardPicks picks;
        for (const CardPick& click : row.clicks) {
            deals::clickCard(picks, click);
        }
        EXPECT_TRUE(picks.first.sameCard(row.first));
        EXPECT_TRUE(picks.second.sameCard(row.second));
    }
}

TEST(CardAt, FindsTheClickedCard)
{
    state::TableDonnes set;
    putHandMade(set, 1);
    set.mains(2, 4, 4) = " A R D V X 9 8 7 6 5 4 3 2 "; // West's thirteen clubs
    const deals::TableLayout normal = deals::tableLayout(4);
    const deals::TableLayout wide = deals::tableLayout(13);
    struct Row
    {
        const char* name;
        const deals::TableLayout& layout;
        int board;
        double x;
        double y;
        int seat; // 0: no card
        int suit;
        int column;
        const char* card;
    };
    const std::vector<Row> rows = {
        {"northAce", normal, 1, 110, 15, 1, 1, 1, " A"},
        {"northNine", normal, 1, 126, 15, 1, 1, 3, " 9"},
        {"pastNorthsSpades", normal, 1, 134, 15, 0, 0, 0, ""},
        {"glyphColumn", normal, 1, 96, 15, 0, 0, 0, ""},
        {"eastClubTwo", normal, 1, 222, 115, 3, 4, 4, " 2"},
        {"southDiamondQueen", normal, 1, 118, 170, 2, 3, 2, " D"},
        {"westHeartSeven", normal, 1, 24, 95, 4, 2, 1, " 7"},
        {"eastNeedsRightOfCentre", normal, 1, 178, 95, 0, 0, 0, ""},
        {"betweenTheBoxes", normal, 1, 110, 60, 0, 0, 0, ""},
        {"wideWestTwelfth", wide, 2, 106, 115, 4, 4, 12, " 3"},
        {"wideWestThirteenthOutOfReach", wide, 2, 114, 115, 0, 0, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<CardPick> card = deals::cardAt(row.layout, set, row.board, row.x, row.y);
        ASSERT_EQ(card.has_value(), row.seat != 0);
        if (card) {
            EXPECT_EQ(card->seat, row.seat);
            EXPECT_EQ(card->suit, row.suit);
            EXPECT_EQ(card->column, row.column);
            EXPECT_EQ(card->card, row.card);
        }
    }
}

TEST(ExchangeCards, MovesTheCardsAndTheirPoints)
{
    state::TableDonnes set;
    putHandMade(set, 1);
    putHandMade(set, 2);
    set.ouvreurs(2, 2) = 1;
    set.ouvreurs(2, 3) = 1;
    const CardPicks picks{{1, 1, 1, " A"}, {3, 4, 4, " 2"}};
    ASSERT_TRUE(deals::exchangeCards(set, 1, picks, settingsOf(2)));
    EXPECT_EQ(set.mains(1, 1, 1), " R 9 ");
    EXPECT_EQ(set.mains(1, 1, 4), " X 8 4 3 2 ");
    EXPECT_EQ(set.mains(1, 3, 1), " A D V 2 ");
    EXPECT_EQ(set.mains(1, 3, 4), " 9 7 5 ");
    EXPECT_EQ(set.pointsh(1, 1), 6);
    EXPECT_EQ(set.pointsh(1, 3), 18);
    EXPECT_EQ(set.pointsh(1, 2), 15);
    EXPECT_EQ(set.pointshl(1, 1), 7); // five clubs now
    // East now opens; North no longer does; South opens on both boards.
    EXPECT_EQ(set.ouvreurs(1, 3), 1);
    EXPECT_EQ(set.ouverturessiege(3), 2);
    EXPECT_EQ(set.ouverturessiege(2), 2);
    EXPECT_EQ(set.ouverturessiege(1), 0);
    // Board 2 is untouched.
    EXPECT_EQ(set.mains(2, 1, 1), " A R 9 ");
}

TEST(ExchangeCards, KeepsBothHoldingsInOrderWithinASuit)
{
    state::TableDonnes set;
    putHandMade(set, 1);
    const CardPicks picks{{2, 2, 1, " X"}, {4, 2, 4, " 4"}}; // South's heart ten, West's heart four
    ASSERT_TRUE(deals::exchangeCards(set, 1, picks, settingsOf(1)));
    EXPECT_EQ(set.mains(1, 2, 2), " 9 8 4 ");
    EXPECT_EQ(set.mains(1, 4, 2), " X 7 6 5 ");
    EXPECT_EQ(set.singletonsdonne(1), 0);
}

TEST(ExchangeCards, NeedsTwoPicks)
{
    state::TableDonnes set;
    putHandMade(set, 1);
    EXPECT_FALSE(deals::exchangeCards(set, 1, CardPicks{{1, 1, 1, " A"}, {}}, settingsOf(1)));
    EXPECT_EQ(set.mains(1, 1, 1), " A R 9 ");
}
