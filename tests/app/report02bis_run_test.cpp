/*
 * Drives the scripted program through its expert points screens and checks what each run leaves
 * behind: screen snapshots, printed PDF pages, the options file and the file sent to the drive.
 * The fixture builds a data folder, a test may overwrite some option bytes or points files, and
 * one call then plays a script of keys from start-up. The data folder outlives that call, so a
 * second run in the same test starts from what the first one stored. Helpers take 1-based
 * positions in the options file, while the checks read it with substr, whose offsets are one
 * lower: position 152 is read at 151.
 */
#include "tests/points/expefiles.h"
#include "tests/support/filebytes.h"
#include "tests/support/playerrecords.h"
#include "tests/support/runtool.h"
#include "tests/support/sessionscript.h"
#include "tests/support/shownbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Low byte first: 123 gives 7B 00, and 12 gives 0C 00. The string is built from a list of two
// characters, so a zero byte counts and the length is 2 for any value.
std::string int16(int value)
{
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// The four bytes are copied as they lie in memory, so they follow the host's byte order, unlike
// int16, which fixes its own.
std::string single(float value)
{
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

// Replaces as many bytes as it is given, so the image keeps its length and later fields their
// places, provided the field ends within the image. Position 1 is the first byte; 0 would wrap to
// a huge offset and throw.
void put(std::string& image, int position, const std::string& bytes)
{
    image.replace(static_cast<std::size_t>(position - 1), bytes.size(), bytes);
}

// The federation report run by bridgeclub-script for club 123 (committee
// 5, district 3) on 17 March 2004, with the tournaments and players of the
// report02bis fixture and a drive "a:". Printing goes to PDF files.
class Report02bisRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process number and the test's name keep tests running at the same time out of each
        // other's folders.
        m_root = fs::temp_directory_path()
            / ("report02bisrun" + std::to_string(::getpid())
               + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run killed before TearDown may have left a folder of the same name, whose files would
        // distort the checks on what exists.
        fs::remove_all(m_root);
        fs::create_directories(data() / "a");
        fs::create_directories(pdf());

        // Fields not set below stay blank, not zero. The ranking's period at 132 and 142 is among
        // them, and the test of a ranking without its period relies on it.
        std::string options(1000, ' ');
        put(options, 1, "BRIDGE CLUB TEST");
        put(options, 58, "01/03/2004");
        put(options, 120, "M");
        put(options, 157, "N");
        put(options, 158, int16(5));
        put(options, 160, int16(123));
        put(options, 162, "0012345");
        put(options, 169, single(2.5f));
        put(options, 173, int16(3));
        put(options, 175, "JEAN RESPONSABLE");
        put(options, 226, "N");
        put(options, 270, "N");
        put(options, 281, "ABC");
        put(options, 300, int16(1));
        put(options, 355, "O");
        writeFileBytes(data() / "options.123", options);

        using testing_players::rec;
        // The third argument numbers the six names alphabetically, ABCDEF 1 to ZORRO 6, while the
        // records lie in another order. Points rows refer to the place in the file: row 5 is
        // LEGRAND, the fifth record, although his alphabetical number is 3.
        writeFileBytes(
            data() / "fil.123",
            rec("DUPONT Jean", "1234567", 2, '(', 'r', 'N') + rec("MARTIN Sophie", "0765432", 4, '(', 'e', 'N')
                + rec("ABCDEF Ghij", "2345678", 1, '(', 'r', 'N') + rec("ZORRO Non", "   NC  ", 6, '(', 'r', 'N')
                + rec("LEGRAND Paul", "3456789", 3, '(', 'r', 'N') + rec("NOBODY Xavier", "4567890", 5, '(', 'r', 'N'));
        writeFileBytes(data() / "fic", std::string(112, 'x'));
        writeExpeFiles(expefiles::fromFixture("report02bis"));
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Points menu line 6: the permanent ranking's screen.
    static constexpr char toRankingScreen[] = "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n";

    // Each (1-based position, bytes) of `fields` written over the options file.
    void putOptions(const std::vector<std::pair<int, std::string>>& fields)
    {
        // Reads the file back instead of rebuilding it, so that fields outside the list keep what
        // SetUp or an earlier run stored.
        std::string options = readFileBytes(data() / "options.123");
        for (const auto& [position, bytes] : fields) {
            put(options, position, bytes);
        }
        writeFileBytes(data() / "options.123", options);
    }

    // Each points file of `files` written as EXPE0 and its slot.
    void writeExpeFiles(const std::map<int, std::string>& files)
    {
        // The slot is appended without padding: 4 gives EXPE04. Only the slots in the map are
        // written, so a second call leaves the fixture's other files in place.
        for (const auto& [slot, image] : files) {
            writeFileBytes(data() / ("EXPE0" + std::to_string(slot)), image);
        }
    }

    // From the welcome screen to the report screen (main menu line 4,
    // points menu line 1), or to the screen `toScreen` opens from the
    // points menu, then the steps.
    int run(const std::string& steps, const std::string& toScreen = "key Enter\n")
    {
        // The clock is fixed at 17 March 2004, so the season and the latest tournament come out
        // the same on whatever day the tests run.
        const std::string script = sessionscript::start("2004-03-17 10:00:00", sessionscript::Boxes::None,
                                                        sessionscript::MenuLine::ExpertPoints)
            + toScreen + steps;
        writeFileBytes(m_root / "script.txt", script);
        const std::string command = "BRIDGECLUB_PRINT_PDF='" + pdf().string() + "' '" + BRIDGECLUB_SCRIPT_EXE
            + "' --dir '" + data().string() + "' --script '" + (m_root / "script.txt").string() + "' --out '"
            + out().string() + "' --screen 1024x768 >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // The exit code is returned only after a normal end. A program stopped by a signal gives
        // -1, which cannot be taken for the 0 the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string snap(const std::string& name) const { return readFileBytes(out() / (name + ".txt")); }
    std::string pdfText(const std::string& file)
    {
        const fs::path text = m_root / (file + ".txt");
        // A missing or unreadable PDF gives an empty text, so a search for expected words fails
        // and shows it. A check that words are absent would pass on it, and needs a positive check
        // beside it.
        if (runTool({"pdftotext", "-layout", (pdf() / file).string(), text.string()}) != 0) {
            return {};
        }
        return readFileBytes(text);
    }
    fs::path data() const { return m_root / "data"; }
    fs::path pdf() const { return m_root / "pdf"; }
    fs::path out() const { return m_root / "out"; }

    fs::path m_root;
};

} // namespace

TEST_F(Report02bisRun, PrintedSheetAndFileOfTheMonth)
{
    // Sending 5 printed; then sent on the drive a:; then the manual choice
    // of afternoons with two picks.
    ASSERT_EQ(run("snap report\n"
                  "key Down\nkey Down\ntype 5\nkey Down\ntype I\n"
                  "snap printed\n"
                  "type D\nyes\nok\nkey Esc\n"
                  "key Down\nkey Down\ntype A\nkey Space\nkey Down\nkey Down\nkey Space\n"
                  "snap choice\n"
                  "key F10\nkey Esc\nsnap menu\n"),
              0);
    const std::string report = snap("report");
    EXPECT_NE(report.find(" Depuis le lundi A.M.  01/03/2004"), std::string::npos) << report;
    EXPECT_NE(report.find("SAISON"), std::string::npos);
    EXPECT_NE(report.find("2003-2004"), std::string::npos);

    const std::string sheet = pdfText("print001.pdf");
    // The layout option pads columns with a varying number of spaces, hence the " +" between
    // fields; ".*" does not cross a line end, so both halves of a pattern must stand on one line.
    // The price is 30 pairs at the 2.5 set in SetUp, 75; LEGRAND's total is 1000 + 60 = 1060. Days
    // 01, 08 and 15 are Mondays of March 2004.
    for (const char* pattern : {
             "FFB/TOURNOIS DE REGULARITE id :",
             "Comité : 5 +District : 03 +Club : 123 +Nb paires Affiliées :30 +Prix : +75\\. +Euro",
             "Club +: BRIDGE CLUB TEST +ORDRE N°:5",
             "Tournoi du : lundi A\\.M\\. +Période : mars +/ +mai",
             "N° FFB du Responsable : 0012345",
             "│ 01│ 08│ 15│",
             "NOMS +N° FFB +CUMUL",
             "│ 50│ +│ +│.*│ Mr ABCDEF Ghij +2345678 +50 │",
             "│ +1000│ 60│.*│ Mr LEGRAND Paul +3456789 +1060 │",
             "│280│040│294│.*NOMBRE DE POINTS +TOTAL +1614",
             "│ 12│ 10│ 08│ 00│.*NOMBRE DE PAIRES +TOTAL +30",
         }) {
        EXPECT_TRUE(std::regex_search(sheet, std::regex(pattern))) << pattern << "\n" << sheet;
    }
    EXPECT_EQ(sheet.find("Points non attribu"), std::string::npos) << "the screen's line is not printed";
    // The options file keeps the latest tournament printed.
    EXPECT_EQ(readFileBytes(data() / "options.123").substr(1041, 8), "20040315");

    // Opened in binary and compared byte for byte, line ends included. The name carries committee
    // 05, district 03 and club 123.
    std::ifstream expected(std::string(BRIDGECLUB_FIXTURES) + "/points/report02bis/D0503123.105", std::ios::binary);
    EXPECT_EQ(readFileBytes(data() / "a" / "D0503123.105"), std::string(std::istreambuf_iterator<char>(expected), {}));

    const std::string choice = snap("choice");
    EXPECT_NE(choice.find("APRES-MIDI"), std::string::npos) << choice;
    EXPECT_NE(choice.find("02/14"), std::string::npos) << choice;
    EXPECT_TRUE(fs::exists(out() / "choice.png"));
    EXPECT_NE(snap("menu").find("GESTION DES POINTS D'EXPERT"), std::string::npos);
}

TEST_F(Report02bisRun, APermanentRankingCountClearedIsNeverWrittenAndZeroIsRefused)
{
    // Points menu line 6, the ranking screen's line 3 holding 12.
    const std::string toRanking = std::string(toRankingScreen) + "key Up\nkey Up\nkey Up\nkey Up\n";
    // The count is compared as raw bytes because a cleared one is stored as two blanks, which is
    // no number the screen would accept.
    struct Row
    {
        const char* name;
        const char* keys;
        std::string stored; // options bytes 152 and 153
    };
    const Row rows[] = {
        {"Cleared", "key Backspace\nkey Backspace\n", "  "},
        {"ZeroRefused", "key Backspace\nkey Backspace\ntype 0\nsnap refus\nok\n", int16(12)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Put back before each row, since the first row leaves blanks where the second must start
        // from 12.
        putOptions({{152, int16(12)}});
        ASSERT_EQ(run(std::string(row.keys) + "key Esc\n", toRanking), 0);
        EXPECT_EQ(readFileBytes(data() / "options.123").substr(151, 2), row.stored);
    }
    // Only the ZeroRefused row takes this snapshot, so it is read once the loop is over.
    EXPECT_NE(snap("refus").find("DE 1 A 200"), std::string::npos) << snap("refus");
}

TEST_F(Report02bisRun, NoFileNorPrintoutBeforeTheFederationNumbersAreTyped)
{
    // Committee and district never written: "D" and "I" are refused; the
    // numbers typed on the configuration screen, "D" writes the file.
    putOptions({{158, "  "}, {173, "  "}});
    // The district is typed before the committee, 3 then 5, though the committee comes first in
    // the options file and in the name of the file sent.
    ASSERT_EQ(run("key Down\nkey Down\ntype 5\nkey Down\ntype D\nsnap refusD\nok\ntype I\nsnap refusI\nok\n"
                  "key Down\nkey Enter\nsnap config\nkey Down\nkey Down\ntype 3\nkey Down\ntype 5\nkey Esc\n"
                  "key Up\ntype D\nyes\nok\nkey Esc\nkey Esc\n"),
              0);
    for (const char* name : {"refusD", "refusI"}) {
        EXPECT_NE(snap(name).find("la ligne CONFIGURATION 02bis"), std::string::npos) << snap(name);
    }
    // Two blanks read as a 16-bit number are 20 20 in hexadecimal, or 8224. The configuration
    // screen must treat them as not filled in and not show that number.
    EXPECT_EQ(snap("config").find("8224"), std::string::npos) << snap("config");
    EXPECT_FALSE(fs::exists(pdf() / "print001.pdf"));
    const std::string stored = readFileBytes(data() / "options.123");
    EXPECT_EQ(stored.substr(157, 2), int16(5));
    EXPECT_EQ(stored.substr(172, 2), int16(3));
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(data() / "a")) {
        files.push_back(entry.path().filename().string());
    }
    // Comparing the whole folder also proves that the refused "D" left no file under another name.
    // The 05 and 03 in the name can only come from the numbers typed during this run.
    EXPECT_EQ(files, std::vector<std::string>{"D0503123.105"});
}

TEST_F(Report02bisRun, ARankingWithoutItsPeriodIsToldAndNotPrinted)
{
    // The ranking's dates never written: "I" on its last line prints nothing.
    ASSERT_EQ(run("type I\nsnap refus\nok\nkey Esc\n", toRankingScreen), 0);
    EXPECT_NE(shownText(snap("refus")).find("ligne ANNEE COURANTE/DEBUT/FIN"), std::string::npos) << snap("refus");
    EXPECT_FALSE(fs::exists(pdf() / "print001.pdf"));
}

TEST_F(Report02bisRun, TheFirstTournamentsChooserKeepsItsSlotAndReadsSlashes)
{
    // Stored: Monday evening 1 March 2004 (slot 2). Line 1, Enter shows the
    // chooser on that evening at once; Enter keeps it. Then a date typed
    // with slashes is the date, still an evening.
    putOptions({{300, int16(2)}});
    ASSERT_EQ(run("key Enter\nsnap chooser\nkey Enter\nsnap kept\n"), 0);
    EXPECT_NE(snap("chooser").find("lundi SOIR  1 mars"), std::string::npos) << snap("chooser");
    EXPECT_NE(snap("kept").find(" Depuis le lundi SOIR  01/03/2004"), std::string::npos) << snap("kept");
    std::string stored = readFileBytes(data() / "options.123");
    EXPECT_EQ(stored.substr(299, 2), int16(2));
    EXPECT_EQ(stored.substr(57, 10), "01/03/2004");

    // This run starts from the evening slot the first one kept. The date alone is typed, so the
    // weekday must come from it: 25 August 2026 is a Tuesday, and slot 2, Monday evening, becomes
    // 4. The search stops at "25 ao", before the accented letter of the month.
    ASSERT_EQ(run("key Enter\ntype 25/08/2026\nsnap typed\nkey Enter\n"), 0);
    EXPECT_NE(snap("typed").find("mardi SOIR  25 ao"), std::string::npos) << snap("typed");
    stored = readFileBytes(data() / "options.123");
    EXPECT_EQ(stored.substr(57, 10), "25/08/2026");
    EXPECT_EQ(stored.substr(299, 2), int16(4)); // Tuesday evening
}

TEST_F(Report02bisRun, ALongRankingCountsEveryMonthHeldAndNamesTheOthers)
{
    // 01/03/2022 to 31/03/2024, every slot: March 2022 gave way to March
    // 2024 in its cell; April 2022, March 2023 and March 2024 are counted.
    putOptions({{132, "01/03/2022"}, {142, "31/03/2024"}});
    // All four dates are Mondays, as slot 1, Monday afternoon, requires. Each gives LEGRAND a
    // different number of points, so the total tells which months were counted.
    expefiles::Builder cells;
    cells.cell(1, "07/03/2022", 1, 1);
    cells.row(5, 100);
    cells.cell(1, "04/03/2024", 1, 1);
    cells.row(5, 7);
    cells.cell(1, "11/04/2022", 1, 1);
    cells.row(5, 20);
    cells.cell(1, "13/03/2023", 1, 1);
    cells.row(5, 10);
    writeExpeFiles(cells.files());
    // The screen opens on its last line; five key Up reach the line where "T" is typed, and PgDn
    // goes back to the last one for "I". The box naming the lost month has to be answered before
    // the page is printed.
    ASSERT_EQ(run("key Up\nkey Up\nkey Up\nkey Up\nkey Up\ntype T\nkey PgDn\ntype I\nsnap mois\nok\nkey Esc\n",
                  toRankingScreen),
              0);
    EXPECT_NE(snap("mois").find("MOIS QUI NE SONT PLUS DANS LES FICHIERS DE POINTS : 03/2022"), std::string::npos)
        << snap("mois");
    const std::string ranking = pdfText("print001.pdf");
    // 20 + 10 + 7 = 37 points in 3 tournaments. Had the 100 points of March 2022 been counted too,
    // the line would read 137 and 4.
    EXPECT_TRUE(std::regex_search(ranking, std::regex("LEGRAND Paul +37 +3"))) << ranking;
}
