#include "bench/support/clubfolder.h"
#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"
#include "platform/system/instance.h"
#include "platform/ui/screen.h"
#include "core/players/playerstate.h"
#include "shell/acueil.h"
#include "shell/startup.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

// A club player record: name, licence, index position, strength, civility.
std::string playerRecord(int n)
{
    // Room for any int, so that nothing is cut; the fields take their width.
    char name[32];
    std::snprintf(name, sizeof name, "%c%c%cNOM%04d Jean", 'A' + n % 26, 'A' + (n / 26) % 26, 'A' + (n / 676) % 26, n);
    std::string record = name;
    record.resize(19, ' ');
    char licence[16];
    std::snprintf(licence, sizeof licence, "%07d", 1000000 + n);
    record.append(licence, 7);
    record += std::string("\x01\x00", 2);
    record += static_cast<char>(30);
    record += "r N";
    return record;
}

// A national record: a person of the licence-ordered list, then one of the
// name-ordered list.
std::string nationalRecord(int n)
{
    char person[48];
    std::snprintf(person, sizeof person, "NATIONAL%08d   %07dM%c", n, 2000000 + n, 40);
    return std::string(person, 28) + std::string(person, 28);
}

// A club's data folder: options of club 123 with the one-time conversions
// done, a full club file of 3000 players and a national file of 200,000
// records.
class FullClub
{
public:
    FullClub()
        : m_previous(std::filesystem::current_path())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "bridgeclub-startup-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_folder = pattern;
            std::filesystem::current_path(m_folder);
        }
        std::string options(1000, ' ');
        options.replace(0, 11, "BRIDGE CLUB");
        options.replace(159, 2, std::string("\x7B\x00", 2));
        options.replace(232, 3, "INB");
        options.replace(355, 3, "INI");
        bench_support::required(platform::files::writeWholeFile("options.123", options));
        bench_support::required(platform::files::writeWholeFile("telport123", std::string(30000, ' ')));
        std::string club;
        for (int n = 0; n < 3000; ++n) {
            club += playerRecord(n);
        }
        bench_support::required(platform::files::writeWholeFile("fil.123", club));
        std::string national;
        national.reserve(56 * 200000);
        for (int n = 0; n < 200000; ++n) {
            national += nationalRecord(n);
        }
        bench_support::required(platform::files::writeWholeFile("fic", national));
        platform::system::setInstanceLockPath(m_folder + "/bench.lock");
        platform::ui::UiOptions ui;
        ui.width = 1024;
        ui.height = 768;
        ui.scripted = true;
        platform::ui::startUi(ui);
    }
    ~FullClub()
    {
        platform::ui::stopUi();
        platform::files::fileTable().closeAll();
        std::filesystem::current_path(m_previous);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

private:
    std::filesystem::path m_previous;
    std::string m_folder;
};

// From the start of the start-up to the welcome screen shown (target:
// under 300 ms).
void BM_StartUpToTheWelcomeScreen(benchmark::State& st)
{
    FullClub club;
    for (auto _ : st) {
        principal::Main();
        if (!acueilForm().isVisible() || state::fichierjoueurs.nbfic != 200000
            || state::fichierjoueurs.nbjoueurs != 3000) {
            st.SkipWithError("the welcome screen or the club files are missing");
        }
        st.PauseTiming();
        acueilForm().unload();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToTheWelcomeScreen)->Unit(benchmark::kMillisecond);

} // namespace
