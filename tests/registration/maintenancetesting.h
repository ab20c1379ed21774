#pragma once

#include "registration/maintenance/maintenancestate.h"

#include "core/options/optionsfile.h"
#include "core/players/addressfile.h"
#include "core/players/clubfile.h"
#include "core/players/namelookup.h"
#include "core/players/playerstate.h"
#include "core/prompt/entrees.h"
#include "core/prompt/promptstate.h"
#include "core/prompt/screenstate.h"
#include "core/reports/spool.h"
#include "core/session/dates.h"

#include "platform/ui/screen.h"
#include "platform/ui/script.h"

#include "tests/registration/playertesting.h"
#include "tests/support/scriptedscreen.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// A club player as a test lays it out: the record of the club file and the
// record of the address file.
struct ClubPlayer
{
    std::string name;
    std::string licence = "   NC  ";
    char strength = '(';
    char civility = 'r';
    char flag = 'N';
    int attributes = 0; // F 8, C 4, A 2, R 1, D 16
    std::string postcode{};
    std::string address{};
    std::string town{};
    std::string phone{};
};

// One 88-byte address record laid out by hand: 2 unused, the attribute
// byte, 4 unused, address 27, town 21, postcode 5, phone 14, misc 14.
inline std::string addressBytes(const ClubPlayer& p)
{
    auto field = [](std::string text, std::size_t width) {
        text.resize(width, ' ');
        return text;
    };
    const char attribute = p.attributes == 0 ? ' ' : static_cast<char>(p.attributes);
    return "  " + std::string(1, attribute) + "    " + field(p.address, 27) + field(p.town, 21) + field(p.postcode, 5)
        + field(p.phone, 14) + std::string(14, ' ');
}

// The spool's lines without their line ends and trailing blanks.
inline std::vector<std::string> spoolLines()
{
    std::ifstream in("AFFICH", std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    return lines;
}

// n players "JOUEUR nnn" at "n rue Haute", 84000 AVIGNON, a member (C)
// every third.
inline std::vector<ClubPlayer> numberedPlayers(int n)
{
    std::vector<ClubPlayer> players;
    for (int i = 1; i <= n; ++i) {
        char name[20];
        std::snprintf(name, sizeof name, "JOUEUR %03d", i);
        players.push_back({.name = name,
                           .attributes = i % 3 == 0 ? 4 : 0,
                           .postcode = "84000",
                           .address = std::to_string(i) + " rue Haute",
                           .town = "AVIGNON",
                           .phone = "0490000000"});
    }
    return players;
}

// Club 007 in a fresh data folder, on a scripted 1024 x 768 screen: its
// options file (address file already converted), player file, address file,
// loaded as the start-up does; the session date 15/03/2004.
class MaintenanceClub : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetRegistration();
        startScriptedScreen();
        state::datesseance.dateseance = "15/03/2004";
        lesfichiers::usePlayerDialogs(&dialogs);
    }

    void TearDown() override
    {
        lesfichiers::usePlayerDialogs(nullptr);
        platform::ui::stopUi();
        TempFolder::TearDown();
    }

    // Writes the club's files and loads them as the start-up does.
    void writeClub(const std::vector<ClubPlayer>& players)
    {
        state::fichierjoueurs = state::FichierJoueurs();
        state::joueurcourant = state::JoueurCourant();
        state::adressecourante = state::AdresseCourante();
        std::string club;
        std::string addresses;
        for (const ClubPlayer& p : players) {
            club += testing_players::rec(p.name, p.licence, 8224, p.strength, p.civility, p.flag);
            addresses += addressBytes(p);
        }
        writeRaw("fil.007", club);
        writeRaw("add.007", addresses);
        std::string opts = options::newFileImage(7).value();
        opts.replace(232, 3, "INB");
        opts.replace(355, 3, "INI");
        writeRaw("options.007", opts);
        state::fichierjoueurs.codeclub = "007";
        ASSERT_TRUE(options::openOptionsFile(7).ok());
        lesfichiers::initfichiers();
        ASSERT_TRUE(maintfi::openAddressFile().ok());
    }

    // The options file byte at a 1-based position, as stored now.
    static char optionByte(int position) { return readRaw("options.007").at(static_cast<std::size_t>(position - 1)); }
    static void setOption(int position, const std::string& text)
    {
        ASSERT_TRUE(options::writeText(options::text("test", position, static_cast<int>(text.size())), text).ok());
    }

    platform::ui::Script& script() { return platform::ui::script(); }

    testing_players::ScriptedDialogs dialogs;
};
