#include "registration/expertrows.h"

#include "platform/files/bytes.h"
#include "platform/files/fileops.h"
#include "core/reports/reportfailure.h"
#include "core/players/playerdialogs.h"
#include "core/players/playerstate.h"
#include "core/session/sessionfiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace maintfi {

namespace {

constexpr long rowBytes = lesfichiers::twoYearRowBytes; // two years side by side
constexpr long firstPlayerRow = 3;                      // row j of players is row 3 + j of the cell

// The player number of the row at byte offset (0-based) of the image.
int int16At(const std::string& image, long offset)
{
    return platform::files::int16At(image, offset + 1);
}

// The number a row's club number becomes, or the same number.
int renumbered(int n, ExpertAction action, int numsource, int numcible)
{
    if (n == numcible) {
        return numsource;
    }
    if (action == ExpertAction::Permuter && n == numsource) {
        return numcible;
    }
    return n;
}

} // namespace

bool expertActionFromText(const std::string& text, ExpertAction& action)
{
    if (text == "permuter") {
        action = ExpertAction::Permuter;
    } else if (text == "report") {
        action = ExpertAction::Report;
    } else if (text == "sup2ans") {
        action = ExpertAction::Sup2ans;
    } else {
        return false;
    }
    return true;
}

namespace {

// Calls visit(offset, n) for each player row of every valid cell ("OKOK"
// header) of an image: rows from the cell's row 4 up to its end mark (a
// number outside 0..nbjoueurs), offset being the 0-based byte of the number.
template<typename Visit>
void forEachPlayerRow(const std::string& image, int nbjoueurs, Visit visit)
{
    const long size = static_cast<long>(image.size());
    for (long cell = 0; cell < rowBytes; cell += 4) {
        if (cell + 4 > size || image.compare(static_cast<std::size_t>(cell), 4, "OKOK") != 0) {
            continue;
        }
        for (long j = 1;; ++j) {
            const long offset = cell + (firstPlayerRow + j) * rowBytes;
            if (offset + 2 > size) {
                break;
            }
            const int n = int16At(image, offset);
            if (n < 0 || n > nbjoueurs) {
                break;
            }
            visit(offset, n);
        }
    }
}

} // namespace

std::vector<std::string> expertFileNames()
{
    std::vector<std::string> names;
    for (int slot = 1; slot <= 14; ++slot) {
        char name[8];
        std::snprintf(name, sizeof name, "%s%02d", lesfichiers::expertPointsKind, slot);
        if (platform::files::exists(name)) {
            names.emplace_back(name);
        }
    }
    return names;
}

bool walkExpertFile(std::string& image, ExpertAction action, int numsource, int numcible, int nbjoueurs,
                    platform::basic::Array1<int>& marques)
{
    bool changed = false;
    forEachPlayerRow(image, nbjoueurs, [&](long offset, int n) {
        if (action == ExpertAction::Sup2ans) {
            if (n >= 1 && marques(n) == 500) {
                marques(n) = 0;
            }
            return;
        }
        const int now = n > 0 ? renumbered(n, action, numsource, numcible) : n;
        // A number that its field cannot hold is never written wrapped round.
        if (now != n && platform::files::fitsInt16(now)) {
            platform::files::putBytesAt(image, offset + 1, platform::files::int16Bytes(static_cast<std::int16_t>(now)));
            changed = true;
        }
    });
    return changed;
}

void markPlayersWithRows(const std::string& image, int nbjoueurs, std::vector<bool>& seen)
{
    seen.resize(static_cast<std::size_t>(std::max(nbjoueurs, 0)) + 1, false);
    forEachPlayerRow(image, nbjoueurs, [&seen](long, int n) {
        if (n >= 1) {
            seen[static_cast<std::size_t>(n)] = true;
        }
    });
}

std::vector<bool> playersWithPointsRows()
{
    const int nbjoueurs = state::fichierjoueurs.nbjoueurs;
    std::vector<bool> seen(static_cast<std::size_t>(nbjoueurs) + 1, false);
    for (const std::string& name : expertFileNames()) {
        const platform::Result<std::string> image = platform::files::readWholeFile(name);
        if (image) {
            markPlayersWithRows(image.value(), nbjoueurs, seen);
        }
    }
    return seen;
}

namespace {

// "sup2ans" pressed again takes the marks off; false when the walk must not run.
bool toggleDeletionMarks()
{
    state::FichierJoueurs& f = state::fichierjoueurs;
    const int from = f.deletionMarksSet ? 500 : 0;
    const int to = f.deletionMarksSet ? 0 : 500;
    for (int n = 1; n <= f.nbjoueurs; ++n) {
        if (f.marquesjoueurs(n) == from) {
            f.marquesjoueurs(n) = to;
        }
    }
    f.deletionMarksSet = !f.deletionMarksSet;
    return f.deletionMarksSet;
}

// The highest club number a row may hold before it counts as the cell's end.
// A swap ends each cell at its own end mark only: numbers past the file's
// present end (a record cut off, a number given by an extension) are still
// exchanged, so that no row of the two numbers is left behind.
int rowBound(ExpertAction kind)
{
    const state::FichierJoueurs& f = state::fichierjoueurs;
    return kind == ExpertAction::Permuter ? f.maxjoueurs : f.nbjoueurs;
}

} // namespace

void majexpe(std::string& action)
{
    ExpertAction kind;
    if (!expertActionFromText(action, kind)) {
        return;
    }
    if (kind == ExpertAction::Sup2ans && !toggleDeletionMarks()) {
        return;
    }
    state::FichierJoueurs& f = state::fichierjoueurs;
    const state::EchangeJoueur& e = state::echangejoueur;
    for (const std::string& name : expertFileNames()) {
        platform::Result<std::string> image = platform::files::readWholeFile(name);
        if (!image) {
            lesfichiers::playerDialogs().tell(divers::reasonLine(image.error()));
            continue;
        }
        if (walkExpertFile(image.value(), kind, e.numsource, e.numcible, rowBound(kind), f.marquesjoueurs)) {
            const platform::Status written = platform::files::writeWholeFile(name, image.value());
            if (!written) {
                lesfichiers::playerDialogs().tell("ERREUR D'ECRITURE DES POINTS D'EXPERT.\r\n"
                                                  + divers::reasonLine(written.error()));
            }
        }
    }
}

} // namespace maintfi
