#pragma once

#include "platform/basic/arrays.h"

#include <cstdlib>

// How a stored score cell reads: side 1 holds the score in tens of points
// (positive for North-South) or an arbiter code x 1000 carrying the sign of
// the score part; side 0 holds the two correction values packed as
// North-South x 200 + East-West.
namespace divers {

struct ScoreCell
{
    int code = 0;  // arbiter code 1 to 10, 0 for a plain score
    int score = 0; // score part in tens of points, + North-South / - East-West
};

struct Corrections
{
    int northSouth = 0; // -100 to 100
    int eastWest = 0;   // -100 to 100
};

// Splits a side-1 cell into its code (|v| \ 1000) and its score part (the
// remainder, with the sign of v). A plain score has code 0. Inline: the
// results read every cell of every board.
inline ScoreCell decodeScoreCell(int value)
{
    // The remainder of C++ keeps the sign of the dividend, as the stored
    // cells expect: East-West 420 under code 2 is -2042, score part -42.
    return ScoreCell{std::abs(value) / 1000, value % 1000};
}

// Splits a side-0 cell: the North-South value is cell / 200 rounded half to
// even, the East-West value what remains. Of the two packings that give the
// same cell, (n, +100) and (n + 1, -100), the one with an even North-South
// value comes back.
Corrections decodeCorrectionCell(int value);

// Whether a score or a correction was typed on (board, line) of a score
// array (side 1 or side 0 not 0; a pass cannot be told from nothing typed);
// false outside the array.
inline bool scoreTypedAt(const platform::basic::Array3<int>& scores, long board, long line)
{
    if (board < 0 || line < 0 || board > scores.upper1() || line > scores.upper2() || scores.upper3() < 1) {
        return false;
    }
    return scores(board, line, 1) != 0 || scores(board, line, 0) != 0;
}

} // namespace divers
