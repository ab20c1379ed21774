#pragma once

#include "platform/basic/result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The Minitel transfer file "MINIF", over plain data: the blocks a results
// service reads (tournament header "ts1", section results "t1", pair names
// "tp", ranking "cl1"), each a header, a checksum, a body and a terminator,
// placed one after the other from byte 4 of a file of blanks.
namespace minitel {

// Fill size of the file: 3480 blanks per section plus 220.
long fillSize(int nbsections);

// The most sections a transfer file can describe: the tournament header
// holds the section count as one digit.
inline constexpr int mostSections = 9;

// The code sent for one stored score cell (score s, correction c), as three
// characters, left-aligned; nullopt for a line the movement does not play
// (12345). Scores are in tens of points: above 400 send 400, a negative
// value v sends |v| + 500, capped at 899; arbiter codes 7 to 10 send 9xx
// codes built from the corrections (North-South x 200 + East-West).
std::optional<std::string> resultCode(int score, int correction);

// The movement digit of the section descriptor: 1, 0 for a relay "G", 2 for
// East-West mode "R" or "S", 3 for mode "A", 5 for a Howell "H", 8 for "E".
int movementCode(std::string_view gueridon, std::string_view modeeo, std::string_view lettremouvement);

// The 9-byte section descriptor: movement digit, pairs (2, left-aligned),
// boards per round as one character, a blank, rounds (4, left-aligned).
std::string sectionDescriptor(int movement, int nbpaires, int donnesparposition, int nbpositions);

// A player as the names block shows him.
struct MinifPlayer
{
    std::string licence = std::string(7, ' '); // as stored, 7 characters
    std::string name;                          // the club file's 19 characters
};

// The 32-byte names entry of a pair: "first:second", each player by licence
// (when its value is 1 or more) or by the first 10 characters of his name;
// a pair whose first player has no licence and whose second has one starts
// with the second.
std::string pairNamesEntry(const MinifPlayer& first, const MinifPlayer& second);

// The seat of each pair of a Howell (1-based slots of the names area, pair 1
// first) for the letters "H" and "E" and the pair counts the services know;
// empty for any other movement or count.
std::vector<int> howellSeats(std::string_view lettremouvement, int nbpaires);

// One section of the transfer.
struct MinifSection
{
    bool recorded = false; // its results cell was found for the session's date
    int nbpaires = 0;      // pairs of the section (0 when not recorded)
    int nbeo = 0;          // East-West pairs (the last known when not recorded)
    std::string lettremouvement = " ";
    bool howell = false;                                    // ranked as one field: names go by seat
    std::string descriptor;                                 // 9 bytes (recorded sections only)
    std::string codes;                                      // the result codes, 3 bytes each
    std::vector<std::pair<MinifPlayer, MinifPlayer>> pairs; // the names entries' players, entry 1 first
};

// The names area of a section's "tp" block: 2 x nbeo entries one after the
// other, or for a Howell nbpaires entries placed by seat in an area of
// 32 x nbpaires rounded up to even.
std::string namesArea(const MinifSection& section);

// A ranking line of the report (its fields read through the ranking line's
// layout) as a 57-byte "cl1" entry: the rank in 2 columns, the expert
// points whole in 4. For a team the civility and name are those of the
// player whose club number is in the first block.
std::string pairRankingEntry(const std::string& line);
std::string teamRankingEntry(const std::string& line, const std::string& civilite, const std::string& name);

// Why a ranking line cannot go into a "cl1" entry without cutting a figure
// (a rank above 99, points above 9999, a pair's result that does not fit in
// 5 characters even without the decimals' trailing zeros, "-12.33" or
// "-122.50", a team's whole part wider than 4); empty when it fits.
std::string rankingFieldTooWide(const std::string& line, bool teams);

// Everything the file is made of.
struct MinifInput
{
    std::string type;          // "R", "T", "S", "C" or "A" (already forced to "S" when it must be)
    std::string typetransfert; // "FFB" or "REG": "REG" writes no ranking block
    std::string base;          // the transfer base name
    bool teams = false;
    std::string password; // motdepassetransfert
    std::string nomclub;
    std::string nomseance; // the session slot's name in upper case
    std::string nomresponsable;
    int nbsections = 1;
    int decalagesection = 0; // added to the section numbers of the block names
    std::vector<MinifSection> sections;
    // The ranking block.
    int nbpaires = 0; // competitors (pairs, twice the teams)
    int nbclassements = 1;
    std::vector<std::string> rankingEntries; // 57 bytes each, in ranking order
};

// The whole file. Fails, writing nothing, for 10 sections or more.
platform::Result<std::string> buildMinif(const MinifInput& input);

} // namespace minitel
