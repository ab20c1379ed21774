/*
 * Checks the date, time, timer and formatting functions of platform::basic, which read whichever
 * clock was last given to installClock. The fixture installs a manual clock that tests set to a
 * chosen moment or advance by milliseconds, so exact texts can be expected. The plain tests at the
 * end either return to the system clock, where only the shape and range of results can be checked,
 * or format a fixed DateTime without reading a clock.
 */
#include "platform/basic/clock.h"

#include <gtest/gtest.h>

#include <regex>

namespace basic = platform::basic;

namespace {

// Installs a manual clock for one test and puts the system clock back.
class ClockTest : public ::testing::Test
{
protected:
    void SetUp() override { basic::installClock(&m_clock); }
    // The installed pointer refers to a member of the fixture, so it must be withdrawn before the
    // fixture is destroyed.
    void TearDown() override { basic::installClock(nullptr); }

    // The last field is milliseconds: 250 shows up as the .25 of the timer.
    basic::ManualClock m_clock{basic::DateTime{2026, 12, 15, 14, 5, 9, 250}};
};

constexpr std::int64_t secondMs = 1000;
// 64 bits are needed: 365 * dayMs is 31,536,000,000, beyond a 32-bit integer.
constexpr std::int64_t dayMs = 86400 * secondMs;

} // namespace

TEST_F(ClockTest, DateAndTimeTextHaveFixedWidths)
{
    EXPECT_EQ(basic::dateText(), "15/12/2026");
    EXPECT_EQ(basic::timeText(), "14:05:09");
    m_clock.set(basic::DateTime{2027, 1, 3, 9, 0, 0, 0});
    EXPECT_EQ(basic::dateText(), "03/01/2027");
    EXPECT_EQ(basic::timeText(), "09:00:00");
}

TEST_F(ClockTest, TimerCountsSecondsSinceMidnight)
{
    // 50400 + 300 + 9.25 = 50709.25 seconds.
    EXPECT_DOUBLE_EQ(basic::timer(), 14 * 3600 + 5 * 60 + 9.25);
    m_clock.set(basic::DateTime{2026, 12, 15, 0, 0, 0, 0});
    EXPECT_DOUBLE_EQ(basic::timer(), 0.0);
    m_clock.set(basic::DateTime{2026, 12, 15, 23, 59, 59, 500});
    EXPECT_DOUBLE_EQ(basic::timer(), 86399.5);
}

TEST_F(ClockTest, AdvancingCrossesMidnightMonthAndYearEnds)
{
    struct Row
    {
        const char* name;
        basic::DateTime start;
        std::int64_t advanceMs;
        const char* date;
        const char* time;
        double timer;
    };
    // The whole-year row ends on 29 February, not 1 March, because 365 days from 1 March 2027 stop
    // at the leap day of 2028.
    const Row rows[] = {
        {"midnight", {2026, 12, 15, 23, 59, 58, 0}, 3 * secondMs, "16/12/2026", "00:00:01", 1},
        {"end of a 31-day month", {2026, 1, 31, 23, 0, 0, 0}, 3600 * secondMs, "01/02/2026", "00:00:00", 0},
        {"end of a 30-day month", {2026, 4, 30, 22, 30, 0, 0}, 2 * 3600 * secondMs, "01/05/2026", "00:30:00", 1800},
        {"February of a leap year", {2024, 2, 28, 12, 0, 0, 0}, dayMs, "29/02/2024", "12:00:00", 43200},
        {"February of a common year", {2026, 2, 28, 12, 0, 0, 0}, dayMs, "01/03/2026", "12:00:00", 43200},
        {"year 2000 is a leap year", {2000, 2, 28, 0, 0, 0, 0}, dayMs, "29/02/2000", "00:00:00", 0},
        {"1900 is not", {1900, 2, 28, 0, 0, 0, 0}, dayMs, "01/03/1900", "00:00:00", 0},
        {"end of the year", {2026, 12, 31, 23, 59, 59, 999}, 1, "01/01/2027", "00:00:00", 0},
        {"a whole year", {2027, 3, 1, 8, 0, 0, 0}, 365 * dayMs, "29/02/2028", "08:00:00", 28800},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Setting the start afresh keeps each row independent of the time the previous one
        // reached.
        m_clock.set(row.start);
        m_clock.advanceMs(row.advanceMs);
        EXPECT_EQ(basic::dateText(), row.date);
        EXPECT_EQ(basic::timeText(), row.time);
        EXPECT_DOUBLE_EQ(basic::timer(), row.timer);
    }
}

TEST_F(ClockTest, MonotonicTimeFollowsAdvancesOnly)
{
    // Only differences are compared, as the starting value of the monotonic count is not fixed.
    const std::int64_t start = basic::monotonicMs();
    m_clock.advanceMs(1500);
    EXPECT_EQ(basic::monotonicMs() - start, 1500);
    // Setting the wall clock back (a director fixing the date) does not move it.
    m_clock.set(basic::DateTime{2020, 1, 1, 0, 0, 0, 0});
    EXPECT_EQ(basic::monotonicMs() - start, 1500);
    EXPECT_EQ(basic::dateText(), "01/01/2020");
}

TEST(Clock, SystemClockGivesWellFormedTexts)
{
    basic::installClock(nullptr);
    EXPECT_TRUE(std::regex_match(basic::dateText(), std::regex(R"(\d\d/\d\d/\d{4})")));
    EXPECT_TRUE(std::regex_match(basic::timeText(), std::regex(R"(\d\d:\d\d:\d\d)")));
    // One reading serves both bounds, so midnight cannot fall between the two checks.
    const double t = basic::timer();
    EXPECT_GE(t, 0.0);
    EXPECT_LT(t, 86400.0);
    const std::int64_t before = basic::monotonicMs();
    // Two readings may fall in the same millisecond, so equality is allowed.
    EXPECT_GE(basic::monotonicMs(), before);
}

TEST(Clock, FormatDateTimePatterns)
{
    // Day 7, month 3 and minute 4 all differ, so a mix-up of fields shows.
    const basic::DateTime when{2026, 3, 7, 19, 4, 5, 0};
    struct Row
    {
        const char* pattern;
        const char* expected;
    };
    // "mm" means minutes after "hh" and the month elsewhere, while "nn" gives minutes. Single
    // letters drop the leading zero: "d/m/yy" gives 7/3/26.
    const Row rows[] = {
        {"dd/mm/yyyy", "07/03/2026"},
        {"mm-dd-yyyy", "03-07-2026"},
        {"yyyymmdd", "20260307"},
        {"dd-mm-yyyy", "07-03-2026"},
        {"hh:mm", "19:04"},
        {"hh:mm:ss", "19:04:05"},
        {"hh:nn", "19:04"},
        {"d/m/yy", "7/3/26"},
        {"dd mm yyyy hh:mm", "07 03 2026 19:04"},
        {"hh:mm dd/mm", "19:04 07/03"}, // mm is the month again after the day
        {"Le dd/mm", "Le 07/03"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        EXPECT_EQ(basic::formatDateTime(when, row.pattern), row.expected);
    }
}
