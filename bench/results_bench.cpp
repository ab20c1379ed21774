#include "scoring/compute/expertpoints.h"
#include "scoring/compute/matchpoints.h"
#include "scoring/compute/ranking.h"

#include "bench/printedsession.h"
#include "bench/randomsession.h"
#include "tests/scoring/sessionarrays.h"

#include <benchmark/benchmark.h>

#include <vector>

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

// The computation alone (matchpoints and ranking) of the sections the
// printout benchmark prints: the reference of its figure.
void printedSections(benchmark::State& bench)
{
    printed::loadSession();
    const state::TableResultats empty = SessionArrays(state::fusion.maxlignes).results;
    for (auto _ : bench) {
        bench.PauseTiming();
        state::tableresultats = empty;
        bench.ResumeTiming();
        platform::Status status = calcul::calculmatch();
        if (status)
            status = calcul::classement();
        if (!status) {
            bench.SkipWithError(status.error().message.c_str());
            break;
        }
        benchmark::DoNotOptimize(state::tableresultats.rangns(1));
    }
}

// The scores of the session as plain arrays, board after board: what the
// limit below reads, taken out of the session's arrays before it is timed.
struct PlainSession
{
    int lines = 0;
    std::vector<int> northSouth; // pair of each (board, line), board-major
    std::vector<int> eastWest;
    std::vector<int> scores; // tens of points, -999 to 999
};

PlainSession plainSession(int linesPerSection)
{
    PlainSession plain;
    plain.lines = sections * linesPerSection;
    for (int b = 1; b <= boards; ++b) {
        for (int l = 1; l <= plain.lines; ++l) {
            plain.northSouth.push_back(state::tablerencontres.pairens(b, l));
            plain.eastWest.push_back(state::tablerencontres.paireeo(b, l));
            plain.scores.push_back(state::tablescores.scores(b, l, 1));
        }
    }
    return plain;
}

// The limit of the matchpoints of the same session: per board and field a
// count of each score, a running sum, each line's matchpoints read off and
// added to its pair; nothing else (no codes, checks, averages, ranking).
void limit(benchmark::State& bench)
{
    constexpr int bias = 999;
    constexpr int slots = 2 * bias + 2;
    loadSession(26);
    const PlainSession plain = plainSession(26);
    const auto lines = static_cast<std::size_t>(plain.lines);
    std::vector<int> below(slots);
    std::vector<double> northSouth(lines + 1);
    std::vector<double> eastWest(lines + 1);
    for (auto _ : bench) {
        for (int b = 0; b < boards; ++b) {
            const std::size_t first = static_cast<std::size_t>(b) * lines;
            std::fill(below.begin(), below.end(), 0);
            for (std::size_t l = 0; l < lines; ++l)
                ++below[static_cast<std::size_t>(plain.scores[first + l] + bias + 1)];
            for (std::size_t i = 1; i < below.size(); ++i)
                below[i] += below[i - 1];
            for (std::size_t l = 0; l < lines; ++l) {
                const auto at = static_cast<std::size_t>(plain.scores[first + l] + bias);
                const double matchpoints = below[at] + (below[at + 1] - below[at]) / 2.0 - 0.5;
                northSouth[static_cast<std::size_t>(plain.northSouth[first + l])] += matchpoints;
                eastWest[static_cast<std::size_t>(plain.eastWest[first + l])] += plain.lines - 1 - matchpoints;
            }
        }
        benchmark::DoNotOptimize(northSouth.data());
        benchmark::DoNotOptimize(eastWest.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(mergedSessionResults)->Arg(51)->Arg(26)->Unit(benchmark::kMillisecond);
BENCHMARK(limit)->Unit(benchmark::kMillisecond);
BENCHMARK(printedSections)->Unit(benchmark::kMillisecond);
