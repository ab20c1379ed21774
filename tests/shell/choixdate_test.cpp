/*
 * Drives the date dialog with scripted keys and clicks and checks the session date, the slot
 * number and the abandoned flag it leaves in the shared state. A clock set by hand fixes today as
 * a Monday, so the expected dates and slots are constant. Each test queues its input first and
 * then calls run(), which returns once the dialog has closed; anything to be seen on screen must
 * be read by a step inside the script. Slots count two per weekday from Monday, afternoon before
 * evening.
 */
#include "shell/datechooser/choixdate.h"

#include "core/prompt/screenstate.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "shell/provisional.h"
#include "tests/platform/ui/uitest.h"
#include "tests/support/sharedstate.h"

#include "platform/basic/clock.h"
#include "platform/basic/cp1252literal.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"

#include <string>
#include <vector>

namespace ui = platform::ui;
namespace key = platform::ui::key;
using namespace platform::basic::literals;

namespace {

class ChoixdateTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        sharedstate::resetShell();
        // The shared code gets a pointer to this fixture's clock, so TearDown() has to take it out
        // again before the fixture is destroyed.
        platform::basic::installClock(&clock);
        state::setScreenSize(ui::screenWidthTwips(), ui::screenHeightTwips());
        divers::initdivers();
        // Monday 15 March 2004, in the afternoon.
        clock.set({2004, 3, 15, 14, 30, 0, 0});
    }
    void TearDown() override
    {
        platform::basic::installClock(nullptr);
        UiTest::TearDown();
    }

    // The day label when the script reaches this point.
    void look()
    {
        // The form shows one label, so each call adds one entry to labels.
        script().call([this] {
            for (const auto& control : choixdateForm().controls()) {
                if (const auto* label = dynamic_cast<const ui::Label*>(control.get())) {
                    labels.push_back(label->caption());
                }
            }
        });
    }

    void run() { gestionpoints::montrechoixdate(); }

    platform::basic::ManualClock clock;
    std::vector<std::string> labels;
};

// With Monday as day 0, the slot is 2 * day + 1 in the afternoon and one more in the evening:
// Thursday evening is 2 * 3 + 2 = 8. Every case opens on today's afternoon again, whatever the
// case before it chose. Right moves from the day to the month, which Up then raises.
TEST_F(ChoixdateTest, TheSlotFollowsTheWeekdayAndTheEveningChoice)
{
    struct Case
    {
        const char* name;
        std::vector<int> keys;
        int slot;
        const char* label;
    };
    const Case cases[] = {
        {"opens on today, Monday afternoon", {}, 1, " lundi A.M.  15 mars "},
        {"S takes the evening", {'S'}, 2, " lundi SOIR  15 mars "},
        {"A after S goes back to the afternoon", {'S', 'A'}, 1, " lundi A.M.  15 mars "},
        {"a day up is Tuesday", {key::Up}, 3, " mardi A.M.  16 mars "},
        {"a month up in the evening", {key::Right, key::Up, 'S'}, 8, " jeudi SOIR  15 avril "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        labels.clear();
        for (int code : c.keys) {
            script().key(code);
        }
        look();
        script().key(key::F10);
        run();
        EXPECT_EQ(state::seance.numseance, c.slot);
        EXPECT_EQ(labels.back(), c.label);
        EXPECT_EQ(state::datesseance.dateabandonnee, 0);
        EXPECT_FALSE(choixdateForm().isLoaded());
    }
    // These values come from the last case, the only one that changes the month.
    EXPECT_EQ(state::datesseance.dateseance, "15/04/2004");
    EXPECT_EQ(state::datesseance.mois, 4);
    EXPECT_EQ(state::datesseance.annee, 2004);
}

// Changes made in the dialog reach the session only when it is confirmed; Escape drops both the
// new day and the evening choice and sets the abandoned flag.
TEST_F(ChoixdateTest, EchapLeavesTheDateAndSlotAsTheyWere)
{
    state::datesseance.dateseance = "10/03/2004";
    divers::calculdate();
    state::seance.numseance = 6;
    const int position = state::datesseance.posseance;
    script().key(key::Up);
    script().key('S');
    script().key(key::Escape);
    run();
    EXPECT_EQ(state::datesseance.dateseance, "10/03/2004");
    EXPECT_EQ(state::seance.numseance, 6);
    EXPECT_EQ(state::datesseance.posseance, position);
    EXPECT_EQ(state::datesseance.dateabandonnee, 1);

    // The next opening starts afresh: Entree keeps what was picked.
    script().key('S');
    script().key(key::Enter);
    run();
    // Today's date, not the 16th picked before Escape nor the 10th still stored in the session.
    // Confirming also clears the flag.
    EXPECT_EQ(state::datesseance.dateseance, "15/03/2004");
    EXPECT_EQ(state::seance.numseance, 2);
    EXPECT_EQ(state::datesseance.dateabandonnee, 0);
}

// An empty mode gives the general title.
TEST_F(ChoixdateTest, TheTitleFollowsTheDateMode)
{
    const struct
    {
        const char* modedate;
        const char* title;
    } cases[] = {
        {"vieldate", "ANCIENNE DATE"},   {"nouvdate", "NOUVELLE DATE"}, {"", "REGLAGE DE LA DATE"},
        {"DEBUT", "DEBUT de CHALLENGE"}, {"FIN", "FIN de CHALLENGE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modedate);
        state::tournoi.modedate = c.modedate;
        std::vector<std::string> lines;
        // The lines are taken before F10, because the form is unloaded once the dialog closes.
        script().call([&lines] { lines = choixdateForm().snapshotLines(); });
        script().key(key::F10);
        run();
        bool shown = false;
        for (const std::string& line : lines) {
            shown = shown || line.find(c.title) != std::string::npos;
        }
        EXPECT_TRUE(shown);
    }
}

// datedepuisseance asks the dialog to start from the stored date instead of today. It works once:
// the dialog resets it to 0, so the second opening is back on 15 March.
TEST_F(ChoixdateTest, OpensOnTheSessionDateOnceWhenAsked)
{
    state::datesseance.dateseance = "02/01/2004";
    state::datesseance.datedepuisseance = 1;
    script().key(key::F10);
    run();
    EXPECT_EQ(state::datesseance.dateseance, "02/01/2004");
    // Friday is day 4, so 2 * 4 + 1.
    EXPECT_EQ(state::seance.numseance, 9); // a Friday afternoon
    EXPECT_EQ(state::datesseance.datedepuisseance, 0);

    script().key(key::F10);
    run();
    EXPECT_EQ(state::datesseance.dateseance, "15/03/2004");
}

TEST_F(ChoixdateTest, OpensOnTheSlotItIsGiven)
{
    // Monday 4 March 2024: afternoon slot 1, evening slot 2. The slot found
    // stays unless A or S is typed.
    struct Row
    {
        const char* name;
        int given;
        const char* typed;
        int kept;
    };
    const Row rows[] = {
        {"EveningStaysEvening", 2, "", 2},
        {"AfternoonStaysAfternoon", 1, "", 1},
        {"EveningTurnedAfternoon", 2, "A", 1},
        {"AfternoonTurnedEvening", 1, "S", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        state::datesseance.dateseance = "04/03/2024";
        // Set again for each row, since every opening clears it.
        state::datesseance.datedepuisseance = 1;
        // Has to be in place before the dialog opens, as it decides whether the dialog starts on
        // the afternoon or the evening.
        state::seance.numseance = row.given;
        script().type(row.typed);
        script().key(key::Enter);
        run();
        EXPECT_EQ(state::datesseance.dateseance, "04/03/2024");
        EXPECT_EQ(state::seance.numseance, row.kept);
    }
}

// A keypad digit is held back at first, so the label still shows the 15th right after the key.
// Once the pause has passed the date changes, and the weekday with it.
TEST_F(ChoixdateTest, KeypadDigitsAreTakenAfterAPause)
{
    // The day field gets "2" from the keypad; 300 ms later it is the 2nd.
    script().key(key::Numpad0 + 2);
    look();
    script().wait(300);
    look();
    script().key(key::Enter);
    run();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], " lundi A.M.  15 mars ");
    EXPECT_EQ(labels[1], " mardi A.M.  2 mars ");
    EXPECT_EQ(state::datesseance.dateseance, "02/03/2004");
}

TEST_F(ChoixdateTest, ATwoDigitYearIsStoredWithFourDigits)
{
    // Two moves to the right go from the day past the month to the year.
    script().key(key::Right);
    script().key(key::Right);
    script().type("05");
    // Up and Down cancel each other, so the typed 05 ends as 2005.
    script().key(key::Up);
    script().key(key::Down);
    script().key(key::F10);
    run();
    EXPECT_EQ(state::datesseance.dateseance, "15/03/2005");
    EXPECT_EQ(state::datesseance.annee, 2005);
    EXPECT_EQ(state::seance.numseance, 3); // 15 March 2005 is a Tuesday
}

// Only a left click strictly inside a box chooses a session: x = 87 is in the S box, while 83 lies
// on its edge. Any other click in these cases closes the dialog and keeps the afternoon it opened
// with.
TEST_F(ChoixdateTest, TheMouseChoosesTheSessionAndCloses)
{
    struct Case
    {
        const char* name;
        double x;
        double y;
        int button;
        int slot;
        bool stillOpen;
    };
    const Case cases[] = {
        {"a click in the S box takes the evening", 87, 75, ui::button::Left, 2, true},
        {"a click in the A box takes the afternoon", 24, 75, ui::button::Left, 1, true},
        {"on the box's edge nothing is chosen: the click closes", 83, 75, ui::button::Left, 1, false},
        {"a right click closes", 87, 75, ui::button::Right, 1, false},
        {"a left click elsewhere closes", 120, 20, ui::button::Left, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script().click(c.x, c.y, c.button);
        // F10 is queued only where the click should leave the dialog open.
        if (c.stillOpen) {
            script().key(key::F10);
        }
        run();
        EXPECT_EQ(state::seance.numseance, c.slot);
        // If the click had closed the dialog too early, the F10 would still be waiting in the
        // script.
        EXPECT_TRUE(script().empty());
    }
}

} // namespace
