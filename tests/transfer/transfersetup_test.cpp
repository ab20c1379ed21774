#include "transfer/setup/transfertminitel.h"

#include "transfer/automata/transferautomaton.h"
#include "transfer/automata/windowautomata.h"
#include "transfer/minitel/appelminitel.h"
#include "transfer/minitel/min.h"
#include "transfer/statement/royalty.h"
#include "transfer/results/creeminif.h"
#include "transfer/transferentries.h"

#include "core/options/optionfields.h"
#include "core/options/optionsfile.h"
#include "core/prompt/entrees.h"
#include "core/prompt/genemenu.h"
#include "core/prompt/promptstate.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/reports/transferbase.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "scoring/output/rankingexport.h"
#include "shell/dialer.h"
#include "shell/startup.h"

#include "platform/files/fileops.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"
#include "platform/ui/script.h"

#include "tests/support/fakedialup.h"
#include "tests/support/loopbackservice.h"
#include "tests/support/scriptedscreen.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace ui = platform::ui;
namespace key = platform::ui::key;
namespace field = options::field;

namespace {

// The transfer screen of club 123 on a fresh options file, run through the
// real prompt screen with scripted keys; the screen opens on line 1.
class TransferSetup : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetTransfer();
        startScriptedScreen();
        state::spool.modetransfert = 1;
        state::spool.calculfait = 1;
        state::demarrage.optionsnouvelles = 0;
        state::seance.numseance = 13;
        state::datesseance.dateseance = "07/03/2004";
        state::fusion.nbsections = 1;
        ASSERT_TRUE(options::createOptionsFile(123).ok());
        ASSERT_TRUE(options::openOptionsFile(123).ok());
        ASSERT_TRUE(options::writeText(field::codeminitel, "123").ok());
        ASSERT_TRUE(options::writeText(field::motdepassetransfert, "ABCDEF").ok());
        ASSERT_TRUE(options::writeText(field::typetransfertminitel, "R").ok());
        ASSERT_TRUE(options::writeText(field::lastTransferKind, "Q").ok());
        // The ranking shown last, which a ranking transfer sends: one pair.
        writeRaw("AFFICH",
                 "\xB3  1\xF8  62.50   M  MARTIN PIERRE         M  DURAND PAUL          12   03 NS S1  \xB3\r\n");
    }
    void TearDown() override
    {
        minitel::setTransferTerminal({});
        ui::stopUi();
        TempFolder::TearDown();
    }

    static ui::Script& script() { return ui::script(); }
    static void check(std::function<void()> test) { script().call(std::move(test)); }
    static std::string stored(const options::Field& f) { return options::readText(f); }
    static void down(int lines)
    {
        for (int i = 0; i < lines; ++i)
            script().key(key::Down);
    }
    static void run(int simultane)
    {
        script().key(key::Escape);
        minitel::transfertminitel(simultane);
    }
};

TEST_F(TransferSetup, ClubTransferShowsItsLinesAndStoresEachAnswerAtItsWidth)
{
    check([] {
        const std::string drawn = genemenuForm().displayList().allText();
        EXPECT_NE(drawn.find(" CODE MINITEL 123 "), std::string::npos);
        EXPECT_NE(drawn.find("RESULTAT SEUL/ TOUT  R/T"), std::string::npos);
        EXPECT_NE(drawn.find("******"), std::string::npos);
        EXPECT_EQ(drawn.find("ABCDEF"), std::string::npos);
    });
    script().key(key::Delete);
    script().type("XYZ");
    check([] {
        const std::string drawn = genemenuForm().displayList().allText();
        EXPECT_NE(drawn.find("***"), std::string::npos);
        EXPECT_EQ(drawn.find("XYZ"), std::string::npos);
    });
    down(1);
    script().type("AB12");
    down(1);
    script().type("Q"); // not a transfer kind: ignored
    check([] { EXPECT_EQ(stored(field::typetransfertminitel), "R"); });
    script().key(key::Backspace);
    script().type("A"); // offered nowhere on the line, but accepted
    run(0);
    EXPECT_EQ(stored(field::motdepassetransfert), "XYZ   ");
    EXPECT_EQ(stored(field::motdepassesimultane), "      ");
    EXPECT_EQ(stored(field::codearbitre), "AB12");
    EXPECT_EQ(stored(field::typetransfertminitel), "A");
    EXPECT_EQ(state::spool.modetransfert, 0);
    EXPECT_EQ(state::spool.calculfait, 0);
    EXPECT_EQ(stored(field::lastTransferKind), "Q");
}

TEST_F(TransferSetup, SimultaneousEventAsksForItsCodeAndSection)
{
    check([] {
        const std::string drawn = genemenuForm().displayList().allText();
        EXPECT_NE(drawn.find("CODE POUR SIMULT   Ex RDFA26"), std::string::npos);
        EXPECT_NE(drawn.find("NUMERO DE SECTION"), std::string::npos);
        EXPECT_EQ(drawn.find("RESULTAT SEUL"), std::string::npos);
    });
    script().key(key::Delete);
    script().type("SIMPAS");
    down(2);
    script().type("RDFA26");
    down(1);
    script().type("2");
    run(1);
    EXPECT_EQ(stored(field::motdepassesimultane), "SIMPAS");
    EXPECT_EQ(stored(field::motdepassetransfert), "ABCDEF");
    EXPECT_EQ(stored(field::codesimultane), "RDFA26");
    EXPECT_EQ(stored(field::transferSection), "  2");
}

TEST_F(TransferSetup, F10BuildsTheFileNotesTheTransferAndRunsTheTerminal)
{
    bool ran = false;
    minitel::setTransferTerminal([&ran] {
        ran = true;
        struct stat st
        {
        };
        ASSERT_EQ(::stat("MINIF", &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(state::envoiminitel.motdepassetransfert, "ABCDEF");
        EXPECT_EQ(state::envoiminitel.typetransfert, "FFB");
    });
    script().key(key::F10);
    minitel::transfertminitel(0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(stored(field::lastTransferKind), "B");
    EXPECT_EQ(stored(field::basetransfert), "123A07");
    EXPECT_EQ(state::spool.modetransfert, 0);
}

// A ranking-only transfer from the screen to the end of the dialogue: the
// terminal's automaton reads the file the screen built and sends its line.
TEST_F(TransferSetup, RankingTransferRunsToItsEndOnRecordedPrompts)
{
    namespace automata = minitel::automata;
    std::vector<std::string> sent;
    std::string ending;
    automata::FunctionLine line({
        [&sent](const std::string& text, double) { sent.push_back(text); },
        {},
        {},
        [&ending](const std::string& message) { ending = message; },
    });
    minitel::setTransferTerminal([&] {
        auto automaton = automata::transferFromSession();
        ASSERT_TRUE(automaton);
        automata::DialogueRunner runner(*automaton.value(), line, 0);
        for (const char* prompt : {"x/Fin", "ENVOI", "SUITE", "S ...", "S ..."})
            runner.received(prompt, 1);
    });
    script().key(key::F10);
    minitel::transfertminitel(0);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1], std::string("    ") + minitel::envoi); // no arbiter code typed
    EXPECT_EQ(sent[3].substr(0, 10),
              "\x01"
              "123A07cl1");
    EXPECT_EQ(ending, "TRANSFERT TERMINE");
}

TEST_F(TransferSetup, RefusedTransfersWriteNothing)
{
    struct Row
    {
        const char* name;
        int optionsnouvelles;
        const char* codeminitel;
        const char* codesimultane;
    };
    const Row rows[] = {
        {"newer options with a short simultaneous code", 1, "123", "RDF"},
        {"a simultaneous code that names no file", 0, "123", "R/.A26"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        state::demarrage.optionsnouvelles = row.optionsnouvelles;
        ASSERT_TRUE(options::writeText(field::codeminitel, row.codeminitel).ok());
        ASSERT_TRUE(options::writeText(field::codesimultane, row.codesimultane).ok());
        bool ran = false;
        minitel::setTransferTerminal([&ran] { ran = true; });
        script().key(key::F10);
        if (row.optionsnouvelles == 0)
            script().press(ui::answer::Ok); // the file could not be made
        minitel::transfertminitel(1);
        EXPECT_FALSE(ran);
        EXPECT_FALSE(std::filesystem::exists("MINIF"));
        EXPECT_EQ(stored(field::lastTransferKind), "Q");
    }
}

TEST_F(TransferSetup, RankingThatCannotBeReadIsToldAndNotSent)
{
    std::filesystem::remove("AFFICH");
    std::vector<std::string> told;
    divers::setFailureHandler([&told](const std::string& text) { told.push_back(text); });
    bool ran = false;
    minitel::setTransferTerminal([&ran] { ran = true; });
    script().key(key::F10);
    minitel::transfertminitel(0);
    divers::setFailureHandler(nullptr);
    EXPECT_FALSE(ran);
    EXPECT_EQ(told,
              std::vector<std::string>{"LE FICHIER DE TRANSFERT MINITEL N'A PAS ETE CREE\n"
                                       "CLASSEMENT ILLISIBLE : FICHIER INTROUVABLE : AFFICH"});
    EXPECT_FALSE(std::filesystem::exists("MINIF"));
    EXPECT_EQ(stored(field::lastTransferKind), "Q");
}

TEST_F(TransferSetup, WithoutTerminalTheBuiltFileIsRemoved)
{
    script().key(key::F10);
    script().press(ui::answer::Ok);
    minitel::transfertminitel(0);
    EXPECT_FALSE(std::filesystem::exists("MINIF"));
}

// The results service behind the Minitel gateway, on a free loopback port,
// for one connection: it sends its first page when the program connects,
// then answers each burst the program sends (what came before 40 ms of
// quiet) with its next recorded page; "{echo}" in a page stands for the
// burst itself, as the service echoes what is typed. It keeps every burst.
class RecordedService
{
public:
    explicit RecordedService(std::vector<std::string> pages)
        : m_pages(std::move(pages))
    {
        m_listener = listenOnLoopback(m_port);
        if (m_listener < 0)
            return;
        m_thread = std::thread([this] { run(); });
    }
    ~RecordedService()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
    }
    RecordedService(const RecordedService&) = delete;
    RecordedService& operator=(const RecordedService&) = delete;

    int port() const { return m_port; }
    std::vector<std::string> bursts()
    {
        std::lock_guard lock(m_mutex);
        return m_bursts;
    }
    // The bursts once the last one ends with `tail`: a burst is recorded
    // only after 40 ms of quiet, so the hang-up sent last may still be on
    // its way when the program returns. Waits 2 s at the most.
    std::vector<std::string> burstsEndingWith(const std::string& tail)
    {
        for (int i = 0; i < 200; ++i) {
            const std::vector<std::string> now = bursts();
            if (!now.empty() && now.back().size() >= tail.size()
                && now.back().compare(now.back().size() - tail.size(), tail.size(), tail) == 0)
                return now;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return bursts();
    }

private:
    void run()
    {
        const int client = acceptOne(m_listener, m_stop);
        if (client < 0)
            return;
        std::size_t next = 0;
        if (next < m_pages.size())
            answer(client, m_pages[next++], {});
        std::string burst;
        while (!m_stop) {
            pollfd reading{client, POLLIN, 0};
            if (poll(&reading, 1, 40) <= 0) {
                if (!burst.empty()) {
                    {
                        std::lock_guard lock(m_mutex);
                        m_bursts.push_back(burst);
                    }
                    if (next < m_pages.size())
                        answer(client, m_pages[next++], burst);
                    burst.clear();
                }
                continue;
            }
            char buffer[256];
            const auto got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            burst.append(buffer, static_cast<std::size_t>(got));
        }
        if (!burst.empty()) {
            std::lock_guard lock(m_mutex);
            m_bursts.push_back(burst);
        }
        ::close(client);
    }
    static void answer(int client, std::string page, const std::string& burst)
    {
        const std::string echo = "{echo}";
        if (const auto at = page.find(echo); at != std::string::npos)
            page.replace(at, echo.size(), burst);
        ::send(client, page.data(), page.size(), MSG_NOSIGNAL);
    }

    std::vector<std::string> m_pages;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<std::string> m_bursts;
    std::thread m_thread;
};

// The transfer screen with its F10 wired to the real terminal, the gateway
// of Minitel over the internet a recorded service on the loopback and the
// dial-up a fake.
class TransferRun : public TransferSetup
{
protected:
    void SetUp() override
    {
        TransferSetup::SetUp();
        transfer::installTransferTerminal();
        state::tablesms.modesms = 0;
        state::fusion.equipes = 0;
        ASSERT_TRUE(options::writeText(field::codearbitre, "AB12").ok());
    }
    void writeGateway(int port)
    {
        std::ofstream("connexions.ini") << "passerelle_adresse = 127.0.0.1:" << port
                                        << "\npasserelle_utilisateur = club\npasserelle_motdepasse = secret7\n";
        std::filesystem::permissions("connexions.ini",
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    // F10 on the transfer screen, the transfer file kept as the screen built
    // it. The terminal's timers run on virtual time while the service
    // answers in real time: a bounded number of 50 ms steps, each after
    // 10 ms of real time; a message box is noted and answered with OK.
    // `done`, when given, tells when the director has the service in hand:
    // the session is then ended with End and the terminal closed with Esc.
    void transfer(std::function<bool()> done = {})
    {
        ui::Script& script = ui::script();
        script.key(key::F10);
        script.call([this] {
            const auto image = platform::files::readWholeFile("MINIF");
            m_minif = image ? image.value() : std::string();
        });
        followTerminal(std::move(done));
        minitel::transfertminitel(0);
    }
    // The results menu's SMS mode: the terminal called with no number.
    void sendSms(std::function<bool()> done = {})
    {
        state::tablesms.modesms = 1;
        followTerminal(std::move(done));
        minitel::appelminitel();
    }
    void followTerminal(std::function<bool()> done)
    {
        ui::Script& script = ui::script();
        for (int i = 0; i < 1500; ++i) {
            script.call([this, done] {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (m_watch && minForm().isLoaded())
                    m_watch();
                if (done && done()) {
                    ui::script().clear();
                    ui::script().key(key::End);
                    ui::script().key(key::Escape);
                    return;
                }
                if (ui::Form* box = ui::topForm(); box && box->isDialog()) {
                    m_boxes.push_back(box->dialogText());
                    box->pressAnswer(ui::answer::Ok);
                }
            });
            script.wait(50);
        }
    }
    FakeDialUp m_dialUp;
    std::function<void()> m_watch; // called at each step while the terminal is open
    std::string m_minif;
    std::vector<std::string> m_boxes;
};

const std::string ENVOI = minitel::envoi;
const std::string SUITE = minitel::suite;
const std::string SOMMAIRE = minitel::sommaire;

// The login pages of the service, then the first line prompt.
std::vector<std::string> loginPages()
{
    return {
        "\x0c"
        "Tapez le code du service x/Fin",
        "\x0c"
        "CODE ARBITRE puis ENVOI",
        "\x0c"
        "Page suivante : SUITE",
        "\x0c"
        "Envoyez vos lignes S ...",
    };
}

TEST_F(TransferRun, RankingGoesThroughTheGatewayToTransferTermine)
{
    std::vector<std::string> pages = loginPages();
    pages.push_back("{echo}");
    RecordedService service(pages);
    ASSERT_GT(service.port(), 0);
    writeGateway(service.port());
    ASSERT_TRUE(options::writeText(field::typetransfertminitel, "R").ok());
    transfer();
    EXPECT_EQ(m_boxes, std::vector<std::string>{"TRANSFERT TERMINE\n"});
    const std::vector<std::string> lines = minitel::automata::minifLines(m_minif);
    ASSERT_FALSE(lines.empty());
    const std::vector<std::string> bursts = service.burstsEndingWith("ATH0\r");
    ASSERT_GE(bursts.size(), 4u);
    EXPECT_EQ(bursts[0], "DORFI*NOSE" + ENVOI);
    EXPECT_EQ(bursts[1], "AB12" + ENVOI);
    EXPECT_EQ(bursts[2], SUITE);
    EXPECT_EQ(bursts[3], lines[0]);
    // The session was hung up: the escape and the hang-up, then nothing.
    std::string after;
    for (std::size_t i = 4; i < bursts.size(); ++i)
        after += bursts[i];
    EXPECT_EQ(after, "+++ATH0\r");
    ASSERT_EQ(m_dialUp.dials.size(), 1u);
    EXPECT_EQ(m_dialUp.dials[0].number, "3622");
    EXPECT_EQ(m_dialUp.hangUps, 1);
    EXPECT_FALSE(std::filesystem::exists("MINIF"));
    EXPECT_FALSE(std::filesystem::exists("minif"));
}

// The pages of a transfer of all results of one section: its three lines,
// each held until the service echoed it, then the second dialogue, where
// the service echoes the password when told to.
std::vector<std::string> allResultsPages(bool echoesPassword)
{
    std::vector<std::string> pages = loginPages();
    pages.push_back("{echo}S ...");
    pages.push_back("{echo}S ...");
    pages.push_back("{echo}");
    pages.push_back("\x0c"
                    "Tapez le code du service x/Fin"); // after CONNEXION/FIN and SOMMAIRE twice
    // The service answers each burst once its 40 ms of quiet have passed,
    // when the automaton has already sent the next: the page after the six
    // here answers the password.
    for (const char* page : {"CODE puis ENVOI", "ARBITRE puis ENVOI", "CHOIX puis ENVOI", "ENVOI", "ENVOI"})
        pages.push_back(std::string("\x0c") + page);
    pages.push_back(echoesPassword ? "\x0c"
                                     "{echo}ENVOI"
                                   : "\x0c"
                                     "MOT DE PASSE puis ENVOI");
    for (const char* page : {"ENVOI", "ENVOI", "MOUVEMENT puis ENVOI", "RESULTATS RECUS : SUITE"})
        pages.push_back(std::string("\x0c") + page);
    return pages;
}

// The last answers of the second dialogue, once the service has them the
// director has it in hand.
const std::string lastAnswers = "7" + ENVOI + "N" + ENVOI + "1" + ENVOI;

std::string allReceived(RecordedService& service)
{
    std::string received;
    for (const std::string& burst : service.bursts())
        received += burst;
    return received;
}

bool endsWithLastAnswers(RecordedService& service)
{
    const std::string received = allReceived(service);
    return received.size() >= lastAnswers.size()
        && received.compare(received.size() - lastAnswers.size(), lastAnswers.size(), lastAnswers) == 0;
}

TEST_F(TransferRun, AllResultsSendEveryLineThenRunTheSecondDialogue)
{
    RecordedService service(allResultsPages(false));
    ASSERT_GT(service.port(), 0);
    writeGateway(service.port());
    ASSERT_TRUE(options::writeText(field::typetransfertminitel, "T").ok());
    state::definitionsection.lettremouvement = "H"; // a Howell
    transfer([&service] { return endsWithLastAnswers(service); });
    const std::vector<std::string> lines = minitel::automata::minifLines(m_minif);
    ASSERT_GE(lines.size(), 3u);
    std::string expected = "DORFI*NOSE" + ENVOI + "AB12" + ENVOI + SUITE + lines[0] + lines[1] + lines[2];
    expected += minitel::connexionFin + SOMMAIRE + SOMMAIRE + "DORFI" + ENVOI + "AB12" + ENVOI + "3" + ENVOI + "N"
        + ENVOI + "123" + SUITE + "A" + SUITE + "07" + ENVOI + "ABCDEF" + ENVOI + lastAnswers;
    std::string received;
    for (const std::string& burst : service.burstsEndingWith("ATH0\r"))
        received += burst;
    // Then the session ended by the director.
    EXPECT_EQ(received, expected + "+++ATH0\r");
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(m_dialUp.hangUps, 1);
    EXPECT_FALSE(std::filesystem::exists("MINIF"));
}

TEST_F(TransferRun, ThePasswordIsNeitherShownNorRecorded)
{
    RecordedService service(allResultsPages(true));
    ASSERT_GT(service.port(), 0);
    writeGateway(service.port());
    ASSERT_TRUE(options::writeText(field::typetransfertminitel, "T").ok());
    state::definitionsection.lettremouvement = "H"; // a Howell
    // The transfer screen's password, in the file's lines and typed in the
    // second dialogue.
    const std::string password = "ABCDEF";
    bool everShown = false;
    bool everCopied = false;
    m_watch = [&] {
        std::string drawn = minForm().displayList().allText();
        std::erase(drawn, '\n');
        everShown = everShown || drawn.find(password) != std::string::npos;
        for (const std::string& line : minitel::copyLines(minForm().ecran()))
            everCopied = everCopied || line.find(password) != std::string::npos;
    };
    transfer([&service] { return endsWithLastAnswers(service); });
    const std::string received = allReceived(service);
    ASSERT_NE(received.find(lastAnswers), std::string::npos) << "the dialogue ran to its end";
    EXPECT_NE(received.find(password + ENVOI), std::string::npos) << "the service has it";
    EXPECT_FALSE(everShown);
    EXPECT_FALSE(everCopied);
    const std::string recorded = readRaw("ENRE5");
    EXPECT_NE(recorded.find("CHOIX puis ENVOI"), std::string::npos) << "the pages are recorded";
    EXPECT_EQ(recorded.find(password), std::string::npos);
    for (const char* name : {"ENRE5", "copecran"}) {
        struct stat info
        {
        };
        ASSERT_EQ(::stat(name, &info), 0) << name;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
}

TEST_F(TransferRun, ATeamEventSendsEveryBlockLineOnceInOrder)
{
    state::fusion.equipes = 1;
    state::fusion.nbsections = 2;
    // Two sections: a header, two results and two names blocks, each after
    // its EOT line; the service echoes each line, then asks for the next.
    std::vector<std::string> pages = loginPages();
    for (int line = 0; line < 10; ++line)
        pages.push_back("{echo}S ...");
    RecordedService service(pages);
    ASSERT_GT(service.port(), 0);
    writeGateway(service.port());
    ASSERT_TRUE(options::writeText(field::typetransfertminitel, "C").ok());
    const std::string login = "DORFI*NOSE" + ENVOI + "AB12" + ENVOI + SUITE;
    int steps = 0;
    transfer([&] {
        // The last block's line, or the service quiet for good.
        const std::string received = allReceived(service);
        return (received.size() > login.size() && received.back() == '\x04'
                && received.find("tp2") != std::string::npos)
            || ++steps > 900;
    });
    const std::vector<std::string> blocks = minitel::automata::minifBlockLines(m_minif);
    ASSERT_EQ(blocks.size(), 10u);
    std::string expected = login;
    for (const std::string& line : blocks)
        expected += line;
    std::string received;
    for (const std::string& burst : service.burstsEndingWith("ATH0\r"))
        received += burst;
    EXPECT_EQ(received, expected + "+++ATH0\r");
    EXPECT_EQ(blocks[0], "\x04");
    EXPECT_NE(blocks[9].find("tp2"), std::string::npos);
}

// The SMS pages of the service for a number of messages.
std::vector<std::string> smsPages(int messages)
{
    std::vector<std::string> pages = {"\x0c"
                                      "Code du service puis Envoi"};
    for (int i = 0; i < messages; ++i)
        for (const char* page :
             {"Choix puis Envoi", "Choix puis Envoi", "Identifiant puis Envoi", "No de portable", "Confirmez (O/N)"})
            pages.push_back(std::string("\x0c") + page);
    pages.push_back("\x0c"
                    "Sommaire");
    return pages;
}

TEST_F(TransferRun, SmsNeedOnlyTheGatewayAndTheirAccount)
{
    RecordedService service(smsPages(1));
    ASSERT_GT(service.port(), 0);
    writeGateway(service.port());
    std::ofstream("connexions.ini", std::ios::app) << "sms_compte = CLUBSM\n";
    state::tablesms.nbsms = 1;
    state::tablesms.telsms(1) = "0601020304";
    state::tablesms.textessms(1) = "1er N/S";
    sendSms();
    std::string received;
    for (const std::string& burst : service.burstsEndingWith("ATH0\r"))
        received += burst;
    EXPECT_EQ(received,
              "3615QELU*SMS" + ENVOI + "2" + ENVOI + "1" + ENVOI + "3615QELU" + SUITE + "CLUBSM" + SUITE + "0601020304"
                  + SUITE + "1er N/S" + ENVOI + "O" + ENVOI + SOMMAIRE + "+++ATH0\r");
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(TransferRun, SmsWithoutTheirAccountNameItAndCallNothing)
{
    RecordedService service(smsPages(1));
    ASSERT_GT(service.port(), 0);
    writeGateway(service.port());
    state::tablesms.nbsms = 1;
    sendSms();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find("sms_compte ABSENT DE connexions.ini"), std::string::npos) << m_boxes[0];
    EXPECT_TRUE(m_dialUp.dials.empty());
    EXPECT_TRUE(service.bursts().empty());
}

TEST_F(TransferRun, SmsShowOnlyTheirProgressLine)
{
    RecordedService service(smsPages(2));
    ASSERT_GT(service.port(), 0);
    writeGateway(service.port());
    std::ofstream("connexions.ini", std::ios::app) << "sms_compte = CLUBSM\n";
    state::tablesms.nbsms = 2;
    for (int i = 1; i <= 2; ++i) {
        state::tablesms.telsms(i) = "060102030" + std::to_string(i);
        state::tablesms.textessms(i) = std::to_string(i) + "e N/S";
    }
    bool progressShown = false;
    bool pageShown = false;
    m_watch = [&] {
        for (const ui::TextItem& item : minForm().displayList().texts())
            progressShown = progressShown || item.text == "Message : 1 / 2";
        for (const std::string& line : minitel::copyLines(minForm().ecran()))
            pageShown = pageShown || line.find_first_not_of(' ') != std::string::npos;
    };
    sendSms();
    EXPECT_NE(allReceived(service).find("0601020302" + SUITE), std::string::npos) << "both messages went";
    EXPECT_TRUE(progressShown);
    EXPECT_FALSE(pageShown) << "no page of the service is drawn";
    EXPECT_EQ(readRaw("ENRE5"), "");
}

TEST(TransferSetupFields, SectionNumberIsRightAligned)
{
    EXPECT_EQ(minitel::sectionField("2"), "  2");
    EXPECT_EQ(minitel::sectionField(" 12 "), " 12");
    EXPECT_EQ(minitel::sectionField(""), "   ");
    EXPECT_EQ(minitel::sectionField("1234"), "123");
}

TEST(TransferSetupFields, ResultsMenuReachesTheScreenThroughItsSlot)
{
    int seen = -1;
    sharedstate::resetTransfer();
    entrees::entryPoints().transfertminitel = [&seen](int simultane) { seen = simultane; };
    entrees::transfertminitel(1);
    EXPECT_EQ(seen, 1);
    entrees::entryPoints() = entrees::EntryPoints{};
}

} // namespace
