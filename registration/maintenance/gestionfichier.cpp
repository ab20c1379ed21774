/*
 * Runs the player-file menu: it asks for a line, acts on it and asks again until Escape. Each
 * action returns a Next value that tells the loop whether to ask on the same table or to call
 * enter and build a new one. A rebuild follows the actions that open another screen or menu, since
 * these change the shared prompt, player and search state that enter sets again. Submenus receive
 * their opening line through the shared ligneprompt and leave in it the line to come back to.
 */
#include "registration/maintenance/gestionfichier.h"

#include "registration/maintenance/attribuer.h"
#include "registration/maintenance/etiquettes.h"
#include "registration/maintenance/listings.h"
#include "registration/maintenance/maintenancestate.h"
#include "registration/maintenance/selection.h"
#include "registration/strengthupdate.h"
#include "registration/visfich.h"

#include "core/options/optionsfile.h"
#include "core/players/addressfile.h"
#include "core/players/clubfile.h"
#include "core/players/namelookup.h"
#include "core/players/playerstate.h"
#include "core/prompt/entrees.h"
#include "core/prompt/promptloop.h"
#include "core/prompt/promptstate.h"
#include "core/reports/reportfailure.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"

#include <string>
#include <vector>

namespace maintfi {

namespace {

namespace basic = platform::basic;
using platform::basic::cp1252;

// These are the positions, from 1, of the lines in buildTable; adding a line there means adding it
// here at the same place.
enum Line
{
    Editor = 1,
    ListingWithoutAddresses,
    ListingWithAddresses,
    Labels,
    Count,
    Attributes,
    SelectionMode,
    StrengthUpdate,
    NationalBrowser,
};

constexpr int mainMenuLine = 3;

// Where the menu goes after one return of the prompt screen.
enum class Next
{
    Ask,     // the prompt screen again, as it stands
    Rebuild, // the table built afresh
    Leave,   // back to the main menu
};

state::PromptExchange& prompt()
{
    return state::echangeprompt;
}

// What the menu does on entry and on every rebuild: the address file open on
// file 2, the club file searched, no current player, the selection mode read.
void enter()
{
    if (const platform::Status opened = openAddressFile(); !opened) {
        // A failure is reported and the menu goes on; the next rebuild tries to open the file
        // again.
        divers::reportFailure("FICHIER DES ADRESSES INACCESSIBLE", opened.error());
    }
    // browseNationalFile leaves "fic" in this field; the rebuild that follows it brings the club
    // file back here.
    state::recherchenom.fichierchoisi = "fil";
    state::joueurcourant.numjoueur = 0;
    state::maintenancefichier.triinclusif = options::readText(options::field::triinclusif);
}

void buildTable(int line)
{
    const state::MaintenanceFichier& m = state::maintenancefichier;
    const std::vector<std::string> lines = {
        "Inscription des joueurs",
        "Listing sans Adresses",
        "Listing avec adresse",
        "Edition d'etiquettes",
        "Nombre d'inscrits:F,C,A,R,D:5:" + m.nombreinscrits,
        "Attributs,Suppression des joueurs,paiement",
        "Tri inclusif ou exclusif:I/E:1:" + m.triinclusif,
        "Mise a jour des IDV ",
        cp1252("Création fichier club avec la souris"),
    };
    divers::fillPromptTable(lines, "GESTION DU FICHIER", "", line);
}

// The number of players having the letters typed on line 5.
void countPlayers()
{
    state::MaintenanceFichier& m = state::maintenancefichier;
    m.avecadresses = 0;
    selectattrib();
    // The letters asked for are put back once the selection is made, so later screens start from
    // them.
    state::adressecourante.lettresattributs = m.lettresdemandees;
    m.nombreinscrits = basic::str(m.nbselection);
}

// Licence order for the national file's single pass, then the index of
// names again.
void updateStrengthIndexes()
{
    clesffb();
    majidv();
    lesfichiers::initfichiers();
}

void openListings(int withAddresses)
{
    state::MaintenanceFichier& m = state::maintenancefichier;
    m.ordreliste = "alpha";
    m.avecadresses = withAddresses;
    // 6 and 5 are the print-or-screen lines of the two listings tables: after three common lines,
    // the one with addresses has two name limits and the other a single marking line. avecadresses
    // must be set before listings() is called, as it decides which table is built.
    prompt().ligneprompt = withAddresses == 1 ? 6 : 5;
    listings();
}

void browseNationalFile()
{
    // The browser's own flag: with it, a pick creates the club player.
    state::navigationfichier.depuismaintenance = 1;
    state::recherchenom.fichierchoisi = "fic";
    entrees::visfich();
    state::navigationfichier.depuismaintenance = 0;
}

Next act(int line)
{
    state::PromptExchange& p = prompt();
    switch (line) {
    case Editor:
        entrees::enrejoueur();
        return Next::Rebuild;
    case ListingWithoutAddresses:
        openListings(0);
        return Next::Rebuild;
    case ListingWithAddresses:
        openListings(1);
        return Next::Rebuild;
    case Labels:
        // 5 is the output line of the labels menu, which puts 4, the line for labels here, in its
        // place on leaving.
        p.ligneprompt = 5;
        etiquettes();
        return Next::Rebuild;
    case Count:
        state::adressecourante.lettresattributs = basic::ucase(p.reponse);
        // Enter makes the count; another key just keeps the letters typed, without the cost of a
        // selection.
        if (p.touche == 13) {
            countPlayers();
            return Next::Rebuild;
        }
        state::maintenancefichier.avecadresses = 0;
        return Next::Ask;
    case Attributes:
        state::recherchenom.fichierchoisi = "fil";
        attribuerForm().showModal();
        return Next::Rebuild;
    case SelectionMode:
        storeSelectionMode(p.reponse);
        return Next::Ask;
    case StrengthUpdate:
        updateStrengthIndexes();
        return Next::Ask;
    case NationalBrowser:
        browseNationalFile();
        return Next::Rebuild;
    default:
        return Next::Ask;
    }
}

} // namespace

void gestionfichier()
{
    state::PromptExchange& p = prompt();
    // The first pass goes through enter, so that buildTable finds the selection mode already read.
    Next next = Next::Rebuild;
    int line = p.ligneprompt >= Editor && p.ligneprompt <= NationalBrowser ? p.ligneprompt : Editor;
    for (;;) {
        if (next == Next::Rebuild) {
            enter();
        }
        if (!divers::askPrompt(next == Next::Rebuild, [line] { buildTable(line); })) {
            // No answer is acted on here: enter runs again and the table is built afresh on the
            // same line.
            next = Next::Rebuild;
            continue;
        }
        // A line number outside the table is ignored and the last good one kept, so act gets a
        // line from 1 to 9.
        line = p.ligneprompt >= Editor && p.ligneprompt <= NationalBrowser ? p.ligneprompt : line;
        if (p.touche == 27) {
            p.ligneprompt = mainMenuLine;
            return;
        }
        if (p.validation == 1) {
            // Cleared so that it does not stay set in the exchange shared with the other menus.
            p.validation = 0;
            next = Next::Ask;
            continue;
        }
        next = act(line);
    }
}

} // namespace maintfi
