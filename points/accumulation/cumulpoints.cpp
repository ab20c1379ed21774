/*
 * Runs an accumulation between the session globals and the reports. cumulpoints copies the globals
 * into a RunContext, lets accumulate walk the cells, then spreads the results: rows to the global
 * arrays, tables to pointx and choixt, detail lines to the spool. File images are built in memory
 * apart from the writing, so a value that does not fit is found before the file is touched. The
 * detail player's heading is printed before the walk and his lines after it, and joueurdetail is
 * cleared once both are done.
 */
#include "points/accumulation/cumulpoints.h"

#include "core/reports/reportfailure.h"
#include "core/options/optionsfile.h"
#include "core/players/clubfile.h"
#include "core/players/playerstate.h"
#include "core/reports/spool.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "core/session/sessionfiles.h"
#include "shell/provisional.h"
#include "shell/startup.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/bytes.h"
#include "platform/files/fileops.h"

#include <map>
#include <optional>

namespace gestionpoints {

namespace {

namespace b = platform::basic;
namespace files = platform::files;

constexpr int entriesPerLine = 4;
constexpr int detailWidth = 79; // the line before its closing separator

// The expert-points files read by one run, each read once.
class ExpertFiles
{
public:
    // Looks the slot up, reading its file on the first request only. A missing or unreadable file
    // is remembered as an empty optional, so it is not tried again and gives nullptr. The pointer
    // stays good while this object lives, since a std::map does not move its elements when others
    // are added.
    const std::string* of(int slot)
    {
        auto found = m_images.find(slot);
        if (found == m_images.end()) {
            std::optional<std::string> image;
            const std::string name = lesfichiers::sessionFileName(lesfichiers::expertPointsKind, slot);
            if (files::exists(name)) {
                platform::Result<std::string> read = files::readWholeFile(name);
                if (read) {
                    image = std::move(read.value());
                }
            }
            found = m_images.emplace(slot, std::move(image)).first;
        }
        return found->second ? &*found->second : nullptr;
    }

private:
    std::map<int, std::optional<std::string>> m_images;
};

void printLine(const std::string& text)
{
    state::spool.ligneimpr = text;
    divers::imprligne();
}

// numjoueur must be set before litjoueur, which has no argument to take the record from; the
// player stays the current one afterwards.
void detailHeader(int record)
{
    state::JoueurCourant& j = state::joueurcourant;
    j.numjoueur = record;
    lesfichiers::litjoueur();
    const std::string& sep = state::demarrage.separateur;
    divers::ligne(1);
    printLine(sep + " POINTS D'EXPERT DE " + j.civilite + " " + b::left(j.nomjoueur, 16) + "         NC: "
              + divers::rightAlign(std::to_string(record), 4) + "        " + "FFB: " + j.numlicence + "  " + sep);
    divers::ligne(2);
}

void detailEnd(const RunOutput& out)
{
    const std::string& sep = state::demarrage.separateur;
    for (const std::string& line : detailLines(out.detail, sep)) {
        printLine(line);
    }
    int total = 0;
    for (const DetailEntry& entry : out.detail) {
        total += entry.points;
    }
    divers::ligne(2);
    printLine(detailTotalLine(total, sep));
    divers::ligne(3);
}

// Row i goes to index i + 1. Rows beyond an array's upper bound are dropped, and entries past the
// last row keep their earlier values.
void putRows(const std::vector<PlayerPoints>& rows)
{
    state::Array1<int>& inscrits = state::tableinscrits.inscrits;
    state::Array1<int>& points = state::tableresultats.points;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const long r = static_cast<long>(i) + 1;
        if (r <= inscrits.upper()) {
            inscrits(r) = rows[i].record;
        }
        if (r <= points.upper()) {
            points(r) = rows[i].points;
        }
    }
}

// What reading the header of a one-cell run's tournament leaves.
void takeHeader(const state::ModulePoints& m)
{
    // A tournament that was not accepted leaves the globals untouched. A kind without a letter
    // leaves the previous lettretype.
    const StoredCell& cell = m.cellulelue;
    if (!m.cellulelueacceptee) {
        return;
    }
    state::datesseance.dateseance = cell.date;
    state::definitionsection.nbpaires = cell.pairs;
    state::fichierseance.marqueentete = cell.marqueentete;
    if (!cell.lettretype.empty()) {
        state::fichierseance.lettretype = cell.lettretype;
    }
}

// The tournament list: the first `before` entries kept, the listed ones
// added; refused when a slot does not fit its 16-bit field.
platform::Result<std::string> choixtImage(int before, const std::vector<ListedTournament>& listed)
{
    // An entry is 12 bytes, a 10-character date and a 2-byte slot. With before = 3 the first 36
    // bytes are kept; if the old file is unreadable or shorter, zeros fill up to 36, so that the
    // new entries keep their rank.
    std::string image;
    if (before > 0) {
        platform::Result<std::string> old = files::readWholeFile(choixtFileName);
        image = old ? old.value().substr(0, static_cast<std::size_t>(before) * 12) : std::string();
    }
    image.resize(static_cast<std::size_t>(before) * 12, '\0');
    for (const ListedTournament& t : listed) {
        image += files::fixedText(t.date, 10);
        // Positions are 1-based: size + 1 is the byte just after the date.
        if (platform::Status put
            = files::putInt16At(image, static_cast<std::int64_t>(image.size()) + 1, t.slot, choixtFileName);
            !put) {
            return put.error();
        }
    }
    return image;
}

// Writes a whole file from its image; an image that cannot be built is
// told like a failed write, with failureText, and the file keeps its last
// contents.
void writeImage(std::string_view fileName, const platform::Result<std::string>& image, std::string_view failureText)
{
    const platform::Status written
        = image ? files::writeWholeFile(fileName, image.value()) : platform::Status(image.error());
    if (!written) {
        divers::reportFailure(failureText, written.error());
    }
}

// A list that cannot be built or written is told; the file keeps the last list.
void writeChoixt(int before, const std::vector<ListedTournament>& listed)
{
    // Without new entries the file is not rewritten.
    if (listed.empty()) {
        return;
    }
    writeImage(choixtFileName, choixtImage(before, listed), "LA LISTE DES TOURNOIS N'A PAS ETE ECRITE");
}

void keepLatestPrinted(const std::string& key)
{
    if (key.empty()) {
        return;
    }
    // Keys yyyymmdd compare as text in date order, so printing an older report again does not set
    // the kept date back.
    if (key > options::readText(options::field::pointsTotalsDate)) {
        options::tellUnsaved(options::writeText(options::field::pointsTotalsDate, key));
    }
}

} // namespace

platform::Result<std::string> pointxImage(const std::vector<state::PlayerColumns>& pointx)
{
    // Index 0 holds no record. 2142 records need 59976 bytes and get the minimum of 60000; 2143
    // need 60004 and make the image longer.
    std::size_t records = pointx.empty() ? 0 : pointx.size() - 1;
    std::string image(std::max<std::size_t>(pointxMinimumBytes, records * pointxRecordBytes), '\0');
    for (std::size_t p = 1; p < pointx.size(); ++p) {
        for (int c = 1; c <= 14; ++c) {
            const int value = pointx[p][static_cast<std::size_t>(c)];
            // The image is already filled with zeros.
            if (value == 0) {
                continue;
            }
            // Record 3, column 2 lands at 2 x 28 + 2 x 2 - 1 = 59, counted from 1.
            if (platform::Status put = files::putInt16At(
                    image, static_cast<std::int64_t>(p - 1) * pointxRecordBytes + 2 * c - 1, value, pointxFileName);
                !put) {
                return put.error();
            }
        }
    }
    return image;
}

// With a one-character separator an entry takes 19 characters: separator, 2-character slot, date,
// 3-character points and the blanks between. Three entries with a trailing blank and a fourth
// without make 79, so the closing separator is the 80th. A last line of fewer entries is brought
// to the same width by pageLine.
std::vector<std::string> detailLines(const std::vector<DetailEntry>& entries, const std::string& separateur)
{
    std::vector<std::string> lines;
    std::string line;
    int inLine = 0;
    for (const DetailEntry& entry : entries) {
        ++inLine;
        line += separateur + " " + b::left(divers::slotName(entry.slot), 2) + " " + entry.date + " "
            + divers::rightAlign(b::str(entry.points), 3);
        if (inLine < entriesPerLine) {
            line += " ";
        } else {
            lines.push_back(line + separateur);
            line.clear();
            inLine = 0;
        }
    }
    if (!line.empty()) {
        lines.push_back(divers::pageLine(line, detailWidth) + separateur);
    }
    return lines;
}

std::string detailTotalLine(int total, const std::string& separateur)
{
    return divers::pageLine(separateur + "     TOTAL: " + std::to_string(total), detailWidth) + separateur;
}

bool isFederationReport(const state::ModulePoints& m, bool gifts, bool dateChange)
{
    return !dateChange && !gifts && m.modecomptage != 1 && m.modeliste != 1 && m.joueurdetail == 0;
}

void cumulpoints(const GiftQuestion& leaveOutOfGifts)
{
    state::ModulePoints& m = state::modulepoints;
    const bool dateChange = state::tournoi.modedate == "vieldate";
    const bool gifts = state::spool.modetickets == 1;
    const bool federation = isFederationReport(m, gifts, dateChange);
    // Every report counts or leaves out the simultaneous tournaments as the
    // options file says, whichever screen was opened before it.
    m.suppsimult = options::readText(options::field::suppsimult) == "N" ? "N" : "O";
    // Must outlive the walk, as the expertFile callback below holds a reference to it.
    ExpertFiles images;
    RunContext context;
    context.numseance = state::seance.numseance;
    context.posseance = state::datesseance.posseance;
    context.mois = state::datesseance.mois;
    context.nbjoueurs = state::fichierjoueurs.nbjoueurs;
    context.maxjoueurs = state::fichierjoueurs.maxjoueurs;
    context.gifts = gifts;
    context.oneCell = dateChange || m.choixunique == 1;
    context.keepSimultaneous = dateChange;
    context.expertFile = [&images](int slot) { return images.of(slot); };
    context.leaveOutOfGifts = leaveOutOfGifts;

    if (m.joueurdetail > 0) {
        detailHeader(m.joueurdetail);
    }
    // Taken before the run, which may change nbliste, so that writeChoixt keeps just the earlier
    // entries.
    const int listedBefore = m.nbliste;
    RunOutput out;
    accumulate(m, context, out);

    putRows(out.rows);
    m.monthsNotHeld = out.monthsNotHeld;
    if (context.oneCell) {
        takeHeader(m);
    }
    writeImage(pointxFileName, pointxImage(m.pointx), "LE TABLEAU DES POINTS N'A PAS ETE ECRIT");
    writeChoixt(listedBefore, out.listed);
    // A federation report with another destination leaves the kept date as it is.
    if (federation && state::spool.destination == "impri") {
        keepLatestPrinted(out.latestKey);
    }
    if (m.joueurdetail > 0) {
        detailEnd(out);
        // Cleared last, so that the next run is not a recap unless asked for again.
        m.joueurdetail = 0;
    }
}

} // namespace gestionpoints
