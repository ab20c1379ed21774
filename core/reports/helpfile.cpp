#include "core/reports/helpfile.h"

#include "platform/files/fileops.h"
#include "platform/text/codepage.h"

#include <cstddef>

namespace divers {

namespace detail {
extern const unsigned char helpTextUtf8[];
extern const std::size_t helpTextUtf8Size;
} // namespace detail

std::string shippedHelpFile()
{
    const std::string_view utf8(reinterpret_cast<const char*>(detail::helpTextUtf8), detail::helpTextUtf8Size);
    const std::string bytes = platform::text::fromUtf8(utf8, platform::text::CodePage::Windows1252);
    std::string crlf;
    crlf.reserve(bytes.size() + bytes.size() / 40);
    for (char c : bytes) {
        if (c == '\r')
            continue;
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return crlf;
}

platform::Status installHelpFile()
{
    if (platform::files::exists(helpFileName, platform::files::EntryKinds::FilesAndFolders))
        return platform::Status::success();
    return platform::files::writeWholeFile(helpFileName, shippedHelpFile());
}

} // namespace divers
