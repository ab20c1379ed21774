#pragma once

#include "platform/basic/result.h"

#include <string>

// The Minitel transfer file of the session, built from its stored results,
// its registrations and the printed ranking.
namespace state {

// What the Minitel transfer screen chose for the file.
struct EnvoiMinitel
{
    int simultane = 0;                 // 1: the results of a simultaneous event
    std::string typetransfert = "FFB"; // "FFB" or "REG": "REG" sends no ranking
    std::string motdepassetransfert;   // the club's transfer password
    std::string sectionsimultane;      // the first section's number in the simultaneous event
    int nbclassements = 1;             // rankings of the session, 1 or 2
};

extern EnvoiMinitel envoiminitel;

} // namespace state

namespace minitel {

// The transfer file's name. It holds the transfer password: it is readable
// by its owner only and deleted once the transfer ends, whatever the end.
inline constexpr const char* fichierminif = "MINIF";

// Builds "MINIF" for the type state::transfertminitel.typetransfertminitel
// (forced to "S" for a simultaneous event or an options file of the newer
// kind) from the "RES" and "INS" files of the session's sections and the
// ranking lines of the report spool. Fails, with nothing written, when the
// base name cannot be made, the session has 10 sections or more, or a
// ranking is to be sent and the spool cannot be read, holds no ranking or
// holds a figure the ranking block cannot take; the error's message says
// why, in French.
platform::Status creeminif();

// Deletes "MINIF" (nothing happens when it is not there).
void supprimeminif();

} // namespace minitel
