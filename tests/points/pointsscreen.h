#pragma once

#include "points/accumulation/pointsmodule.h"

#include "core/options/optionsfile.h"
#include "core/players/playerstate.h"
#include "core/prompt/entrees.h"
#include "core/prompt/promptstate.h"
#include "core/prompt/screenstate.h"
#include "core/reports/spool.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "core/session/sessionfiles.h"
#include "shell/provisional.h"
#include "shell/startup.h"

#include "platform/basic/clock.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"
#include "platform/ui/script.h"

#include "tests/points/expefiles.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"
#include "tests/support/scriptedscreen.h"

#include <deque>
#include <string>

// A club's data folder (club 123, 100 players) with a scripted 1024 x 768
// screen for the points screens, a date chooser that hands out the dates
// and half-days a test queues, and no screen of later work.
class PointsScreen : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetPoints();
        startScriptedScreen();
        state::fichierjoueurs.nbjoueurs = 100;
        state::demarrage.crlf = "\r\n";
        state::demarrage.separateur = "\xB3";
        divers::initdivers();
        ASSERT_TRUE(options::createOptionsFile(123).ok());
        ASSERT_TRUE(options::openOptionsFile(123).ok());
        entrees::entryPoints().choixdate = [this] { choose(); };
    }

    void TearDown() override
    {
        platform::ui::stopUi();
        TempFolder::TearDown();
    }

    static platform::ui::Script& script() { return platform::ui::script(); }
    static void check(std::function<void()> test) { script().call(std::move(test)); }
    // The text of the message box on screen, kept when the script reaches it.
    void noteBox()
    {
        check([this] { m_boxes.push_back(platform::ui::topForm()->dialogText()); });
    }

    // The next date the chooser gives, "S" for the evening.
    void queueDate(const std::string& date, bool evening = false) { m_dates.push_back({date, evening}); }

    std::vector<std::string> m_boxes;

private:
    // As the date chooser leaves them: the date, its cell and slot.
    void choose()
    {
        if (m_dates.empty()) {
            ADD_FAILURE() << "the date chooser was not expected";
            return;
        }
        const auto [date, evening] = m_dates.front();
        m_dates.pop_front();
        state::datesseance.dateseance = date;
        divers::calculdate();
        state::seance.numseance += evening ? 1 : 0;
    }

    std::deque<std::pair<std::string, bool>> m_dates;
};
