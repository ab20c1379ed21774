#pragma once

#include "transfer/automata/dialogue.h"

#include <string>
#include <vector>

// The results transfer to the DORFI service: the login, the transfer file
// sent line by line at each "S ..." prompt, then for the kinds "T" and "S" a
// second dialogue with the service.
namespace minitel::automata {

// The codes the transfer screen and the start-up set.
struct TransferCodes
{
    std::string type;            // "R", "T", "S", "C" or "A"
    std::string codearbitre;     // 4 characters
    std::string motdepasse;      // 6 characters
    std::string codeminitel;     // 3 characters
    std::string lettreseance;    // "A" afternoon, "S" evening
    std::string dateseance;      // DD/MM/YYYY
    std::string lettremouvement; // the section's movement letter
};

// The lines of the transfer file from its fourth byte, each ended by CR
// (not kept); a last line without CR counts too.
std::vector<std::string> minifLines(const std::string& image);

// The lines of the transfer file's blocks, in order: each block's line,
// from its start to its end-of-block mark (EOT), and for a team event the
// EOT alone on the line before it. The blanks that fill the file, and the
// empty line after the ranking block, are no block's.
std::vector<std::string> minifBlockLines(const std::string& image);

// "  TRANSFERT  3 / 5 ".
std::string progressText(int sent, int total);

// The automaton sends at most `lineCount` lines, and never more than the
// file holds.
class TransferAutomaton : public Automaton
{
public:
    TransferAutomaton(TransferCodes codes, std::vector<std::string> lines, int lineCount);

    Actions step(const std::string& received) override;
    // The network road: while lines are being sent, each chunk waits a
    // second, then the next line waits until the echo is at least as long
    // as the last line sent; both are then emptied. Once the last line is
    // echoed the file is sent (state 6) without waiting for a prompt.
    Actions stepEchoed(std::string& received, std::string& echo) override;
    const std::string& lastLine() const { return m_lastLine; }
    bool awaiting() const override;
    bool driven() const override;
    // Not while the lines of the file, which hold the transfer's password,
    // are sent, nor right after the password of the second dialogue: the
    // service echoes both.
    bool showsReceived() const override;
    int state() const override { return m_state; }
    int linesSent() const { return m_linesSent; }
    int total() const { return m_total; }

private:
    bool stepLogin(std::string& text, Actions& out);
    bool stepSecondDialogue(std::string& text, Actions& out);
    void sendLine(Actions& out);
    // State 6: the file is sent; kind "R" ends there.
    bool fileSent(Actions& out);
    // One answer: sent, the received text emptied, the next state.
    void answer(std::string& text, Actions& out, std::string what, int next);

    TransferCodes m_codes;
    std::vector<std::string> m_lines;
    int m_total;
    int m_state = 1;
    int m_linesSent = 0;
    std::size_t m_next = 0; // the next line of the file
    std::string m_lastLine; // the line being sent, until the service echoed it
    bool m_ended = false;
};

} // namespace minitel::automata
