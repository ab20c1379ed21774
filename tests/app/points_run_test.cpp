#include "tests/support/clubrun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PointsRun : public ClubRun
{
};

} // namespace

TEST_F(PointsRun, TheMainMenusPointsLineOpensThePointsMenu)
{
    // Main menu line 4, then the transfer line with a receiver of 0.
    const std::string script = "now 2004-03-07 14:00:00\n"
                               "key Enter\nkey PgUp\nkey Tab\nkey Tab\nkey Tab\nkey Enter\n"
                               "snap points\n"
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
