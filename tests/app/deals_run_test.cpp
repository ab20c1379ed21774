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

int int16At(const std::string& bytes, std::size_t position)
{
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes.at(position - 1))
                                     | static_cast<unsigned char>(bytes.at(position)) << 8);
}

// The main menu's deals line, started for real by bridgeclub-script on a
// club whose options file has never held deal settings.
class DealsRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("dealsrun" + std::to_string(::getpid()));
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
        const std::string command = "BRIDGECLUB_PRINT_PDF='" + pdf().string() + "' '" + BRIDGECLUB_SCRIPT_EXE + "' --dir '" + (m_root / "data").string()
            + "' --script '" + (m_root / "script.txt").string() + "' --out '" + out().string()
            + "' --screen 1024x768 >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path out() const { return m_root / "out"; }
    fs::path pdf() const { return m_root / "feuilles.pdf"; }
    std::string snap(const std::string& name) const { return readFile(out() / (name + ".txt")); }

    fs::path m_root;
};

TEST_F(DealsRun, MainMenuLineEightDealsOnceTheSettingsAreTyped)
{
    const std::string script = "now 2026-12-17 14:00:00\n"
                               "key Enter\nkey PgDn\nkey Enter\n"
                               "snap generateur\n"
                               "key F10\nsnap donnes\nok\n"
                               "key Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\n"
                               "type 24\nkey F10\nsnap chicanes\nok\n"
                               "key Down\nkey Down\nkey Down\ntype L\nkey Down\ntype L\nkey Down\ntype L\n"
                               "key F10\nsnap tire\n"
                               "key Down\nkey Down\ntype E\nsnap visualisation\nkey Esc\n"
                               "key Esc\nsnap menu\n";
    ASSERT_EQ(run(script), 0);
    EXPECT_NE(snap("generateur").find("F10 pour un nouveau tirage"), std::string::npos);
    EXPECT_NE(snap("donnes").find("Verifier le nb de donne"), std::string::npos);
    EXPECT_NE(snap("chicanes").find("Nb max de chicanes = Nb de donne *3"), std::string::npos);
    EXPECT_EQ(snap("tire").find("Nb max"), std::string::npos);
    EXPECT_NE(snap("visualisation").find("Retirage complet (F12)"), std::string::npos);
    EXPECT_NE(snap("visualisation").find("Donneur:  NORD"), std::string::npos);
    EXPECT_NE(snap("menu").find("Menu principal"), std::string::npos);
    const std::string options = readFile(m_root / "data" / "options.007");
    EXPECT_EQ(int16At(options, 194), 24);
    EXPECT_EQ(int16At(options, 200), 1000);
    EXPECT_EQ(int16At(options, 202), 1000);
    EXPECT_EQ(int16At(options, 56), 1000);
}

TEST_F(DealsRun, LineEightPrintsTheCommitteeSheets)
{
    // The settings typed, then format C (line 13), then I on line 8. The
    // print range, taken at the first entry from the never-written number
    // of boards (8224), stops at the set's 24 boards: 12 pages.
    const std::string script = "now 2026-12-17 14:00:00\n"
                               "key Enter\nkey PgDn\nkey Enter\n"
                               "key Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\n"
                               "type 24\nkey Down\nkey Down\nkey Down\ntype L\nkey Down\ntype L\nkey Down\ntype L\n"
                               "key F10\n"
                               "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\ntype C\n"
                               "key Up\nkey Up\nkey Up\nkey Up\nkey Up\ntype I\n"
                               "snap imprime\nkey Esc\n";
    ASSERT_EQ(run(script), 0);
    EXPECT_NE(snap("imprime").find("F10 pour un nouveau tirage"), std::string::npos);
    const fs::path info = m_root / "info.txt";
    ASSERT_EQ(std::system(("pdfinfo '" + pdf().string() + "' > '" + info.string() + "'").c_str()), 0);
    EXPECT_NE(readFile(info).find("Pages:           12"), std::string::npos) << readFile(info);
    EXPECT_EQ(readFile(m_root / "data" / "options.007").at(330), 'C');
}

} // namespace
