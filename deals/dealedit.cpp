/*
 * Turns clicks on a drawn board into card picks, and two picks into an exchange of cards.
 * tableLayout places the boxes, cardAt maps a point to a card through the holdings, and clickCard
 * updates the picks. exchangeCards then edits the holding texts, reads all four hands back with
 * handOf and has the board and the set's totals counted again. The texts in `mains` are the source
 * for all of this, so their blank-and-letter form must be kept by every edit.
 */
#include "deals/dealedit.h"

#include "deals/tiragedonnes.h"

#include "platform/basic/numbers.h"

#include <cstddef>

namespace deals {

namespace {

// The order of the letters is the ranking: rank is the position plus one, so "X" is 5 and "2" is
// 13. The first four ranks index rankPoints.
constexpr std::string_view rankLetters = "ARDVX98765432";
constexpr int rankPoints[] = {4, 3, 2, 1};

// The two-character pieces of a holding (a blank and a letter), the final
// blank last on its own.
std::vector<std::string_view> pieces(std::string_view holding)
{
    // " A R 9 " splits into " A", " R", " 9" and " ". The pieces are views into the holding and
    // become invalid once that text changes.
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < holding.size(); i += 2) {
        out.push_back(holding.substr(i, 2));
    }
    return out;
}

// The letter of column `column` (1..13) of a holding, or 0 when there is no
// card there.
char letterAt(std::string_view holding, int column)
{
    // Column c has its letter at index 2c - 1, after its blank. For column 0 the cast wraps to a
    // huge value, but the column test rejects it before the text is indexed.
    const auto at = static_cast<std::size_t>(2 * column - 1);
    if (column < 1 || column > 13 || at >= holding.size()) {
        return 0;
    }
    return rankLetters.find(holding[at]) == std::string_view::npos ? 0 : holding[at];
}

// The seat whose band holds (x, y), North, East, South, West tested in turn
// and the last match kept; 0 for none.
int seatAt(const TableLayout& layout, double x, double y)
{
    // The edges are excluded: with the North box at 10 and height 40, y = 10 and y = 50 both miss.
    // Between x = 110 and x = 180 the East and West band gives no seat.
    auto inBand = [&](double top) { return y > top && y < top + layout.height; };
    int seat = 0;
    if (inBand(layout.northTop)) {
        seat = 1;
    }
    if (x > 180 && inBand(layout.eastWestTop)) {
        seat = 3;
    }
    if (inBand(layout.southTop)) {
        seat = 2;
    }
    if (x < 110 && inBand(layout.eastWestTop)) {
        seat = 4;
    }
    return seat;
}

} // namespace

CardRank cardRank(std::string_view card)
{
    std::string letters;
    for (char c : card) {
        if (c != ' ') {
            letters += c;
        }
    }
    // Exactly one letter must remain once blanks are dropped. " D" gives rank 3 and 2 points,
    // while a lone blank falls to rank 20.
    const std::size_t at = letters.size() == 1 ? rankLetters.find(letters[0]) : std::string_view::npos;
    if (at == std::string_view::npos) {
        return {};
    }
    const int rank = static_cast<int>(at) + 1;
    return {rank, rank <= 4 ? rankPoints[rank - 1] : 0};
}

std::string withoutCard(std::string_view holding, std::string_view card)
{
    std::string out;
    for (std::string_view piece : pieces(holding)) {
        // The match includes the leading blank, so the card must be given as " R", not "R". The
        // final blank never equals a card and stays in place.
        if (piece != card) {
            out += piece;
        }
    }
    return out;
}

std::string withCard(std::string_view holding, std::string_view card)
{
    const int rank = cardRank(card).rank;
    std::string out;
    bool placed = false;
    for (std::string_view piece : pieces(holding)) {
        // The final blank has rank 20, so even the lowest card is placed before it: " 9" joins " A
        // 5 " as " A 9 5 ", and a void " " becomes " 9 ". A completely empty holding has no such
        // piece, and the card is returned alone.
        if (!placed && cardRank(piece).rank > rank) {
            out += card;
            placed = true;
        }
        out += piece;
    }
    return placed ? out : out + std::string(card);
}

double TableLayout::left(int seat) const
{
    return seat == 3 ? eastLeft : seat == 4 ? westLeft : northSouthLeft;
}

double TableLayout::top(int seat) const
{
    return seat == 1 ? northTop : seat == 2 ? southTop : eastWestTop;
}

TableLayout tableLayout(int longestSuit)
{
    TableLayout layout;
    // Cards are centred 10 + 8 x column from the box's left edge. Column 11 is at 98, too close to
    // the edge of a box 100 wide, while column 13 at 114 fits in 118.
    if (longestSuit > 10) {
        layout.wide = true;
        layout.width = 118;
        layout.northSouthLeft = 80;
        layout.eastLeft = 169;
        layout.westLeft = 0;
    }
    return layout;
}

std::optional<CardPick> cardAt(const TableLayout& layout, const state::TableDonnes& set, int board, double x, double y)
{
    const int seat = seatAt(layout, x, y);
    if (seat == 0) {
        return std::nullopt;
    }
    // Inverts the drawing grid of 8 units per column and 10 per row. In the default North box, at
    // left 92 and top 10, the point (118, 25) gives column 2 and row 2, the second card of suit 2.
    const int column = platform::basic::cint((x - layout.left(seat) - 10) / 8);
    const int row = platform::basic::cint((y - layout.top(seat) + 5) / 10);
    // The row is used as an index into `mains`, so it is checked before the lookup; letterAt
    // checks the column.
    if (row < 1 || row > 4) {
        return std::nullopt;
    }
    const char letter = letterAt(set.mains(board, seat, row), column);
    if (letter == 0) {
        return std::nullopt;
    }
    return CardPick{seat, row, column, std::string(" ") + letter};
}

void clickCard(CardPicks& picks, const CardPick& clicked)
{
    // Unpicking is tested first, because a picked card also satisfies the seat tests below and
    // would just be picked again.
    if (!picks.first.empty() && picks.first.sameCard(clicked)) {
        picks.first = {};
    } else if (!picks.second.empty() && picks.second.sameCard(clicked)) {
        picks.second = {};
    } else if (picks.first.empty() || picks.first.seat == clicked.seat) {
        // Matters when the first pick was removed but the second remains: a card from the second's
        // seat is then ignored, keeping the two picks in different seats. An empty second has seat
        // 0, which matches no real seat.
        if (picks.second.seat != clicked.seat) {
            picks.first = clicked;
        }
    } else if (picks.second.empty() || picks.second.seat == clicked.seat) {
        picks.second = clicked;
    }
}

Hand handOf(const state::TableDonnes& set, int board, int seat)
{
    Hand hand = 0;
    for (int suit = 1; suit <= 4; ++suit) {
        for (std::string_view piece : pieces(set.mains(board, seat, suit))) {
            const int rank = cardRank(piece).rank;
            // Each suit has 16 bits, the ace lowest: the two of suit 2 is bit 28. The final
            // blank's rank 20 must be skipped, or it would set a bit belonging to the next suit.
            if (rank <= 13) {
                hand |= Hand{1} << (16 * (suit - 1) + rank - 1);
            }
        }
    }
    return hand;
}

bool exchangeCards(state::TableDonnes& set, int board, const CardPicks& picks, const DealSettings& settings)
{
    const CardPick& a = picks.first;
    const CardPick& b = picks.second;
    if (a.empty() || b.empty()) {
        return false;
    }
    // Both cards leave before either joins. When the suits are equal, the losing and gaining
    // references name the same text, so each step must work on the result of the one before: " A 9
    // " and " R 5 " exchanging " 9" and " R" become " A R " and " 9 5 ".
    std::string& aLoses = set.mains(board, a.seat, a.suit);
    aLoses = withoutCard(aLoses, a.card);
    std::string& bLoses = set.mains(board, b.seat, b.suit);
    bLoses = withoutCard(bLoses, b.card);
    std::string& bGains = set.mains(board, b.seat, a.suit);
    bGains = withCard(bGains, a.card);
    std::string& aGains = set.mains(board, a.seat, b.suit);
    aGains = withCard(aGains, b.card);

    Hands seats{};
    for (int s = 1; s <= 4; ++s) {
        // Seats count from 1 and the array from 0.
        seats[static_cast<std::size_t>(s - 1)] = handOf(set, board, s);
    }
    // The board is stored before the recount so that the set's totals include its new figures.
    storeBoard(set, figuredBoard(board, seats, settings));
    recountSet(set, settings.boards);
    return true;
}

} // namespace deals
