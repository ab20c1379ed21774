/*
 * The tests run the results upload screen against two FTP servers on the loopback interface and
 * judge it from outside: the FTP commands received, the message boxes, the options file and the
 * files left on disk. The fixture fills a folder with one transfer's files, writes the settings
 * that name both servers, and queues the script steps before the screen opens, since the call that
 * shows it returns when the transfer is over. What must be seen or changed during the transfer
 * goes through a step observer, which receives a step number. The session state and the open
 * options file are shared with the code under test, so a test sets them before the run and reads
 * them after it.
 */
#include "transfer/upload/qelunet.h"

#include "core/options/optionsfile.h"
#include "core/players/playerstate.h"
#include "core/reports/transferbase.h"
#include "core/session/sectionstate.h"
#include "shell/dialer.h"
#include "shell/startup.h"
#include "transfer/minitel/min.h"

#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"
#include "platform/ui/script.h"

#include "tests/support/fakedialup.h"
#include "tests/support/ftpserver.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace ui = platform::ui;

namespace {

// The club code 123, a letter and the two-digit day: the page is sent under this name and the
// results files add an extension to it.
const std::string base = "123A07";

// A club's data folder after the results menu wrote the page and the
// results files of 07/03/2004 afternoon, with the results web site and the
// results server each a real FTP server on the loopback interface.
class Qelunet : public TempFolder
{
protected:
    // The order matters: the files and server roots have relative names, so the temporary folder
    // comes first, and the settings come last because they hold the addresses of servers that must
    // already be running.
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetTransfer();
        ui::UiOptions options;
        options.width = 1024;
        options.height = 768;
        options.scripted = true;
        ui::startUi(options);
        ASSERT_TRUE(options::createOptionsFile(123).ok());
        ASSERT_TRUE(options::openOptionsFile(123).ok());
        // "O" says a connection was already up, so tests that leave it alone expect no dialling;
        // those that want a dial write "N".
        ASSERT_TRUE(options::writeText(options::field::connexionactive, "O"));
        state::fichierjoueurs.codeclub = "123";
        state::transfertminitel.codeminitel = "123";
        state::transfertminitel.basetransfert = base;
        writeRaw(base, "<html>resultats</html>");
        // Each file holds its own extension as text, so a test can tell which local file arrived
        // under a given remote name.
        for (const char* ext : {".FFb", ".FRE", ".rou", ".cla"})
            writeRaw(base + ext, std::string(ext) + "\r\n");
        // Club files whose names also begin with the Minitel code.
        writeRaw("123notes", "notes du club");
        // This name begins with the whole page name, not just the club code, so a deletion by
        // prefix would take it and be noticed.
        writeRaw("123A07.bak", "copie");
        std::filesystem::create_directory("site");
        std::filesystem::create_directory("serveur");
        // The two accounts differ, so a login meant for one server does not match the other.
        m_site = std::make_unique<FtpServer>(std::filesystem::absolute("site").string(), "club", "site42");
        m_server = std::make_unique<FtpServer>(std::filesystem::absolute("serveur").string(), "qelu", "qelu42");
        ASSERT_TRUE(m_site->running() && m_server->running());
        writeSettings();
    }

    // The observer goes first: the tests' lambdas capture local variables by reference, and those
    // no longer exist once the test body has returned. The servers stop before the folder they
    // serve is removed.
    void TearDown() override
    {
        qelunet::setStepObserver({});
        m_site.reset();
        m_server.reset();
        ui::stopUi();
        TempFolder::TearDown();
    }

    // The addresses are copied into the file as text, so a test that replaces a server must call
    // this again.
    void writeSettings()
    {
        writeRaw("connexions.ini",
                 "# comptes du club\n"
                 "site_nom = RESULTATS DU CLUB\n"
                 "site_adresse = "
                     + m_site->url()
                     + "\n"
                       "site_utilisateur = club\n"
                       "site_motdepasse = site42\n"
                       "serveur_adresse = "
                     + m_server->url()
                     + "\n"
                       "serveur_utilisateur = qelu\n"
                       "serveur_motdepasse = qelu42\n"
                       "acces_Y_numero = 0860123456\n"
                       "acces_Y_utilisateur = clubdupont\n"
                       "acces_Y_motdepasse = pw123456\n");
    }

    // Runs the screen: its work starts on its first timer tick; every box
    // shown is noted and closed.
    void run(int boxes)
    {
        // Everything here is only queued; nothing runs until the screen opens at the end, so the
        // number of boxes must be known beforehand.
        ui::script().wait(10);
        for (int i = 0; i < boxes; ++i) {
            // The text is taken before OK closes the box. With no form on top an empty string is
            // noted, so a missing box shows up as a difference in the list and not as a crash.
            ui::script().call([this] {
                std::string text = ui::topForm() ? ui::topForm()->dialogText() : "";
                if (!text.empty() && text.back() == '\n')
                    text.pop_back();
                m_boxes.push_back(text);
            });
            ui::script().press(ui::answer::Ok);
        }
        transfer::showQelunet();
    }

    // Values come in the order of the form's controls. The form must still be loaded, so this is
    // called from a step observer and not after the run.
    static std::vector<double> barValues()
    {
        std::vector<double> values;
        for (const auto& control : qelunetForm().controls())
            if (const auto* bar = dynamic_cast<const ui::ProgressBar*>(control.get()))
                values.push_back(bar->value());
        return values;
    }

    // The files this transfer wrote or was given are gone; the club's others stay.
    void expectTransferFilesDeleted()
    {
        // The list holds the files of SetUp and also names SetUp does not create, the .fin file
        // and the two 123PW files, which must not be left behind by the transfer. A name that was
        // never created passes as well.
        for (const std::string& name : {base, base + ".FFb", base + ".FRE", base + ".rou", base + ".cla", base + ".fin",
                                        std::string("123PW"), std::string("123PW.ftp")}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(std::filesystem::exists(name));
        }
        EXPECT_TRUE(std::filesystem::exists("123notes"));
        EXPECT_TRUE(std::filesystem::exists("123A07.bak"));
        EXPECT_TRUE(std::filesystem::exists("options.123"));
    }

    // Held by pointer so that a test can put another server in its place and TearDown can stop
    // both before the folder goes.
    std::unique_ptr<FtpServer> m_site;
    std::unique_ptr<FtpServer> m_server;
    // The texts add up over successive runs, so a test that runs the screen in a loop clears them
    // first.
    std::vector<std::string> m_boxes;
};

} // namespace

TEST(QelunetNames, OldPageIsTenDaysBefore)
{
    struct Row
    {
        const char* base;
        const char* old;
    };
    // Ten is taken from the day and the letter is kept. A result of zero or less has 30 added,
    // whatever the month: 05 gives -5, then 25; 10 gives 0, then 30; 11 gives 01 without wrapping.
    const Row rows[] = {{"123A25", "123A15"}, {"123S05", "123S25"}, {"123A10", "123A30"}, {"123A11", "123A01"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.base);
        EXPECT_EQ(transfer::oldPageName(row.base), row.old);
    }
}

// The stored preset comes padded with blanks, so the letter is trimmed and put in upper case
// before it is compared. C is not a known preset and a blank field holds none: both give Y.
TEST(QelunetNames, UnknownPresetBecomesY)
{
    EXPECT_EQ(transfer::presetLetter("F              "), "F");
    EXPECT_EQ(transfer::presetLetter(" x "), "X");
    EXPECT_EQ(transfer::presetLetter("C              "), "Y");
    EXPECT_EQ(transfer::presetLetter("               "), "Y");
}

TEST_F(Qelunet, SendsThePageThenTheResultsAndMarksTheTransferDone)
{
    FakeDialUp dialUp;
    run(1);
    // The page of ten days before, 07 giving 27, is deleted first; it is not on the site here, and
    // the transfer goes on all the same. SIZE then finds no ownership file, so 123PW is sent
    // before the page.
    const std::vector<std::string> site = {"DELE 123A27", "SIZE 123PW", "STOR 123PW", "STOR 123A07", "QUIT"};
    EXPECT_EQ(m_site->commands(), site);
    // The extensions go out in lower case although the local files have .FFb and .FRE. The .fin
    // file comes last, after all the results files.
    const std::vector<std::string> server
        = {"STOR 123A07.ffb", "STOR 123A07.fre", "STOR 123A07.rou", "STOR 123A07.cla", "STOR 123A07.fin", "QUIT"};
    EXPECT_EQ(m_server->commands(), server);
    EXPECT_EQ(readRaw("site/123PW"), "123\r\n") << "the first transfer claims the code for the club";
    EXPECT_EQ(readRaw("site/123A07"), "<html>resultats</html>");
    EXPECT_EQ(readRaw("serveur/123A07.ffb"), ".FFb\r\n");
    EXPECT_EQ(readRaw("serveur/123A07.fin"), "123A07::\r\n");
    EXPECT_EQ(m_boxes, std::vector<std::string>{"TRANSFERT TERMINE"});
    EXPECT_EQ(state::demarrage.transfertfini, 1);
    EXPECT_EQ(options::readText(options::field::lastTransferKind), "R");
    EXPECT_EQ(options::readText(options::field::basetransfert), "123A07");
    expectTransferFilesDeleted();
    // A connection up at start-up is the club's: no dial, no hang-up.
    EXPECT_TRUE(dialUp.dials.empty());
    EXPECT_EQ(dialUp.hangUps, 0);
    EXPECT_TRUE(dialUp.deleted.empty());
    EXPECT_FALSE(qelunetForm().isLoaded());
}

// Here SIZE finds the ownership file, so it is fetched with RETR and not sent. The club's own code
// lets the page go out; another code ends the session before any STOR.
TEST_F(Qelunet, OwnershipFileOfTheSiteDecides)
{
    struct Row
    {
        const char* name;
        std::string owner;
        std::vector<std::string> site;
        std::string box;
        int done;
    };
    const Row rows[] = {
        {"the club's own code",
         "123\r\n",
         {"DELE 123A27", "SIZE 123PW", "RETR 123PW", "STOR 123A07", "QUIT"},
         "TRANSFERT TERMINE",
         1},
        {"another club's code",
         "456\r\n",
         {"DELE 123A27", "SIZE 123PW", "RETR 123PW", "QUIT"},
         "CODE MINITEL INCORRECT",
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new server for each row starts with an empty command list, while the folder stays the
        // one the fixture made.
        FtpServer site(std::filesystem::absolute("site").string(), "club", "site42");
        writeRaw("site/123PW", row.owner);
        writeRaw("connexions.ini",
                 "site_adresse = " + site.url()
                     + "\nsite_utilisateur = club\nsite_motdepasse = site42\n"
                       "serveur_adresse = "
                     + m_server->url()
                     + "\nserveur_utilisateur = qelu\n"
                       "serveur_motdepasse = qelu42\n");
        // The first row's transfer deleted the local page, so each row writes it again.
        writeRaw(base, "<html></html>");
        m_boxes.clear();
        // The first row leaves this at 1, which would hide a refusal in the second.
        state::demarrage.transfertfini = 0;
        run(1);
        EXPECT_EQ(site.commands(), row.site);
        EXPECT_EQ(m_boxes, std::vector<std::string>{row.box});
        EXPECT_EQ(state::demarrage.transfertfini, row.done);
        EXPECT_EQ(readRaw("site/123PW"), row.owner);
        expectTransferFilesDeleted();
    }
}

// The example settings file of the README, each line as it stands but for
// its example value (its first word) where `values` gives one.
std::string readmeSettings(const std::map<std::string, std::string>& values)
{
    std::ifstream readme(std::string(BRIDGECLUB_FIXTURES) + "/../../README.md");
    std::string text;
    bool inExample = false;
    for (std::string line; std::getline(readme, line);) {
        // Only lines indented by four spaces belong to the example. Blank lines inside it are
        // dropped, and the first other line without that indent ends it.
        if (line.rfind("    ", 0) != 0) {
            if (inExample && !line.empty())
                break;
            continue;
        }
        std::string setting = line.substr(4);
        // Other indented blocks may come before the example, so it starts at the first line that
        // begins with site_nom or with a comment sign.
        inExample = inExample || setting.rfind("site_nom", 0) == 0 || setting.rfind("# ", 0) == 0;
        if (!inExample)
            continue;
        const auto equals = setting.find(" = ");
        if (equals != std::string::npos) {
            const std::string name = setting.substr(0, equals);
            const auto valueStart = equals + 3;
            // The value ends at the next space, so the text after it stays in the line. In
            // "site_motdepasse = abc # x" the sign is found at 15, the value runs from 18 to 21,
            // and three characters are replaced.
            const auto valueEnd = setting.find(' ', valueStart);
            if (const auto given = values.find(name); given != values.end())
                setting.replace(valueStart, (valueEnd == std::string::npos ? setting.size() : valueEnd) - valueStart,
                                given->second);
        }
        text += setting + "\n";
    }
    return text;
}

TEST_F(Qelunet, TheReadmeExampleFileUploadsAsItStands)
{
    // A password holding "#" is taken whole.
    std::filesystem::create_directory("hash");
    FtpServer site(std::filesystem::absolute("hash").string(), "club", "si#te42");
    ASSERT_TRUE(site.running());
    const std::string settings = readmeSettings({
        {"site_adresse", site.url()},
        {"site_utilisateur", "club"},
        {"site_motdepasse", "si#te42"},
        {"serveur_adresse", m_server->url()},
        {"serveur_motdepasse", "qelu42"},
        {"acces_Y_numero", "0860123456"},
        {"acces_Y_utilisateur", "clubdupont"},
        {"acces_Y_motdepasse", "pw123456"},
        {"acces_Y_connexion", "club-adsl"},
    });
    // Shows that the example was read as far as its SMS account, and not cut short at a blank
    // line.
    ASSERT_NE(settings.find("sms_compte"), std::string::npos) << settings;
    writeRaw("connexions.ini", settings);
    // With no connection up the transfer has to dial, which brings the acces_Y values of the
    // example into use.
    ASSERT_TRUE(options::writeText(options::field::connexionactive, "N"));
    ASSERT_TRUE(options::writeText(options::field::nomconnexion, "Y"));
    FakeDialUp dialUp;
    std::string siteShown;
    // The site's name is not among the replaced values, so the label must show what the README
    // itself gives. It is read during step 1, while the form is loaded, and the first match is
    // kept.
    qelunet::setStepObserver([&](int etape) {
        if (etape == 1)
            for (const auto& control : qelunetForm().controls())
                if (const auto* label = dynamic_cast<const ui::Label*>(control.get());
                    label && siteShown.empty() && label->caption().rfind("RESULTATS", 0) == 0)
                    siteShown = label->caption();
    });
    run(1);
    EXPECT_EQ(m_boxes, std::vector<std::string>{"TRANSFERT TERMINE"});
    EXPECT_EQ(siteShown, "RESULTATS DU CLUB");
    EXPECT_EQ(readRaw("hash/123A07"), "<html>resultats</html>");
    EXPECT_EQ(readRaw("serveur/123A07.fin"), "123A07::\r\n");
    ASSERT_EQ(dialUp.dials.size(), 1u);
    EXPECT_EQ(dialUp.dials[0].user, "clubdupont");
    EXPECT_EQ(dialUp.dials[0].password, "pw123456");
    EXPECT_EQ(dialUp.dials[0].systemConnection, "club-adsl");
}

TEST_F(Qelunet, IndividualEventSendsNoFrequenciesOrRouteSheets)
{
    state::definitionsection.lettremouvement = "I";
    std::filesystem::remove(base + ".FRE");
    std::filesystem::remove(base + ".rou");
    std::vector<double> barsAtEnd;
    // The bars are read at step 6 because the form is unloaded by the time run returns.
    qelunet::setStepObserver([&](int etape) {
        if (etape == 6)
            barsAtEnd = barValues();
    });
    run(1);
    const std::vector<std::string> server = {"STOR 123A07.ffb", "STOR 123A07.cla", "STOR 123A07.fin", "QUIT"};
    EXPECT_EQ(m_server->commands(), server);
    // A file that was sent leaves its bar at 12 whatever its size, the page having 22 bytes and a
    // results file 6. The two zeros stand where .FRE and .rou come in the sending order.
    EXPECT_EQ(barsAtEnd, (std::vector<double>{12, 12, 0, 0, 12}));
    EXPECT_EQ(m_boxes, std::vector<std::string>{"TRANSFERT TERMINE"});
}

TEST_F(Qelunet, ServerStoppedHalfWayMarksNothingDone)
{
    FakeDialUp dialUp;
    // A kind other than the "R" of a finished transfer, so that an unwanted write would be seen.
    ASSERT_TRUE(options::writeText(options::field::lastTransferKind, "M"));
    qelunet::setStepObserver([&](int etape) {
        if (etape == 4)
            m_server->stop();
    });
    run(1);
    EXPECT_EQ(m_boxes, std::vector<std::string>{"ERREUR de TRANSFERT"});
    EXPECT_EQ(state::demarrage.transfertfini, 0);
    EXPECT_EQ(options::readText(options::field::lastTransferKind), "M");
    // Six blanks: the name of the page is noted only when the transfer succeeds. The local files
    // are deleted even so.
    EXPECT_EQ(options::readText(options::field::basetransfert), "      ");
    expectTransferFilesDeleted();
}

TEST_F(Qelunet, FailedOwnershipUploadEndsTheTransfer)
{
    // The site lets the club read but not write: the claim cannot be sent.
    m_site = std::make_unique<FtpServer>(std::filesystem::absolute("site").string(), "club", "site42", false);
    // The new server was built while the old one still ran, so its address is another one and the
    // settings must follow.
    writeSettings();
    run(1);
    EXPECT_EQ(m_boxes, std::vector<std::string>{"ERREUR de TRANSFERT"});
    EXPECT_TRUE(m_server->commands().empty());
    EXPECT_EQ(state::demarrage.transfertfini, 0);
}

TEST_F(Qelunet, DialsThePresetWhenNoConnectionWasUp)
{
    FakeDialUp dialUp;
    ASSERT_TRUE(options::writeText(options::field::connexionactive, "N"));
    // C is no known preset, so Y is dialled and also written back to the options file.
    ASSERT_TRUE(options::writeText(options::field::nomconnexion, "C"));
    run(1);
    EXPECT_EQ(options::readText(options::field::nomconnexion), "Y              ");
    ASSERT_EQ(dialUp.dials.size(), 1u);
    EXPECT_EQ(dialUp.dials[0].entry, "Y");
    EXPECT_EQ(dialUp.dials[0].number, "0860123456") << "prefix N of a new options file";
    EXPECT_EQ(dialUp.dials[0].user, "clubdupont");
    EXPECT_EQ(dialUp.dials[0].password, "pw123456");
    // The transfer hangs up and deletes the dial-up entry because it made the connection itself;
    // one that was up beforehand is left alone.
    EXPECT_EQ(dialUp.hangUps, 1);
    EXPECT_EQ(dialUp.deleted, std::vector<std::string>{"Y"});
    EXPECT_EQ(m_boxes, std::vector<std::string>{"TRANSFERT TERMINE"});
}

TEST_F(Qelunet, FailedDialStopsTheTransferWithTheLineMessage)
{
    for (const int modems : {1, 2}) {
        SCOPED_TRACE(modems);
        FakeDialUp dialUp;
        dialUp.answers = {false};
        for (int m = 0; m < modems; ++m)
            dialUp.deviceList.push_back({"modem", "Modem " + std::to_string(m + 1)});
        ASSERT_TRUE(options::writeText(options::field::connexionactive, "N"));
        ASSERT_TRUE(options::writeText(options::field::lastTransferKind, "M"));
        // The first pass deletes the page even though the dial failed, so the second needs a new
        // one.
        writeRaw(base, "<html>resultats</html>");
        m_boxes.clear();
        run(1);
        // The box shows the message's line breaks (CR) as lines.
        std::string shown = minitel::lineFailureText();
        std::replace(shown.begin(), shown.end(), '\r', '\n');
        EXPECT_EQ(m_boxes, std::vector<std::string>{shown});
        EXPECT_TRUE(m_site->commands().empty()) << "nothing goes out after a failed dial";
        EXPECT_EQ(state::demarrage.transfertfini, 0);
        EXPECT_EQ(options::readText(options::field::lastTransferKind), "M");
        // At least one, as the count is not fixed for either number of modems.
        EXPECT_GE(dialUp.hangUps, 1);
        EXPECT_EQ(dialUp.deleted, std::vector<std::string>{"Y"});
        EXPECT_FALSE(std::filesystem::exists(base));
    }
}

TEST_F(Qelunet, MissingSettingsAreToldAndTheOtherPresetKept)
{
    FakeDialUp dialUp;
    std::filesystem::remove("connexions.ini");
    ASSERT_TRUE(options::writeText(options::field::nomconnexion, "X"));
    run(1);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0],
              "ERREUR FICHIER connexions.ini ABSENT\n\nVERIFIEZ VOS PARAMETRES DE CONNEXIONS\n\nDANS LE MENU "
              "OPTIONS");
    // X is a letter presetLetter accepts, yet without a settings file the stored preset ends as Y.
    EXPECT_EQ(options::readText(options::field::nomconnexion), "Y              ");
    EXPECT_TRUE(m_site->commands().empty());
    EXPECT_TRUE(dialUp.dials.empty());
    EXPECT_FALSE(std::filesystem::exists("connexions.ini")) << "reading never creates the file";
}

TEST_F(Qelunet, ScreenShowsNoServerOrAccount)
{
    std::vector<std::string> lines;
    bool saved = false;
    qelunet::setStepObserver([&](int etape) {
        if (etape != 3)
            return;
        lines = qelunetForm().snapshotLines();
        // The picture is saved only when this variable names a folder; without it the last check
        // of the test passes by itself.
        const char* folder = std::getenv("BRIDGECLUB_SNAPSHOTS");
        if (folder)
            saved = static_cast<bool>(ui::saveFormPng(qelunetForm(), std::string(folder) + "/qelunet.png"));
    });
    run(1);
    ASSERT_FALSE(lines.empty());
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    // The lines are joined with line feeds, so "club\n" finds the user name only at the end of a
    // line. The search is case-sensitive and does not trip over RESULTATS DU CLUB.
    for (const char* secret : {"127.0.0.1", "site42", "qelu42", "club\n", "ftp://"})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
    EXPECT_NE(all.find("RESULTATS DU CLUB"), std::string::npos);
    EXPECT_NE(all.find("FEUILLES DE ROUTE SUR QELU"), std::string::npos);
    EXPECT_NE(all.find("TRANSFERT ATTENDEZ L'ANNONCE DE FIN"), std::string::npos);
    EXPECT_TRUE(saved || !std::getenv("BRIDGECLUB_SNAPSHOTS"));
}
