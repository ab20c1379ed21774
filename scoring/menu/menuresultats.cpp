#include "scoring/menu/menuresultats.h"

#include "scoring/menu/computationdriver.h"
#include "scoring/menu/datemove.h"

#include "scoring/output/impriresultats.h"
#include "scoring/menu/numeroequipes.h"
#include "scoring/output/entrieslisting.h"
#include "scoring/sections/floppytransfer.h"
#include "scoring/sections/sectionswap.h"
#include "scoring/output/frequency.h"
#include "scoring/output/rankingexport.h"
#include "scoring/output/routesheet.h"
#include "scoring/menu/menutable.h"
#include "scoring/menu/sessiongaps.h"
#include "scoring/compute/resultsstate.h"
#include "scoring/tv/scrolltv.h"

#include "core/session/dates.h"
#include "core/players/clubfile.h"
#include "core/prompt/entrees.h"
#include "core/prompt/genemenu.h"
#include "core/prompt/promptloop.h"
#include "core/reports/htmlpage.h"
#include "core/options/optionsfile.h"
#include "core/prompt/promptstate.h"
#include "core/reports/reportfailure.h"
#include "core/session/sectionstate.h"
#include "core/session/sectionstore.h"
#include "core/session/sessioncells.h"
#include "core/session/sessionfiles.h"
#include "core/reports/spool.h"
#include "core/reports/transferbase.h"
#include "shell/provisional.h"
#include "shell/sectionloader.h"
#include "shell/startup.h"

#include "platform/basic/resets.h"
#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/numberedfile.h"
#include "platform/print/printer.h"
#include "platform/ui/messagebox.h"

#include <algorithm>
#include <vector>

namespace principal {

namespace {

namespace ui = platform::ui;
using platform::Status;
using platform::basic::cp1252;

constexpr char computeFailedText[] = "CALCUL DES RESULTATS IMPOSSIBLE";
constexpr char printFailedText[] = "IMPRESSION DES RESULTATS IMPOSSIBLE";
constexpr char pageFailedText[] = "PAGE HTML NON ECRITE";
constexpr char entriesFailedText[] = "IMPRESSION DES SAISIES IMPOSSIBLE";
constexpr char rankingFilesFailedText[] = "FICHIERS DU CLASSEMENT NON ECRITS";
// The sections the transfer line counts for a session.
constexpr int mostTransferSections = 8;

// Where the menu goes after one return of the prompt screen.
enum class Next
{
    Ask,     // the prompt screen again, as it stands
    Rebuild, // the menu built afresh
    Leave,   // back to the definition screen
};

state::PromptExchange& prompt()
{
    return state::echangeprompt;
}

MenuView currentView()
{
    const state::ComputationSettings& settings = state::reglagescalcul;
    MenuView view;
    view.section = state::definitionsection.section;
    view.nbsections = state::fusion.nbsections;
    view.modecalcul = settings.modecalcul;
    view.modeclassement = settings.modeclassement;
    view.coefhandicap = settings.coefhandicap;
    view.referencemax = settings.referencemax;
    view.optionsnouvelles = state::demarrage.optionsnouvelles;
    view.tourmarathon = state::tableinscrits.tourmarathon;
    view.tour = state::tableinscrits.tour;
    view.lastTransferDate = options::readText(options::field::basetransfert);
    view.lastTransferKind = options::readText(options::field::lastTransferKind);
    return view;
}

void buildMenu()
{
    state::ComputationSettings& settings = state::reglagescalcul;
    settings.modecalcul = options::readText(options::field::modecalcul) == "D" ? "D" : "M";
    state::tournoi.modedate.clear();
    state::spool.modetransfert = 0;
    state::menuresultats.listelicences = 0;
    state::menuresultats.colonneclub = 0;
    if (settings.modeclassement.empty()) {
        settings.modeclassement = "normal";
    }
    const MenuTable table = menuTable(currentView());
    state::PromptExchange& p = prompt();
    for (long k = 1; k <= p.prompts.upper(); ++k) {
        p.prompts(k).clear();
    }
    for (std::size_t i = 0; i < table.prompts.size(); ++i) {
        p.prompts(static_cast<long>(i) + 1) = table.prompts[i];
    }
    p.titre = table.titre;
    p.lignebas = table.lignebas;
    p.ligneprompt = 2;
    p.lettre.clear();
}

// Prints the ranked results to a spool opened for the letter ("I" the
// printer, anything else the screen). A printout that fails is reported
// and its spool never shown.
bool printResults(const std::string& letter)
{
    state::spool.largeurpage = 80;
    prompt().lettre = letter;
    Status status = divers::ouvreaffich();
    if (status) {
        status = impriresultats();
    }
    if (!status) {
        divers::reportFailure(printFailedText, status.error());
        return false;
    }
    return true;
}

// Computes (unless already done) and ranks; false when there is nothing to
// print, a failure having been told.
bool resultsReady(bool recompute)
{
    if (!recompute) {
        return true;
    }
    // The rounds of a cumulation are looked at before it is read: loading a
    // round's sections empties the results the average files fill.
    const bool cumulation = state::reglagescalcul.modeclassement == "maratmulti";
    const std::vector<std::string> roundGaps = cumulation ? cumulationGaps() : std::vector<std::string>{};
    const platform::Result<Computed> done = computeAndRank();
    if (!done) {
        divers::reportFailure(computeFailedText, done.error());
        return false;
    }
    if (done.value().step != Computation::Ready) {
        return false;
    }
    return cumulation ? gapsAccepted(roundGaps) : sessionGapsAccepted(done.value().findings);
}

// The sections chosen on line 1 when the director came onto it: a merge
// refused on its second digit gives them back, instead of keeping what its
// first digit chose ("2" on the way to "22").
struct SectionsChosen
{
    std::string section;
    int numsection = 0;
    int nbsections = 0;
    bool operator==(const SectionsChosen&) const = default;
};
divers::ValueOnArrival<SectionsChosen> g_chosenOnArrival;
[[maybe_unused]] const bool g_chosenOnArrivalEnrolled
    = platform::basic::enrolGlobal(g_chosenOnArrival, "scoring/menu/menuresultats.cpp g_chosenOnArrival");

// Line 1: the sections to merge.
Next chooseSections()
{
    state::PromptExchange& p = prompt();
    platform::print::printer().killDoc();
    state::spool.calculfait = 0;
    g_chosenOnArrival.note({state::definitionsection.section, state::fusion.numsection, state::fusion.nbsections});
    const SectionChoice choice = sectionChoice(p.reponse, p.valeurnum);
    // The section names the files read, and the merged arrays hold the
    // lines of the options' number of sections: only those are taken.
    if (choice.numsection < 1 || choice.numsection > state::fusion.maxsections) {
        if (!p.reponse.empty()) {
            const SectionsChosen& before = g_chosenOnArrival.value();
            state::definitionsection.section = before.section;
            state::fusion.numsection = before.numsection;
            state::fusion.nbsections = before.nbsections;
            const std::string refusal = choice.numsection < 1 ? noSuchSectionText(p.reponse, state::fusion.maxsections)
                                                              : tooManySectionsText(state::fusion.maxsections);
            ui::msgBox(refusal, ui::msgbox::OkOnly | ui::msgbox::Exclamation);
        }
        return Next::Rebuild;
    }
    state::definitionsection.section = std::to_string(choice.numsection);
    state::fusion.numsection = choice.numsection;
    state::fusion.nbsections = choice.nbsections;
    return Next::Ask;
}

// Line 2: the results on screen, paper or television.
Next results()
{
    state::PromptExchange& p = prompt();
    const std::string letter = p.lettre;
    if (letter == "M" || letter == "D") {
        state::spool.calculfait = 0;
        if (Status s = options::writeText(options::field::modecalcul, letter); !s) {
            divers::reportFailure("MODE DE CALCUL NON ENREGISTRE", s.error());
        }
        genemenuForm().unload();
        return Next::Rebuild;
    }
    // The sections chosen on line 1 are looked at by the computation, not
    // the one the definition screen loaded: each one that cannot be ranked
    // (not recorded for the date, without boards) is named there.
    if (letter == "C") {
        state::menuresultats.colonneclub = 1;
        return Next::Ask;
    }
    const bool screenOrPaper = letter == "E" || letter == "W" || letter == "I" || p.touche == 13;
    if (screenOrPaper) {
        state::demarrage.transfertprevu = 1;
        if (resultsReady(true) && printResults(letter)) {
            divers::sortie();
            tellChallengeLeftOut();
        }
        return Next::Rebuild;
    }
    if (letter == "T") {
        if (resultsReady(true)) {
            state::spool.largeurpage = 80;
            Status status = divers::ouvreaffich();
            prompt().lettre = "T";
            if (status) {
                status = impriresultats();
            }
            if (!status) {
                divers::reportFailure(printFailedText, status.error());
            } else {
                scrolltv();
                tellChallengeLeftOut();
            }
        }
        return Next::Rebuild;
    }
    return Next::Ask;
}

// Line 3: the scores of the current section.
Next scores()
{
    state::PromptExchange& p = prompt();
    state::MergeState& m = state::fusion;
    state::DefinitionSection& d = state::definitionsection;
    if (p.touche == 't' || p.touche == 'T') {
        state::tableinscrits.sensdisquette = "A";
        transfertdisquette();
        state::tableinscrits.sensdisquette.clear();
        return Next::Rebuild;
    }
    if (state::reglagescalcul.modeclassement == "maratmulti" || m.nbsections >= 2) {
        state::spool.calculfait = 0;
    }
    m.zeroOffsets();
    if (state::spool.calculfait == 0) {
        m.redimresultats = 1;
    }
    d.nbtables = 0;
    movements::loadSection();
    if (d.nbtables == 0) {
        return Next::Rebuild;
    }
    if (p.lettre == "I" || p.lettre == "V") {
        // "I" prints the listing, "V" shows it.
        state::menuresultats.lettresauvee = p.lettre;
        Status status = divers::ouvreaffich();
        if (status)
            status = imprisaisies();
        if (!status)
            divers::reportFailure(entriesFailedText, status.error());
        else
            divers::sortie();
        return Next::Rebuild;
    }
    if (d.donnesparposition <= 0) {
        return Next::Ask;
    }
    // The sheet opens only on a movement that was built: on none it would
    // show no board, and leaving it would save the section without its
    // scores.
    if (movements::movementLeftOut()) {
        return Next::Rebuild;
    }
    if (d.nbdonnes < 1) {
        return Next::Ask;
    }
    state::spool.calculfait = 0;
    if (!entrees::entryPoints().saisiscore) {
        entrees::saisiscore(); // tells the director it is not there
        return Next::Rebuild;
    }
    // The sheet comes back to the results menu by itself on F10 and goes
    // back to the definition screen on Echap: either way this menu is done.
    entrees::saisiscore();
    return Next::Leave;
}

// Line 4: route sheets and frequency tables.
Next routeSheets()
{
    if (state::definitionsection.lettremouvement == "I") {
        return Next::Ask;
    }
    state::spool.modetransfert = 0;
    if (prompt().lettre == "R") {
        // The sheets read the ranked results and the registrations of a
        // full computation: compute, rank and record first when needed.
        if (state::spool.calculfait == 0) {
            if (!resultsReady(true))
                return Next::Rebuild;
            genemenuForm().unload();
            if (!printResults("R"))
                return Next::Rebuild;
            state::menuresultats.colonneclub = 0;
        }
        frequence::menuroute();
        return Next::Rebuild;
    }
    if (prompt().lettre == "F") {
        // The frequency tables follow the matchpoint computation itself.
        state::menuresultats.frequencesdemandees = 1;
        state::spool.calculfait = 0;
        prompt().ligneprompt = 1;
        if (const platform::Result<Computed> done = calculresultats(); !done)
            divers::reportFailure(computeFailedText, done.error());
        state::menuresultats.frequencesdemandees = 0;
        return Next::Rebuild;
    }
    return Next::Ask;
}

// The sections recorded for the session's date (sections 1 to 8 in a row).
int recordedSections()
{
    state::DatesSeance& dates = state::datesseance;
    state::FichierSeance& f = state::fichierseance;
    const std::string kept = dates.dateseance;
    const int keptPairs = state::definitionsection.nbpaires;
    const int keptCode = f.codeseance;
    int found = 0;
    for (int i = 1; i <= mostTransferSections; ++i) {
        f.basefichier = lesfichiers::sectionBase(lesfichiers::scoresKind, state::tableinscrits.tour, std::to_string(i));
        lesfichiers::ouvreins();
        if (f.etatfichier == 1) {
            break;
        }
        lesfichiers::lientete();
        if (dates.dateseance != kept || f.etatfichier > 0) {
            break;
        }
        found = i;
    }
    platform::files::fileTable()[lesfichiers::sessionFileNumber].close();
    dates.dateseance = kept;
    state::definitionsection.nbpaires = keptPairs;
    f.codeseance = keptCode;
    return found;
}

// The internet transfer: the ranking again without club numbers, the HTML
// page and the results files, then the upload screen.
Next internetTransfer()
{
    state::menuresultats.colonneclub = 0;
    if (!printResults("R")) {
        return Next::Rebuild;
    }
    if (Status page = divers::pagehtml(); !page) {
        divers::reportFailure(pageFailedText, page.error());
        return Next::Rebuild;
    }
    if (Status files = frequence::fichclassement(); !files) {
        divers::reportFailure(rankingFilesFailedText, files.error());
        return Next::Rebuild;
    }
    if (state::definitionsection.lettremouvement != "I") {
        frequence::menuroute();
        frequence::menufreq();
    }
    entrees::qelunet();
    return Next::Rebuild;
}

// Line 5: the results prepared for a results service, then sent.
Next transfers()
{
    const std::string letter = prompt().lettre;
    state::TransfertMinitel& t = state::transfertminitel;
    t.typetransfertminitel.clear();
    t.codeminitel = options::readText(options::field::codeminitel);
    const int recorded = recordedSections();
    const int merged = state::fusion.nbsections;
    if (recorded > merged) {
        const std::string text = cp1252("TRANSFERT des Sections  1 à  ") + platform::basic::str(merged) + "\r\r"
            + cp1252("Nombre de Sections enregistrées ") + platform::basic::str(recorded);
        if (ui::msgBox(text, ui::msgbox::OkCancel | ui::msgbox::Critical) == ui::answer::Cancel) {
            return Next::Rebuild;
        }
    }
    state::spool.modetransfert = 1;
    state::menuresultats.colonneclub = 1;
    if (!resultsReady(state::spool.calculfait == 0) || !printResults(letter)) {
        return Next::Rebuild;
    }
    if (letter == "M") {
        state::tablesms.modesms = 1;
        if (Status s = frequence::fichclassement(); !s) {
            divers::reportFailure(rankingFilesFailedText, s.error());
            state::tablesms.modesms = 0;
            return Next::Rebuild;
        }
        // The messages go out through the Minitel's SMS service.
        if (state::tablesms.modesms == 1)
            entrees::appelminitel();
        state::tablesms.modesms = 0;
        return Next::Rebuild;
    }
    if (letter == "S" || (letter == "B" && state::demarrage.optionsnouvelles == 0)) {
        entrees::transfertminitel(letter == "S" ? 1 : 0);
        return Next::Rebuild;
    }
    if (letter == "R") {
        return internetTransfer();
    }
    return Next::Ask;
}

// Line 6: the ranking mode.
Next rankingMode()
{
    state::PromptExchange& p = prompt();
    static const std::pair<const char*, const char*> modes[]
        = {{"N", "normal"}, {"M", "multidup"}, {"S", "serpent"}, {"U", "unique"}};
    for (const auto& [letter, mode] : modes) {
        if (p.lettre == letter) {
            state::reglagescalcul.modeclassement = mode;
        }
    }
    state::spool.calculfait = 0;
    p.lettre.clear();
    p.ligneprompt = 2;
    return Next::Rebuild;
}

// Line 7: the handicap, a percentage or banded points, "M" for the
// strongest pair as reference.
Next handicap()
{
    state::PromptExchange& p = prompt();
    state::ComputationSettings& settings = state::reglagescalcul;
    if (p.valeurnum < 0) {
        // A coefficient is a percentage or banded points, 0 for none: a
        // negative one would apply without the handicap title.
        ui::msgBox("COEFFICIENT DE HANDICAP NEGATIF : 0 OU POSITIF", ui::msgbox::OkOnly | ui::msgbox::Critical);
        return Next::Rebuild;
    }
    settings.referencemax.clear();
    settings.coefhandicap = platform::basic::cint(p.valeurnum);
    state::spool.calculfait = 0;
    if (!p.reponse.empty() && (p.reponse.back() == 'M' || p.reponse.back() == 'm')) {
        settings.referencemax = "M";
    }
    return Next::Ask;
}

Next dateOrSwap()
{
    if (prompt().lettre == "D") {
        (void)moveSectionToNewDate(); // a failure is told there
        return Next::Rebuild;
    }
    if (prompt().lettre == "I") {
        prompt().ligneprompt = 1;
        permutsections();
        return Next::Rebuild;
    }
    return Next::Ask;
}

Next handleLine()
{
    state::PromptExchange& p = prompt();
    switch (p.ligneprompt) {
    case 1:
        return chooseSections();
    case 2:
        return results();
    case 3:
        return scores();
    case 4:
        return routeSheets();
    case 5:
        return transfers();
    case 6:
        return rankingMode();
    case 7:
        return handicap();
    case 8:
        return dateOrSwap();
    case 9:
        if (p.touche < 1) {
            return Next::Ask;
        }
        state::tableinscrits.sensdisquette = "C";
        state::fusion.decalageeo = 0;
        transfertdisquette();
        state::tableinscrits.sensdisquette.clear();
        // The player file may have been replaced: open it again and
        // rebuild its index.
        lesfichiers::initfichiers();
        return Next::Rebuild;
    case 10:
        p.ligneprompt = 1;
        divers::numeroequipes();
        return Next::Rebuild;
    default:
        return Next::Ask;
    }
}

Next handleReturn()
{
    state::PromptExchange& p = prompt();
    if (p.touche == 27) {
        state::fusion.zeroOffsets();
        return Next::Leave;
    }
    state::menuresultats.frequencesdemandees = 0;
    if (p.lettre == "X" || (p.lettre == "F" && p.ligneprompt == 2)) {
        if (state::fichierseance.codeseance > 0 || state::tableinscrits.tourmarathon > 0) {
            state::reglagescalcul.modeclassement = "maratmulti";
        }
        if (p.lettre == "F") {
            state::menuresultats.listelicences = 1;
        }
        return Next::Ask;
    }
    return handleLine();
}

} // namespace

void menuresultats()
{
    Next next = Next::Rebuild;
    while (next != Next::Leave) {
        // The help or another screen used the prompt screen: built afresh.
        next = divers::askPrompt(next == Next::Rebuild, buildMenu) ? handleReturn() : Next::Rebuild;
    }
}

} // namespace principal
