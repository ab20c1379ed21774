#include "registration/maintenance/listings.h"

#include "registration/maintenance/maintenancestate.h"
#include "registration/maintenance/selection.h"
#include "registration/maintenance/tableau.h"

#include "core/options/optionsfile.h"
#include "core/players/addressfile.h"
#include "core/players/clubfile.h"
#include "core/players/playerstate.h"
#include "core/players/playertext.h"
#include "core/prompt/promptloop.h"
#include "core/prompt/promptstate.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/session/dates.h"
#include "shell/startup.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"

#include <string>

namespace maintfi {

namespace {

namespace basic = platform::basic;
using platform::basic::cp1252;

const std::string separator(1, '\xB3'); // the OEM vertical box line
constexpr int firstPageLines = 55;
constexpr int pageLines = 60;
constexpr int addressPagePlayers = 22;

state::PromptExchange& prompt()
{
    return state::echangeprompt;
}

bool withAddresses()
{
    return state::maintenancefichier.avecadresses == 1;
}

// The reverse of chooseOrder, for display: an order other than the two by number shows as "A".
std::string orderLetter()
{
    const std::string& order = state::maintenancefichier.ordreliste;
    return order == "nufede" ? "F" : order == "nuclub" ? "C" : "A";
}

void buildTable(int line)
{
    const state::MaintenanceFichier& m = state::maintenancefichier;
    // The first text is cut after \xB0 because a hexadecimal escape takes in every hex digit that
    // follows: joined to "Club", the C would become part of the character code.
    std::vector<std::string> lines = {
        "Listing Alpha/FFB/N\xB0"
        "Club:A/F/C:1:"
            + orderLetter(),
        "TRI INCLUSIF OU EXCLUSIF:I/E:1:" + m.triinclusif,
        "FFB,Club,Asso.,Revue,Divers:F,C,A,R,D:5:" + state::adressecourante.lettresattributs,
    };
    if (withAddresses()) {
        lines.push_back(cp1252("Début du 1° nom à éditer::5: ") + m.nomdebut);
        lines.push_back(cp1252("Début du dernier nom à éditer::5: ") + m.nomfin);
        lines.push_back("IMPRESSION/ECRAN:E/I::");
        lines.push_back("Avec sans adresse:O/N:1:" + m.toutlefichier);
    } else {
        lines.push_back(cp1252("Avec marquage des adhérents:O/N:1:") + m.marquagemembres);
        lines.push_back("IMPRESSION/ECRAN:E/I::");
    }
    divers::fillPromptTable(lines, withAddresses() ? "LISTING AVEC ADRESSES" : "LISTING SANS ADRESSES", "", line);
}

// Runs each time the menu is opened, so limits, marking and letters do not carry over from an
// earlier listing; "A" to "ZZ" is the starting range of names.
void enter()
{
    state::MaintenanceFichier& m = state::maintenancefichier;
    m.marquagemembres = "N";
    m.nomdebut = "A";
    m.nomfin = "ZZ";
    m.toutlefichier = "N";
    state::adressecourante.lettresattributs.clear();
    m.triinclusif = options::readText(options::field::triinclusif);
}

void alphabeticalOrder()
{
    // ordreliste and the index are changed together: act relies on ordreliste to tell whether the
    // name index has to be built again.
    state::maintenancefichier.ordreliste = "alpha";
    lesfichiers::initfichiers();
}

void chooseOrder(const std::string& letter)
{
    state::MaintenanceFichier& m = state::maintenancefichier;
    // A letter other than A, F or C leaves both the order and the index as they are.
    if (letter == "A") {
        alphabeticalOrder();
    } else if (letter == "F") {
        m.ordreliste = "nufede";
        clesffb();
    } else if (letter == "C") {
        m.ordreliste = "nuclub";
        ordrenumeroclub();
    }
}

// Reading the players' addresses replaces the letters asked for: they are
// put back once a listing is done.
void restoreLetters()
{
    state::adressecourante.lettresattributs = state::maintenancefichier.lettresdemandees;
}

// Sends the spool on once written; a spool that could not be made is told.
bool openSpool(int width)
{
    state::spool.largeurpage = width;
    if (const platform::Status opened = divers::ouvreaffich(); !opened) {
        divers::reportFailure("IMPRESSION IMPOSSIBLE", opened.error());
        return false;
    }
    return true;
}

void printWithoutAddresses()
{
    selectattrib();
    if (openSpool(80)) {
        listingsimple();
        divers::sortie();
    }
    restoreLetters();
}

void printOrShowWithAddresses()
{
    selectattrib();
    // "I" prints; any other answer opens the table on screen, which needs no spool. The selection
    // is made before either.
    if (prompt().lettre != "I") {
        tableauForm().showModal();
    } else if (openSpool(107)) {
        listingadresses();
        divers::sortie();
    }
    restoreLetters();
}

// Acts on one key; false when the menu is left.
bool act(bool& rebuild)
{
    state::PromptExchange& p = prompt();
    state::MaintenanceFichier& m = state::maintenancefichier;
    rebuild = false;
    if (p.touche == 27) {
        // Building the index is skipped if the order is already by name. Without this step the
        // menus that follow would be left with an index by number.
        if (m.ordreliste != "alpha") {
            alphabeticalOrder();
        }
        // 3 and 2 are the lines of the two listings in the menu that called this one.
        p.ligneprompt = withAddresses() ? 3 : 2;
        return false;
    }
    const std::string typed = basic::ucase(p.reponse);
    switch (p.ligneprompt) {
    case 1:
        chooseOrder(typed);
        break;
    case 2:
        storeSelectionMode(typed);
        break;
    case 3:
        state::adressecourante.lettresattributs = typed;
        break;
    case 4:
        m.nomdebut = typed;
        m.marquagemembres = typed;
        break;
    case 5:
        if (withAddresses()) {
            m.nomfin = typed;
        } else {
            printWithoutAddresses();
            rebuild = true;
        }
        break;
    case 6:
        if (withAddresses()) {
            printOrShowWithAddresses();
            rebuild = true;
        }
        break;
    case 7:
        m.toutlefichier = typed;
        break;
    default:
        break;
    }
    return true;
}

// A member is marked with "*" at the end of a name cut to 18 characters.
std::string simpleEntry(int player)
{
    state::JoueurCourant& j = state::joueurcourant;
    j.numjoueur = player;
    lesfichiers::litjoueur();
    std::string name = j.nomjoueur;
    const state::AdresseCourante& a = state::adressecourante;
    // The bound is tested before the array is read: a player numbered past its end is printed
    // unmarked.
    if (state::maintenancefichier.marquagemembres == "O" && player <= a.membresclub.upper()
        && a.membresclub(player) == 1) {
        name = basic::left(name, 18) + "*";
    }
    // ivjoueur holds its number as a character code: a stored "A" prints as 65.
    return divers::rightAlign(basic::trim(basic::str(player)), 4) + " " + j.civilite + " " + name + " " + j.numlicence
        + divers::rightAlign(basic::trim(basic::str(basic::asc(j.ivjoueur))), 4);
}

void writeLine(const std::string& text)
{
    state::spool.ligneimpr = text;
    divers::imprligne();
}

void pageBreak(int width)
{
    // The printer gets the page word; elsewhere a row of dots marks where the page would end.
    writeLine(state::spool.destination == "impri" ? "newpage" : std::string(static_cast<std::size_t>(width), '.'));
}

} // namespace

std::vector<ColumnLine> twoColumnLines(int n)
{
    std::vector<ColumnLine> lines;
    int d = 0;
    int p = 5;
    bool breakPending = false;
    // The last page may fill its left column alone, so n / 2 passes are not enough: 130 players
    // take 55 lines, then 20 with nothing on the right, 75 in all against 65. The 60 extra passes
    // cover this, and those past the end add nothing.
    for (int i = 1; i <= n - n / 2 + pageLines; ++i) {
        const int left = i + d;
        const int right = i + d + pageLines - p;
        if (left <= n) {
            // A right entry of 0 means that the column is empty on this line.
            lines.push_back({left, right <= n ? right : 0, breakPending});
            breakPending = false;
        }
        if ((i + 5) % pageLines == 0) {
            // Only noted here, and given to the next line that exists: 110 players fill the first
            // page exactly and no page break follows.
            breakPending = true;
            // d skips the players already set in the right column: it becomes 55 after the first
            // page, so pass 56 starts at 111, then grows by 60 a page.
            d += pageLines - p;
            p = 0;
        }
    }
    return lines;
}

void listingsimple()
{
    const state::MaintenanceFichier& m = state::maintenancefichier;
    divers::datejour();
    writeLine(" " + state::demarrage.nomclub + std::string(11, ' ') + "FICHIER   " + m.lettresdemandees + "  DU "
              + state::datesseance.dateseance + "  (" + basic::trim(basic::str(m.nbselection)) + ")" + " Joueurs");
    divers::lignevide();
    divers::ligne(1);
    const std::string heading = cp1252("N°C") + std::string(5, ' ') + "NOMS" + std::string(15, ' ');
    // Each half is 27 + 11 = 38 characters; with three separators and one blank the line makes the
    // 80 columns asked of the spool.
    writeLine(separator + heading + cp1252("N°FFB    IV") + separator + " " + heading + cp1252("NøFFB    IV")
              + separator);
    divers::ligne(2);
    for (const ColumnLine& line : twoColumnLines(m.nbselection)) {
        if (line.newPage) {
            pageBreak(80);
        }
        std::string text = simpleEntry(m.selection(line.left)) + separator;
        if (line.right > 0) {
            text += simpleEntry(m.selection(line.right));
        }
        writeLine(text);
    }
    if (state::spool.destination == "impri") {
        writeLine("enddoc");
    }
}

void listingadresses()
{
    const state::MaintenanceFichier& m = state::maintenancefichier;
    const state::FichierJoueurs& f = state::fichierjoueurs;
    // j and a refer to the shared records, which each pass fills again, so a player's line must be
    // written before the next one is read.
    state::JoueurCourant& j = state::joueurcourant;
    const state::AdresseCourante& a = state::adressecourante;
    const bool everyone = m.toutlefichier == "O";
    const int count = everyone ? f.nbjoueurs : m.nbselection;
    // The table is 105 columns wide: its box lines are cut to match.
    state::spool.ajustlargeur = -2;
    // Counts the lines written rather than k, since players before nomdebut are passed over; box
    // lines and page changes depend on it.
    int printed = 0;
    for (int k = 1; k <= count; ++k) {
        j.numjoueur = everyone ? f.indexalpha(k) : m.selection(k);
        lesfichiers::litjoueur();
        lectadd();
        if (basic::compareBytes(j.nomjoueur, m.nomdebut) < 0) {
            continue;
        }
        if (basic::compareBytes(basic::ucase(j.nomjoueur), m.nomfin) > 0) {
            break;
        }
        // Each line is preceded by its rule: the top of the box for the first player, a divider
        // between players, and after 22, 44 and so on the bottom, a new page and a new top.
        if (printed == 0) {
            divers::ligne(1);
        } else if (printed % addressPagePlayers == 0) {
            divers::ligne(3);
            writeLine("newpage");
            divers::ligne(1);
        } else {
            divers::ligne(2);
        }
        ++printed;
        // The letters printed are the player's own, which lectadd has just put where the letters
        // asked for stood.
        writeLine(separator + j.civilite + " " + j.nomjoueur + separator + j.numlicence + separator + a.adresse
                  + separator + a.ville + separator + a.codepostal + separator + a.telephone + separator
                  + lesfichiers::fitText(a.lettresattributs, 5) + separator);
    }
    divers::ligne(3);
    // Put back after the last box line, as the spool state is shared with the other reports.
    state::spool.ajustlargeur = 0;
    writeLine("newpage");
    writeLine("enddoc");
    state::spool.sanssaut = 0;
    divers::fermeaffich();
}

void listings()
{
    state::PromptExchange& p = prompt();
    enter();
    bool rebuild = true;
    // The caller has already put the print line of the right table in ligneprompt, 6 with
    // addresses and 5 without.
    int line = p.ligneprompt;
    for (;;) {
        if (!divers::askPrompt(rebuild, [line] { buildTable(line); })) {
            rebuild = true;
            continue;
        }
        // ligneprompt may come back as 0; the last line is then kept for the next build of the
        // table.
        line = p.ligneprompt > 0 ? p.ligneprompt : line;
        if (p.validation == 1) {
            p.validation = 0;
            rebuild = false;
            continue;
        }
        // act also sets rebuild: true after a listing, so the table is built again, and false
        // after a plain answer.
        if (!act(rebuild)) {
            return;
        }
    }
}

} // namespace maintfi
