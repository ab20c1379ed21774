#pragma once

#include "core/players/addressfile.h"
#include "core/players/clubfile.h"
#include "core/players/mobilefile.h"
#include "core/players/namelookup.h"
#include "core/players/playerdialogs.h"
#include "core/players/playerstate.h"
#include "core/prompt/entrees.h"
#include "core/prompt/promptstate.h"
#include "core/prompt/screenstate.h"
#include "core/reports/help.h"
#include "core/reports/htmlpage.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/reports/transferbase.h"
#include "core/scores/scorelists.h"
#include "core/session/dates.h"
#include "core/session/pointsrows.h"
#include "core/session/sectionstate.h"
#include "core/session/sectionstore.h"
#include "core/session/sessionfiles.h"
#include "deals/dealstate.h"
#include "points/accumulation/pointsmodule.h"
#include "points/challenge/challengestate.h"
#include "points/ranking/regularite.h"
#include "points/report/reportstate.h"
#include "registration/identification.h"
#include "registration/maintenance/maintenancestate.h"
#include "registration/visfich.h"
#include "scoring/compute/ranking.h"
#include "scoring/compute/resultsstate.h"
#include "scoring/output/impriresultats.h"
#include "scoring/output/rankingexport.h"
#include "scoring/output/routesheet.h"
#include "scoring/sheet/saisiscore.h"
#include "shell/definitioncheck.h"
#include "shell/dialer.h"
#include "shell/movements/movementtables.h"
#include "shell/provisional.h"
#include "shell/startup.h"
#include "transfer/minitel/ligne.h"
#include "transfer/results/creeminif.h"

#include "platform/basic/resets.h"
#include "platform/system/desktop.h"

// The one reset of the program's shared state for tests: every global
// enrolled in platform/basic/resets.h and every global of the state
// structs back to what a fresh start of the program holds (before
// the start-up sizes or fills anything), every entry point and installed
// step empty, and the real files, dialogs and desktop actions in use. A fixture
// calls it first in its SetUp, then sets what its own cases need (a table
// sized, a tournament chosen, a fake installed). The clock stays with whoever
// installed it: a scripted screen installs its own and removes it on stop.
//
// A test program links only the library it exercises, so there is one reset
// per library, named after it: each resets that library's globals and those
// of the libraries it stands on, and calls nothing the program does not link.
namespace sharedstate {

// core: players, prompt, reports, scores and session, and the process-wide
// seams core keeps (entry points, player files and dialogs, the failure
// handler, the help list's screen, the movement step, the desktop actions).
inline void resetCore()
{
    platform::basic::resetEnrolled();
    state::recherchenom = state::RechercheNom();
    state::joueurcourant = state::JoueurCourant();
    state::fichierjoueurs = state::FichierJoueurs();
    state::adressecourante = state::AdresseCourante();
    state::echangejoueur = state::EchangeJoueur();
    state::listesscores = state::ListesScores();
    state::saisiescore = state::SaisieScore();
    state::fichierseance = state::FichierSeance();
    state::definitionsection = state::DefinitionSection();
    state::fusion = state::MergeState();
    state::tablerencontres = state::TableRencontres();
    state::tablescores = state::TableScores();
    state::tableresultats = state::TableResultats();
    state::reglagescalcul = state::ComputationSettings();
    state::echellesimp = state::ImpScale();
    state::seance = state::CurrentSession();
    state::tableinscrits = state::Registrations();
    state::tablesinscription = state::TablesInscription();
    state::sectionstorage = state::SectionStorage();
    state::datesseance = state::DatesSeance();
    state::lignespoints = state::PointsRows();
    // The count of arrivals on a prompt line only grows in a run: a screen
    // remembers the value a line held by the count it arrived at, so the
    // count goes on from where it stands rather than back to a count an
    // earlier test's screen already noted.
    const int arrivals = state::echangeprompt.arrivees;
    state::echangeprompt = state::PromptExchange();
    state::echangeprompt.arrivees = arrivals;
    state::ecran = state::ScreenState();
    state::transfertminitel = state::TransfertMinitel();
    state::spool = state::Spool();
    state::pagehtml = state::PageHtml();

    entrees::entryPoints() = entrees::EntryPoints();
    lesfichiers::useFichejoueur(nullptr);
    lesfichiers::useFichenationale(nullptr);
    lesfichiers::useFichetelport(nullptr);
    lesfichiers::usePlayerDialogs(nullptr);
    maintfi::useFicheadresse(nullptr);
    divers::setFailureHandler(nullptr);
    divers::setHelpMenuScreen(nullptr);
    platform::system::installSystemActions(nullptr);
}

// shell and core.
inline void resetShell()
{
    resetCore();
    state::connexions = state::Connexions();
    state::verifdefinition = state::VerifDefinition();
    state::tablesmouvements = state::TablesMouvements();
    state::tournoi = state::TournoiProvisoire();
    state::demarrage = state::Demarrage();
}

// scoring, shell and core.
inline void resetScoring()
{
    resetShell();
    state::menuresultats = state::MenuResultats();
    state::classementtransfert = state::ClassementTransfert();
    state::tablesms = state::TableSms();
    state::feuilleroute = state::FeuilleRoute();
    scoring::installSectionSaver(nullptr);
    principal::installRecordingSteps({});
    principal::installPlayerLookup({});
}

// registration, shell and core.
inline void resetRegistration()
{
    resetShell();
    state::navigationfichier = state::NavigationFichier();
    state::maintenancefichier = state::MaintenanceFichier();
    state::identification = state::Identification();
}

// points, registration, shell and core.
inline void resetPoints()
{
    resetRegistration();
    state::reglageschallenge = state::ReglagesChallenge();
    state::regularite = state::Regularite();
    state::releve02bis = state::Releve02bis();
    state::modulepoints = state::ModulePoints();
}

// transfer, scoring, shell and core.
inline void resetTransfer()
{
    resetScoring();
    state::envoiminitel = state::EnvoiMinitel();
    state::minitel = state::Minitel();
}

// deals, shell and core.
inline void resetDeals()
{
    resetShell();
    state::tabledonnes = state::TableDonnes();
    state::parametresdonnes = state::ParametresDonnes();
    state::impressiondonnes = state::ImpressionDonnes();
}

// Every library's state, for the program's own tests, which link them all.
inline void resetAll()
{
    resetPoints();
    resetTransfer();
    resetDeals();
}

} // namespace sharedstate
