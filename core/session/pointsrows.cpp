/*
 * Keeps the points rows of a session, one player number and one result each, in the cell of its
 * date, and carries averages between rounds through text files. ecriexpe writes a whole cell from
 * the computed results, while removePointsRows, pointsRowsOf and keepPointsRows edit or read the
 * rows of given players in a cell already there. All four work through shared state: the file
 * kind, slot, row width and cell position must agree before file 1 is opened, and position and
 * width are put back afterwards. ecrimoyennes writes one round's averages and litmoyennes adds up
 * the rounds, so the two must keep the same order of lines.
 */
#include "core/session/pointsrows.h"

#include "core/session/cellcheck.h"
#include "core/session/dates.h"
#include "core/players/playerstate.h"
#include "core/session/sectionstate.h"
#include "core/session/sessioncells.h"
#include "core/session/sessionfiles.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"
#include "platform/ui/messagebox.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace state {

PointsRows lignespoints;

} // namespace state

namespace lesfichiers {
namespace {

using platform::basic::Array1;

template<typename T>
T at(const Array1<T>& array, long i)
{
    // An index outside the array gives a zero or empty value, so loops may run past what a table
    // was sized for.
    return i >= 0 && i <= array.upper() ? array(i) : T{};
}

template<typename T>
void ensureUpper(Array1<T>& array, long upper)
{
    // Grows only, with the values kept; an array already large enough is left alone.
    if (array.upper() < upper) {
        Array1<T> larger(upper);
        for (long i = 0; i <= array.upper(); ++i) {
            larger(i) = array(i);
        }
        array = std::move(larger);
    }
}

// A number as the average files hold it: a leading blank for the sign.
std::string signedNumber(int value)
{
    return platform::basic::str(value);
}

// A number as written in the per-line rows: no blank, "." as the decimal
// point.
std::string plainNumber(double value)
{
    return platform::basic::trim(platform::basic::str(value));
}

std::string averageFileName(const std::string& nommoyennes, int round)
{
    // Only the first five characters of the name count: "MOYMA1" and round 3 give "MOYMA3".
    return platform::basic::left(nommoyennes, 5) + std::to_string(round);
}

// The average files of marathon rounds, all of one session's date (those of
// extra sessions each have their own).
bool isMarathonRound(const std::string& nommoyennes)
{
    return platform::basic::left(nommoyennes, 5) == "MOYMA";
}

struct AverageReader
{
    platform::files::NumberedFile& file;

    double next()
    {
        // Each call consumes one line. A line that cannot be read counts as 0, so a file cut short
        // yields zeros rather than a failure.
        const platform::Result<std::string> line = file.lineInput();
        return line ? platform::basic::val(platform::basic::trim(line.value())) : 0.0;
    }
};

} // namespace

int pointsHeaderCode(const std::string& lettremouvement, const std::string& lettretype, int cumuldate,
                     const std::string& modeeo, int codeseance)
{
    // The code passed in stands when no letter below matches. With cumuldate at 1 the session type
    // decides, otherwise the movement letter does.
    int code = codeseance;
    if (cumuldate == 1) {
        if (lettretype == "2") {
            code = 1;
        } else if (lettretype == "P") {
            code = 2;
        } else if (lettretype == "I") {
            code = 4;
        } else if (lettretype == "S") {
            code = 5;
        }
    } else if (lettremouvement == "P" || lettremouvement == "R") {
        code = 2;
    } else if (lettremouvement == "I") {
        code = 4;
    } else if (lettremouvement == "S") {
        code = 5;
    } else if (lettremouvement == " " || lettremouvement.empty() || lettremouvement == "H" || lettremouvement == "E"
               || lettremouvement == "Z" || lettremouvement == "3") {
        code = 1;
    }
    // An empty or single-blank modeeo does not compare greater than a blank and adds nothing.
    // Otherwise movement "R", for example, gives 2 + 1000 = 1002, within the 1000-1099 range the
    // cell check accepts.
    if (modeeo > " ") {
        code += 1000;
    }
    return code;
}

int pointsSlots(int nbpaires, int typehowell, int coucou, int mergedLines)
{
    // A merge gives each section its larger side (all its pairs for a
    // Howell): its registrations may run past two slots a pair, and every
    // one of them was printed with its points.
    return std::max(nbpaires * (typehowell == 1 ? 4 : 2) + 2 + coucou, 4 * (mergedLines + coucou));
}

namespace {

// The rows of the cell at posseance of the open file 1, up to its end marker
// or the end of the file.
std::vector<PointsRow> readPointsRows(platform::files::NumberedFile& file, int rowMode)
{
    std::vector<PointsRow> rows;
    for (int row = 4;; ++row) {
        const std::int64_t position = cellRow(state::datesseance.posseance, row, rowMode);
        // Positions are 1-based and a row takes four bytes, so its last byte is position + 3; a
        // row that the end of the file cuts is not read.
        if (position + 3 > file.length()) {
            break;
        }
        const PointsRow read{file.readInt16At(position), file.readInt16At(position + 2)};
        if (read.player == endMarker) {
            break;
        }
        rows.push_back(read);
    }
    return rows;
}

void keepFirst(platform::Status& first, const platform::Status& next)
{
    // Later writes still run after a failure, but the first one is reported, being the nearest to
    // the cause.
    if (first && !next) {
        first = next;
    }
}

// Writes the rows kept from row 4 on, then the end marker, and the header's
// new count.
platform::Status writeKeptRows(platform::files::NumberedFile& file, int rowMode, const std::vector<PointsRow>& rows,
                               int count)
{
    const int p = state::datesseance.posseance;
    // The count is the second 16-bit number of row 3, the last row of the header; the first number
    // there is left as it was.
    platform::Status status = file.writeInt16At(cellRow(p, 3, rowMode) + 2, count);
    int row = 4;
    for (const PointsRow& kept : rows) {
        keepFirst(status, file.writeInt16At(cellRow(p, row, rowMode), kept.player));
        keepFirst(status, file.writeInt16At(cellRow(p, row, rowMode) + 2, kept.points));
        ++row;
    }
    // The marker directly follows the last kept row: three rows fill rows 4 to 6 and the marker
    // takes row 7. Older rows may remain below it, but readPointsRows stops at the marker.
    keepFirst(status, file.writeInt16At(cellRow(p, row, rowMode), endMarker));
    keepFirst(status, file.writeInt16At(cellRow(p, row, rowMode) + 2, endMarker));
    return status;
}

bool heldBy(const std::vector<int>& players, const PointsRow& row)
{
    return std::find(players.begin(), players.end(), row.player) != players.end();
}

// The points cell of the session's date opened as file 1, with its header;
// nothing when the file is missing or the cell is empty or of another date
// (the file is closed then).
std::optional<CellHeader> openSessionCell()
{
    // Kind, slot, position and row width must already be set, which withPointsCell does. When a
    // header is returned, file 1 is open and the caller has to close it.
    ouvreins();
    if (state::fichierseance.etatfichier != 0) {
        return std::nullopt;
    }
    platform::files::NumberedFile& file = platform::files::fileTable()[sessionFileNumber];
    const CellHeader header
        = readHeader(file, state::datesseance.posseance, rowModeOf(state::fichierseance.basefichier));
    if (!holdsSessionOf(header, state::datesseance.dateseance)) {
        file.close();
        return std::nullopt;
    }
    return header;
}

platform::Status removeRowsOfCell(const std::vector<int>& players, int pairs)
{
    const std::optional<CellHeader> header = openSessionCell();
    if (!header) {
        // With no cell for this date there is nothing to remove, which counts as success.
        return platform::Status::success();
    }
    platform::files::NumberedFile& file = platform::files::fileTable()[sessionFileNumber];
    const int rowMode = rowModeOf(state::fichierseance.basefichier);
    std::vector<PointsRow> rows = readPointsRows(file, rowMode);
    std::erase_if(rows, [&players](const PointsRow& row) { return heldBy(players, row); });
    // A cell without rows is reset rather than left as a header with an end marker. This also
    // happens when it held no rows to begin with.
    if (rows.empty()) {
        file.close();
        return resetCell();
    }
    // The count is lowered from the header's own figure, not recounted from the rows, and stops at
    // 0: a count of 12 less 5 pairs leaves 7.
    const platform::Status status = writeKeptRows(file, rowMode, rows, std::max(0, header->count - pairs));
    file.close();
    return status;
}

std::vector<PointsRow> rowsOfCell(const std::vector<int>& players)
{
    if (!openSessionCell()) {
        return {};
    }
    platform::files::NumberedFile& file = platform::files::fileTable()[sessionFileNumber];
    std::vector<PointsRow> rows = readPointsRows(file, rowModeOf(state::fichierseance.basefichier));
    file.close();
    // The opposite test to the one in removeRowsOfCell: here the rows of the given players are the
    // ones that stay, in the order of the cell.
    std::erase_if(rows, [&players](const PointsRow& row) { return !heldBy(players, row); });
    return rows;
}

platform::Status keepRowsInCell(const std::vector<PointsRow>& kept, int pairs)
{
    const std::optional<CellHeader> header = openSessionCell();
    if (!header) {
        // Rows are only added to a cell that already holds this session; none is created here, and
        // the call still succeeds.
        return platform::Status::success();
    }
    std::vector<int> players;
    for (const PointsRow& row : kept) {
        players.push_back(row.player);
    }
    platform::files::NumberedFile& file = platform::files::fileTable()[sessionFileNumber];
    const int rowMode = rowModeOf(state::fichierseance.basefichier);
    std::vector<PointsRow> rows = readPointsRows(file, rowMode);
    // Rows the cell already has for these players go first, so the kept rows replace them instead
    // of standing beside them. The new ones are then added at the end.
    std::erase_if(rows, [&players](const PointsRow& row) { return heldBy(players, row); });
    rows.insert(rows.end(), kept.begin(), kept.end());
    const platform::Status status = writeKeptRows(file, rowMode, rows, header->count + pairs);
    file.close();
    return status;
}

// Runs `work` on the points cell of kind basefichier at dateseance: the
// cell's position in that kind's rows is set for it, and the position, the
// row width and the slot are put back afterwards.
template<typename Work>
auto withPointsCell(const std::string& basefichier, Work work)
{
    // calculdate overwrites the position and the slot, so they are saved before it runs.
    // basefichier is not saved: it stays at the kind given here once the work is done.
    state::DatesSeance& dates = state::datesseance;
    const int keptPosition = dates.posseance;
    const int keptSlot = state::seance.numseance;
    const int keptRows = dates.doublepas;
    state::fichierseance.basefichier = basefichier;
    // The width must be set before calculdate, which moves an even year's cell by 240 bytes in
    // two-year rows: position 45 becomes 285.
    dates.doublepas = rowModeOf(basefichier);
    divers::calculdate();
    // calculdate has just set the afternoon slot; the session's own slot must be back before the
    // work opens the file, or an evening session would use the afternoon's file.
    state::seance.numseance = keptSlot;
    auto result = work();
    dates.posseance = keptPosition;
    dates.doublepas = keptRows;
    return result;
}

} // namespace

// pairs is what the header's count loses, independently of how many rows are found for the
// players.
platform::Status removePointsRows(const std::string& basefichier, const std::vector<int>& players, int pairs)
{
    return withPointsCell(basefichier, [&] { return removeRowsOfCell(players, pairs); });
}

std::vector<PointsRow> pointsRowsOf(const std::string& basefichier, const std::vector<int>& players)
{
    // An empty list returns before any state is changed or a file opened.
    if (players.empty()) {
        return {};
    }
    return withPointsCell(basefichier, [&] { return rowsOfCell(players); });
}

// The counterpart of removePointsRows: it takes rows in the form pointsRowsOf returns them and
// raises the header's count by pairs.
platform::Status keepPointsRows(const std::string& basefichier, const std::vector<PointsRow>& kept, int pairs)
{
    if (kept.empty()) {
        return platform::Status::success();
    }
    return withPointsCell(basefichier, [&] { return keepRowsInCell(kept, pairs); });
}

platform::Status ecriexpe()
{
    state::DatesSeance& dates = state::datesseance;
    state::FichierSeance& f = state::fichierseance;
    const state::PointsRows& p = state::lignespoints;
    // Saved because the steps below move to the points file's own cell and row width, while the
    // rest of the program goes on with the session's.
    const int keptPosition = dates.posseance;
    const int keptSlot = state::seance.numseance;
    const int keptRows = dates.doublepas;
    if (p.modepoints == 0) {
        f.basefichier = expertPointsKind;
        // Expert points are kept in 480-byte rows holding two years. The challenge branch leaves
        // doublepas as the caller set it.
        dates.doublepas = 1;
    } else {
        f.basefichier = challengeKind;
    }
    divers::calculdate();
    state::seance.numseance = keptSlot;

    // A damaged cell is told, and its file kept aside, before the rows are
    // written over it.
    checkBeforeWriting();
    // The points code is in place only while the header is written; the session's own code returns
    // right after.
    const int keptCode = f.codeseance;
    f.codeseance = pointsHeaderCode(state::definitionsection.lettremouvement, f.lettretype, p.cumuldate,
                                    state::definitionsection.modeeo, keptCode);
    state::seance.numseance = keptSlot;
    platform::Status status = ecrientete();
    f.codeseance = keptCode;

    const int width = rowWidth(dates.doublepas);
    // Starts on the header's last row, since the loop steps down one row before each write: the
    // first player lands in row 4.
    std::int64_t position = cellRow(dates.posseance, 3, dates.doublepas);
    const int slots = pointsSlots(state::definitionsection.nbpaires, state::fusion.typehowell, state::fusion.coucou,
                                  state::fusion.decalageligne);
    platform::files::NumberedFile& file = platform::files::fileTable()[sessionFileNumber];
    for (int i = 1; i <= slots; ++i) {
        const int player = at(state::tableinscrits.inscrits, i);
        if (player <= 0) {
            // An empty slot takes no row, so the rows stay contiguous and a reader meets the end
            // marker only after the last player.
            continue;
        }
        position += width;
        const platform::Status a = file.writeInt16At(position, player);
        const platform::Status b = file.writeInt16At(position + 2, at(state::tableresultats.points, i));
        // Only the first failure is kept; of the two writes, the player number's comes before the
        // points'.
        if (status && !(a && b)) {
            status = a ? b : a;
        }
    }
    // The end marker goes one row below: finsauve writes sessionRowBytes
    // below positionfin.
    f.positionfin = static_cast<long>(position + width - sessionRowBytes);
    // In 480-byte rows with the last player at x, positionfin is x + 240 and the marker goes to x
    // + 480, the next row of the same year. With no player at all, it lands in row 4.
    const platform::Status ended = finsauve();
    if (status && !ended) {
        status = ended;
    }
    // Whether the write failed or not, the row width goes back with the
    // position: a two-year mode left behind would move every later read and
    // write of the other session files.
    dates.posseance = keptPosition;
    dates.doublepas = keptRows;
    return status;
}

platform::Status ecrimoyennes()
{
    const state::PointsRows& p = state::lignespoints;
    state::TableResultats& r = state::tableresultats;
    const int lines = state::fusion.decalageligne;
    r.pointsns.redim(state::fusion.maxlignes);
    r.pointseo.redim(state::fusion.maxlignes);
    // The writing loop below indexes these arrays directly up to lines, which may exceed
    // maxlignes.
    ensureUpper(r.pointsns, lines);
    ensureUpper(r.pointseo, lines);
    for (int k = 1; k <= lines; ++k) {
        const int ns = at(r.rangns, k);
        const int ew = at(r.rangeo, k);
        if (ns >= 0 && ns <= r.pointsns.upper()) {
            r.pointsns(ns) = at(r.pointsrangns, k);
        }
        if (ew >= 0 && ew <= r.pointseo.upper()) {
            r.pointseo(ew) = at(r.pointsrangeo, k);
        }
    }

    // The text is built in full before the file is touched. The order is round, date, number of
    // lines, boards, then six values a line, and litmoyennes reads them back by that order alone.
    std::string text;
    auto line = [&text](const std::string& value) { text += value + "\r\n"; };
    line(signedNumber(p.nbfichiersmoyennes));
    line(state::datesseance.dateseance);
    line(signedNumber(lines));
    line(signedNumber(state::fusion.maxdonnes));
    const Array1<int>& inscrits = state::tableinscrits.inscrits;
    for (int k = 1; k <= lines; ++k) {
        // Negative points become 0 in the shared array too, not just in the file.
        r.pointsns(k) = std::max(r.pointsns(k), 0);
        r.pointseo(k) = std::max(r.pointseo(k), 0);
        line(plainNumber(at(r.totalns, k)));
        line(plainNumber(at(inscrits, 4 * k - 3)));
        line(plainNumber(r.pointsns(k)));
        line(plainNumber(at(r.totaleo, k)));
        line(plainNumber(at(inscrits, 4 * k - 1)));
        line(plainNumber(r.pointseo(k)));
    }
    return platform::files::writeWholeFile(p.nommoyennes, text);
}

platform::Status litmoyennes()
{
    const state::PointsRows& p = state::lignespoints;
    state::TableResultats& r = state::tableresultats;
    const int maxjoueurs = state::fichierjoueurs.maxjoueurs;
    // Running totals by player number, so that a player is followed from round to round even when
    // the line changes.
    std::vector<double> totals(static_cast<std::size_t>(maxjoueurs) + 1, 0.0);
    // Here pointsrangns is indexed by player number, unlike in ecrimoyennes, where it is indexed
    // by rank.
    r.pointsrangns.redim(maxjoueurs);
    r.pointsns.redim(state::fusion.maxlignes);
    r.pointseo.redim(state::fusion.maxlignes);
    const bool teams = state::fusion.equipes == 1;
    const bool teamOfFour = state::definitionsection.lettremouvement == "A";
    auto known = [maxjoueurs](int player) { return player >= 0 && player <= maxjoueurs; };

    platform::files::NumberedFile& file = platform::files::fileTable()[averagesFileNumber];
    double boards = 0;
    for (int n = 1; n <= p.nbfichiersmoyennes; ++n) {
        const std::string name = averageFileName(p.nommoyennes, n);
        if (platform::Status opened = file.open(name, platform::files::OpenMode::Input); !opened) {
            platform::ui::msgBox("FICHIER DES MOYENNES " + name + " ABSENT");
            // Rounds read before the missing one have already been added to the shared results, so
            // a failed call leaves them partly filled.
            return opened;
        }
        AverageReader in{file};
        in.next(); // the round
        const platform::Result<std::string> date = file.lineInput();
        const std::string written = date ? platform::basic::trim(date.value()) : std::string();
        // A date line that could not be read is an empty text, so it is refused too unless the
        // session's date is itself empty.
        if (isMarathonRound(p.nommoyennes) && written != state::datesseance.dateseance) {
            // The rounds of a marathon are played on the session's date: a
            // file of another date is left from another marathon.
            file.close();
            return platform::makeError(platform::Error::Code::Refused,
                                       "FICHIER DES MOYENNES " + name + " DU " + written
                                           + " : AUTRE SEANCE, NON PRIS EN COMPTE");
        }
        const int lines = platform::basic::cint(in.next());
        const double roundBoards = in.next();
        // Each file sets this again, so the line count of the last round read is the one that
        // remains.
        state::fusion.decalageligne = lines;
        boards += roundBoards;
        // Pairs get an average weighted by boards: 60 over 20 boards and 50 over 30 give (1200 +
        // 1500) / 50 = 54. Teams get a plain sum, 110 here.
        const double weight = teams ? 1 : roundBoards;
        const double divisor = teams ? 1 : boards;
        ensureUpper(r.totalns, lines);
        ensureUpper(r.totaleo, lines);
        for (int k = 1; k <= lines; ++k) {
            const double t = in.next();
            const int north = platform::basic::cint(in.next());
            const int q = platform::basic::cint(in.next());
            const double t2 = in.next();
            const int east = platform::basic::cint(in.next());
            const int q2 = platform::basic::cint(in.next());
            // Player numbers index the tables directly, so a line with either number out of range
            // is skipped whole, after its six values have been consumed to keep the reading in
            // step.
            if (!known(north) || !known(east)) {
                continue;
            }
            const auto ns = static_cast<std::size_t>(north);
            const auto ew = static_cast<std::size_t>(east);
            r.pointsrangns(north) += q;
            totals[ns] += t * weight;
            // The total so far is stored at the player's line in this round, and later rounds
            // overwrite it. The test covers files that give no boards, where the divisor would be
            // 0.
            r.totalns(k) = divisor != 0 ? totals[ns] / divisor : 0;
            r.pointsrangns(east) += q2;
            totals[ew] += t2 * weight;
            r.totaleo(k) = divisor != 0 ? totals[ew] / divisor : 0;
            if (teamOfFour) {
                // Both sides of a line are one team.
                r.pointsrangns(east) = r.pointsrangns(north);
                totals[ew] += t;
                totals[ns] += t2;
            }
        }
        // Every round uses the same file number, so this one is closed before the next is opened.
        file.close();
    }
    return platform::Status::success();
}

} // namespace lesfichiers
