#include "app/program.h"
#include "app/scriptrunner.h"
#include "platform/ui/messagebox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

unsigned bigEndian(const std::string& bytes, std::size_t at)
{
    unsigned value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// A fresh folder with an empty data folder in it.
class RunnerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path()
            / ("runner" + std::to_string(::getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root / "data");
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Runs the runner on a script; returns its exit code.
    int run(const std::string& script, const std::string& extra = "")
    {
        writeFile(m_root / "script.txt", script);
        const std::string command = std::string("'") + BRIDGECLUB_SCRIPT_EXE + "' --dir '" + (m_root / "data").string()
            + "' --script '" + (m_root / "script.txt").string() + "' --out '" + out().string() + "' " + extra + " >'"
            + (m_root / "stdout.txt").string() + "' 2>/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path out() const { return m_root / "out"; }

    // Runs the runner with `temp` as the temporary folder; returns its exit
    // code, and what it wrote on stderr in errors.txt.
    int runWithTemp(const fs::path& temp, const std::string& script)
    {
        writeFile(m_root / "script.txt", script);
        const std::string command = "TMPDIR='" + temp.string() + "' '" + BRIDGECLUB_SCRIPT_EXE + "' --dir '"
            + (m_root / "data").string() + "' --script '" + (m_root / "script.txt").string() + "' --out '"
            + out().string() + "' >/dev/null 2>'" + (m_root / "errors.txt").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path m_root;
};

TEST_F(RunnerTest, SnapsTheBackdropAndTheLastScreen)
{
    EXPECT_EQ(run("# first run: club 7, no national file\nanswer 7\nok\nwait 500\nsnap fond\nkey Enter\n",
                  "--screen 800x600"),
              0);
    const std::string png = readFile(out() / "fond.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(bigEndian(png, 16), 800u);
    EXPECT_EQ(bigEndian(png, 20), 600u);
    EXPECT_TRUE(fs::exists(out() / "fond.txt"));
    EXPECT_TRUE(fs::exists(out() / "last.txt"));
    EXPECT_EQ(readFile(out() / "last.png").substr(1, 3), "PNG");
}

TEST_F(RunnerTest, AltF4EndsTheProgramBeforeTheRestOfTheScript)
{
    EXPECT_EQ(run("answer 7\nok\nkey Alt+F4\nsnap apres\n"), 0);
    EXPECT_FALSE(fs::exists(out() / "apres.png"));
    EXPECT_FALSE(fs::exists(out() / "last.txt"));
}

TEST_F(RunnerTest, BadScriptOrFolderIsRefused)
{
    EXPECT_EQ(run("key F13\n"), 2);
    fs::remove_all(m_root / "data");
    EXPECT_EQ(run("key Enter\n"), 2);
}

// The runs' locks live in a folder of the user's own: a lock left by a
// killed run is cleared, and a lock the run can neither take nor clear is
// named on stderr with a status of its own, never taken for another copy
// of the program running (which would end the run at once with status 0).
TEST_F(RunnerTest, ALockThatCannotBeTakenIsNamed)
{
    const fs::path temp = m_root / "tmp";
    const fs::path locks = temp / ("bridgeclub-script-" + std::to_string(::getuid()));
    fs::create_directories(locks);
    // No process ever gets a number that high: its run was killed long ago.
    writeFile(locks / "99999999.lock", "99999999\nbridgeclub-script\nclub\n");
    EXPECT_EQ(runWithTemp(temp, "answer 7\nok\nkey Alt+F4\n"), 0);
    EXPECT_FALSE(fs::exists(locks / "99999999.lock"));
    EXPECT_TRUE(fs::exists(m_root / "data" / "options.007"));

    fs::remove_all(locks);
    writeFile(locks, "not a folder");
    EXPECT_EQ(runWithTemp(temp, "key Alt+F4\n"), 4);
    const std::string told = readFile(m_root / "errors.txt");
    EXPECT_NE(told.find("verrou impossible"), std::string::npos) << told;
    EXPECT_NE(told.find(locks.string()), std::string::npos) << told;
}

void askQuestion()
{
    platform::ui::msgBox("TRANSFERT TERMINE", platform::ui::msgbox::OkCancel);
}

// The runner, in a forked child (the parent has started no window), on a
// program whose start-up asks a question.
void runWithQuestion(const app::RunnerOptions& options)
{
    app::setStartup(askQuestion);
    int argc = 1;
    char name[] = "runner";
    char* argv[] = {name, nullptr};
    std::exit(app::runScript(options, argc, argv));
}

TEST_F(RunnerTest, BoxOpenAtTheEndExitsThreeWithItsText)
{
    writeFile(m_root / "script.txt", "key Tab\n");
    app::RunnerOptions options;
    options.dataFolder = (m_root / "data").string();
    options.scriptFile = (m_root / "script.txt").string();
    options.outFolder = out().string();
    EXPECT_EXIT(runWithQuestion(options), ::testing::ExitedWithCode(3), "");
    const std::string last = readFile(out() / "last.txt");
    EXPECT_NE(last.find("TRANSFERT TERMINE"), std::string::npos);
    EXPECT_NE(last.find("Annuler"), std::string::npos);
}

TEST_F(RunnerTest, AnsweredBoxLetsTheScriptEndNormally)
{
    writeFile(m_root / "script.txt", "cancel\n");
    app::RunnerOptions options;
    options.dataFolder = (m_root / "data").string();
    options.scriptFile = (m_root / "script.txt").string();
    options.outFolder = out().string();
    EXPECT_EXIT(runWithQuestion(options), ::testing::ExitedWithCode(0), "");
}

TEST(RunnerArgumentsTest, OptionsAreCheckedBeforeAnythingRuns)
{
    struct Row
    {
        const char* name;
        std::vector<std::string> arguments;
        bool ok;
        int width;
        int height;
    };
    const Row rows[] = {
        {"DefaultScreen", {"--dir", "d", "--script", "s", "--out", "o"}, true, 1024, 768},
        {"Screen", {"--screen", "800x600", "--dir", "d", "--script", "s", "--out", "o"}, true, 800, 600},
        {"MissingOut", {"--dir", "d", "--script", "s"}, false, 0, 0},
        {"MissingValue", {"--dir", "d", "--script", "s", "--out"}, false, 0, 0},
        {"BadScreen", {"--dir", "d", "--script", "s", "--out", "o", "--screen", "1024"}, false, 0, 0},
        {"UnknownOption", {"--dir", "d", "--script", "s", "--out", "o", "--fast", "1"}, false, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto parsed = app::parseRunnerArguments(row.arguments);
        ASSERT_EQ(parsed.ok(), row.ok);
        if (row.ok) {
            EXPECT_EQ(parsed.value().dataFolder, "d");
            EXPECT_EQ(parsed.value().width, row.width);
            EXPECT_EQ(parsed.value().height, row.height);
        }
    }
}

} // namespace
