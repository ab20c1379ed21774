/*
 * Writes one tournament over a points cell in three steps: the header through ecrientete, the
 * player rows directly into the numbered file, the end mark through finsauve. The two helpers take
 * no arguments, so what they need passes through the session globals.
 */
#include "points/accumulation/cellwriter.h"

#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "core/session/sessioncells.h"
#include "core/session/sessionfiles.h"

#include "platform/files/numberedfile.h"

namespace gestionpoints {

platform::Status writeStoredCell(const StoredCell& tournament)
{
    // Code, pair count and Coucou flag are swapped in for ecrientete alone and put back whatever
    // its status.
    state::FichierSeance& f = state::fichierseance;
    const int keptCode = f.codeseance;
    const int keptPairs = state::definitionsection.nbpaires;
    const int keptCoucou = state::fusion.coucou;
    f.codeseance = tournament.code;
    state::definitionsection.nbpaires = tournament.pairs;
    state::fusion.coucou = 0; // the count is written as given
    platform::Status status = lesfichiers::ecrientete();
    f.codeseance = keptCode;
    state::definitionsection.nbpaires = keptPairs;
    state::fusion.coucou = keptCoucou;

    const int position = state::datesseance.posseance;
    const int doublepas = state::datesseance.doublepas;
    platform::files::NumberedFile& file = platform::files::fileTable()[lesfichiers::sessionFileNumber];
    // Rows 0 to 3 are the header. Two players fill rows 4 and 5 and the end mark row 6; with no
    // player it takes row 4.
    int row = 3;
    for (const PlayerPoints& player : tournament.rows) {
        ++row;
        const std::int64_t at = lesfichiers::cellRow(position, row, doublepas);
        const platform::Status a = file.writeInt16At(at, player.record);
        const platform::Status b = file.writeInt16At(at + 2, player.points);
        // The first failure is kept; later rows are still tried.
        if (status && !(a && b)) {
            status = a ? b : a;
        }
    }
    // The end mark goes one row below the last: finsauve writes
    // sessionRowBytes below positionfin.
    f.positionfin = static_cast<long>(lesfichiers::cellRow(position, row, doublepas) + lesfichiers::rowWidth(doublepas)
                                      - lesfichiers::sessionRowBytes);
    // Runs even after a failure, so that the file is closed.
    const platform::Status ended = lesfichiers::finsauve();
    return status ? ended : status;
}

} // namespace gestionpoints
