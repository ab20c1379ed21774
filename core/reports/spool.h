#pragma once

#include "core/prompt/promptstate.h"

#include "platform/basic/result.h"

#include <string>
#include <string_view>
#include <vector>

// The report spool "AFFICH": every report is written there line by line at a
// fixed page width, then shown in the viewer or sent to the printer. Lines are
// single bytes (Windows-1252 letters and the OEM box bytes) ended by CRLF.
// The lines gather in memory and reach the file whole when the spool is
// closed (fermeaffich, which every reader's way goes through), in one
// whole-file write: "AFFICH" holds the last whole document, never an empty
// or a half-written one, whatever cuts the program or fills the disk.
namespace state {

// The report being written, where it goes, and the file the viewer and the
// printer read.
struct Spool
{
    std::string ligneimpr;             // the line being built
    int largeurpage = 80;              // page width: 80, or 91 / 107 for wide reports
    std::string destination = "ecran"; // "ecran" the viewer, "impri" the printer
    int margegauche = 0;               // blanks before a box line
    int margedroite = 0;               // columns taken off a box line
    int ajustlargeur = 0;              // columns added to a box line (signed)
    double sanssaut = 0;               // not 0: a box line is written without its line end
    int modetransfert = 0;             // 1 while reports are made for the results transfer
    int calculfait = 0;                // 1 = results computed and recorded
    std::string presidence;            // footer names, from the options file
    std::string organisation;
    std::string piedhtml;               // the footer kept for the HTML page
    std::string fichiervisu = "affich"; // "affich" the spool, "aide" the help file
    long long rubriqueaide = 1;         // byte position (from 1) of the first help text line
    int imprimantepreparee = 0;         // 1 = the caller set up the printer and printed a header
    int modeetiquettes = 0;             // 1 while the address-label menu runs
    double modetickets = 0;             // 1 while the gift-ticket table is produced
    // The spool holds address labels: the first line of each row of labels
    // among the lines of a sheet, counted from 0. Opening the spool empties it.
    std::vector<int> labelRowLines;
};

extern Spool spool;

} // namespace state

namespace divers {

// The spool's name as written; readers may name it "affich".
inline constexpr std::string_view spoolFileName = "AFFICH";

// --- Pure line builders ---------------------------------------------------

// A line of exactly `width` bytes: cut, or padded with blanks.
std::string pageLine(std::string_view text, int width);
// The same line added at the end of out.
void appendPageLine(std::string& out, std::string_view text, int width);

// Where a box line stands and how wide it is.
struct BoxLayout
{
    int largeurpage = 80;
    int margegauche = 0;
    int margedroite = 0;
    int ajustlargeur = 0;
};

// The bytes of a box line of a kind: 1 top (218 / 191), 2 middle (195 / 180),
// 3 bottom (192 / 217), with byte 196 between the corners; empty for any
// other kind. A width that leaves no room between the corners gives just the
// corners.
std::string boxLine(int kind, const BoxLayout& layout);

// The text right-aligned in n columns: n blanks then the text, keeping the
// last n bytes (a longer text loses its first bytes).
std::string rightAlign(std::string_view text, int n);
// The same columns added at the end of out.
void appendRightAligned(std::string& out, std::string_view text, int n);
// A number as a report cell shows it: digits with a minus sign when
// negative, no leading blank.
std::string numberText(double value);

// The mark written after a rank (byte 248, a degree sign in the printer's OEM
// set). The spool and the transfer files keep it as it is.
inline constexpr char rankMarkByte = static_cast<char>(248);

// A report line as a person reads it, on screen, on paper or on the web
// page: the rank mark becomes the Windows "°" (byte 176), which the Windows
// set would otherwise draw as "ø".
std::string readableLine(std::string_view line);

// The footer line: "PRESIDENCE : " and the president's name, blanks up to
// the organiser, then "ORGANISATION : " and the organiser's name; each part
// only when its name sorts after "A". With no president the organiser's part
// is added to `line` (what the report's line held).
std::string footerLine(std::string line, std::string_view presidence, std::string_view organisation);

// --- Procedures over the shared state ---------------------------------------

// Starts the spool afresh: decides `destination` ("impri" when the answer
// letter is "I" or the whole help is to be printed, otherwise "ecran"),
// empties `lettre` and starts an empty document; "AFFICH" keeps the last
// one until the spool is closed. Fails when a folder stands at the name.
platform::Status ouvreaffich();

// Writes `ligneimpr` at the page width, then empties it.
void imprligne();
// A line of `largeurpage` blanks.
void lignevide();
// An empty line (no characters at all).
void sautligne();
// A box line of a kind (see boxLine), at the box margins of the state;
// with `sanssaut` not 0 the line is left open for the report to continue.
void ligne(int kind);
// Replaces value by its text right-aligned in n columns.
void cadredroite(std::string& value, int n);
// The footer: the names from the options file, then the line is written, or
// kept in `piedhtml` (and left in `ligneimpr`) while reports are made for the
// results transfer.
void piedpage();

// Writes raw bytes to the spool (a report continuing a line left open by
// ligne). No line end is added.
void spoolPrint(std::string_view bytes);
// Sends the finished spool (or the help file named by `fichiervisu`) on:
// to the printer driver when `destination` is "impri", to the viewer when
// "ecran". A spool that failed to be written is reported instead.
void sortie();

// Writes the document to "AFFICH", whole, and closes the spool; the readers
// open it by name. Nothing when the spool is not open.
void fermeaffich();
// The first failure since ouvreaffich (a folder at the name, or writing the
// document), so that a report never shows or prints a spool that lost
// lines; it covers the writing once the spool is closed.
platform::Status spoolStatus();

} // namespace divers
