#include "tests/support/clubrun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MinitelRun : public ClubRun
{
};

} // namespace

TEST_F(MinitelRun, TheMainMenusMinitelLineAsksTheNumberAndOpensTheTerminal)
{
    // Main menu line 6; "I" calls Minitel over the internet at once, and the
    // terminal says the gateway is not set in this club's settings.
    const std::string script = "now 2004-03-07 14:00:00\n"
                               "key Enter\nkey PgUp\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Enter\n"
                               "snap prompt\n"
                               "type I\n"
                               "snap opening\n"
                               "wait 10\n"
                               "snap nogateway\n"
                               "ok\n"
                               "snap again\n"
                               "key Esc\n"
                               "snap main\n";
    ASSERT_EQ(run(script), 0);
    EXPECT_NE(snap("prompt").find("ENTRER VOTRE NUMERO D'APPEL"), std::string::npos) << snap("prompt");
    EXPECT_NE(snap("opening").find("CONNEXION EN COURS"), std::string::npos) << snap("opening");
    EXPECT_NE(snap("opening").find("FIN + FIN"), std::string::npos);
    EXPECT_NE(snap("nogateway").find("ADRESSE DE LA PASSERELLE MINITEL ABSENTE"), std::string::npos)
        << snap("nogateway");
    EXPECT_NE(snap("again").find("ENTRER VOTRE NUMERO D'APPEL"), std::string::npos);
    EXPECT_NE(snap("main").find("Menu principal"), std::string::npos);
}
