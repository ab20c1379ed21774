#include "tests/support/clubrun.h"
#include "tests/support/sessionscript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

class PointsRun : public ClubRun
{
protected:
    // Club 007 with three players "JOUEUR 1" to "JOUEUR 3" and an address
    // file already in its present layout, each record full of "x".
    void writeClub()
    {
        std::string club;
        for (int i = 1; i <= 3; ++i) {
            std::string name = "JOUEUR " + std::to_string(i);
            name.resize(19, ' ');
            club += name + "   NC  " + "  " + "(r N";
        }
        std::ofstream(data() / "fil.007", std::ios::binary) << club;
        std::ofstream(data() / "add.007", std::ios::binary) << std::string(3 * 88, 'x');
        std::string options = readFile(data() / "options.007");
        options.replace(232, 3, "INB");
        std::ofstream(data() / "options.007", std::ios::binary) << options;
    }
};

// From the start to the points menu (main menu line 4).
const std::string toPoints
    = sessionscript::start("2004-03-07 14:00:00", sessionscript::Boxes::None, sessionscript::MenuLine::ExpertPoints);

} // namespace

TEST_F(PointsRun, TheMainMenusPointsLineOpensThePointsMenu)
{
    // The transfer line with a receiver of 0.
    const std::string script = toPoints
        + "snap points\n"
          "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"
          "type 1\nkey Down\ntype 0\nkey F10\n"
          "snap refused\n"
          "ok\nkey Esc\n"
          "snap back\n"
          "key Esc\n"
          "snap main\n";
    ASSERT_EQ(run(script), 0);
    EXPECT_NE(snap("points").find("GESTION DES POINTS D'EXPERT"), std::string::npos);
    EXPECT_NE(snap("points").find("REPORT DE POINTS SUR UN AUTRE JOUEUR"), std::string::npos);
    EXPECT_NE(snap("refused").find("AUCUN JOUEUR DE CE NUMERO"), std::string::npos);
    EXPECT_NE(snap("back").find("GESTION DES POINTS D'EXPERT"), std::string::npos);
    EXPECT_NE(snap("main").find("Menu principal"), std::string::npos);
}

// The transfer with deletion of the giver, from the points menu: the giver's
// record and his address record both go, the others stay.
TEST_F(PointsRun, TheTransferDeletesTheGiverAndHisAddress)
{
    writeClub();
    const std::string script = toPoints
        + "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"
          "type 1\nkey Down\ntype 2\nkey Down\nkey Backspace\ntype O\nkey F10\n"
          "snap asked\nno\n"
          "snap back\n"
          "key Esc\nkey Esc\n";
    ASSERT_EQ(run(script), 0);
    EXPECT_NE(snap("asked").find("QUI VA ETRE SUPPRIME DU FICHIER"), std::string::npos) << snap("asked");
    EXPECT_EQ(snap("back").find("ERREUR"), std::string::npos) << snap("back");
    EXPECT_NE(snap("back").find("GESTION DES POINTS D'EXPERT"), std::string::npos) << snap("back");
    const std::string club = readFile(data() / "fil.007");
    EXPECT_NE(club.substr(0, 8), "JOUEUR 1");
    EXPECT_EQ(club.substr(32, 8), "JOUEUR 2");
    const std::string addresses = readFile(data() / "add.007");
    EXPECT_EQ(addresses.substr(0, 88), std::string(88, ' '));
    EXPECT_EQ(addresses.substr(88, 88), std::string(88, 'x'));
}
