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

std::string sessionImage(const std::string& basefichier)
{
    const platform::Result<std::string> image =
        platform::files::readWholeFile(sessionFileName(basefichier, state::seance.numseance));
    return image ? image.value() : std::string();
}

} // namespace

std::int64_t registrationSlotPosition(int posseance, int i)
{
    const int row = 4 + (i - 1) / 2;
    return cellRow(posseance, row, 0) + ((i - 1) % 2) * 2;
}

StoredSectionPlayers storedSectionPlayers(const std::string& tour, int section)
{
    StoredSectionPlayers stored;
    const std::string number = std::to_string(section);
    const std::string registrations = sessionImage(registrationBase(tour, number));
    if (currentCellHeader(registrations)) {
        for (int i = 1; i <= slotsPerSection; ++i) {
            const int value =
                platform::files::int16At(registrations, registrationSlotPosition(state::datesseance.posseance, i));
            if (value == endMarker) {
                break;
            }
            if (value > 0) {
                stored.players.push_back(value);
            }
        }
    }
    if (const std::optional<CellHeader> header = currentCellHeader(sessionImage("RES" + tour + number))) {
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

    if (emptySheet) {
        // Nothing to save: clear the cell so that players removed from the
        // sheet do not come back from an earlier save.
        const bool saved = platform::files::exists(sessionFileName(state::fichierseance.basefichier,
            state::seance.numseance));
        const platform::Status reset = saved ? resetCell() : platform::Status::success();
        floppyStream().close();
        return reset;
    }

    platform::Status status = ecrientete();
    platform::files::NumberedFile& file = platform::files::fileTable()[sessionFileNumber];
    const int p = state::datesseance.posseance;
    for (int j = 0; j < registrationRows; ++j) {
        if (fromFloppy) {
            r.inscrits(2 * j + 1) = streamNumber();
            r.inscrits(2 * j + 2) = streamNumber();
        }
        for (int i : {2 * j + 1, 2 * j + 2}) {
            const platform::Status written =
                file.writeInt16At(registrationSlotPosition(p, i), r.inscrits(i));
            if (status && !written) {
                status = written;
            }
        }
    }
    state::fichierseance.positionfin = cellRow(p, 4 + registrationRows - 1, 0);
    const platform::Status ended = finsauve();
    if (status && !ended) {
        status = ended;
    }
    floppyStream().close();
    return status;
}

} // namespace lesfichiers
