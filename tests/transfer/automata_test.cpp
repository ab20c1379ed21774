#include "transfer/automata/dialogue.h"
#include "transfer/automata/qeluautomata.h"
#include "transfer/automata/transferautomaton.h"
#include "transfer/automata/windowautomata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace minitel::automata;
using minitel::connexionFin;
using minitel::envoi;
using minitel::sommaire;
using minitel::suite;

namespace {

const std::string ENVOI = envoi;
const std::string SUITE = suite;
const std::string SOMMAIRE = sommaire;

// The line as a log of what the automaton did; the received text is what
// the test hands over, so a send empties it by construction.
class RecordingLine : public DialogueLine
{
public:
    void send(const std::string& text, double delay) override { log.push_back(minitel::automata::send(text, delay)); }
    void pause(double seconds) override { log.push_back(pauseFor(seconds)); }
    void show(const std::string& text) override { log.push_back(minitel::automata::show(text)); }
    void end(const std::string& message) override { log.push_back(minitel::automata::end(message)); }

    // The texts sent since the last call.
    std::vector<std::string> takeSent()
    {
        std::vector<std::string> sent;
        for (const Action& a : log)
            if (a.kind == Action::Kind::Send)
                sent.push_back(a.text);
        log.clear();
        return sent;
    }
    std::vector<Action> log;
};

// One recorded screen of the service and what the dialogue answers to it.
struct Exchange
{
    std::string prompt;
    std::vector<std::string> answers;
};

// Plays the screens one after the other, each 1 s after the previous one.
void play(DialogueRunner& runner, RecordingLine& line, const std::vector<Exchange>& screens, double& now)
{
    for (const Exchange& e : screens) {
        SCOPED_TRACE(e.prompt);
        now += 1;
        runner.received(e.prompt, now);
        EXPECT_EQ(line.takeSent(), e.answers);
    }
}

TransferCodes codes(const std::string& type)
{
    return {type, "AB12", "SECRET", "123", "A", "07/03/2004", "H"};
}

// A transfer file: three bytes never sent, then its lines each ended by CR.
std::string minif(int lines)
{
    std::string image = "   ";
    for (int i = 1; i <= lines; ++i)
        image += "L" + std::to_string(i) + "\r";
    return image;
}

// The login and the first line, common to every kind.
std::vector<Exchange> login()
{
    return {
        {"\x0c"
         "Tapez le code du service x/Fin",
         {"DORFI*NOSE" + ENVOI}},
        {"CODE ARBITRE puis ENVOI", {"AB12" + ENVOI}},
        {"Page suivante : SUITE", {SUITE}},
        {"S ...", {"L1"}},
    };
}

// A transfer of `fileLines` lines, `toSend` of them asked for (all of them,
// as the program asks for the lines of the file's blocks), on a recording
// line, one screen a second.
struct Transfer
{
    Transfer(const std::string& type, int fileLines, int toSend = -1)
        : automaton(codes(type), minifLines(minif(fileLines)), toSend < 0 ? fileLines : toSend)
        , runner(automaton, line, 0)
    {
    }
    void screens(const std::vector<Exchange>& screens) { play(runner, line, screens, now); }
    // One screen, the log of what it did left for the test.
    void screen(const std::string& prompt)
    {
        line.log.clear();
        runner.received(prompt, ++now);
    }

    TransferAutomaton automaton;
    RecordingLine line;
    double now = 0;
    DialogueRunner runner;
};

} // namespace

TEST(TransferAutomaton, AllResultsOfTwoSectionsThenTheSecondDialogue)
{
    Transfer t("T", 5);
    t.screens(login());
    t.screens({{"S ...", {"L2"}}, {"S ...", {"L3"}}, {"S ...", {"L4"}}, {"S ...", {"L5"}}});
    t.screen("S ...");
    EXPECT_EQ(t.line.log,
              (std::vector<Action>{pauseFor(1), minitel::automata::send(connexionFin, 0.5), pauseFor(1),
                                   minitel::automata::send(SOMMAIRE + SOMMAIRE, 0.5)}));
    t.line.log.clear();
    t.screens({
        {"x/Fin", {"DORFI" + ENVOI}},
        {"CODE puis ENVOI", {"AB12" + ENVOI}},
        {"CHOIX puis ENVOI", {"3" + ENVOI}},
        {"ENVOI", {"N" + ENVOI}},
        {"ENVOI", {"123" + SUITE + "A" + SUITE + "07" + ENVOI}},
        {"MOT DE PASSE puis ENVOI", {"SECRET" + ENVOI}},
        {"ENVOI", {"7" + ENVOI}},
        {"ENVOI", {"N" + ENVOI}},
        {"ENVOI", {"1" + ENVOI}}, // a Howell
        {"SUITE", {}},
    });
    EXPECT_EQ(t.automaton.state(), 16);
    EXPECT_FALSE(t.automaton.driven());
    t.runner.tick(t.now + 600); // the director has the service: no time-out
    EXPECT_TRUE(t.line.log.empty());
}

TEST(TransferAutomaton, ProgressCountsEveryLineOfTheFile)
{
    Transfer t("C", 3);
    t.screens(login());
    t.screen("S ...");
    EXPECT_EQ(t.line.log,
              (std::vector<Action>{minitel::automata::show(""), minitel::automata::send("L2", 0.5),
                                   minitel::automata::show("  TRANSFERT  2 / 3 ")}));
}

TEST(TransferAutomaton, RankingOnlySendsOneLineThenEnds)
{
    Transfer t("R", 1);
    t.screens(login());
    t.screen("S ...");
    EXPECT_EQ(t.line.log, std::vector<Action>{end("TRANSFERT TERMINE")});
    EXPECT_TRUE(t.runner.ended());
}

TEST(TransferAutomaton, SimultaneousStopsAfterTheSecondArbiterCode)
{
    Transfer t("S", 3);
    t.screens(login());
    t.screens({{"S ...", {"L2"}}, {"S ...", {"L3"}}, {"S ...", {connexionFin, SOMMAIRE}}});
    t.screens({{"x/Fin", {"DORFI" + ENVOI}}, {"ENVOI", {"AB12" + ENVOI}}, {"ENVOI", {}}});
    EXPECT_EQ(t.automaton.state(), 9);
    EXPECT_FALSE(t.automaton.driven());
}

TEST(TransferAutomaton, PromptsAreAnsweredOnceAndInTheirState)
{
    struct Row
    {
        const char* name;
        int before; // prompts of login() played first
        std::string prompt;
        std::vector<std::string> answers;
        int state;
    };
    const Row rows[] = {
        {"ENVOI and SUITE in state 3 get SUITE only", 2, "ENVOI ou SUITE", {SUITE}, 4},
        {"ENVOI before x/Fin is not answered", 0, "ENVOI", {}, 1},
        {"x/Fin and ENVOI in one chunk answer the login only", 0, "x/Fin ENVOI", {"DORFI*NOSE" + ENVOI}, 2},
        {"a line prompt before SUITE is not answered", 2, "S ...", {}, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Transfer t("T", 5);
        std::vector<Exchange> first = login();
        first.resize(static_cast<std::size_t>(row.before));
        t.screens(first);
        t.screens({{row.prompt, row.answers}});
        EXPECT_EQ(t.automaton.state(), row.state);
    }
}

TEST(TransferAutomaton, ShortFileIsNeverReadPastItsEnd)
{
    // Two lines where five are asked for: both are sent once, and the next
    // prompt ends the file.
    Transfer t("T", 2, 5);
    EXPECT_EQ(t.automaton.total(), 2);
    t.screens(login());
    t.screens({{"S ...", {"L2"}}, {"S ...", {connexionFin, SOMMAIRE + SOMMAIRE}}});
    EXPECT_EQ(t.automaton.state(), 7);
}

TEST(TransferAutomaton, FileLines)
{
    EXPECT_EQ(minifLines("\r\r\rA\x01"
                         "b\rC\r\rtail"),
              (std::vector<std::string>{"A\x01"
                                        "b",
                                        "C", "", "tail"}));
    EXPECT_TRUE(minifLines("ab").empty());
}

namespace {

const std::vector<std::string> blocks = {"BLOC UN 0123456789", "BLOC DEUX 0123456789", "BLOC TROIS 0123456789"};

// The network road: every chunk is added to the received text (emptied by a
// send) and to the echo text, as the line does.
struct EchoedTransfer
{
    EchoedTransfer(const std::string& type, std::vector<std::string> lines, int count)
        : automaton(codes(type), std::move(lines), count)
        , runner(automaton, line, 0)
    {
    }
    // One chunk; returns the texts sent for it.
    std::vector<std::string> chunk(const std::string& text)
    {
        received += text;
        echo += text;
        line.log.clear();
        runner.received(received, echo, ++now);
        pauses = 0;
        for (const Action& a : line.log)
            if (a.kind == Action::Kind::Pause)
                ++pauses;
        const std::vector<Action> log = line.log;
        std::vector<std::string> sent = line.takeSent();
        if (!sent.empty())
            received.clear();
        line.log = log;
        return sent;
    }
    void login()
    {
        std::vector<Exchange> screens = ::login();
        screens.back().answers = {blocks[0]};
        for (const Exchange& e : screens)
            EXPECT_EQ(chunk(e.prompt), e.answers) << e.prompt;
    }

    TransferAutomaton automaton;
    RecordingLine line;
    double now = 0;
    DialogueRunner runner;
    std::string received;
    std::string echo;
    int pauses = 0;
};

} // namespace

TEST(EchoedTransfer, TheNextLineWaitsForTheWholeEcho)
{
    EchoedTransfer t("C", blocks, 3);
    t.login();
    // The login pages received before the line do not count as its echo.
    EXPECT_EQ(t.echo, "");
    EXPECT_EQ(t.automaton.lastLine(), blocks[0]);
    EXPECT_EQ(t.chunk("BLOC UN"), std::vector<std::string>{});
    EXPECT_EQ(t.pauses, 1); // a second before each look at the echo
    EXPECT_EQ(t.chunk(" 01"), std::vector<std::string>{});
    // The prompt came with a short echo: held until the echo is whole.
    EXPECT_EQ(t.chunk("S ..."), std::vector<std::string>{});
    EXPECT_EQ(t.chunk("3456789"), std::vector<std::string>{blocks[1]});
    EXPECT_EQ(t.automaton.linesSent(), 2);
    EXPECT_EQ(t.echo, "");
    // Echo and prompt in one chunk: the next line at once.
    EXPECT_EQ(t.chunk(blocks[1] + "S ..."), std::vector<std::string>{blocks[2]});
    EXPECT_EQ(t.automaton.state(), 5);
}

TEST(EchoedTransfer, TheLastLineEchoedEndsTheFileWithoutAPrompt)
{
    struct Row
    {
        const char* name;
        const char* type;
        std::vector<std::string> sent; // at the echo of the last line
        bool ended;
        int state;
    };
    const Row rows[] = {
        {"ranking only ends the transfer", "R", {}, true, 6},
        {"all results go on to the second dialogue", "T", {connexionFin, SOMMAIRE + SOMMAIRE}, false, 7},
        {"results only leave the service to the director", "C", {}, false, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int count = std::string(row.type) == "R" ? 1 : 2;
        EchoedTransfer t(row.type, blocks, count);
        t.login();
        if (count == 2) {
            EXPECT_EQ(t.chunk(blocks[0] + "S ..."), std::vector<std::string>{blocks[1]});
        }
        EXPECT_EQ(t.chunk(blocks[count - 1].substr(0, 5)), std::vector<std::string>{});
        EXPECT_FALSE(t.runner.ended());
        EXPECT_EQ(t.chunk(blocks[count - 1].substr(5)), row.sent);
        EXPECT_EQ(t.runner.ended(), row.ended);
        EXPECT_EQ(t.automaton.state(), row.state);
        EXPECT_EQ(t.automaton.linesSent(), 0);
        if (row.ended) {
            EXPECT_EQ(t.line.log.back(), end("TRANSFERT TERMINE"));
        }
        // What came with the echo is not taken for the next prompt.
        EXPECT_EQ(t.received, "");
    }
}

TEST(EchoedTransfer, ALineNeverEchoedEndsAfterTheTimeOut)
{
    EchoedTransfer t("C", blocks, 3);
    t.login();
    EXPECT_EQ(t.chunk("BLOC"), std::vector<std::string>{});
    t.line.log.clear();
    t.runner.tick(t.now + promptTimeout);
    EXPECT_EQ(t.line.log, std::vector<Action>{end(timeoutText)});
}

TEST(DialogueRunner, WaitForAPromptEndsAfterTheTimeOut)
{
    TransferAutomaton automaton(codes("T"), minifLines(minif(5)), 5);
    RecordingLine line;
    DialogueRunner runner(automaton, line, 0, 60);
    runner.received("ENVOI", 50); // not the awaited prompt: the wait goes on
    runner.tick(59);
    EXPECT_TRUE(line.log.empty());
    runner.received("x/Fin", 59.5); // answered: a new wait starts
    line.log.clear();
    runner.tick(100);
    EXPECT_TRUE(line.log.empty());
    runner.tick(119.5);
    EXPECT_EQ(line.log, std::vector<Action>{end(timeoutText)});
    EXPECT_TRUE(runner.ended());
    line.log.clear();
    runner.received("ENVOI", 120);
    runner.tick(200);
    EXPECT_TRUE(line.log.empty());
}

TEST(DirectLogin, AddressAndPasswordEachGoWithEnvoiInOneStep)
{
    DirectLogin automaton("12345678901", "PASSE1234");
    RecordingLine line;
    double now = 0;
    DialogueRunner runner(automaton, line, now);
    play(runner, line,
         {
             {"Mot de passe", {}},
             {"Entrez l'adresse x/Fin", {"12345678901*QELU", ENVOI}},
             {"Votre mot de passe ", {"PASSE1234", ENVOI}},
         },
         now);
    EXPECT_EQ(automaton.state(), 5);
    EXPECT_FALSE(automaton.driven());
    runner.tick(now + 600);
    EXPECT_TRUE(line.log.empty());
}

TEST(SmsSending, EachMessageRunsTheMenuAgainThenTheSessionEnds)
{
    SmsSending automaton("CLUBSM", {{"0601020304", "1er N/S"}, {"0605060708", "2e E/O"}, {"0611121314", "3e N/S"}});
    RecordingLine line;
    double now = 0;
    DialogueRunner runner(automaton, line, now);
    play(runner, line,
         {
             {"Code du service puis Envoi", {"3615QELU*SMS" + ENVOI}},
             {"Choix puis Envoi", {"2" + ENVOI}},
             {"Choix puis Envoi", {"1" + ENVOI}},
             {"Identifiant puis Envoi", {"3615QELU" + SUITE, "CLUBSM" + SUITE}},
             {"Envoi", {}}, // state 5 waits for "portable" only
             {"No de portable", {"0601020304" + SUITE, "1er N/S" + ENVOI}},
         },
         now);
    runner.received("Confirmez (O/N)", ++now);
    EXPECT_EQ(line.log,
              (std::vector<Action>{minitel::automata::send("O" + ENVOI, 0), minitel::automata::send(SOMMAIRE, 0),
                                   show("Message : 1 / 3")}));
    line.log.clear();
    for (int i = 2; i <= 3; ++i) {
        SCOPED_TRACE(i);
        line.log.clear();
        play(runner, line, {{"Envoi", {"2" + ENVOI}}, {"Envoi", {"1" + ENVOI}}}, now);
        play(runner, line, {{"Envoi", {"3615QELU" + SUITE, "CLUBSM" + SUITE}}}, now);
        runner.received("portable", ++now);
        line.log.clear();
        runner.received("(O/N)", ++now);
        ASSERT_GE(line.log.size(), 3u);
        EXPECT_EQ(line.log[2], show("Message : " + std::to_string(i) + " / 3"));
    }
    EXPECT_EQ(line.log.back(), end(""));
    EXPECT_TRUE(runner.ended());
}

TEST(DirectLogin, OnlyTheHiddenCodeOfTheSettingsStartsIt)
{
    transfer::ConnectionSettings settings;
    EXPECT_FALSE(isDirectLoginNumber("", settings)); // no code set: never
    settings.qeluCode = "ABCDE";
    EXPECT_TRUE(isDirectLoginNumber("abcde", settings));
    EXPECT_FALSE(isDirectLoginNumber("3615", settings));
}
