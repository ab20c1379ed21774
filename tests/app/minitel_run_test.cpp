#include "tests/support/clubrun.h"
#include "tests/support/sessionscript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

class MinitelRun : public ClubRun
{
};

// From the start to the Minitel prompt (main menu line 6).
const std::string toMinitel
    = sessionscript::start("2004-03-07 14:00:00", sessionscript::Boxes::None, sessionscript::MenuLine::Minitel);

} // namespace

TEST_F(MinitelRun, TheMainMenusMinitelLineAsksTheNumberAndOpensTheTerminal)
{
    // "I" calls Minitel over the internet at once, and the
    // terminal says the gateway is not set in this club's settings.
    const std::string script = toMinitel
        + "snap prompt\n"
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

// Minitel over the internet tells a settings file it cannot use as the
// upload does, never as a missing gateway, and a port it cannot take
// refuses the file at its line instead of ending the program.
TEST_F(MinitelRun, SettingsTheRoadCannotUseAreToldForWhatTheyAre)
{
    struct Row
    {
        const char* name;
        std::function<void(const std::filesystem::path&)> settings;
        const char* told;
    };
    const auto write = [](const std::string& text) {
        return [text](const std::filesystem::path& data) {
            std::ofstream(data / "connexions.ini", std::ios::binary) << text;
        };
    };
    const Row rows[] = {
        {"no file", [](const std::filesystem::path&) {}, "ADRESSE DE LA PASSERELLE MINITEL ABSENTE"},
        {"a folder",
         [](const std::filesystem::path& data) { std::filesystem::create_directory(data / "connexions.ini"); },
         "ERREUR FICHIER connexions.ini ILLISIBLE"},
        {"a control character", write("# gateway\npasserelle_adresse = h\x1b:23\n"),
         "ERREUR CARACTERE DE CONTROLE LIGNE 2 DE connexions.ini"},
        {"eleven digits of port", write("passerelle_adresse = 127.0.0.1:12345678901\n"),
         "ERREUR PORT DE LA PASSERELLE INVALIDE LIGNE 1 DE connexions.ini"},
        {"port 70000", write("passerelle_adresse = 127.0.0.1:70000\n"),
         "ERREUR PORT DE LA PASSERELLE INVALIDE LIGNE 1 DE connexions.ini"},
        {"over 64 KiB", write("passerelle_adresse = 127.0.0.1:2323\n" + std::string(70000, '#')),
         "ERREUR FICHIER connexions.ini TROP GRAND"},
    };
    const std::string script = toMinitel
        + "type I\n"
          "wait 10\n"
          "snap told\n"
          "ok\n"
          "key Esc\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(data() / "connexions.ini");
        row.settings(data());
        ASSERT_EQ(run(script), 0);
        EXPECT_NE(snap("told").find(row.told), std::string::npos) << snap("told");
    }
}
