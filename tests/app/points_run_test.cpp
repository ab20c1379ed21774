#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The program started for real on club 7's data folder.
class PointsRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("pointsrun" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "data");
        std::string options(1000, ' ');
        options.replace(0, 11, "BRIDGE CLUB");
        options[159] = 7;
        options[160] = 0;
        options[225] = 'N';
        std::ofstream(m_root / "data" / "options.007", std::ios::binary) << options;
        std::ofstream(m_root / "data" / "fic", std::ios::binary) << std::string(112, 'x');
    }
    void TearDown() override { fs::remove_all(m_root); }

    int run(const std::string& script)
    {
        std::ofstream(m_root / "script.txt", std::ios::binary) << script;
        const std::string command = std::string("'") + BRIDGECLUB_SCRIPT_EXE + "' --dir '" + (m_root / "data").string()
                                    + "' --script '" + (m_root / "script.txt").string() + "' --out '"
                                    + (m_root / "out").string() + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string shown(const std::string& snap) const { return readFile(m_root / "out" / (snap + ".txt")); }

    fs::path m_root;
};

} // namespace

TEST_F(PointsRun, TheMainMenusPointsLineOpensThePointsMenu)
{
    // Main menu line 4, then the transfer line with a receiver of 0.
    const std::string script = "now 2004-03-07 14:00:00\n"
                               "key Enter\nkey PgUp\nkey Tab\nkey Tab\nkey Tab\nkey Enter\n"
                               "snap points\n"
                               "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"
                               "type 1\nkey Down\ntype 0\nkey F10\n"
                               "snap refused\n"
                               "ok\nkey Esc\n"
                               "snap back\n"
                               "key Esc\n"
                               "snap main\n";
    ASSERT_EQ(run(script), 0);
    EXPECT_NE(shown("points").find("GESTION DES POINTS D'EXPERT"), std::string::npos);
    EXPECT_NE(shown("points").find("REPORT DE POINTS SUR UN AUTRE JOUEUR"), std::string::npos);
    EXPECT_NE(shown("refused").find("AUCUN JOUEUR DE CE NUMERO"), std::string::npos);
    EXPECT_NE(shown("back").find("GESTION DES POINTS D'EXPERT"), std::string::npos);
    EXPECT_NE(shown("main").find("Menu principal"), std::string::npos);
}
