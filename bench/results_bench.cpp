#include "scoring/compute/expertpoints.h"
#include "scoring/compute/matchpoints.h"
#include "scoring/compute/ranking.h"

#include "bench/randomsession.h"
#include "tests/scoring/sessionarrays.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int sections = 30;
constexpr int boards = 60;

// 30 merged sections, every board played on every line, with random scores
// legal at every vulnerability.
void loadSession(int linesPerSection)
{
    const int lines = sections * linesPerSection;
    RandomScores score(1530);
    sizeSession(lines);
    for (int s = 0; s < sections; ++s) {
        const int offset = s * linesPerSection;
        for (int b = 1; b <= boards; ++b) {
            for (int l = 1; l <= linesPerSection; ++l) {
                state::tablerencontres.pairens(b, offset + l) = offset + l;
                state::tablerencontres.paireeo(b, offset + l) = offset + (l + b) % linesPerSection + 1;
                state::tablescores.scores(b, offset + l, 1) = score.next();
            }
        }
    }
    state::definitionsection = state::DefinitionSection{};
    state::definitionsection.nbtables = linesPerSection;
    state::definitionsection.nbeo = linesPerSection;
    state::definitionsection.nbpaires = 2 * linesPerSection;
    state::fusion = state::MergeState{};
    state::fusion.maxsections = sections;
    state::fusion.maxlignes = lines;
    state::fusion.nbsections = sections;
    state::fusion.decalageligne = lines;
    state::fusion.maxdonnes = boards;
    state::reglagescalcul = state::ComputationSettings{};
    state::seance.numseance = 2;
}

// With 51 lines a section (1530 competitors) the first place of the scale is
// worth 39360 points, which no points cell holds: the expert points then
// report the overflow after building the scale and the tie groups. With 26
// lines, about the most a section definition allows, every step succeeds.
bool pointsOverflow(const platform::Status& status)
{
    return !status && status.error().message.find("POINTS") != std::string::npos;
}

void mergedSessionResults(benchmark::State& bench)
{
    const int linesPerSection = static_cast<int>(bench.range(0));
    loadSession(linesPerSection);
    const state::TableResultats empty = SessionArrays(sections * linesPerSection).results;
    for (auto _ : bench) {
        bench.PauseTiming();
        state::tableresultats = empty;
        bench.ResumeTiming();
        platform::Status status = calcul::calculmatch();
        if (status) {
            status = calcul::classement();
        }
        if (status) {
            status = calcul::pointsexpert();
            if (pointsOverflow(status) && linesPerSection == 51) {
                status = platform::Status::success();
            }
        }
        if (!status) {
            bench.SkipWithError(status.error().message.c_str());
            break;
        }
        benchmark::DoNotOptimize(state::tableresultats.pointsrangns(1));
    }
}

} // namespace

BENCHMARK(mergedSessionResults)->Arg(51)->Arg(26)->Unit(benchmark::kMillisecond);
