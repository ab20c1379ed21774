#include "core/session/registrationfiles.h"

#include "core/players/clubfile.h"
#include "core/session/cellcheck.h"
#include "core/session/dates.h"
#include "core/players/playerstate.h"
#include "core/session/sectionstate.h"
#include "core/session/sessioncells.h"
#include "core/session/sessionfiles.h"

#include "platform/basic/numbers.h"
#include "platform/files/bytes.h"
#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"

#include <optional>
#include <utility>
#include <vector>

namespace lesfichiers {
namespace {

platform::files::NumberedFile& floppyStream()
{
    return platform::files::fileTable()[floppyStreamNumber];
}

void closeFiles()
{
    floppyStream().close();
    platform::files::fileTable()[sessionFileNumber].close();
}

// The next number of the section stream (0 when it has none left).
int streamNumber()
{
    const platform::Result<std::string> field = floppyStream().inputField();
    return field ? platform::basic::cint(platform::basic::val(field.value())) : 0;
}

// Grows the registration array to at least 0..upper, keeping its values.
void ensureUpper(platform::basic::Array1<int>& inscrits, long upper)
{
    if (inscrits.upper() >= upper) {
        return;
    }
    platform::basic::Array1<int> larger(upper);
    for (long slot = 0; slot <= inscrits.upper(); ++slot) {
        larger(slot) = inscrits(slot);
    }
    inscrits = std::move(larger);
}

bool anySlotFilled(const platform::basic::Array1<int>& inscrits)
{
    for (int slot = 1; slot <= slotsPerSection && slot <= inscrits.upper(); ++slot) {
        if (inscrits(slot) != 0) {
            return true;
        }
    }
    return false;
}

// The header of a 240-byte session cell of the current date in a whole
// file's bytes, or nothing when the file is missing or the cell holds
// another date or no session.
std::optional<CellHeader> currentCellHeader(const std::string& image)
{
    const CellHeader header = headerIn(image, state::datesseance.posseance, 0);
    if (!holdsSessionOf(header, state::datesseance.dateseance)) {
        return std::nullopt;
    }
    return header;
}

// The session file `name` with the current cell of the registrations
// rewritten: the header of dateseance and slots 1..104 of `slots` (index 0
// unused) followed by the end marker, or, with no slots, the header of a
// reset cell. The file is written whole, through a temporary file renamed
// over it, so that a cut leaves it as it was or with the whole cell, never
// with half the registrations of a table. A value beyond 16 bits is
// refused and nothing is written.
platform::Status writeCell(const std::string& name, const std::optional<std::vector<int>>& slots)
{
    namespace files = platform::files;
    std::string image;
    if (files::exists(name)) {
        platform::Result<std::string> read = files::readWholeFile(name);
        if (!read) {
            return read.error();
        }
        image = std::move(read).value();
    }
    const int p = state::datesseance.posseance;
    const state::FichierSeance& f = state::fichierseance;
    const int count = headerCount(f.basefichier, state::definitionsection.nbpaires, state::fusion.coucou);
    const CellHeader header = slots ? headerFor(state::datesseance.dateseance, f.codeseance, count) : resetHeader();
    if (platform::Status put = putHeaderIn(image, p, rowModeOf(f.basefichier), header, name); !put) {
        return put;
    }
    if (slots) {
        for (std::size_t i = 1; i < slots->size(); ++i) {
            const platform::Status put
                = files::putInt16At(image, registrationSlotPosition(p, static_cast<int>(i)), (*slots)[i], name);
            if (!put) {
                return put;
            }
        }
        const std::int64_t end = f.positionfin + sessionRowBytes;
        files::putBytesAt(image, end, files::int16Bytes(endMarker) + files::int16Bytes(endMarker));
    }
    const platform::Status written = files::writeWholeFile(name, image);
    if (written || written.error().code != platform::Error::Code::AccessDenied || !files::checkWritableInPlace(name)) {
        return written;
    }
    // A data folder that takes no new file while the file itself can be
    // written: the whole image goes in place, in one write.
    files::NumberedFile& file = files::fileTable()[sessionFileNumber];
    platform::Status inPlace = file.open(name, files::OpenMode::Binary);
    if (inPlace) {
        inPlace = file.writeBytesAt(1, image);
    }
    file.close();
    return inPlace;
}

std::string sessionImage(const std::string& basefichier)
{
    const platform::Result<std::string> image
        = platform::files::readWholeFile(sessionFileName(basefichier, state::seance.numseance));
    return image ? image.value() : std::string();
}

} // namespace

std::int64_t registrationSlotPosition(int posseance, int i)
{
    const int row = 4 + (i - 1) / 2;
    return cellRow(posseance, row, 0) + ((i - 1) % 2) * 2;
}

std::string registrationFileName(const std::string& tour, const std::string& section)
{
    return sessionFileName(registrationBase(tour, section), state::seance.numseance);
}

StoredSectionPlayers storedSectionPlayers(const std::string& tour, int section)
{
    StoredSectionPlayers stored;
    const std::string number = std::to_string(section);
    const std::string registrations = sessionImage(registrationBase(tour, number));
    if (currentCellHeader(registrations)) {
        for (int i = 1; i <= slotsPerSection; ++i) {
            const int value
                = platform::files::int16At(registrations, registrationSlotPosition(state::datesseance.posseance, i));
            if (value == endMarker) {
                break;
            }
            if (value > 0) {
                stored.players.push_back(value);
            }
        }
    }
    if (const std::optional<CellHeader> header
        = currentCellHeader(sessionImage(sectionBase(scoresKind, tour, number)))) {
        stored.pairs = header->count;
    }
    return stored;
}

void chargeinscrits(PlayersBeyondFile beyond)
{
    state::Registrations& r = state::tableinscrits;
    if (state::fusion.decalagens == 0) {
        r.inscrits.redim(inscritsUpper(state::fusion.maxlignes));
    } else {
        ensureUpper(r.inscrits, inscritsUpper(state::fusion.maxlignes));
    }
    const std::string wanted = state::datesseance.dateseance;
    state::fichierseance.basefichier = registrationBase(r.tour, state::definitionsection.section);
    ouvreins();
    if (damagedCellReported(wanted) || state::fichierseance.etatfichier == 1) {
        closeFiles();
        return;
    }
    lientete();
    if (state::datesseance.dateseance != wanted) {
        state::datesseance.dateseance = wanted;
        closeFiles();
        return;
    }
    if (state::fichierseance.etatfichier == 2) {
        closeFiles();
        return;
    }
    platform::files::NumberedFile& file = platform::files::fileTable()[sessionFileNumber];
    const bool toFloppy = r.sensdisquette == "A";
    for (int i = 1;; ++i) {
        int value = file.readInt16At(registrationSlotPosition(state::datesseance.posseance, i));
        if (toFloppy) {
            floppyStreamLine(std::to_string(value));
        }
        if (value == endMarker || i > slotsPerSection) {
            break;
        }
        if (beyond == PlayersBeyondFile::AsEmpty && value > state::fichierjoueurs.nbjoueurs) {
            value = 0;
        }
        r.inscrits(mergedSlot(state::fusion.decalageligne, i)) = value;
    }
    closeFiles();
}

platform::Status sauveinscrits()
{
    state::Registrations& r = state::tableinscrits;
    ensureUpper(r.inscrits, slotsPerSection);
    state::definitionsection.nbpaires = registrationCount;
    if (r.renumeroter > 0) {
        r.renumeroter = 0;
        renumalpha();
    }
    const bool fromFloppy = r.sensdisquette == "C";
    bool emptySheet = false;
    if (!fromFloppy) {
        const int section = platform::basic::cint(platform::basic::val(state::definitionsection.section));
        if (section >= 0 && section <= r.inscritssection.upper()) {
            r.inscritssection(section) = registeredPairs(r.inscrits);
        }
        emptySheet = !anySlotFilled(r.inscrits);
    }
    if (state::seance.numseance > 14) {
        state::fichierseance.codeseance = state::seance.numseance - 14;
    }
    r.tour = roundText(r.tourmarathon);
    state::fichierseance.basefichier = registrationBase(r.tour, state::definitionsection.section);
    platform::files::fileTable()[sessionFileNumber].close();
    const std::string name = registrationFileName(r.tour, state::definitionsection.section);

    if (emptySheet) {
        // Nothing to save: clear the cell so that players removed from the
        // sheet do not come back from an earlier save.
        const platform::Status reset
            = platform::files::exists(name) ? writeCell(name, std::nullopt) : platform::Status::success();
        floppyStream().close();
        return reset;
    }
    state::fichierseance.positionfin = cellRow(state::datesseance.posseance, 4 + registrationRows - 1, 0);
    if (fromFloppy) {
        for (int i = 1; i <= 2 * registrationRows; ++i) {
            r.inscrits(i) = streamNumber();
        }
    }
    std::vector<int> slots(1, 0);
    for (int i = 1; i <= 2 * registrationRows; ++i) {
        slots.push_back(r.inscrits(i));
    }
    const platform::Status saved = writeCell(name, slots);
    floppyStream().close();
    return saved;
}

} // namespace lesfichiers
