#pragma once

#include "platform/files/numberedfile.h"

#include <string_view>

// The club's file that holds secrets: the accounts of the outside services.
// Whenever the program opens it, it is made readable by its owner only; when
// that cannot be done (the file belongs to another user) the director is
// told, once a run, without a word of what the file holds. (The options
// file, which holds none, is created readable by its owner only and keeps
// whatever mode the club gives it since.)
namespace options {

// The addresses and accounts of the outside services (see
// transfer/upload/connectionsettings.h).
inline constexpr std::string_view connectionSettingsFile = "connexions.ini";

// Tells the director, once a run, that the file just opened with
// Privacy::OwnerOnly stays readable by other users, and why.
void tellWhenNotPrivate(const platform::files::NumberedFile& file);

// The start-up's part: connexions.ini, when the data folder has one, is
// made private at once rather than at the next transfer.
void protectConnectionSettings();

} // namespace options
