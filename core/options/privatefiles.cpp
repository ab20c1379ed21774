#include "core/options/privatefiles.h"

#include "core/reports/reportfailure.h"

#include "platform/files/fileops.h"

#include <set>
#include <string>

namespace options {

namespace {

std::set<std::string>& toldFiles()
{
    static std::set<std::string> told;
    return told;
}

} // namespace

void tellWhenNotPrivate(const platform::files::NumberedFile& file)
{
    const platform::Status& privacy = file.privacyStatus();
    if (privacy.ok() || !toldFiles().insert(file.path()).second)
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
