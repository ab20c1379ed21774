/*
 * Moves one recorded tournament to another date. The director picks the source cell, cumulpoints
 * reads it into cellulelue, then he picks the target cell; a tournament already there is replaced
 * only if he agrees. The write to the target and the reset of the source run under one journal.
 * The session calls work on the cell named by the shared state, so useCell must point that state
 * at the right cell before each of them.
 */
#include "points/menu/menupoints.h"

#include "points/accumulation/cellwriter.h"
#include "points/accumulation/cumulpoints.h"
#include "points/accumulation/pointsmodule.h"

#include "core/prompt/entrees.h"
#include "core/prompt/genemenu.h"
#include "core/reports/reportfailure.h"
#include "core/session/allornothing.h"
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

// A cell's coordinates copied out of the shared state, so that source and target can both be kept
// while that state switches between them.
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
    // Put back after calculdate, so the state and the returned slot both keep the half-day that
    // was chosen.
    state::seance.numseance = slot;
    state::modulepoints.anneedebut = state::datesseance.annee;
    return {slot, state::datesseance.posseance};
}

void useCell(const CellPlace& place)
{
    state::seance.numseance = place.slot;
    state::datesseance.posseance = place.position;
    state::datesseance.doublepas = 1;
    state::fichierseance.basefichier = lesfichiers::expertPointsKind;
}

bool confirmOverwrite(const StoredCell& held, const std::string& newDate, int slot, const std::string& oldDate)
{
    const std::string& crlf = state::demarrage.crlf;
    const std::string text = "LA CASE DU " + newDate + " " + divers::slotName(slot) + " CONTIENT LE TOURNOI DU "
        + held.date + crlf + crlf + "LE REMPLACER PAR CELUI DU " + oldDate + " ?";
    // Closing the box or answering anything but Yes leaves the target cell as it is.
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
    // A copy, because the second chooser puts the new date in the same field.
    const std::string oldDate = dates.dateseance;
    useCell(from);
    cumulpoints();
    platform::files::fileTable()[lesfichiers::sessionFileNumber].close();
    const StoredCell moved = m.cellulelue;
    // A cell can be readable and still hold a tournament of another date than the one asked for;
    // that counts as no tournament found.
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
    // When both dates fall on the same cell there is nothing else to overwrite, and the reset
    // further down must be skipped: it would wipe the tournament just written.
    const bool sameCell = to.slot == from.slot && to.position == from.position;
    if (!sameCell) {
        const StoredCell held = storedCellAt(to.slot, to.position);
        if (held.valid && !confirmOverwrite(held, newDate, to.slot, oldDate)) {
            return;
        }
    }
    // The new cell and the old one change as one: the tournament is never
    // counted on both dates, nor on none.
    std::optional<platform::files::FileJournal> journal
        = lesfichiers::beginAllOrNothing(lesfichiers::sessionOperation("LA MODIFICATION DE DATE DES POINTS", oldDate),
                                         {lesfichiers::sessionFileName(lesfichiers::expertPointsKind, to.slot),
                                          lesfichiers::sessionFileName(lesfichiers::expertPointsKind, from.slot)});
    // Without a journal nothing has been written yet, so leaving here changes neither cell.
    if (!journal) {
        return;
    }
    useCell(to);
    platform::Status moving = writeStoredCell(moved);
    // The source is reset only after the target was written, so a failed write leaves it
    // untouched. The state is then pointed back at the target, whether the reset worked or not.
    if (moving && !sameCell) {
        useCell(from);
        moving = lesfichiers::razentete();
        useCell(to);
    }
    // A failure of the write or of the reset comes here, and both files are handled together
    // through the journal.
    if (!moving) {
        lesfichiers::cancelAllOrNothing(*journal, moving.error());
        return;
    }
    if (!lesfichiers::endAllOrNothing(*journal)) {
        return;
    }
    dates.dateseance = newDate;
}

} // namespace

// moveTournament returns from several places, so modedate is cleared here, once, for every
// outcome.
void modifdate()
{
    moveTournament();
    state::tournoi.modedate.clear();
}

} // namespace gestionpoints
