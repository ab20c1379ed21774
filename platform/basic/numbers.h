#pragma once

#include <cfloat>
#include <cmath>
#include <string>
#include <string_view>

// The rounding below relies on each sum being rounded as IEEE arithmetic
// does, which -ffast-math gives up.
#if defined(__FAST_MATH__)
#error "platform/basic/numbers.h needs IEEE rounding: build without -ffast-math"
#endif

// Number semantics of the club program's runtime, on single-byte text.
namespace platform::basic {

// The leading number of a text, as the runtime reads it: blanks, tabs and
// line feeds are skipped wherever they stand ("1 2" gives 12); reading stops
// at the first character that cannot continue a number ("3S" gives 3,
// "01.23.45" gives 1.23, "" gives 0). An exponent may follow ("1E3", "1D3");
// "&H" and "&O" read hexadecimal and octal, as 16-bit signed values up to
// &HFFFF ("&HFFFF" gives -1), 32-bit signed values up to &HFFFFFFFF.
double val(std::string_view text);

// Conversion of a real number to an integer: to the nearest, a half going to
// the even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives -2). Inline:
// the results round two cells on every line of every board.
inline long long clng(double value)
{
    // Adding then taking away 1.5 x 2^52 leaves no fraction bits, so the sum
    // is rounded to a whole number in the processor's rounding mode, half to
    // even, as nearbyint does, without a call into the maths library. It
    // holds for magnitudes below 2^51; larger values (and NaN) go through
    // nearbyint.
    static_assert(FLT_EVAL_METHOD == 0, "the rounding needs sums rounded to double, without excess precision");
    constexpr double wholeNumbers = 6755399441055744.0;
    if (std::fabs(value) < 2251799813685248.0) {
        return static_cast<long long>((value + wholeNumbers) - wholeNumbers);
    }
    return static_cast<long long>(std::nearbyint(value));
}
inline int cint(double value)
{
    return static_cast<int>(clng(value));
}

// A number as text the way the runtime writes it: one blank before a number
// that is not negative (" 24", "-3"), no zero before the point (" .5"), at
// most 15 significant digits for a double and 7 for a single, with an
// exponent outside 1E-04 .. 1E+15 (" 1E-05", " 1.5E+20").
std::string str(int value);
std::string str(long long value);
std::string str(double value);
std::string str(float value);

// Int: the largest integer not above the value (-2.5 gives -3).
double intFloor(double value);

// The runtime's integer division `\` and `Mod`: both operands are first
// rounded to integers (half to even), then the quotient is truncated towards
// zero and the remainder keeps the sign of the dividend (-7 Mod 3 gives -1).
// The divisor must not round to 0.
long long intDiv(double dividend, double divisor);
long long mod(double dividend, double divisor);

// The runtime's Format of a number with a digit pattern:
//   [literal prefix] digit placeholders [. digit placeholders] [literal suffix]
// "0" is a digit always shown, "#" a digit shown only when significant; the
// integer part always shows all its digits ("000": 7 gives "007", 1234 gives
// "1234"); the value is rounded at the last fraction placeholder, a half going
// away from zero; the point stays even with no fraction digit shown
// ("####.##": 42 gives "42."), and "#" drops a zero integer part ("##.0": 0.5
// gives ".5", 0 gives ".0"; "##": 0 gives ""). A negative value starts with
// "-". Doubles are taken to 15 significant digits first, singles to 7, so
// 2.345 with "0.00" gives "2.35" as the club's screens always showed it.
std::string formatNumber(double value, std::string_view pattern);
std::string formatNumber(float value, std::string_view pattern);
std::string formatNumber(int value, std::string_view pattern);
std::string formatNumber(long long value, std::string_view pattern);

} // namespace platform::basic
