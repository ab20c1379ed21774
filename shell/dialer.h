#pragma once

#include <string>
#include <vector>

// The dial-up connection the transfers make: the entry created on the
// chosen modem, the dial with its one retry on the other modem, the hang-up
// and the count of active connections.
namespace state {

struct Connexions
{
    int nbconnexions = 0;         // dial-up connections active at the last count
    std::string nomconnexion;     // the entry to create and dial (a preset letter)
    std::string connexionsysteme; // the system connection that entry stands for; empty: already connected
    std::string numtelephone;     // the access number of the entry
    int nbmodems = 0;             // modems found by the last entry creation
    std::string nommodem;         // the chosen modem's name and type
    std::string typemodem;
    int relancemodem = 0; // 1 after a failed dial that switched modems: dial again
    int erreurligne = 0;  // 1 after a failed dial that did not switch
};

extern Connexions connexions;

} // namespace state

namespace dialer {

// The number dialled: with an outside-line prefix "0" to "9", the prefix, a
// comma (a pause) and the number; with "N" or anything else the number.
std::string dialledNumber(const std::string& prefixe, const std::string& number);

// The modem to use from its stored value: 1 or 2, anything else 1.
int modemNumber(int stored);

// Counts the dial-up connections active now into nbconnexions.
void compteconnexions();

// Dials the entry nomconnexion; on success relancemodem is 0. A first
// failure with two modems switches to the other one (options byte 210),
// hangs up and sets relancemodem so that the caller creates the entry again
// and dials once more; any other failure hangs up and sets erreurligne.
void numerote(const std::string& number, const std::string& user, const std::string& password);

// Hangs up every connection the program made, then counts again.
void raccroche();

} // namespace dialer

namespace creconnect {

// The modems of the remote-access service (at most the first two kept).
std::vector<std::string> listemodems();

// Creates or refreshes the entry nomconnexion with numtelephone on the modem
// of options byte 210 (1 or 2, rewritten as 1 when it holds anything else).
void creeconnexion();

} // namespace creconnect
