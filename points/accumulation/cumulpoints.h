#pragma once

#include "platform/basic/result.h"
#include "points/accumulation/accumulation.h"

#include <functional>
#include <string>
#include <vector>

// The accumulation as the points screens run it: the module values and the
// session globals in, the results in the module values, the scratch file
// "pointx", the candidate file "choixt" and the report spool.
namespace gestionpoints {

// Name of the scratch file of the points per player and column, and of the
// list of tournaments offered for a manual choice.
inline constexpr const char* pointxFileName = "pointx";
inline constexpr const char* choixtFileName = "choixt";

// Bytes of one record of "pointx" (14 columns of 2 bytes) and the size the
// file is created with (records 1 to 2142).
constexpr int pointxRecordBytes = 28;
constexpr int pointxMinimumBytes = 60000;

// The bytes of "pointx" for a table of points per record and column;
// refused with ValueTooLarge, naming "pointx", when a value does not fit its
// 16-bit field.
platform::Result<std::string> pointxImage(const std::vector<state::PlayerColumns>& pointx);

// The detail of one player's tournaments as 80-column report lines: four
// entries a line (slot, date, points), each closed by the separator.
std::vector<std::string> detailLines(const std::vector<DetailEntry>& entries, const std::string& separateur);

// The line that totals the detail.
std::string detailTotalLine(int total, const std::string& separateur);

// Whether a printed run of these module values is a federation report,
// whose latest tournament the options file keeps: not a ranking, a gift
// table, a player's recap, a tournament list or a date change.
bool isFederationReport(const state::ModulePoints& m, bool gifts, bool dateChange);

// Runs the accumulation over the module values and the session globals
// (numseance, posseance, mois, modedate, nbjoueurs): see accumulate.
// Whether simultaneous tournaments are left out (suppsimult) is read from
// the options file first. Writes
// "pointx", the new entries of "choixt" in list mode, the detail player's
// lines to the open spool, and puts the rows of the last tournament read in
// inscrits and points. A one-cell run also leaves its tournament's date,
// pairs count and kind in the session globals, as reading its header does.
// A gift table with suppcadeaux = 1 asks leaveOutOfGifts about each
// tournament (the caller's question to the director; true leaves it out);
// without one every tournament counts.
using GiftQuestion = std::function<bool(const std::string& date)>;
void cumulpoints(const GiftQuestion& leaveOutOfGifts = nullptr);

} // namespace gestionpoints
