#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

// A stand-in for NetworkManager's nmcli, first on PATH while it lives: it
// lists the connections it was given, brings up one of them (or fails with
// exit code 4 when told to) and writes each command line it received, one
// argument a line, into a log. The program under test (this process or a
// child) runs it instead of the system's.
class FakeNmcli
{
public:
    explicit FakeNmcli(const std::vector<std::string>& connections, bool upSucceeds = true)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "fake-nmcli-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        m_folder = pattern;
        std::string list;
        for (const std::string& name : connections)
            list += name + "\n";
        std::ofstream(m_folder / "connections") << list;
        std::ofstream script(m_folder / "nmcli");
        script << "#!/bin/sh\n"
                  "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '"
               << log().string()
               << "'\n"
                  "echo -- >> '"
               << log().string()
               << "'\n"
                  "case \"$*\" in\n"
                  "  *'connection show'*) cat '"
               << (m_folder / "connections").string()
               << "' ;;\n"
                  "  *'connection up'*) exit "
               << (upSucceeds ? 0 : 4)
               << " ;;\n"
                  "esac\n"
                  "exit 0\n";
        script.close();
        std::filesystem::permissions(m_folder / "nmcli",
                                     std::filesystem::perms::owner_all | std::filesystem::perms::group_read
                                         | std::filesystem::perms::group_exec | std::filesystem::perms::others_read
                                         | std::filesystem::perms::others_exec);
        std::filesystem::permissions(m_folder, std::filesystem::perms::all);
        const char* path = std::getenv("PATH");
        m_oldPath = path ? path : "";
        ::setenv("PATH", (m_folder.string() + ":" + m_oldPath).c_str(), 1);
    }
    ~FakeNmcli()
    {
        ::setenv("PATH", m_oldPath.c_str(), 1);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    FakeNmcli(const FakeNmcli&) = delete;
    FakeNmcli& operator=(const FakeNmcli&) = delete;

    // Every argument nmcli received, each command ended by "--".
    std::string received() const
    {
        std::ifstream in(log());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path log() const { return m_folder / "calls"; }

    std::filesystem::path m_folder;
    std::string m_oldPath;
};
