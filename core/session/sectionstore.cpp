/*
 * Moves the current section between the shared state groups and its cell in the session file, and
 * in floppy mode to or from a text stream as well. Loading opens the file, checks the date,
 * applies the stored definition, has the movement built, then reads scores and adjustments into
 * the arrays; saving writes the same rows in the same order. One row counter runs through the
 * scores and on into the adjustments, so load and save must agree on the line counts. Rows are
 * addressed from posseance, which must be current before a row is read or written.
 */
#include "core/session/sectionstore.h"

#include "core/session/cellcheck.h"
#include "core/prompt/entrees.h"
#include "core/session/dates.h"
#include "core/options/optionsfile.h"
#include "core/session/sessioncells.h"
#include "core/session/sessionfiles.h"
#include "core/reports/spool.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/files/numberedfile.h"
#include "platform/ui/messagebox.h"

#include <algorithm>
#include <cstdlib>

namespace state {

SectionStorage sectionstorage;

} // namespace state

namespace lesfichiers {
namespace {

platform::files::NumberedFile& sessionFile()
{
    return platform::files::fileTable()[sessionFileNumber];
}

platform::files::NumberedFile& floppyStream()
{
    return platform::files::fileTable()[floppyStreamNumber];
}

// Keeps the earliest failure and drops later ones. The next write is an argument, so it is carried
// out even after a failure: a save goes on to its end and still reports what went wrong first.
void keepFirst(platform::Status& first, platform::Status next)
{
    if (first && !next) {
        first = std::move(next);
    }
}

std::int64_t rowAt(int row)
{
    return cellRow(state::datesseance.posseance, row, 0);
}

std::int64_t fieldAt(DefinitionField field)
{
    // The offset may pass the date's own 4-byte cell: afterRow9Cell, at offset 4, reads the first
    // byte of the neighbouring date's cell.
    return rowAt(field.row) + field.offset;
}

int readNumber(DefinitionField field)
{
    return sessionFile().readInt16At(fieldAt(field));
}

std::string readText(DefinitionField field)
{
    return sessionFile().readTextAt(fieldAt(field), field.width);
}

std::string readBytes(DefinitionField field)
{
    return sessionFile().readBytesAt(fieldAt(field), field.width);
}

platform::Status writeNumber(DefinitionField field, int value)
{
    return sessionFile().writeInt16At(fieldAt(field), value);
}

platform::Status writeText(DefinitionField field, const std::string& text)
{
    return sessionFile().writeTextAt(fieldAt(field), text, field.width);
}

// The second number of a data row lies two bytes after the first.
constexpr int secondNumberOffset = 2;

platform::Status writeResultsRow(int row, int first, int second)
{
    platform::Status status = sessionFile().writeInt16At(rowAt(row), first);
    keepFirst(status, sessionFile().writeInt16At(rowAt(row) + secondNumberOffset, second));
    return status;
}

// An empty text becomes a blank, so that a one-character field keeps its width. Without it, an
// empty movement letter followed by mode "U" would put the "U" in the letter's byte.
std::string firstChar(const std::string& text)
{
    return text.empty() ? std::string(" ") : text.substr(0, 1);
}

int sectionNumber(const std::string& section)
{
    return platform::basic::cint(platform::basic::val(section));
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The next number of the section stream (0 when it has none left).
int streamNumber()
{
    const platform::Result<std::string> field = floppyStream().inputField();
    return field ? platform::basic::cint(platform::basic::val(field.value())) : 0;
}

std::string streamText()
{
    const platform::Result<std::string> field = floppyStream().inputField();
    return field ? field.value() : std::string();
}

// Leaves out the line limits, which chargetournoi decodes once the boards per round are accepted.
// nbpaires and section are not part of the stored rows and keep their values.
void applyStored(const StoredDefinition& s, state::DefinitionSection& d)
{
    d.nbdonnes = s.nbdonnes;
    d.nbtables = s.nbtables;
    d.nbeo = s.nbeo;
    d.donnesparposition = s.donnesparposition;
    d.nbpositions = s.nbpositions;
    d.modeeo = s.modeeo;
    d.typeevenement = s.typeevenement;
    d.lettremouvement = s.lettremouvement;
    d.modemouvement = s.modemouvement;
    d.patton = s.patton;
    d.tablerelais = s.tablerelais;
    d.gueridon = s.gueridon;
}

// The order of the fields is the stream's only layout: seven on the first line, six on the second.
// readDefinitionFromStream takes them in this same order, so a change here needs the same change
// there.
void writeDefinitionToStream(const StoredDefinition& s)
{
    using std::to_string;
    floppyStreamLine(to_string(s.nbdonnes) + "," + to_string(s.nbtables) + "," + to_string(s.nbeo) + ","
                     + to_string(s.donnesparposition) + "," + to_string(s.nbpositions) + "," + to_string(s.reserved)
                     + "," + quoted(s.modemouvement));
    floppyStreamLine(quoted(s.modeeo) + "," + to_string(s.typeevenement) + "," + quoted(s.lettremouvement) + ","
                     + to_string(s.patton) + "," + quoted(s.gueridon) + "," + to_string(s.tablerelais));
}

// Even the unused reserved number must be consumed, or every later field would shift by one. A
// stream that runs out gives zeros and blanks. The stream carries no line limits, so d keeps those
// it had.
void readDefinitionFromStream(state::DefinitionSection& d)
{
    d.nbdonnes = streamNumber();
    d.nbtables = streamNumber();
    d.nbeo = streamNumber();
    d.donnesparposition = streamNumber();
    d.nbpositions = streamNumber();
    (void)streamNumber(); // reserved
    d.modemouvement = firstChar(streamText());
    d.modeeo = firstChar(streamText());
    d.typeevenement = streamNumber();
    d.lettremouvement = firstChar(streamText());
    d.patton = streamNumber();
    d.gueridon = firstChar(streamText());
    d.tablerelais = streamNumber();
}

// Only upper bounds are checked; callers count boards and lines from 1.
bool inLines(const platform::basic::Array2<int>& pairs, int board, int line)
{
    return board <= pairs.upper1() && line <= pairs.upper2() && pairs.upper1() >= 0;
}

bool playedOn(int board, int line)
{
    const platform::basic::Array2<int>& pairs = state::tablerencontres.pairens;
    return inLines(pairs, board, line) && pairs(board, line) != 0;
}

// Both sides of a score cell are used, 0 for the correction and 1 for the score, hence the test on
// the third bound.
bool scoreCellExists(int board, int line)
{
    const platform::basic::Array3<int>& scores = state::tablescores.scores;
    return board <= scores.upper1() && line <= scores.upper2() && scores.upper3() >= 1;
}

bool adjustmentExists(int line)
{
    return line <= state::tablescores.equipens.upper() && line <= state::tablescores.equipeeo.upper();
}

// A section number outside the per-section arrays is skipped silently, leaving the entries of the
// other sections as they are.
void setSectionTables(int numsection, const state::DefinitionSection& d)
{
    state::MergeState& m = state::fusion;
    if (numsection < 0 || numsection > m.positionssection.upper()) {
        return;
    }
    m.positionssection(numsection) = d.nbpositions;
    m.nbeosection(numsection) = d.nbeo;
    m.nbtablessection(numsection) = d.nbtables;
}

// Reads the score rows; returns the passes counted per board (index 0 for
// board 1).
std::vector<int> loadScores(int boards, int lines, int& row)
{
    state::TableScores& t = state::tablescores;
    const state::DefinitionSection& d = state::definitionsection;
    // The offset shifts only the array lines. Rows in the cell always start from the section's own
    // first line, so a section merged after others is still read from firstScoreRow.
    const int offset = state::fusion.decalageligne;
    const bool toFloppy = state::tableinscrits.sensdisquette == "A";
    const bool countPasses = state::sectionstorage.testpasses == "P";
    std::vector<int> passes(static_cast<std::size_t>(std::max(boards, 0)), 0);
    for (int b = 1; b <= boards; ++b) {
        for (int l = offset + 1; l <= offset + lines; ++l, ++row) {
            // Rows are stored board by board, with every line of a board before the next board.
            // row advances even for a skipped line: with 24 boards of 7 lines, the scores take
            // rows 11 to 178 and row ends at 179, where the adjustments begin.
            const ResultsRow read = readResultsRow(row);
            const int s = read.first;
            const int c = read.second;
            if (toFloppy) {
                // Sent before the test for unplayed lines, because the receiving saver takes two
                // numbers for every board and line, played or not.
                floppyStreamLine(std::to_string(s) + "," + std::to_string(c));
            }
            // The built movement decides which rows are kept. An unplayed line, normally holding
            // unplayedScore, must not reach the arrays or the pass count.
            if (!playedOn(b, l) || !scoreCellExists(b, l)) {
                continue;
            }
            if (countPasses && s == 0) {
                ++passes[static_cast<std::size_t>(b - 1)];
            }
            t.scores(b, l, 1) = s;
            t.scores(b, l, 0) = c;
            if (s != 0 && b <= t.donnesaisies.upper()) {
                t.donnesaisies(b) = d.limbasse > 1 && l >= d.limbasse ? b + 100 : b;
            }
        }
    }
    return passes;
}

void loadAdjustments(int lines, int row)
{
    state::TableScores& t = state::tablescores;
    const int offset = state::fusion.decalageligne;
    const bool toFloppy = state::tableinscrits.sensdisquette == "A";
    for (int l = offset + 1; l <= offset + lines; ++l, ++row) {
        const ResultsRow read = readResultsRow(row);
        int ns = read.first;
        int ew = read.second;
        // The marker ends the adjustments early when the cell holds fewer rows than the movement
        // calls for. Nothing more goes to the stream then, and a saver reading it takes the
        // missing numbers as 0.
        if (ns == endMarker) {
            break;
        }
        // A value beyond 100 in either direction is taken as no adjustment; 100 and -100
        // themselves are kept. The stream receives the values after this step.
        ns = std::abs(ns) > 100 ? 0 : ns;
        ew = std::abs(ew) > 100 ? 0 : ew;
        if (adjustmentExists(l)) {
            t.equipens(l) = ns;
            t.equipeeo(l) = ew;
        }
        if (toFloppy) {
            floppyStreamLine(std::to_string(ns) + "," + std::to_string(ew));
        }
    }
}

// Whether the section's lines, after those of the sections before it in
// the merge, stay within the lines the merged arrays hold (maxlignes, from
// the options' number of sections).
bool fitsTheMergedLines(const state::DefinitionSection& d, const state::MergeState& m)
{
    return m.decalageligne + adjustmentLines(d) <= m.maxlignes;
}

// Loads an empty section: another date, an empty cell or no file.
void loadNothing(const std::string& wanted)
{
    // The wanted date is put back because chargetournoi clears dateseance before the header is
    // read, and the header may supply another date. Zero counts are what mark the section as
    // empty.
    sessionFile().close();
    state::datesseance.dateseance = wanted;
    state::definitionsection.nbpaires = 0;
    state::definitionsection.nbtables = 0;
    state::definitionsection.nbeo = 0;
}

platform::Status writeDefinitionRows(const state::DefinitionSection& d)
{
    namespace field = definitionfield;
    platform::Status s;
    keepFirst(s, writeNumber(field::nbdonnes, d.nbdonnes));
    keepFirst(s, writeNumber(field::nbtables, d.nbtables));
    keepFirst(s, writeNumber(field::nbeo, d.nbeo));
    keepFirst(s, writeNumber(field::donnesparposition, d.donnesparposition));
    keepFirst(s, writeNumber(field::nbpositions, d.nbpositions));
    keepFirst(s, writeNumber(field::reserved, 0));
    keepFirst(s, writeNumber(field::limitCode, lineLimitCode(d.limhaute, d.limbasse)));
    keepFirst(s, writeText(field::modeeo, firstChar(d.modeeo)));
    keepFirst(s, writeNumber(field::typeevenement, d.typeevenement));
    keepFirst(s, writeText(field::movement, firstChar(d.lettremouvement) + firstChar(d.modemouvement)));
    // The tag is written even when the Patton option is 0. The loader reads the value only under
    // this tag, and rounds nothing back: the option is stored as a whole number.
    keepFirst(s, writeNumber(field::pattonTagValue, pattonTag));
    keepFirst(s, writeNumber(field::patton, platform::basic::cint(d.patton)));
    keepFirst(s, writeNumber(field::tablerelais, d.tablerelais));
    // The relay code goes in the date's own row-10 cell, tagged, so that the
    // neighbouring date's row-9 cell is never touched.
    keepFirst(s, writeText(field::relay, firstChar(d.gueridon) + std::string(1, relayCodeTag)));
    return s;
}

// Zeroed rows make the loader find 0 boards per round and stop before building a movement. Row 10
// loses its relay tag too, and the zero bytes left in row 9 read as no relay.
platform::Status clearDefinitionRows()
{
    platform::Status s;
    for (int row = definitionFirstRow; row <= definitionLastRow; ++row) {
        keepFirst(s, sessionFile().writeBytesAt(rowAt(row), std::string(4, '\0')));
    }
    return s;
}

// The options slot is chosen by the total number of pairs, so definitions with the same total
// replace each other. Call it only when rememberable accepts the definition, since that is where
// the total's range is checked.
platform::Status rememberDefinition(const state::DefinitionSection& d)
{
    const options::RememberedDefinition r = options::rememberedDefinition(d.nbtables + d.nbeo);
    platform::Status s;
    keepFirst(s, options::writeText(r.ok, "OK"));
    keepFirst(s, options::writeInt(r.rounds, d.nbpositions));
    keepFirst(s, options::writeInt(r.boardsPerRound, d.donnesparposition));
    keepFirst(s, options::writeText(r.movementLetter, firstChar(d.lettremouvement)));
    keepFirst(s, options::writeText(r.relayCode, firstChar(d.gueridon)));
    return s;
}

platform::Status saveScores(int lines, int& row)
{
    const state::DefinitionSection& d = state::definitionsection;
    const state::TableScores& t = state::tablescores;
    const int offset = state::fusion.decalageligne;
    const bool fromFloppy = state::tableinscrits.sensdisquette == "C";
    platform::Status status;
    for (int b = 1; b <= d.nbdonnes; ++b) {
        for (int l = offset + 1; l <= offset + lines; ++l, ++row) {
            // These defaults are what a line without an array cell is saved with. Every board and
            // line gets a row, even an unplayed one, because the loader finds rows by counting.
            int s = unplayedScore;
            int c = 0;
            if (fromFloppy) {
                // Score first, then correction, as loadScores sends them. Both are consumed for
                // every row to keep the stream in step.
                s = streamNumber();
                c = streamNumber();
            } else if (scoreCellExists(b, l)) {
                // An unplayed line hides its score behind unplayedScore, but its correction is
                // saved as it stands.
                s = playedOn(b, l) ? t.scores(b, l, 1) : unplayedScore;
                c = t.scores(b, l, 0);
            }
            keepFirst(status, writeResultsRow(row, s, c));
        }
    }
    return status;
}

// Starts at the row where saveScores stopped and leaves row one past the last adjustment, from
// which sauvetournoi works out the end of the data.
platform::Status saveAdjustments(int lines, int& row)
{
    const state::TableScores& t = state::tablescores;
    const int offset = state::fusion.decalageligne;
    const bool fromFloppy = state::tableinscrits.sensdisquette == "C";
    platform::Status status;
    for (int l = offset + 1; l <= offset + lines; ++l, ++row) {
        int ns = 0;
        int ew = 0;
        if (fromFloppy) {
            ns = streamNumber();
            ew = streamNumber();
        } else if (adjustmentExists(l)) {
            ns = t.equipens(l);
            ew = t.equipeeo(l);
        }
        keepFirst(status, writeResultsRow(row, ns, ew));
    }
    return status;
}

} // namespace

ResultsRow readResultsRow(int row)
{
    platform::files::NumberedFile& file = sessionFile();
    return ResultsRow{file.readInt16At(rowAt(row)), file.readInt16At(rowAt(row) + secondNumberOffset)};
}

StoredDefinition readStoredDefinition()
{
    namespace field = definitionfield;
    StoredDefinition d;
    d.nbdonnes = readNumber(field::nbdonnes);
    d.nbtables = readNumber(field::nbtables);
    d.nbeo = readNumber(field::nbeo);
    d.donnesparposition = readNumber(field::donnesparposition);
    d.nbpositions = readNumber(field::nbpositions);
    d.reserved = readNumber(field::reserved);
    d.limitCode = readNumber(field::limitCode);
    d.modeeo = readText(field::modeeo);
    d.typeevenement = readNumber(field::typeevenement);
    const std::string movement = readText(field::movement);
    d.lettremouvement = movement.substr(0, 1);
    d.modemouvement = movement.substr(1, 1);
    d.pattonTagValue = readNumber(field::pattonTagValue);
    // Without the tag, these bytes may hold something else, such as a relay code of the earlier
    // layout, so the option is taken as 0.
    d.patton = d.pattonTagValue == pattonTag ? readNumber(field::patton) : 0;
    d.tablerelais = readNumber(field::tablerelais);
    const std::string after = readBytes(field::afterRow9Cell);
    // Whole cells are passed because the relay code's place depends on the bytes around it. If the
    // byte after row 9 cannot be read, a zero byte stands in and ends up as no relay.
    d.gueridon = relayCodeOf(readBytes(field::row9Cell), after.empty() ? '\0' : after[0], readBytes(field::row10Cell));
    return d;
}

// One code holds one limit, and the high limit wins when both are set. limhaute 12 gives 11200;
// limhaute 21 with limbasse 5 gives 500.
int lineLimitCode(int limhaute, int limbasse)
{
    if (limhaute < 21) {
        return 10000 + 100 * limhaute;
    }
    if (limbasse > 1) {
        return 100 * limbasse;
    }
    return 0;
}

// Reverses lineLimitCode: 11200 gives limhaute 12 with limbasse 1, and 500 gives limbasse 5 with
// limhaute 21. The bounds turn code 0 into limbasse 1, and a high limit above 21 into 21, which
// means none.
LineLimits decodeLineLimits(int code)
{
    LineLimits limits;
    if (code >= 10000) {
        limits.limhaute = (code - 10000) / 100;
    } else {
        limits.limbasse = code / 100;
    }
    limits.limhaute = std::min(limits.limhaute, 21);
    limits.limbasse = std::max(limits.limbasse, 1);
    return limits;
}

int scoreLines(const state::DefinitionSection& definition)
{
    // With 7 tables and 8 East-West pairs there are 8 lines, or 11 for letter "A". This is the
    // distance in rows between boards in the cell, so changing it would misread sections already
    // saved.
    const int lines = std::max(definition.nbtables, definition.nbeo);
    return definition.lettremouvement == "A" ? lines + 3 : lines;
}

int scoreLines(const StoredDefinition& stored)
{
    state::DefinitionSection shape;
    shape.nbtables = stored.nbtables;
    shape.nbeo = stored.nbeo;
    shape.lettremouvement = stored.lettremouvement;
    return scoreLines(shape);
}

bool storedAsOneField(const std::string& lettremouvement)
{
    static const std::string letters[] = {"H", "E", "3", "Z", "F", "M"};
    return std::find(std::begin(letters), std::end(letters), lettremouvement) != std::end(letters);
}

// With 4 tables and 4 East-West pairs, letter "H" has 4 score lines per board but 8 adjustment
// rows.
int adjustmentLines(const state::DefinitionSection& definition)
{
    return storedAsOneField(definition.lettremouvement) ? definition.nbtables + definition.nbeo
                                                        : scoreLines(definition);
}

std::string relayCodeOf(const std::string& row9Cell, char byteAfterRow9, const std::string& row10Cell)
{
    char code = ' ';
    // Row 10 is tested first because the saver always puts pattonTag in row 9. Going by row 9
    // alone, a current cell would look like an earlier one with a Patton value, and the
    // neighbour's byte would be taken as the code.
    if (row10Cell.size() >= 4 && row10Cell[3] == relayCodeTag) {
        code = row10Cell[2];
    } else if (row9Cell.size() >= 4) {
        // Two zero bytes mean no Patton tag, so the code is the third byte: 0, 0, "G" gives "G".
        // Otherwise a Patton value fills bytes 3 and 4 and the code is one byte further on.
        const bool noPatton = row9Cell[0] == '\0' && row9Cell[1] == '\0';
        code = noPatton ? row9Cell[2] : byteAfterRow9;
    }
    // A byte that is no letter (a never-written byte, the neighbour's tag)
    // means no relay.
    if (static_cast<unsigned char>(code) < ' ') {
        code = ' ';
    }
    return std::string(1, code);
}

std::string passMessage(const std::string& section, const std::vector<int>& passesByBoard)
{
    std::string text = platform::basic::cp1252("  ( DONNE, NOMBRE DE PASSES )       SECTION N° ");
    text += section + "\n\n";
    for (std::size_t i = 0; i < passesByBoard.size(); ++i) {
        text += "(" + platform::basic::str(static_cast<int>(i + 1)) + "," + platform::basic::str(passesByBoard[i])
            + ")  ";
    }
    return text;
}

// Relay "J" and custom letters are left out. The comparison with "A" accepts a blank or empty
// East-West mode and refuses "A", "S" and "R".
bool rememberable(const state::DefinitionSection& definition)
{
    static const std::string letters[] = {" ", "", "H", "E", "3", "Z", "M", "F"};
    static const std::string relays[] = {"G", "E", " ", ""};
    const int pairs = definition.nbtables + definition.nbeo;
    return std::find(std::begin(letters), std::end(letters), definition.lettremouvement) != std::end(letters)
        && std::find(std::begin(relays), std::end(relays), definition.gueridon) != std::end(relays)
        && definition.modeeo < "A" && pairs >= options::firstRememberedPairs && pairs <= options::lastRememberedPairs;
}

std::vector<StoredScore> storedScores()
{
    state::FichierSeance& f = state::fichierseance;
    state::DatesSeance& dates = state::datesseance;
    state::DefinitionSection& d = state::definitionsection;
    const std::string wanted = dates.dateseance;
    // Opening the file and reading its header go through the shared state, so the file group, the
    // pair count and the date are set aside here and put back before returning.
    const state::FichierSeance keptFile = f;
    const int keptPairs = d.nbpaires;
    std::vector<StoredScore> typed;
    f.basefichier = sectionBase(scoresKind, state::tableinscrits.tour, d.section);
    ouvreins();
    if (f.etatfichier == 0) {
        lientete();
        if (f.etatfichier == 0 && dates.dateseance == wanted) {
            const StoredDefinition stored = readStoredDefinition();
            // The clamps bound the loops when the stored counts are out of range. Counts within
            // range give the same rows as the saver wrote.
            const int boards = std::clamp(stored.nbdonnes, 0, 60);
            const int lines = std::clamp(scoreLines(stored), 0, 255);
            int row = firstScoreRow;
            for (int b = 1; b <= boards; ++b) {
                for (int l = 1; l <= lines; ++l, ++row) {
                    const ResultsRow read = readResultsRow(row);
                    // Both 0 and unplayedScore count as empty when there is no correction, so a
                    // passed-out score of 0 is not listed. A correction alone is enough to list
                    // the line.
                    if (read.second != 0 || (read.first != 0 && read.first != unplayedScore)) {
                        typed.push_back({b, l, read.first, read.second});
                    }
                }
            }
        }
        sessionFile().close();
    }
    dates.dateseance = wanted;
    f = keptFile;
    d.nbpaires = keptPairs;
    return typed;
}

ScoresReach storedScoresReach()
{
    ScoresReach reach;
    for (const StoredScore& typed : storedScores()) {
        reach.board = std::max(reach.board, typed.board);
        reach.line = std::max(reach.line, typed.line);
    }
    return reach;
}

void chargetournoi()
{
    state::DefinitionSection& d = state::definitionsection;
    state::MergeState& m = state::fusion;
    const std::string wanted = state::datesseance.dateseance;
    // Cleared so that the later comparison is with the date the header supplies, not with the
    // wanted date still sitting in the shared state.
    state::datesseance.dateseance.clear();
    state::fichierseance.basefichier = sectionBase(scoresKind, state::tableinscrits.tour, d.section);
    ouvreins();
    // A damaged cell is told (and its file copied aside) before the section
    // loads as empty.
    const bool damaged = damagedCellReported(wanted);
    if (!damaged && state::fichierseance.etatfichier != 1) {
        lientete();
    }
    // Blanked before the outcome is known, so that an empty load does not keep the movement of the
    // section loaded before it.
    d.modeeo = " ";
    d.lettremouvement = " ";
    d.gueridon = " ";
    if (damaged || state::fichierseance.etatfichier != 0 || state::datesseance.dateseance != wanted) {
        loadNothing(wanted);
        return;
    }

    const StoredDefinition stored = readStoredDefinition();
    applyStored(stored, d);
    if (state::tableinscrits.sensdisquette == "A") {
        writeDefinitionToStream(stored);
    }
    // A definition cleared by a header-only save stops here with 0 boards per round. The counts
    // stay applied, but no movement is built and no scores are read.
    if (d.donnesparposition == 0 || d.donnesparposition > 10) {
        sessionFile().close();
        return;
    }
    const LineLimits limits = decodeLineLimits(stored.limitCode);
    d.limhaute = limits.limhaute;
    d.limbasse = limits.limbasse;
    m.numsection = sectionNumber(d.section);
    if (m.numsection >= 0 && m.numsection <= m.mouvementsection.upper()) {
        m.mouvementsection(m.numsection) = d.lettremouvement;
    }
    // These limits must hold before the builder and the row loops run, since boards and offset
    // lines index the shared arrays. With an offset of 204 and maxlignes 255, at most 51 lines
    // fit.
    if (d.nbdonnes <= 0 || d.nbdonnes > 60 || d.nbeo > 240 || !fitsTheMergedLines(d, m)) {
        sessionFile().close();
        return;
    }

    state::tablescores.donnesaisies.redim(61);
    setSectionTables(m.numsection, d);
    m.typehowell = storedAsOneField(d.lettremouvement) ? 1 : 0;
    m.coucou = d.typeevenement == 2 ? 1 : 0;
    // The rows were written with the stored counts: read them by the same
    // counts, whatever the builder makes of the definition.
    const int boards = stored.nbdonnes;
    const int lines = scoreLines(d);
    const int adjustments = adjustmentLines(d);
    // The movement must be built before the scores are read, because loadScores asks playedOn
    // about each row. With no builder installed, rows are kept according to whatever movement the
    // arrays already hold.
    if (const std::function<void()>& buildMovement = entrees::entryPoints().mouvement) {
        buildMovement();
    }

    int row = firstScoreRow;
    const std::vector<int> passes = loadScores(boards, lines, row);
    loadAdjustments(adjustments, row);
    sessionFile().close();
    // The counts stay 0 unless testpasses is "P", so no message appears otherwise. The file is
    // closed beforehand so that it is not held open while the message is up.
    if (std::any_of(passes.begin(), passes.end(), [](int n) { return n > 0; })) {
        platform::ui::msgBox(passMessage(d.section, passes), platform::ui::msgbox::OkOnly);
    }
}

platform::Status sauvetournoi()
{
    state::DefinitionSection& d = state::definitionsection;
    state::MergeState& m = state::fusion;
    // A skipped save returns success, so the caller cannot tell it from a completed one.
    if (state::spool.calculfait != 0) {
        sessionFile().close();
        return platform::Status::success();
    }
    state::fichierseance.basefichier = sectionBase(scoresKind, state::tableinscrits.tour, d.section);
    platform::Status status = ecrientete();
    m.numsection = sectionNumber(d.section);
    if (d.nbpaires < 2) {
        // A header alone: clear the definition rows, so that what a year-old
        // section left there does not load as this date's section.
        if (status) {
            status = clearDefinitionRows();
        }
        sessionFile().close();
        return status;
    }
    // Must come before the rows are written and the lines counted: the definition from the stream
    // sets how many score and adjustment numbers are then taken from it.
    if (state::tableinscrits.sensdisquette == "C") {
        readDefinitionFromStream(d);
    }
    if (d.modemouvement != "U") {
        d.modemouvement = " ";
    }
    keepFirst(status, writeDefinitionRows(d));
    setSectionTables(m.numsection, d);
    m.typehowell = storedAsOneField(d.lettremouvement) ? 1 : 0;
    if (rememberable(d)) {
        keepFirst(status, rememberDefinition(d));
    }

    int row = firstScoreRow;
    keepFirst(status, saveScores(scoreLines(d), row));
    keepFirst(status, saveAdjustments(adjustmentLines(d), row));
    // row is one past the last adjustment. With 24 boards, 7 lines and 7 adjustments it ends at
    // 186, so positionfin is the place of row 185; it must be set before finsauve runs.
    state::fichierseance.positionfin = rowAt(row - 1);
    keepFirst(status, finsauve());
    return status;
}

} // namespace lesfichiers
