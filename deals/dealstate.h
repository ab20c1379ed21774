#pragma once

#include "platform/basic/arrays.h"

#include <array>
#include <string>

// The deal set in memory and the settings it is dealt with. The set lives for
// the run: it is never written to a file. The viewer, the printouts and the
// generator screen read it; the dealer and the viewer's card exchange write
// it.
namespace state {

using platform::basic::Array1;
using platform::basic::Array2;
using platform::basic::Array3;

struct TableDonnes
{
    TableDonnes();

    // By board 1..64, seat 1..4 (N, S, E, W) and suit 1..4 (spades, hearts,
    // diamonds, clubs): the holding as printed, " A R 9 "; a void is " ".
    Array3<std::string> mains;
    Array2<int> pointsh;         // high-card points, by board and seat
    Array2<int> pointshl;        // high-card plus length points
    Array2<int> ouvreurs;        // 1 when the seat's hand opens
    Array1<int> pluslongue;      // longest suit of the board
    Array1<int> chicanesdonne;   // voids on the board
    Array1<int> singletonsdonne; // singletons on the board
    Array1<int> longuesdonne;    // suits of seven cards or more on the board
    int totchicanes = 0;
    int totsingletons = 0;
    int totlongues = 0;
    int nbpasses = 0;                 // boards on which no seat opens
    Array1<int> ouverturessiege;      // by seat: boards on which the seat opens
    Array1<std::string> donneurs;     // by board: "NORD", "EST", "SUD", "OUEST"
    Array1<std::string> libellesvuln; // 1..4: "P", "NS", "EO", "T"
};

extern TableDonnes tabledonnes;

// The settings of the next deal, as the generator screen read them.
struct ParametresDonnes
{
    int nbdonnesgen = 0;           // boards of the set
    int pointshmin = 0;            // high-card points that open
    int pointshlmin = 0;           // high-card plus length points that open
    int nbchicanes = 0;            // voids over the set, 1000 free
    int nbsingletons = 0;          // singletons over the set, 1000 free
    int nblongues = 0;             // suits of seven cards or more over the set, 1000 free
    std::string suppressionpasses; // "O": no board is passed out
    int donnearefaire = 0;         // 0 the whole set, else that board alone
    int tirageok = 0;              // 1 once a set was dealt with the settings shown
};

extern ParametresDonnes parametresdonnes;

// The printout's settings: the board and section ranges and the session
// number are kept for the run; the format and the shift come from the
// options file at each entry of the generator screen.
struct ImpressionDonnes
{
    int premieredonne = 0; // 0 until the generator screen is first shown
    int dernieredonne = 0;
    int premieresection = 0;
    int dernieresection = 0;
    std::string numeroseance;     // printed on the committee sheets
    std::string formatimpression; // "F" match sheets, "D" deal sheets, "C" committee sheets
    int decalageimpression = 0;   // shift to the right in millimetres, -30 to 30
};

extern ImpressionDonnes impressiondonnes;

} // namespace state

namespace deals {

// The glyphs of suits 1 to 4 (spades, hearts, diamonds, clubs) in the symbol
// font "news", whose bytes 3 to 6 are the suits.
inline constexpr std::array<char, 4> suitGlyphs = {6, 3, 4, 5};

// Hearts and diamonds are drawn and printed red, spades and clubs black.
inline bool isRedSuit(int suit)
{
    return suit == 2 || suit == 3;
}

// The vulnerability label of a board ("P", "NS", "EO", "T"), from the set's
// labels and the board's place in the 16-board cycle.
std::string vulnerabilityLabel(const state::TableDonnes& set, int board);

} // namespace deals
