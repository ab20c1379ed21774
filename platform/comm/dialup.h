#pragma once

#include "platform/basic/result.h"

#include <functional>
#include <string>
#include <vector>

// Dial-up (remote access) connections of the PC: the modems, the entry made
// for a connection, dialling it and hanging up. On this system the internet
// connection belongs to the system: dialling brings up the NetworkManager
// connection a preset names (through nmcli, with an argument list), and with
// none named the line is taken as already connected. Tests install a fake.
namespace platform::comm {

// A device of the remote-access service: its type ("modem", ...) and name.
struct DialDevice
{
    std::string type;
    std::string name;
};

// What one dial needs. The user name and password are for the service's own
// entry; they are never written to a log or a message.
struct DialRequest
{
    std::string entry;            // the entry's name (the preset letter)
    std::string systemConnection; // the NetworkManager connection to bring up; empty: already connected
    std::string number;           // the number as dialled, prefix included
    std::string user;
    std::string password;
};

class DialUpService
{
public:
    virtual ~DialUpService() = default;
    virtual std::vector<DialDevice> devices() = 0;
    // Creates or refreshes the entry on a device.
    virtual Status writeEntry(const std::string& entry, const std::string& number, const DialDevice& device) = 0;
    // Returns once the line is up or the dial has failed.
    virtual Status dial(const DialRequest& request) = 0;
    // Hangs up every connection this program brought up.
    virtual void hangUp() = 0;
    virtual void deleteEntry(const std::string& entry) = 0;
    virtual int activeConnections() = 0;
};

// The service in use: the system's unless a test installed its own.
DialUpService& dialUpService();
// nullptr goes back to the system's.
void installDialUpService(DialUpService* service);

// The number of dial-up connections active now.
int activeDialUpConnections();

// Replaces the system's count (tests); an empty function goes back to it.
void setDialUpCounter(std::function<int()> counter);

} // namespace platform::comm
