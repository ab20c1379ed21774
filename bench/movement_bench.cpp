#include "shell/movements/mouvement.h"
#include "shell/movements/movementbuilder.h"
#include "shell/movements/movementtables.h"

#include <benchmark/benchmark.h>

namespace {

// The largest section the definition screen accepts: 50 pairs on 25 tables,
// 20 rounds of 2 boards, Mitchell with a board skip.
state::DefinitionSection largestSection()
{
    state::DefinitionSection definition;
    definition.lettremouvement = " ";
    definition.gueridon = "J";
    definition.nbpaires = 50;
    definition.nbtables = 25;
    definition.nbeo = 25;
    definition.nbpositions = 20;
    definition.donnesparposition = 2;
    return definition;
}

// Thirty such sections merged for one computation, as the results menu
// builds them: the first clears and sizes every array, the others add their
// lines at rising offsets.
void BuildThirtyMergedSections(benchmark::State& state)
{
    movements::setupMovementLists();
    for (auto _ : state) {
        state::fusion = {};
        state::fusion.maxsections = 30;
        state::fusion.maxlignes = 30 * 51;
        state::fusion.nbsections = 30;
        for (int section = 0; section < 30; ++section) {
            state::definitionsection = largestSection();
            state::fusion.decalagens = section * 25;
            state::fusion.decalageeo = section * 25;
            state::fusion.decalageligne = section * 25;
            benchmark::DoNotOptimize(divers::mouvement());
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BuildThirtyMergedSections)->Unit(benchmark::kMillisecond);

void BuildOneSection(benchmark::State& state)
{
    const state::DefinitionSection definition = largestSection();
    for (auto _ : state) {
        benchmark::DoNotOptimize(movements::buildMovement(definition, {0, 255}, movements::builtInLists()));
    }
}
BENCHMARK(BuildOneSection)->Unit(benchmark::kMicrosecond);

} // namespace
