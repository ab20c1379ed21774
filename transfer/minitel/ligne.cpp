#include "transfer/minitel/ligne.h"

#include "platform/basic/clock.h"
#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"
#include "core/common/busywait.h"
#include "core/options/optionsfile.h"
#include "core/reports/spool.h"
#include "shell/dialer.h"
#include "transfer/upload/connectionsettings.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

namespace state {

Minitel minitel;

} // namespace state

namespace minitel {

namespace {

constexpr int lastPort = 8;
constexpr int readSliceMs = 100;
constexpr int okWaitMs = 3000;
constexpr int carrierWaitMs = 10000;
constexpr int connectTimeoutMs = 10000;
const char* const entreeInternet = "i-minitel";
const char* const cr = "\r";

// The serial port digit of options byte 225: "1" unless it is 1..9.
std::string storedPort()
{
    const std::string digit = options::readText(options::field::portcom);
    return !digit.empty() && digit[0] >= '1' && digit[0] <= '9' ? digit.substr(0, 1) : std::string("1");
}

void pauseSeconds(double seconds)
{
    pause(seconds);
}

// Reads slice after slice until `done` or limitMs have passed. The time
// counts on the program's clock, and a read that found nothing counts its
// whole slice, so the wait ends under a clock that only moves when told.
bool waitFor(std::int64_t limitMs, const std::function<std::size_t()>& readSlice, const std::function<bool()>& done)
{
    std::int64_t waited = 0;
    while (!done()) {
        if (waited >= limitMs) {
            return false;
        }
        const std::int64_t start = platform::basic::monotonicMs();
        const std::size_t got = readSlice();
        const std::int64_t spent = platform::basic::monotonicMs() - start;
        waited += got == 0 ? std::max<std::int64_t>(spent, readSliceMs) : std::max<std::int64_t>(spent, 1);
    }
    return true;
}

} // namespace

int nextPort(int port, int last)
{
    return port >= last ? 1 : port + 1;
}

std::string dialCommand(const std::string& prefixe, const std::string& number)
{
    return "ATDT " + dialer::dialledNumber(prefixe, number) + cr;
}

Gateway parseGateway(const std::string& address)
{
    Gateway gateway;
    gateway.host = address;
    const auto colon = address.rfind(':');
    if (colon == std::string::npos) {
        return gateway;
    }
    // The settings file refuses any other port before it gets here.
    if (const std::optional<int> port = transfer::addressPort(address, gatewayPort)) {
        gateway.host = address.substr(0, colon);
        gateway.port = *port;
    }
    return gateway;
}

std::string settingsRefusalText(const std::string& reason)
{
    return "ERREUR " + reason + "\r\rVERIFIEZ VOS PARAMETRES DE CONNEXIONS\r\rDANS LE MENU OPTIONS";
}

void Ligne::useSettings(const platform::Result<transfer::ConnectionSettings>& settings)
{
    m_settings = settings;
}

Ligne::Ligne(LigneWindow window)
    : m_window(std::move(window))
{
}

Ligne::~Ligne() = default;

Ouverture Ligne::opencom()
{
    state::Minitel& m = state::minitel;
    if (m.numerominitel.empty()) {
        m.numerominitel = "3611";
    }
    m.portcom = storedPort();
    finsession = 0;
    essaimodem = 1;
    texterecu.clear();
    texteecho.clear();
    return m.numerominitel == internetNumber ? openNetwork() : openModem();
}

Ouverture Ligne::openNetwork()
{
    m_network = true;
    state::Connexions& c = state::connexions;
    const platform::Result<transfer::ConnectionSettings> settings
        = m_settings ? *m_settings : transfer::readConnectionSettingsFile();
    if (!settings && settings.error().code != platform::Error::Code::NotFound) {
        m_settingsRefusal = settings.error().message;
        return Ouverture::SettingsRefused;
    }
    const std::string address = settings ? settings.value().passerelleAdresse : std::string();
    if (address.empty()) {
        return Ouverture::NoGateway;
    }
    c.relancemodem = 0;
    c.erreurligne = 0;
    c.numtelephone = internetNumber;
    c.nomconnexion = entreeInternet;
    c.connexionsysteme.clear();
    do {
        creconnect::creeconnexion();
        dialer::numerote(internetNumber, settings.value().passerelleUtilisateur, settings.value().passerelleMotdepasse);
    } while (c.relancemodem == 1);
    if (m_window.cdeminitel) {
        m_window.cdeminitel();
    }
    if (c.erreurligne == 1) {
        pauseSeconds(1);
        return Ouverture::LineFailure;
    }
    m_dialled = true;
    // The dial-up dialogs are the system's own here: no key is sent to
    // whichever window has the focus.
    pauseSeconds(4);
    const Gateway gateway = parseGateway(address);
    auto line = platform::comm::openTcpLine(gateway.host, gateway.port, connectTimeoutMs);
    if (!line) {
        c.erreurligne = 1;
        return Ouverture::LineFailure;
    }
    m_line = std::move(line).value();
    return Ouverture::Open;
}

Ouverture Ligne::openModem()
{
    state::Connexions& c = state::connexions;
    c.nbmodems = static_cast<int>(creconnect::listemodems().size());
    c.typemodem = c.nbmodems > 0 ? "modem" : "";
    creconnect::creeconnexion();
    numport = std::stoi(state::minitel.portcom);
    portdepart = numport;
    const std::string prefixe = options::readText(options::field::prefixe);
    for (;;) {
        auto opened = platform::comm::openSerialLine(numport);
        if (opened) {
            m_line = std::move(opened).value();
        }
        if (!opened || !m_line->write(std::string("ATZ") + cr)) {
            // A port that does not exist, is busy or fails: the next one,
            // until the search is back where it started.
            m_line.reset();
            numport = nextPort(numport, lastPort);
            if (numport == portdepart) {
                c.erreurligne = 1;
                pauseSeconds(1);
                return Ouverture::LineFailure;
            }
            continue;
        }
        testnumcom();
        if (portsuivant == 1) {
            continue;
        }
        if (c.erreurligne == 1) {
            m_line.reset();
            pauseSeconds(1);
            return Ouverture::LineFailure;
        }
        pauseSeconds(1.5);
        // A dial not sent gets no answer, which the wait below tells.
        (void)m_line->write(dialCommand(prefixe, state::minitel.numerominitel));
        if (m_window.cdeminitel) {
            m_window.cdeminitel();
        }
        pauseSeconds(4);
        reponsemodem.clear();
        if (readFor(reponsemodem, "CONN", carrierWaitMs)) {
            if (m_window.cdeminitel) {
                m_window.cdeminitel();
            }
            // What came after the modem's line is the start of the service's
            // first page: it is shown, not lost with the modem's reply.
            const auto lineEnd = reponsemodem.find('\n', reponsemodem.find("CONN"));
            if (lineEnd != std::string::npos && lineEnd + 1 < reponsemodem.size()) {
                handleChunk(reponsemodem.substr(lineEnd + 1));
            }
            return Ouverture::Open;
        }
        if (essaimodem == 1 && c.nbmodems == 2) {
            numport = nextPort(numport, lastPort - 1);
            m_line.reset();
            essaimodem = 2;
            continue;
        }
        finim();
        return Ouverture::NoCarrier;
    }
}

void Ligne::testnumcom()
{
    portsuivant = 0;
    std::string heard;
    if (readFor(heard, "OK", okWaitMs)) {
        options::tellUnsaved(options::writeText(options::field::portcom, std::to_string(numport)));
        return;
    }
    numport = nextPort(numport, lastPort);
    if (numport != portdepart) {
        portsuivant = 1;
        m_line.reset();
    } else {
        state::connexions.erreurligne = 1;
    }
}

bool Ligne::readFor(std::string& into, const std::string& wanted, int limitMs)
{
    return waitFor(
        limitMs,
        [&] {
            const std::string chunk = m_line ? m_line->read(readSliceMs) : std::string();
            into += chunk;
            return chunk.size();
        },
        [&] { return into.find(wanted) != std::string::npos; });
}

void Ligne::sendd(const std::string& text)
{
    double delay = delaienvoi;
    pause(delay);
    texterecu.clear();
    if (m_line) {
        (void)m_line->write(text); // a line that takes nothing gives no answer, which the reader tells
    }
}

void Ligne::finim()
{
    delaienvoi = 1;
    state::spool.modetransfert = 0;
    state::spool.calculfait = 0;
    sendd("+++");
    sendd(std::string("ATH0") + cr);
    finsession = 1;
    m_pending.clear();
    m_pendingStart = 0;
    if (m_line) {
        m_line->close();
        m_line.reset();
    }
    if (m_network && m_dialled) {
        // Only the connection this line brought up is hung up.
        dialer::raccroche();
        m_dialled = false;
    }
    auto& files = platform::files::fileTable();
    for (const int number : {18, 6, 15, 10}) {
        files[number].close();
    }
    // Left behind, both are made afresh by the next transfer.
    (void)platform::files::removeFile("minif");
    (void)platform::files::removeFile("affich");
}

int Ligne::receive(int waitMs)
{
    if (!m_line) {
        return 0;
    }
    if (m_pendingStart >= m_pending.size()) {
        m_pending = m_line->read(waitMs);
        m_pendingStart = 0;
    }
    if (m_pending.empty() || finsession == 1) {
        m_pending.clear();
        m_pendingStart = 0;
        return 0;
    }
    const std::size_t taken = std::min(receiveLimit, m_pending.size() - m_pendingStart);
    // A copy: what the window does with it may end the session.
    const std::string chunk = m_pending.substr(m_pendingStart, taken);
    m_pendingStart += taken;
    handleChunk(chunk);
    return static_cast<int>(taken);
}

namespace {

// Adds a chunk to a received text, keeping only its tail past keptTextLimit.
void keepReceived(std::string& text, std::string_view chunk)
{
    text += chunk;
    if (text.size() > keptTextLimit) {
        text.erase(0, text.size() - keptTextLimit);
    }
}

} // namespace

void Ligne::handleChunk(std::string_view chunk)
{
    if (m_window.dataArrived) {
        m_window.dataArrived();
    }
    octetsrecus = static_cast<int>(chunk.size());
    keepReceived(texterecu, chunk);
    if (m_network) {
        keepReceived(texteecho, chunk);
    }
    if (m_window.recordAndDecode) {
        m_window.recordAndDecode(chunk);
    }
    if (modeterminal == 0 && m_window.automate) {
        m_window.automate();
    }
}

bool Ligne::attendtexte(const std::string& prompt, double seconds)
{
    return waitFor(
        static_cast<std::int64_t>(seconds * 1000.0),
        [&] { return static_cast<std::size_t>(m_line && finsession == 0 ? receive(readSliceMs) : 0); },
        [&] { return texterecu.find(prompt) != std::string::npos; });
}

} // namespace minitel
