#include "points/menu/menupoints.h"

#include "points/accumulation/cumulpoints.h"
#include "points/accumulation/pointsmodule.h"

#include "core/prompt/entrees.h"
#include "core/prompt/genemenu.h"
#include "core/reports/reportfailure.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "core/session/sessioncells.h"
#include "core/session/sessionfiles.h"
#include "shell/provisional.h"
#include "shell/startup.h"

#include "platform/files/numberedfile.h"
#include "platform/ui/messagebox.h"

namespace gestionpoints {

namespace {

namespace ui = platform::ui;

struct CellPlace
{
    int slot = 0;
    int position = 0;
};

// The date and half-day the chooser leaves (in front of the menu, which
// stays painted behind it), with the cell of the two-year rows; anneedebut
// becomes its year.
CellPlace chooseCell()
{
    genemenuForm().show();
    entrees::choixdate();
    const int slot = state::seance.numseance;
    state::datesseance.doublepas = 1;
    divers::calculdate();
    state::seance.numseance = slot;
    state::modulepoints.anneedebut = state::datesseance.annee;
    return {slot, state::datesseance.posseance};
}

void useCell(const CellPlace& place)
{
    state::seance.numseance = place.slot;
    state::datesseance.posseance = place.position;
    state::datesseance.doublepas = 1;
    state::fichierseance.basefichier = "EXPE";
}

// Writes a tournament into the current cell under the current date: its own
// kind code and pairs count, its rows, the end mark.
platform::Status writeTournament(const StoredCell& tournament)
{
    state::FichierSeance& f = state::fichierseance;
    const int keptCode = f.codeseance;
    const int keptPairs = state::definitionsection.nbpaires;
    const int keptCoucou = state::fusion.coucou;
    f.codeseance = tournament.code;
    state::definitionsection.nbpaires = tournament.pairs;
    state::fusion.coucou = 0; // the stored count is written as it was
    platform::Status status = lesfichiers::ecrientete();
    f.codeseance = keptCode;
    state::definitionsection.nbpaires = keptPairs;
    state::fusion.coucou = keptCoucou;

    const int position = state::datesseance.posseance;
    platform::files::NumberedFile& file = platform::files::fileTable()[lesfichiers::sessionFileNumber];
    int row = 3;
    for (const PlayerPoints& player : tournament.rows) {
        ++row;
        const std::int64_t at = lesfichiers::cellRow(position, row, 1);
        const platform::Status a = file.writeInt16At(at, static_cast<std::int16_t>(player.record));
        const platform::Status b = file.writeInt16At(at + 2, static_cast<std::int16_t>(player.points));
        if (status && !(a && b)) {
            status = a ? b : a;
        }
    }
    // The end mark goes one row below the last: 240 bytes below positionfin.
    f.positionfin = static_cast<long>(lesfichiers::cellRow(position, row, 1) + expertRowBytes - 240);
    const platform::Status ended = lesfichiers::finsauve();
    return status ? ended : status;
}

bool confirmOverwrite(const StoredCell& held, const std::string& newDate, int slot, const std::string& oldDate)
{
    const std::string& crlf = state::demarrage.crlf;
    const std::string text = "LA CASE DU " + newDate + " " + divers::slotName(slot) + " CONTIENT LE TOURNOI DU "
                             + held.date + crlf + crlf + "LE REMPLACER PAR CELUI DU " + oldDate + " ?";
    return ui::msgBox(text, ui::msgbox::YesNo | ui::msgbox::Question) == ui::answer::Yes;
}

void moveTournament()
{
    state::ModulePoints& m = state::modulepoints;
    state::DatesSeance& dates = state::datesseance;

    state::tournoi.modedate = "vieldate";
    const CellPlace from = chooseCell();
    if (state::datesseance.dateabandonnee == 1) {
        return; // Echap: no tournament moves
    }
    const std::string oldDate = dates.dateseance;
    useCell(from);
    cumulpoints();
    platform::files::fileTable()[lesfichiers::sessionFileNumber].close();
    const StoredCell moved = m.cellulelue;
    if (!m.cellulelueacceptee || moved.date != oldDate) {
        ui::msgBox("AUCUN TOURNOI ENREGISTRE LE " + oldDate + " " + divers::slotName(from.slot),
                   ui::msgbox::Exclamation);
        return;
    }

    state::tournoi.modedate = "nouvdate";
    const CellPlace to = chooseCell();
    if (dates.dateabandonnee == 1) {
        dates.dateseance = oldDate;
        return;
    }
    const std::string newDate = dates.dateseance;
    const bool sameCell = to.slot == from.slot && to.position == from.position;
    if (!sameCell) {
        const StoredCell held = storedCellAt(to.slot, to.position);
        if (held.valid && !confirmOverwrite(held, newDate, to.slot, oldDate)) {
            return;
        }
    }
    useCell(to);
    if (platform::Status written = writeTournament(moved); !written) {
        divers::reportFailure("LE TOURNOI N'A PAS ETE DEPLACE", written.error());
        return;
    }
    if (!sameCell) {
        useCell(from);
        if (platform::Status reset = lesfichiers::razentete(); !reset) {
            divers::reportFailure("L'ANCIENNE CASE N'A PAS ETE EFFACEE", reset.error());
        }
        useCell(to);
    }
    dates.dateseance = newDate;
}

} // namespace

void modifdate()
{
    moveTournament();
    state::tournoi.modedate.clear();
}

} // namespace gestionpoints
