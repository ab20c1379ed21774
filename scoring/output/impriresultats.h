#pragma once

#include "scoring/output/resultsreport.h"

#include "platform/basic/result.h"

#include <functional>
#include <string>

namespace platform::print {
class Printer;
}

// The results printout over the shared state: the page header on the
// printer, the ranking in the spool, and the session's records (challenge
// rows, expert points, averages) once per full computation.
namespace principal {

// What the printed page header shows above the spool's lines.
struct PageHeader
{
    std::string clubName;    // prefix and club name, 24 points bold
    std::string subtitle;    // 24 points bold
    bool centred = true;     // blank lines above to centre the ranking
    int competitorLines = 0; // (nbtables + nbeo) x nbsections
    bool individual = false;
    bool unique = false;
    int ajustlargeur = 0;
};

// Blank lines that centre a ranking of that many competitor lines on the page.
int centringLines(const PageHeader& header);

// Sets the printer up for the report (portrait, "courier new" 12 points, OEM
// character set) and prints the boxed club heading.
void printPageHeader(platform::print::Printer& printer, const PageHeader& header);

// The right margin of the report: 1 (79-byte lines) on a large screen
// (display scale above 1.5) shown on screen outside transfer and TV use.
int rightMargin(double echellebase, const std::string& destination, int modetransfert, const std::string& lettre);

// The steps that record a session's points: by default the writers of the
// points rows of the session files (lesfichiers::ecriexpe, ecrimoyennes);
// tests install their own, and an empty step goes back to the writer.
struct RecordingSteps
{
    std::function<platform::Status()> ecriexpe;     // expert points of `points` as "EXPE" rows
    std::function<platform::Status()> ecrimoyennes; // the round's average file `nommoyennes`
};
void installRecordingSteps(RecordingSteps steps);

// Reads a player of the club file for the printout (the player file's
// procedure by default; tests install their own).
void installPlayerLookup(PlayerLookup lookup);
// The lookup in use: the installed one, or the club file's reader.
PlayerLookup playerLookup();

// Writes the results report of the ranked results to the spool opened by
// the caller. A failure (an index outside the arrays, a value a cell cannot
// hold, a file that cannot be written) is returned before anything is shown;
// the caller reports it and does not show the spool.
platform::Status impriresultats();

// What the director is told of the ranking lines of the last printout whose
// value no challenge row can hold (beyond 327.67): printed, but left out of
// the challenge.
std::string challengeLeftOutText(int count);

// Once the printout has been shown or printed: tells the director how many
// values were left out of the challenge, if any, once.
void tellChallengeLeftOut();

} // namespace principal
