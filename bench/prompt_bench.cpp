#include "core/prompt/genemenu.h"
#include "core/prompt/promptstate.h"
#include "core/prompt/screenstate.h"

#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/ui/script.h"

#include "bench/support/scriptedscreen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

namespace ui = platform::ui;

// A scripted 1024 x 768 screen showing a 22-line prompt table.
void showLargeTable()
{
    bench_support::startScriptedScreen();
    state::setScreenSize(ui::screenWidthTwips(), ui::screenHeightTwips());
    state::echangeprompt = state::PromptExchange{};
    for (int i = 1; i <= 22; ++i) {
        state::echangeprompt.prompts(i)
            = "Ligne num\xE9ro " + std::to_string(i) + ":O/N:20:VALEUR " + std::to_string(i);
    }
    state::echangeprompt.titre = " ESSAI DE VITESSE ";
    state::echangeprompt.lignebas = " Echap pour sortir ";
    state::echangeprompt.ligneprompt = 10;
    ui::script().key(ui::key::F12);
    ui::script().type("A");
    divers::menu();
}

// One character typed (or erased) on a line: handled, its answer redrawn,
// and the screen back with the caller.
void BM_CharacterKey(benchmark::State& state)
{
    showLargeTable();
    bool erase = false;
    for (auto _ : state) {
        if (erase) {
            ui::script().key(ui::key::Backspace);
        } else {
            ui::script().type("B");
        }
        erase = !erase;
        divers::menu();
    }
    ui::stopUi();
}
BENCHMARK(BM_CharacterKey)->Unit(benchmark::kMicrosecond);

// Enter: the highlight moves down a line (two lines redrawn) and the screen
// is back with the caller; from the last line PgUp first goes back to the top.
void BM_EnterMovesTheHighlight(benchmark::State& state)
{
    showLargeTable();
    for (auto _ : state) {
        if (state::echangeprompt.ligneprompt >= 21) {
            ui::script().key(ui::key::PageUp);
        }
        ui::script().key(ui::key::Enter);
        divers::menu();
    }
    ui::stopUi();
}
BENCHMARK(BM_EnterMovesTheHighlight)->Unit(benchmark::kMicrosecond);

} // namespace
