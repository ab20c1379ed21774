#pragma once

#include "platform/basic/arrays.h"
#include "platform/basic/numbers.h"
#include "platform/basic/result.h"
#include "platform/files/bytes.h"

#include <string>

// Checks shared by the results computations: a computation that meets an
// index outside its arrays or a value that a 16-bit cell cannot hold stops
// and says so, instead of wrapping the value or reading another array.
namespace calcul {

// An error of a results computation, with the text shown to the director.
platform::Error computationError(std::string message);

// The error for a pair, team or player id that the result arrays cannot hold.
platform::Error idOutOfRange(const char* what, long id, int board);

// The error for a value that a 16-bit cell (board, id) cannot hold.
platform::Error valueTooLarge(long board, long id, long long value);

// Whether value fits a 16-bit signed cell: the check of the file fields
// that the cells are written to.
using platform::files::fitsInt16;

// The stores below run for every line of every board: they are inline so
// that a success costs the check and the store, the error being built only
// when a value does not fit.

// Stores value into a 16-bit cell as it is when it fits; false, the cell
// left as it was, when it does not. For loops that keep their own error.
inline bool storedInt16(platform::basic::Array2<int>& cells, long board, long id, long long value)
{
    if (!fitsInt16(value)) {
        return false;
    }
    cells(board, id) = static_cast<int>(value);
    return true;
}

// Stores value into a 16-bit cell as it is; fails when it does not fit.
inline platform::Status storeInt16(platform::basic::Array2<int>& cells, long board, long id, long long value)
{
    if (!storedInt16(cells, board, id, value)) {
        return valueTooLarge(board, id, value);
    }
    return {};
}

// A percentage as a result cell holds it: in hundredths, rounded half to even.
inline long long hundredths(double value)
{
    return platform::basic::clng(value * 100);
}

// Stores value x 100 rounded half to even into a 16-bit result cell
// (board, id); fails when the rounded value does not fit 16 bits.
inline platform::Status storeHundredths(platform::basic::Array2<int>& cells, long board, long id, double value)
{
    return storeInt16(cells, board, id, hundredths(value));
}

} // namespace calcul
