// The registration sheet's commands that change the session, the round or
// the sections, and its mouse.
#include "registration/inscription.h"

#include "registration/marathon.h"

#include "platform/basic/clock.h"
#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/numberedfile.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"
#include "core/options/optionfields.h"
#include "core/options/optionsfile.h"
#include "core/players/namelookup.h"
#include "core/players/playerstate.h"
#include "core/prompt/promptstate.h"
#include "core/reports/reportfailure.h"
#include "core/reports/help.h"
#include "core/session/allornothing.h"
#include "core/session/dates.h"
#include "core/session/registrationfiles.h"
#include "core/session/registrations.h"
#include "core/session/sectionstate.h"
#include "core/session/sessioncells.h"
#include "shell/provisional.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace ui = platform::ui;
namespace b = platform::basic;
using namespace platform::basic::literals;

namespace {

// Highest table that a click can select. The drawn list stops at 22, so a click low in the column
// may go past the last number shown, up to this bound.
constexpr int lastTable = 25;

// Copies the slots by value, so the result survives the next load into state::tableinscrits;
// swapSections holds two such copies at once. Index 0 is padding, as slots count from 1, and slots
// beyond the table's upper bound stay 0.
std::vector<int> sheetSlots()
{
    const platform::basic::Array1<int>& inscrits = state::tableinscrits.inscrits;
    std::vector<int> slots(lesfichiers::slotsPerSection + 1, 0);
    for (int i = 1; i <= lesfichiers::slotsPerSection && i <= inscrits.upper(); ++i) {
        slots[static_cast<std::size_t>(i)] = inscrits(i);
    }
    return slots;
}

// Writes each slot from 1 to the table's upper bound, with 0 where the list is shorter. Without
// those zeros, players of the section loaded before would remain at the end.
void putSlots(const std::vector<int>& slots)
{
    platform::basic::Array1<int>& inscrits = state::tableinscrits.inscrits;
    for (long i = 1; i <= inscrits.upper(); ++i) {
        inscrits(i) = i < static_cast<long>(slots.size()) ? slots[static_cast<std::size_t>(i)] : 0;
    }
}

// The section is held twice, as text for file names and titles and as a number for the column of
// inscritssections. Both must change together, or a save and a deletion could address different
// sections.
void selectSection(int section)
{
    state::definitionsection.section = std::to_string(section);
    state::tournoi.sectioninscription = section;
}

} // namespace

void inscription::today()
{
    state::DatesSeance& dates = state::datesseance;
    // The registrations on the screen stay those of the date they were typed for.
    saveSection();
    char year[8];
    std::snprintf(year, sizeof year, "%04d", b::clock().now().year);
    // The first six characters, such as 12/03/, are kept and the four-digit clock year is
    // appended, giving the form 12/03/2024 whether the date text ends in a short or a long year.
    dates.dateseance = b::dateText().substr(0, 6) + year;
    divers::calculdate();
    // This compares texts: 19:00:00 sorts after 19 because it is longer, so that whole hour
    // counts, while 18:59:59 does not.
    if (b::timeText() > "19") {
        state::seance.numseance += 1;
    }
    // False leaves the section out: it was saved above, and saving it now would file the old
    // date's registrations under the new one.
    saveAndNoteSession(false);
    chargeins();
    affichins();
}

// Building from round 0 creates the marathon and moves to section 1 of round 1. On another round,
// build leaves the round as it is and only saves and reloads. Without build the sheet steps to the
// next round, and from lastMarathonRound back to 0.
void inscription::marathonRound(bool build)
{
    state::Registrations& r = state::tableinscrits;
    m_numeromultiseance = 0;
    if (build && r.tourmarathon == 0) {
        // The sheet is saved with the rounds, inside the marathon's journal.
        if (!inscriptionm::creemarathon()) {
            // Nothing was written: the sheet stays as typed, on its round 0.
            affichins();
            encadrement();
            return;
        }
        r.tourmarathon = 1;
        selectSection(1);
    } else {
        saveSection();
        if (!build)
            r.tourmarathon = r.tourmarathon + 1 > lesfichiers::lastMarathonRound ? 0 : r.tourmarathon + 1;
    }
    // This text goes into the registration file names, so it has to follow tourmarathon before
    // chargeins runs.
    r.tour = lesfichiers::roundText(r.tourmarathon);
    chargeins();
    affichins();
    encadrement();
}

// Exchanges the current section's registrations with those of another. From section 1 with answer
// 3, section 1 is saved with the players read from 3, then section 3 with those on the screen, and
// the sheet ends on section 3.
void inscription::swapSections()
{
    const std::string answer = ui::inputBox("INVERSER AVEC LA SECTION N° :"_cp1252);
    const double value = b::val(answer);
    const int maxsections = state::fusion.maxsections;
    // An answer such as 2.5, 0 or a number above maxsections ends the command before anything has
    // changed.
    if (b::trim(answer).empty() || value != std::floor(value) || value < 1 || value > maxsections) {
        return;
    }
    const int other = static_cast<int>(value);
    const int current = state::tournoi.sectioninscription;
    if (other == current) {
        return;
    }
    // Both sections change in memory, then both files as one: a cut between
    // the two saves would leave the evening's registrations in neither
    // section, or in both. An empty section resets its cell when saved, so
    // that nobody is left behind in it.
    const std::vector<int> shown = sheetSlots();
    selectSection(other);
    lesfichiers::chargeinscrits();
    const std::vector<int> held = sheetSlots();
    const std::string& tour = state::tableinscrits.tour;
    std::optional<platform::files::FileJournal> journal
        = lesfichiers::beginAllOrNothing(inscriptionm::sectionSwapOperation(current, other),
                                         {lesfichiers::registrationFileName(tour, std::to_string(current)),
                                          lesfichiers::registrationFileName(tour, std::to_string(other))});
    // Not made: the sheet shows the section as typed, to be saved as usual.
    auto giveBack = [&] {
        putSlots(shown);
        selectSection(current);
        affichins();
    };
    // The tables already hold the other section here, so even a journal that did not begin
    // requires the typed section to be put back.
    if (!journal) {
        giveBack();
        return;
    }
    putSlots(held);
    selectSection(current);
    platform::Status saved = lesfichiers::sauveinscrits();
    if (saved) {
        putSlots(shown);
        selectSection(other);
        saved = lesfichiers::sauveinscrits();
    }
    if (!saved) {
        lesfichiers::cancelAllOrNothing(*journal, saved.error());
        giveBack();
        return;
    }
    // The exchange counts only once the journal has closed; until then a failure returns the sheet
    // to the section as typed.
    if (!lesfichiers::endAllOrNothing(*journal)) {
        giveBack();
        return;
    }
    chargeins();
    affichins();
}

void inscription::deleteSection()
{
    const std::string& section = state::definitionsection.section;
    if (ui::msgBox("SUPPRESSION DE LA SECTION  " + section, ui::msgbox::YesNo | ui::msgbox::Question)
        != ui::answer::Yes) {
        return;
    }
    // This table keeps the registrations of all sections side by side, one column each. Emptying
    // the column frees its players to be registered in another section.
    platform::basic::Array2<int>& sections = state::tablesinscription.inscritssections;
    const int column = state::tournoi.sectioninscription;
    if (column >= 0 && column <= sections.upper2()) {
        for (long slot = 0; slot <= sections.upper1(); ++slot) {
            sections(slot, column) = 0;
        }
    }
    m_numerosaffiches.fill("");
    state::fichierseance.basefichier = lesfichiers::registrationBase(state::tableinscrits.tour, section);
    if (const platform::Status reset = lesfichiers::razentete(); !reset) {
        divers::reportFailure("SUPPRESSION DE LA SECTION IMPOSSIBLE", reset.error());
    }
    affichins();
    encadrement();
}

void inscription::multiSession()
{
    const std::string answer
        = ui::inputBox(b::cp1252("ENTREZ  le  N° de  SEANCE\r\n\r\n(ENTREZ  0  POUR ANNULER)").str());
    const double value = b::val(answer);
    // A number the session files cannot hold is refused and the stored one
    // kept; 0 (or no answer) cancels it.
    if (value < 0 || value > 32767) {
        ui::msgBox("LE NUMERO DE SEANCE VA DE 0 A 32767", ui::msgbox::Exclamation);
        return;
    }
    // A positive number replaces the marathon round in the middle title when encadrement redraws;
    // 0 brings the round back.
    m_numeromultiseance = b::cint(value);
    encadrement();
}

void inscription::help()
{
    save();
    divers::aide();
    state::echangeprompt.reaffiche = 0;
    chargeins();
    affichins();
}

namespace inscriptionm {

std::string sectionSwapOperation(int first, int second)
{
    const std::string& tour = state::tableinscrits.tour;
    return lesfichiers::sessionOperation("L'INVERSION DES SECTIONS " + std::to_string(first) + " ET "
                                             + std::to_string(second) + (tour.empty() ? "" : " DU TOUR " + tour),
                                         state::datesseance.dateseance);
}

// The date is read at the time of the call, so dateseance must already be the session being noted.
std::string sheetSaveOperation()
{
    return lesfichiers::sessionOperation("L'ENREGISTREMENT DES INSCRIPTIONS", state::datesseance.dateseance);
}

} // namespace inscriptionm

// --- Mouse -----------------------------------------------------------------

void inscription::Form_MouseMove(int, int, double X, double Y)
{
    m_pointeur = {X, Y};
}

void inscription::Form_MouseDown(int Button, int, double X, double Y)
{
    m_pointeur = {X, Y};
    if (Button == ui::button::Right) {
        save();
        leave();
        return;
    }
    if (Button == ui::button::Left) {
        clickAt(X, Y);
    }
}

void inscription::Form_MouseWheel(int Direction)
{
    // Toward the director the list moves on by one, away from him back.
    state::recherchenom.decalageliste += Direction > 0 ? 1 : -1;
    // Handled like a change of text in the current box, so that the candidates are worked out
    // again with the new offset.
    saisi_Change(m_boitecourante);
}

void inscription::saisi_MouseDown(int Index, int Button)
{
    if (Button == ui::button::Right) {
        save();
        leave();
        return;
    }
    // clickAt later adds the chosen candidate's digit to this box.
    m_boitecourante = Index;
}

// Relies on the positions used by drawCandidates and drawTableList; moving the drawing means
// changing the limits here too. A click between x 253 and 257 only resets the list offset.
void inscription::clickAt(double x, double y)
{
    state::recherchenom.decalageliste = 0;
    if (x >= 3 && x < 253) {
        const int column = x < 130 ? 0 : 5;
        for (int k = 0; k <= 4; ++k) {
            if (std::abs(m_lignescandidats[static_cast<std::size_t>(k)] - y) < 3) {
                ui::TextBox& box = *m_saisi[static_cast<std::size_t>(m_boitecourante)];
                // Choosing a candidate appends its digit to the typed text. With DUP typed, the
                // third row of the right half gives 2 + 5, so the box receives DUP7.
                box.setText(b::ltrim(state::echangejoueur.saisie) + std::to_string(k + column));
                return;
            }
        }
        return;
    }
    if (x > 257) {
        // Turns the height into the nearest row of 9 units: y 57.1 gives 45 / 9 = 5, the table
        // whose number is printed at y 54.
        const int table = b::cint((y - 12.1) / 9);
        m_ligneinscription = std::clamp(table, 1, lastTable);
        giveInput(x > 272 ? 6 : 0);
        numeqxl();
        affichins();
    }
}
