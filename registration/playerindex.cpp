#include "registration/playerindex.h"

#include "core/reports/reportfailure.h"
#include "core/players/addressfile.h"
#include "core/players/clubfile.h"
#include "core/players/playerdialogs.h"
#include "core/players/playerstate.h"
#include "core/session/allornothing.h"

#include <optional>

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
    // opened here, whoever calls.
    if (const platform::Status opened = openAddressFile(); !opened) {
        dialogs.tell(addressWriteFailure + divers::reasonLine(opened.error()));
        return false;
    }
    std::optional<platform::files::FileJournal> journal
        = lesfichiers::beginAllOrNothing(deletionOperation, {"fil." + f.codeclub, "add." + f.codeclub});
    if (!journal) {
        return false; // told; nothing was changed
    }
    // The index, marks and licences as they were, for when the files are
    // put back.
    const state::FichierJoueurs tables = f;
    auto notMade = [&] {
        f = tables;
        return false;
    };
    const std::string blankAddress(addressRecordBytes, ' ');
    for (int n = 1; n <= f.nbjoueurs; ++n) {
        if (f.marquesjoueurs(n) != 500) {
            continue;
        }
        const long position = static_cast<long>(n - 1) * addressRecordBytes + 1;
        if (const platform::Status written = ficheadresse().write(position, blankAddress); !written) {
            dialogs.tell(addressWriteFailure + divers::reasonLine(written.error()));
            if (!journal->joined()) {
                (void)journal->rollback(); // cut short, the next start-up puts them back
                dialogs.tell(lesfichiers::cancelledText(*journal));
            }
            return notMade();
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
    if (!lesfichiers::endAllOrNothing(*journal)) {
        return notMade(); // told, by the operation around it when it joined one
    }
    return true;
}

} // namespace maintfi
