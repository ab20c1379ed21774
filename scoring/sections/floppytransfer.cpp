/*
 * Copies a session's players and sections between the data folder and the floppy, one way per run,
 * as sensdisquette asks on entry. Section numbers are tried in turn, and each section found
 * travels through a stream of its own. The ordinary session load and save routines do the work:
 * the shared state carries the section between them, and sensdisquette, switched on only around
 * certain calls, brings the stream into play. An import is checked in full before a journal is
 * begun, and only then are session files written. Problems gather in one CopyReport, which is told
 * in a single message at the end.
 */
#include "scoring/sections/floppytransfer.h"

#include "scoring/sections/animcopy.h"
#include "scoring/sections/copyreport.h"
#include "scoring/sections/floppyplayers.h"
#include "scoring/sections/floppystream.h"

#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/session/allornothing.h"
#include "core/session/cellcheck.h"
#include "core/session/dates.h"
#include "core/session/registrations.h"
#include "core/session/registrationfiles.h"
#include "core/session/sectionstate.h"
#include "core/session/sectionstore.h"
#include "core/session/sessioncells.h"
#include "core/session/sessionfiles.h"
#include "core/reports/transferbase.h"
#include "shell/movements/mouvement.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/fileops.h"
#include "platform/files/journal.h"
#include "platform/files/numberedfile.h"
#include "platform/ui/messagebox.h"

#include <algorithm>
#include <string>
#include <vector>

namespace principal {

namespace {

namespace files = platform::files;
namespace ui = platform::ui;
using platform::Status;

// Both directions try the numbers 1 to 30; one with no section, or no stream on the floppy, is
// passed over without a report.
constexpr int mostSections = 30;
constexpr char driveNotReadyText[] = "VERIFIER LA DIQUETTE DANS LE LECTEUR ET APPUYEZ SUR ENTREE";
constexpr char doneText[] = "ENLEVEZ LA DISQUETTE ET APPUYEZ SUR ENTREE";

// Whether the section's registration cell holds the current date's
// registrations.
bool registrationsOnDate()
{
    // Reading the registration header goes through the same globals that describe the current
    // section, so the date, pair count and session code are set aside here and put back before
    // returning.
    state::FichierSeance& f = state::fichierseance;
    state::DatesSeance& dates = state::datesseance;
    const std::string keptDate = dates.dateseance;
    const int keptPairs = state::definitionsection.nbpaires;
    const int keptCode = f.codeseance;
    f.basefichier = lesfichiers::registrationBase(state::tableinscrits.tour, state::definitionsection.section);
    lesfichiers::ouvreins();
    bool found = false;
    if (f.etatfichier == 0) {
        lesfichiers::lientete();
        // The header read replaces dateseance with the date found in the cell, so a cell filled on
        // another date counts as holding no registrations.
        found = f.etatfichier == 0 && dates.dateseance == keptDate;
    }
    files::fileTable()[lesfichiers::sessionFileNumber].close();
    dates.dateseance = keptDate;
    state::definitionsection.nbpaires = keptPairs;
    f.codeseance = keptCode;
    return found;
}

std::string movementFileOf(const state::DefinitionSection& definition)
{
    return movements::customMovementFileName(definition);
}

// Section s of the session to the floppy.
void sectionToFloppy(int s, CopyReport& report)
{
    state::DefinitionSection& d = state::definitionsection;
    state::fichierseance.etatfichier = 0;
    d.section = std::to_string(s);
    // Zeroed before the load so that a section that does not exist is recognised by its count
    // still being 0, not mistaken for the one loaded before it.
    d.nbtables = 0;
    lesfichiers::chargetournoi();
    if (state::fichierseance.etatfichier > 0 || d.nbtables == 0)
        return;
    // The stream does not contain the custom movement itself, so its file travels beside it under
    // the same name. A failed copy is reported and the section is still written.
    if (d.modemouvement == "U") {
        const std::string movement = movementFileOf(d);
        report.add("MOUVEMENT " + movement, files::copyFile(movement, "a:" + movement));
    }
    const std::string name
        = floppyStreamName(s, state::datesseance.dateseance, state::seance.numseance, state::tableinscrits.tour);
    files::NumberedFile& stream = files::fileTable()[lesfichiers::floppyStreamNumber];
    if (Status opened = stream.open(name, files::OpenMode::Output); !opened) {
        report.add("SECTION " + d.section, opened);
        return;
    }
    animcopyForm().setCaption("ECRITURE SUR DISQUETTE SECTION: " + d.section);
    // Cleared for each section, so that the status reported at the end concerns this stream alone.
    lesfichiers::resetFloppyStreamStatus();
    state::tableinscrits.sensdisquette = "A";
    // The same load as above, run again with the flag on so that what it loads also goes to the
    // stream.
    lesfichiers::chargetournoi();
    if (d.nbtables == 0) {
        stream.close();
        (void)files::removeFile(name); // an empty transfer file left behind reads as nothing
    } else {
        // The registration part is always written whole, "0,0" when the
        // date has none, so that a stream cut before its end is seen as cut.
        state::tableinscrits.sensdisquette.clear();
        // The flag is off during this test so that its header read stays out of the stream, and on
        // again for the part written next.
        const bool registrations = registrationsOnDate();
        state::tableinscrits.sensdisquette = "A";
        if (registrations)
            lesfichiers::chargeinscrits();
        else
            lesfichiers::floppyStreamLine("0,0");
        stream.close();
    }
    state::tableinscrits.sensdisquette.clear();
    report.add("SECTION " + d.section, lesfichiers::floppyStreamStatus());
}

// The session files a section's import writes: its scores and registrations.
std::vector<std::string> sectionFiles(const std::string& section)
{
    const std::string& tour = state::tableinscrits.tour;
    const int slot = state::seance.numseance;
    return {lesfichiers::sessionFileName(lesfichiers::sectionBase(lesfichiers::scoresKind, tour, section), slot),
            lesfichiers::sessionFileName(lesfichiers::registrationBase(tour, section), slot)};
}

// Section s from the floppy to the session; true when it was there.
bool sectionFromFloppy(int s, CopyReport& report)
{
    state::DefinitionSection& d = state::definitionsection;
    const std::string name
        = floppyStreamName(s, state::datesseance.dateseance, state::seance.numseance, state::tableinscrits.tour);
    if (!files::exists(name))
        return false;
    d.section = std::to_string(s);
    // The check fills a copy, so a refused stream changes nothing in the shared definition beyond
    // the section number set above.
    state::DefinitionSection checked = d;
    int sessionCode = 0;
    bool registrations = false;
    if (Status sound = checkStream(name, checked, sessionCode, registrations); !sound) {
        report.add("SECTION " + d.section, sound);
        return false;
    }
    // A sound stream of 0 pairs counts as not found, and the session's own files for that section
    // stay as they are.
    if (checked.nbpaires == 0)
        return false;
    std::vector<std::string> changed = sectionFiles(d.section);
    std::string movement;
    if (checked.modemouvement == "U") {
        // The section number is part of the movement file's name, so it is set before the name is
        // built.
        checked.section = d.section;
        movement = movementFileOf(checked);
        // This name comes from the floppy's contents and becomes the destination of a copy, so it
        // is tested before anything is written: "PA050203.120" has the right form, a name with a
        // path in it does not.
        if (!isCustomMovementName(movement)) {
            report.add("SECTION " + d.section + " : MOUVEMENT " + movement + " REFUSE");
            return false;
        }
        changed.push_back(movement);
    }
    // The section's files change as one: both or neither.
    const std::string operation
        = lesfichiers::sessionOperation("L'IMPORT DE LA SECTION " + d.section, state::datesseance.dateseance);
    platform::Result<files::FileJournal> journal = lesfichiers::beginJournal(operation, changed);
    if (!journal) {
        report.add(
            "SECTION " + d.section,
            Status(platform::makeError(journal.error().code, lesfichiers::notBegunText(operation, journal.error()))));
        return false;
    }
    // The first write, hence after the journal has begun. A failure is kept in written, which
    // skips both saves and leads to the rollback.
    Status written = movement.empty() ? Status::success() : files::copyFile("a:" + movement, movement);
    animcopyForm().setCaption("ECRITURE SUR PC SECTION: " + d.section);
    files::NumberedFile& stream = files::fileTable()[lesfichiers::floppyStreamNumber];
    if (Status opened = stream.open(name, files::OpenMode::Input); !opened) {
        report.add("SECTION " + d.section, opened);
        return false;
    }
    // The save now takes its data from the stream, which must stand just past the header: the next
    // two reads skip its fields, and checkStream's values are used instead.
    state::tableinscrits.sensdisquette = "C";
    (void)stream.inputField(); // the header's code and count, checked above
    (void)stream.inputField(); // (see the line above)
    state::fichierseance.codeseance = sessionCode;
    d.nbpaires = checked.nbpaires;
    state::fusion.nbsections = s;
    state::tablescores.equipens.redim(160);
    state::tablescores.equipeeo.redim(160);
    if (written)
        written = lesfichiers::sauvetournoi();
    // The registration part follows the scores, so it can be read only once the save has consumed
    // them. For "0,0" registrations is false and nothing is saved from it.
    const platform::Result<std::string> insCode = stream.inputField();
    const platform::Result<std::string> insCount = stream.inputField();
    if (written && registrations && insCode && insCount) {
        // The registrations carry a session code of their own, which replaces the section's for
        // this save.
        state::fichierseance.codeseance = static_cast<int>(platform::basic::val(insCode.value()));
        written = lesfichiers::sauveinscrits();
    }
    stream.close();
    files::fileTable()[lesfichiers::sessionFileNumber].close();
    state::tableinscrits.sensdisquette.clear();
    // A failed commit lands in written too, and so takes the same rollback as a failed copy or
    // save.
    if (written)
        written = journal.value().commit();
    if (!written) {
        (void)journal.value().rollback(); // one cut short is finished by the next start-up
        report.add(lesfichiers::cancelledText(journal.value()), written);
    }
    // True even after a rollback: it says that a stream with pairs was there, while the failure
    // stands in the report.
    return true;
}

void tellResult(const CopyReport& report, bool nothingFound)
{
    // A refused stream also leaves nothing found, so problems take precedence and are listed
    // below.
    if (nothingFound && report.problems.empty()) {
        ui::msgBox("AUCUNE SECTION DE LA "
                       + lesfichiers::sessionText(state::datesseance.dateseance, state::seance.numseance)
                       + " SUR LA DISQUETTE\r\r" + doneText,
                   ui::msgbox::OkOnly | ui::msgbox::Exclamation);
        return;
    }
    if (report.problems.empty()) {
        ui::msgBox(doneText, ui::msgbox::OkOnly);
        return;
    }
    std::string text = "COPIE INCOMPLETE :\r\r";
    for (const std::string& problem : report.problems)
        text += problem + "\r";
    ui::msgBox(text + "\r" + doneText, ui::msgbox::OkOnly | ui::msgbox::Critical);
}

} // namespace

void transfertdisquette()
{
    state::Registrations& r = state::tableinscrits;
    // Kept in a local because the shared flag is cleared below and then switched for each section.
    const std::string direction = r.sensdisquette;
    if (direction != "A" && direction != "C")
        return;
    if (!files::driveReady()) {
        ui::msgBox(driveNotReadyText, ui::msgbox::OkOnly);
        return;
    }
    // The sections are loaded plainly first; the stream is written or read
    // only while sensdisquette says so.
    r.sensdisquette.clear();
    state::fichierseance.etatfichier = 0;
    // Loading sections replaces the results in memory, so they are marked as not computed.
    state::spool.calculfait = 0;
    state::fusion.zeroOffsets();
    CopyReport report;
    int lastFound = 0;
    if (direction == "A") {
        playersToFloppy(report);
        for (int s = 1; s <= mostSections; ++s)
            sectionToFloppy(s, report);
        lastFound = state::fusion.nbsections;
    } else {
        playersFromFloppy(report);
        for (int s = 1; s <= mostSections; ++s)
            if (sectionFromFloppy(s, report))
                lastFound = s;
    }
    files::fileTable()[lesfichiers::floppyStreamNumber].close();
    files::fileTable()[lesfichiers::sessionFileNumber].close();
    // Leaves a valid section selected: 5 if the last one read was 5, and 1 if there was none.
    state::definitionsection.section = std::to_string(std::max(lastFound, 1));
    state::fichierseance.etatfichier = 0;
    r.sensdisquette.clear();
    animcopyForm().unload();
    tellResult(report, direction == "C" && lastFound == 0);
}

} // namespace principal
