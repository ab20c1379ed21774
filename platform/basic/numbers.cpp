#include "platform/basic/numbers.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

namespace platform::basic {
namespace {

// Walks a text the way the runtime's number reader does: blanks, tabs and
// line feeds are invisible wherever they stand.
class NumberReader
{
public:
    explicit NumberReader(std::string_view text)
        : m_text(text)
    {
    }
    char peek()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\n')) {
            ++m_pos;
        }
        return m_pos < m_text.size() ? m_text[m_pos] : '\0';
    }
    void next() { ++m_pos; }
    std::size_t position() const { return m_pos; }
    void rewind(std::size_t position) { m_pos = position; }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int digitValue(char c, int radix)
{
    int value = radix;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < radix ? value : -1;
}

// "&H..." or "&O...", the reader standing on the "&".
double radixValue(NumberReader& reader)
{
    reader.next();
    const char kind = reader.peek();
    const int radix = (kind == 'H' || kind == 'h') ? 16 : (kind == 'O' || kind == 'o') ? 8 : 0;
    if (radix == 0) {
        return 0.0;
    }
    reader.next();
    std::uint64_t value = 0;
    for (int digit = digitValue(reader.peek(), radix); digit >= 0; digit = digitValue(reader.peek(), radix)) {
        if (value <= (UINT64_MAX >> 4)) {
            value = value * radix + digit;
        }
        reader.next();
    }
    // Values that fit 16 or 32 bits are read as signed integers of that size.
    if (value <= 0xFFFF) {
        return static_cast<std::int16_t>(value);
    }
    if (value <= 0xFFFFFFFF) {
        return static_cast<std::int32_t>(value);
    }
    return static_cast<double>(value);
}

void appendDigits(NumberReader& reader, std::string& number)
{
    while (isDigit(reader.peek())) {
        number += reader.peek();
        reader.next();
    }
}

// The digits standing next when they make the whole number, with neither a
// point nor an exponent after them, and are few enough to be exact in a
// double: a licence, a club number. Otherwise the reader is left where it
// was.
std::optional<double> wholeNumber(NumberReader& reader)
{
    const std::size_t start = reader.position();
    std::uint64_t value = 0;
    int count = 0;
    for (; isDigit(reader.peek()) && count <= 15; ++count) {
        value = value * 10 + static_cast<std::uint64_t>(reader.peek() - '0');
        reader.next();
    }
    const char after = reader.peek();
    if (count == 0 || count > 15 || after == '.' || after == 'e' || after == 'E' || after == 'd' || after == 'D') {
        reader.rewind(start);
        return std::nullopt;
    }
    return static_cast<double>(value);
}

// An exponent after the mantissa; left unread when no digit follows.
void appendExponent(NumberReader& reader, std::string& number)
{
    const char marker = reader.peek();
    if (marker != 'e' && marker != 'E' && marker != 'd' && marker != 'D') {
        return;
    }
    const std::size_t start = reader.position();
    const std::size_t length = number.size();
    number += 'e';
    reader.next();
    if (reader.peek() == '+' || reader.peek() == '-') {
        number += reader.peek();
        reader.next();
    }
    if (!isDigit(reader.peek())) {
        reader.rewind(start);
        number.resize(length);
        return;
    }
    appendDigits(reader, number);
}

// The decimal digits of a magnitude rounded to `significant` digits, with the
// power of ten of the first one: 0.0123 to 15 digits gives "123000000000000"
// and -2. Independent of the C locale.
struct Decimal
{
    std::string digits;
    int exponent = 0;
};

Decimal toDecimal(double magnitude, int significant)
{
    char buffer[64];
    const auto end
        = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, significant - 1).ptr;
    Decimal decimal;
    const char* p = buffer;
    for (; p != end && *p != 'e'; ++p) {
        if (isDigit(*p)) {
            decimal.digits += *p;
        }
    }
    if (p != end) {
        std::from_chars(p[1] == '+' ? p + 2 : p + 1, end, decimal.exponent);
    }
    return decimal;
}

// Shortest text of a number as the runtime prints it, without the leading
// blank: "2.5", ".5", "-3", "1E+15", "1.5E-05".
std::string numberText(double value, int significant)
{
    if (value == 0.0) {
        return "0";
    }
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");
    }
    Decimal d = toDecimal(std::fabs(value), significant);
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    std::string text = value < 0 ? "-" : "";
    if (d.exponent >= significant || d.exponent < -4) {
        text += d.digits[0];
        if (d.digits.size() > 1) {
            text += '.';
            text.append(d.digits, 1);
        }
        const int e = std::abs(d.exponent);
        text += d.exponent < 0 ? "E-" : "E+";
        text += e < 10 ? "0" + std::to_string(e) : std::to_string(e);
    } else if (d.exponent >= 0) {
        const std::size_t integerDigits = static_cast<std::size_t>(d.exponent) + 1;
        if (d.digits.size() <= integerDigits) {
            text += d.digits + std::string(integerDigits - d.digits.size(), '0');
        } else {
            text += d.digits.substr(0, integerDigits) + "." + d.digits.substr(integerDigits);
        }
    } else {
        text += "." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    return text;
}

std::string withSignBlank(double value, std::string text)
{
    return value < 0 ? text : " " + text;
}

// The parts of a digit pattern.
struct DigitPattern
{
    std::string_view prefix;
    std::string_view suffix;
    std::size_t minIntegerDigits = 0;
    bool hasPoint = false;
    std::size_t fractionDigits = 0;    // placeholders after the point
    std::size_t minFractionDigits = 0; // up to the last "0" after the point
};

DigitPattern parsePattern(std::string_view pattern)
{
    DigitPattern p;
    const std::size_t start = pattern.find_first_of("#0.");
    if (start == std::string_view::npos) {
        p.prefix = pattern;
        return p;
    }
    p.prefix = pattern.substr(0, start);
    std::size_t i = start;
    std::size_t integerPlaceholders = 0;
    for (; i < pattern.size() && (pattern[i] == '#' || pattern[i] == '0'); ++i) {
        ++integerPlaceholders;
        if (pattern[i] == '0' && p.minIntegerDigits == 0) {
            p.minIntegerDigits = integerPlaceholders; // counted again below
        }
    }
    if (p.minIntegerDigits > 0) {
        p.minIntegerDigits = integerPlaceholders - p.minIntegerDigits + 1;
    }
    if (i < pattern.size() && pattern[i] == '.') {
        p.hasPoint = true;
        for (++i; i < pattern.size() && (pattern[i] == '#' || pattern[i] == '0'); ++i) {
            ++p.fractionDigits;
            if (pattern[i] == '0') {
                p.minFractionDigits = p.fractionDigits;
            }
        }
    }
    p.suffix = pattern.substr(i);
    return p;
}

// Adds one unit at the last digit of a string of decimal digits.
void incrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The rounded digits of a magnitude at `fractionDigits` decimals, when they
// can be had from the binary value alone: the magnitude times 10^decimals
// split into its whole part and the rest. The runtime first takes
// `significant` digits, which moves the value by at most half a unit of the
// last of them; when the rest lies that close to one half, the decimal
// digits decide and the caller takes them. The magnitude is small enough
// that the digits taken hold at least one beyond the last placeholder, so
// that the rounding at it always happens.
std::optional<std::uint64_t> roundedScaled(double magnitude, std::size_t fractionDigits, int significant)
{
    constexpr double powers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
    const int room = significant - static_cast<int>(fractionDigits) - 2;
    if (room < 1 || static_cast<std::size_t>(room) >= std::size(powers) || !(magnitude < powers[room]))
        return std::nullopt;
    const double scaled = magnitude * powers[fractionDigits];
    const double whole = std::floor(scaled);
    const double rest = scaled - whole;
    // Taking the digits moves the value by at most 5 x 10^-significant of
    // itself (half a unit of the last one); twice that covers the product's
    // own rounding as well.
    const double margin = std::max(scaled, 1.0) / powers[significant - 1];
    if (std::fabs(rest - 0.5) <= margin)
        return std::nullopt;
    return static_cast<std::uint64_t>(whole) + (rest > 0.5 ? 1 : 0);
}

// The text of digits already rounded at the last placeholder (the value
// times 10^fractionDigits), laid out as the pattern says; the same text as
// the general layout below gives them.
std::string laidOut(bool negative, const DigitPattern& p, std::uint64_t rounded)
{
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, rounded).ptr;
    const auto count = static_cast<std::size_t>(end - digits);
    const std::size_t fractionCount = std::min(count, p.fractionDigits);
    const char* integer = digits;
    std::size_t integerCount = count - fractionCount;
    while (integerCount > 0 && *integer == '0') {
        ++integer;
        --integerCount;
    }
    char fraction[24];
    std::size_t fractionSize = p.fractionDigits - fractionCount;
    std::fill(fraction, fraction + fractionSize, '0');
    std::copy(end - fractionCount, end, fraction + fractionSize);
    fractionSize += fractionCount;
    while (fractionSize > p.minFractionDigits && fraction[fractionSize - 1] == '0')
        --fractionSize;
    std::string text;
    text.reserve(1 + p.prefix.size() + std::max(integerCount, p.minIntegerDigits) + 1 + fractionSize + p.suffix.size());
    // A value rounded to zero has no sign: -0.001 prints as 0.00.
    if (negative && rounded != 0)
        text += '-';
    text += p.prefix;
    if (integerCount < p.minIntegerDigits)
        text.append(p.minIntegerDigits - integerCount, '0');
    text.append(integer, integerCount);
    if (p.hasPoint) {
        text += '.';
        text.append(fraction, fractionSize);
    }
    text += p.suffix;
    return text;
}

std::string formatWithDigits(double value, std::string_view pattern, int significant)
{
    if (pattern.empty()) {
        return numberText(value, significant);
    }
    const DigitPattern p = parsePattern(pattern);
    if (std::isfinite(value)) {
        if (const std::optional<std::uint64_t> rounded = roundedScaled(std::fabs(value), p.fractionDigits, significant))
            return laidOut(value < 0, p, *rounded);
    }
    std::string integer;
    std::string fraction;
    if (value != 0.0 && std::isfinite(value)) {
        const Decimal d = toDecimal(std::fabs(value), significant);
        if (d.exponent >= 0) {
            const std::size_t integerDigits = static_cast<std::size_t>(d.exponent) + 1;
            integer = d.digits.substr(0, integerDigits);
            integer.append(integerDigits - integer.size(), '0');
            fraction = d.digits.size() > integerDigits ? d.digits.substr(integerDigits) : "";
        } else {
            fraction = std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
        }
    }
    // Round at the last placeholder, half away from zero on the decimal digits.
    if (fraction.size() > p.fractionDigits) {
        const bool up = fraction[p.fractionDigits] >= '5';
        fraction.resize(p.fractionDigits);
        if (up) {
            std::string all = integer + fraction;
            incrementDigits(all);
            integer = all.substr(0, all.size() - fraction.size());
            fraction = all.substr(all.size() - fraction.size());
        }
    }
    fraction.resize(std::max(fraction.size(), p.minFractionDigits), '0');
    while (fraction.size() > p.minFractionDigits && fraction.back() == '0') {
        fraction.pop_back();
    }
    const std::size_t firstSignificant = integer.find_first_not_of('0');
    integer.erase(0, firstSignificant == std::string::npos ? integer.size() : firstSignificant);
    if (integer.size() < p.minIntegerDigits) {
        integer.insert(0, p.minIntegerDigits - integer.size(), '0');
    }
    const bool allZero = (integer + fraction).find_first_not_of('0') == std::string::npos;
    std::string text = value < 0 && !(allZero && std::isfinite(value)) ? "-" : "";
    text += p.prefix;
    text += integer;
    if (p.hasPoint) {
        text += '.';
        text += fraction;
    }
    text += p.suffix;
    return text;
}

} // namespace

double val(std::string_view text)
{
    NumberReader reader(text);
    if (reader.peek() == '&') {
        return radixValue(reader);
    }
    std::string number;
    if (reader.peek() == '-' || reader.peek() == '+') {
        if (reader.peek() == '-') {
            number += '-';
        }
        reader.next();
    }
    if (const std::optional<double> whole = wholeNumber(reader)) {
        return number.empty() ? *whole : -*whole;
    }
    const std::size_t signLength = number.size();
    appendDigits(reader, number);
    bool hasDigits = number.size() > signLength;
    if (reader.peek() == '.') {
        number += '.';
        reader.next();
        const std::size_t before = number.size();
        appendDigits(reader, number);
        hasDigits = hasDigits || number.size() > before;
    }
    if (!hasDigits) {
        return 0.0;
    }
    appendExponent(reader, number);
    double value = 0.0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

std::string str(int value)
{
    return str(static_cast<long long>(value));
}

std::string str(long long value)
{
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string str(double value)
{
    return withSignBlank(value, numberText(value, 15));
}

std::string str(float value)
{
    return withSignBlank(value, numberText(value, 7));
}

double intFloor(double value)
{
    return std::floor(value);
}

long long intDiv(double dividend, double divisor)
{
    const long long d = clng(divisor);
    assert(d != 0);
    return d == 0 ? 0 : clng(dividend) / d;
}

long long mod(double dividend, double divisor)
{
    const long long d = clng(divisor);
    assert(d != 0);
    return d == 0 ? 0 : clng(dividend) % d;
}

std::string formatNumber(double value, std::string_view pattern)
{
    return formatWithDigits(value, pattern, 15);
}

std::string formatNumber(float value, std::string_view pattern)
{
    return formatWithDigits(value, pattern, 7);
}

std::string formatNumber(int value, std::string_view pattern)
{
    return formatNumber(static_cast<long long>(value), pattern);
}

std::string formatNumber(long long value, std::string_view pattern)
{
    // A whole number has its digits at once (they are exact as a double
    // below 10^13, where the general way would take them).
    constexpr long long limits[] = {10000000000000LL, 1000000000000LL, 100000000000LL, 10000000000LL};
    if (!pattern.empty()) {
        const DigitPattern p = parsePattern(pattern);
        if (p.fractionDigits < std::size(limits) && value > -limits[p.fractionDigits]
            && value < limits[p.fractionDigits]) {
            std::uint64_t scaled = static_cast<std::uint64_t>(value < 0 ? -value : value);
            for (std::size_t i = 0; i < p.fractionDigits; ++i)
                scaled *= 10;
            return laidOut(value < 0, p, scaled);
        }
    }
    return formatWithDigits(static_cast<double>(value), pattern, 15);
}

} // namespace platform::basic
