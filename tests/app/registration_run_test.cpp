/*
 * Runs the scripted program on a small made-up club and checks the registration sheet from the
 * outside, through screen snapshots, the files left in the data folder and the printed PDFs. SetUp
 * builds that folder afresh for each test. Each run() or runScript() then starts a new process on
 * it, so what one run of a test hands to the next goes through the saved files. The exit status is
 * asserted before the snapshots are read, since a failed run may have left none. Screen texts and
 * byte offsets are compared literally, so new wording or a moved field fails here.
 */
#include "tests/support/filebytes.h"
#include "tests/support/runtool.h"
#include "tests/support/sessionscript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path)
{
    return readFileBytes(path);
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    writeFileBytes(path, bytes);
}

// Low byte first, the order the data files use: 3 gives 03 00, and 8224 (0x2020) gives two spaces.
std::string int16(int value)
{
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// Copies the float's four bytes as they lie in memory, so the host's byte order and float format
// go into the file unchanged.
std::string single(float value)
{
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

// The registration sheet run by bridgeclub-script in a data folder of club
// 007: 300 club players "JOUEURnnn Jean" (record r has the strength index
// 20 + 7r mod 60: record 55 has 45), members all but every third one,
// member price 10 and non-member price 12, the session of Tuesday
// 12/03/2024 afternoon, and a national file of one person. Printing goes
// to PDF files.
class RegistrationRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process number and the test's name keep tests running side by side out of each
        // other's folders.
        m_root = fs::temp_directory_path()
            / ("registrationrun" + std::to_string(::getpid())
               + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(data());
        fs::create_directories(pdf());

        // A blank record filled in at fixed offsets counted from 0. Each replace() puts in exactly
        // as many bytes as it takes out; a different length would shift the fields after it and
        // change the total of 1000.
        std::string options(1000, ' ');
        options.replace(0, 11, "BRIDGE CLUB");
        options.replace(106, 2, int16(3));
        options[108] = 'A';
        options.replace(120, 10, "12/03/2024");
        options.replace(159, 2, int16(7));
        options.replace(219, 4, single(12));
        options[225] = 'N';
        options.replace(232, 3, "INB");
        options.replace(321, 4, single(10));
        options.replace(355, 3, "INI");
        writeFile(data() / "options.007", options);

        std::string club;
        std::string addresses;
        for (int r = 1; r <= 300; ++r) {
            char name[20];
            std::snprintf(name, sizeof name, "JOUEUR%03d Jean", r);
            std::string record = name;
            // The name is padded to 19 bytes, then 7, 2, 1 and 3 bytes follow, which makes 32 per
            // record. Tests rely on this size to find a record: number r starts at (r - 1) * 32.
            record.resize(19, ' ');
            record += "   NC  " + int16(8224);
            // One raw byte at offset 28 of the record, between 20 and 79. Record 12 gets 20 + 84
            // mod 60 = 44.
            record += static_cast<char>(20 + (r * 7) % 60);
            record += "r O";
            club += record;
            std::string address(88, ' ');
            // Records 3, 6, 9 and so on keep a blank here and count as non-members, so they pay 12
            // instead of 10.
            if (r % 3 != 0) {
                address[2] = 4;
            }
            addresses += address;
        }
        writeFile(data() / "fil.007", club);
        writeFile(data() / "add.007", addresses);
        std::string person = "AUBERT Jean";
        person.resize(19, ' ');
        person += "1234567r(";
        // The 28-byte record (19 for the name, 9 after it) is written twice.
        writeFile(data() / "fic", person + person);
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Starts at 15:00 on the session's day with no message box expected, and opens the
    // registration sheet before the given steps. A test whose start does show a box has to use
    // runScript() with its own opening.
    int run(const std::string& name, const std::string& steps)
    {
        // From the welcome screen to line 1 of the main menu.
        return runScript(name,
                         sessionscript::start("2024-03-12 15:00:00", sessionscript::Boxes::None,
                                              sessionscript::MenuLine::Registration)
                             + steps);
    }
    // The name labels both the script and the output folder, so a test gives each run its own or
    // the snapshots would mix. It may hold spaces, since the paths are quoted for the shell.
    int runScript(const std::string& name, const std::string& script)
    {
        writeFile(m_root / (name + ".txt"), script);
        const std::string command = "BRIDGECLUB_PRINT_PDF='" + pdf().string() + "' '" + BRIDGECLUB_SCRIPT_EXE
            + "' --dir '" + data().string() + "' --script '" + (m_root / (name + ".txt")).string() + "' --out '"
            + out(name).string() + "' --screen 1024x768 >/dev/null 2>&1";
        // The program's own output is discarded, so this status is what tells a failed run. A
        // shell that did not exit normally gives -1, which no test takes for success.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Reads the text that a "snap name" step of that run left in its output folder.
    std::string snap(const std::string& run, const std::string& name) const
    {
        return readFile(out(run) / (name + ".txt"));
    }
    // Gives an empty string when pdftotext fails, so the caller's pattern does not match and the
    // test fails there.
    std::string pdfText(const std::string& file)
    {
        const fs::path text = m_root / (file + ".txt");
        if (runTool({"pdftotext", "-layout", (pdf() / file).string(), text.string()}) != 0) {
            return {};
        }
        return readFile(text);
    }
    fs::path data() const { return m_root / "data"; }
    fs::path pdf() const { return m_root / "pdf"; }
    fs::path out(const std::string& name) const { return m_root / ("out" + name); }

    // Holds the scripts, the data, the PDFs and the output folders of one test; TearDown removes
    // it whole.
    fs::path m_root;
};

} // namespace

TEST_F(RegistrationRun, SectionsSavedOnLeavingAreFoundAgain)
{
    ASSERT_EQ(run("typed",
                  "type 12\nkey Enter\ntype 55\nkey Enter\ntype 7\nkey Enter\ntype 9\nkey Enter\n"
                  "snap sheet\nkey Enter\ntype +\ntype 100\nkey Enter\ntype 101\nkey Enter\nkey Esc\nsnap menu\n"),
              0);
    const std::string sheet = snap("typed", "sheet");
    EXPECT_NE(sheet.find("SEANCE  du  mardi A.M.  12  mars  2024"), std::string::npos);
    EXPECT_NE(sheet.find("JOUEUR055 Jean"), std::string::npos);
    // Records 55 and 7 are members, 12 and 9 are not: 2 x 10 + 2 x 12.
    EXPECT_NE(sheet.find("199, 49.5, 000000, courier new, 22.4, 44\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(out("typed") / "sheet.png"));
    EXPECT_NE(snap("typed", "menu").find("Menu principal"), std::string::npos);

    // A new process on the same folder: the names can now come only from what leaving the sheet
    // with Esc saved, section 1 included although section 2 was on screen at the end.
    ASSERT_EQ(run("again", "snap section1\ntype +\nsnap section2\n"), 0);
    const std::string first = snap("again", "section1");
    for (const char* player : {"JOUEUR012 Jean", "JOUEUR055 Jean", "JOUEUR007 Jean", "JOUEUR009 Jean"}) {
        EXPECT_NE(first.find(player), std::string::npos) << player;
    }
    const std::string second = snap("again", "section2");
    EXPECT_NE(second.find("Section 2  +/-"), std::string::npos);
    EXPECT_NE(second.find("JOUEUR100 Jean"), std::string::npos);
    EXPECT_NE(second.find("JOUEUR101 Jean"), std::string::npos);

    // The session the sheet was left on is kept in the options file.
    const std::string options = readFile(data() / "options.007");
    // Both values are those SetUp wrote. The runs stayed on that session, so leaving the sheet
    // must give them back unchanged.
    EXPECT_EQ(options.substr(120, 10), "12/03/2024");
    EXPECT_EQ(options.substr(106, 2), int16(3));
}

// The first run saves two players, the second deletes them and leaves, and the third opens the
// sheet anew, so an emptied section must be stored as empty rather than skipped on saving.
TEST_F(RegistrationRun, SectionEmptiedWithSupprStaysEmpty)
{
    ASSERT_EQ(run("typed", "type 12\nkey Enter\ntype 55\nkey Enter\nkey Pause\nkey Esc\n"), 0);
    ASSERT_EQ(run("emptied", "key Del\nkey Down\nkey Del\nkey Esc\n"), 0);
    ASSERT_EQ(run("again", "snap sheet\n"), 0);
    const std::string sheet = snap("again", "sheet");
    EXPECT_EQ(sheet.find("JOUEUR012 Jean"), std::string::npos);
    EXPECT_EQ(sheet.find("JOUEUR055 Jean"), std::string::npos);
}

TEST_F(RegistrationRun, KeysTypedOverARegisteredPlayerReplaceHisName)
{
    // North of table 1 registered by 100, then the box taken again by Up:
    // its "Mr JOUEUR100 Jean" is selected and 42 replaces it, so Enter
    // reads club number 42, and no candidate is picked from a list never
    // shown.
    ASSERT_EQ(run("over", "type +\ntype 100\nkey Enter\nkey Up\ntype 42\nsnap typed\nkey Enter\nsnap nine\nkey Esc\n"),
              0);
    // The comma and the line end around 42 make it the whole text of the box; a name with 42 added
    // to it would not match.
    EXPECT_NE(snap("over", "typed").find(", 42\n"), std::string::npos) << snap("over", "typed");
    const std::string nine = snap("over", "nine");
    EXPECT_NE(nine.find("Mr JOUEUR042 Jean"), std::string::npos) << nine;
    // The prefix covers every number from 100 to 199, so it catches the replaced player 100 as
    // well as a neighbour picked from a candidate list.
    EXPECT_EQ(nine.find("JOUEUR1"), std::string::npos) << nine;
    ASSERT_EQ(run("again", "type +\nsnap section2\n"), 0);
    const std::string stored = snap("again", "section2");
    EXPECT_NE(stored.find("Mr JOUEUR042 Jean"), std::string::npos) << stored;
    EXPECT_EQ(stored.find("JOUEUR1"), std::string::npos) << stored;

    // A "-" typed there, over the selected name, changes section.
    ASSERT_EQ(run("minus", "type +\ntype 100\nkey Enter\nkey Up\ntype -\nsnap after\n"), 0);
    EXPECT_NE(snap("minus", "after").find("Section 1  +/-"), std::string::npos) << snap("minus", "after");
}

TEST_F(RegistrationRun, StrengthTypedOverTheProposedOneIsWritten)
{
    // Record 12 (strength 44) in North; the keys then come to North's
    // strength box, whose "44" the digits typed replace.
    struct Row
    {
        const char* name;
        const char* toStrength;
    };
    // Three ways back to the same box, from the field after it, from an earlier one by Enter and
    // from the line below by Up. In each the proposed value must be selected, or typing 40 would
    // add to the 44.
    const Row rows[] = {
        {"BackByShiftTab", "key shift+Tab\n"},
        {"EnterFromTheLicence", "key shift+Tab\nkey shift+Tab\nkey Enter\n"},
        {"UpFromTheStrengthBelow", "key Tab\nkey Tab\nkey Up\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string club = readFile(data() / "fil.007");
        // Record 12 has index 11, so its strength is byte 11 * 32 + 28 = 380. It is set back to 44
        // because the row before left 40 there.
        club[11 * 32 + 28] = 44;
        writeFile(data() / "fil.007", club);
        ASSERT_EQ(run(row.name,
                      std::string("type 12\nkey Enter\n") + row.toStrength
                          + "type 40\nsnap typed\nkey Enter\n"
                            "key Esc\n"),
                  0);
        EXPECT_NE(snap(row.name, "typed").find(", 40\n"), std::string::npos) << snap(row.name, "typed");
        // The snapshot shows the box before Enter; this shows that the value reached the player
        // file.
        EXPECT_EQ(readFile(data() / "fil.007")[11 * 32 + 28], 40);
    }
}

TEST_F(RegistrationRun, ADamagedPlayerFileIsToldAndEmptiesNoRegistration)
{
    ASSERT_EQ(run("typed", "type 12\nkey Enter\ntype 55\nkey Enter\ntype 7\nkey Enter\nkey Esc\n"), 0);
    const std::string club = readFile(data() / "fil.007");
    const std::string registrations = readFile(data() / "INS103");
    // With an empty string here, the byte-for-byte comparison below would prove nothing.
    ASSERT_FALSE(registrations.empty());
    struct Case
    {
        const char* name;
        std::function<void()> damage;
        const char* told;
        // Whether the bad file is also copied to fil.007.001: expected when it can be read but is
        // damaged, not when it is missing or a folder.
        bool copyKept;
    };
    // The cut file holds one record of 32 bytes and 8 of the next. The one "shorter than its
    // index" holds record 21 alone, a whole record, so a check for a length divisible by 32 would
    // let it through.
    const Case cases[] = {
        {"missing", [&] { fs::remove(data() / "fil.007"); }, "fil.007 EST ABSENT", false},
        {"cut in a record", [&] { writeFile(data() / "fil.007", club.substr(0, 40)); }, "fil.007 EST ENDOMMAGE", true},
        {"shorter than its index", [&] { writeFile(data() / "fil.007", club.substr(32 * 20, 32)); },
         "fil.007 EST ENDOMMAGE", true},
        {"a folder", [&] { fs::create_directory(data() / "fil.007"); }, "fil.007 NE PEUT PAS ETRE LU", false},
        // Longer than its 3000 records allow: told from its length alone,
        // so that even a gigabyte is never read.
        {"a gigabyte long",
         [&] {
             writeFile(data() / "fil.007", club);
             // Grows the good file with zero bytes. Its start is still valid, and 3000 records
             // would take only 96000 bytes, so the length is what gives it away.
             fs::resize_file(data() / "fil.007", std::uintmax_t{1} << 30);
         },
         "fil.007 EST ENDOMMAGE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all copes with a file, a folder or nothing at all, whichever the case before
        // left. The copy goes too, so that finding one below speaks for this case alone.
        fs::remove_all(data() / "fil.007");
        fs::remove_all(data() / "fil.007.001");
        c.damage();
        // The message comes up at the start, before the menu can be used, so the script answers it
        // first and then opens the sheet itself.
        ASSERT_EQ(runScript(c.name,
                            "now 2024-03-12 15:00:00\nsnap told\nok\nkey Enter\n"
                                + sessionscript::open(sessionscript::MenuLine::Registration) + "snap sheet\nkey Esc\n"),
                  0);
        EXPECT_NE(snap(c.name, "told").find(c.told), std::string::npos) << snap(c.name, "told");
        // The sheet was opened and left with Esc, which normally saves. Players that could not be
        // looked up must not be written back as empty places.
        EXPECT_EQ(readFile(data() / "INS103"), registrations) << "registrations kept byte for byte";
        EXPECT_EQ(fs::exists(data() / "fil.007.001"), c.copyKept);
    }
}

// F3 prints first and gives print001.pdf with club numbers in brackets; F9 gives print002.pdf with
// strengths in the same place.
TEST_F(RegistrationRun, RegistrationListIsPrintedWithNumbersOrStrengths)
{
    ASSERT_EQ(run("printed",
                  "type 12\nkey Enter\ntype 7\nkey Enter\ntype 55\nkey Enter\ntype 9\nkey Enter\n"
                  "key F3\nkey F9\n"),
              0);
    // The page read back: the heading, then table 1's two lines.
    const std::string numbers = pdfText("print001.pdf");
    // The first two players typed, 12 and 7, form the NS pair and the next two, 55 and 9, the EO
    // pair. A printed line sets one of each side by side, hence 12 with 55 and then 7 with 9.
    EXPECT_TRUE(std::regex_search(numbers, std::regex("12/03/2024 +mardi A\\.M\\. +SECTION : 1\n"))) << numbers;
    EXPECT_TRUE(std::regex_search(numbers,
                                  std::regex("01 NS +JOUEUR012 Jean +\\[0012\\] +NC +EO +JOUEUR055 Jean "
                                             "+\\[0055\\] +NC\n")))
        << numbers;
    EXPECT_TRUE(std::regex_search(numbers, std::regex("01 NS +JOUEUR007 Jean +\\[0007\\] .*\\[0009\\]"))) << numbers;
    const std::string strengths = pdfText("print002.pdf");
    // Strengths follow from the record numbers: 44 for record 12 and 45 for record 55.
    EXPECT_TRUE(std::regex_search(strengths, std::regex("JOUEUR012 Jean +\\[0044\\] .*JOUEUR055 Jean +\\[0045\\]")))
        << strengths;
}

TEST_F(RegistrationRun, PlayerTypedTwiceIsRefusedWithTheCriticalIcon)
{
    ASSERT_EQ(run("twice", "type 12\nkey Enter\ntype 12\nkey Enter\nsnap refused\nok\nsnap after\n"), 0);
    const std::string refused = snap("twice", "refused");
    // The degree sign is matched as the single Latin-1 byte B0, not as the two bytes of UTF-8.
    EXPECT_NE(refused.find("NOM  DEJA  INSCRIT  EQUIPE  N\xB0 "), std::string::npos) << refused;
    EXPECT_NE(refused.find(", X\n"), std::string::npos); // the mark of an error, not a warning's "!"
    EXPECT_EQ(refused.find(", !\n"), std::string::npos);
}

TEST_F(RegistrationRun, PauseAndF10SaveToo)
{
    // Pause saves and stays: the run ends on the sheet.
    ASSERT_EQ(run("paused", "type 12\nkey Enter\nkey Pause\nsnap sheet\n"), 0);
    EXPECT_NE(snap("paused", "sheet").find("SEANCE  du"), std::string::npos);
    // Down passes the line already held by player 12. F10 then saves and leaves for the menu,
    // where Pause had stayed on the sheet.
    ASSERT_EQ(run("left", "key Down\ntype 55\nkey Enter\nkey F10\nsnap menu\n"), 0);
    EXPECT_NE(snap("left", "menu").find("Menu principal"), std::string::npos);
    // Player 12 could be saved only by Pause, since that run never left the sheet, and player 55
    // only by the second run.
    ASSERT_EQ(run("again", "snap sheet\n"), 0);
    const std::string sheet = snap("again", "sheet");
    EXPECT_NE(sheet.find("JOUEUR012 Jean"), std::string::npos);
    EXPECT_NE(sheet.find("JOUEUR055 Jean"), std::string::npos);
}

TEST_F(RegistrationRun, PrintScreenPrintsTheSheet)
{
    ASSERT_EQ(run("printed", "type 12\nkey Enter\nkey PrintScreen\n"), 0);
    EXPECT_TRUE(fs::exists(pdf() / "print001.pdf"));
}

// Players registered for the evening are found again after midnight through
// the date chooser: Alt+D, the day before, S for the evening.
TEST_F(RegistrationRun, TheEveningBeforeIsReachedAfterMidnight)
{
    // run() has opened the sheet at 15:00, so the clock is moved on and Alt+J pressed before
    // typing; otherwise the player would go to the afternoon session.
    ASSERT_EQ(run("evening", "now 2024-03-12 23:50:00\nkey Alt+J\ntype 12\nkey Enter\nkey Esc\n"), 0);
    ASSERT_EQ(run("night",
                  "now 2024-03-13 00:10:00\nkey Alt+J\nsnap today\nkey Alt+D\nsnap chooser\n"
                  "key Down\nkey S\nkey Enter\nsnap sheet\nkey Esc\n"),
              0);
    // At 00:10 Alt+J leads to Wednesday's session, where Tuesday evening's player must not appear.
    // "A.M." is the afternoon here, not the morning.
    EXPECT_EQ(snap("night", "today").find("JOUEUR012"), std::string::npos);
    EXPECT_NE(snap("night", "today").find("mercredi A.M."), std::string::npos);
    EXPECT_NE(snap("night", "chooser").find("REGLAGE DE LA DATE"), std::string::npos);
    const std::string sheet = snap("night", "sheet");
    EXPECT_NE(sheet.find("mardi SOIR"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("JOUEUR012"), std::string::npos) << sheet;
}
