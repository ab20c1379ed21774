#include "registration/playerindex.h"

#include "core/reports/reportfailure.h"
#include "core/players/addressfile.h"
#include "core/players/clubfile.h"
#include "core/players/playerdialogs.h"
#include "core/players/playerstate.h"

namespace maintfi {

namespace {

constexpr char addressWriteFailure[] = "ERREUR D'ECRITURE DU FICHIER DES ADRESSES : ";

} // namespace

void retireindex()
{
    state::FichierJoueurs& f = state::fichierjoueurs;
    state::JoueurCourant& j = state::joueurcourant;
    int k = 0;
    for (int i = 1; i <= f.nbjoueurs; ++i) {
        if (f.indexalpha(i) == j.numjoueur) {
            k = i;
            break;
        }
    }
    if (k == 0) {
        return;
    }
    j.rangalpha = k;
    for (int i = k; i < f.nbjoueurs; ++i) {
        f.indexalpha(i) = f.indexalpha(i + 1);
    }
    f.indexalpha(f.nbjoueurs) = j.numjoueur;
}

bool suppjoueurs()
{
    state::FichierJoueurs& f = state::fichierjoueurs;
    state::JoueurCourant& j = state::joueurcourant;
    lesfichiers::PlayerDialogs& dialogs = lesfichiers::playerDialogs();
    // The points menu reaches the deletion with no address file open: it is
    // opened here, whoever calls, and a player whose address cannot be
    // blanked keeps his record, so that no half-deleted player is left.
    if (const platform::Status opened = openAddressFile(); !opened) {
        dialogs.tell(addressWriteFailure + divers::reasonLine(opened.error()));
        return false;
    }
    const std::string blankAddress(addressRecordBytes, ' ');
    for (int n = 1; n <= f.nbjoueurs; ++n) {
        if (f.marquesjoueurs(n) != 500) {
            continue;
        }
        const long position = static_cast<long>(n - 1) * addressRecordBytes + 1;
        if (const platform::Status written = ficheadresse().write(position, blankAddress); !written) {
            dialogs.tell(addressWriteFailure + divers::reasonLine(written.error()));
            return false;
        }
        j.numjoueur = n;
        lesfichiers::litjoueur();
        j.nomjoueur = f.nomsupprime.substr(0, 19);
        j.numlicence.clear();
        j.ivjoueur = std::string(1, '\0');
        j.civilite = "  ";
        lesfichiers::ecritjoueur();
        retireindex();
        f.marquesjoueurs(n) = 1000;
        f.tablelicences(n) = 0;
    }
    return true;
}

} // namespace maintfi
