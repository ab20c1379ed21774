/*
 * Runs a hand-computed three-table session from its score fixture through calculation, ranking and
 * printing, then checks the AFFICH spool, the XCH challenge file, the printer's pages and the flag
 * that marks the session as recorded. The stages hand their results to one another through the
 * state:: globals, so they have to run in the order computeAndPrint gives. The fixture fills those
 * globals, stands in for the player lookup and counts the runs of one recording step. Tests then
 * change an input before a stage, or a result between two stages, and look at what was printed and
 * what was recorded.
 */
#include "scoring/output/impriresultats.h"

#include "scoring/compute/matchpoints.h"
#include "scoring/compute/ranking.h"
#include "scoring/compute/resultsstate.h"

#include "core/session/dates.h"
#include "core/session/pointsrows.h"
#include "core/session/sectionstate.h"
#include "core/session/sessionfiles.h"
#include "core/reports/spool.h"
#include "shell/startup.h"
#include "core/options/optionfields.h"
#include "core/options/optionsfile.h"
#include "platform/files/numberedfile.h"
#include "platform/print/printer.h"
#include "platform/ui/form.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/script.h"

#include "tests/scoring/sessionarrays.h"
#include "tests/support/scriptedscreen.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Binary mode keeps carriage returns and the bytes of the XCH records as they are on disk. A file
// that cannot be opened gives an empty string, so callers check a size or a line count before they
// trust an offset.
std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Drops one trailing carriage return per line, so that text with either line ending compares equal
// to the expected lines. A newline at the very end of the text adds no empty line.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// Strips spaces and no other blanks. The test for npos is needed because substr would throw on a
// field made up of blanks, such as the points of a pair that earned none.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The columns of a ranking line that the readers of the spool take.
std::string rankingColumns(const std::string& line)
{
    // Offsets count from 0, and the result lists rank, value, pair, direction, section and points,
    // in the order of the expected fixture lines. A line for rank 1 with 54.32, pair 07 NS,
    // section 2 and 41 points becomes "1,54.32,07,NS,2,41". The points are cut from three columns,
    // so this suits totals below 1000. The line must be long enough for the last offset, which
    // rankingLines makes sure of.
    return trimmed(line.substr(1, 3)) + "," + trimmed(line.substr(5, 8)) + "," + line.substr(69, 2) + ","
        + line.substr(72, 2) + "," + trimmed(line.substr(76, 2)) + "," + trimmed(line.substr(63, 3));
}

// Reads a little-endian 16-bit number at a position counted from 1, the way the session's own
// positions are. The bytes C9 16 give 201 + 22 * 256 = 5833, and F0 D8 give -10000.
std::int16_t int16At(const std::string& bytes, std::size_t position)
{
    // Without the cast a byte of 0x80 or more would be negative where char is signed, and the OR
    // below would then set the whole upper half of the result.
    const auto low = static_cast<unsigned char>(bytes[position - 1]);
    const auto high = static_cast<unsigned char>(bytes[position]);
    return static_cast<std::int16_t>(low | (high << 8));
}

// A hand-computed session loaded into the shared state, in a fresh data
// folder, with players named after their registration slot.
class Printout : public TempFolder
{
protected:
    void SetUp() override
    {
        // The base class goes first, so that what follows works in the fresh folder. The state::
        // objects are globals that outlive a test, hence the reset before any value is set.
        TempFolder::SetUp();
        sharedstate::resetScoring();

        divers::initdivers();
        state::datesseance.dateseance = "07/03/2004"; // a Sunday: afternoon slot 13
        state::datesseance.doublepas = 0;
        // Takes no arguments: the date and doublepas have to be in place before this call.
        divers::calculdate();
        state::definitionsection.lettremouvement = "M";
        state::definitionsection.nbtables = 3;
        state::definitionsection.nbeo = 3;
        state::definitionsection.nbdonnes = 3;
        state::fusion.maxlignes = 10;
        state::fusion.decalageligne = 3;
        state::fusion.decalagens = 3;
        state::fusion.decalageeo = 3;
        state::fusion.maxdonnes = 3;
        state::fusion.nbtablessection(1) = 3;
        state::fusion.nbeosection(1) = 3;
        state::fusion.mouvementsection(1) = "M";
        state::tableinscrits.inscrits.redim(1000);
        // Three tables of four players fill slots 1 to 12, and a slot holds its own number as the
        // player record. A record number read back from the XCH file therefore tells the slot
        // directly.
        for (int slot = 1; slot <= 12; ++slot) {
            state::tableinscrits.inscrits(slot) = slot;
        }
        loadScores();
        m_expeRuns = 0;
        // The first step counts its runs and reports success; the second is left empty. The count
        // lets a test tell a session that was recorded from one that was merely printed.
        principal::installRecordingSteps({[this] {
                                              ++m_expeRuns;
                                              return platform::Status{};
                                          },
                                          {}});
        principal::installPlayerLookup([](int record) {
            principal::PlayerInfo info;
            // Pads the name to 19 characters, the width of a name in a printed player block. For
            // record 12 that is 7 + 2 + 10 characters.
            info.nomjoueur
                = "JOUEUR " + std::to_string(record) + std::string(19 - 7 - std::to_string(record).size(), ' ');
            info.numlicence = std::to_string(1000000 + record);
            return info;
        });
    }

    void TearDown() override
    {
        // The counting step holds a pointer to this fixture, so it has to be replaced before the
        // fixture is destroyed; a later test would otherwise call into a dead object.
        principal::installRecordingSteps({});
        principal::installPlayerLookup({});
        TempFolder::TearDown();
    }

    // Replaces the movement, scores and results with freshly built arrays, which also discards
    // totals and ranks from an earlier run. It can be called again within a test to start over
    // from the fixture's scores.
    void loadScores()
    {
        // The arrays are sized by maxlignes, so SetUp sets that value before it loads the scores.
        SessionArrays s(state::fusion.maxlignes);
        std::istringstream in(readText(std::filesystem::path(BRIDGECLUB_FIXTURES) / "scoring/mitchell3/scores.txt"));
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            std::istringstream fields(line);
            int board = 0, l = 0, ns = 0, ew = 0, score = 0;
            fields >> board >> l >> ns >> ew >> score;
            s.play(board, l, ns, ew, score);
        }
        state::tablerencontres = s.movement;
        state::tablescores = s.scores;
        state::tableresultats = s.results;
    }

    // Computes, ranks and prints the session to the spool.
    platform::Status computeAndPrint()
    {
        // Each stage works on what the previous one left in the shared state. The checks are
        // EXPECT because ASSERT cannot be used in a function that returns a value; the last status
        // goes back to the test, which decides whether to stop.
        EXPECT_TRUE(calcul::calculmatch());
        EXPECT_TRUE(calcul::classement());
        EXPECT_TRUE(divers::ouvreaffich());
        return principal::impriresultats();
    }

    std::vector<std::string> rankingLines() const
    {
        std::vector<std::string> ranking;
        for (const std::string& line : linesOf(readText("AFFICH"))) {
            // The length is tested first, which keeps both line[4] and the column cuts in range.
            // Byte 248 in the fifth column follows the rank; the cast makes the comparison hold
            // where char is signed.
            if (line.size() >= 80 && line[4] == static_cast<char>(248)) {
                ranking.push_back(rankingColumns(line));
            }
        }
        return ranking;
    }

    // Back to 0 in SetUp; stays 0 as long as nothing is recorded.
    int m_expeRuns = 0;
};

} // namespace

TEST_F(Printout, HandComputedSessionRanksAndRecords)
{
    ASSERT_TRUE(computeAndPrint());
    std::vector<std::string> expected;
    for (const std::string& line :
         linesOf(readText(std::filesystem::path(BRIDGECLUB_FIXTURES) / "scoring/mitchell3/ranking.txt"))) {
        if (!line.empty() && line[0] != '#') {
            expected.push_back(line);
        }
    }
    EXPECT_EQ(rankingLines(), expected);
    EXPECT_EQ(state::spool.calculfait, 1);
    EXPECT_EQ(m_expeRuns, 1);
    // Expert points of every printed player, by registration slot.
    EXPECT_EQ(state::tableresultats.points(1), 100); // North-South pair 1
    EXPECT_EQ(state::tableresultats.points(8), 100); // East-West pair 2 (West)
    EXPECT_EQ(state::tableresultats.points(9), 0);   // North-South pair 3
    EXPECT_EQ(state::demarrage.licencesclassement(1), "1000001");

    // Challenge rows: record and value x 100, one row per player, then the
    // end marker, in the session's column of "XCH" + slot.
    const std::string xch = readText(lesfichiers::sessionFileName("XCH", state::seance.numseance));
    // Counted from 1. The first challenge row lies 960 bytes, four steps of 240, after the "OKOK"
    // mark that stands at posseance itself.
    const std::size_t first = static_cast<std::size_t>(state::datesseance.posseance) + 720 + 240;
    // Twelve player rows put the end marker at first + 2880. The extra 3 makes sure that the four
    // bytes of that last row exist before they are read.
    ASSERT_GE(xch.size(), first + 240 * 12 + 3);
    EXPECT_EQ(int16At(xch, first), 1);
    // The value follows the two bytes of the record number and is stored times 100: 58.33 becomes
    // 5833.
    EXPECT_EQ(int16At(xch, first + 2), 5833);
    EXPECT_EQ(int16At(xch, first + 240), 2);
    EXPECT_EQ(int16At(xch, first + 240 * 6), 7); // East-West pair 2: East
    EXPECT_EQ(int16At(xch, first + 240 * 12), 12345);
    EXPECT_EQ(xch.substr(static_cast<std::size_t>(state::datesseance.posseance) - 1, 4), "OKOK");

    // A second printout of the same results records nothing more.
    ASSERT_TRUE(divers::ouvreaffich());
    ASSERT_TRUE(principal::impriresultats());
    EXPECT_EQ(m_expeRuns, 1);
}

TEST_F(Printout, ASecondPrintoutPutsBackTheChallengeRows)
{
    ASSERT_TRUE(computeAndPrint());
    const std::string name = lesfichiers::sessionFileName("XCH", state::seance.numseance);
    const std::string recorded = readText(name);
    const std::size_t first = static_cast<std::size_t>(state::datesseance.posseance) + 720 + 240;
    ASSERT_GE(recorded.size(), first + 240 * 12 + 3);
    // Bytes changed behind the program's back before the second printout:
    // (offset from the first row, bytes).
    const struct
    {
        const char* name;
        // Offsets count from the first byte of the first challenge row. Within a row, bytes 0 and
        // 1 hold the record and bytes 2 and 3 the value.
        std::vector<std::pair<std::size_t, std::string>> edits;
    } rows[] = {
        {"nothing changed", {}},
        {"one value", {{240 * 3 + 2, "\x01\x02"}}},
        {"the first record and the last value", {{0, "\x09\x01"}, {240 * 11 + 2, "\x03\x04"}}},
        {"a byte between two rows is left as it is", {{240 * 4 + 100, "Z"}, {240 * 5, "\x07\x07"}}},
    };
    // The file is not restored between cases, while the expected text starts again from the first
    // recording. The case whose extra byte survives the printout therefore has to stay last.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string expected = recorded;
        {
            // Opening for both input and output keeps the existing content. The inner block closes
            // the stream, so the edits are on disk before the printout reads the file.
            std::fstream file(name, std::ios::binary | std::ios::in | std::ios::out);
            for (const auto& [offset, bytes] : row.edits) {
                file.seekp(static_cast<std::streamoff>(first - 1 + offset));
                file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                // Edits inside the four bytes of a row should be undone, so the expected text
                // leaves them out. Offset 722 is 2 within its row and is put back; offset 1060 is
                // 100 within its row, between two records, and the "Z" must remain.
                if ((offset % 240) >= 4)
                    expected.replace(first - 1 + offset, bytes.size(), bytes);
            }
        }
        ASSERT_TRUE(divers::ouvreaffich());
        ASSERT_TRUE(principal::impriresultats());
        EXPECT_EQ(readText(name), expected);
    }
}

TEST_F(Printout, AValueBeyondTheChallengeIsPrintedAndCounted)
{
    // A Patton whose first team totals 328.00 IMPs: more than a challenge
    // row holds (327.67).
    state::fusion.equipes = 1;
    // The totals are set by hand and calculmatch is not run, so classement ranks exactly these.
    // Times 100 the first is 32800, above the 32767 that a signed 16-bit value can hold.
    state::tableresultats.totalns(1) = 328;
    state::tableresultats.totalns(2) = -100;
    state::tableresultats.totalns(3) = -228;
    ASSERT_TRUE(calcul::classement());
    ASSERT_TRUE(divers::ouvreaffich());
    ASSERT_TRUE(principal::impriresultats());
    const std::vector<std::string> ranking = rankingLines();
    ASSERT_EQ(ranking.size(), 3u);
    EXPECT_EQ(ranking[0].substr(0, 9), "1,328.00,");
    EXPECT_EQ(ranking[2].substr(0, 10), "3,-228.00,");
    // The director is told of the one result left out.
    startScriptedScreen();
    // The steps are scripted before the call that shows the dialog: the first copies the text
    // while the form is on top, the second answers it.
    std::string told;
    platform::ui::script().call([&] { told = platform::ui::topForm()->dialogText(); });
    platform::ui::script().press(platform::ui::answer::Ok);
    principal::tellChallengeLeftOut();
    platform::ui::stopUi();
    // The dialog's text ends with one more newline than the text challengeLeftOutText returns.
    EXPECT_EQ(told, "1 RESULTAT TROP GRAND POUR LE CHALLENGE\nN'Y A PAS ETE ENREGISTRE\n");
    EXPECT_EQ(principal::challengeLeftOutText(1), "1 RESULTAT TROP GRAND POUR LE CHALLENGE\nN'Y A PAS ETE ENREGISTRE");
    EXPECT_EQ(principal::challengeLeftOutText(2),
              "2 RESULTATS TROP GRANDS POUR LE CHALLENGE\nN'Y ONT PAS ETE ENREGISTRES");

    // The challenge rows start with the second team (slots 5 to 8, -100.00),
    // all four of its players; the session is recorded as usual.
    const std::string xch = readText(lesfichiers::sessionFileName("XCH", state::seance.numseance));
    const std::size_t first = static_cast<std::size_t>(state::datesseance.posseance) + 720 + 240;
    // Two teams of four leave eight rows, so the end marker is in the ninth, at first + 1920.
    ASSERT_GE(xch.size(), first + 240 * 8 + 3);
    EXPECT_EQ(int16At(xch, first), 5);
    EXPECT_EQ(int16At(xch, first + 2), -10000);
    EXPECT_EQ(int16At(xch, first + 240 * 3), 8);
    EXPECT_EQ(int16At(xch, first + 240 * 3 + 2), -10000);
    EXPECT_EQ(int16At(xch, first + 240 * 8), 12345);
    EXPECT_EQ(state::spool.calculfait, 1);
}

TEST_F(Printout, PrintedHeadingCleansThePrefixAndFitsThePage)
{
    struct Row
    {
        const char* name;
        std::string prefix;
        std::string club;
        std::string heading; // as printed
        bool smaller;        // below 24 points
    };
    // The heading is prefix and club joined with nothing between, which is why the second club
    // starts with a space. That heading is 41 characters long and has to shrink; the first, 11
    // characters without its dropped prefix, keeps the full size.
    const Row rows[] = {
        {"a prefix the start-up drops", "CLUB\x01", "BRIDGE CLUB", "BRIDGE CLUB", false},
        {"a heading too wide for the page", "CERCLE DE BRIDGE", " DE LA VALLEE DE LA MARNE",
         "CERCLE DE BRIDGE DE LA VALLEE DE LA MARNE", true},
    };
    ASSERT_TRUE(options::createOptionsFile(123));
    ASSERT_TRUE(options::openOptionsFile(123));
    platform::print::Printer& printer = platform::print::printer();
    printer.setOutputMemoryOnly();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(options::writeText(options::field::prefixeclub, row.prefix));
        ASSERT_TRUE(options::writeText(options::field::nomclub, row.club));
        // The previous pass left computed results and a session marked as recorded. Reloading the
        // scores and clearing the flag makes this pass a first printout again.
        loadScores();
        state::spool.calculfait = 0;
        state::echangeprompt.lettre = "I";
        ASSERT_TRUE(computeAndPrint());
        ASSERT_FALSE(printer.pages().empty());
        const std::vector<platform::print::PrintedText>& texts = printer.pages().front().texts;
        // Looks for the whole heading as a single printed text, so a heading split in two would
        // not be found.
        const auto heading
            = std::find_if(texts.begin(), texts.end(), [&row](const auto& t) { return t.utf8 == row.heading; });
        ASSERT_NE(heading, texts.end());
        EXPECT_EQ(heading->fontSize < 24, row.smaller);
        EXPECT_TRUE(heading->bold);
        // Between the frame's two bars of its line.
        double left = -1;
        double right = -1;
        // Of a bar left of the heading the right edge counts, of a bar on its right the left edge:
        // together they bound the free space. A side without a bar stays at -1 and fails the
        // checks below.
        for (const platform::print::PrintedText& t : texts) {
            if (t.y == heading->y && t.utf8 == "\u2502") {
                (t.x < heading->x ? left : right) = t.x + (t.x < heading->x ? t.width : 0);
            }
        }
        ASSERT_GE(left, 0);
        ASSERT_GT(right, 0);
        EXPECT_GE(heading->x, left);
        EXPECT_LE(heading->x + heading->width, right);
        // texts and heading refer into the printer's pages, so the document is dropped after the
        // last use of either.
        printer.killDoc();
    }
    platform::files::fileTable()[options::fileNumber].close();
}

TEST_F(Printout, ARangeOfRoundsIsPrintedButNeverRecorded)
{
    state::menuresultats.calculpartiel = 1;
    ASSERT_TRUE(computeAndPrint());
    // Three North-South and three East-West pairs: the printout is complete even though nothing is
    // recorded.
    EXPECT_EQ(rankingLines().size(), 6u);
    EXPECT_EQ(state::spool.calculfait, 0);
    EXPECT_EQ(m_expeRuns, 0);
    EXPECT_FALSE(std::filesystem::exists(lesfichiers::sessionFileName("XCH", state::seance.numseance)));
}

TEST_F(Printout, AFailedPrintoutReturnsItsErrorAndWritesNoRanking)
{
    ASSERT_TRUE(calcul::calculmatch());
    ASSERT_TRUE(calcul::classement());
    // Set after classement, which would otherwise write its own ranks over it.
    state::tableresultats.rangns(2) = 500; // outside the totals
    ASSERT_TRUE(divers::ouvreaffich());
    EXPECT_FALSE(principal::impriresultats());
    // The rank in first position is still valid, so a count of 0 shows that not even the lines
    // ahead of the bad one reach the spool.
    EXPECT_EQ(rankingLines().size(), 0u);
    EXPECT_EQ(state::spool.calculfait, 0);
    EXPECT_EQ(m_expeRuns, 0);
}
