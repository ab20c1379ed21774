#include "scoring/output/impriresultats.h"
#include "scoring/compute/matchpoints.h"
#include "scoring/compute/ranking.h"
#include "scoring/compute/resultsstate.h"

#include "bench/printedsession.h"
#include "bench/support/playerfiles.h"
#include "core/players/clubfile.h"
#include "core/reports/spool.h"
#include "platform/files/fileops.h"

#include <benchmark/benchmark.h>

namespace {

// Computes, ranks and prints a 30-section session to the spool, with the
// challenge rows; the expert-points rows are left out (a step of their own).
// The players' names and licences are read from a full club file through
// the club file's reader, as on a club evening.
void computeAndPrint(benchmark::State& bench)
{
    const bench_support::ClubFolder folder;
    bench_support::required(platform::files::writeWholeFile("fil.123", bench_support::clubImage()));
    lesfichiers::initfichiers();
    printed::loadSession();
    principal::installRecordingSteps({[] { return platform::Status{}; }, {}});
    principal::installPlayerLookup({});
    const state::TableResultats empty = SessionArrays(state::fusion.maxlignes).results;
    for (auto _ : bench) {
        bench.PauseTiming();
        state::tableresultats = empty;
        state::spool = state::Spool{};
        bench.ResumeTiming();
        platform::Status status = calcul::calculmatch();
        if (status)
            status = calcul::classement();
        if (status)
            status = divers::ouvreaffich();
        if (status)
            status = principal::impriresultats();
        if (!status) {
            bench.SkipWithError(status.error().message.c_str());
            break;
        }
    }
}

} // namespace

BENCHMARK(computeAndPrint)->Unit(benchmark::kMillisecond);
