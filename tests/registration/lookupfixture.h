#pragma once

#include "core/players/clubfile.h"
#include "core/players/namelookup.h"
#include "core/players/nationalfile.h"
#include "core/players/playerdialogs.h"
#include "core/players/playerstate.h"
#include "core/players/recordstore.h"
#include "core/session/sectionstate.h"
#include "shell/provisional.h"
#include "registration/identification.h"
#include "registration/registrationtables.h"

#include "tests/registration/playertesting.h"
#include "tests/support/sharedstate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// National records built by hand, as the lookup tests name them.
using testing_players::nationalPerson;

// A club of 250 players and the 25-person national file of
// tests/fixtures/lookup, with the registration tables of a session of five
// sections, section 1 current.
//
// Club records: record r is "JOUEUR nnn Jean" without licence, except
// record 12 (4444444), records 30 and 60 (both 1111111), record 40 (2345678,
// also a national licence) and record 250, "DUPONT Marc" (no licence), who
// comes first in name order.
class ClubAndNationalFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sharedstate::resetRegistration();
        state::tableinscrits.inscrits.redim(1000);
        state::fusion.maxsections = 5;
        state::definitionsection.section = "1";

        std::string image;
        for (int r = 1; r <= 249; ++r) {
            char name[20];
            std::snprintf(name, sizeof name, "JOUEUR %03d Jean", r);
            image += testing_players::rec(name, licenceOf(r), r + 1, '(', 'r', 'N');
            state::fichierjoueurs.indexalpha(r + 1) = r;
            state::fichierjoueurs.tablelicences(r) = std::stod("0" + licenceOf(r));
        }
        image += testing_players::rec("DUPONT Marc", "   NC  ", 1, '(', 'r', 'N');
        state::fichierjoueurs.indexalpha(1) = 250;
        state::fichierjoueurs.nbjoueurs = 250;
        m_club = lesfichiers::MemoryRecordStore(image);
        lesfichiers::useFichejoueur(&m_club);
        lesfichiers::usePlayerDialogs(&dialogs);

        std::ifstream in(std::filesystem::path(BRIDGECLUB_FIXTURES) / "lookup" / "fic", std::ios::binary);
        lesfichiers::installNationalFile(
            lesfichiers::NationalFile(std::string(std::istreambuf_iterator<char>(in), {})));
    }

    void TearDown() override
    {
        lesfichiers::useFichejoueur(nullptr);
        lesfichiers::usePlayerDialogs(nullptr);
        lesfichiers::installNationalFile(lesfichiers::NationalFile());
        lesfichiers::useFichenationale(nullptr);
    }

    static std::string licenceOf(int record)
    {
        switch (record) {
        case 12:
            return "4444444";
        case 30:
        case 60:
            return "1111111";
        case 40:
            return "2345678";
        default:
            return "   NC  ";
        }
    }

    const std::string& club() const { return m_club.bytes(); }
    std::string recordBytes(int r) const { return club().substr(static_cast<std::size_t>(r - 1) * 32, 32); }

    int& slot(int s, int section) { return state::tablesinscription.inscritssections(s, section); }
    int& inscrit(int s) { return state::tableinscrits.inscrits(s); }

    testing_players::ScriptedDialogs dialogs;

private:
    lesfichiers::MemoryRecordStore m_club;
};
