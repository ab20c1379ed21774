/*
 * Drives the sending of a results file over a Minitel line, as a state machine that looks for
 * known prompts in the received text and returns the actions (send, pause, show, end) for its
 * caller to carry out. step runs the login in states 1 to 5, sends one line per line prompt, then
 * opens the second dialogue from state 6 for kinds "T" and "S". stepEchoed wraps step and holds
 * the next line back until the previous one is echoed. Both share m_state and m_linesSent, and
 * both leave the file phase through fileSent.
 */
#include "transfer/automata/transferautomaton.h"

#include <algorithm>
#include <utility>

namespace minitel::automata {

namespace {

// Every answer of the transfer goes half a second after the prompt.
constexpr double transferDelay = 0.5;
constexpr const char* linePrompt = "S ...";
constexpr const char* loginPrompt = "x/Fin";
// The wait before each look at the echo of a line.
constexpr double echoPause = 1.0;
// The second dialogue's state once the password is sent.
constexpr int passwordSentState = 13;

bool holds(const std::string& text, const char* what)
{
    return text.find(what) != std::string::npos;
}

} // namespace

// Two CRs in a row give an empty line, but a final CR adds none: "xyzAB\r\rCD\r" gives "AB", ""
// and "CD".
std::vector<std::string> minifLines(const std::string& image)
{
    std::vector<std::string> lines;
    if (image.size() <= 3)
        return lines;
    std::string line;
    for (std::size_t i = 3; i < image.size(); ++i) {
        if (image[i] == '\r') {
            lines.push_back(std::move(line));
            // A moved-from string has unspecified content, so it is emptied before reuse.
            line.clear();
        } else {
            line += image[i];
        }
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> minifBlockLines(const std::string& image)
{
    constexpr char endOfBlock = '\x04';
    std::vector<std::string> lines = minifLines(image);
    // empty() is tested first because back() on an empty string is undefined. A line made of the
    // mark alone is kept.
    std::erase_if(lines, [](const std::string& line) { return line.empty() || line.back() != endOfBlock; });
    return lines;
}

std::string progressText(int sent, int total)
{
    return "  TRANSFERT  " + std::to_string(sent) + " / " + std::to_string(total) + " ";
}

// m_total must count m_lines, since the parameter is already moved from; this relies on m_lines
// being declared before m_total. With 5 lines and a lineCount of 7, the total is 5.
TransferAutomaton::TransferAutomaton(TransferCodes codes, std::vector<std::string> lines, int lineCount)
    : m_codes(std::move(codes))
    , m_lines(std::move(lines))
    , m_total(std::min(lineCount, static_cast<int>(m_lines.size())))
{
}

void TransferAutomaton::answer(std::string& text, Actions& out, std::string what, int next)
{
    out.push_back(send(std::move(what), transferDelay));
    // Once the text is empty, no later test in the same step can match the prompt just answered,
    // so one received text cannot set off two answers.
    text.clear();
    m_state = next;
}

Actions TransferAutomaton::step(const std::string& received)
{
    Actions out;
    if (m_ended)
        return out;
    std::string text = received;
    // The prompt after the last line: the file is sent.
    if (holds(text, linePrompt) && m_linesSent > 0 && m_linesSent >= m_total && fileSent(out))
        return out;
    if (stepLogin(text, out))
        return out;
    stepSecondDialogue(text, out);
    return out;
}

bool TransferAutomaton::fileSent(Actions& out)
{
    m_state = 6;
    // Zero switches off the echo wait and the end-of-file test, and lets showsReceived be true
    // again.
    m_linesSent = 0;
    if (m_codes.type != "R")
        return false;
    m_ended = true;
    out.push_back(end("TRANSFERT TERMINE"));
    return true;
}

Actions TransferAutomaton::stepEchoed(std::string& received, std::string& echo)
{
    Actions out;
    if (m_ended)
        return out;
    if (m_linesSent > 0) {
        out.push_back(pauseFor(echoPause));
        if (echo.size() < m_lastLine.size())
            return out;
        echo.clear();
        // With an empty last line the length test above lets later chunks through while the next
        // prompt is still to come.
        m_lastLine.clear();
        if (m_linesSent >= m_total) {
            received.clear();
            if (fileSent(out))
                return out;
        }
    }
    const int before = m_linesSent;
    // After the last echo of a "T" or "S" file, this call finds state 6 and opens the second
    // dialogue at once, although received is empty.
    const Actions step = this->step(received);
    out.insert(out.end(), step.begin(), step.end());
    // The echo of a line counts from its send.
    if (m_linesSent > before)
        echo.clear();
    return out;
}

// States 1 to 5: the login and the file. True when the call ends here.
bool TransferAutomaton::stepLogin(std::string& text, Actions& out)
{
    if (m_state == 1 && holds(text, loginPrompt))
        answer(text, out, std::string("DORFI*NOSE") + envoi, 2);
    if (m_state == 2 && holds(text, "ENVOI"))
        answer(text, out, m_codes.codearbitre + envoi, 3);
    if (m_state == 3 && holds(text, "SUITE"))
        answer(text, out, suite, 4);
    if ((m_state == 4 || m_state == 5) && holds(text, linePrompt)) {
        sendLine(out);
        return true;
    }
    return false;
}

void TransferAutomaton::sendLine(Actions& out)
{
    m_state = 5;
    // A prompt beyond the file's lines is not answered: nothing is read
    // past its end.
    if (m_next >= m_lines.size() || m_linesSent >= m_total)
        return;
    out.push_back(show(""));
    m_lastLine = m_lines[m_next++];
    out.push_back(send(m_lastLine, transferDelay));
    ++m_linesSent;
    out.push_back(show(progressText(m_linesSent, m_total)));
}

// States 6 to 16: the second dialogue of the kinds "T" and "S".
bool TransferAutomaton::stepSecondDialogue(std::string& text, Actions& out)
{
    const bool all = m_codes.type == "T";
    const bool simultaneous = m_codes.type == "S";
    if (!all && !simultaneous)
        return false;
    // No prompt is needed here, so this runs in the same step that finished the file. "S" waits 3
    // seconds and sends sommaire once; "T" waits 1 second and sends it twice.
    if (m_state == 6) {
        out.push_back(pauseFor(1));
        out.push_back(send(connexionFin, transferDelay));
        out.push_back(pauseFor(simultaneous ? 3 : 1));
        answer(text, out, simultaneous ? std::string(sommaire) : std::string(sommaire) + sommaire, 7);
    }
    if (m_state == 7 && holds(text, loginPrompt))
        answer(text, out, std::string("DORFI") + envoi, 8);
    if (m_state == 8 && holds(text, "ENVOI")) {
        if (all)
            out.push_back(pauseFor(1));
        answer(text, out, m_codes.codearbitre + envoi, 9);
    }
    if (!all)
        return true;
    const std::string movement = m_codes.lettremouvement == "H" || m_codes.lettremouvement == "E" ? "1" : "2";
    // substr keeps the DD of DD/MM/YYYY.
    const std::string session
        = m_codes.codeminitel + suite + m_codes.lettreseance + suite + m_codes.dateseance.substr(0, 2) + envoi;
    const std::pair<int, std::string> rows[] = {
        {9, std::string("3") + envoi},
        {10, std::string("N") + envoi},
        {11, session},
        {passwordSentState - 1, m_codes.motdepasse + envoi},
        {13, std::string("7") + envoi},
        {14, std::string("N") + envoi},
        {15, movement + envoi},
    };
    // After an answer the state fits the next row, but the emptied text stops that row from firing
    // in the same pass.
    for (const auto& [state, what] : rows) {
        if (m_state == state && holds(text, "ENVOI"))
            answer(text, out, what, state + 1);
    }
    return true;
}

bool TransferAutomaton::awaiting() const
{
    if (m_ended)
        return false;
    if (m_state < 6)
        return true;
    if (m_codes.type == "T")
        return m_state < 16;
    if (m_codes.type == "S")
        return m_state < 9;
    return false;
}

bool TransferAutomaton::showsReceived() const
{
    // The password goes out on leaving state 12, so state 13 hides its echo until the next "ENVOI"
    // is answered.
    return m_linesSent == 0 && m_state != passwordSentState;
}

bool TransferAutomaton::driven() const
{
    if (m_ended || m_state == 16)
        return false;
    return !(m_codes.type == "S" && m_state >= 9);
}

} // namespace minitel::automata
