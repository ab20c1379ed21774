/*
 * Runs the whole program as a child process on short key scripts and judges it from outside, by
 * its exit code, the files left in its data folder and the pictures and texts its snapshots write.
 * The fixture gives each test a fresh folder; a test may first plant an existing club there, then
 * runs a script and reads the results back. A snapshot asked for after the expected end serves as
 * a probe: if its picture is missing, the program had already stopped.
 */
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

// A file that can't be opened reads as an empty string, so a missing snapshot makes a text search
// fail instead of throwing.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads four bytes, highest first, so the caller must make sure that at + 4 lies within the
// string. The bytes 00 00 05 A0 give 5 x 256 + 160 = 1440.
unsigned bigEndian(const std::string& bytes, std::size_t at)
{
    unsigned value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// The whole program run by bridgeclub-script in a fresh data folder.
class ProgramRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests running at the same time out of each
        // other's folders; what an earlier run left under the same name is removed first.
        m_root = fs::temp_directory_path()
            / ("programrun" + std::to_string(::getpid())
               + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(data());
    }
    void TearDown() override { fs::remove_all(m_root); }

    // The script, the captured output and the snapshots stay beside the data folder, not in it, so
    // a test can require that the data folder is empty. Returns the exit code, or -1 when the
    // shell did not end normally.
    int run(const std::string& script, const std::string& screen = "1024x768")
    {
        writeFile(m_root / "script.txt", script);
        const std::string command = std::string("'") + BRIDGECLUB_SCRIPT_EXE + "' --dir '" + data().string()
            + "' --script '" + (m_root / "script.txt").string() + "' --out '" + out().string() + "' --screen " + screen
            + " >'" + (m_root / "stdout.txt").string() + "' 2>/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path data() const { return m_root / "data"; }
    fs::path out() const { return m_root / "out"; }
    // An options file of club 7 named "Bridge Club", with a national file
    // and an empty player file.
    void existingClub()
    {
        std::string bytes(1000, ' ');
        bytes.replace(0, 11, "BRIDGE CLUB");
        bytes[159] = 7;
        // The number is stored low byte first. The zero must be written, as the space filling the
        // buffer would make it 7 + 32 x 256 = 8199.
        bytes[160] = 0;
        bytes[225] = 'N';
        writeFile(data() / "options.007", bytes);
        writeFile(data() / "fic", std::string(56 * 2, 'x'));
        writeFile(data() / "fil.007", ""); // no player yet
    }

    fs::path m_root;
};

TEST_F(ProgramRun, FirstRunCreatesTheOptionsFileAndReachesTheMenu)
{
    const std::string script = "now 2024-03-12 18:59:59\n"
                               "answer 7\n"
                               "snap absent\n"
                               "ok\n"
                               "snap accueil\n"
                               "key Enter\n"
                               "snap menu\n";
    EXPECT_EQ(run(script), 0);
    const std::string bytes = readFile(data() / "options.007");
    ASSERT_EQ(bytes.size(), 1000u);
    // The length 2 is given because the expected bytes contain a zero, at which a plain literal
    // would end.
    EXPECT_EQ(bytes.substr(159, 2), std::string("\x07\x00", 2));
    EXPECT_EQ(bytes.substr(106, 2), std::string("\x03\x00", 2));
    EXPECT_EQ(bytes.substr(120, 10), "12/03/2024");
    EXPECT_EQ(bytes[288], 'N');
    // Checked apart from the content, since a missing file also reads as empty.
    EXPECT_TRUE(fs::exists(data() / "fic")) << "created empty as its absence is told";
    EXPECT_EQ(readFile(data() / "fic"), "");
    EXPECT_NE(readFile(out() / "absent.txt").find("LE FICHIER NATIONAL"), std::string::npos);
    EXPECT_NE(readFile(out() / "accueil.txt").find("ENTRER UN NOM DE CLUB DANS LES OPTIONS"), std::string::npos);
    const std::string menu = readFile(out() / "menu.txt");
    EXPECT_NE(menu.find("Menu principal"), std::string::npos);
    EXPECT_NE(menu.find("Options-sauvegarde-Messages TV"), std::string::npos);
}

TEST_F(ProgramRun, NoClubNumberEndsWithNoFile)
{
    EXPECT_EQ(run("cancel\nsnap apres\n"), 0);
    EXPECT_FALSE(fs::exists(out() / "apres.png"));
    EXPECT_TRUE(fs::is_empty(data()));
}

TEST_F(ProgramRun, AStoredClubNumberOutsideOneTo9999EndsWithNoClubFile)
{
    for (const int number : {0, -1, 10000, 32767}) {
        SCOPED_TRACE(number);
        // SetUp runs once for the whole test, so each number needs its own clean data folder.
        fs::remove_all(data());
        fs::create_directories(data());
        existingClub();
        // Removed so that any player file found after the run was made by that run.
        fs::remove(data() / "fil.007");
        std::string bytes = readFile(data() / "options.007");
        // Low byte then high byte: 10000 is 0x2710, stored as 10 27, and -1 is stored as FF FF.
        bytes[159] = static_cast<char>(number & 0xFF);
        bytes[160] = static_cast<char>((number >> 8) & 0xFF);
        writeFile(data() / "options.007", bytes);
        EXPECT_EQ(run("snap refus\nok\nsnap apres\n"), 0);
        EXPECT_NE(readFile(out() / "refus.txt").find("LE NUMERO DU CLUB VA DE 1 A 9999"), std::string::npos)
            << readFile(out() / "refus.txt");
        EXPECT_FALSE(fs::exists(out() / "apres.png"));
        for (const auto& entry : fs::directory_iterator(data())) {
            EXPECT_NE(entry.path().filename().string().rfind("fil.", 0), 0u) << entry.path();
        }
        // Otherwise the refusal text of one number could satisfy the check for the next.
        fs::remove_all(out());
    }
}

TEST_F(ProgramRun, EchapThenOEndsFromTheWelcomeScreen)
{
    existingClub();
    EXPECT_EQ(run("key Esc\nwait 400\nsnap question\nkey O\nsnap apres\n"), 0);
    EXPECT_NE(readFile(out() / "question.txt").find("VOULEZ-VOUS VRAIMENT QUITTER O/N"), std::string::npos);
    EXPECT_FALSE(fs::exists(out() / "apres.png"));
}

TEST_F(ProgramRun, ScreensFillAWideScreenLetterboxed)
{
    existingClub();
    EXPECT_EQ(
        run("snap accueil\nkey Enter\nsnap menu\nkey F1\nsnap aide\nkey Esc\nsnap retour\nkey Enter\nsnap challenge\nkey Esc\n",
            "1920x1080"),
        0);
    for (const char* name : {"accueil.png", "menu.png"}) {
        SCOPED_TRACE(name);
        const std::string png = readFile(out() / name);
        // A PNG holds its width at byte 16 and its height at byte 20, so both reads need at least
        // 24 bytes.
        ASSERT_GT(png.size(), 24u);
        // The 4:3 area the screens are drawn in, in the middle of the screen.
        EXPECT_EQ(bigEndian(png, 16), 1440u);
        // The full height is used, and 1080 x 4 / 3 gives the width of 1440, leaving 480 of the
        // 1920 columns outside the picture.
        EXPECT_EQ(bigEndian(png, 20), 1080u);
    }
    EXPECT_NE(readFile(out() / "accueil.txt").find("BRIDGE CLUB"), std::string::npos);
    EXPECT_NE(readFile(out() / "aide.txt").find("E pour Lire"), std::string::npos);
    EXPECT_NE(readFile(out() / "retour.txt").find("Menu principal"), std::string::npos);
    EXPECT_NE(readFile(out() / "challenge.txt").find("ENREGISTREMENT/CORRECTION"), std::string::npos);
}

TEST_F(ProgramRun, OptionsScreenStoresTheSettingsAndStartsAgain)
{
    existingClub();
    std::string script = "key Enter\n"
                         "dblclick 100 151.5\n" // menu line 7
                         "snap options\n";
    script += std::string("key Up\n") + "key Up\n" + "key Up\n"; // line 1, the club's name
    // One Backspace for each of the 11 characters of the planted name, so the new name replaces it
    // instead of being added to it.
    for (int i = 0; i < 11; ++i) {
        script += "key Backspace\n";
    }
    script += "type CLUB DU LAC\n";
    for (int line = 1; line < 11; ++line) {
        script += "key Down\n";
    }
    script += "key Enter\n" // the television's messages
              "type Bienvenue\n"
              "key F10\n"
              "snap messages\n"
              "key Esc\n"
              "snap retour\n"
              "key Esc\n"
              "snap accueil\n";
    EXPECT_EQ(run(script), 0);
    const std::string bytes = readFile(data() / "options.007");
    // The 11 letters and 14 spaces show that the rest of the field stays padded with spaces.
    EXPECT_EQ(bytes.substr(0, 25), "CLUB DU LAC" + std::string(14, ' '));
    EXPECT_EQ(bytes.substr(825, 23), "Bienvenue" + std::string(14, ' '));
    EXPECT_NE(readFile(out() / "options.txt").find("OPTIONS GENERALES"), std::string::npos);
    EXPECT_NE(readFile(out() / "messages.txt").find("Bienvenue"), std::string::npos);
    EXPECT_NE(readFile(out() / "retour.txt").find("OPTIONS GENERALES"), std::string::npos);
    // The new name on the welcome screen shows that the change is in use within the same run, not
    // just stored in the file.
    EXPECT_NE(readFile(out() / "accueil.txt").find("CLUB DU LAC"), std::string::npos);
}

} // namespace
