/*
 * Moves one cell's header between file 1 and the shared state, taking the position from posseance,
 * the row width from basefichier and the file name from the current slot. A read runs ouvreins,
 * then lientete, which needs file 1 already open. A save runs ecrientete, which leaves the file
 * open for the data rows, then finsauve, which relies on positionfin being set by then and closes
 * the file. Resets open and close the file themselves. Write failures come back as the first one
 * met, while reads report through etatfichier.
 */
#include "core/session/sessioncells.h"

#include "core/session/dates.h"
#include "core/session/registrations.h"
#include "core/session/sectionstate.h"

#include "platform/basic/resets.h"
#include "platform/files/numberedfile.h"

#include <utility>

namespace lesfichiers {
namespace {

platform::files::NumberedFile& sessionFile()
{
    return platform::files::fileTable()[sessionFileNumber];
}

std::string currentFileName()
{
    return sessionFileName(state::fichierseance.basefichier, state::seance.numseance);
}

// Keeps the first failure of a sequence of writes.
void keepFirst(platform::Status& first, platform::Status next)
{
    // A Status is true on success, so a later success never hides an earlier failure. The write
    // passed as `next` has already run, so a failure does not stop the writes after it.
    if (first && !next) {
        first = std::move(next);
    }
}

platform::Status writeHeader(const CellHeader& header)
{
    // The fields sit in four rows of the same column. With posseance 5 and 240-byte rows, the
    // marker is at 5, the year at 245, the day at 485 with the month at 487, and the code at 725
    // with the count at 727.
    platform::files::NumberedFile& file = sessionFile();
    const int p = state::datesseance.posseance;
    const int k = rowModeOf(state::fichierseance.basefichier);
    platform::Status status;
    keepFirst(status, file.writeTextAt(cellRow(p, 0, k), header.marker, 4));
    keepFirst(status, file.writeTextAt(cellRow(p, 1, k), header.year, 4));
    keepFirst(status, file.writeTextAt(cellRow(p, 2, k), header.day, 2));
    keepFirst(status, file.writeTextAt(cellRow(p, 2, k) + 2, header.month, 2));
    keepFirst(status, file.writeInt16At(cellRow(p, 3, k), header.code));
    keepFirst(status, file.writeInt16At(cellRow(p, 3, k) + 2, header.count));
    return status;
}

platform::Status openForWriting()
{
    // File 1 may still hold another slot's file, so it is released before the number is reused.
    sessionFile().close();
    return sessionFile().open(currentFileName(), platform::files::OpenMode::Binary);
}

// Shared by every floppyStreamLine call until resetFloppyStreamStatus, so a copy must reset it
// before its first line or it inherits an old failure.
platform::Status g_floppyStreamStatus;
[[maybe_unused]] const bool g_floppyStreamStatusEnrolled
    = platform::basic::enrolGlobal(g_floppyStreamStatus, "core/session/sessioncells.cpp g_floppyStreamStatus");

} // namespace

void floppyStreamLine(const std::string& line)
{
    keepFirst(g_floppyStreamStatus, platform::files::fileTable()[floppyStreamNumber].printLine(line));
}

platform::Status floppyStreamStatus()
{
    return g_floppyStreamStatus;
}

void resetFloppyStreamStatus()
{
    g_floppyStreamStatus = platform::Status::success();
}

void ouvreins()
{
    const std::string name = currentFileName();
    // Opening in Binary mode creates a missing file, so existence is tested first. A file that
    // exists but fails to open also ends as etatfichier 1.
    if (!platform::files::exists(name)) {
        state::fichierseance.etatfichier = 1;
        return;
    }
    const platform::Status opened = sessionFile().open(name, platform::files::OpenMode::Binary);
    state::fichierseance.etatfichier = opened ? 0 : 1;
}

void lientete()
{
    platform::files::NumberedFile& file = sessionFile();
    state::FichierSeance& f = state::fichierseance;
    const int p = state::datesseance.posseance;
    const int k = rowModeOf(f.basefichier);
    // Without the valid marker the rest of the header is not read, and dateseance, codeseance and
    // the kind letter keep their previous values.
    if (file.readTextAt(cellRow(p, 0, k), 4) != "OKOK") {
        state::definitionsection.nbpaires = 0;
        f.etatfichier = 2;
        return;
    }
    CellHeader header;
    header.marker = "OKOK";
    header.year = file.readTextAt(cellRow(p, 1, k), 4);
    header.day = file.readTextAt(cellRow(p, 2, k), 2);
    header.month = file.readTextAt(cellRow(p, 2, k) + 2, 2);
    header.code = file.readInt16At(cellRow(p, 3, k));
    header.count = file.readInt16At(cellRow(p, 3, k) + 2);

    // The line goes out before the month is checked, so a header with an invalid month still
    // reaches the stream.
    if (state::tableinscrits.sensdisquette == "A") {
        floppyStreamLine(std::to_string(header.code) + "," + std::to_string(header.count));
    }

    const HeaderMeaning meaning = interpretHeader(header);
    // The date is taken even when the month is invalid; the remaining fields are then left as they
    // were.
    state::datesseance.dateseance = meaning.dateseance;
    if (!meaning.monthValid) {
        return;
    }
    if (meaning.registration) {
        // The stored code is kept with its 1000 mark. A header with code 1002 and count 1000 gives
        // codeseance 1002, marqueentete 1 and lettretype "P", and leaves nbpaires alone.
        f.codeseance = header.code;
    } else {
        state::definitionsection.nbpaires = header.count;
    }
    f.marqueentete = meaning.marqueentete;
    // A code that names no kind keeps the letter of an earlier header.
    if (!meaning.lettretype.empty()) {
        f.lettretype = meaning.lettretype;
    }
}

platform::Status ecrientete()
{
    const state::FichierSeance& f = state::fichierseance;
    if (platform::Status opened = openForWriting(); !opened) {
        return opened;
    }
    const int count = headerCount(f.basefichier, state::definitionsection.nbpaires, state::fusion.coucou);
    return writeHeader(headerFor(state::datesseance.dateseance, f.codeseance, count));
}

platform::Status finsauve()
{
    platform::files::NumberedFile& file = sessionFile();
    // Two 16-bit values fill the 4-byte cell. With positionfin 965 they go to 1205 and 1207.
    const std::int64_t at = state::fichierseance.positionfin + sessionRowBytes;
    platform::Status status;
    keepFirst(status, file.writeInt16At(at, endMarker));
    keepFirst(status, file.writeInt16At(at + 2, endMarker));
    file.close();
    return status;
}

platform::Status resetCell()
{
    platform::Status status = openForWriting();
    // Only the header is rewritten; the data rows below it stay in the file. The close that
    // follows runs whether or not the open or the writes succeeded.
    if (status) {
        status = writeHeader(resetHeader());
    }
    sessionFile().close();
    return status;
}

platform::Status razentete()
{
    const platform::Status status = resetCell();
    // The shared state is cleared even when the write failed, so the returned status is the sole
    // sign that the cell on disk may be unchanged.
    state::definitionsection.nbpaires = 0;
    state::fichierseance.codeseance = 0;
    state::fichierseance.lettretype.clear();
    platform::basic::Array1<int>& inscrits = state::tableinscrits.inscrits;
    // The upper bound is tested as well, since the array may hold fewer than 120 slots.
    for (long slot = 1; slot <= 120 && slot <= inscrits.upper(); ++slot) {
        inscrits(slot) = 0;
    }
    return status;
}

} // namespace lesfichiers
