#include "registration/inscription.h"

#include "core/players/namelookup.h"
#include "core/prompt/screenstate.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "shell/provisional.h"
#include "registration/identification.h"

#include "platform/files/fileops.h"
#include "platform/ui/controls.h"
#include "platform/ui/screen.h"

#include "bench/support/playerfiles.h"
#include "tests/support/scriptedscreen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using bench_support::clubCount;
using bench_support::nationalCount;
using bench_support::typedKeys;

// The registration sheet open on a 1024 x 768 screen over a full club file
// (every player a member) and the 200,000-person national file, in a
// session of five empty sections.
class OpenSheet : public bench_support::LoadedClubFolder
{
public:
    OpenSheet()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        startScriptedScreen();
        std::string addresses(static_cast<std::size_t>(clubCount) * 88, ' ');
        for (int r = 0; r < clubCount; ++r) {
            addresses[static_cast<std::size_t>(r) * 88 + 2] = 4;
        }
        // The bench's own temporary folder: a write that fails shows in the timings.
        (void)platform::files::writeWholeFile("add.123", addresses);
        divers::initdivers();
        state::datesseance.dateseance = "12/03/2024";
        divers::calculdate();
        state::fusion.maxsections = 5;
        state::tablesinscription.inscritssections.redim(160, 5);
        state::definitionsection.section = "1";
        state::tournoi.sectioninscription = 1;
        state::tournoi.verifdejainscrit = 1;
        inscriptionForm().load();
        for (const auto& control : inscriptionForm().controls()) {
            if (auto* box = dynamic_cast<platform::ui::TextBox*>(control.get())) {
                m_nameBox = box; // the first box made is North's name box
                break;
            }
        }
    }
    ~OpenSheet()
    {
        inscriptionForm().unload();
        platform::ui::stopUi();
    }

    // Types the last letter of `typed` after the letters before it, as the
    // director does letter by letter, then redraws the whole sheet.
    void typeKey(const std::string& typed)
    {
        if (typed.size() == 1) {
            m_nameBox->setText("");
        }
        m_nameBox->defaultKeyPress(static_cast<unsigned char>(typed.back()));
        inscriptionForm().encadrement();
    }

private:
    platform::ui::TextBox* m_nameBox = nullptr;
};

void typeKeys(benchmark::State& st, int scope, const std::vector<std::string>& keys)
{
    OpenSheet sheet;
    state::identification.moderecherche = scope;
    std::size_t k = 0;
    for (auto _ : st) {
        sheet.typeKey(keys[k++ % keys.size()]);
        benchmark::DoNotOptimize(state::recherchenom.candidats(9));
    }
}

// One letter typed in North's name box with the club scope: the live search
// of the 3000 club names, the ten candidates drawn, the sheet redrawn
// (target: under 2 ms).
void BM_SheetKeyClubSearch(benchmark::State& st)
{
    typeKeys(st, 0, typedKeys(clubCount, 66));
}
BENCHMARK(BM_SheetKeyClubSearch)->Unit(benchmark::kMicrosecond);

// The same with the national scope: the search of the 200,000 national
// names (target: under 2 ms).
void BM_SheetKeyNationalSearch(benchmark::State& st)
{
    typeKeys(st, 1, typedKeys(nationalCount, 1));
}
BENCHMARK(BM_SheetKeyNationalSearch)->Unit(benchmark::kMicrosecond);

} // namespace
