#pragma once

#include "core/players/playerdialogs.h"
#include "core/players/playerstate.h"

#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace bench_support {

// A benchmark's data that could not be written measures nothing: the run
// stops there, naming what failed.
inline void required(const platform::Status& done)
{
    if (!done) {
        std::fprintf(stderr, "benchmark set-up failed: %s\n", done.error().message.c_str());
        std::abort();
    }
}

// A fresh club data folder (club 123) made current, whose one-time
// conversions are done: the options file, open as file 13, carries both
// markers and the address file exists. On the way out every numbered file
// is closed, the previous folder restored and the temporary one removed.
class ClubFolder
{
public:
    ClubFolder()
        : m_previous(std::filesystem::current_path())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "bridgeclub-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_folder = pattern;
            std::filesystem::current_path(m_folder);
        }
        std::string options(1000, ' ');
        options.replace(232, 3, "INB");
        options.replace(355, 3, "INI");
        required(platform::files::writeWholeFile("options.123", options));
        required(platform::files::fileTable()[13].open("options.123", platform::files::OpenMode::Binary));
        required(platform::files::writeWholeFile("telport123", std::string(30000, ' ')));
        state::fichierjoueurs.codeclub = "123";
    }
    ~ClubFolder()
    {
        platform::files::fileTable().closeAll();
        std::filesystem::current_path(m_previous);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    ClubFolder(const ClubFolder&) = delete;
    ClubFolder& operator=(const ClubFolder&) = delete;

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_folder;
};

// Player dialogs that answer yes to every question and show nothing.
class NoQuestions : public lesfichiers::PlayerDialogs
{
public:
    bool askYesNo(const std::string&) override { return true; }
    void tell(const std::string&) override { }
};

} // namespace bench_support
