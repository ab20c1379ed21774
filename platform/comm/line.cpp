/*
 * Opens the byte lines, serial or TCP, by passing each request to a separately loaded library. A
 * port number becomes a device path to open and a label for errors; the naming function, when one
 * is installed, decides the path.
 */
#include "platform/comm/line.h"

#include "platform/comm/lines_p.h"
#include "platform/system/library_p.h"

#include <utility>

namespace platform::comm {

namespace {

std::function<std::string(int)>& naming()
{
    static std::function<std::string(int)> installed;
    return installed;
}

std::string portLabel(int portNumber)
{
    return "COM" + std::to_string(portNumber);
}

// The lines' library, loaded on the first call; null when it cannot be, the
// reason then in `why`.
const detail::LineApi* lineApi(std::string& why)
{
    return system::detail::platformLibraryApi<detail::LineApi>(detail::lineLibraryFile, detail::lineLibraryEntry, why);
}

} // namespace

std::string serialPortDevice(int portNumber)
{
    // Asked anew at each call, so a replacement applies from the next opening. Without one, port 3
    // gives "/dev/ttyS2".
    if (naming()) {
        return naming()(portNumber);
    }
    return "/dev/ttyS" + std::to_string(portNumber - 1);
}

void setSerialPortNaming(std::function<std::string(int)> replacement)
{
    naming() = std::move(replacement);
}

Result<std::unique_ptr<Line>> openSerialLine(int portNumber)
{
    std::string why;
    const detail::LineApi* api = lineApi(why);
    // A library that cannot be loaded is reported like a port that cannot be opened, with the
    // reason lineApi() left in `why`.
    if (api == nullptr)
        return makeError(Error::Code::NotReady, portLabel(portNumber) + ": " + why);
    return api->openSerial(serialPortDevice(portNumber), portLabel(portNumber));
}

Result<std::unique_ptr<Line>> openTcpLine(const std::string& host, int port, int timeoutMs)
{
    std::string why;
    const detail::LineApi* api = lineApi(why);
    // Refused, as for a failed connection, so callers meet one code for both.
    if (api == nullptr)
        return makeError(Error::Code::Refused, "connexion: " + why);
    return api->openTcp(host, port, timeoutMs);
}

} // namespace platform::comm
