/*
 * Checks how long the busy wait lasts and how the alert spaces its beeps, without spending real
 * time. The timed tests install their own clock for the whole platform, so the wait, the beep
 * recorder and the measurements all read the same time. The fixture installs the recorder before
 * each test and withdraws both afterwards.
 */
#include "core/common/alert.h"
#include "core/common/busywait.h"

#include "platform/basic/clock.h"
#include "platform/system/desktop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A clock that moves 10 ms each time it is read, as a busy loop sees the real
// one move; its wall time goes through midnight like the real one.
class TickingClock : public platform::basic::Clock
{
public:
    explicit TickingClock(platform::basic::DateTime start)
        : m_wall(start)
    {
    }
    platform::basic::DateTime now() const override
    {
        m_wall.advanceMs(10);
        return m_wall.now();
    }
    std::int64_t monotonicMs() const override
    {
        m_wall.advanceMs(10);
        return m_wall.monotonicMs();
    }

private:
    // Mutable because the clock's reading methods are const, yet each reading has to move the
    // time.
    mutable platform::basic::ManualClock m_wall;
};

// Records when each beep sounds, on the monotonic clock.
class TimedBeeps : public platform::system::RecordingSystemActions
{
public:
    void beep() override
    {
        // The base class keeps the count that beeps() returns.
        RecordingSystemActions::beep();
        times.push_back(platform::basic::monotonicMs());
    }
    std::vector<std::int64_t> times;
};

class BusyWait : public ::testing::Test
{
protected:
    void SetUp() override { platform::system::installSystemActions(&m_beeps); }
    void TearDown() override
    {
        // The clocks are locals of the tests, so the installed pointer must not outlast them.
        platform::basic::installClock(nullptr);
        platform::system::installSystemActions(nullptr);
    }

    TimedBeeps m_beeps;
};

TEST_F(BusyWait, EndsAfterItsDurationEvenAcrossMidnight)
{
    struct Row
    {
        const char* name;
        platform::basic::DateTime start;
        double seconds;
        std::int64_t minMs;
        std::int64_t maxMs;
    };
    // The 40 ms of margin leave room for a few readings at 10 ms each, the closing one included.
    const Row rows[] = {
        {"half a second", {2026, 3, 10, 15, 0, 0, 0}, 0.5, 500, 540},
        {"across midnight", {2026, 3, 10, 23, 59, 59, 800}, 1.0, 1000, 1040},
        {"zero returns at once", {2026, 3, 10, 15, 0, 0, 0}, 0, 0, 40},
        {"negative returns at once", {2026, 3, 10, 15, 0, 0, 0}, -2, 0, 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TickingClock clock(row.start);
        platform::basic::installClock(&clock);
        const std::int64_t start = clock.monotonicMs();
        // A copy, since pause changes its argument: it is left at 0, even when it started
        // negative.
        double seconds = row.seconds;
        minitel::pause(seconds);
        const std::int64_t elapsed = clock.monotonicMs() - start;
        EXPECT_GE(elapsed, row.minMs);
        EXPECT_LE(elapsed, row.maxMs);
        EXPECT_EQ(seconds, 0);
    }
}

TEST_F(BusyWait, ManualClockLetsTheTimePassAtOnce)
{
    // Scripted runs stand on a manual clock: a wait must move it, not hang.
    platform::basic::ManualClock clock({2026, 3, 10, 23, 59, 59, 800});
    platform::basic::installClock(&clock);
    double seconds = 0.5;
    minitel::pause(seconds);
    EXPECT_EQ(clock.monotonicMs(), 500);
    // 23:59:59.800 plus 500 ms is 00:00:00.300, shown without its fraction.
    EXPECT_EQ(platform::basic::timeText(), "00:00:00");
    EXPECT_EQ(seconds, 0);
}

TEST_F(BusyWait, AlertBeepsEveryFourTenthsOfASecond)
{
    TickingClock clock({2026, 3, 10, 15, 0, 0, 0});
    platform::basic::installClock(&clock);
    const std::vector<std::int64_t>& beeps = m_beeps.times;
    const std::int64_t start = clock.monotonicMs();
    divers::attente(3);
    const std::int64_t end = clock.monotonicMs();

    ASSERT_EQ(beeps.size(), 3u);
    EXPECT_LT(beeps[0] - start, 100);
    for (std::size_t i = 1; i < beeps.size(); ++i) {
        // Every gap lasts at least the full 400 ms; the upper limit allows for the clock's 10 ms
        // steps.
        EXPECT_GE(beeps[i] - beeps[i - 1], 400);
        EXPECT_LT(beeps[i] - beeps[i - 1], 450);
    }
    // The last beep is followed by its wait too, so the call returns only after a third interval.
    EXPECT_GE(end - beeps[2], 400);
}

TEST_F(BusyWait, NoAlertForZeroTimes)
{
    divers::attente(0);
    EXPECT_EQ(m_beeps.beeps(), 0);
}

} // namespace
