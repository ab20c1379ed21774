#pragma once

#include "core/session/sectionstate.h"
#include "platform/basic/result.h"

#include <string>
#include <vector>

// The frequency tables: board by board, every distinct result with its
// North-South matchpoints and the number of tables that obtained it. Printed
// as a grid of boards side by side, or written as the ".FRE" file of the
// results transfer.
namespace frequence {

// One distinct result of a board.
struct FrequencyEntry
{
    double matchpoints = 0; // North-South matchpoints, a multiple of 1/2
    int count = 0;          // lines that obtained it
    int score = 0;          // score in points, + North-South / - East-West
};

// What the table is built from: the merged arrays after a matchpoint
// computation.
struct FrequencyInput
{
    const state::TableRencontres& movement;
    const state::TableScores& scores;
    const state::TableResultats& results;
    int boards = 0; // maxdonnes
    int lines = 0;  // decalageligne
};

// Entry b (1 to boards) lists board b's distinct results in decreasing order
// of matchpoints; entry 0 is empty. Lines not played or carrying an arbiter
// code are left out, and so is a value that is not a multiple of 1/2.
std::vector<std::vector<FrequencyEntry>> frequencyTable(const FrequencyInput& input);

// A number as the transfer files write it: no blank, a minus sign when
// negative, no zero before the point of a value below 1 (".5"), no decimal
// part for a whole number.
std::string transferNumber(double value);

// The ".FRE" file: the line base + ":", then one line per board and
// distinct result: board:top:score in tens:NS matchpoints:EW matchpoints:count:
std::vector<std::string> frequencyFileLines(const std::string& base,
                                            const std::vector<std::vector<FrequencyEntry>>& table,
                                            const platform::basic::Array1<double>& topdonne);

// The printed grid, in bands of five boards side by side (15 columns each);
// `onlyBoard` above 0 prints that board alone. Lines are not yet cut to the
// page width.
std::vector<std::string> frequencyGrid(const std::vector<std::vector<FrequencyEntry>>& table,
                                       const platform::basic::Array1<double>& topdonne, int onlyBoard);

// The board to print alone for an answer of the question "DONNES TOUTES ou
// N°": its numeric value when it names a board of the session, 0 for all.
int chosenBoard(const std::string& choixdonnes, int boards);

// The frequency tables of the current computation: in transfer mode the
// ".FRE" file of the transfer base, otherwise the two questions (screen or
// printer, all boards or one) and the grid in the spool. Returns when the
// director leaves with Echap or after the output.
void menufreq();

// Builds the table and writes the file (transfer mode) or the grid and
// shows or prints it.
platform::Status calcfreq();

} // namespace frequence
