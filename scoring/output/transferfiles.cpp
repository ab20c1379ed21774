#include "scoring/output/transferfiles.h"

#include "platform/files/fileops.h"

namespace frequence {

platform::Status writeTransferFile(const std::string& name, const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return platform::files::writeWholeFile(name, bytes);
}

} // namespace frequence
