#include "platform/comm/line.h"

#include "tests/support/fakemodem.h"
#include "tests/support/loopbackservice.h"

#include <gtest/gtest.h>

#include <string>

using platform::comm::openSerialLine;
using platform::comm::openTcpLine;
using platform::comm::setSerialPortNaming;

namespace {

// Reads until `wanted` bytes have come or about two seconds have passed.
std::string readAtLeast(platform::comm::Line& line, std::size_t wanted)
{
    std::string got;
    for (int slice = 0; slice < 40 && got.size() < wanted; ++slice) {
        got += line.read(50);
    }
    return got;
}

} // namespace

TEST(SerialLine, TalksToAModemOnAPseudoTerminalAndMasksTheEighthBit)
{
    FakeModem modem;
    ASSERT_FALSE(modem.device().empty());
    setSerialPortNaming([&](int number) { return number == 3 ? modem.device() : "/nonexistent/port"; });
    auto line = openSerialLine(3);
    ASSERT_TRUE(line.ok()) << line.error().message;
    ASSERT_TRUE(line.value()->write("ATZ\r").ok());
    EXPECT_EQ(readAtLeast(*line.value(), 6), "\r\nOK\r\n");
    modem.send("\xC1\x0C");
    EXPECT_EQ(readAtLeast(*line.value(), 2), "A\x0C");
    setSerialPortNaming({});
}

TEST(SerialLine, AMissingPortIsNamedByItsNumber)
{
    setSerialPortNaming([](int) { return std::string("/nonexistent/port"); });
    auto line = openSerialLine(5);
    ASSERT_FALSE(line.ok());
    EXPECT_EQ(line.error().message.rfind("COM5", 0), 0u) << line.error().message;
    setSerialPortNaming({});
}

TEST(TcpLine, ReceivesEverySegmentAndSends)
{
    LoopbackService service({"Tap", "ez x/F", "in"});
    auto line = openTcpLine("127.0.0.1", service.port(), 2000);
    ASSERT_TRUE(line.ok()) << line.error().message;
    EXPECT_EQ(readAtLeast(*line.value(), 12), "Tapez x/Fin");
    ASSERT_TRUE(line.value()->write("DORFI").ok());
    for (int slice = 0; slice < 40 && service.received().size() < 5; ++slice) {
        line.value()->read(50);
    }
    EXPECT_EQ(service.received(), "DORFI");
}

TEST(TcpLine, ARefusedConnectionIsAnError)
{
    int port = 0;
    {
        LoopbackService closed({});
        port = closed.port();
    }
    auto line = openTcpLine("127.0.0.1", port, 2000);
    EXPECT_FALSE(line.ok());
}
