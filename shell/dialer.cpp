#include "shell/dialer.h"

#include "core/common/busywait.h"
#include "core/options/optionsfile.h"

#include "platform/comm/dialup.h"

namespace state {

Connexions connexions;

} // namespace state

namespace dialer {

namespace {

void wait(double seconds)
{
    minitel::pause(seconds);
}

} // namespace

std::string dialledNumber(const std::string& prefixe, const std::string& number)
{
    if (prefixe.size() >= 1 && prefixe[0] >= '0' && prefixe[0] <= '9')
        return prefixe.substr(0, 1) + "," + number;
    return number;
}

int modemNumber(int stored)
{
    return stored == 1 || stored == 2 ? stored : 1;
}

void compteconnexions()
{
    state::connexions.nbconnexions = platform::comm::activeDialUpConnections();
}

void numerote(const std::string& number, const std::string& user, const std::string& password)
{
    state::Connexions& c = state::connexions;
    platform::comm::DialRequest request;
    request.entry = c.nomconnexion;
    request.systemConnection = c.connexionsysteme;
    request.number = dialledNumber(options::readText(options::field::prefixe), number);
    request.user = user;
    request.password = password;
    wait(1);
    if (platform::comm::dialUpService().dial(request)) {
        c.relancemodem = 0;
        wait(4);
        return;
    }
    if (c.nbmodems == 2 && c.relancemodem != 1) {
        const int modem = modemNumber(options::readInt(options::field::nummodem));
        options::tellUnsaved(options::writeInt(options::field::nummodem, modem == 1 ? 2 : 1));
        raccroche();
        c.relancemodem = 1;
        return;
    }
    c.relancemodem = 0;
    wait(1);
    raccroche();
    c.erreurligne = 1;
}

void raccroche()
{
    platform::comm::dialUpService().hangUp();
    compteconnexions();
}

} // namespace dialer

namespace creconnect {

std::vector<std::string> listemodems()
{
    std::vector<std::string> modems;
    for (const platform::comm::DialDevice& device : platform::comm::dialUpService().devices())
        if (device.type == "modem" && modems.size() < 2)
            modems.push_back(device.name);
    return modems;
}

void creeconnexion()
{
    state::Connexions& c = state::connexions;
    const std::vector<std::string> modems = listemodems();
    c.nbmodems = static_cast<int>(modems.size());
    const int stored = options::readInt(options::field::nummodem);
    const int modem = dialer::modemNumber(stored);
    if (modem != stored)
        options::tellUnsaved(options::writeInt(options::field::nummodem, modem));
    const bool present = modem <= c.nbmodems;
    c.nommodem = present ? modems[static_cast<std::size_t>(modem - 1)] : std::string();
    c.typemodem = present ? std::string("modem") : std::string();
    // An entry not written is found missing, and told, when the club dials.
    (void)platform::comm::dialUpService().writeEntry(c.nomconnexion, c.numtelephone, {c.typemodem, c.nommodem});
}

} // namespace creconnect
