#include "core/players/clubfile.h"
#include "core/players/namelookup.h"
#include "core/players/nationalfile.h"
#include "core/players/playerdialogs.h"
#include "core/players/playerstate.h"
#include "core/session/sectionstate.h"
#include "registration/identification.h"
#include "registration/licences.h"
#include "registration/nationalpick.h"
#include "registration/registrationtables.h"

#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"

#include "bench/support/playerfiles.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using bench_support::clubCount;
using bench_support::LoadedClubFolder;
using bench_support::nationalCount;
using bench_support::nationalLicence;
using bench_support::nationalName;
using bench_support::typedKeys;

// Reading the 11 MB national file once, as the start-up does.
void BM_ReadNationalFile(benchmark::State& st)
{
    LoadedClubFolder folder;
    for (auto _ : st) {
        if (!lesfichiers::loadNationalFile("fic").ok() || state::fichierjoueurs.nbfic != nationalCount) {
            st.SkipWithError("national file not read");
        }
    }
}
BENCHMARK(BM_ReadNationalFile)->Unit(benchmark::kMillisecond);

// One key typed in a name box with the national scope: dicho over the
// 200,000 names and the ten candidate lines.
void BM_NationalNameLookupPerKey(benchmark::State& st)
{
    LoadedClubFolder folder;
    const std::vector<std::string> keys = typedKeys(nationalCount, 1);
    std::size_t k = 0;
    for (auto _ : st) {
        state::echangejoueur.saisie = keys[k++ % keys.size()];
        lesfichiers::cherchenomfic();
        benchmark::DoNotOptimize(state::recherchenom.candidats(9));
    }
}
BENCHMARK(BM_NationalNameLookupPerKey)->Unit(benchmark::kMicrosecond);

// One key typed with the club scope: dicho over the full club file read
// from file 3, and the ten candidate lines.
void BM_ClubNameLookupPerKey(benchmark::State& st)
{
    LoadedClubFolder folder;
    const std::vector<std::string> keys = typedKeys(clubCount, 66);
    std::size_t k = 0;
    for (auto _ : st) {
        state::echangejoueur.saisie = keys[k++ % keys.size()];
        state::recherchenom.fichierchoisi = "fil";
        lesfichiers::cherchenomfil();
        benchmark::DoNotOptimize(state::recherchenom.candidats(9));
    }
}
BENCHMARK(BM_ClubNameLookupPerKey)->Unit(benchmark::kMicrosecond);

// A licence held by the last club record: the whole club table is scanned.
void BM_CherchelicenceInTheClubFile(benchmark::State& st)
{
    LoadedClubFolder folder;
    const std::string licence = nationalLicence(66 * clubCount);
    for (auto _ : st) {
        state::echangejoueur.saisie = licence;
        inscriptionm::cherchelicence();
        if (state::joueurcourant.numjoueur != clubCount) {
            st.SkipWithError("not found in the club file");
        }
    }
}
BENCHMARK(BM_CherchelicenceInTheClubFile)->Unit(benchmark::kMicrosecond);

// A licence found only in the national file: the club table, the halving
// search of the 200,000 licences, and the club record created from it (the
// record 3000 is written again at each turn).
void BM_CherchelicenceFromTheNationalFile(benchmark::State& st)
{
    LoadedClubFolder folder;
    // Leave room for one player: drop the last record from the tables.
    state::fichierjoueurs.nbjoueurs = clubCount - 1;
    state::fichierjoueurs.tablelicences(clubCount) = 0;
    const state::FichierJoueurs loaded = state::fichierjoueurs;
    const std::string licence = nationalLicence(nationalCount / 2 + 33);
    for (auto _ : st) {
        st.PauseTiming();
        state::fichierjoueurs = loaded;
        state::echangejoueur.saisie = licence;
        st.ResumeTiming();
        inscriptionm::cherchelicence();
        if (state::joueurcourant.numjoueur != clubCount) {
            st.SkipWithError("the national player was not created");
        }
    }
}
BENCHMARK(BM_CherchelicenceFromTheNationalFile)->Unit(benchmark::kMicrosecond);

} // namespace
