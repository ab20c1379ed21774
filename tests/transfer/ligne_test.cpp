/*
 * Drives the line object through a whole call, over a modem on a serial port or over a network
 * gateway reached after a dial-up. A test prepares the options or connexions.ini, builds a Ligne
 * on a window whose callback gathers the received bytes, calls opencom, then receives or waits for
 * prompts and ends with finim. Fakes stand in for the modem, the dial-up and the service, and note
 * what they were asked. The call's flags and number live in global state, which SetUp resets for
 * each test. Fixed pauses run on a manual clock, while bytes from the fakes arrive in real time,
 * hence the bounded polling loops.
 */
#include "transfer/minitel/ligne.h"

#include "core/options/optionsfile.h"
#include "core/reports/spool.h"
#include "shell/dialer.h"

#include "platform/basic/clock.h"
#include "platform/comm/line.h"

#include "tests/support/fakedialup.h"
#include "tests/support/fakemodem.h"
#include "tests/support/loopbackservice.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

using minitel::Ligne;
using minitel::Ouverture;

namespace {

// A recorded Videotex page: a new page, then "BRIDGE" on row 2.
const std::string page = "\x0c\x1f\x42\x41"
                         "BRIDGE";

// A club's data folder with its options file, a manual clock (the fixed
// pauses pass at once) and the serial ports of the test: only the ports a
// test names exist; every port asked for is noted.
class MinitelLine : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetTransfer();
        platform::basic::installClock(&m_clock);
        ASSERT_TRUE(options::createOptionsFile(123).ok());
        ASSERT_TRUE(options::openOptionsFile(123).ok());
        // Both flags start at 1 so that the test of finim can see them cleared; from 0 its check
        // would prove nothing.
        state::spool.modetransfert = 1;
        state::spool.calculfait = 1;
        // Notes the port before looking it up, so m_asked keeps the order of the search, failed
        // ports included. A port without an entry gets a path that cannot be opened.
        platform::comm::setSerialPortNaming([this](int number) {
            m_asked.push_back(number);
            const auto found = m_ports.find(number);
            return found == m_ports.end() ? std::string("/nonexistent/ttyS") + std::to_string(number) : found->second;
        });
    }
    void TearDown() override
    {
        // The naming function and the clock pointer both refer to this fixture, so they are
        // withdrawn before it is destroyed.
        platform::comm::setSerialPortNaming({});
        platform::basic::installClock(nullptr);
        TempFolder::TearDown();
    }

    // The callback appends to m_decoded in the fixture, so a Ligne built on this window must not
    // outlive the test.
    minitel::LigneWindow window()
    {
        minitel::LigneWindow w;
        w.recordAndDecode = [this](std::string_view bytes) { m_decoded += bytes; };
        return w;
    }

    platform::basic::ManualClock m_clock;
    std::map<int, std::string> m_ports;
    std::vector<int> m_asked;
    std::string m_decoded;
};

} // namespace

TEST_F(MinitelLine, FindsTheModemDialsAndDecodesTheFirstPage)
{
    struct Row
    {
        const char* name;
        const char* storedPort; // options byte 225
        const char* prefix;     // options byte 226
        const char* number;     // as typed
        int modemPort;
        const char* dialled;
        std::vector<int> asked;
    };
    // In the search rows the modem sits away from the stored port. From 7 with the modem on 1,
    // ports 7 and 8 fail, the count goes back to 1, and the search stops there without asking 2.
    const Row rows[] = {
        {"blank port starts at 1", " ", "N", "3615", 1, "ATDT 3615", {1}},
        {"empty number dials 3611", "1", "N", "", 1, "ATDT 3611", {1}},
        {"prefix 0 with a comma", "2", "0", "3614", 2, "ATDT 0,3614", {2}},
        {"search from the stored port", "3", "N", "3615", 5, "ATDT 3615", {3, 4, 5}},
        {"search wraps past port 8", "7", "N", "3615", 1, "ATDT 3615", {7, 8, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Declared before the Ligne of the same pass, so the line is destroyed first and never
        // outlives its modem.
        FakeModem modem(page);
        m_ports = {{row.modemPort, modem.device()}};
        m_asked.clear();
        m_decoded.clear();
        ASSERT_TRUE(options::writeText(options::field::portcom, row.storedPort));
        ASSERT_TRUE(options::writeText(options::field::prefixe, row.prefix));
        state::minitel.numerominitel = row.number;
        Ligne ligne(window());
        ASSERT_EQ(ligne.opencom(), Ouverture::Open);
        EXPECT_EQ(m_asked, row.asked);
        EXPECT_EQ(modem.commands(), (std::vector<std::string>{"ATZ", row.dialled}));
        // The port that answered is kept for the next call.
        EXPECT_EQ(options::readText(options::field::portcom), std::to_string(row.modemPort));
        // The page may come in pieces, so it is received until its ten bytes are in; the limit of
        // twenty calls lets a lost page fail the comparison instead of hanging the test.
        for (int slice = 0; slice < 20 && m_decoded.size() < page.size(); ++slice) {
            ligne.receive(50);
        }
        EXPECT_EQ(m_decoded, page);
    }
}

TEST_F(MinitelLine, NoModemOnAnyPortIsALineFailureAfterEveryPortOnce)
{
    ASSERT_TRUE(options::writeText(options::field::portcom, "3"));
    Ligne ligne(window());
    EXPECT_EQ(ligne.opencom(), Ouverture::LineFailure);
    // Starting from 3, the search runs to 8 and then takes 1 and 2: eight ports, with the starting
    // one not asked again.
    EXPECT_EQ(m_asked, (std::vector<int>{3, 4, 5, 6, 7, 8, 1, 2}));
    EXPECT_EQ(state::connexions.erreurligne, 1);
}

TEST_F(MinitelLine, EndingTheSessionHangsUpAfterOneSecondGuards)
{
    FakeModem modem(page);
    m_ports = {{1, modem.device()}};
    // Both files are created here so that their absence after finim shows a removal and not that
    // they never existed.
    writeRaw("minif", "fichier de transfert");
    writeRaw("affich", "spool");
    Ligne ligne(window());
    ASSERT_EQ(ligne.opencom(), Ouverture::Open);
    // The manual clock moves by the pauses themselves, so the difference can be compared exactly
    // with 2000 rather than within a tolerance.
    const auto before = m_clock.monotonicMs();
    ligne.finim();
    // A second of silence before the escape, and another before the hang-up.
    EXPECT_EQ(m_clock.monotonicMs() - before, 2000);
    // The modem gets its commands in real time, which the manual clock does not advance. The loop
    // allows about one second, 40 times 25 ms, for the fourth command.
    for (int slice = 0; slice < 40 && modem.commands().size() < 4; ++slice) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    EXPECT_EQ(modem.commands(), (std::vector<std::string>{"ATZ", "ATDT 3611", "+++", "ATH0"}));
    EXPECT_FALSE(std::filesystem::exists("minif"));
    EXPECT_FALSE(std::filesystem::exists("affich"));
    EXPECT_EQ(state::spool.modetransfert, 0);
    EXPECT_EQ(state::spool.calculfait, 0);
    // Whatever comes afterwards is ignored.
    modem.send("X");
    EXPECT_EQ(ligne.receive(50), 0);
}

namespace {

// The network road: the gateway a loopback service, the dial-up a fake.
class NetworkLine : public MinitelLine
{
protected:
    void SetUp() override
    {
        MinitelLine::SetUp();
        // With this number opencom takes the gateway from connexions.ini and goes through the
        // dial-up instead of searching the serial ports.
        state::minitel.numerominitel = "3622";
    }
    void writeGateway(int port)
    {
        writeRaw("connexions.ini",
                 "passerelle_adresse = 127.0.0.1:" + std::to_string(port)
                     + "\npasserelle_utilisateur = club\npasserelle_motdepasse = secret7\n");
    }
    FakeDialUp m_dialUp;
};

} // namespace

TEST_F(NetworkLine, APromptSplitAcrossSegmentsIsMatched)
{
    // "x/Fin" is spread over three segments and "ENVOI" over two, so matching each segment by
    // itself would find neither.
    LoopbackService service({"\x0c"
                             "Tapez x",
                             "/F", "in puis ENV", "OI"});
    writeGateway(service.port());
    Ligne ligne(window());
    ligne.modeterminal = 0;
    ASSERT_EQ(ligne.opencom(), Ouverture::Open);
    // An assertion, because the checks after it index the first dial.
    ASSERT_EQ(m_dialUp.dials.size(), 1u);
    EXPECT_EQ(m_dialUp.dials[0].number, "3622");
    EXPECT_EQ(m_dialUp.dials[0].user, "club");
    EXPECT_TRUE(ligne.attendtexte("x/Fin", 5));
    EXPECT_TRUE(ligne.attendtexte("ENVOI", 5));
    EXPECT_EQ(ligne.texterecu,
              "\x0c"
              "Tapez x/Fin puis ENVOI");
    // Waiting for a prompt must not swallow bytes: what attendtexte gathers also reaches the
    // window's callback.
    EXPECT_EQ(m_decoded, ligne.texterecu);
    // A send empties what was received; a prompt that never comes ends the wait.
    ligne.sendd("DORFI");
    EXPECT_EQ(ligne.texterecu, "");
    EXPECT_FALSE(ligne.attendtexte("SUITE", 1));
    ligne.finim();
    EXPECT_EQ(m_dialUp.hangUps, 1);
    // Thirteen bytes are due: five for DORFI, three for the escape, and five for ATH0 with its
    // carriage return.
    for (int slice = 0; slice < 40 && service.received().size() < 13; ++slice) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    EXPECT_EQ(service.received(), "DORFI+++ATH0\r");
}

TEST_F(NetworkLine, AFailedDialIsALineFailureAndEndsNoOtherConnection)
{
    // Port 1 is within the accepted range, so the settings pass and the failure comes from the
    // dial, which is told to answer false.
    writeGateway(1);
    m_dialUp.answers = {false};
    Ligne ligne(window());
    EXPECT_EQ(ligne.opencom(), Ouverture::LineFailure);
    EXPECT_EQ(state::connexions.erreurligne, 1);
    // Compared before and after rather than with zero: what matters is that finim adds no hang-up
    // for a connection this line did not make.
    const int hangUps = m_dialUp.hangUps;
    ligne.finim();
    EXPECT_EQ(m_dialUp.hangUps, hangUps);
}

TEST_F(NetworkLine, NoGatewayInTheSettingsDialsNothing)
{
    // The file is readable and has a site address, so the outcome is NoGateway and not
    // SettingsRefused.
    writeRaw("connexions.ini", "site_adresse = ftp://127.0.0.1/\n");
    Ligne ligne(window());
    EXPECT_EQ(ligne.opencom(), Ouverture::NoGateway);
    EXPECT_TRUE(m_dialUp.dials.empty());
}

// A settings file the road cannot use is told as the upload tells it, and
// no dial is made; only a file without the gateway's address says so.
TEST_F(NetworkLine, RefusedSettingsAreToldForWhatTheyAre)
{
    struct Row
    {
        const char* name;
        std::function<void()> make;
        const char* refusal;
    };
    const Row rows[] = {
        {"a folder", [] { std::filesystem::create_directory("connexions.ini"); }, "FICHIER connexions.ini ILLISIBLE"},
        {"a control character", [] { writeRaw("connexions.ini", "# clubs\npasserelle_adresse = h\x1b:23\n"); },
         "CARACTERE DE CONTROLE LIGNE 2 DE connexions.ini"},
        {"eleven digits of port", [] { writeRaw("connexions.ini", "passerelle_adresse = 127.0.0.1:12345678901\n"); },
         "PORT DE LA PASSERELLE INVALIDE LIGNE 1 DE connexions.ini"},
        {"port 70000", [] { writeRaw("connexions.ini", "passerelle_adresse = 127.0.0.1:70000\n"); },
         "PORT DE LA PASSERELLE INVALIDE LIGNE 1 DE connexions.ini"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all("connexions.ini");
        row.make();
        Ligne ligne(window());
        EXPECT_EQ(ligne.opencom(), Ouverture::SettingsRefused);
        EXPECT_EQ(ligne.settingsRefusal(), row.refusal);
        // The fake dial-up is shared by the rows, so an empty list here also covers the rows
        // already run.
        EXPECT_TRUE(m_dialUp.dials.empty());
    }
    EXPECT_EQ(
        minitel::settingsRefusalText("FICHIER connexions.ini ILLISIBLE"),
        "ERREUR FICHIER connexions.ini ILLISIBLE\r\rVERIFIEZ VOS PARAMETRES DE CONNEXIONS\r\rDANS LE MENU OPTIONS");
}

TEST(GatewayAddress, TakesThePortWhenGiven)
{
    // 7516 is the same port that the settings tests pass as the fallback for an address without
    // one.
    EXPECT_EQ(minitel::parseGateway("127.0.0.1").port, 7516);
    EXPECT_EQ(minitel::parseGateway("127.0.0.1:2323").host, "127.0.0.1");
    EXPECT_EQ(minitel::parseGateway("127.0.0.1:2323").port, 2323);
}
