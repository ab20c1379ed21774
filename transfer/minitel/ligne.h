#pragma once

#include "transfer/upload/connectionsettings.h"

#include "platform/comm/line.h"

#include <functional>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The Minitel window's line: a modem on a serial port dialling the number
// itself, or, for 3622, the dial-up connection and then a TCP connection to
// the Minitel gateway. It opens the line, sends, hands every received chunk
// to the window and ends the session.
namespace state {

// Shared values of the Minitel window and its callers.
struct Minitel
{
    std::string numerominitel; // the number the window calls; empty: 3611
    std::string portcom = "1"; // the serial port digit, from options byte 225
    int ouvrirword = 0;        // 1: open the screen copies in the word processor once the window is closed
};

extern Minitel minitel;

} // namespace state

namespace minitel {

// The number of Minitel over the internet.
inline constexpr const char* internetNumber = "3622";
// The port of the gateway when its address names none.
inline constexpr int gatewayPort = 7516;
// The most bytes one receive hands to the window, so that a service that
// floods the line never holds the window longer than a tick's work.
inline constexpr std::size_t receiveLimit = 16384;
// The received text kept for the automata: the tail of what came since the
// last send, far longer than any prompt or echoed line.
inline constexpr std::size_t keptTextLimit = 65536;

// The messages the window shows for the line.
inline constexpr const char* noCarrierText = "VERIFIEZ LA CONNEXION MODEM";
inline constexpr const char* noGatewayText = "ADRESSE DE LA PASSERELLE MINITEL ABSENTE DE connexions.ini";
inline constexpr const char* serviceSilentText = "LE SERVICE MINITEL NE REPOND PAS";

// What the line asks of its window.
struct LigneWindow
{
    std::function<void()> cdeminitel;                            // frame and legend again, the notice hidden
    std::function<void(std::string_view bytes)> recordAndDecode; // received bytes, to "ENRE5" and the screen
    std::function<void()> dataArrived;                           // hides the cursor mark, notes the time
    std::function<void()> automate;                              // the automata, after each chunk of an automatic mode
};

// How opening the line ended.
enum class Ouverture
{
    Open,            // bytes flow
    LineFailure,     // erreurligne is set: no modem answered, no port opened, the dial-up failed
    NoCarrier,       // the modem dialled but no "CONN" came: noCarrierText
    NoGateway,       // the gateway's address is not in the settings: noGatewayText
    SettingsRefused, // the settings file is refused or unreadable: settingsRefusalText
};

// What the window tells when the settings file is refused or cannot be read,
// in the words of the upload: "ERREUR FICHIER connexions.ini ILLISIBLE", ...
std::string settingsRefusalText(const std::string& reason);

// The next port of a search over ports 1..last.
int nextPort(int port, int last);

// The modem's dial command: "ATDT ", the outside-line prefix followed by a
// comma when byte 226 holds a digit, the number, CR.
std::string dialCommand(const std::string& prefixe, const std::string& number);

// The gateway's host and port from its address "host" or "host:port".
struct Gateway
{
    std::string host;
    int port = gatewayPort;
};
Gateway parseGateway(const std::string& address);

class Ligne
{
public:
    explicit Ligne(LigneWindow window);
    ~Ligne();
    Ligne(const Ligne&) = delete;
    Ligne& operator=(const Ligne&) = delete;

    // Opens the line for state::minitel.numerominitel (called once at load).
    Ouverture opencom();
    // After "ATZ": waits up to 3 s for "OK" (see the fields below).
    void testnumcom();
    // Waits the send delay, empties the received text and sends the text.
    void sendd(const std::string& text);
    // Ends the session: "+++" and "ATH0" after 1 s guards, the dial-up this
    // line made hung up, the session's files closed, "minif" and "affich"
    // deleted.
    void finim();

    // Takes what the line received, receiveLimit bytes at the most (the
    // rest waits for the next call), and hands it to the window; the window
    // calls it on its timer. Returns the number of bytes taken.
    int receive(int waitMs = 0);
    // Waits until the received text holds `prompt`, handling each chunk as
    // it comes; false after `seconds` without it.
    bool attendtexte(const std::string& prompt, double seconds);

    // The settings the window read for this use, so that the line does not
    // read the file again; without them the line reads it.
    void useSettings(const platform::Result<transfer::ConnectionSettings>& settings);
    // Why the settings were refused (Ouverture::SettingsRefused).
    const std::string& settingsRefusal() const { return m_settingsRefusal; }

    bool isOpen() const { return m_line != nullptr; }
    bool network() const { return m_network; }

    // Window fields of the line.
    int numport = 1;     // 1..8
    int portdepart = 1;  // where the search started
    int essaimodem = 1;  // 1 or 2
    int portsuivant = 0; // set by testnumcom when the port gave no answer
    std::string reponsemodem;
    int octetsrecus = 0; // bytes of the latest chunk
    // Everything received since the last send: the automata look for their
    // prompts in it, on both roads, however the service split them.
    std::string texterecu;
    std::string texteecho; // network road: received since the last line of the transfer file
    double delaienvoi = 0; // seconds waited before each send
    int finsession = 0;    // the session has ended: received data is ignored
    int modeterminal = 1;  // 1 interactive terminal, 0 an automatic mode

private:
    Ouverture openModem();
    Ouverture openNetwork();
    // Reads for up to limitMs, adding what comes to `into`, until it holds `wanted`.
    bool readFor(std::string& into, const std::string& wanted, int limitMs);
    void handleChunk(std::string_view chunk);

    LigneWindow m_window;
    std::unique_ptr<platform::comm::Line> m_line;
    bool m_network = false;
    bool m_dialled = false; // this line brought the dial-up connection up
    std::string m_pending;  // read from the line, not yet handed over
    std::size_t m_pendingStart = 0;
    std::optional<platform::Result<transfer::ConnectionSettings>> m_settings;
    std::string m_settingsRefusal;
};

} // namespace minitel
