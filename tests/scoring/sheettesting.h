#pragma once

#include "scoring/sheet/saisiscore.h"

#include "core/options/optionsfile.h"
#include "core/reports/reportfailure.h"
#include "core/scores/scorelists.h"
#include "core/prompt/screenstate.h"
#include "core/session/sectionstore.h"
#include "core/session/sectionstate.h"
#include "core/reports/spool.h"
#include "shell/movements/mouvement.h"
#include "shell/movements/movementtables.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"
#include "tests/support/scriptedscreen.h"

#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/ui/script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// A scripted screen of 1024 x 768 in a fresh data folder holding an options
// file, the legal-score lists set up as at start-up, and a section whose
// movement is built; the section saver is a recorder unless a test installs
// another.
class SheetTest : public TempFolder
{
protected:
    static constexpr int club = 123;

    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetScoring();
        startScriptedScreen();

        ASSERT_TRUE(options::createOptionsFile(club).ok());
        ASSERT_TRUE(options::openOptionsFile(club).ok());
        ASSERT_TRUE(options::writeText(options::field::scoreEntryMode, "A").ok());
        ASSERT_TRUE(options::writeText(options::field::rulingStyle, "O").ok());

        state::listesscores = divers::standardScoreLists();
        movements::setupMovementLists();
        scoring::installSectionSaver([this] {
            ++m_saves;
            return platform::Status::success();
        });
        divers::setFailureHandler([this](const std::string& text) { m_failures.push_back(text); });
    }

    void TearDown() override
    {
        scoring::installSectionSaver(nullptr);
        divers::setFailureHandler(nullptr);
        platform::ui::stopUi();
        TempFolder::TearDown();
    }

    // A Mitchell of `tables` tables and as many rounds, `perRound` boards a round.
    static void mitchell(int tables, int perRound)
    {
        state::DefinitionSection& definition = state::definitionsection;
        definition.lettremouvement = " ";
        definition.nbtables = tables;
        definition.nbeo = tables;
        definition.nbpaires = 2 * tables;
        definition.nbpositions = tables;
        definition.donnesparposition = perRound;
        ASSERT_TRUE(divers::mouvement().ok());
    }

    static platform::ui::Script& script() { return platform::ui::script(); }
    static saisiscore& sheet() { return saisiscoreForm(); }
    static int score(int board, int line) { return state::tablescores.scores(board, line, 1); }
    static int correction(int board, int line) { return state::tablescores.scores(board, line, 0); }

    // Runs `steps` on the open sheet, then leaves it with Echap.
    static void runSheet(const std::function<void(platform::ui::Script&)>& steps)
    {
        steps(script());
        script().key(platform::ui::key::Escape);
        sheet().showModal();
    }

    // Records something of the open sheet at this point of the script.
    static void at(const std::function<void()>& look) { script().call(look); }

    int m_saves = 0;
    std::vector<std::string> m_failures;
};
