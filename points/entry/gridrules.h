#pragma once

#include <optional>
#include <string>
#include <vector>

// The rules of the points entry grid that need no screen: pages of 20 rows,
// two rows a pair, the pair count and the values the boxes accept, what a
// box shows and the kind code the grid writes.
namespace gestionpoints {

inline constexpr int gridLines = 20; // rows of a page
inline constexpr int maxGridPairs = 119;

// The pair count typed in the pairs box: its value when 1 to 119.
std::optional<int> acceptedPairCount(const std::string& typed);

// Pages of 2 x nbpaires rows, 20 a page (0 without pairs).
int gridPageCount(int nbpaires);

// Row of a line 1..20 of a page 1.. .
int gridRow(int page, int line);

// Lines of a page that hold rows of the tournament, 0 to 20.
int gridLinesOnPage(int nbpaires, int page);

// A value of the points box: the text read as a number and rounded, when
// it fits the 16-bit cell (-32768 to 32767).
std::optional<int> typedPoints(const std::string& text);

// The record a club number typed in a number box designates: 0 (no player)
// for a number outside 0..nbjoueurs.
int typedClubNumber(const std::string& text, int nbjoueurs);

// Whether a typed text is the start of a name: it sorts from "A" to "zzz".
bool isNameStart(const std::string& text);

// What the points box shows of a value: expert points (modepoints 0) only
// above 0, challenge scores (1) always, 0 and negatives included.
std::string shownPoints(int value, int modepoints);

// The session text of the header band: the slot name in capitals, the date
// and the kind letter, "LUNDI SOIR  08/03/2004  (2)".
std::string gridSessionLabel(const std::string& slotName, const std::string& date, const std::string& lettretype);

// The help lines 1 to 9 of the help panel for a mode.
std::vector<std::string> gridHelpLines(int modepoints);

// The kind code written when the grid is left: the code it started from
// (the stored code, with its simultaneous mark above 1000), or, once a kind
// letter was chosen, the code of that kind ("2" 1, "P" 2, "I" 4, "S" 5)
// keeping the simultaneous mark; another letter changes nothing.
int savedKindCode(int startCode, const std::string& chosenLetter);

// The kind letter of a code ("2", "P", "I", "S"), empty for another code.
std::string kindLetterOf(int code);

} // namespace gestionpoints
