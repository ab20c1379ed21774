#pragma once

#include <string>

// How the score sheet writes a line's two cells: side 1 the score in tens of
// points (+ North-South, - East-West) or an arbiter code k x 1000 carrying
// the sign of the score part, side 0 the two correction values packed as
// North-South x 200 + East-West. Reading them back is in core/scorecell.h.
namespace divers {

// The highest magnitude of a correction value.
inline constexpr int maxCorrection = 100;
// Cells above this magnitude hold an arbiter code; typed scores stay below.
inline constexpr int codedCellThreshold = 500;
// The code preset by key T: a separate top on the line.
inline constexpr int separateTopCode = 6;

// A side-1 cell of a code and a score part: code x 1000 with the sign of
// the score, plus the score. Codes 7 to 10 carry no score part.
int encodeScoreCell(int code, int score);

// A side-0 cell of two correction values.
int encodeCorrectionCell(int northSouth, int eastWest);

// What the director typed in the correction entry and what it gives.
struct CorrectionEntry
{
    int scoreCell = 0;      // side 1 after the entry
    int correctionCell = 0; // side 0 after the entry (unchanged for a separate top)
    int code = 0;           // the arbiter code chosen
    int alerts = 0;         // audible alerts due: one per refused value
};

// Turns the N/S and E/O correction texts into a code and packed values and
// recodes the line's cells. A value beyond 100 in magnitude becomes 0 with
// one alert per side. An E/O value of +100 or -100 beside an odd N/S value
// would read back as another pair, so it is refused the same way. With the
// code preset to 6 (key T) only side 1 is recoded, to a separate top.
CorrectionEntry enterCorrection(std::string northSouthText, std::string eastWestText, int presetCode, int scoreCell,
                                int correctionCell);

// The correction entry on a line of the shared score array: rewrites both
// cells of (board, line) as enterCorrection does, empties both texts and
// sounds one audible alert per refused value. Returns the number of alerts.
int applyCorrectionEntry(std::string& northSouthText, std::string& eastWestText, int& code, int board, int line);

// The text form of a coded cell, as screens and reports show it.
struct FormattedResult
{
    std::string text; // e.g. "+5,I", "12,0", "+3-2", "M,M", "Ts"
    int score = 0;    // the score part (0 for codes 7 to 10)
    int code = 0;
    int scoreCell = 0; // side 1 as it should stand: codes 7 to 10 lose any score part
};

// Formats a side-1 cell with its side-0 corrections: relative values get a
// "+" (codes 1 to 3), "I" marks the side left as computed, "M" the average,
// "Ts" a separate top.
FormattedResult formatResult(int scoreCell, int correctionCell);

} // namespace divers
