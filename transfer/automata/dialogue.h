#pragma once

#include <functional>
#include <string>
#include <vector>

// The scripted dialogues of the Minitel window with the results services:
// each automaton keeps a state number, looks for a prompt in the text the
// service sent since its last send, and answers. An automaton is pure: it
// is given the text and gives back what to do; a DialogueRunner does it on
// a DialogueLine and ends a wait that lasts too long.
namespace minitel {

// The Minitel keys the window and the dialogues send: DC3 (code 19) and a
// letter.
inline constexpr const char* envoi = "\x13"
                                     "A";
inline constexpr const char* sommaire = "\x13"
                                        "F";
inline constexpr const char* suite = "\x13"
                                     "H";
inline constexpr const char* connexionFin = "\x13"
                                            "I";

} // namespace minitel

namespace minitel::automata {

// What a wait for a prompt that never comes ends with.
inline constexpr const char* timeoutText = "LE SERVICE MINITEL NE REPOND PAS : LIAISON COUPEE";
// Seconds a dialogue waits for a prompt.
inline constexpr double promptTimeout = 60.0;

// One thing an automaton asks for.
struct Action
{
    enum class Kind
    {
        Pause, // wait `seconds`
        Send,  // send `text`, `seconds` after the call (the send delay)
        Show,  // print `text` on the window (a progress line)
        End,   // end the session; `text`, when not empty, is told in a message box
    };
    Kind kind = Kind::Send;
    std::string text;
    double seconds = 0;

    bool operator==(const Action&) const = default;
};

using Actions = std::vector<Action>;

Action pauseFor(double seconds);
Action send(std::string text, double delay);
Action show(std::string text);
Action end(std::string message);

// What an automaton needs of the line.
class DialogueLine
{
public:
    virtual ~DialogueLine() = default;
    // Waits `delay` seconds, empties the received text and sends `text`.
    virtual void send(const std::string& text, double delay) = 0;
    // A fixed wait (no event is handled meanwhile).
    virtual void pause(double seconds) = 0;
    // A progress line on the window.
    virtual void show(const std::string& text) = 0;
    // Hangs up and ends the session; tells `message` when it is not empty.
    virtual void end(const std::string& message) = 0;
};

// A DialogueLine made of four functions: how the Minitel window connects
// an automaton to its line.
class FunctionLine : public DialogueLine
{
public:
    struct Calls
    {
        std::function<void(const std::string&, double)> send;
        std::function<void(double)> pause;
        std::function<void(const std::string&)> show;
        std::function<void(const std::string&)> end;
    };
    explicit FunctionLine(Calls calls);
    void send(const std::string& text, double delay) override;
    void pause(double seconds) override;
    void show(const std::string& text) override;
    void end(const std::string& message) override;

private:
    Calls m_calls;
};

// One of the dialogues.
class Automaton
{
public:
    virtual ~Automaton() = default;
    // One step over the text received since the last send.
    virtual Actions step(const std::string& received) = 0;
    // One step on the network road, where the service echoes what it is
    // sent: `echo` is everything received since the last line of a file was
    // sent. An automaton that sends a file line by line holds the next line
    // back until the echo is complete, and may empty both texts; the others
    // just step.
    virtual Actions stepEchoed(std::string& received, std::string& echo)
    {
        (void)echo;
        return step(received);
    }
    // Whether it is waiting for a prompt of the service: false once the
    // director has the service in hand, or the dialogue has ended.
    virtual bool awaiting() const = 0;
    // Whether the receive handlers still call it.
    virtual bool driven() const = 0;
    // Whether the window records and draws what the service sends now; not
    // while the service echoes what holds a secret.
    virtual bool showsReceived() const { return true; }
    virtual int state() const = 0;
};

// Runs an automaton on a line: a step after every received chunk, and the
// time-out of its waits.
class DialogueRunner
{
public:
    DialogueRunner(Automaton& automaton, DialogueLine& line, double now, double timeout = promptTimeout);

    // After a chunk: `received` is all the line received since its last
    // send; `now` is in seconds.
    void received(const std::string& received, double now);
    // The same on the network road (see Automaton::stepEchoed).
    void received(std::string& received, std::string& echo, double now);
    // The time-out check; the window calls it on its timer.
    void tick(double now);
    bool ended() const { return m_ended; }

private:
    void run(const Actions& actions, double now);

    Automaton& m_automaton;
    DialogueLine& m_line;
    double m_waitStart;
    double m_timeout;
    bool m_ended = false;
};

// Runs the actions of a step on a line; stops after an End.
void perform(const Actions& actions, DialogueLine& line);

} // namespace minitel::automata
