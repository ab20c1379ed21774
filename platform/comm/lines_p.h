#pragma once

// Private to platform/comm: the serial and TCP lines are built over Qt's
// SerialPort and Network modules in a loadable library of their own
// (linesqt.cpp), loaded the first time a line is opened: those modules
// bring their own libraries (Kerberos, the proxy resolver, udev, ...) that
// the program would otherwise load at every start for a feature most
// evenings never use.

#include "platform/basic/result.h"
#include "platform/comm/line.h"

#include <memory>
#include <string>

namespace platform::comm::detail {

struct LineApi
{
    // The serial device at 1200 baud 7E1 (as openSerialLine says); its
    // errors are named by `label`.
    Result<std::unique_ptr<Line>> (*openSerial)(const std::string& device, const std::string& label);
    Result<std::unique_ptr<Line>> (*openTcp)(const std::string& host, int port, int timeoutMs);
};

// The file of the loadable library and its entry point, which returns the
// library's LineApi.
inline constexpr const char* lineLibraryFile = "libplatform_lines.so";
inline constexpr const char* lineLibraryEntry = "bridgeclubLineApi";

} // namespace platform::comm::detail
