#pragma once

#include "platform/comm/dialup.h"

#include <deque>
#include <string>
#include <vector>

// A remote-access service in memory: the modems it has, the answers of its
// next dials (success when none is queued) and what it was asked.
class FakeDialUp : public platform::comm::DialUpService
{
public:
    FakeDialUp() { platform::comm::installDialUpService(this); }
    ~FakeDialUp() override { platform::comm::installDialUpService(nullptr); }

    std::vector<platform::comm::DialDevice> deviceList;
    std::deque<bool> answers;
    std::vector<platform::comm::DialRequest> dials;
    std::vector<std::string> entries; // "name number device" of each entry written
    std::vector<std::string> deleted;
    int hangUps = 0;
    int connections = 0;

    std::vector<platform::comm::DialDevice> devices() override { return deviceList; }
    platform::Status writeEntry(const std::string& entry, const std::string& number,
                                const platform::comm::DialDevice& device) override
    {
        entries.push_back(entry + " " + number + " " + device.name);
        return {};
    }
    platform::Status dial(const platform::comm::DialRequest& request) override
    {
        dials.push_back(request);
        const bool ok = answers.empty() || answers.front();
        if (!answers.empty())
            answers.pop_front();
        if (!ok)
            return platform::makeError(platform::Error::Code::Refused, "no carrier");
        ++connections;
        return {};
    }
    void hangUp() override
    {
        ++hangUps;
        connections = 0;
    }
    void deleteEntry(const std::string& entry) override { deleted.push_back(entry); }
    int activeConnections() override { return connections; }
};
