#include "platform/comm/dialup.h"

#include "tests/support/fakenmcli.h"

#include <gtest/gtest.h>

using platform::comm::DialRequest;
using platform::comm::dialUpService;

namespace {

DialRequest requestFor(const std::string& connection)
{
    DialRequest request;
    request.entry = "X";
    request.systemConnection = connection;
    request.number = "0860123456";
    request.user = "club";
    request.password = "s3cret";
    return request;
}

} // namespace

// The command line of nmcli is readable by every user of the PC: only the
// name of one of NetworkManager's connections goes there.
TEST(SystemDialUp, BringsUpOnlyAKnownConnection)
{
    struct Row
    {
        const char* name;
        std::string connection;
        bool dialled;
        std::string received;
    };
    const Row rows[] = {
        {"a connection of NetworkManager", "clubnet", true,
         "-t\n-f\nNAME\nconnection\nshow\n--\nconnection\nup\nid\nclubnet\n--\n"},
        {"a name with a colon, escaped in the list", "club:net", true,
         "-t\n-f\nNAME\nconnection\nshow\n--\nconnection\nup\nid\nclub:net\n--\n"},
        {"a password taken by a damaged line", "acces_X_motdepasse = s3cret", false,
         "-t\n-f\nNAME\nconnection\nshow\n--\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeNmcli nmcli({"clubnet", "club\\:net", "Wired connection 1"});
        const platform::Status dialled = dialUpService().dial(requestFor(row.connection));
        EXPECT_EQ(dialled.ok(), row.dialled);
        EXPECT_EQ(nmcli.received(), row.received);
        if (!dialled) {
            EXPECT_EQ(dialled.error().message.find("s3cret"), std::string::npos);
        }
        dialUpService().hangUp();
    }
}

TEST(SystemDialUp, RefusedConnectionIsAFailedDial)
{
    FakeNmcli nmcli({"clubnet"}, false);
    EXPECT_FALSE(dialUpService().dial(requestFor("clubnet")));
    dialUpService().hangUp();
    EXPECT_EQ(nmcli.received().find("down"), std::string::npos) << "nothing was brought up, nothing is taken down";
}
