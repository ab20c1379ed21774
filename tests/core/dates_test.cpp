/*
 * Checks how calculdate turns the session date into a slot number, a cell position and a year, and
 * how initdivers names the slots. The tests write the date into the shared state, call the
 * function and read the results back from that same state. A manual clock supplies today's date,
 * which replaces a session date that cannot be used.
 */
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "tests/support/sharedstate.h"

#include "platform/basic/clock.h"

#include <gtest/gtest.h>

namespace {

// Runs calculdate on a fresh date state with the clock standing on 10/03/2026.
class CalculDate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sharedstate::resetCore();
        platform::basic::installClock(&m_clock);
    }
    // The installed clock is a member of this fixture, so the pointer to it is dropped before the
    // fixture goes.
    void TearDown() override { platform::basic::installClock(nullptr); }

    platform::basic::ManualClock m_clock{platform::basic::DateTime{2026, 3, 10, 15, 0, 0, 0}};
};

TEST_F(CalculDate, GivesSlotAndCellOfTheDate)
{
    // Expected slots are the afternoon of the weekday from a calendar; cells
    // are 20 bytes a month and 4 a week of the month.
    struct Row
    {
        const char* name;
        const char* date;
        int doublepas;
        int slot;
        int position;
        int annee;
    };
    // For 15/12/2026, 11 full months and 2 full weeks precede the day: 1 + 11 * 20 + 2 * 4 = 229.
    // With doublepas set, an even year adds 240, giving 469. Tuesday is the second weekday, so its
    // afternoon is slot 2 * 1 + 1 = 3.
    const Row rows[] = {
        {"Tuesday in December", "15/12/2026", 0, 3, 229, 2026},
        {"even year in a 480-byte row", "15/12/2026", 1, 3, 469, 2026},
        {"odd year in a 480-byte row", "15/12/2025", 1, 1, 229, 2025},
        {"first day counted", "01/01/1990", 0, 1, 1, 1990},
        {"fifth week", "31/12/1990", 0, 1, 237, 1990},
        {"year before 1990 counted as 1990", "15/06/1985", 0, 9, 109, 1990},
        {"first week of May", "07/05/2004", 0, 9, 81, 2004},
        {"second week of May", "08/05/2004", 0, 11, 85, 2004},
        {"leap day", "29/02/2024", 0, 7, 37, 2024},
        {"day after a leap day", "01/03/2024", 0, 9, 41, 2024},
        {"leap day of 2000", "29/02/2000", 0, 3, 37, 2000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        state::datesseance.dateseance = row.date;
        state::datesseance.doublepas = row.doublepas;
        divers::calculdate();
        EXPECT_EQ(state::seance.numseance, row.slot);
        EXPECT_EQ(state::datesseance.posseance, row.position);
        EXPECT_EQ(state::datesseance.annee, row.annee);
        // The date's text stays as given even when the year is raised: 15/06/1985 keeps its text
        // while its slot is that of Friday 15/06/1990.
        EXPECT_EQ(state::datesseance.dateseance, row.date);
    }
}

TEST_F(CalculDate, UnusableDateFallsBackToToday)
{
    // Empty, blank, day zero, month 13, and days past the end of April and of a leap February.
    const char* const dates[] = {"", "          ", "00/05/2026", "15/13/2026", "31/04/2026", "30/02/2024"};
    for (const char* date : dates) {
        SCOPED_TRACE(date);
        state::datesseance.dateseance = date;
        divers::calculdate();
        EXPECT_EQ(state::datesseance.dateseance, "10/03/2026");
        // 10/03/2026 is a Tuesday in the second week of March: 1 + 2 * 20 + 4 = 45.
        EXPECT_EQ(state::seance.numseance, 3);
        EXPECT_EQ(state::datesseance.posseance, 45);
        EXPECT_EQ(state::datesseance.mois, 3);
        EXPECT_EQ(state::datesseance.annee, 2026);
    }
}

// The month lengths are refilled for the year of the date. 2100 counts as a leap year here,
// without the Gregorian exception for centuries.
TEST_F(CalculDate, FebruaryHas29DaysInEveryFourthYear)
{
    const int years[][2] = {{2024, 29}, {2100, 29}, {2025, 28}};
    for (const auto& year : years) {
        SCOPED_TRACE(year[0]);
        state::datesseance.dateseance = "01/03/" + std::to_string(year[0]);
        divers::calculdate();
        EXPECT_EQ(state::datesseance.joursmois(2), year[1]);
        EXPECT_EQ(state::datesseance.joursmois(12), 31);
    }
}

TEST_F(CalculDate, InitDiversNamesSlotsInFrenchAndSetsToday)
{
    divers::datejour();
    divers::initdivers();
    const state::DatesSeance& d = state::datesseance;
    EXPECT_EQ(d.datedujour, "10/03/2026");
    // Odd slots are afternoons and even ones evenings, two a day from Monday: 5 is Wednesday
    // afternoon, 14 Sunday evening.
    EXPECT_EQ(d.nomsseance(1), "lundi A.M.");
    EXPECT_EQ(d.nomsseance(2), "lundi SOIR");
    EXPECT_EQ(d.nomsseance(5), "mercredi A.M.");
    EXPECT_EQ(d.nomsseance(14), "dimanche SOIR");
    // Suffixes are padded to two digits and go on past the 14 slots of the week.
    EXPECT_EQ(d.suffixesseance(1), "01");
    EXPECT_EQ(d.suffixesseance(9), "09");
    EXPECT_EQ(d.suffixesseance(20), "20");
}

} // namespace
