#pragma once

#include "platform/basic/result.h"

#include <cstdint>
#include <string>
#include <string_view>

// Session files: year-long binary files, one per kind, section and slot, in
// which each session date owns a 4-byte column (its cell) running down every
// row: four header rows, then the data rows, then an end marker.
namespace state {

// The session-file exchange between the procedures that open, read and write
// a cell. The pair count nbpaires is the section's (state::definitionsection),
// the slot is state::seance's and the Coucou flag state::fusion's.
struct FichierSeance
{
    std::string basefichier; // kind, round and section: "INS2", "RES13", "EXPE", "XCH"
    int etatfichier = 0;     // 0 opened, 1 missing, 2 empty or reset cell
    int codeseance = 0;      // event code of the header
    std::string lettretype;  // kind letter "2", "P", "I", "S" of the last header read
    int marqueentete = 0;    // 1 when the last header read carried 1000 + code
    long positionfin = 0;    // last data cell written; the end marker goes one row below
};

extern FichierSeance fichierseance;

} // namespace state

namespace lesfichiers {

// The value that ends the data rows of a cell, twice.
constexpr int endMarker = 12345;
// Registration cells count 1000 in their header.
constexpr int registrationCount = 1000;

// The width of a session-file row: a 4-byte cell for each of the 60 dates
// a slot's file holds in a year.
inline constexpr int sessionRowBytes = 240;
// The rows of the two-year expert-points files: two years side by side,
// odd years in the first half, even years in the second.
inline constexpr int twoYearRowBytes = 2 * sessionRowBytes;

// The kinds of the points files, whose names are the kind and the slot's
// two digits: the expert points and the challenge values. File names are
// matched without regard to case, so one spelling serves every caller.
inline constexpr char expertPointsKind[] = "EXPE";
inline constexpr char challengeKind[] = "XCH";

// The kinds of a section's files, whose base names are the kind, the
// marathon round (none outside a marathon) and the section: its scores and
// definition, and its registrations.
inline constexpr char scoresKind[] = "RES";
inline constexpr char registrationsKind[] = "INS";

// Base name of a section's file: kind & round & section ("RES13" for the
// scores of section 3 in round 1, "INS2" for the registrations of section 2).
std::string sectionBase(std::string_view kind, std::string_view tour, std::string_view section);

// Row width: sessionRowBytes, or twoYearRowBytes with doublepas = 1.
int rowWidth(int doublepas);

// The row mode (doublepas) a kind of session file is laid out in: 1 for the
// expert-points files "EXPE", 0 for every other kind. Cell reads and writes
// take it from the file's kind, so that no mode left behind by another
// procedure moves them.
int rowModeOf(const std::string& basefichier);

// 1-based byte position of row r (0 = first header row) of the cell whose
// first row is at posseance.
std::int64_t cellRow(int posseance, int row, int doublepas);

// The file name of a kind and slot: basefichier and the slot's two digits.
std::string sessionFileName(const std::string& basefichier, int numseance);

// The header of a cell as stored.
struct CellHeader
{
    std::string marker; // "OKOK" valid, "RAZ0" reset, anything else empty
    std::string year;   // 4 characters
    std::string day;    // 2 characters
    std::string month;  // 2 characters
    int code = 0;
    int count = 0;
};

// The header of the cell at posseance as a whole file's bytes hold it, in
// rows of the width of doublepas (bytes past the end read as zeros).
CellHeader headerIn(std::string_view image, int posseance, int doublepas);

// Writes a header into a whole file's bytes at the cell at posseance, as
// the cell writers put it on the disk (text blank-padded, numbers 16-bit);
// the bytes grow with zero bytes up to it. A code or count beyond 16 bits
// is refused (Code::ValueTooLarge naming `file`) and nothing is written.
platform::Status putHeaderIn(std::string& image, int posseance, int doublepas, const CellHeader& header,
                             std::string_view file);

// The header written for a date DD/MM/YYYY.
CellHeader headerFor(const std::string& dateseance, int code, int count);

// The header of a reset cell: "RAZ0" and a blank date, code and count 0.
CellHeader resetHeader();

// What a header says, applied to the exchange: the header's date becomes
// dateseance; with a month "01".."12" the code and count go to codeseance
// (registration cells) or the pair count, with the 1000 mark and kind letter.
struct HeaderMeaning
{
    std::string dateseance;
    bool monthValid = false;
    bool registration = false; // count 1000 or more: the count is not a pair count
    int code = 0;              // code without its 1000 mark
    int marqueentete = 0;
    std::string lettretype; // empty when the code names no kind
};
HeaderMeaning interpretHeader(const CellHeader& header);

// Whether a cell's header holds a session ("OKOK") of the date DD/MM/YYYY.
bool holdsSessionOf(const CellHeader& header, const std::string& dateseance);

// The count written in a header: nbpaires, plus coucou for "EXPE" files.
int headerCount(const std::string& basefichier, int nbpaires, int coucou);

} // namespace lesfichiers
