/*
 * Runs the challenge screen: a menu of nine lines that sets options, enters or resets sessions,
 * and prints the ranking or the detail grid. menuchallenge loops over keys, and runKey sends each
 * to the handler of the current line, whose Next value says whether to wait, rebuild the table,
 * re-enter or leave. Settings and the last tables live in state::reglageschallenge; handlers that
 * change what the tables depend on set challengecalcule to 0, and calculchallenge recomputes at
 * the next print. chargeperiode must have run before a computation, because it derives the period
 * keys.
 */
#include "points/challenge/menuchallenge.h"

#include "points/accumulation/expertcell.h"
#include "points/challenge/challengeprint.h"
#include "points/challenge/challengerules.h"
#include "points/challenge/challengestate.h"
#include "points/entry/enrecor.h"

#include "core/options/optionsfile.h"
#include "core/players/clubfile.h"
#include "core/players/playerstate.h"
#include "core/prompt/entrees.h"
#include "core/prompt/genemenu.h"
#include "core/prompt/promptloop.h"
#include "core/prompt/promptstate.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/session/dates.h"
#include "core/session/pointsrows.h"
#include "core/session/sectionstate.h"
#include "core/session/sessioncells.h"
#include "core/session/sessionfiles.h"
#include "shell/provisional.h"
#include "shell/startup.h"

#include "platform/basic/resets.h"
#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"

#include <algorithm>

namespace challenge {

namespace {

namespace b = platform::basic;
namespace files = platform::files;
namespace ui = platform::ui;
namespace field = options::field;
using platform::basic::cp1252;

constexpr char notSavedText[] = "PARAMETRE NON ENREGISTRE";
constexpr char resetFailedText[] = "LA REMISE A ZERO N'A PAS ETE FAITE";
constexpr int mostBest = 365;

state::ReglagesChallenge& settings()
{
    return state::reglageschallenge;
}

void save(const platform::Status& status)
{
    // A failed write is reported but not undone: the value in memory stays in use on the screen.
    if (!status) {
        divers::reportFailure(notSavedText, status.error());
    }
}

// N as it was stored when the director came onto line 9.
divers::ValueOnArrival<int> bestOnArrival;
// The constant exists for its initialiser, which enrols the variable at start-up; its own value is
// never read.
[[maybe_unused]] const bool bestOnArrivalEnrolled
    = platform::basic::enrolGlobal(bestOnArrival, "points/challenge/menuchallenge.cpp bestOnArrival");

// Steps run at every entry of the screen: the stored settings, the one-shot
// options cleared.
void enter()
{
    state::ReglagesChallenge& c = settings();
    // The stored values pass through the rules that replace anything out of range, so later code
    // can count on a slot type of 1 to 17 and a best count of at least 1.
    c.meilleures = storedBestCount(options::readInt(field::challengeBestKept));
    c.typechallenge = storedSlotType(options::readInt(field::challengeSessionKind));
    c.maxseances = storedPlannedSessions(options::readInt(field::challengeMaxSessions));
    c.avecnumclub = 0;
    c.alphabetique = 0;
    c.moyennesurn = 0;
    c.premiereseance = 1;
    c.clubdetail = 0;
    // Tables computed with a minimum hold averages in place of totals, so they must be computed
    // again once the minimum is cleared.
    if (c.nbsmin > 0) {
        c.nbsmin = 0;
        c.challengecalcule = 0;
    }
    c.plageseries = cp1252("1à4");
    state::lignespoints.modepoints = 1;
    state::spool.ajustlargeur = 0;
}

void buildTable()
{
    const state::ReglagesChallenge& c = settings();
    // This must come first: it puts the title and the bottom line read just below into the
    // exchange.
    chargeperiode();
    state::PromptExchange& x = state::echangeprompt;
    const std::string titre = x.titre;
    const std::string lignebas = x.lignebas;
    divers::fillPromptTable(
        {
            "Tous les jours(A/S/T) 1 JOUR(+/-):A/S/T/+/-:0:",
            cp1252("CLASS.  (C N°CLUB,NBSMIN=MOY,A=ALPHA):E/I:3:"),
            cp1252("SCORES  N°de séance ou  N°club + S:E/I:4:1"),
            "PERIODE A TRAITER  DEBUT/FIN/TOUTE:D/F/T:0:",
            "ENREGISTREMENT/CORRECTION::0:",
            "PLAGE DES SERIES A TRAITER::3:" + c.plageseries,
            "RAZ UN FICHIER OU TOUS LES FICHIERS:F/T:0:",
            "NB MAXIMUM DE SEANCES:1-365:3:" + b::str(c.maxseances),
            "NB DE SEANCES A SELECTIONNER::3:" + b::str(c.meilleures),
        },
        titre, lignebas, x.ligneprompt);
}

// The date chooser, in front of the screen, which stays painted behind it,
// under the title of a date mode ("DEBUT", "FIN", or none). The chooser
// starts from the current date, in the one-year challenge rows. False when
// the director left it by Echap: nothing is to be written then.
bool chooseDate(const std::string& modedate = {})
{
    state::DatesSeance& dates = state::datesseance;
    dates.doublepas = 0;
    divers::calculdate();
    // Cleared before the chooser opens, so that an earlier cancel is not taken for this one.
    dates.dateabandonnee = 0;
    state::tournoi.modedate = modedate;
    genemenuForm().show();
    entrees::choixdate();
    // The mode and the step are put back after the choice, so the next use of the chooser does not
    // inherit this one's title.
    state::tournoi.modedate.clear();
    dates.doublepas = 0;
    return dates.dateabandonnee != 1;
}

// --- Printing ---------------------------------------------------------------

std::vector<PrintedPlayer> printedPlayers()
{
    const int nbjoueurs = state::fichierjoueurs.nbjoueurs;
    std::vector<PrintedPlayer> players(static_cast<std::size_t>(std::max(nbjoueurs, 0)) + 1);
    state::JoueurCourant& j = state::joueurcourant;
    // litjoueur fills the shared current player from numjoueur, so the number is kept here and put
    // back after the loop.
    const int kept = j.numjoueur;
    for (int p = 1; p <= nbjoueurs; ++p) {
        j.numjoueur = p;
        lesfichiers::litjoueur();
        PrintedPlayer& player = players[static_cast<std::size_t>(p)];
        player.name = j.nomjoueur;
        player.civilite = j.civilite;
        // The strength index is the character code of the first byte: "A" gives 65 and an empty
        // field counts as a blank, 32. The cast to unsigned keeps codes above 127 from turning
        // negative.
        player.strength = static_cast<unsigned char>(j.ivjoueur.empty() ? ' ' : j.ivjoueur[0]);
    }
    j.numjoueur = kept;
    return players;
}

std::vector<int> alphabeticalOrder()
{
    const state::FichierJoueurs& f = state::fichierjoueurs;
    // The filler at entry 0 puts the k-th name at index k, as the reports expect. The loop stops
    // at the shorter of the player count and the index.
    std::vector<int> order(1, 0);
    for (long k = 1; k <= f.nbjoueurs && k <= f.indexalpha.upper(); ++k) {
        order.push_back(f.indexalpha(k));
    }
    return order;
}

void writeLines(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        // imprligne takes its text from the shared spool line, so the line is set before each
        // call.
        state::spool.ligneimpr = line;
        divers::imprligne();
    }
}

bool toPrinter()
{
    return state::spool.destination == "impri";
}

// Line 2 or 3: the ranking or the detail, computed first when needed.
void print(int line, const std::string& letter)
{
    state::ReglagesChallenge& c = settings();
    // Tables still up to date are reused, so printing both reports in a row needs a single
    // computation if no setting changes in between.
    calculchallenge();
    state::spool.largeurpage = 80;
    state::echangeprompt.lettre = letter;
    // The spool's failure is kept and told when the printout is handed over.
    (void)divers::ouvreaffich();
    if (line == 2) {
        impriclassement();
        // This is cleared after the printing, since impriclassement reads it. The club number
        // option is cleared by enter, which runs next because both print answers re-enter the
        // screen.
        c.alphabetique = 0;
        // The averages were written over the totals.
        if (c.nbsmin > 0) {
            c.challengecalcule = 0;
        }
        c.nbsmin = 0;
    } else {
        impridetail();
        // The choice of player and first session holds for one print; the next grid again shows
        // all players from session 1.
        c.clubdetail = 0;
        c.premiereseance = 1;
    }
    divers::sortie();
    // impridetail widens the page to 91, so the usual width is put back here once sortie has run.
    state::spool.largeurpage = 80;
    // The screen comes back on the line the print was asked from.
    state::echangeprompt.ligneprompt = line;
}

// --- Entering a session -----------------------------------------------------

void clearPlayers(state::Array1<int>& array)
{
    // The larger of maxjoueurs and the present bound is used, so the array never shrinks.
    array.redim(std::max<long>(state::fichierjoueurs.maxjoueurs, array.upper()));
}

// The rows of the open cell into inscrits and points, from row 4, up to the
// end mark (or a record no player file holds) or 1000 rows.
void loadRows()
{
    // The session file must still be open under this number; enterSession calls this before
    // closing it.
    files::NumberedFile& file = files::fileTable()[lesfichiers::sessionFileNumber];
    state::Array1<int>& inscrits = state::tableinscrits.inscrits;
    state::Array1<int>& points = state::tableresultats.points;
    // Taking the smallest of the three limits keeps the writes below inside both arrays.
    const long rows = std::min<long>({rowsPerCell, inscrits.upper(), points.upper()});
    for (long r = 1; r <= rows; ++r) {
        // Rows 0 to 3 hold the header, so the first player, r = 1, is in row 4. A cell has 4
        // bytes: the record in the first two, the score in the next two.
        const std::int64_t at = lesfichiers::cellRow(state::datesseance.posseance, static_cast<int>(3 + r), 0);
        const int record = file.readInt16At(at);
        if (record < 0 || record > state::fichierjoueurs.nbjoueurs) {
            break;
        }
        inscrits(r) = record;
        points(r) = file.readInt16At(at + 2);
    }
}

// Line 5: one session's scores typed or corrected in the entry grid. A cell
// still holding a session of another year is offered for deletion first:
// kept, it is corrected under its own date.
void enterSession()
{
    state::DatesSeance& dates = state::datesseance;
    state::FichierSeance& f = state::fichierseance;
    // Cleared before the date is chosen, so the next print recomputes whichever way this method
    // ends.
    settings().challengecalcule = 0;
    if (!chooseDate()) {
        return;
    }
    // Both arrays are prepared before loading, because the entry grid works on the same shared
    // arrays as loadRows.
    clearPlayers(state::tableinscrits.inscrits);
    clearPlayers(state::tableresultats.points);
    state::definitionsection.nbpaires = 0;
    // The chosen date is kept aside because reading the header can replace dateseance with the
    // date stored in the cell.
    const std::string chosen = dates.dateseance;
    f.basefichier = lesfichiers::challengeKind;
    lesfichiers::ouvreins();
    if (f.etatfichier == 0) {
        lesfichiers::lientete();
    }
    bool loaded = f.etatfichier == 0;
    bool storedDateKept = false;
    // A cell stands for a week of the year, not of a given year, so choosing a date in 2024 can
    // land on a session recorded in 2023.
    if (loaded && gestionpoints::yearOf(dates.dateseance) != gestionpoints::yearOf(chosen)) {
        const std::string question = "CONFIRMER VOUS LA SUPPRESSION DU TOURNOI DU " + dates.dateseance;
        if (ui::msgBox(question, ui::msgbox::YesNo | ui::msgbox::Question) == ui::answer::Yes) {
            if (platform::Status reset = lesfichiers::razentete(); !reset) {
                divers::reportFailure(resetFailedText, reset.error());
                // Leaving here keeps the entry grid from opening over a session that could not be
                // deleted.
                return;
            }
            // The deleted session's rows must not be loaded, so the grid opens for a new session
            // under the chosen date.
            loaded = false;
        } else {
            storedDateKept = true; // corrected as it stands, under its own date
        }
    }
    // Only a session kept from another year keeps its stored date; in the other cases the date
    // chosen by the director is put back.
    if (!storedDateKept) {
        dates.dateseance = chosen;
    }
    if (loaded) {
        loadRows();
    }
    // The rows are in memory by now, so the file is closed before the grid opens.
    files::fileTable()[lesfichiers::sessionFileNumber].close();
    enrecorForm().showModal();
}

// --- Resetting --------------------------------------------------------------

// Resets every cell of the challenge file of a slot; a missing file holds
// nothing to reset.
platform::Status resetFile(int slot)
{
    if (!files::exists(lesfichiers::sessionFileName(lesfichiers::challengeKind, slot))) {
        return {};
    }
    // resetCell acts on the cell named by the shared slot and position, so both are set here. The
    // caller must have set basefichier and must put the slot and position back.
    state::seance.numseance = slot;
    for (int k = 0; k < cellsPerFile; ++k) {
        // These are the same positions as in readChallengeFile: 1, 5, 9 and so on, one for each of
        // the 60 cells.
        state::datesseance.posseance = 1 + 4 * k;
        if (platform::Status s = lesfichiers::resetCell(); !s) {
            // The first failure stops the work; cells reset before it stay reset.
            return s;
        }
    }
    return {};
}

// "T" on line 7: a new challenge, every recorded session of the slot type's
// files reset once the director agrees.
void resetAll()
{
    const state::ReglagesChallenge& c = settings();
    const std::vector<int> slots = slotsOfType(c.typechallenge);
    std::string question = " CONFIRMEZ LE NOUVEAU CHALLENGE POUR DU " + c.libelletype;
    // A gathering type touches several files, so their names are added to the question; for one
    // slot the label is enough. Files that do not exist are listed too, and resetFile passes over
    // them.
    if (slots.size() > 1) {
        std::string names;
        for (const int slot : slots) {
            names += (names.empty() ? "" : ", ") + lesfichiers::sessionFileName(lesfichiers::challengeKind, slot);
        }
        question += state::demarrage.crlf + "FICHIERS " + names;
    }
    if (ui::msgBox(question, ui::msgbox::YesNo | ui::msgbox::Question) != ui::answer::Yes) {
        return;
    }
    // resetFile moves the shared slot and position, so they are kept here and put back at the end.
    // The loop leaves with break on a failure so that this still happens.
    const int slot = state::seance.numseance;
    const int position = state::datesseance.posseance;
    state::fichierseance.basefichier = lesfichiers::challengeKind;
    for (const int s : slots) {
        if (platform::Status reset = resetFile(s); !reset) {
            divers::reportFailure(resetFailedText, reset.error());
            break;
        }
    }
    state::seance.numseance = slot;
    state::datesseance.posseance = position;
}

// "F" on line 7: the session of one date reset once the director agrees.
void resetOne()
{
    if (!chooseDate()) {
        return;
    }
    // Read after the chooser has run, so the question names the slot that is current when
    // resetCell is called.
    const int slot = state::seance.numseance;
    const std::string question = "SUPPRESSION DU " + divers::slotName(slot) + " " + state::datesseance.dateseance;
    if (ui::msgBox(question, ui::msgbox::YesNo | ui::msgbox::Question) != ui::answer::Yes) {
        return;
    }
    state::fichierseance.basefichier = lesfichiers::challengeKind;
    if (platform::Status reset = lesfichiers::resetCell(); !reset) {
        divers::reportFailure(resetFailedText, reset.error());
    }
}

// --- Answers ----------------------------------------------------------------

enum class Next
{
    Stay,    // wait for the next key on the screen as it stands
    Rebuild, // the table built again, the one-shot options kept
    Reenter, // the screen entered afresh
    Leave,   // back to the main menu
};

Next slotTypeAnswer(const std::string& letter)
{
    state::ReglagesChallenge& c = settings();
    const std::optional<int> type = slotTypeAfter(c.typechallenge, letter);
    if (!type) {
        return Next::Stay;
    }
    c.typechallenge = *type;
    // The new type is stored at once, so enter finds it again when the screen is entered afresh.
    save(options::writeInt(field::challengeSessionKind, c.typechallenge));
    c.challengecalcule = 0;
    state::echangeprompt.ligneprompt = 0;
    // Rebuilding runs chargeperiode, which derives the current slot and the bottom label from the
    // new type.
    return Next::Rebuild;
}

bool printKey(const state::PromptExchange& x)
{
    // Enter prints like "E" or "I", whatever letter is in the exchange.
    return x.lettre == "E" || x.lettre == "I" || x.touche == ui::key::Enter;
}

Next rankingAnswer(const state::PromptExchange& x)
{
    state::ReglagesChallenge& c = settings();
    if (printKey(x)) {
        print(2, x.lettre);
        return Next::Reenter;
    }
    if (x.lettre == "C") {
        // This option and the ones below are set without leaving the line, so they can be combined
        // before the print. The re-entry after the print clears them.
        c.avecnumclub = 1;
    } else if (x.lettre == "A") {
        c.alphabetique = 1;
    } else if (x.valeurnum > 0) {
        // The minimum can't exceed the planned sessions: with 20 planned, an answer of 30 gives
        // 20. With none planned it becomes 0, and the ranking stays on totals.
        c.nbsmin = std::min(b::cint(x.valeurnum), c.maxseances);
        // A final S asks for averages over N: "5S" means a minimum of 5 sessions with totals
        // divided by N, while "5" divides by the sessions played.
        c.moyennesurn = b::right(b::ucase(x.reponse), 1) == "S" ? 1 : 0;
        c.challengecalcule = 0;
    }
    return Next::Stay;
}

Next detailAnswer(const state::PromptExchange& x)
{
    state::ReglagesChallenge& c = settings();
    if (printKey(x)) {
        print(3, x.lettre);
        return Next::Reenter;
    }
    const int number = b::cint(x.valeurnum);
    // The final S changes the meaning of the number: "12S" shows club record 12 alone from the
    // first session, while "12" starts the grid at session 12 if more than 12 are planned.
    if (b::right(b::ucase(x.reponse), 1) == "S") {
        c.clubdetail = number;
        c.premiereseance = 1;
    } else if (number > 0 && number < c.maxseances) {
        c.premiereseance = number;
    }
    return Next::Stay;
}

Next periodAnswer(const std::string& letter)
{
    // The chooser opens only for "D" or "F". If it is cancelled the condition fails, the test for
    // "T" fails too, and the stored period stays as it was.
    if ((letter == "D" || letter == "F") && chooseDate(letter == "D" ? "DEBUT" : "FIN")) {
        save(options::writeText(letter == "D" ? field::challengeStart : field::challengeEnd,
                                state::datesseance.dateseance));
    } else if (letter == "T") {
        // The two open marks are stored as a pair, which periodOf reads as every period.
        save(options::writeText(field::challengeStart, "0000000000"));
        save(options::writeText(field::challengeEnd, "9999999999"));
    }
    settings().challengecalcule = 0;
    state::echangeprompt.ligneprompt = 4;
    // Re-entering rebuilds the table, and chargeperiode then reads the stored texts again and
    // renews the keys and the title.
    return Next::Reenter;
}

Next resetAnswer(const std::string& letter)
{
    // Any other key leaves at once, before the tables are marked out of date.
    if (letter != "T" && letter != "F") {
        return Next::Stay;
    }
    if (letter == "T") {
        resetAll();
    } else {
        resetOne();
    }
    // The tables no longer match the files.
    settings().challengecalcule = 0;
    // The screen comes back on the reset line.
    state::echangeprompt.ligneprompt = 7;
    return Next::Reenter;
}

// Line 9: N from 1 to 365, stored key after key; any other answer is
// refused at once and N goes back to what it was when the director came
// onto the line.
Next bestCountAnswer(const state::PromptExchange& x)
{
    state::ReglagesChallenge& c = settings();
    // This must come before N changes below, since the value noted here is what a refused answer
    // goes back to.
    bestOnArrival.note(c.meilleures);
    const int number = b::cint(x.valeurnum);
    if (number >= 1 && number <= mostBest) {
        c.meilleures = number;
        // Each key is stored as it comes: typing 12 stores 1 and then 12.
        save(options::writeInt(field::challengeBestKept, number));
        c.challengecalcule = 0;
        return Next::Stay;
    }
    // An answer being erased is no answer yet.
    if (x.reponse.empty()) {
        return Next::Stay;
    }
    // With N at 8, typing 400 stores 4 and 40 before 400 is refused; N then goes back to 8, in
    // memory and in the options. If N has not moved, nothing is written and the tables stay
    // usable.
    if (bestOnArrival.value() != c.meilleures) {
        c.meilleures = bestOnArrival.value();
        save(options::writeInt(field::challengeBestKept, c.meilleures));
        c.challengecalcule = 0;
    }
    state::echangeprompt.valeurs(9) = b::str(c.meilleures);
    ui::msgBox("NB DE SEANCES A SELECTIONNER : DE 1 A 365", ui::msgbox::Exclamation);
    state::echangeprompt.remplacement = 1;
    genemenuForm().unload();
    return Next::Stay;
}

Next runKey()
{
    state::ReglagesChallenge& c = settings();
    state::PromptExchange& x = state::echangeprompt;
    // Escape is tested before the line handlers, so it leaves from whichever line is current. The
    // tables are marked out of date, and the next visit computes them again.
    if (x.touche == ui::key::Escape) {
        c.challengecalcule = 0;
        state::fichierseance.codeseance = 0;
        x.ligneprompt = 5;
        return Next::Leave;
    }
    if (x.validation == 1) {
        // The mark is cleared as it is read, so that the next key is not taken for a validation as
        // well.
        x.validation = 0;
        return Next::Reenter;
    }
    switch (x.ligneprompt) {
    case 1:
        return slotTypeAnswer(x.lettre);
    case 2:
        return rankingAnswer(x);
    case 3:
        return detailAnswer(x);
    case 4:
        return periodAnswer(x.lettre);
    case 5:
        enterSession();
        x.ligneprompt = 5;
        return Next::Reenter;
    case 6:
        // The text comparison turns away an empty answer or a single blank, and the range then
        // stays as it was.
        if (x.reponse > " ") {
            c.plageseries = x.reponse;
            c.challengecalcule = 0;
        }
        return Next::Stay;
    case 7:
        return resetAnswer(x.lettre);
    case 8:
        c.maxseances = b::cint(x.valeurnum);
        // A number above 365 is not stored, so it holds only until enter reads the options again.
        if (c.maxseances < 366) {
            save(options::writeInt(field::challengeMaxSessions, c.maxseances));
        }
        c.challengecalcule = 0;
        return Next::Stay;
    case 9:
        return bestCountAnswer(x);
    default:
        return Next::Stay;
    }
}

} // namespace

void chargeperiode()
{
    state::ReglagesChallenge& c = settings();
    // The texts are kept as stored; the open marks that replace blank ones exist only in the
    // period built from them.
    c.chainetravail = options::readText(field::challengeStart);
    c.textefinperiode = options::readText(field::challengeEnd);
    const Period period = periodOf(c.chainetravail, c.textefinperiode);
    // The keys come from the period after its defaults, so blank stored texts give "00000000" and
    // "99999999" and let every date through.
    c.debutperiode = periodKey(period.start);
    c.finperiode = periodKey(period.end);
    c.libelleperiode = period.label;
    // The slot takes the type as it stands, so it can be a gathering value of 15 to 17 here.
    state::seance.numseance = c.typechallenge;
    c.libelletype = slotTypeLabel(c.typechallenge);
    state::echangeprompt.titre = period.titre;
    state::echangeprompt.lignebas = " " + c.libelletype + " ";
}

void calculchallenge()
{
    state::ReglagesChallenge& c = settings();
    // The tables are reused until a handler clears the flag, which saves reading the challenge
    // files and the player file again.
    if (c.challengecalcule == 1) {
        return;
    }
    c.challengecalcule = 1;
    // The present bounds are passed in, so a range character that names no series leaves its side
    // at the last value.
    const gestionpoints::StrengthBounds bounds
        = gestionpoints::seriesBounds(c.plageseries, {c.seriebasse, c.seriehaute});
    c.seriebasse = bounds.low;
    c.seriehaute = bounds.high;

    const int nbjoueurs = state::fichierjoueurs.nbjoueurs;
    std::vector<RecordedSession> sessions;
    // Slots come in rising order, so an odd afternoon slot is gathered before the evening slot
    // that follows it. The stable sort in computeChallenge relies on this for sessions of the same
    // date.
    for (const int slot : slotsOfType(c.typechallenge)) {
        const std::string name = lesfichiers::sessionFileName(lesfichiers::challengeKind, slot);
        // A slot without a file has recorded no session, so it adds nothing.
        if (!files::exists(name)) {
            continue;
        }
        const platform::Result<std::string> image = files::readWholeFile(name);
        if (!image) {
            continue;
        }
        // The loop keeps the returned vector alive until it ends, so its sessions can be moved out
        // instead of copied.
        for (RecordedSession& s : readChallengeFile(image.value(), c.debutperiode, c.finperiode, nbjoueurs)) {
            sessions.push_back(std::move(s));
        }
    }
    // Record p is at index p and entry 0 stays unused, which is the layout computeChallenge
    // expects.
    std::vector<int> strengths(static_cast<std::size_t>(std::max(nbjoueurs, 0)) + 1, 0);
    const std::vector<PrintedPlayer> players = printedPlayers();
    for (std::size_t p = 1; p < players.size(); ++p) {
        strengths[p] = players[p].strength;
    }
    ChallengeSettings s;
    s.best = c.meilleures;
    s.plannedSessions = c.maxseances;
    s.minSessions = c.nbsmin;
    s.averageOverBest = c.moyennesurn == 1;
    s.bounds = bounds;
    c.tables = computeChallenge(sessions, strengths, s);
}

void impriclassement()
{
    const state::ReglagesChallenge& c = settings();
    RankingOptions options;
    options.best = c.meilleures;
    // The minimum must still be set here, as it decides whether the line of sessions and
    // participants is printed; print clears it afterwards.
    options.minSessions = c.nbsmin;
    options.clubNumbers = c.avecnumclub == 1;
    options.alphabetical = c.alphabetique == 1;
    options.toPrinter = toPrinter();
    options.separator = state::demarrage.separateur;
    // The tables are used as they stand, so calculchallenge must have run before this.
    writeLines(rankingLines(c.tables, printedPlayers(), alphabeticalOrder(), options));
}

void impridetail()
{
    const state::ReglagesChallenge& c = settings();
    // The grid needs 91 columns, and the width is set before its first line is written. print puts
    // 80 back afterwards.
    state::spool.largeurpage = 91;
    DetailOptions options;
    options.best = c.meilleures;
    options.firstSession = c.premiereseance;
    options.clubDetail = c.clubdetail;
    options.toPrinter = toPrinter();
    options.separator = state::demarrage.separateur;
    writeLines(detailLines(c.tables, printedPlayers(), alphabeticalOrder(), options));
}

void menuchallenge()
{
    for (;;) {
        // Each pass of the outer loop enters the screen afresh; the inner loop handles keys until
        // one asks for that or leaves.
        enter();
        bool rebuild = true;
        for (bool again = true; again;) {
            // Back from the help or the minimised screen: entered afresh.
            if (!divers::askPrompt(rebuild, buildTable)) {
                break;
            }
            // Cleared before the key is handled, so the table is built again only if the answer is
            // Rebuild.
            rebuild = false;
            switch (runKey()) {
            case Next::Stay:
                break;
            case Next::Rebuild:
                rebuild = true;
                break;
            case Next::Reenter:
                // Ending the inner loop brings control back to enter, which reloads the settings
                // and clears the one-shot options.
                again = false;
                break;
            case Next::Leave:
                return;
            }
        }
    }
}

} // namespace challenge
