#include "scoring/menu/datemove.h"

#include "core/prompt/entrees.h"
#include "core/reports/spool.h"
#include "core/session/allornothing.h"
#include "core/session/dates.h"
#include "core/session/pointsrows.h"
#include "core/session/registrationfiles.h"
#include "core/session/sectionstate.h"
#include "core/session/sectionstore.h"
#include "core/session/sessioncells.h"
#include "core/session/sessionfiles.h"
#include "shell/provisional.h"
#include "shell/sectionloader.h"

#include "platform/basic/cp1252literal.h"
#include "platform/files/fileops.h"
#include "platform/files/journal.h"
#include "platform/files/numberedfile.h"
#include "platform/ui/messagebox.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace principal {

namespace {

namespace ui = platform::ui;
using platform::Status;
using platform::basic::cp1252;

// The date of the session held by the current slot's cell of a session
// file, or empty when the cell is free.
std::string sessionInCell(const std::string& base)
{
    state::FichierSeance& f = state::fichierseance;
    state::DatesSeance& dates = state::datesseance;
    const std::string keptDate = dates.dateseance;
    const int keptPairs = state::definitionsection.nbpaires;
    const int keptCode = f.codeseance;
    f.basefichier = base;
    lesfichiers::ouvreins();
    std::string found;
    if (f.etatfichier == 0) {
        lesfichiers::lientete();
        if (f.etatfichier == 0) {
            found = dates.dateseance;
        }
    }
    platform::files::fileTable()[lesfichiers::sessionFileNumber].close();
    dates.dateseance = keptDate;
    state::definitionsection.nbpaires = keptPairs;
    f.codeseance = keptCode;
    return found;
}

// Puts the session back on a date and slot.
void useDate(const std::string& date, int slot)
{
    state::datesseance.dateseance = date;
    divers::calculdate();
    state::seance.numseance = slot;
}

// The cell position of a date in 240-byte rows.
int cellOfSlotDate(const std::string& date)
{
    return divers::cellOfDate(date, 0).position;
}

// The players registered in the loaded section (slots of its tables).
std::vector<int> sectionPlayers()
{
    const platform::basic::Array1<int>& inscrits = state::tableinscrits.inscrits;
    const int tables = std::max(state::definitionsection.nbtables, state::definitionsection.nbeo);
    std::vector<int> players;
    for (long slot = 1; slot <= 4L * tables && slot <= inscrits.upper(); ++slot) {
        if (inscrits(slot) > 0) {
            players.push_back(inscrits(slot));
        }
    }
    return players;
}

// The files a date move may change: the section's cells on both slots, and
// the points and challenge rows taken off the old date.
std::vector<std::string> movedFiles(const std::string& section, int oldSlot, int newSlot)
{
    std::vector<std::string> files;
    for (const int slot : {newSlot, oldSlot}) {
        for (const std::string& base : {lesfichiers::sectionBase(lesfichiers::scoresKind, "", section),
                                        lesfichiers::sectionBase(lesfichiers::registrationsKind, "", section)}) {
            files.push_back(lesfichiers::sessionFileName(base, slot));
        }
    }
    files.push_back(lesfichiers::sessionFileName(lesfichiers::expertPointsKind, oldSlot));
    files.push_back(lesfichiers::sessionFileName(lesfichiers::challengeKind, oldSlot));
    return files;
}

// Takes the current section off the current date: its RES and INS cells are
// reset, and the expert points and challenge rows its players earned there
// are taken out, so that nothing of it counts on that date any more.
Status removeSectionFromDate(const std::vector<int>& players, int pairs)
{
    const std::string section = state::tableinscrits.tour + state::definitionsection.section;
    Status status = Status::success();
    for (const std::string& base : {lesfichiers::sectionBase(lesfichiers::scoresKind, "", section),
                                    lesfichiers::sectionBase(lesfichiers::registrationsKind, "", section)}) {
        state::fichierseance.basefichier = base;
        if (platform::files::exists(lesfichiers::sessionFileName(base, state::seance.numseance))) {
            if (const Status reset = lesfichiers::resetCell(); status && !reset) {
                status = reset;
            }
        }
    }
    for (const char* base : {lesfichiers::expertPointsKind, lesfichiers::challengeKind}) {
        if (const Status removed = lesfichiers::removePointsRows(base, players, pairs); status && !removed) {
            status = removed;
        }
    }
    return status;
}

} // namespace

bool moveSectionToNewDate()
{
    state::MergeState& m = state::fusion;
    state::DefinitionSection& d = state::definitionsection;
    state::DatesSeance& dates = state::datesseance;
    m.zeroOffsets();
    m.redimresultats = 1;
    d.nbtables = 0;
    movements::loadSection();
    if (d.nbtables == 0) {
        return false; // nothing recorded on this date to move
    }
    // Without its movement the section's scores did not load: moving it
    // would leave them behind.
    if (movements::movementLeftOut()) {
        return false;
    }
    lesfichiers::chargeinscrits();
    const int pairs = d.nbpaires;
    const std::vector<int> players = sectionPlayers();
    const std::string oldDate = dates.dateseance;
    const int oldSlot = state::seance.numseance;

    state::tournoi.modedate = "nouvdate";
    entrees::choixdate();
    state::tournoi.modedate.clear();
    if (dates.dateabandonnee == 1) {
        return false; // Echap: the section stays where it is
    }
    const std::string newDate = dates.dateseance;
    const int newSlot = state::seance.numseance;
    if (newDate == oldDate && newSlot == oldSlot) {
        return false;
    }
    useDate(newDate, newSlot);

    const std::string tour = state::tableinscrits.tour;
    std::string held = sessionInCell(lesfichiers::sectionBase(lesfichiers::scoresKind, tour, d.section));
    if (held.empty()) {
        held = sessionInCell(lesfichiers::sectionBase(lesfichiers::registrationsKind, tour, d.section));
    }
    if (!held.empty()) {
        const std::string text = cp1252("UNE SEANCE DU ") + held + " EST DEJA ENREGISTREE POUR LA SECTION " + d.section
            + " A CETTE DATE\r\rLA REMPLACER ?";
        if (ui::msgBox(text, ui::msgbox::YesNo | ui::msgbox::Question) != ui::answer::Yes) {
            useDate(oldDate, oldSlot);
            return false;
        }
    }
    // Both dates change as one: the section is never on both, nor on none.
    std::optional<platform::files::FileJournal> journal = lesfichiers::beginAllOrNothing(
        lesfichiers::sessionOperation("LE DEPLACEMENT", oldDate), movedFiles(tour + d.section, oldSlot, newSlot));
    if (!journal) {
        useDate(oldDate, oldSlot);
        return true;
    }
    state::spool.calculfait = 0;
    d.nbpaires = pairs;
    Status status = lesfichiers::sauvetournoi();
    const Status registrations = lesfichiers::sauveinscrits();
    d.nbpaires = pairs;
    if (status) {
        status = registrations;
    }
    // Only once the new date holds the section does the old one let it go.
    if (status && (newSlot != oldSlot || dates.posseance != cellOfSlotDate(oldDate))) {
        useDate(oldDate, oldSlot);
        status = removeSectionFromDate(players, pairs);
        useDate(newDate, newSlot);
    }
    if (!status) {
        lesfichiers::cancelAllOrNothing(*journal, status.error());
        useDate(oldDate, oldSlot);
        return true;
    }
    if (!lesfichiers::endAllOrNothing(*journal)) {
        useDate(oldDate, oldSlot);
        return true;
    }
    ui::msgBox("SEANCE DEPLACEE DU " + oldDate + " AU " + newDate);
    return true;
}

} // namespace principal
