#include "deals/dealing.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace deals;

// One unconstrained deal as the dealer makes it: the shuffle, the four
// hands' points and the board's voids, singletons and long suits.
void BM_UnconstrainedDeal(benchmark::State& state)
{
    DealRandom random = DealRandom::fromSystem();
    for (auto _ : state) {
        const Hands hands = dealHands(random);
        int points = 0;
        for (Hand hand : hands) {
            points += handPoints(hand).highCardsAndLength;
        }
        benchmark::DoNotOptimize(points);
        benchmark::DoNotOptimize(boardCounts(hands));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnconstrainedDeal);

// A club's set under constraints: 24 boards, 10 voids, 50 singletons and 3
// seven-card suits, none passed out with 12 H or 13 HL to open.
void BM_ConstrainedSet(benchmark::State& state)
{
    DealRandom random = DealRandom::fromSystem();
    DealSettings settings;
    settings.boards = 24;
    settings.voids = 10;
    settings.singletons = 50;
    settings.longSuits = 3;
    settings.noPassedOut = true;
    long shuffles = 0;
    for (auto _ : state) {
        const DealRun run = dealBoards(settings, 0, random);
        shuffles += run.shuffles;
        benchmark::DoNotOptimize(run.boards.data());
    }
    state.counters["shuffles_per_set"]
        = benchmark::Counter(static_cast<double>(shuffles), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ConstrainedSet)->Unit(benchmark::kMillisecond);

// The same unconstrained deals by the Debian archive's bridge hand generator
// "dealer" (package dealer, /usr/games/dealer), for speed reference only: a
// million deals testing one hand's points, timed from outside the process.
// Skipped when the program is not installed.
void BM_DealerProgram(benchmark::State& state)
{
    const char* program = "/usr/games/dealer";
    if (::access(program, X_OK) != 0) {
        state.SkipWithError("dealer is not installed (Debian package dealer): no comparison");
        return;
    }
    constexpr long deals = 1'000'000;
    const std::filesystem::path input
        = std::filesystem::temp_directory_path() / ("dealbench" + std::to_string(::getpid()));
    std::ofstream(input) << "generate " << deals << "\nproduce " << deals
                         << "\ncondition hcp(north) >= 0\naction average hcp(north)\n";
    const std::string command = std::string(program) + " -q '" + input.string() + "' >/dev/null 2>&1";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(command.c_str());
        const auto end = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("dealer failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    std::filesystem::remove(input);
    state.SetItemsProcessed(state.iterations() * deals);
}
BENCHMARK(BM_DealerProgram)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
