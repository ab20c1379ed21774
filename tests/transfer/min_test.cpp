/*
 * Plays a user at the terminal window and checks the bytes the modem or service heard, the screen,
 * the printed copies and the messages shown. A test first queues its keys, clicks and calls in the
 * UI script, then starts showTerminal or appelminitel, during which the queued steps run in order.
 * Anything to be seen while the window is open is therefore captured by a queued call and checked
 * after the return. The usual path is openLine, receive, the keys under test, then endAndLeave.
 * The modem, the printer output and the global call state are shared between these steps, so they
 * are prepared before the window opens.
 */
#include "transfer/minitel/min.h"

#include "transfer/minitel/appelminitel.h"

#include "core/options/optionsfile.h"
#include "core/prompt/promptstate.h"
#include "shell/dialer.h"
#include "shell/startup.h"

#include "platform/comm/line.h"
#include "platform/print/printer.h"
#include "platform/system/desktop.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"
#include "platform/ui/script.h"

#include "tests/support/fakedialup.h"
#include "tests/support/fakemodem.h"
#include "tests/support/loopbackservice.h"
#include "tests/support/runtool.h"
#include "tests/support/scriptedscreen.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace ui = platform::ui;
namespace key = platform::ui::key;

namespace {

// A recorded page: a new page, "BRIDGE" on row 2, "CLUB" on row 4, and the
// cursor shown after it.
const std::string page = "\x0c"
                         "\x1f\x42\x41"
                         "BRIDGE"
                         "\x1f\x44\x41"
                         "CLUB"
                         "\x11";
// What the modem hears before any key: the reset, then the dial of the default number set by
// SetUp.
const std::string dialled = "ATZ\rATDT 3615\r";
// The closing bytes of a session. Tests wait for this tail before comparing, since the last bytes
// may still be on their way when the window has closed.
const std::string hangUp = "+++ATH0\r";

// The terminal called on 3615 with a modem on port 1 of a pseudo-terminal.
class MinitelTerminal : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetTransfer();
        startScriptedScreen();
        ASSERT_TRUE(options::createOptionsFile(123).ok());
        ASSERT_TRUE(options::openOptionsFile(123).ok());
        state::minitel.numerominitel = "3615";
        state::demarrage.modeterminal = 1;
        // Looks at m_modem when a port is asked for, not when the function is installed, so a test
        // can plug a modem after SetUp. With none plugged, port 1 fails like the others.
        platform::comm::setSerialPortNaming([this](int number) {
            return number == 1 && m_modem ? m_modem->device() : std::string("/nonexistent/ttyS");
        });
    }
    void TearDown() override
    {
        platform::comm::setSerialPortNaming({});
        // Goes after the naming function has been withdrawn, so no port name can refer to a modem
        // that is gone.
        m_modem.reset();
        ui::stopUi();
        TempFolder::TearDown();
    }

    void plugModem(const std::string& firstPage) { m_modem = std::make_unique<FakeModem>(firstPage); }

    // The window's line opens on its first tick.
    static void openLine() { ui::script().wait(10); }
    // The window takes what the service sent, as its timer would.
    static void receive()
    {
        ui::script().call([] {
            // Reads until the screen has taken something, at most 40 times. When data had already
            // come before this step, the loop is skipped and the single read after it does the
            // work.
            for (int slice = 0; slice < 40 && !minForm().ecran().screenDataReceived; ++slice) {
                minForm().lire(50);
            }
            // One more read picks up the rest of a page whose first bytes ended the loop.
            minForm().lire(50);
        });
    }
    // Opens the line and answers with OK the box the window then shows,
    // whose text goes to m_told.
    void openAndAnswerTheBox()
    {
        openLine();
        // The text is copied before OK is pressed, because the answer closes the box. Without a
        // form on top it stays empty, and the later search for the message fails with a clear
        // result.
        ui::script().call([this] { m_told = ui::topForm() ? ui::topForm()->dialogText() : ""; });
        ui::script().press(ui::answer::Ok);
    }
    // End ends the session, Esc then closes the window.
    static void endAndLeave()
    {
        ui::script().key(key::End);
        ui::script().key(key::Escape);
    }

    std::unique_ptr<FakeModem> m_modem;
    std::string m_told;
};

// A word of a printed page as pdftotext -bbox gives it, in points.
struct PrintedWord
{
    std::string text;
    double left = 0;
    double top = 0;
    double right = 0;
};

std::vector<PrintedWord> printedWords(const std::string& html)
{
    std::vector<PrintedWord> words;
    // Three edges and the text are captured; yMax is matched but left out, so the text is group 4.
    // Words without this exact attribute order are passed over.
    const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
        // The groups are reordered to suit the struct: text first, then left, top and right.
        words.push_back({(*it)[4], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3])});
    }
    return words;
}

} // namespace

TEST_F(MinitelTerminal, KeysGoOnlyOnceThePageCameAndAsTheMinitelHasThem)
{
    // The modem sends nothing on its own here, so the first "a" and Enter meet an empty screen;
    // the page is sent later by a queued step.
    plugModem("");
    openLine();
    // Nothing received yet: these keys do nothing.
    ui::script().type("a");
    ui::script().key(key::Enter);
    ui::script().call([this] { m_modem->send(page); });
    receive();
    // The letter goes out as a capital, the accented byte is dropped and the backquote passes
    // unchanged, so three typed characters give "A`".
    ui::script().type("a\xE9`");
    ui::script().key(key::Enter);
    ui::script().key(key::F1);
    endAndLeave();
    // The steps queued above run during this call; the checks below see what they left behind.
    minitel::showTerminal();
    EXPECT_FALSE(minForm().isLoaded());
    ASSERT_TRUE(m_modem->waitForTail(hangUp));
    // The early "a" and Enter would show as an extra "A" and an extra \x13 A after the dial. Enter
    // sends \x13 A, and F1 sends \x13 D.
    EXPECT_EQ(m_modem->heardBytes(),
              dialled
                  + "A`"
                    "\x13"
                    "A"
                    "\x13"
                    "D"
                  + hangUp);
}

TEST_F(MinitelTerminal, TheLegendRunsTheKeyOfTheRowPressed)
{
    struct Row
    {
        const char* name;
        double x;
        double y;
        std::string sent;
    };
    // The rows agree with buttons two units high: y = 3 lies between 2 and 4, button 2, and y =
    // 9.9 lies just short of 10, still button 5. The x of 41.5 shows that a click beside a button
    // counts for its row.
    const Row rows[] = {
        {"top edge is button 1, SUITE", 45, 0.1,
         "\x13"
         "H"},
        {"button 3, ENVOI", 45, 5,
         "\x13"
         "A"},
        {"button 5, SOMMAIRE", 50, 9.9,
         "\x13"
         "F"},
        {"left of the buttons, button 2", 41.5, 3,
         "\x13"
         "B"},
        {"below the last button is FIN", 45, 25.95, hangUp},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        plugModem(page);
        openLine();
        receive();
        ui::script().click(row.x, row.y);
        endAndLeave();
        minitel::showTerminal();
        ASSERT_TRUE(m_modem->waitForTail(hangUp));
        const std::string heard = m_modem->heardBytes();
        // The FIN row has already hung up when End is pressed, so the hang-up must appear once and
        // not twice.
        const std::string expected = row.sent == hangUp ? hangUp : row.sent + hangUp;
        EXPECT_EQ(heard.substr(dialled.size()), expected);
    }
}

TEST_F(MinitelTerminal, TwoCopiesPrintFiftyLinesWithAMargin)
{
    plugModem(page);
    const std::string pdf = (std::filesystem::current_path() / "copies.pdf").string();
    platform::print::printer().setOutputPdf(pdf);
    std::vector<std::string> copies;
    openLine();
    receive();
    // F1 + 1 is F2, which adds a copy of the screen to copecran; pressed twice, it gives two
    // copies in one file.
    ui::script().key(key::F1 + 1);
    ui::script().key(key::F1 + 1);
    ui::script().call([&] {
        // The program holds this file open while the window is up. It is closed so that the
        // written copies can be read from disk, then reopened for appending so that the session
        // goes on as before.
        platform::files::fileTable()[18].close();
        const std::string text = readRaw("copecran");
        (void)platform::files::fileTable()[18].open("copecran", platform::files::OpenMode::Append);
        // Splits on the CR LF pair and steps over both bytes; text after the last pair would be
        // ignored.
        for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
            copies.push_back(text.substr(start, end - start));
        }
    });
    ui::script().key(key::F10);
    endAndLeave();
    minitel::showTerminal();
    // Two copies of 25 lines each. Stopping on a wrong count also protects the indexing below.
    ASSERT_EQ(copies.size(), 50u);
    // Page rows 2 and 4 are the screen's rows 3 and 5, after the status row.
    EXPECT_EQ(copies[2], "BRIDGE");
    EXPECT_EQ(copies[4], "CLUB");
    // The second copy starts at index 25, so the word at index 2 of the first is found again at
    // 27.
    EXPECT_EQ(copies[27], "BRIDGE");
    // A print that succeeds empties the file; the test of a failed print checks the opposite.
    EXPECT_EQ(readRaw("copecran"), "");
    ASSERT_EQ(runTool({"pdftotext", "-bbox", pdf, "copies.html"}), 0);
    const std::vector<PrintedWord> words = printedWords(readRaw("copies.html"));
    // Each copy holds two words, BRIDGE then CLUB, so index 2 is the first word of the second
    // copy.
    ASSERT_EQ(words.size(), 4u);
    // Both measures come from the printed page itself: BRIDGE is six letters wide, and CLUB stands
    // two lines below it. The checks then hold whatever the font size in points.
    const double charWidth = (words[0].right - words[0].left) / 6;
    const double lineHeight = (words[1].top - words[0].top) / 2;
    for (const PrintedWord& word : words) {
        SCOPED_TRACE(word.text);
        // Twenty spaces, and the page's own margin of a few more.
        EXPECT_GE(word.left / charWidth, 20);
        EXPECT_LT(word.left / charWidth, 24);
    }
    EXPECT_EQ(words[2].text, "BRIDGE");
    // The second copy starts 25 lines after the first: 50 lines printed.
    EXPECT_NEAR((words[2].top - words[0].top) / lineHeight, 25, 0.01);
    // The printer is global, so its PDF output is switched off for the tests that follow.
    platform::print::printer().setOutputMemoryOnly();
}

TEST_F(MinitelTerminal, NoModemAnywhereTellsTheLineFailureAndCloses)
{
    // No modem was plugged, so the search for a port fails and the window opens the box as its
    // first visible answer.
    openAndAnswerTheBox();
    minitel::showTerminal();
    EXPECT_FALSE(minForm().isLoaded());
    EXPECT_NE(m_told.find("RELANCER le programme"), std::string::npos) << m_told;
    // A failed opencom raises this flag to 1; once the window has told the failure it must be back
    // at 0, or it would carry over to the next call.
    EXPECT_EQ(state::connexions.erreurligne, 0);
}

TEST_F(MinitelTerminal, ShowsThePageBesideTheLegend)
{
    // A heading in double size, a band of mosaics, and a prompt.
    const std::string colouredPage = std::string("\x0c")
        + "\x1f\x42\x43"
          "\x1b\x4f\x1b\x43"
          "BRIDGE CLUB"
        + "\x1f\x45\x41"
          "\x0e\x1b\x54\x1b\x42"
          "\x7f\x12\x66"
          "\x0f"
        + "\x1f\x47\x42"
          "\x1b\x46"
          "Resultats du tournoi"
        + "\x1f\x52\x42"
          "\x1b\x47"
          "Tapez votre choix puis "
          "\x1b\x5d"
          "ENVOI"
          "\x1b\x5c"
        + "\x11";
    plugModem(colouredPage);
    std::vector<std::string> shown;
    openLine();
    // This first snapshot is taken before the page is received; the second follows the separator,
    // so a failing test can compare the two.
    ui::script().call([&] { shown = minForm().snapshotLines(); });
    receive();
    ui::script().call([&] {
        const std::vector<std::string> after = minForm().snapshotLines();
        shown.insert(shown.end(), {"--"});
        shown.insert(shown.end(), after.begin(), after.end());
        (void)ui::saveFormPng(minForm(), "page.png");
    });
    endAndLeave();
    minitel::showTerminal();
    const auto separator = std::find(shown.begin(), shown.end(), "--");
    // Searches from the separator on, so a text seen only before the page came does not count. A
    // snapshot line ends with the text after a comma and a space, which keeps a longer text with
    // the same ending from matching by chance.
    const auto shownAfter = [&](const std::string& text) {
        return std::any_of(separator, shown.end(),
                           [&](const std::string& line) { return line.ends_with(", " + text); });
    };
    // The legend, the page's texts, and no notice once the line is open.
    for (const char* text : minForm().legende()) {
        // Some legend entries may be empty, and an empty text has nothing to look for on the
        // screen.
        if (*text != 0) {
            EXPECT_TRUE(shownAfter(text)) << text;
        }
    }
    EXPECT_FALSE(shownAfter(" CONNEXION EN COURS "));
    EXPECT_TRUE(std::filesystem::exists("page.png"));
}

TEST_F(MinitelTerminal, ThePromptCallsTheInternetRoadAtOnceOnI)
{
    // The file is sound but has no gateway, so the call gets as far as the settings and stops with
    // a box, without a dial.
    writeRaw("connexions.ini", "site_adresse = ftp://127.0.0.1/\n");
    // No Enter follows: the single letter must start the call by itself.
    ui::script().type("I");
    openAndAnswerTheBox();
    ui::script().key(key::Escape);
    minitel::appelminitel();
    // The letter is replaced by the number of the network road before the window opens.
    EXPECT_EQ(state::minitel.numerominitel, "3622");
    EXPECT_NE(m_told.find(minitel::noGatewayText), std::string::npos) << m_told;
    EXPECT_EQ(state::echangeprompt.ligneprompt, 6);
    EXPECT_EQ(state::demarrage.modeterminal, 0);
}

TEST_F(MinitelTerminal, ATypedNumberIsCalledOnEnterAndF9OpensTheCopiesAsAnArgument)
{
    platform::system::RecordingSystemActions desktop;
    platform::system::installSystemActions(&desktop);
    plugModem(page);
    ui::script().type("3614");
    // Runs between the digits and Enter, and shows that four digits alone do not start the call,
    // unlike the letter I.
    ui::script().call([] { EXPECT_FALSE(minForm().isLoaded()); });
    ui::script().key(key::Enter);
    openLine();
    receive();
    ui::script().key(key::F1 + 1);
    // F1 + 8 is F9. No End is queued after it, yet the hang-up is expected below, so F9 must end
    // the session too.
    ui::script().key(key::F1 + 8);
    ui::script().key(key::Escape);
    minitel::appelminitel();
    // Withdrawn before the first assertion, because a failed one returns at once and would leave
    // the global pointer on a local object that no longer exists.
    platform::system::installSystemActions(nullptr);
    ASSERT_TRUE(m_modem->waitForTail(hangUp));
    EXPECT_EQ(m_modem->heardBytes(), "ATZ\rATDT 3614\r" + hangUp);
    ASSERT_EQ(desktop.started().size(), 1u);
    EXPECT_EQ(desktop.started()[0].program, "xdg-open");
    // The full path must arrive as one list element, so a folder name with spaces would not be
    // split into several arguments.
    EXPECT_EQ(desktop.started()[0].arguments,
              std::vector<std::string>{(std::filesystem::current_path() / "copecran").string()});
    EXPECT_NE(readRaw("copecran").find("BRIDGE"), std::string::npos);
    EXPECT_EQ(state::minitel.ouvrirword, 0);
}

TEST_F(MinitelTerminal, F12HidesTheCursorMarkUntilPressedAgain)
{
    plugModem(page);
    std::vector<bool> shownWhile; // the mark shown at some tick of each stretch
    bool seen = false;
    // Only queues steps; nothing is observed until showTerminal runs. The steps hold references to
    // seen and shownWhile, which therefore have to live until that call returns.
    const auto watch = [&] {
        // One look could fall on a moment when the mark is off. Six looks 250 ms apart cover 1.5
        // seconds, and a single sighting is enough.
        for (int tick = 0; tick < 6; ++tick) {
            ui::script().wait(250);
            ui::script().call([&seen] { seen = seen || minForm().cursorMarkShown(); });
        }
        ui::script().call([&] {
            shownWhile.push_back(seen);
            // Cleared after each stretch, or the sighting of the first would make the hidden
            // stretch count as shown.
            seen = false;
        });
    };
    openLine();
    receive();
    watch();
    ui::script().key(key::F12);
    watch();
    ui::script().key(key::F12);
    watch();
    endAndLeave();
    minitel::showTerminal();
    EXPECT_EQ(shownWhile, (std::vector<bool>{true, false, true}));
}

TEST_F(MinitelTerminal, NoCarrierAfterTheDialSaysSoAndHangsUp)
{
    // The modem answers OK, then nothing for the ten seconds of the dial.
    plugModem(page);
    // Dropped before the line opens, so the page given to the modem never counts as an answer to
    // the dial.
    m_modem->dropCarrier();
    openAndAnswerTheBox();
    minitel::showTerminal();
    EXPECT_FALSE(minForm().isLoaded());
    EXPECT_NE(m_told.find(minitel::noCarrierText), std::string::npos) << m_told;
    ASSERT_TRUE(m_modem->waitForTail(hangUp));
    // Nothing stands between the dial and the hang-up: a failed call still frees the line, and no
    // key or login is sent.
    EXPECT_EQ(m_modem->heardBytes(), dialled + hangUp);
}

TEST_F(MinitelTerminal, TheHiddenCodeLogsStraightInWithOnlyItsOwnSettings)
{
    // No FTP address in the file: the direct login needs none.
    writeRaw("connexions.ini", "qelu_code = ABCDE\nqelu_adresse = 17507112233\nqelu_motdepasse = PASSE7\n");
    // Typed in small letters while the file has capitals, so the code is matched without regard to
    // case.
    state::minitel.numerominitel = "abcde";
    plugModem("\x0c"
              "Tapez le code du service x/Fin");
    openLine();
    receive();
    // The second prompt is sent only after the first has been received and answered, as a service
    // would do; the password must wait for it.
    ui::script().call([this] {
        m_modem->send("\x0c"
                      "Mot de passe ");
    });
    receive();
    endAndLeave();
    minitel::showTerminal();
    ASSERT_TRUE(m_modem->waitForTail(hangUp));
    // The code itself is never dialled: the call goes to 3614. At the first prompt the address
    // goes out with *QELU after it, then \x13 A, the ENVOI key; at the second the password goes
    // out, closed in the same way.
    EXPECT_EQ(m_modem->heardBytes(),
              "ATZ\rATDT 3614\r"
              "17507112233*QELU"
              "\x13"
              "A"
              "PASSE7"
              "\x13"
              "A" + hangUp);
}

TEST_F(MinitelTerminal, AMissingDirectLoginSettingIsNamedNeverItsValue)
{
    struct Case
    {
        const char* settings;
        const char* named;
    };
    // Each row leaves out one of the two settings and keeps the other, whose value must then not
    // turn up in the message.
    const Case cases[] = {
        {"qelu_code = ABCDE\nqelu_motdepasse = PASSE7\n", "qelu_adresse"},
        {"qelu_code = ABCDE\nqelu_adresse = 17507112233\n", "qelu_motdepasse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        writeRaw("connexions.ini", c.settings);
        state::minitel.numerominitel = "ABCDE";
        // A modem is present, so an empty record below proves that the settings are checked before
        // the line is touched: not even the ATZ went out.
        plugModem("");
        openAndAnswerTheBox();
        minitel::showTerminal();
        EXPECT_FALSE(minForm().isLoaded());
        EXPECT_NE(m_told.find(std::string(c.named) + " ABSENT DE connexions.ini"), std::string::npos) << m_told;
        EXPECT_EQ(m_told.find("17507112233"), std::string::npos) << m_told;
        EXPECT_EQ(m_told.find("PASSE7"), std::string::npos) << m_told;
        EXPECT_EQ(m_modem->heardBytes(), "");
    }
}

// A page that scrolls a row in at its foot, over and over: what a service
// sends when it floods the line.
std::string scrollingFlood(std::size_t bytes)
{
    std::string flood = "\x0c"
                        "\x1b:\x69\x43"
                        "\x1f\x59\x41"; // new page, scrolling on, row 25
    // Adds whole rows, so the result may pass the requested size by less than one row. The running
    // number makes successive rows differ, so scrolling changes the screen each time.
    for (int row = 0; flood.size() < bytes; ++row) {
        flood += "LIGNE " + std::to_string(row) + " DU SERVICE QUI INONDE LA LIGNE\r\n";
    }
    return flood;
}

TEST_F(MinitelTerminal, AFloodingServiceNeverHoldsTheKeysBack)
{
    FakeDialUp dialUp;
    // 20 << 20 is 20 MiB, 20971520 bytes, handed to the service as a single segment.
    LoopbackService service({scrollingFlood(20 << 20)});
    ASSERT_GT(service.port(), 0);
    writeRaw("connexions.ini", "passerelle_adresse = 127.0.0.1:" + std::to_string(service.port()) + "\n");
    state::minitel.numerominitel = "3622";
    using Clock = std::chrono::steady_clock;
    Clock::time_point start;
    double longestTickMs = 0;
    std::int64_t recorded = 0;
    bool ended = false;
    openLine();
    // The service starts its flood in its own time: ticks until it came.
    constexpr int firstTicks = 100;
    for (int tick = 0; tick < firstTicks; ++tick) {
        ui::script().call([] {
            // Tested when the step runs, not when it is queued. Once the flood has begun, the
            // remaining ticks pass without the 20 ms sleep, so a quick service does not slow the
            // test.
            if (!minForm().ecran().screenDataReceived)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        });
        ui::script().wait(50);
    }
    constexpr int measuredTicks = 60;
    for (int tick = 0; tick < measuredTicks; ++tick) {
        // The start is noted in a step of its own, so the time up to the call after the wait
        // covers the 50 ms and the work of the ticks within it.
        ui::script().call([&] { start = Clock::now(); });
        ui::script().wait(50);
        ui::script().call([&] {
            longestTickMs
                = std::max(longestTickMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        });
    }
    ui::script().key(key::End);
    // Read between the two End keys: the first must have ended the session while the window is
    // still there to be asked, and the second closes it.
    ui::script().call([&] {
        ended = minForm().sessionTerminee();
        recorded = static_cast<std::int64_t>(std::filesystem::file_size("ENRE5"));
    });
    ui::script().key(key::End);
    minitel::showTerminal();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(minForm().isLoaded());
    // The window took its share of the flood at each tick, and never more.
    const auto limit = static_cast<std::int64_t>(minitel::receiveLimit);
    // At least 60 full shares show that the measured ticks did not starve; at most 161 show that
    // no tick took more than its share. The extra one above 160 leaves room for a tick outside the
    // two loops.
    EXPECT_GE(recorded, limit * measuredTicks);
    EXPECT_LE(recorded, limit * (firstTicks + measuredTicks + 1));
    // A key waits for the tick in progress at the most.
    EXPECT_LT(longestTickMs, 1000.0);
    std::cout << "longest tick under the flood: " << longestTickMs << " ms\n";
}

TEST_F(MinitelTerminal, AFailedPrintKeepsTheCopies)
{
    plugModem(page);
    // A PDF in a folder that does not exist: the print fails.
    platform::print::printer().setOutputPdf((std::filesystem::current_path() / "absent" / "copies.pdf").string());
    std::string told;
    openLine();
    receive();
    ui::script().key(key::F1 + 1);
    ui::script().key(key::F1 + 1);
    ui::script().key(key::F10);
    // Taken while the box is still open, as OK in the next step closes it.
    ui::script().call([&] { told = ui::topForm() ? ui::topForm()->dialogText() : ""; });
    ui::script().press(ui::answer::Ok);
    // A third copy goes after the two kept.
    ui::script().key(key::F1 + 1);
    endAndLeave();
    minitel::showTerminal();
    // The failing path must not stay set for later tests, as the printer is shared by the whole
    // process.
    platform::print::printer().setOutputMemoryOnly();
    EXPECT_NE(told.find("IMPRESSION IMPOSSIBLE"), std::string::npos) << told;
    const std::string copies = readRaw("copecran");
    std::size_t lines = 0;
    // Counts CR LF pairs, going on two bytes after each one found so that none is counted twice.
    for (std::size_t at = copies.find("\r\n"); at != std::string::npos; at = copies.find("\r\n", at + 2))
        ++lines;
    // Three copies of 25 lines. 25 would mean that the failed print had emptied the file, and 50
    // that the third copy was lost.
    EXPECT_EQ(lines, 75u);
    EXPECT_NE(copies.find("BRIDGE"), std::string::npos);
}
