#include "scoring/sheet/saisiscore.h"

#include "core/options/optionsfile.h"
#include "core/scores/scorelists.h"
#include "core/prompt/screenstate.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "shell/movements/mouvement.h"
#include "shell/movements/movementtables.h"

#include "platform/files/numberedfile.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"

#include "bench/support/scriptedscreen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace key = platform::ui::key;

// The sheet with its key handlers reachable, as the input queue calls them.
class TimedSheet : public saisiscore
{
public:
    void keyDown(int code)
    {
        int keyCode = code;
        Form_KeyDown(keyCode, 0);
    }
    void keyPress(int ascii)
    {
        int character = ascii;
        Form_KeyPress(character);
    }
};

// A 10-table Mitchell of 30 boards, its sheet open on the last line of
// board 1 in mode M, in a scratch data folder. With saving, the section of
// 15/12/2026 is written to its scores file as the program does; without,
// the save does nothing.
void openSheet(TimedSheet& sheet, const std::filesystem::path& folder, bool saving)
{
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    bench_support::startScriptedScreen();
    state::setScreenSize(platform::ui::screenWidthTwips(), platform::ui::screenHeightTwips());
    // A fresh folder of the bench's own: a failure here shows in the timings.
    (void)options::createOptionsFile(123);
    (void)options::openOptionsFile(123);
    (void)options::writeText(options::field::scoreEntryMode, "M");
    (void)options::writeText(options::field::rulingStyle, "O");

    state::listesscores = divers::standardScoreLists();
    movements::setupMovementLists();
    state::DefinitionSection& definition = state::definitionsection;
    definition.lettremouvement.assign(1, ' ');
    definition.nbtables = 10;
    definition.nbeo = 10;
    definition.nbpaires = 20;
    definition.nbpositions = 10;
    definition.donnesparposition = 3;
    definition.section = "1";
    state::datesseance.dateseance = "15/12/2026";
    divers::calculdate();
    // A built-in movement of these sizes always builds.
    (void)divers::mouvement();
    if (saving)
        scoring::installSectionSaver(nullptr);
    else
        scoring::installSectionSaver([] { return platform::Status::success(); });

    sheet.load();
    for (int line = 1; line < 10; ++line)
        sheet.keyDown(key::Down);
}

// Types 42 and Entree on the sheet for each iteration.
void commitScores(benchmark::State& bench, bool saving)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "scoresheet_bench";
    TimedSheet sheet;
    openSheet(sheet, folder, saving);
    for (auto _ : bench) {
        sheet.keyPress('4');
        sheet.keyPress('2');
        sheet.keyDown(key::Enter);
    }
    if (state::tablescores.scores(1, 10, 1) != 42)
        bench.SkipWithError("the score was not stored");
    if (saving && !std::filesystem::exists(folder / "RES103"))
        bench.SkipWithError("the section was not saved");
    sheet.unload();
    scoring::installSectionSaver(nullptr);
    platform::ui::stopUi();
    platform::files::fileTable().closeAll();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

// One score typed and committed with Entree on a full board, the sheet
// redrawn (target: under 5 ms).
void BM_CommitKey(benchmark::State& bench)
{
    commitScores(bench, false);
}
BENCHMARK(BM_CommitKey)->Unit(benchmark::kMillisecond);

// The same with the section saved to its scores file, as every commit is
// before the next key is read (target: still under 5 ms).
void BM_CommitKeyWithSave(benchmark::State& bench)
{
    commitScores(bench, true);
}
BENCHMARK(BM_CommitKeyWithSave)->Unit(benchmark::kMillisecond);

} // namespace
