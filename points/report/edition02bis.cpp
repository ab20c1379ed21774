/*
 * Runs the report screen and its settings screen. On entry the report's period, modes and results
 * are reset from the saved options, then the prompt loop hands each answer to a step that says
 * whether to stay, enter afresh or leave. Entering afresh resets the counts, so answers that must
 * last until the edition keep the screen as it stands. The edition either accumulates the period
 * in one pass or goes through the manually picked tournaments one by one, then prints. The date,
 * month, year and slot are shared with the accumulation, so steps that borrow them put them back.
 */
#include "points/report/edition02bis.h"

#include "points/accumulation/cumulpoints.h"
#include "points/accumulation/pointsmodule.h"
#include "points/accumulation/reportperiod.h"
#include "points/report/choixmanuel.h"
#include "points/report/reportrules.h"
#include "points/report/reportstate.h"

#include "core/options/optionsfile.h"
#include "core/players/playerstate.h"
#include "core/prompt/entrees.h"
#include "core/prompt/genemenu.h"
#include "core/prompt/promptloop.h"
#include "core/prompt/promptstate.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "core/session/sessionfiles.h"

#include "platform/basic/clock.h"
#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace gestionpoints {

namespace {

namespace b = platform::basic;
namespace ui = platform::ui;
namespace field = options::field;
using platform::basic::cp1252;

constexpr char notSavedText[] = "PARAMETRE NON ENREGISTRE";

bool manualChoice()
{
    // This letter alone tells a manual choice from a plain period: the edition branches on it and
    // the selection form takes its heading from it.
    const std::string& choixas = state::modulepoints.choixas;
    return choixas == "A" || choixas == "S";
}

int yearOfToday()
{
    return b::clock().now().year;
}

// The report's slot as kept: a value outside 1 to 21 is slot 1.
int reportSlot()
{
    const int slot = options::readInt(field::reportSlot);
    return slot >= 1 && slot <= 21 ? slot : 1;
}

void clearPrompts()
{
    state::PromptExchange& x = state::echangeprompt;
    // The settings screen has nine lines and the report screen seven, so without this its last two
    // would stay in the table.
    for (long k = 1; k <= x.prompts.upper(); ++k) {
        x.prompts(k).clear();
    }
}

void setPrompts(const std::vector<std::string>& lines)
{
    clearPrompts();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The table counts from 1, the vector from 0. It must have room for all the lines given.
        state::echangeprompt.prompts(static_cast<long>(i) + 1) = lines[i];
    }
}

// Steps run at every entry of the report screen: the season, the settings,
// the period and columns started afresh, the first tournament's month.
void enter()
{
    state::ModulePoints& m = state::modulepoints;
    state::Releve02bis& r = state::releve02bis;
    r.finsaison = seasonOf(yearOfToday(), m.decalagesaison).last;
    r.paiementnonaffilies = options::readText(field::reportNonAffiliatedPay);
    // Anything but "C", blank included, means months.
    m.gestionmois = options::readText(field::reportColumns) == "C" ? "C" : "M";
    r.avecnonaffilies = options::readText(field::reportNonAffiliatedListed);
    r.licenceresponsable = options::readText(field::licenceResponsable);
    r.nomresponsable = b::rtrim(options::readText(field::nomresponsable));
    // Never typed, they read as blank; the file and the printout wait for them.
    r.numcomite = options::readCount(field::numcomite).value_or(0);
    m.numdistrict = options::readCount(field::numdistrict).value_or(0);
    m.prixpaire = options::readSingle(field::prixpaire);

    m.celluledebut = 0;
    m.cellulefin = 0;
    r.modenc = 0;
    m.compteur = 3;
    m.maxcolonnes = 14;
    m.modedisquette = 0;
    m.totalpaires = 0;
    m.tousjours = 0;
    m.derniertournoi.clear();
    // Compared as text, this sorts after any real date and the empty string above sorts before, so
    // the first tournament met can replace both.
    m.premiertournoi = "9999-99-99";
    clearReportResults();

    // The first tournament's month, year and cell; the current date stays.
    state::DatesSeance& dates = state::datesseance;
    r.datepremier = options::readText(field::datepremier);
    const std::string current = dates.dateseance;
    // calculdate works on the shared current date, so the first tournament's date is lent to it.
    // The date is put back, but the month and year it worked out stay and are used below.
    dates.dateseance = r.datepremier;
    dates.doublepas = 1;
    divers::calculdate();
    dates.dateseance = current;
    state::seance.numseance = reportSlot();
    m.anneedebut = dates.annee;
    // The last month of the period, counting the first: November with 3 months gives 11 + 3 - 1 =
    // 13, brought back to 1.
    r.moisfin = dates.mois + m.compteur - 1;
    if (r.moisfin > 12) {
        r.moisfin -= 12;
    }
}

std::string valueText(int value)
{
    return std::to_string(value);
}

void buildEdition()
{
    const state::ModulePoints& m = state::modulepoints;
    const state::Releve02bis& r = state::releve02bis;
    state::PromptExchange& x = state::echangeprompt;
    const Season season = seasonOf(yearOfToday(), m.decalagesaison);
    const std::string countLine = m.gestionmois == "C" ? "NOMBRE MAXIMUM de COLONNES:1-14:2:" + valueText(m.maxcolonnes)
                                                       : "NB DE MOIS:1-3:1:" + valueText(m.compteur);
    // runKey's cases 1 to 7 follow the order of these lines.
    setPrompts({
        cp1252("DATE DU 1° TOURNOIS::"),
        countLine,
        cp1252("N° DE L'ENVOI::2: ") + r.numenvoi,
        "ECRAN,IMPRESSION,DISQUETTE,NC:E/I/D/C:1:",
        "CONFIGURATION 02bis:::",
        "CHOIX MANUEL APRES-MIDI/SOIRS:A/S:1:" + m.choixas,
        "SAISON:+/-:8:" + season.first + "-" + season.last,
    });
    // Uses the slot and date that enter has just set, so enter must run before the screen is
    // built.
    x.titre = " Depuis le " + divers::slotName(state::seance.numseance) + "  " + r.datepremier;
    x.lignebas = cp1252("Dernier Tournois imprimé ") + displayDate(options::readText(field::pointsTotalsDate));
    // The settings screen sets this to 1 for its free text; here it is set back for the report's
    // answers.
    x.saisiebrute = 0;
}

void save(const platform::Status& status)
{
    // A failed write is told and the caller goes on, so one failure does not keep the other
    // settings from being written.
    if (!status) {
        divers::reportFailure(notSavedText, status.error());
    }
}

// Line 1: the first tournament of the next report, from the date chooser
// started on it.
void chooseFirstTournament()
{
    const state::Releve02bis& r = state::releve02bis;
    // The chooser works on the shared date, so it starts from the first tournament and leaves its
    // result there.
    state::datesseance.dateseance = r.datepremier;
    state::datesseance.datedepuisseance = 1;
    genemenuForm().show();
    entrees::choixdate();
    // The choice is passed on through the options: enter reads the slot and date back when the
    // screen is entered afresh.
    save(options::writeInt(field::reportSlot, state::seance.numseance));
    save(options::writeText(field::datepremier, state::datesseance.dateseance));
}

// Line 2: a months count (months mode) or a column count (columns mode) in
// its range; anything else is passed over.
void countAnswer(double value)
{
    state::ModulePoints& m = state::modulepoints;
    m.choixas.clear();
    m.modeliste = 0;
    const int count = b::cint(value);
    if (m.gestionmois == "C") {
        // Fourteen is also the number of picks a manual choice allows. A value outside the range
        // keeps the former count: 0 or 15 changes nothing.
        if (count >= 1 && count <= 14) {
            m.maxcolonnes = count;
        }
    } else if (count >= 1 && count <= 3) {
        m.compteur = count;
    }
}

// The accumulation of a manual choice: one tournament a column, in the
// order of the picks.
void accumulateChoice()
{
    state::ModulePoints& m = state::modulepoints;
    state::Releve02bis& r = state::releve02bis;
    state::DatesSeance& dates = state::datesseance;
    // Slot, year and month are borrowed for each pick below. They are kept here and put back after
    // the loop, before the printing that follows.
    const int slot = state::seance.numseance;
    const int anneedebut = m.anneedebut;
    const int mois = dates.mois;
    // Raised around the loop so that each call to cumulpoints handles a single tournament.
    m.choixunique = 1;
    for (int k = 1; k <= mostPicks && k <= m.libelleschoix.upper(); ++k) {
        // The selection form blanks what follows the picks, so with three picks columns 4 to 14
        // are passed over.
        if (b::trim(m.libelleschoix(k)).empty()) {
            continue;
        }
        // The column number of the tournament about to be accumulated: the place of the pick in
        // the list, not a running total.
        m.nbchoisis = k;
        dates.dateseance = m.libelleschoix(k);
        dates.doublepas = 1;
        // The year given to cumulpoints comes from this call, so it must follow the new date and
        // precede the accumulation.
        divers::calculdate();
        state::seance.numseance = k <= r.typeschoix.upper() ? r.typeschoix(k) : 0;
        m.anneedebut = dates.annee;
        cumulpoints();
    }
    m.choixunique = 0;
    // Saved by choixtournois when the list was made, not at the top of this method.
    dates.dateseance = r.datesauvee;
    dates.mois = mois;
    state::seance.numseance = slot;
    m.anneedebut = anneedebut;
}

// Whether the district and committee numbers were typed: the report file's
// name and the sheet's committee line are made of them.
bool federationNumbersTyped()
{
    // Tests that a number was kept, not its value: a typed 0 counts as typed, which the 0 that
    // enter puts in for a missing number could not show.
    return options::readCount(field::numcomite) && options::readCount(field::numdistrict);
}

// Line 4: the sheet on screen or printer, and with "D" the report file;
// the file and the printout only once the federation numbers are typed.
void edition(const std::string& letter)
{
    state::ModulePoints& m = state::modulepoints;
    state::Releve02bis& r = state::releve02bis;
    state::DatesSeance& dates = state::datesseance;
    state::echangeprompt.ligneprompt = 4;
    // Cleared first, so a file is made only when "D" was chosen and the question below answered
    // with yes.
    m.modedisquette = 0;
    if ((letter == "D" || letter == "I") && !federationNumbersTyped()) {
        ui::msgBox(cp1252("Entrez le N° DE DISTRICT et le NUMERO DE COMITE à la ligne CONFIGURATION 02bis").str(),
                   ui::msgbox::Exclamation);
        return;
    }
    if (letter == "D") {
        if (ui::msgBox("Avez vous verifier la configuration 02bis", ui::msgbox::YesNo | ui::msgbox::Question)
            != ui::answer::Yes) {
            // Any other answer opens the settings and gives up this edition; the director asks for
            // it again afterwards.
            config02bis();
            return;
        }
        m.modedisquette = 1;
    }
    // The sheet is wider than the usual 80 columns, and the width is put back once the spool is
    // closed.
    state::spool.largeurpage = 91;
    state::echangeprompt.lettre = letter;
    // The spool's failure is kept and told when the printout is handed over.
    (void)divers::ouvreaffich();
    m.choixunique = 0;
    m.modecolonnes = 1;
    m.nbchoisis = 0;
    // The same wrap as in enter, done with a remainder: month 11 with 3 months gives 12 % 12 + 1 =
    // 1, and month 10 gives 12.
    r.moisfin = (dates.mois + m.compteur - 1 - 1) % 12 + 1;
    if (m.gestionmois == "C") {
        const divers::DateCell first = divers::cellOfDate(r.datepremier, 1);
        m.compteur = columnsMonthCount(b::clock().now().month, first.month);
        m.celluledebut = first.position;
        // Twenty cells for each month: starting from cell 7 with 3 months, the end is 67.
        m.cellulefin = m.celluledebut + 20 * m.compteur;
    }
    if (!manualChoice()) {
        state::seance.numseance = reportSlot();
        m.totalpaires = 0;
        // Kept because the accumulation and the printing work on the shared date state; the
        // position found before them is put back.
        const int position = dates.posseance;
        cumulpoints();
        impri02bis();
        dates.posseance = position;
    } else {
        // Each pick brings its own slot and date, so the report's slot is not read again for this
        // branch.
        accumulateChoice();
        impri02bis();
    }
    divers::sortie();
    state::spool.largeurpage = 80;
    state::echangeprompt.ligneprompt = 4;
}

// Line 6: a manual choice of afternoons ("A") or evenings ("S").
void manualChoiceAnswer(const std::string& letter)
{
    state::ModulePoints& m = state::modulepoints;
    // File number 6 is closed before the list is made afresh.
    platform::files::fileTable()[6].close();
    // Only afternoons or evenings make a manual choice: another letter
    // leaves the next edition a plain one.
    const std::string half = b::ucase(letter);
    m.choixas = half == "A" || half == "S" ? half : std::string();
    if (manualChoice()) {
        // choixas must be set before this: the form shown next takes its heading from it.
        choixtournois();
        // An empty list leaves nothing to pick, so the form is not opened.
        if (state::releve02bis.nbtournoischoix > 0) {
            choixmanuelForm().showModal();
        }
    }
    state::echangeprompt.ligneprompt = 6;
}

enum class Next
{
    Stay,    // the screen as it stands
    Reenter, // the screen entered afresh
    Leave,   // back to the points menu
};

Next runKey()
{
    state::ModulePoints& m = state::modulepoints;
    state::Releve02bis& r = state::releve02bis;
    state::PromptExchange& x = state::echangeprompt;
    if (x.touche == ui::key::Escape || x.validation == 1) {
        // The flag is used up here; left at 1 it would leave the screen again at the next answer.
        x.validation = 0;
        x.ligneprompt = 1;
        // A manual choice ends with the screen: the next visit starts as a plain report.
        m.choixas.clear();
        return Next::Leave;
    }
    switch (x.ligneprompt) {
    case 1:
        chooseFirstTournament();
        return Next::Reenter;
    case 2:
        countAnswer(x.valeurnum);
        // Staying matters: entering afresh would put the count back to its default before the
        // edition could use it.
        return Next::Stay;
    case 3:
        // Zero and negative numbers keep the former number. The number is kept as trimmed text
        // because the screen line and the report use it so.
        if (x.valeurnum > 0) {
            r.numenvoi = b::trim(b::str(b::clng(x.valeurnum)));
        }
        return Next::Stay;
    case 4:
        if (x.lettre == "C") {
            // Stays on the screen for the same reason as the counts: enter sets this back to 0, so
            // it must last until an edition is asked for.
            r.modenc = 1;
            return Next::Stay;
        }
        edition(x.lettre);
        return Next::Reenter;
    case 5:
        config02bis();
        return Next::Reenter;
    case 6:
        manualChoiceAnswer(x.lettre);
        return Next::Reenter;
    case 7:
        if (x.lettre == "+") {
            // Only the offset moves; the season is worked out from it when the screen is entered
            // afresh.
            ++m.decalagesaison;
        } else if (x.lettre == "-") {
            --m.decalagesaison;
        }
        return Next::Reenter;
    default:
        return Next::Stay;
    }
}

// The nine settings as the configuration screen shows and keeps them.
struct Settings
{
    std::string nomresponsable;
    std::string licenceresponsable;
    // Keeping "none" apart from 0 lets a blank stay blank when written back, and
    // federationNumbersTyped depends on that difference.
    std::optional<int> numdistrict; // none: never typed, shown blank
    std::optional<int> numcomite;
    std::string gestionmois;
    std::string suppsimult;
    std::string avecnonaffilies;
    double prixpaire = 0;
    std::string paiementnonaffilies;
};

Settings readSettings()
{
    Settings s;
    s.nomresponsable = options::readText(field::nomresponsable);
    s.licenceresponsable = options::readText(field::licenceResponsable);
    s.numdistrict = options::readCount(field::numdistrict);
    s.numcomite = options::readCount(field::numcomite);
    // Kept as read, without the fallback to months that enter applies, so the screen shows what is
    // really stored.
    s.gestionmois = options::readText(field::reportColumns);
    s.suppsimult = options::readText(field::suppsimult);
    s.avecnonaffilies = options::readText(field::reportNonAffiliatedListed);
    s.prixpaire = options::readSingle(field::prixpaire);
    s.paiementnonaffilies = options::readText(field::reportNonAffiliatedPay);
    return s;
}

void buildSettings(const Settings& s)
{
    state::PromptExchange& x = state::echangeprompt;
    // settingAnswer's cases 1 to 9 follow the order of these lines.
    setPrompts({
        "NOM DU RESPONSABLE::20:" + s.nomresponsable,
        cp1252("N° F.F.B. DU RESPONSABLE::7:") + s.licenceresponsable,
        cp1252("N° DE DISTRICT::2:") + (s.numdistrict ? valueText(*s.numdistrict) : std::string()),
        "NUMERO DE COMITE::2:" + (s.numcomite ? valueText(*s.numcomite) : std::string()),
        "GESTION MOIS/COLONNES:M/C:1:" + s.gestionmois,
        "SUPPRESSION DES SIMULT.:O/N:1:" + s.suppsimult,
        "AVEC NON AFFILIES:O/N:1:" + s.avecnonaffilies,
        "PRIX POUR UNE PAIRE::4:" + divers::numberText(s.prixpaire),
        "PAIEMENT NON AFFILIES:O/N:1:" + s.paiementnonaffilies,
    });
    x.titre = " CONFIGURATION 02bis ";
    x.lignebas.clear();
    // The answers here are taken from the typed text, reponse, rather than from a single letter.
    x.saisiebrute = 1;
}

// A number typed on a settings line; cleared to nothing, none.
std::optional<int> typedCount(const state::PromptExchange& x)
{
    // Blank or spaces give none, while "0" gives the number 0.
    return b::trim(x.reponse).empty() ? std::nullopt : std::optional<int>(b::cint(x.valeurnum));
}

void settingAnswer(Settings& s, const state::PromptExchange& x)
{
    // The first letter in capitals, so "oui" is kept as "O". The comparison with "C" in enter
    // needs the capital.
    const std::string letter = b::ucase(b::left(x.reponse, 1));
    switch (x.ligneprompt) {
    case 1:
        // The name and licence pass through rules held elsewhere before they are kept.
        s.nomresponsable = keptResponsibleName(x.reponse);
        break;
    case 2:
        s.licenceresponsable = keptResponsibleLicence(x.reponse);
        break;
    case 3:
        s.numdistrict = typedCount(x);
        break;
    case 4:
        s.numcomite = typedCount(x);
        break;
    case 5:
        s.gestionmois = letter;
        break;
    case 6:
        s.suppsimult = letter;
        break;
    case 7:
        s.avecnonaffilies = letter;
        break;
    case 8:
        s.prixpaire = x.valeurnum;
        break;
    case 9:
        s.paiementnonaffilies = letter;
        break;
    default:
        break;
    }
}

void writeSettings(const Settings& s)
{
    save(options::writeText(field::nomresponsable, s.nomresponsable));
    save(options::writeText(field::licenceResponsable, s.licenceresponsable));
    // An empty optional is handed on as such, so clearing the line also clears the kept number.
    save(options::writeCount(field::numdistrict, s.numdistrict));
    save(options::writeSingle(field::prixpaire, s.prixpaire));
    save(options::writeText(field::reportNonAffiliatedListed, s.avecnonaffilies));
    save(options::writeText(field::reportColumns, s.gestionmois));
    save(options::writeText(field::reportNonAffiliatedPay, s.paiementnonaffilies));
    save(options::writeCount(field::numcomite, s.numcomite));
    save(options::writeText(field::suppsimult, s.suppsimult));
}

} // namespace

void config02bis()
{
    state::PromptExchange& x = state::echangeprompt;
    // The screen writes every setting back on leaving: settings that could
    // not be read would be written back as blanks.
    Settings settings;
    // The nine reads are made as one held group with one status, so a failure leaves before
    // anything is asked or written.
    if (platform::Status read = options::readsHeld([&settings] { settings = readSettings(); }); !read) {
        divers::reportFailure("LES OPTIONS N'ONT PAS PU ETRE LUES", read.error());
        x.ligneprompt = 5;
        return;
    }
    x.ligneprompt = 1;
    bool rebuild = true;
    for (;;) {
        // The settings are captured by reference, so a rebuild shows the answers already given and
        // not those first read.
        if (!divers::askPrompt(rebuild, [&settings] { buildSettings(settings); })) {
            rebuild = true;
            continue;
        }
        rebuild = false;
        // Both ways out lead to the write below: Escape leaves the screen but does not drop the
        // changes.
        if (x.touche == ui::key::Escape || x.validation == 1) {
            x.validation = 0;
            break;
        }
        // With Enter as the key, the setting on the line is left as it was.
        if (x.touche != ui::key::Enter) {
            settingAnswer(settings, x);
        }
    }
    // Put back before returning, as the prompt exchange is shared with the report screen.
    x.saisiebrute = 0;
    writeSettings(settings);
    // The report screen resumes on its configuration line.
    x.ligneprompt = 5;
}

void edition02bis()
{
    bool rebuild = true;
    for (;;) {
        if (rebuild) {
            // Must come before the prompt, as buildEdition shows the slot, date and counts set
            // here.
            enter();
        }
        if (!divers::askPrompt(rebuild, buildEdition)) {
            // A prompt that gives no answer also leads back through enter, so the counts return to
            // their defaults.
            rebuild = true;
            continue;
        }
        switch (runKey()) {
        case Next::Stay:
            rebuild = false;
            break;
        case Next::Reenter:
            rebuild = true;
            break;
        case Next::Leave:
            return;
        }
    }
}

} // namespace gestionpoints
