#include "scoring/output/impriresultats.h"
#include "scoring/compute/matchpoints.h"
#include "scoring/compute/ranking.h"
#include "scoring/compute/resultsstate.h"

#include "bench/randomsession.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "core/reports/spool.h"
#include "platform/files/numberedfile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

constexpr int sections = 30;
constexpr int tables = 13;
constexpr int boards = 26;

// 30 merged Mitchell sections of 13 tables, 2 boards a round, random
// legal scores, every pair registered.
void loadSession()
{
    const int lines = sections * tables;
    RandomScores score(3141);
    sizeSession(lines);
    state::fusion = state::MergeState{};
    for (int s = 0; s < sections; ++s) {
        const int offset = s * tables;
        for (int b = 1; b <= boards; ++b) {
            const int set = (b - 1) / 2;
            for (int l = 1; l <= tables; ++l) {
                state::tablerencontres.pairens(b, offset + l) = offset + l;
                state::tablerencontres.paireeo(b, offset + l) = offset + (l + set) % tables + 1;
                state::tablescores.scores(b, offset + l, 1) = score.next();
            }
        }
        state::fusion.nbtablessection(s + 1) = tables;
        state::fusion.nbeosection(s + 1) = tables;
        state::fusion.mouvementsection(s + 1) = "M";
    }
    state::definitionsection = state::DefinitionSection{};
    state::definitionsection.lettremouvement = "M";
    state::definitionsection.nbtables = tables;
    state::definitionsection.nbeo = tables;
    state::fusion.maxsections = sections;
    state::fusion.maxlignes = lines;
    state::fusion.nbsections = sections;
    state::fusion.decalageligne = lines;
    state::fusion.decalagens = lines;
    state::fusion.decalageeo = lines;
    state::fusion.maxdonnes = boards;
    state::reglagescalcul = state::ComputationSettings{};
    state::tableinscrits = state::Registrations{};
    state::tableinscrits.inscrits.redim(4 * lines + 4);
    for (int slot = 1; slot <= 4 * lines; ++slot) {
        state::tableinscrits.inscrits(slot) = slot;
    }
    divers::initdivers();
    state::datesseance.dateseance = "07/03/2004";
    divers::calculdate();
}

// Computes, ranks and prints a 30-section session to the spool, with the
// challenge rows; the expert-points rows are left out (a step of their own).
void computeAndPrint(benchmark::State& bench)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::string folder = (std::filesystem::temp_directory_path() / "bridgeclub-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        bench.SkipWithError("no temporary folder");
        return;
    }
    std::filesystem::current_path(folder);
    loadSession();
    principal::installRecordingSteps({[] { return platform::Status{}; }, {}});
    principal::installPlayerLookup([](int record) {
        principal::PlayerInfo info;
        info.nomjoueur = "JOUEUR " + std::to_string(record);
        info.numlicence = std::to_string(1000000 + record);
        return info;
    });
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
    platform::files::fileTable().closeAll();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(computeAndPrint)->Unit(benchmark::kMillisecond);
