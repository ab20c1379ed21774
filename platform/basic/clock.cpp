/*
 * Supplies the program's date, time and waits through one replaceable clock pointer. The text,
 * timer and wait functions all read that pointer, so installing another clock changes them
 * together. The manual clock holds wall time as a single count of milliseconds and converts it to
 * and from calendar fields with the two day-number functions. formatDateTime works only on the
 * fields it is given and reads no clock.
 */
#include "platform/basic/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace platform::basic {
namespace {

class SystemClock : public Clock
{
public:
    DateTime now() const override
    {
        // Seconds and milliseconds come from one reading, so the fraction belongs to the second it
        // is shown with.
        const auto point = std::chrono::system_clock::now();
        const std::time_t seconds = std::chrono::system_clock::to_time_t(point);
        std::tm local{};
        localtime_r(&seconds, &local);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(point.time_since_epoch()).count() % 1000;
        return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,       local.tm_hour,
                        local.tm_min,         local.tm_sec,     static_cast<int>(ms)};
    }
    std::int64_t monotonicMs() const override
    {
        // The origin of steady_clock is arbitrary: only differences between two readings mean
        // anything.
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

SystemClock systemClock;
// Not owned: an installed clock must outlive its use here.
Clock* current = &systemClock;

// Days from 1970-01-01 for a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(int y, int m, int d)
{
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    // Day of the March-based year, 0 for 1 March: April gives (153 + 2) / 5 = 31 days before it,
    // May (306 + 2) / 5 = 61.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days, and 719468 moves day 0 to 1970-01-01: that date gives 4 * 146097
    // + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    // Subtracting 146096 first makes the division round down for negative days, so doe stays
    // within 0..146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = static_cast<int>(z - era * 146097);
    // The corrections take leap days out before dividing by 365. Day 1460, the leap day closing
    // year 3, gives 1459 / 365 = 3, where a plain division would give 4.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // Months 10 and 11 of the March-based year are January and February, so the next line adds the
    // year back for them.
    m = mp + (mp < 10 ? 3 : -9);
    y = static_cast<int>(yoe + era * 400) + (m <= 2);
}

// Length of the run of `c` starting at `i`.
std::size_t runLength(std::string_view text, std::size_t i, char c)
{
    std::size_t n = 0;
    // Setting bit 0x20 lowers a letter, so "DD" and "dd" match alike; c must be given in lower
    // case.
    while (i + n < text.size() && (text[i + n] | 0x20) == c) {
        ++n;
    }
    return n;
}

// A date or time field, on two digits at least when its letter is doubled.
std::string fieldText(int value, std::size_t width)
{
    std::string text = std::to_string(value);
    if (width >= 2 && text.size() < 2) {
        text.insert(0, 1, '0');
    }
    return text;
}

} // namespace

ManualClock::ManualClock(DateTime start)
{
    set(start);
}

DateTime ManualClock::now() const
{
    const std::int64_t dayMs = 86400000;
    std::int64_t days = m_wallMs / dayMs;
    std::int64_t rest = m_wallMs % dayMs;
    // Division truncates toward zero, so a time before 1970 needs a borrowed day: -1 ms becomes
    // day -1 at 23:59:59.999.
    if (rest < 0) {
        rest += dayMs;
        --days;
    }
    DateTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600000);
    t.minute = static_cast<int>(rest / 60000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

std::int64_t ManualClock::monotonicMs() const
{
    return m_monotonicMs;
}

void ManualClock::set(const DateTime& when)
{
    // Only wall time is set; the monotonic count is untouched, so setting the date back does not
    // disturb waits measured on it.
    m_wallMs = daysFromCivil(when.year, when.month, when.day) * 86400000
        + ((when.hour * 60 + when.minute) * 60 + when.second) * 1000LL + when.millisecond;
}

void ManualClock::advanceMs(std::int64_t ms)
{
    m_wallMs += ms;
    m_monotonicMs += ms;
}

Clock& clock()
{
    return *current;
}

void installClock(Clock* replacement)
{
    // The caller keeps ownership, and must install another clock or null before destroying this
    // one.
    current = replacement ? replacement : &systemClock;
}

std::string dateText()
{
    const DateTime t = current->now();
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", t.day, t.month, t.year);
    return text;
}

std::string timeText()
{
    const DateTime t = current->now();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return text;
}

double timer()
{
    const DateTime t = current->now();
    // 01:02:03.500 gives 3600 + 120 + 3 + 0.5 = 3723.5; the value starts again from 0 at midnight.
    return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0;
}

std::int64_t monotonicMs()
{
    return current->monotonicMs();
}

std::string formatDateTime(const DateTime& when, std::string_view pattern)
{
    std::string out;
    bool afterHour = false;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = static_cast<char>(pattern[i] | 0x20);
        const std::size_t n
            = (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 'n' || c == 's') ? runLength(pattern, i, c) : 0;
        if (n == 0) {
            // A copied character leaves afterHour as it was, so in "hh:mm" the colon does not stop
            // mm from meaning minutes.
            out += pattern[i++];
            continue;
        }
        if (c == 'd') {
            out += fieldText(when.day, n);
        } else if (c == 'm' && !afterHour) {
            out += fieldText(when.month, n);
        } else if (c == 'm' || c == 'n') {
            out += fieldText(when.minute, n);
        } else if (c == 'y') {
            // Four or more letters give the full year unpadded; fewer give two digits, so 2005
            // becomes "05" even for a single y.
            out += n >= 4 ? std::to_string(when.year) : fieldText(when.year % 100, 2);
        } else if (c == 'h') {
            out += fieldText(when.hour, n);
        } else {
            out += fieldText(when.second, n);
        }
        // Holds for the next field only: in "hh:mm mm" the second mm is the month.
        afterHour = c == 'h';
        i += n;
    }
    return out;
}

void busyWait(std::int64_t ms)
{
    if (ms <= 0) {
        return;
    }
    if (auto* manual = dynamic_cast<ManualClock*>(current)) {
        manual->advanceMs(ms);
        return;
    }
    const std::int64_t end = current->monotonicMs() + ms;
    while (current->monotonicMs() < end) { }
}

} // namespace platform::basic
