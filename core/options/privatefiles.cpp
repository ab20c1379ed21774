#include "core/options/privatefiles.h"

#include "core/reports/reportfailure.h"

#include "platform/basic/resets.h"
#include "platform/files/fileops.h"

#include <set>
#include <string>

namespace options {

namespace {

// The files whose privacy could not be set, told once a run.
std::set<std::string> g_toldFiles;
[[maybe_unused]] const bool g_toldFilesEnrolled
    = platform::basic::enrolGlobal(g_toldFiles, "core/options/privatefiles.cpp g_toldFiles");

} // namespace

void tellWhenNotPrivate(const platform::files::NumberedFile& file)
{
    const platform::Status& privacy = file.privacyStatus();
    if (privacy.ok() || !g_toldFiles.insert(file.path()).second)
        return;
    divers::reportFailure("LE FICHIER " + file.name() + " RESTE LISIBLE PAR LES AUTRES UTILISATEURS", privacy.error());
}

void protectConnectionSettings()
{
    if (!platform::files::exists(connectionSettingsFile))
        return;
    platform::files::NumberedFile file;
    // A file that cannot be opened is told by the transfer that reads it.
    if (file.open(connectionSettingsFile, platform::files::OpenMode::Input, platform::files::Privacy::OwnerOnly))
        tellWhenNotPrivate(file);
}

} // namespace options
