#include "core/session/cellcheck.h"

#include "core/reports/reportfailure.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "core/session/sessioncells.h"

#include "platform/basic/resets.h"
#include "platform/files/bytes.h"
#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <set>

namespace lesfichiers {
namespace {

// Copies kept aside of one file: name.001 to name.999.
constexpr int mostCopies = 999;
// The first row after the four header rows.
constexpr int firstDataRow = 4;

// The damages told so far in this run.
std::set<std::string> g_toldDamages;
[[maybe_unused]] const bool g_toldDamagesEnrolled
    = platform::basic::enrolGlobal(g_toldDamages, "core/session/cellcheck.cpp g_toldDamages");

platform::files::NumberedFile& sessionFile()
{
    return platform::files::fileTable()[sessionFileNumber];
}

bool digits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool neverWritten(const std::string& marker)
{
    return marker == std::string(4, ' ') || marker == std::string(4, '\0');
}

bool inRange(const std::string& twoDigits, const char* low, const char* high)
{
    return digits(twoDigits) && twoDigits >= low && twoDigits <= high;
}

} // namespace

CellHeader readHeader(platform::files::NumberedFile& file, int posseance, int rowMode)
{
    CellHeader header;
    header.marker = file.readBytesAt(cellRow(posseance, 0, rowMode), 4);
    header.marker.resize(4, ' ');
    header.year = file.readTextAt(cellRow(posseance, 1, rowMode), 4);
    header.day = file.readTextAt(cellRow(posseance, 2, rowMode), 2);
    header.month = file.readTextAt(cellRow(posseance, 2, rowMode) + 2, 2);
    header.code = file.readInt16At(cellRow(posseance, 3, rowMode));
    header.count = file.readInt16At(cellRow(posseance, 3, rowMode) + 2);
    return header;
}

namespace {

// Whether the rows of a cell from row 4 run past the end of the file before
// its end marker (12345 twice).
// The rows are read in one go rather than two reads a row, and the file is
// left at the position those reads would have left it.
bool endsBeforeMarker(platform::files::NumberedFile& file, int posseance, int rowMode, CheckedRows* kept)
{
    const std::int64_t length = file.length();
    const std::int64_t first = cellRow(posseance, firstDataRow, rowMode);
    if (first < 1) {
        for (int row = firstDataRow;; ++row) {
            const std::int64_t at = cellRow(posseance, row, rowMode);
            if (at + 3 > length)
                return true;
            if (file.readInt16At(at) == endMarker && file.readInt16At(at + 2) == endMarker)
                return false;
        }
    }
    const std::int64_t before = file.position();
    std::string rows = first + 3 <= length ? file.readBytesAt(first, length - first + 1) : std::string();
    std::int64_t reached = before;
    bool ended = true;
    for (int row = firstDataRow;; ++row) {
        const std::int64_t at = cellRow(posseance, row, rowMode);
        if (at + 3 > length)
            break;
        const std::int64_t inRows = at - first + 1;
        reached = at + 2;
        if (platform::files::int16At(rows, inRows) != endMarker)
            continue;
        reached = at + 4;
        if (platform::files::int16At(rows, inRows + 2) == endMarker) {
            ended = false;
            break;
        }
    }
    (void)file.seek(reached); // inside the file or just past its end: a seek there cannot fail
    if (kept != nullptr && !rows.empty())
        *kept = CheckedRows{first, std::move(rows)};
    return ended;
}

std::string numbered(const std::string& name, int n)
{
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, ".%03d", n);
    return name + suffix;
}

const char* faultText(CellFault fault)
{
    switch (fault) {
    case CellFault::Unreadable:
        return "ILLISIBLE";
    case CellFault::EmptyFile:
        return "VIDE";
    case CellFault::BadHeader:
        return "ENDOMMAGE (EN-TETE DE LA SEANCE ILLISIBLE)";
    case CellFault::CountOutOfRange:
        return "ENDOMMAGE (NOMBRES HORS LIMITES)";
    case CellFault::Truncated:
        return "ENDOMMAGE (FICHIER TRONQUE)";
    case CellFault::None:
        break;
    }
    return "";
}

} // namespace

std::string sessionText(const std::string& dateseance, int numseance)
{
    std::string slot = divers::slotName(numseance);
    for (char& c : slot)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (slot.empty())
        slot = "SEANCE " + std::to_string(numseance);
    return "SEANCE DU " + dateseance + " " + slot;
}

CellFault headerFault(const CellHeader& header)
{
    if (header.marker == "RAZ0" || neverWritten(header.marker))
        return CellFault::None;
    if (header.marker != "OKOK")
        return CellFault::BadHeader;
    if (!digits(header.year) || header.year.size() != 4 || !inRange(header.day, "01", "31")
        || !inRange(header.month, "01", "12"))
        return CellFault::BadHeader;
    const bool codeKnown = (header.code >= 0 && header.code <= 99) || (header.code >= 1000 && header.code <= 1099);
    if (!codeKnown || header.count < 0 || header.count > registrationCount)
        return CellFault::CountOutOfRange;
    return CellFault::None;
}

CellFault checkCell(const std::string& wanted, CheckedRows* kept)
{
    const std::string& kind = state::fichierseance.basefichier;
    const std::string name = sessionFileName(kind, state::seance.numseance);
    platform::files::NumberedFile& file = sessionFile();
    if (state::fichierseance.etatfichier == 1 || !file.isOpen()) {
        // ouvreins counts only plain files; anything else under the name, or
        // a file it could not open, cannot be read.
        return platform::files::exists(name, platform::files::EntryKinds::FilesAndFolders) ? CellFault::Unreadable
                                                                                           : CellFault::None;
    }
    if (file.length() == 0)
        return CellFault::EmptyFile;
    const int rowMode = rowModeOf(kind);
    const int p = state::datesseance.posseance;
    file.clearReadStatus();
    const CellHeader header = readHeader(file, p, rowMode);
    if (!file.readStatus())
        return CellFault::Unreadable;
    if (header.marker == "OKOK" && file.length() < cellRow(p, 3, rowMode) + 3)
        return CellFault::Truncated;
    if (const CellFault fault = headerFault(header); fault != CellFault::None)
        return fault;
    const bool ours = holdsSessionOf(header, wanted);
    if (ours && header.count >= 2 && endsBeforeMarker(file, p, rowMode, kept))
        return CellFault::Truncated;
    return file.readStatus() ? CellFault::None : CellFault::Unreadable;
}

platform::Result<std::string> keepAside(const std::string& name)
{
    return keepAside(name, name);
}

platform::Result<std::string> keepAside(const std::string& name, const std::string& stem)
{
    const platform::Result<std::string> bytes = platform::files::readWholeFile(name);
    if (!bytes)
        return bytes.error();
    for (int n = 1; n <= mostCopies; ++n) {
        const std::string copy = numbered(stem, n);
        if (!platform::files::exists(copy, platform::files::EntryKinds::FilesAndFolders)) {
            if (platform::Status written = platform::files::writeWholeFile(copy, bytes.value()); !written)
                return written.error();
            return copy;
        }
        const platform::Result<std::string> kept = platform::files::readWholeFile(copy);
        if (kept && kept.value() == bytes.value())
            return copy;
    }
    return platform::makeError(platform::Error::Code::AlreadyExists, numbered(stem, mostCopies));
}

platform::Result<std::string> linkAside(const std::string& name)
{
    for (int n = 1; n <= mostCopies; ++n) {
        const std::string copy = numbered(name, n);
        platform::Status kept = platform::files::linkFile(name, copy);
        if (!kept && kept.error().code == platform::Error::Code::AlreadyExists)
            continue;
        if (!kept && !platform::files::exists(copy, platform::files::EntryKinds::FilesAndFolders))
            kept = platform::files::copyFile(name, copy);
        if (!kept)
            return kept.error();
        return copy;
    }
    return platform::makeError(platform::Error::Code::AlreadyExists, numbered(name, mostCopies));
}

std::string damagedCellText(CellFault fault, const std::string& file, const std::string& dateseance, int numseance,
                            const platform::Result<std::string>& copy)
{
    std::string text = "FICHIER " + file + " " + faultText(fault) + "\n" + sessionText(dateseance, numseance) + "\n";
    if (copy)
        text += "COPIE GARDEE SOUS " + copy.value();
    else
        text += divers::failureText("AUCUNE COPIE N'A PU ETRE GARDEE", copy.error());
    return text;
}

bool damagedCellReported(const std::string& wanted, CheckedRows* kept)
{
    const CellFault fault = checkCell(wanted, kept);
    if (fault == CellFault::None)
        return false;
    if (kept != nullptr)
        *kept = CheckedRows{};
    sessionFile().close();
    const std::string name = sessionFileName(state::fichierseance.basefichier, state::seance.numseance);
    const platform::Result<std::string> copy = keepAside(name);
    // A screen may load the same cell several times (each section, then the
    // current one): the same damage of the same bytes is told once a run.
    const platform::Result<std::string> bytes = platform::files::readWholeFile(name);
    const std::string seen = name + "\n" + wanted + "\n" + faultText(fault) + "\n"
        + (bytes ? std::to_string(std::hash<std::string>{}(bytes.value())) : divers::reasonLine(bytes.error()));
    if (g_toldDamages.insert(seen).second)
        divers::reportText(damagedCellText(fault, name, wanted, state::seance.numseance, copy));
    return true;
}

void checkBeforeWriting(CheckedRows* rows)
{
    if (rows != nullptr)
        *rows = CheckedRows{};
    ouvreins();
    if (state::fichierseance.etatfichier == 0)
        (void)damagedCellReported(state::datesseance.dateseance, rows); // told there; only the rows are wanted
    sessionFile().close();
}

} // namespace lesfichiers
