#pragma once

#include "platform/basic/result.h"

#include <string>
#include <string_view>

// The transfer base name that names the session's results files (the HTML
// page, the frequency, route-sheet and ranking files) and heads every block
// of the Minitel transfer file: the club's Minitel code, "A" or "S" for an
// afternoon or evening session and the day of the month ("123A07").
namespace state {

struct TransfertMinitel
{
    std::string codeminitel;          // the club's Minitel code (options, 3 characters)
    std::string codesimultane;        // the simultaneous event's code (options, 6 characters)
    std::string typetransfertminitel; // "R", "T", "S", "C" or "A"
    std::string nombloc;              // the block being written ("ts1", "t1", "cl1", ...)
    std::string lettreseance;         // "A" afternoon, "S" evening
    std::string basetransfert;        // the base name; empty when the code cannot name a file
    std::string entetebloc;           // the header of the block `nombloc`
};

extern TransfertMinitel transfertminitel;

} // namespace state

namespace minitel {

// Whether a code may become part of a file name: 1 to `length` letters or
// digits, exactly `length` when `exact`. Anything else (a dot, a slash, a
// blank) could name a file outside the data folder or none at all.
bool isFileNameCode(std::string_view code, std::size_t length, bool exact);

// "A" for an odd (afternoon) slot, "S" for an even (evening) one.
std::string sessionLetter(int numseance);

// The base name of a club transfer: the Minitel code (exactly three
// letters or digits), the session letter and the first two characters of
// the date DD/MM/YYYY; for a simultaneous transfer (type "S") the event's
// code instead (up to six letters or digits, trailing blanks dropped).
// Fails, naming the code, when the code is not of that form.
platform::Result<std::string> transferBaseName(std::string_view codeminitel, int numseance, std::string_view dateseance,
                                               bool simultaneous, std::string_view codesimultane);

// The block header: EOT CR for a team event, then SOH, the base name, the
// block name, LF and "//   ".
std::string blockHeader(std::string_view base, std::string_view blockName, bool teams);

// Sets lettreseance, basetransfert and entetebloc from the shared state.
// A code that cannot name a file leaves basetransfert empty and returns the
// error, so that no results file is written under it.
platform::Status enteteminif();

} // namespace minitel
