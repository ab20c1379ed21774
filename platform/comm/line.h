#pragma once

#include "platform/basic/result.h"

#include <functional>
#include <memory>
#include <string>

// A byte line to the Minitel network: a serial port with the modem on it
// (1200 baud, 7 data bits, even parity, 1 stop bit), or a TCP connection to
// the Minitel gateway. Reads never block longer than asked, so the caller
// keeps its own time-outs.
namespace platform::comm {

class Line
{
public:
    virtual ~Line() = default;
    // Sends the bytes as they are.
    virtual Status write(const std::string& bytes) = 0;
    // What arrived since the last read; waits up to waitMs for the first byte
    // when nothing is there yet (0: only what is already there).
    virtual std::string read(int waitMs) = 0;
    virtual void close() = 0;
};

// Opens serial port number n (1..8) at 1200 baud, 7E1, no flow control,
// RTS raised. A device that refuses the parity or the data bits (a
// pseudo-terminal) is kept as it is; received bytes are masked to 7 bits.
// The error names the port by its number.
Result<std::unique_ptr<Line>> openSerialLine(int portNumber);

// The device of serial port n: "/dev/ttyS0" for port 1, and so on. Tests
// install their own naming; an empty function goes back to this one.
std::string serialPortDevice(int portNumber);
void setSerialPortNaming(std::function<std::string(int portNumber)> naming);

// Connects to host:port within timeoutMs. The error names neither the host
// nor the port (the gateway's address is a setting that is not shown).
Result<std::unique_ptr<Line>> openTcpLine(const std::string& host, int port, int timeoutMs);

} // namespace platform::comm
