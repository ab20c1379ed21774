#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The date and time the program reads, through one clock that tests and the
// script runner can replace: the system clock in normal runs, a manual clock
// whose time only moves when told to in tests and scripted runs.
namespace platform::basic {

struct DateTime
{
    int year = 1990;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

class Clock
{
public:
    virtual ~Clock() = default;
    // Local wall-clock date and time.
    virtual DateTime now() const = 0;
    // Milliseconds on a clock that never goes back (busy waits and timers).
    virtual std::int64_t monotonicMs() const = 0;
};

// A clock that stands still until it is set or advanced; wall and monotonic
// time advance together.
class ManualClock : public Clock
{
public:
    explicit ManualClock(DateTime start = {});
    DateTime now() const override;
    std::int64_t monotonicMs() const override;
    void set(const DateTime& when);
    void advanceMs(std::int64_t ms);

private:
    std::int64_t m_wallMs = 0; // milliseconds since 1970-01-01 00:00 local
    std::int64_t m_monotonicMs = 0;
};

// The clock in use; installClock(nullptr) goes back to the system clock.
Clock& clock();
void installClock(Clock* replacement);

// Today as "DD/MM/YYYY", the time as "HH:MM:SS", and the seconds since
// midnight (with fractions), as the program's screens and files read them.
std::string dateText();
std::string timeText();
double timer();
std::int64_t monotonicMs();

// Returns when ms milliseconds have passed on the monotonic clock, handling
// nothing meanwhile. Under a manual clock the time passes at once (the clock
// is advanced), so a wait never hangs on a clock that only moves when told.
void busyWait(std::int64_t ms);

// The runtime's Format of a date and time: "dd" and "d" the day, "mm" and "m"
// the month (the minutes when the previous field was the hour), "yyyy" and
// "yy" the year, "hh" and "h" the hour, "nn" and "n" the minutes, "ss" and
// "s" the seconds; any other character is copied ("dd/mm/yyyy",
// "mm-dd-yyyy", "hh:mm", "yyyymmdd").
std::string formatDateTime(const DateTime& when, std::string_view pattern);

} // namespace platform::basic
