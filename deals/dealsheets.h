#pragma once

#include "deals/dealstate.h"

#include <string>

namespace platform::print {
class Printer;
} // namespace platform::print

// The printed sheets of the deal set, sent straight to the printer: match
// sheets (format "F": two boards a landscape page, each with an empty
// traveller of 15 rounds), deal sheets (any other format: six boards a
// landscape page, with cut lines between the rows) and the committee's
// sheets (two boards a portrait page, at the places of the committee's
// printed form). The same pages are printed once for each section.
namespace deals {

// What to print: boards and sections, both ranges inclusive. Boards outside
// 1 to 64 are left out (the set holds no more); an empty range prints
// nothing.
struct SheetRange
{
    int firstBoard = 1;
    int lastBoard = 24;
    int firstSection = 1;
    int lastSection = 1;
};

// Prints the match or deal sheets of the set, everything but the cut lines
// shifted right by shiftMillimetres (negative: to the left). The document
// is left open for the caller to end.
void printMatchSheets(platform::print::Printer& printer, const state::TableDonnes& set, const SheetRange& range,
                      const std::string& format, int shiftMillimetres);

// The shifts in whole millimetres that keep both boards of a match sheet
// ("F") or deal sheet (any other format) on the paper, within the -30 to 30
// the screen allows.
struct ShiftRange
{
    int least = 0;
    int most = 0;

    bool holds(int millimetres) const { return millimetres >= least && millimetres <= most; }
};
ShiftRange shiftRangeOnPaper(const std::string& format);

// The director's message for a shift outside the range.
std::string shiftRefusedText(const ShiftRange& range);

// Prints the committee sheets: each board with the session number, the
// section's letter (A for section 1) and its number, twice, then its dealer
// and vulnerability and the four hands with their cards written together.
// The document is left open.
void printCommitteeSheets(platform::print::Printer& printer, const state::TableDonnes& set, const SheetRange& range,
                          const std::string& session);

// A holding with its cards written together, after one blank (" AR9"; a
// void is " ").
std::string compactHolding(const std::string& holding);

// Prints a suit's glyph at the printer's position, without ending the line,
// and leaves the printer in "arial".
void printSuitGlyph(platform::print::Printer& printer, int suit);

} // namespace deals

namespace geneimpridonne {

// The match sheets ("F") or deal sheets ("D") of the print range and format
// of the generator screen, on the printer; the range stops at the set's last
// board. A printer that fails is told to the director.
void imprimatch();
// The committee sheets ("C") of the print range and session, in the same way.
void impricomite();

} // namespace geneimpridonne
