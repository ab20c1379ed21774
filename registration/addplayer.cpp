/*
 * Turns the text in saisie into a named player record and keeps the alphabetical index, an array
 * of record numbers sorted by name, in step with it. ajoutjoueur chooses the record, placeInIndex
 * finds where the name belongs, insertAt opens that position and writeName stores the fields. The
 * steps share fichierjoueurs and joueurcourant, so numjoueur must already name the chosen record
 * when insertAt and writeName run. The search comes before a free record is taken or the file
 * grows, so a refused confirmation leaves both as they were.
 */
#include "registration/addplayer.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "core/players/clubfile.h"
#include "core/players/playerdialogs.h"
#include "core/players/playerstate.h"
#include "core/players/playertext.h"
#include "registration/playerindex.h"
#include "registration/playernames.h"

#include <algorithm>

namespace inscriptionm {

namespace {

const char* const similarNameQuestion = "NOM SIMILAIRE DANS LE FICHIER \r\nCONFIRMER L'INSCRIPTION O/N";
const char* const fileFullMessage = "FICHIER DES JOUEURS COMPLET : 3000 JOUEURS, AUCUNE FICHE LIBRE";

// The stored name of the record at index position k.
std::string nameAtPosition(int k)
{
    const int record = state::fichierjoueurs.indexalpha(k);
    constexpr lesfichiers::PlayerField name = lesfichiers::playerfield::name;
    return lesfichiers::fitText(
        lesfichiers::fichejoueur().read(lesfichiers::playerFieldPosition(record, name), name.width), name.width);
}

// The mark 1000 tags a record open to reuse; the lowest such number wins, and 0 means there is
// none.
int firstFreeRecord()
{
    const state::FichierJoueurs& f = state::fichierjoueurs;
    for (int k = 1; k <= f.nbjoueurs; ++k) {
        if (f.marquesjoueurs(k) == 1000) {
            return k;
        }
    }
    return 0;
}

int indexPositionOf(int record)
{
    const state::FichierJoueurs& f = state::fichierjoueurs;
    for (int k = 1; k <= f.nbjoueurs; ++k) {
        if (f.indexalpha(k) == record) {
            return k;
        }
    }
    return 0;
}

// The index position where the name goes: a halving search, then a forward
// scan from 20 places before it. Asks the similar-name question at most once
// when creating; 0 when the director answered No.
int placeInIndex(const NormalisedName& name, bool creating)
{
    const int count = state::fichierjoueurs.nbjoueurs;
    const std::string wanted = platform::basic::ucase(name.name);
    int lo = 1;
    int dir = 1;
    int step = count;
    // The halving stops once the step falls below 4, so it only lands near the place. With 64
    // players and a name before all others, lo goes 33, 17, 9, 5, 3; the scan below then starts at
    // 1 and settles the exact position.
    do {
        step = platform::basic::cint(step / 2.0);
        lo = std::max(lo + step * dir, 1);
        if (lo > count) {
            return count + 1;
        }
        dir = wanted < platform::basic::ucase(nameAtPosition(lo)) ? -1 : 1;
    } while (step >= 4);

    bool asked = false;
    for (lo = std::max(lo - 20, 1); lo <= count; ++lo) {
        const std::string stored = nameAtPosition(lo);
        // Tested before the name comparison, so the entry just after the insertion point is
        // checked for the same surname too.
        if (creating && !asked && leadingSurname(stored) == name.surname) {
            asked = true;
            const bool yes = lesfichiers::playerDialogs().askYesNo(similarNameQuestion);
            state::echangejoueur.reponsemsg = yes ? 6 : 7;
            if (!yes) {
                return 0;
            }
        }
        if (wanted <= platform::basic::ucase(stored)) {
            return lo;
        }
    }
    return count + 1;
}

void insertAt(int position)
{
    state::FichierJoueurs& f = state::fichierjoueurs;
    // Runs downwards so that each entry is copied before it is overwritten. With 5 players and
    // position 3, entry 4 goes to 5 and 3 to 4; the former entry 5 is lost, so that place must be
    // spare.
    for (int k = f.nbjoueurs; k > position; --k) {
        f.indexalpha(k) = f.indexalpha(k - 1);
    }
    f.indexalpha(position) = state::joueurcourant.numjoueur;
}

void writeName(const NormalisedName& name, const std::function<void()>& complete)
{
    state::JoueurCourant& j = state::joueurcourant;
    // The record is read first, then the new name laid over it, so the other stored fields survive
    // a rename.
    lesfichiers::litjoueur();
    j.civilite = name.civilite;
    j.nomjoueur = name.name;
    if (complete) {
        complete();
    }
    lesfichiers::ecritjoueur();
}

} // namespace

void ajoutjoueur()
{
    ajoutjoueur(nullptr);
}

void ajoutjoueur(const std::function<void()>& complete)
{
    state::JoueurCourant& j = state::joueurcourant;
    state::FichierJoueurs& f = state::fichierjoueurs;
    if (j.numjoueur > f.nbjoueurs) {
        j.numjoueur = 0;
    }
    const NormalisedName name = normalisePlayerName(state::echangejoueur.saisie);
    j.civilite = name.civilite;
    const bool creating = j.numjoueur < 1;
    const int freeRecord = creating ? firstFreeRecord() : 0;
    if (creating && freeRecord == 0 && f.nbjoueurs >= f.maxjoueurs) {
        j.numjoueur = 0;
        lesfichiers::playerDialogs().tell(fileFullMessage);
        return;
    }
    if (!creating) {
        // The old name leaves its sorted place before the search, which relies on name order.
        maintfi::retireindex();
    }

    if (f.nbjoueurs == 0) {
        f.nbjoueurs = 1;
        j.numjoueur = 1;
        f.indexalpha(1) = 1;
        writeName(name, complete);
        return;
    }

    int position = placeInIndex(name, creating);
    if (position == 0) {
        j.numjoueur = 0;
        return;
    }
    // A rename adds no entry: with 10 players, a name after all others gets 11 from the search and
    // is brought back to 10.
    if (!creating) {
        // The renamed record already sits at the last position.
        position = std::min(position, f.nbjoueurs);
    } else if (freeRecord != 0) {
        // Taking the free record out moves the entries after it up one place.
        const int freePosition = indexPositionOf(freeRecord);
        j.numjoueur = freeRecord;
        maintfi::retireindex();
        f.marquesjoueurs(freeRecord) = 0;
        // The position was found with the free record still in the index: if that stood at 5 and
        // the name belongs at 12, the place is now 11.
        if (freePosition != 0 && freePosition < position) {
            --position;
        }
    } else {
        // The count grows first to give insertAt a spare last place to shift into.
        ++f.nbjoueurs;
        j.numjoueur = f.nbjoueurs;
    }
    insertAt(position);
    writeName(name, complete);
}

} // namespace inscriptionm
