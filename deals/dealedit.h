#pragma once

#include "deals/dealing.h"
#include "deals/dealstate.h"

#include <optional>
#include <string>
#include <string_view>

// The viewer's work on a dealt board, over plain data: where the hands are
// drawn, which card a click lands on, the two cards picked for an exchange
// and the exchange itself.
//
// A card text is a blank and the card's letter (" A", " X", " 2"); a holding
// is a blank, then each card's letter followed by a blank, highest first.
// Positions are in the viewer's units (286 x 216).
namespace deals {

// Rank 1 (ace) to 13 (two) and high-card points of a card text, blanks
// ignored; any other text is rank 20 with no points, so that it sorts after
// every card.
struct CardRank
{
    int rank = 20;
    int points = 0;
};
CardRank cardRank(std::string_view card);

// The holding without the given card (the holding as it was when it lacks it).
std::string withoutCard(std::string_view holding, std::string_view card);
// The holding with the card inserted in rank order.
std::string withCard(std::string_view holding, std::string_view card);

// Where the four hand boxes stand. A board with a suit of eleven cards or
// more takes the wide boxes, so that its last card stays inside.
struct TableLayout
{
    bool wide = false;
    double width = 100; // of every box
    double northSouthLeft = 92;
    double eastLeft = 180;
    double westLeft = 6;
    double northTop = 10;
    double eastWestTop = 80;
    double southTop = 144;
    double height = 40; // of every box: four rows of 10

    double left(int seat) const;
    double top(int seat) const;
};
TableLayout tableLayout(int longestSuit);

// A card of a hand: seat 1..4 (N, S, E, W), suit 1..4 (its row), column
// 1..13 (its place in the holding) and its text; seat 0 is no card.
struct CardPick
{
    int seat = 0;
    int suit = 0;
    int column = 0;
    std::string card;

    bool empty() const { return seat == 0; }
    bool sameCard(const CardPick& other) const
    {
        return seat == other.seat && suit == other.suit && card == other.card;
    }
};

// The card a click at (x, y) lands on in the board's holdings, if any. The
// bands of the boxes are tested North, East, South, West, the last match
// winning; East needs x > 180 and West x < 110 whatever the layout.
std::optional<CardPick> cardAt(const TableLayout& layout, const state::TableDonnes& set, int board, double x, double y);

// The two cards chosen for an exchange; they are always in different seats.
struct CardPicks
{
    CardPick first;
    CardPick second;
};

// A click on a card: the card of a pick unpicks it; a card of the first
// pick's seat (or any, with none) moves the first pick unless the second is
// in that seat; a card of another seat moves the second pick when it is
// free or in that seat; a third seat's card is refused.
void clickCard(CardPicks& picks, const CardPick& clicked);

// Exchanges the two picked cards of a board: each card leaves its holding
// and joins the other seat's holding of its suit in rank order. The two
// hands' points and opening flags, the board's figures and the set's totals
// over boards 1 to `boards` are counted again from the new holdings. False,
// with nothing changed, unless both cards are picked.
bool exchangeCards(state::TableDonnes& set, int board, const CardPicks& picks, const DealSettings& settings);

// The hand of a seat of a board, read back from its holdings.
Hand handOf(const state::TableDonnes& set, int board, int seat);

} // namespace deals
