#include "tests/support/clubrun.h"
#include "tests/support/custommovementfile.h"
#include "tests/support/shownbox.h"
#include "tests/support/sessionscript.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Tuesday evening 12/03/2024 (slot 4): section 1, 6 pairs over 3 rounds of
// 2 boards, played on the custom movement file "P 060302.001" (the 3-table
// Mitchell as a director draws it) with its 18 scores typed on the sheet.
class CustomMovementRun : public ClubRun
{
protected:
    using Boards = custommovementfile::Boards;
    static Boards threeTables() { return custommovementfile::threeTables(); }
    static std::string bytesOf(const Boards& boards) { return custommovementfile::bytesOf(boards); }

    std::filesystem::path movementFile() const { return data() / "P 060302.001"; }
    std::filesystem::path resFile() const { return data() / "RES104"; }
    void writeMovement(const std::string& bytes) const { std::ofstream(movementFile(), std::ios::binary) << bytes; }

    static std::string start()
    {
        return sessionscript::start("2024-03-12 20:30:00", sessionscript::Boxes::None,
                                    sessionscript::MenuLine::Session);
    }

    void SetUp() override
    {
        ClubRun::SetUp();
        writeMovement(bytesOf(threeTables()));
        static const int legal[] = {9, 11, 12, 13, 14, 15, 17, 18, 19, 21, 24};
        std::string script = start() + "key Down\ntype 6\nkey Down\ntype 3\nkey Down\ntype 2\n";
        for (int line = 4; line < 11; ++line)
            script += "key Down\n";
        script += "type U\nkey F10\nkey A\n";
        for (int n = 0; n < 18; ++n)
            script += "type " + std::to_string(legal[n % 11]) + "\nkey Enter\n";
        script += "key F10\nkey Esc\nkey Esc\n";
        ASSERT_EQ(run(script), 0);
        ASSERT_TRUE(std::filesystem::exists(resFile()));
        typed = readFile(resFile());
    }

    // From the start of a later run to the results menu, its line 2.
    static std::string toResults() { return start() + "key Enter\n"; }

    std::string typed; // the RES file once the scores are typed
};

TEST_F(CustomMovementRun, MissingMovementFileNeverOpensTheSheetNorCutsTheScores)
{
    std::filesystem::remove(movementFile());
    // The definition screen and the results menu load the section and say
    // the file is missing; line 3 says it again instead of opening the
    // sheet, and F10 then leaves nothing to save.
    ASSERT_EQ(run(start()
                  + "ok\nkey Enter\nok\nkey Down\ntype E\nsnap told\nok\nsnap after\nkey F10\nkey Esc\nok\n"
                    "key Esc\n"),
              0);
    EXPECT_NE(snap("told").find("FICHIER DE MOUVEMENT P 060302.001 NON DISPONIBLE"), std::string::npos) << snap("told");
    EXPECT_NE(snap("after").find("MENU RESULTATS"), std::string::npos) << snap("after");
    EXPECT_EQ(readFile(resFile()), typed);
}

TEST_F(CustomMovementRun, DamagedMovementFileIsToldAtTheResultsAndTheSheet)
{
    struct Row
    {
        const char* name;
        std::string bytes;
        const char* told;
    };
    Boards twice = threeTables();
    twice[1][1] = {2, 1}; // East-West pair 1 plays board 2 on lines 1 and 2
    const Row rows[] = {
        {"a pair plays a board twice", bytesOf(twice),
         "FICHIER DE MOUVEMENT P 060302.001 : ETUI 1, LA PAIRE 1 LE JOUE DEUX FOIS"},
        {"every byte 0xFF", std::string(72, '\xFF'),
         "FICHIER DE MOUVEMENT P 060302.001 : LA PAIRE 1 NE JOUE AUCUNE DONNE"},
        {"cut to 30 bytes", bytesOf(threeTables()).substr(0, 30), "FICHIER DE MOUVEMENT P 060302.001 : "},
        {"empty file", "", "FICHIER DE MOUVEMENT P 060302.001 : AUCUNE DONNE"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeMovement(row.bytes);
        // Line 2 "E": the results; line 3 "E": the sheet; each refused.
        ASSERT_EQ(run(toResults()
                      + "type E\nsnap results\nok\nkey Down\ntype E\nsnap sheet\nok\nsnap after\n"
                        "key F10\nkey Esc\nkey Esc\n"),
                  0);
        const std::string results = snap("results");
        EXPECT_NE(results.find("CALCUL DES RESULTATS IMPOSSIBLE"), std::string::npos) << results;
        EXPECT_NE(results.find(row.told), std::string::npos) << results;
        EXPECT_NE(snap("sheet").find(row.told), std::string::npos) << snap("sheet");
        EXPECT_NE(snap("after").find("MENU RESULTATS"), std::string::npos) << snap("after");
        EXPECT_EQ(readFile(resFile()), typed);
    }
}

// A movement file the program's user cannot read (the superuser's, mode
// 000, the program run as a plain user): the results and the sheet say why
// in French, never in the system's words.
TEST_F(CustomMovementRun, AMovementFileTheProgramCannotReadIsToldInFrench)
{
    constexpr uid_t plainUser = 65534;
    if (::geteuid() != 0 || std::system("command -v setpriv >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs the superuser, to leave a file the program's user cannot read, and setpriv";
    std::filesystem::create_directories(out());
    for (const std::filesystem::path& root : {m_root, data(), out()}) {
        (void)::chown(root.c_str(), plainUser, plainUser);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            (void)::lchown(entry.path().c_str(), plainUser, plainUser);
    }
    (void)::chown(movementFile().c_str(), 0, 0);
    std::filesystem::permissions(movementFile(), std::filesystem::perms::none);
    std::ofstream(m_root / "script.txt", std::ios::binary) << toResults()
            + "type E\nsnap results\nok\nkey Down\ntype E\nsnap sheet\nok\nsnap after\n"
              "key F10\nkey Esc\nkey Esc\n";
    (void)::chown((m_root / "script.txt").c_str(), plainUser, plainUser);
    const std::string command = "setpriv --reuid=" + std::to_string(plainUser) + " --regid=" + std::to_string(plainUser)
        + " --clear-groups '" + BRIDGECLUB_SCRIPT_EXE + "' --dir '" + data().string() + "' --script '"
        + (m_root / "script.txt").string() + "' --out '" + out().string() + "' --screen 1024x768 >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (const char* name : {"results", "sheet"}) {
        SCOPED_TRACE(name);
        const std::string told = snap(name);
        EXPECT_NE(told.find("ACCES REFUSE : P 060302.001"), std::string::npos) << told;
        EXPECT_EQ(told.find("denied"), std::string::npos) << told;
    }
    EXPECT_NE(snap("after").find("MENU RESULTATS"), std::string::npos) << snap("after");
    EXPECT_EQ(readFile(resFile()), typed);
}

TEST_F(CustomMovementRun, EditingTheMovementUnderTypedScoresAsksFirst)
{
    const std::string drawn = readFile(movementFile());
    // Line 11 "M" opens the editor; on board 2 the East-West pairs of lines
    // 1 and 2 are swapped: the scores typed on those two lines would change
    // pair. Non leaves the file as drawn and the scores as typed.
    std::string script = start() + "key Down\n";
    for (int line = 2; line < 11; ++line)
        script += "key Down\n";
    script += "type M\nkey PgDn\nkey Enter\ntype 3\nkey Enter\nkey Enter\ntype 1\nkey Esc\nsnap asked\nno\nkey Esc\n";
    ASSERT_EQ(run(script), 0);
    EXPECT_NE(
        shownText(snap("asked")).find("SECTION 1 : 0 SCORES SERONT SUPPRIMES, 2 CHANGERONT DE PAIRE : CONFIRMER O/N"),
        std::string::npos)
        << snap("asked");
    EXPECT_EQ(readFile(movementFile()), drawn);
    EXPECT_EQ(readFile(resFile()), typed);
}

// The editor's A erases the file at once: over typed scores it asks the
// save's question after its own, and Non leaves the file as drawn.
TEST_F(CustomMovementRun, ErasingTheMovementUnderTypedScoresAsksFirst)
{
    const std::string drawn = readFile(movementFile());
    std::string script = start();
    for (int line = 1; line < 11; ++line)
        script += "key Down\n";
    ASSERT_EQ(run(script + "type M\nkey A\nyes\nsnap asked\nno\nkey Esc\nkey Esc\nkey Esc\n"), 0);
    EXPECT_NE(
        shownText(snap("asked")).find("SECTION 1 : 18 SCORES SERONT SUPPRIMES, 0 CHANGERONT DE PAIRE : CONFIRMER O/N"),
        std::string::npos)
        << snap("asked");
    EXPECT_EQ(readFile(movementFile()), drawn);
    EXPECT_EQ(readFile(resFile()), typed);
}

// The score rows of the section's cell (row 11 on): what a definition
// change that keeps the scores must leave as it was.
std::string scoreRows(const std::string& res)
{
    return res.size() > 11 * 240 ? res.substr(11 * 240) : std::string();
}

// The same evening's section 1 typed on a custom movement file: the
// Mitchell of 6 pairs above (18 scores), or a Howell of 8 pairs, 7 rounds
// of 2 boards, whose file the editor drew from the built-in Howell (56
// scores).
struct Evening
{
    const char* name;
    bool howell;
    const char* file;
    int scores;
};

// The evening is named in the test list and in a failure, not dumped byte
// by byte (its pointers change from run to run).
void PrintTo(const Evening& evening, std::ostream* out)
{
    *out << evening.name << " (" << evening.file << ", " << evening.scores << " scores)";
}

class UnreadableMovementRun : public CustomMovementRun, public ::testing::WithParamInterface<Evening>
{
protected:
    void SetUp() override
    {
        if (!GetParam().howell) {
            CustomMovementRun::SetUp();
            return;
        }
        ClubRun::SetUp();
        static const int legal[] = {9, 11, 12, 13, 14, 15, 17, 18, 19, 21, 24};
        // Lines 3 to 7, then down to line 11: "M", N and Echap draw the
        // file, "U" and F10 open the sheet.
        const std::string howell = "key Down\ntype 8\nkey Down\ntype 7\nkey Down\ntype 2\nkey Down\nkey Down\n"
                                   "type H\nkey Down\nkey Down\nkey Down\nkey Down\n";
        std::string script = start() + howell + "type M\nkey N\nkey Esc\n" + howell + "type U\nkey F10\nkey A\n";
        for (int n = 0; n < 56; ++n)
            script += "type " + std::to_string(legal[n % 11]) + "\nkey Enter\n";
        script += "key F10\nkey Esc\nkey Esc\n";
        ASSERT_EQ(run(script), 0);
        ASSERT_TRUE(std::filesystem::exists(file()));
        typed = readFile(resFile());
    }

    std::filesystem::path file() const { return data() / GetParam().file; }

    // The file gone (removed, or left empty by a failed copy): the scores
    // are on disk but no movement places them. Returns the keys that
    // close the loader's box when a load tells the missing file.
    std::string makeUnreadable(bool removed) const
    {
        if (removed) {
            std::filesystem::remove(file());
            return "ok\n";
        }
        std::ofstream(file(), std::ios::binary).flush();
        return "";
    }

    std::string unreadable(bool removed) const
    {
        return "FICHIER DE MOUVEMENT " + std::string(GetParam().file)
            + (removed ? " NON DISPONIBLE" : " : AUCUNE DONNE");
    }

    // The four lines of the question, the first after `prefix`.
    void expectAsked(const std::string& shown, bool removed, const std::string& prefix = "") const
    {
        const std::string count = std::to_string(GetParam().scores);
        for (const std::string& line :
             {prefix + "LES " + count + " SCORES SAISIS L'ONT ETE SUR UN MOUVEMENT ILLISIBLE :", unreadable(removed),
              "0 SCORES SERONT SUPPRIMES, " + count + " RESTERONT SUR DES PAIRES NON VERIFIABLES",
              std::string("CONFIRMER O/N")}) {
            EXPECT_NE(shown.find(", " + line + "\n"), std::string::npos) << line << " not in\n" << shown;
        }
    }

    void expectFileAsItWas(bool removed) const
    {
        if (removed)
            EXPECT_FALSE(std::filesystem::exists(file()));
        else
            EXPECT_EQ(readFile(file()), "");
    }
};

INSTANTIATE_TEST_SUITE_P(Evenings, UnreadableMovementRun,
                         ::testing::Values(Evening{"Mitchell", false, "P 060302.001", 18},
                                           Evening{"Howell", true, "PH080702.001", 56}),
                         [](const ::testing::TestParamInfo<Evening>& info) { return std::string(info.param.name); });

TEST_P(UnreadableMovementRun, DefinitionChangeAsks)
{
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "file removed" : "file of 0 bytes");
        std::filesystem::remove(data() / "RES104.001");
        std::filesystem::copy_file(resFile(), data() / "RES104.kept",
                                   std::filesystem::copy_options::overwrite_existing);
        const std::string told = makeUnreadable(removed);
        // Line 11 "A": the built-in movement of the same shape, which plays
        // every line the scores were typed on.
        std::string change = start() + told;
        for (int line = 1; line < 11; ++line)
            change += "key Down\n";
        change += "type A\nkey F10\n" + told + "snap asked\n";

        ASSERT_EQ(run(change + "no\n" + told + "key Esc\nkey Esc\n"), 0);
        expectAsked(snap("asked"), removed);
        EXPECT_EQ(readFile(resFile()), typed);
        EXPECT_FALSE(std::filesystem::exists(data() / "RES104.001"));

        // Oui: the change goes through, with a copy kept, and the scores
        // stay on the lines the new movement plays.
        ASSERT_EQ(run(change + "yes\nkey F10\nkey Esc\nkey Esc\nkey Esc\n"), 0);
        EXPECT_EQ(readFile(data() / "RES104.001"), typed);
        EXPECT_EQ(scoreRows(readFile(resFile())), scoreRows(typed));
        EXPECT_NE(readFile(resFile()), typed) << "the definition was not changed";
        std::filesystem::rename(data() / "RES104.kept", resFile());
    }
}

TEST_P(UnreadableMovementRun, EditorNeverWritesOverTheScoresUnasked)
{
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "file removed" : "file of 0 bytes");
        const std::string told = makeUnreadable(removed);
        std::string editor = start() + told;
        for (int line = 1; line < 11; ++line)
            editor += "key Down\n";
        editor += "type M\n";

        // Echap at once: nothing loaded, nothing changed, nothing written.
        ASSERT_EQ(run(editor + "key Esc\n" + told + "snap left\nkey Esc\nkey Esc\n"), 0);
        EXPECT_NE(snap("left").find("NUMERO DE SECTION"), std::string::npos) << snap("left");
        expectFileAsItWas(removed);
        EXPECT_EQ(readFile(resFile()), typed);

        // N builds the built-in movement; Echap asks over the scores, and
        // Non keeps the file and the scores as they were.
        ASSERT_EQ(run(editor + "key N\nkey Esc\n" + told + "snap asked\nno\n" + told + "key Esc\nkey Esc\n"), 0);
        expectAsked(snap("asked"), removed, "SECTION 1 : ");
        expectFileAsItWas(removed);
        EXPECT_EQ(readFile(resFile()), typed);
    }
}

// 72 bytes that change from one to the next as random ones do (always the
// same: the test reads the same file each run).
std::string scrambledBytes()
{
    std::string bytes;
    std::uint32_t state = 12345;
    for (int i = 0; i < 72; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>((state >> 16) & 0xFF);
    }
    return bytes;
}

// A custom movement file that reads some boards but that the movement check
// refuses, as the results refuse it, is unreadable for the definition change
// and the editor too: they ask the unreadable question, its second line the
// check's own message, counting every score typed on the section; Non
// leaves the file and the section's cell byte for byte.
TEST_F(CustomMovementRun, AFileTheResultsRefuseIsUnreadableForTheChangeAndTheEditor)
{
    Boards eightPairs = threeTables();
    for (auto& lines : eightPairs)
        for (auto& [ns, ew] : lines)
            ew = ew == 3 ? 4 : ew; // East-West pair 4 of a section of 3
    const struct
    {
        const char* name;
        std::string bytes;
        const char* reason;
    } rows[] = {
        {"72 bytes of A", std::string(72, 'A'), "FICHIER DE MOUVEMENT P 060302.001 : LA PAIRE 1 NE JOUE AUCUNE DONNE"},
        {"random bytes", scrambledBytes(), "FICHIER DE MOUVEMENT P 060302.001 : "},
        {"cut to 70 bytes", bytesOf(threeTables()).substr(0, 70), "FICHIER DE MOUVEMENT P 060302.001 : "},
        {"cut to 48 bytes", bytesOf(threeTables()).substr(0, 48), "FICHIER DE MOUVEMENT P 060302.001 : "},
        {"drawn for 8 pairs", bytesOf(eightPairs), "FICHIER DE MOUVEMENT P 060302.001 : "},
    };
    std::string toLine11;
    for (int line = 1; line < 11; ++line)
        toLine11 += "key Down\n";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        writeMovement(row.bytes);
        // What the results say of the file: the check's message.
        ASSERT_EQ(run(toResults() + "type E\nsnap results\nok\nkey Down\ntype E\nok\nkey F10\nkey Esc\nkey Esc\n"), 0);
        const std::string results = snap("results");
        ASSERT_NE(results.find("CALCUL DES RESULTATS IMPOSSIBLE"), std::string::npos) << results;
        const std::size_t at = results.find(row.reason);
        ASSERT_NE(at, std::string::npos) << results;
        const std::string reason = results.substr(at, results.find('\n', at) - at);

        // Line 11 "A" and F10: the built-in movement of the same shape.
        ASSERT_EQ(run(start() + toLine11 + "type A\nkey F10\nsnap change\nno\nkey Esc\nkey Esc\n"), 0);
        // Line 11 "M", N and Echap: the editor's save of the built-in one.
        ASSERT_EQ(run(start() + toLine11 + "type M\nkey N\nkey Esc\nsnap editor\nno\nkey Esc\nkey Esc\n"), 0);
        for (const auto& [shot, prefix] : {std::pair{"change", ""}, std::pair{"editor", "SECTION 1 : "}}) {
            SCOPED_TRACE(shot);
            const std::string asked = snap(shot);
            for (const std::string& line :
                 {std::string(prefix) + "LES 18 SCORES SAISIS L'ONT ETE SUR UN MOUVEMENT ILLISIBLE :", reason,
                  std::string("0 SCORES SERONT SUPPRIMES, 18 RESTERONT SUR DES PAIRES NON VERIFIABLES")})
                EXPECT_NE(asked.find(line), std::string::npos) << line << " not in\n" << asked;
        }
        EXPECT_EQ(readFile(movementFile()), row.bytes);
        EXPECT_EQ(readFile(resFile()), typed);
    }
}

// Over a file the check refuses, the unreadable question counts every score
// typed on the section, not those the damaged movement happens to place,
// and Oui leaves the scores it said: all 18, on the lines the new movement
// plays.
TEST_F(CustomMovementRun, TheUnreadableQuestionCountsEveryTypedScore)
{
    writeMovement(bytesOf(threeTables()).substr(0, 48));
    std::string change = start();
    for (int line = 1; line < 11; ++line)
        change += "key Down\n";
    change += "type A\nkey F10\nsnap asked\n";
    ASSERT_EQ(run(change + "yes\nkey F10\nkey Esc\nkey Esc\nkey Esc\n"), 0);
    const std::string asked = snap("asked");
    for (const char* line : {"LES 18 SCORES SAISIS L'ONT ETE SUR UN MOUVEMENT ILLISIBLE :",
                             "0 SCORES SERONT SUPPRIMES, 18 RESTERONT SUR DES PAIRES NON VERIFIABLES"})
        EXPECT_NE(asked.find(line), std::string::npos) << line << " not in\n" << asked;
    EXPECT_EQ(readFile(data() / "RES104.001"), typed);
    EXPECT_EQ(scoreRows(readFile(resFile())), scoreRows(typed));
}

// The editor opened for a shape typed on the definition screen (a Howell
// of 8 pairs over the stored Mitchell of 6) draws a file the stored
// section does not play: leaving it asks nothing, and the definition
// change asks at F10.
TEST_F(CustomMovementRun, EditorForANewShapeLeavesTheQuestionToF10)
{
    const std::string drawn = readFile(movementFile());
    // Lines 3 to 7, then down to line 11.
    const std::string howell = "key Down\ntype 8\nkey Down\ntype 7\nkey Down\ntype 2\nkey Down\nkey Down\ntype H\n"
                               "key Down\nkey Down\nkey Down\nkey Down\n";
    // Echap at once, then N and Echap: the Howell's file is written unasked.
    ASSERT_EQ(run(start() + howell + "type M\nkey Esc\nsnap once\n" + howell + "type M\nkey N\nkey Esc\nsnap saved\n"
                  + howell + "type A\nkey F10\nsnap asked\nno\nkey Esc\nkey Esc\n"),
              0);
    EXPECT_NE(snap("once").find("NUMERO DE SECTION"), std::string::npos) << snap("once");
    EXPECT_NE(snap("saved").find("NUMERO DE SECTION"), std::string::npos) << snap("saved");
    EXPECT_EQ(snap("saved").find("CONFIRMER"), std::string::npos) << snap("saved");
    EXPECT_EQ(readFile(data() / "PH080702.001").size(), 14u * 4u * 4u); // 14 boards of 4 lines
    EXPECT_NE(snap("asked").find("0 SCORES SERONT SUPPRIMES, 18 CHANGERONT DE PAIRE : CONFIRMER O/N"),
              std::string::npos)
        << snap("asked");
    EXPECT_EQ(readFile(movementFile()), drawn);
    EXPECT_EQ(readFile(resFile()), typed);
}

// Section 2 of the same evening, 6 pairs over 3 rounds of 2 boards: on
// the built-in Mitchell, or on a file of its own ("P 060302.002") where the
// North-South pairs are renumbered, so that its scores rank otherwise than
// on section 1's movement.
class SwappedSectionsRun : public CustomMovementRun
{
protected:
    std::filesystem::path secondFile() const { return data() / "P 060302.002"; }

    void defineSecond(bool custom)
    {
        if (custom) {
            Boards renumbered = threeTables();
            for (auto& lines : renumbered)
                for (auto& [ns, ew] : lines)
                    ns = ns % 3 + 1;
            std::ofstream(secondFile(), std::ios::binary) << bytesOf(renumbered);
        }
        static const int legal[] = {9, 11, 12, 13, 14, 15, 17, 18, 19, 21, 24};
        std::string script
            = start() + "key Up\ntype 2\nkey Enter\nkey Down\ntype 6\nkey Down\ntype 3\nkey Down\ntype 2\n";
        for (int line = 4; line < 11; ++line)
            script += "key Down\n";
        script += custom ? "type U\n" : "type A\n";
        script += "key F10\nkey A\n";
        for (int n = 0; n < 18; ++n)
            script += "type " + std::to_string(legal[(n + 4) % 11]) + "\nkey Enter\n";
        script += "key F10\nkey Esc\nkey Esc\n";
        ASSERT_EQ(run(script), 0);
        ASSERT_TRUE(std::filesystem::exists(data() / "RES204"));
    }

    // The ranking lines of one section (of a marathon round, or none)
    // computed alone, its number left out.
    std::vector<std::string> ranking(int section, int round = 0)
    {
        std::filesystem::remove(data() / "AFFICH");
        EXPECT_EQ(run(start() + marathonRound(round) + "key Enter\nkey Up\ntype " + std::to_string(section)
                      + "S\nkey Enter\ntype E\nkey Esc\nkey Esc\nkey Esc\n"),
                  0);
        std::vector<std::string> lines;
        std::istringstream spool(readFile(data() / "AFFICH"));
        const std::string mark = " S" + std::to_string(section) + " ";
        for (std::string line; std::getline(spool, line);) {
            const std::size_t at = line.find(mark);
            if (at != std::string::npos
                && (line.find("NS" + mark) != std::string::npos || line.find("EO" + mark) != std::string::npos))
                lines.push_back(line.replace(at, mark.size(), " S? "));
        }
        EXPECT_FALSE(lines.empty()) << "section " << section << " not ranked";
        return lines;
    }

    // Results menu line 8, "I": sections 1 and 2 exchanged.
    int swap() { return run(toResults() + swapKeys("1", "2") + "key Esc\nkey Esc\n"); }

    // The swap screen's lines: the first section and its marathon round,
    // the second and its round; a blank is left untyped.
    static std::string swapKeys(const std::string& first, const std::string& second, const std::string& round = "")
    {
        std::string keys;
        for (int line = 2; line < 8; ++line)
            keys += "key Down\n";
        keys += "type I\n";
        keys += first.empty() ? "" : "type " + first + "\n";
        keys += "key Down\n";
        keys += round.empty() ? "" : "type " + round + "\n";
        keys += "key Down\n";
        keys += second.empty() ? "" : "type " + second + "\n";
        keys += round.empty() ? "" : "key Down\ntype " + round + "\n";
        return keys + "key F10\n";
    }

    // On the definition screen's line 2: the marathon round typed on its
    // line, which takes the prompt back to line 2; nothing for round 0.
    static std::string marathonRound(int round)
    {
        if (round == 0)
            return "";
        std::string keys;
        for (int line = 2; line < 10; ++line)
            keys += "key Down\n";
        return keys + "type " + std::to_string(round) + "\n";
    }

    // Every file of the data folder but the spool and the points the
    // rankings wrote.
    std::map<std::string, std::string> folder() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(data())) {
            const std::string name = entry.path().filename().string();
            if (name != "AFFICH" && name != "EXPE04" && name != "XCH04")
                files[name] = readFile(entry.path());
        }
        return files;
    }
};

TEST_F(SwappedSectionsRun, TheMovementFileGoesWithItsSection)
{
    for (const bool secondCustom : {false, true}) {
        SCOPED_TRACE(secondCustom ? "two custom sections" : "a custom section and a built-in one");
        std::filesystem::remove(secondFile());
        defineSecond(secondCustom);
        const std::vector<std::string> first = ranking(1);
        const std::vector<std::string> second = ranking(2);
        if (secondCustom) {
            EXPECT_NE(first, second) << "the two movements rank alike: the test shows nothing";
        }
        const std::map<std::string, std::string> before = folder();

        ASSERT_EQ(swap(), 0);
        EXPECT_TRUE(std::filesystem::exists(data() / "P 060302.002"));
        EXPECT_EQ(std::filesystem::exists(data() / "P 060302.001"), secondCustom);
        EXPECT_EQ(ranking(1), second);
        EXPECT_EQ(ranking(2), first);

        ASSERT_EQ(swap(), 0);
        EXPECT_TRUE(folder() == before) << "a second swap does not give every file back";
    }
}

// A swap the session cannot have is refused with its reason, and nothing
// is written; a section typed under a missing number still moves there.
TEST_F(SwappedSectionsRun, ASwapOfNoRealPairOfSectionsIsRefusedAndWritesNothing)
{
    defineSecond(false);
    const std::map<std::string, std::string> before = folder();
    const struct
    {
        const char* first;
        const char* second;
        const char* told;
    } rows[] = {
        {"1", "1", "SECTION 1 INDIQUEE DEUX FOIS"},
        {"0", "2", "SECTION 0 : LES SECTIONS SONT NUMEROTEES A PARTIR DE 1"},
        {"", "2", "INDIQUEZ LA 1ERE SECTION A PERMUTER"},
        {"1", "", "INDIQUEZ LA 2EME SECTION A PERMUTER"},
        {"X", "2", "SECTION X : CE N'EST PAS UN NUMERO DE SECTION"},
        {"1", "9", "SECTION 9 : LES OPTIONS PREVOIENT 5 SECTIONS AU PLUS"},
        // Two digits are shown and used as typed, never their last alone.
        {"24", "13", "SECTION 24 : LES OPTIONS PREVOIENT 5 SECTIONS AU PLUS"},
        {"12", "3", "SECTION 12 : LES OPTIONS PREVOIENT 5 SECTIONS AU PLUS"},
        {"2", "-1", "SECTION -1 : CE N'EST PAS UN NUMERO DE SECTION"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.first) + " with " + row.second);
        ASSERT_EQ(run(toResults() + swapKeys(row.first, row.second) + "snap told\nok\nkey Esc\nkey Esc\nkey Esc\n"), 0);
        const std::string told = snap("told");
        EXPECT_NE(told.find("INVERSION DES SECTIONS REFUSEE"), std::string::npos) << told;
        EXPECT_NE(told.find(row.told), std::string::npos) << told;
        EXPECT_TRUE(folder() == before);
    }

    // Section 3 holds nothing: section 1 moves there, and back.
    ASSERT_EQ(run(toResults() + swapKeys("1", "3") + "key Esc\nkey Esc\n"), 0);
    EXPECT_FALSE(std::filesystem::exists(movementFile()));
    EXPECT_TRUE(std::filesystem::exists(data() / "P 060302.003"));
    ASSERT_EQ(run(toResults() + swapKeys("3", "1") + "key Esc\nkey Esc\n"), 0);
    EXPECT_EQ(readFile(movementFile()), before.at("P 060302.001"));
    EXPECT_EQ(scoreRows(readFile(resFile())), scoreRows(typed));
}

// A custom file's name has the section's number and shape but no marathon
// round: in a marathon whose rounds 1 and 2 both play sections 1 and 2 on
// their own files, swapping round 1's sections renames the files round 2
// plays. The swap asks first, naming round 2's sections: Non writes
// nothing and round 2 ranks as before; Oui swaps round 1's sections.
TEST_F(SwappedSectionsRun, ASwapAsksBeforeMovingTheFileOfAnotherMarathonRound)
{
    defineSecond(true);
    // The two sections made rounds 1 and 2 of the evening's marathon.
    for (const char* round : {"1", "2"})
        for (const char* section : {"1", "2"})
            std::filesystem::copy_file(data() / ("RES" + std::string(section) + "04"),
                                       data() / ("RES" + std::string(round) + section + "04"));
    std::filesystem::remove(data() / "RES104");
    std::filesystem::remove(data() / "RES204");
    const std::vector<std::string> roundTwo[] = {ranking(1, 2), ranking(2, 2)};
    ASSERT_NE(roundTwo[0], roundTwo[1]) << "the two movements rank alike: the test shows nothing";
    const std::vector<std::string> roundOne[] = {ranking(1, 1), ranking(2, 1)};
    const std::map<std::string, std::string> before = folder();

    ASSERT_EQ(run(toResults() + swapKeys("1", "2", "1") + "snap asked\nno\nkey Esc\nkey Esc\n"), 0);
    const std::string asked = snap("asked");
    for (const char* line : {"L'INVERSION RENOMME DES FICHIERS QUE D'AUTRES SECTIONS JOUENT :",
                             "SECTION 1 (TOUR 2) : FICHIER DE MOUVEMENT P 060302.001",
                             "SECTION 2 (TOUR 2) : FICHIER DE MOUVEMENT P 060302.002",
                             "CES SECTIONS CHANGERONT DE MOUVEMENT : CONFIRMER O/N"})
        EXPECT_NE(asked.find(line), std::string::npos) << line << " not in\n" << asked;
    EXPECT_TRUE(folder() == before) << "Non wrote a file";
    EXPECT_EQ(ranking(1, 2), roundTwo[0]);
    EXPECT_EQ(ranking(2, 2), roundTwo[1]);

    ASSERT_EQ(run(toResults() + swapKeys("1", "2", "1") + "yes\nkey Esc\nkey Esc\n"), 0);
    EXPECT_EQ(ranking(1, 1), roundOne[1]);
    EXPECT_EQ(ranking(2, 1), roundOne[0]);
}

// A section whose movement file is missing holds its scores on disk only:
// moved under the other number they would be lost. The swap is refused,
// naming the file, and nothing is written.
TEST_F(SwappedSectionsRun, ASwapOfASectionWhoseMovementCannotBeReadIsRefused)
{
    defineSecond(false);
    std::filesystem::remove(movementFile());
    const std::map<std::string, std::string> before = folder();
    // The definition screen, the results menu and the swap's load each tell
    // the missing file.
    ASSERT_EQ(run(start() + "ok\nkey Enter\nok\n" + swapKeys("1", "2") + "ok\nsnap told\nok\nkey Esc\nkey Esc\n"
                  + "key Esc\n"),
              0);
    const std::string told = snap("told");
    EXPECT_NE(told.find("INVERSION DES SECTIONS REFUSEE"), std::string::npos) << told;
    EXPECT_NE(told.find("SECTION 1 : FICHIER DE MOUVEMENT P 060302.001 NON DISPONIBLE"), std::string::npos) << told;
    EXPECT_TRUE(folder() == before);
}

} // namespace
