#pragma once

#include "registration/inscription.h"

#include "core/options/optionfields.h"
#include "core/options/optionsfile.h"
#include "core/players/clubfile.h"
#include "core/players/namelookup.h"
#include "core/players/nationalfile.h"
#include "core/players/playerstate.h"
#include "core/prompt/entrees.h"
#include "core/prompt/promptstate.h"
#include "core/prompt/screenstate.h"
#include "core/reports/spool.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "core/session/sessionfiles.h"
#include "shell/provisional.h"
#include "registration/identification.h"
#include "tests/registration/playertesting.h"
#include "tests/support/scriptedscreen.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"

#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/ui/script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

// The registration sheet on a scripted 1024 x 768 screen, in a fresh data
// folder of club 007: an options file (member price 10, non-member price 12,
// entry mode "A", session of Tuesday 12/03/2024 afternoon, noted there as a
// sheet left on it notes it), a club file of 300 players and its address
// file, and a national file of three persons. A session of five sections;
// the sheet opens on section 1.
//
// Club records 1 to 12 have the names of clubNames (DUPONT Marc, DURAND
// Pierre, ...), the others are "JOUEURnnn Jean"; record r has the strength
// index 20 + 7r mod 60. A record whose number is a multiple of 3 has a blank
// address record (not a member); the others are club members.
class SheetFixture : public TempFolder
{
protected:
    static constexpr int clubPlayers = 300;

    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetRegistration();
        startScriptedScreen();
        resetSheet();
    }

    // The club's files in the current folder, loaded as the start-up does,
    // on 12/03/2024.
    void resetSheet()
    {
        divers::initdivers();

        ASSERT_TRUE(options::createOptionsFile(7).ok());
        ASSERT_TRUE(options::openOptionsFile(7).ok());
        ASSERT_TRUE(options::writeText(options::field::addressesConverted, "INB").ok());
        ASSERT_TRUE(options::writeText(options::field::mobilePhonesCleaned, "INI").ok());
        ASSERT_TRUE(options::writeSingle(options::field::prixabonne, 10).ok());
        ASSERT_TRUE(options::writeSingle(options::field::prixnonabonne, 12).ok());
        ASSERT_TRUE(options::writeText(options::field::modeinscription, "A").ok());

        writeRaw("fil.007", clubImage());
        writeRaw("add.007", addressImage());
        writeRaw("telport007", std::string(30000, ' '));
        state::fichierjoueurs.codeclub = "007";
        lesfichiers::initfichiers();
        lesfichiers::installNationalFile(
            lesfichiers::NationalFile(testing_players::nationalPerson("AUBERT Jean", "0000012")
                                      + testing_players::nationalPerson("AUBERT Jean", "0000012")
                                      + testing_players::nationalPerson("BLANC Louise", "1234567")
                                      + testing_players::nationalPerson("BLANC Louise", "1234567")));
        lesfichiers::usePlayerDialogs(&dialogs);

        state::datesseance.dateseance = "12/03/2024";
        divers::calculdate();
        // The session noted in the options file, as the sheet left on it notes it.
        ASSERT_TRUE(options::writeText(options::field::dateseance, state::datesseance.dateseance).ok());
        ASSERT_TRUE(options::writeInt(options::field::numseance, state::seance.numseance).ok());
        state::fusion.maxsections = 5;
        state::tablesinscription.inscritssections.redim(160, 5);
        state::tournoi.verifdejainscrit = 1;
        state::tournoi.sectioninscription = 1;
        state::definitionsection.section = "1";
    }

    void TearDown() override
    {
        lesfichiers::usePlayerDialogs(nullptr);
        lesfichiers::installNationalFile(lesfichiers::NationalFile());
        platform::ui::stopUi();
        TempFolder::TearDown();
    }

    static std::string clubName(int record)
    {
        static const char* const names[12]
            = {"DUPONT Marc",   "DURAND Pierre", "MARTIN Anne",  "BERNARD Luc",     "PETIT Claire", "ROBERT Paul",
               "RICHARD Marie", "DUBOIS Louis",  "MOREAU Julie", "LAURENT Jacques", "SIMON Sophie", "MICHEL Alain"};
        if (record <= 12) {
            return names[record - 1];
        }
        char name[32]; // room for any int: nothing is cut
        std::snprintf(name, sizeof name, "JOUEUR%03d Jean", record);
        return name;
    }

    static std::string clubImage()
    {
        std::string image;
        for (int r = 1; r <= clubPlayers; ++r) {
            image += testing_players::rec(clubName(r), "   NC  ", 8224, static_cast<char>(20 + (r * 7) % 60),
                                          r % 2 ? 'r' : 'm', 'O');
        }
        return image;
    }

    static std::string addressImage()
    {
        std::string image;
        for (int r = 1; r <= clubPlayers; ++r) {
            std::string record(88, ' ');
            if (r % 3 != 0) {
                record[2] = 4;
            }
            image += record;
        }
        return image;
    }

    static platform::ui::Script& script() { return platform::ui::script(); }
    static inscription& sheet() { return inscriptionForm(); }
    static void at(const std::function<void()>& look) { script().call(look); }
    static int inscrit(int slot) { return state::tableinscrits.inscrits(slot); }
    static int inSection(int slot, int section) { return state::tablesinscription.inscritssections(slot, section); }

    // Runs `steps` on the sheet opened afresh, then leaves it with Echap
    // (which saves the section on the screen).
    static void runSheet(const std::function<void(platform::ui::Script&)>& steps)
    {
        steps(script());
        script().key(platform::ui::key::Escape);
        sheet().showModal();
    }

    // Starts again from the fixture's files, for a row that must not see
    // what the previous row saved.
    void freshFolder()
    {
        TearDown();
        SetUp();
        dialogs = testing_players::ScriptedDialogs();
    }

    // Backspaces enough to empty a name box.
    // A box the sheet filled has its caret at the start: go to the end first.
    static void clearBox(platform::ui::Script& s)
    {
        s.key(platform::ui::key::End);
        for (int i = 0; i < 22; ++i) {
            s.key(platform::ui::key::Backspace);
        }
    }

    testing_players::ScriptedDialogs dialogs;
};
