/*
 * Builds a season of expert-points files once, then times how long gestionpoints::cumulpoints
 * takes to accumulate them. writeSeason composes one byte image per slot in memory and writes the
 * images to disk only at the end. The benchmark passes its settings through the global
 * state::modulepoints and reads the totals back from there, so the files and that state must be
 * ready before each call.
 */
#include "points/accumulation/cumulpoints.h"

#include "core/players/playerstate.h"
#include "core/session/dates.h"
#include "core/session/sessionfiles.h"
#include "shell/provisional.h"

#include "platform/files/bytes.h"
#include "platform/files/fileops.h"

#include "bench/support/clubfolder.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

namespace files = platform::files;

constexpr int players = 3000;
constexpr int pairsPerTournament = 60;

// The expert-points files of a full season, August 2004 to July 2005: an
// afternoon and an evening tournament every day (14 slots, 52 weeks), 60
// pairs each, players spread over the whole club file.
void writeSeason()
{
    // Slots run from 1 to 14, so element 0 stays unused.
    std::array<std::string, 15> images;
    int next = 1;
    for (int year : {2004, 2005}) {
        const std::array<int, 13> lengths = divers::monthLengths(year);
        for (int month = 1; month <= 12; ++month) {
            if ((year == 2004 && month < 8) || (year == 2005 && month > 7)) {
                continue;
            }
            for (int day = 1; day <= lengths[static_cast<std::size_t>(month)]; ++day) {
                char date[32];
                std::snprintf(date, sizeof date, "%02d/%02d/%04d", day, month, year);
                const divers::DateCell cell = divers::cellOfDate(date, 1);
                for (int evening = 0; evening <= 1; ++evening) {
                    // The evening tournament goes in the slot right after the afternoon one, at
                    // the same position: an afternoon in slot 3 puts the evening in slot 4.
                    std::string& image = images[static_cast<std::size_t>(cell.slot + evening)];
                    auto row = [&](int k) { return lesfichiers::cellRow(cell.position, k, 1); };
                    files::putBytesAt(image, row(0), "OKOK");
                    files::putBytesAt(image, row(1), std::string(date + 6, 4));
                    files::putBytesAt(image, row(2), std::string(date, 2) + std::string(date + 3, 2));
                    files::putBytesAt(image, row(3), files::int16Bytes(1) + files::int16Bytes(pairsPerTournament));
                    for (int r = 1; r <= 2 * pairsPerTournament; ++r) {
                        // Cycles through 1 to 3000 across tournaments: 2999 gives 3000, then 3000
                        // % 3000 + 1 gives 1. Number 0 never occurs.
                        next = next % players + 1;
                        // Player rows are 4 to 123 for 60 pairs. The points run from 0 to 39, so r
                        // = 40 and r = 80 store 0.
                        files::putBytesAt(image, row(3 + r),
                                          files::int16Bytes(static_cast<std::int16_t>(next))
                                              + files::int16Bytes(static_cast<std::int16_t>(r % 40)));
                    }
                    // Closes the cell on the row after the last player, 4 + 120 = 124.
                    files::putBytesAt(image, row(4 + 2 * pairsPerTournament),
                                      files::int16Bytes(12345) + files::int16Bytes(12345));
                }
            }
        }
    }
    for (int slot = 1; slot <= 14; ++slot) {
        bench_support::required(files::writeWholeFile(lesfichiers::sessionFileName(lesfichiers::expertPointsKind, slot),
                                                      images[static_cast<std::size_t>(slot)]));
    }
}

// The permanent ranking's run over that season: every slot, the twelve
// months, each player's points and tournaments counted, "pointx" written.
void BM_AccumulateAFullSeason(benchmark::State& st)
{
    bench_support::ClubFolder folder;
    writeSeason();
    state::fichierjoueurs.nbjoueurs = players;
    state::tournoi.modedate.clear();
    state::datesseance.mois = 8;
    for (auto _ : st) {
        state::ModulePoints& m = state::modulepoints;
        // Clears the previous iteration's totals, so that every pass starts from the same state;
        // the settings below must follow it because it wipes them too.
        m = state::ModulePoints{};
        m.anneedebut = 2004;
        m.compteur = 12;
        m.tousjours = 1;
        m.modecomptage = 1;
        gestionpoints::cumulpoints();
        benchmark::DoNotOptimize(m.totaljoueur(1));
    }
    // Checked after timing: a run that counted no tournament for player 1 is reported as an error
    // instead of a misleadingly fast figure.
    if (state::modulepoints.colonnesjoueur(1) == 0) {
        st.SkipWithError("nothing was accumulated");
    }
}
BENCHMARK(BM_AccumulateAFullSeason)->Unit(benchmark::kMillisecond);

} // namespace
