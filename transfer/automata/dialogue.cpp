/*
 * Carries out what an automaton asks for on a line. Received text goes through DialogueRunner to
 * the automaton's step, and the actions that come back are played in order by perform. The runner
 * keeps the time of the last send, from which tick measures the wait, and an ended flag that stops
 * all further steps.
 */
#include "transfer/automata/dialogue.h"

#include <utility>

namespace minitel::automata {

Action pauseFor(double seconds)
{
    return {Action::Kind::Pause, {}, seconds};
}

Action send(std::string text, double delay)
{
    return {Action::Kind::Send, std::move(text), delay};
}

Action show(std::string text)
{
    return {Action::Kind::Show, std::move(text), 0};
}

Action end(std::string message)
{
    return {Action::Kind::End, std::move(message), 0};
}

FunctionLine::FunctionLine(Calls calls)
    : m_calls(std::move(calls))
{
}

void FunctionLine::send(const std::string& text, double delay)
{
    // An unset function is skipped, since calling an empty std::function throws; the same holds
    // for the other three calls.
    if (m_calls.send)
        m_calls.send(text, delay);
}

void FunctionLine::pause(double seconds)
{
    if (m_calls.pause)
        m_calls.pause(seconds);
}

void FunctionLine::show(const std::string& text)
{
    if (m_calls.show)
        m_calls.show(text);
}

void FunctionLine::end(const std::string& message)
{
    if (m_calls.end)
        m_calls.end(message);
}

void perform(const Actions& actions, DialogueLine& line)
{
    for (const Action& a : actions) {
        switch (a.kind) {
        case Action::Kind::Pause:
            line.pause(a.seconds);
            break;
        case Action::Kind::Send:
            line.send(a.text, a.seconds);
            break;
        case Action::Kind::Show:
            line.show(a.text);
            break;
        case Action::Kind::End:
            // Whatever follows an End in the list is dropped.
            line.end(a.text);
            return;
        }
    }
}

DialogueRunner::DialogueRunner(Automaton& automaton, DialogueLine& line, double now, double timeout)
    : m_automaton(automaton)
    , m_line(line)
    , m_waitStart(now)
    , m_timeout(timeout)
{
}

void DialogueRunner::received(const std::string& received, double now)
{
    if (m_ended || !m_automaton.driven())
        return;
    run(m_automaton.step(received), now);
}

void DialogueRunner::received(std::string& received, std::string& echo, double now)
{
    if (m_ended || !m_automaton.driven())
        return;
    run(m_automaton.stepEchoed(received, echo), now);
}

void DialogueRunner::tick(double now)
{
    // With a wait started at 100 and a timeout of 60, a tick at 159.9 does nothing and one at 160
    // ends the session.
    if (m_ended || !m_automaton.awaiting() || now - m_waitStart < m_timeout)
        return;
    m_ended = true;
    m_line.end(timeoutText);
}

void DialogueRunner::run(const Actions& actions, double now)
{
    // State is settled before the line is touched, so a call that comes back into the runner
    // during perform already sees the new wait start and the end.
    for (const Action& a : actions) {
        if (a.kind == Action::Kind::Send)
            m_waitStart = now;
        if (a.kind == Action::Kind::End)
            m_ended = true;
    }
    perform(actions, m_line);
}

} // namespace minitel::automata
