#pragma once

#include "core/session/sectionstate.h"
#include "shell/movements/movementbuilder.h"

#include <string>
#include <vector>

// Checks that a built movement can be played and scored.
namespace movements {

enum class Fault
{
    BoardOverflow,       // a board above 60 or a line above the arrays
    BoardBeyondSection,  // a board played beyond the section's boards (nbdonnes)
    NumberOutOfRange,    // a pair (team, player) number outside the section once the offset is removed
    PairMeetsItself,     // both sides of a line are the same pair or team
    BoardPlayedTwice,    // a pair plays the same board twice
    TwiceInOneRound,     // a pair plays twice in one round
    RepeatedMeeting,     // the same two pairs meet again on another round (or set)
    LinesNotContiguous,  // a board's lines do not run from line 1 without a gap
    WrongPlayCount,      // a board is played more or fewer times than the movement should
    WrongTotalLines,     // lines played differ from tables in play x rounds
    PairNeverPlays,      // a pair of the section plays no board
    NoReturnMatch,       // team movement: a line is not compared with its return match
    IdleBesideFreeTable, // in a round a pair has no opponent while a table stands free
    UnknownMovement,     // a movement letter the program builds nothing for
};

struct Problem
{
    Fault fault = Fault::NumberOutOfRange;
    int set = 0;    // board set concerned, 0 when the problem is the whole movement's
    int line = 0;   // line within the section, 0 when not about one line
    int number = 0; // pair, team or player concerned, or the count found
    int round = 0;  // round concerned, 0 when not about one round
};

// What a sound movement of the section's family looks like.
struct Shape
{
    bool known = true;                   // false for a letter the program has no movement for
    bool oneField = false;               // pairs change sides (Howell family): one numbering for both
    bool sameNumberingBothSides = false; // teams or Howell: a line may not pair a number with itself
    bool individual = false;             // four players a line, each seat numbered 1 to nbeo
    bool meetingsMayRepeat = false;      // lists played as two sets a round, team matches
    bool restLinesAllowed = false;       // a line may hold only the pair that rests ("S")
    bool facingByPlace = false;          // teams ("P", "A"): line k faces line rounds + 1 - k
    bool facingByTeams = false;          // relay teams ("R"): each line faces the line of its return match
    int maxNs = 0;
    int maxEw = 0;
    int minPlays = 0; // plays of each board
    int maxPlays = 0;
    int totalLines = 0;   // sum of the plays of the sets
    int tablesInPlay = 0; // tables of a round, for the idle-pair check; 0: not checked
};

// The shape expected of a movement built from this definition (nbpositions
// and nbdonnes as the builder left them).
Shape expectedShape(const state::DefinitionSection& definition, const Movement& movement);

// Checks a movement built from the definition at the given line offset.
// Returns every problem found; empty means the movement is sound.
std::vector<Problem> checkMovement(const state::DefinitionSection& definition, const Movement& movement,
                                   int decalageligne);

} // namespace movements
