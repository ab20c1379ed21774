#include "registration/maintenance/numberswap.h"

#include "registration/expertrows.h"

#include "core/players/addressfile.h"
#include "core/players/clubfile.h"
#include "core/players/playerdialogs.h"
#include "core/players/playerstate.h"
#include "core/reports/reportfailure.h"
#include "core/session/allornothing.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace maintfi {

namespace {

long playerPosition(int n)
{
    return static_cast<long>(n - 1) * lesfichiers::playerRecordBytes + 1;
}

long addressPosition(int n)
{
    return static_cast<long>(n - 1) * addressRecordBytes + 1;
}

void tellIfFailed(const platform::Status& status, const char* what)
{
    if (!status) {
        lesfichiers::playerDialogs().tell(std::string(what) + "\r\n" + divers::reasonLine(status.error()));
    }
}

// Exchanges two fixed-length records of a store, each padded to its length.
void crossRecords(lesfichiers::RecordStore& store, long first, long second, long length, char pad, const char* failure)
{
    std::string a = store.read(first, length);
    std::string b = store.read(second, length);
    a.resize(static_cast<std::size_t>(length), pad);
    b.resize(static_cast<std::size_t>(length), pad);
    tellIfFailed(store.write(first, b), failure);
    tellIfFailed(store.write(second, a), failure);
}

// The files a swap may change: every expert-points file, the address file
// and the player file.
std::vector<std::string> swappedFiles()
{
    std::vector<std::string> files = expertFileNames();
    files.push_back("fil." + state::fichierjoueurs.codeclub);
    files.push_back("add." + state::fichierjoueurs.codeclub);
    return files;
}

} // namespace

std::string numberSwapOperation(int a, int b)
{
    return "L'ECHANGE DES NUMEROS DE CLUB " + std::to_string(a) + " ET " + std::to_string(b);
}

bool permuteClubNumbers(int a, int b)
{
    state::FichierJoueurs& f = state::fichierjoueurs;
    if (a < 1 || b < 1 || b > f.nbjoueurs || a > f.nbjoueurs) {
        return false;
    }
    std::optional<platform::files::FileJournal> journal
        = lesfichiers::beginAllOrNothing(numberSwapOperation(a, b), swappedFiles());
    if (!journal) {
        return false; // told; nothing was changed
    }
    state::EchangeJoueur& e = state::echangejoueur;
    e.numcible = a;
    e.numsource = b;
    // The points rows are walked while both numbers still lie inside the
    // file: the rebuild below may cut it back.
    std::string action = "permuter";
    majexpe(action);

    crossRecords(ficheadresse(), addressPosition(a), addressPosition(b), addressRecordBytes, ' ',
                 "ERREUR D'ECRITURE DU FICHIER DES ADRESSES :");
    // Whole records cross, index positions included, so the index stays
    // sound and the rebuild keeps the order of names.
    crossRecords(lesfichiers::fichejoueur(), playerPosition(a), playerPosition(b), lesfichiers::playerRecordBytes, ' ',
                 "ERREUR D'ECRITURE DU FICHIER DES JOUEURS :");
    std::swap(f.marquesjoueurs(a), f.marquesjoueurs(b));
    // The rebuild may rewrite the player file (cut back, index positions):
    // it belongs to the swap.
    lesfichiers::initfichiers();
    if (!lesfichiers::endAllOrNothing(*journal)) {
        // Told; the files are as before, and so are the tables read from them.
        std::swap(f.marquesjoueurs(a), f.marquesjoueurs(b));
        lesfichiers::initfichiers();
        return false;
    }
    return true;
}

Extension extendClubFile(int n)
{
    state::FichierJoueurs& f = state::fichierjoueurs;
    if (n > f.maxjoueurs) {
        return Extension::Ignored;
    }
    if (n <= f.nbjoueurs) {
        return Extension::NoChange;
    }
    std::string block;
    for (int k = f.nbjoueurs + 1; k <= n; ++k) {
        lesfichiers::PlayerRecord record;
        lesfichiers::markDeleted(record);
        record.rank = k;
        const platform::Result<std::string> bytes = lesfichiers::encodePlayerRecord(record);
        if (!bytes) {
            tellIfFailed(bytes.error(), "ERREUR D'ECRITURE DU FICHIER DES JOUEURS :");
            return Extension::Ignored;
        }
        block += bytes.value();
    }
    const platform::Status written = lesfichiers::fichejoueur().write(playerPosition(f.nbjoueurs + 1), block);
    if (!written) {
        tellIfFailed(written, "ERREUR D'ECRITURE DU FICHIER DES JOUEURS :");
        return Extension::Ignored;
    }
    for (int k = f.nbjoueurs + 1; k <= n; ++k) {
        f.indexalpha(k) = k;
        f.marquesjoueurs(k) = 1000;
        f.tablelicences(k) = 0;
    }
    f.nbjoueurs = n;
    return Extension::Extended;
}

} // namespace maintfi
