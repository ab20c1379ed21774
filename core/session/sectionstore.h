#pragma once

#include "core/session/sectionstate.h"

#include "platform/basic/result.h"

#include <cstdint>
#include <string>
#include <vector>

// A section's definition, scores and pair adjustments in its "RES" session
// cell: the definition in rows 4 to 10, the scores of every (board, line)
// from row 11, then one adjustment row per line and the end marker.
namespace state {

// What the section loader reads besides the definition. The saver also
// reads state::spool.calculfait: while the results are computed it writes
// nothing.
struct SectionStorage
{
    std::string testpasses = " "; // "P": the loader counts the passed-out scores of each board
};

extern SectionStorage sectionstorage;

} // namespace state

namespace lesfichiers {

// First data row of a definition and of the scores.
constexpr int definitionFirstRow = 4;
constexpr int definitionLastRow = 10;
constexpr int firstScoreRow = 11;
// Tag of a stored Patton value (a 16-bit integer).
constexpr int pattonTag = 2;
// Byte 4 of the row-10 cell when byte 3 holds the relay code.
constexpr char relayCodeTag = 'R';
// A line that the movement does not play on a board is saved with this score.
constexpr int unplayedScore = 12345;

// The score-entry line limits as one stored code: 0 for none,
// 10000 + 100 x limhaute for a high limit below 21, 100 x limbasse for a low
// limit above 1.
int lineLimitCode(int limhaute, int limbasse);

struct LineLimits
{
    int limhaute = 21;
    int limbasse = 1;
};
LineLimits decodeLineLimits(int code);

// Score lines of each board: the larger of the two counts, plus 3 for a team
// movement ("A").
int scoreLines(const state::DefinitionSection& definition);

// Whether a movement letter is of the Howell family as the storage counts it
// ("H", "E", "3", "Z", "F", "M"): its adjustment rows cover every pair.
bool storedAsOneField(const std::string& lettremouvement);

// Adjustment rows after the scores: one per score line, or one per pair for
// the Howell family.
int adjustmentLines(const state::DefinitionSection& definition);

// A field of the definition rows of a RES cell: its row (4 to 10), its first
// byte counted from the date's 4-byte cell (0 to 3), and its width.
struct DefinitionField
{
    int row = 0;
    int offset = 0;
    int width = 0;
};

// The definition rows' field table: the one place where a byte of rows 4 to
// 10 is written down. The loader and the saver read and write through it;
// each field is named as the StoredDefinition member it fills.
namespace definitionfield {

inline constexpr DefinitionField nbdonnes{4, 0, 2};
inline constexpr DefinitionField nbtables{4, 2, 2};
inline constexpr DefinitionField nbeo{5, 0, 2};
inline constexpr DefinitionField donnesparposition{5, 2, 2};
inline constexpr DefinitionField nbpositions{6, 0, 2};
inline constexpr DefinitionField reserved{6, 2, 2};  // written 0
inline constexpr DefinitionField limitCode{7, 0, 2}; // lineLimitCode
inline constexpr DefinitionField modeeo{7, 2, 1};
inline constexpr DefinitionField typeevenement{8, 0, 2};
// The movement letter, then the movement mode.
inline constexpr DefinitionField movement{8, 2, 2};
inline constexpr DefinitionField pattonTagValue{9, 0, 2}; // pattonTag when a Patton value follows
inline constexpr DefinitionField patton{9, 2, 2};
inline constexpr DefinitionField tablerelais{10, 0, 2};
// The relay code, then relayCodeTag.
inline constexpr DefinitionField relay{10, 2, 2};
// Where files of the earlier layout may hold the relay code (see
// relayCodeOf): the whole row-9 cell, the byte after it (the first of the
// neighbouring date's cell), and the whole row-10 cell.
inline constexpr DefinitionField row9Cell{9, 0, 4};
inline constexpr DefinitionField afterRow9Cell{9, 4, 1};
inline constexpr DefinitionField row10Cell{10, 0, 4};

} // namespace definitionfield

static_assert(definitionfield::nbdonnes.row == definitionFirstRow && definitionfield::relay.row == definitionLastRow,
              "the fields fill the definition rows");

// The definition as rows 4 to 10 hold it.
struct StoredDefinition
{
    int nbdonnes = 0;
    int nbtables = 0;
    int nbeo = 0;
    int donnesparposition = 0;
    int nbpositions = 0;
    int reserved = 0;
    int limitCode = 0;
    std::string modeeo = " ";
    int typeevenement = 0;
    std::string lettremouvement = " ";
    std::string modemouvement = " ";
    int pattonTagValue = 0; // row 9 bytes 1-2
    int patton = 0;         // row 9 bytes 3-4
    int tablerelais = 0;
    std::string gueridon = " ";
};

// The definition rows of the cell at posseance, read from the open session
// file (file 1).
StoredDefinition readStoredDefinition();

// The score lines of each board of a stored definition, the stride its
// boards were saved with (as scoreLines of the definition it was saved from).
int scoreLines(const StoredDefinition& stored);

// A data row of a cell, from firstScoreRow on: two 16-bit integers, the
// score and its correction on a score row, the North-South and East-West
// adjustments on an adjustment row.
struct ResultsRow
{
    int first = 0;
    int second = 0;
};

// Data row `row` of the cell at posseance, read from the open session file
// (file 1).
ResultsRow readResultsRow(int row);

// The relay code of a cell: bytes 3-4 of its row-10 cell when they carry the
// code and its tag; otherwise files of the earlier layout, which hold it after
// the row-9 cell (right after the tag when no Patton value was stored, else
// in the next byte, the first of the neighbouring date's cell).
std::string relayCodeOf(const std::string& row9Cell, char byteAfterRow9, const std::string& row10Cell);

// The message listing the passed-out scores of each board (board 1 first).
std::string passMessage(const std::string& section, const std::vector<int>& passesByBoard);

// Whether the saver remembers this definition for its pair count in the
// options file.
bool rememberable(const state::DefinitionSection& definition);

// Loads the current section (tour, section, dateseance at posseance) from its
// "RES" cell: the definition, the movement (through the installed builder),
// the scores at the section's lines and the pair adjustments. A missing file,
// an empty cell or a cell of another date loads an empty section and leaves
// dateseance as the date looked for. With testpasses "P" a message lists the
// passed-out scores. In floppy mode "A" what is read also goes to the stream.
void chargetournoi();

// The title of the message that says a save of the section failed.
inline constexpr char sectionSaveFailedText[] = "ENREGISTREMENT DE LA SECTION IMPOSSIBLE";

// Saves the current section into its "RES" cell: the header always, and with
// 2 pairs or more the definition, the remembered definition, the scores and
// the adjustments. Writes nothing while calculfait is set. In floppy mode "C"
// the definition, scores and adjustments come from the section stream.
platform::Status sauvetournoi();

// How far the typed scores of the current section's stored cell reach: the
// highest board and the highest line (within the section) whose score or
// correction is not empty. Read from the RES cell of dateseance as it stands
// on disk, whatever movement builds the section; 0, 0 when the cell holds no
// section of that date. The session exchange is left as it was.
struct ScoresReach
{
    int board = 0;
    int line = 0;
};
ScoresReach storedScoresReach();

// A score or a correction typed on (board, line) of the stored cell, the
// line within the section: the two values of its row as stored.
struct StoredScore
{
    int board = 0;
    int line = 0;
    int score = 0;
    int correction = 0;
};

// Every typed score of the current section's stored cell, read as
// storedScoresReach reads them: whatever movement builds the section, so
// that the scores of a section whose movement cannot be built are still
// seen. Empty when the cell holds no section of dateseance.
std::vector<StoredScore> storedScores();

} // namespace lesfichiers
