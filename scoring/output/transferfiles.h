#pragma once

#include "platform/basic/result.h"

#include <string>
#include <vector>

// The text files of the results transfer (frequencies, route sheets, ranking
// and licence files) are written whole: lines ended by CR LF, through a
// temporary file renamed over the old one, so that an upload never takes a
// half-written file.
namespace frequence {

platform::Status writeTransferFile(const std::string& name, const std::vector<std::string>& lines);

} // namespace frequence
