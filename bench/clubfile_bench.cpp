#include "core/players/clubfile.h"
#include "core/players/playerdialogs.h"
#include "core/players/playerstate.h"
#include "registration/addplayer.h"

#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"

#include "bench/support/clubfolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using bench_support::ClubFolder;
using bench_support::NoQuestions;

// A club file of count players whose stored index positions are all wrong,
// so that the start-up rebuilds the index. Names spread over every letter.
std::string clubImage(int count)
{
    std::string image;
    for (int i = 0; i < count; ++i) {
        const int n = (i * 7919) % count; // scattered, not in name order
        // Room for any int, so that nothing is cut; the fields take their width.
        char name[32];
        std::snprintf(name, sizeof name, "%c%c%cNOM%04d Jean", 'A' + n % 26, 'A' + (n / 26) % 26, 'A' + (n / 676) % 26,
                      n);
        char licence[16];
        std::snprintf(licence, sizeof licence, "%07d", 1000000 + n);
        std::string record = name;
        record.resize(19, ' ');
        record.append(licence, 7);
        record += std::string("\x01\x00", 2); // every record claims index position 1
        record += static_cast<char>(30);
        record += "r N";
        image += record;
    }
    return image;
}

void BM_LoadFullClubFileWithIndexRebuild(benchmark::State& st)
{
    const std::string image = clubImage(3000);
    for (auto _ : st) {
        lesfichiers::ClubFileLoad load = lesfichiers::loadClubFile(image);
        benchmark::DoNotOptimize(load);
        if (!load.indexRebuilt) {
            st.SkipWithError("index was not rebuilt");
        }
    }
}
BENCHMARK(BM_LoadFullClubFileWithIndexRebuild)->Unit(benchmark::kMillisecond);

// The whole start-up of the player file, file 3 included: the index is
// rebuilt and the file rewritten (through a temporary file, flushed) each time.
void BM_InitfichiersRebuildingTheIndex(benchmark::State& st)
{
    ClubFolder folder;
    const std::string image = clubImage(3000);
    for (auto _ : st) {
        st.PauseTiming();
        platform::files::fileTable()[3].close();
        bench_support::required(platform::files::writeWholeFile("fil.123", image));
        st.ResumeTiming();
        lesfichiers::initfichiers();
        if (state::fichierjoueurs.nbjoueurs != 3000) {
            st.SkipWithError("not 3000 players");
        }
    }
}
BENCHMARK(BM_InitfichiersRebuildingTheIndex)->Unit(benchmark::kMillisecond);

// The usual start-up: a sound file, nothing to rewrite.
void BM_InitfichiersSoundFile(benchmark::State& st)
{
    ClubFolder folder;
    bench_support::required(
        platform::files::writeWholeFile("fil.123", lesfichiers::loadClubFile(clubImage(3000)).image));
    for (auto _ : st) {
        lesfichiers::initfichiers();
    }
}
BENCHMARK(BM_InitfichiersSoundFile)->Unit(benchmark::kMillisecond);

// Adding the 3000th player to the club file open as file 3: the index
// search reads its names from the file.
void BM_AddPlayerToAFullFile(benchmark::State& st)
{
    ClubFolder folder;
    bench_support::required(platform::files::writeWholeFile("fil.123", clubImage(2999)));
    lesfichiers::initfichiers();
    const state::FichierJoueurs loaded = state::fichierjoueurs;
    NoQuestions dialogs;
    lesfichiers::usePlayerDialogs(&dialogs);
    for (auto _ : st) {
        st.PauseTiming();
        state::fichierjoueurs = loaded; // the same record 3000 is written again each time
        state::joueurcourant.numjoueur = 0;
        state::echangejoueur.saisie = "mr mmnom martin";
        st.ResumeTiming();
        inscriptionm::ajoutjoueur();
        if (state::joueurcourant.numjoueur != 3000) {
            st.SkipWithError("the player was not added");
        }
    }
    lesfichiers::usePlayerDialogs(nullptr);
}
BENCHMARK(BM_AddPlayerToAFullFile)->Unit(benchmark::kMicrosecond);

} // namespace
