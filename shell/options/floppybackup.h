#pragma once

#include "platform/basic/result.h"

#include <string>
#include <string_view>

// The backup of the club's files to the removable drive "a:", made as one:
// the key holds every file of one backup, never files of two dates. The
// data folder's journal cannot serve (it names no file of the drive, the
// club's own key), so the backup keeps its own list on the key:
//   1. the list ".sauvegarde" names the files, its copies being written;
//   2. each file is copied beside its place, under a hidden name
//      (".fil.007.sauvegarde");
//   3. the list is written again, saying that every copy is written;
//   4. each copy is renamed over its file, then the list is removed.
// Each step is whole by itself (a file written under a temporary name and
// renamed, or a rename). A backup cut before step 3 is forgotten at the next
// start, its copies removed: the key is as before; one cut after it is
// finished then, the copies renamed into place: the key holds the new set.
namespace divers {

// The backup as the director's boxes name it.
inline constexpr std::string_view backupOperation = "LA SAUVEGARDE SUR DISQUETTE";

// Copies the club's player file ("fil." + code), its address file ("add." +
// code) and every "exp*.*" file of the data folder to the removable drive
// "a:", byte for byte under the same names, all of them or none (see
// above); a backup cut earlier is settled first. A missing drive fails with
// Code::NotReady before anything is copied, a folder where a file goes with
// Code::NotAFile. A failure before the copies are all written leaves the
// key as it was; one while they are put in place leaves them to the next
// start.
platform::Status backupClubFiles(const std::string& codeclub);

// At start-up, and before a backup: finishes or forgets a backup cut on the
// drive (see above). Returns what the director is told of it; empty when
// none was cut or the drive is not there.
std::string settleCutBackup();

} // namespace divers
