/*
 * Exercises the points files of a session. Its cell is a column of four-byte records, one per file
 * row: a marker, the year, the day and month, a header with code and pair count, then a number and
 * points for each player, closed by 12345 twice. ecriexpe, writeChallengeRows and removePointsRows
 * write such cells, while ecrimoyennes and litmoyennes handle the text files of averages kept per
 * round. These calls rely on shared state as well as on arguments, so the fixture resets it and
 * the tests fill the tables before calling. Byte positions count from 1.
 */
#include "core/session/pointsrows.h"

#include "core/session/challengerows.h"

#include "core/session/dates.h"
#include "core/players/playerstate.h"
#include "core/session/sectionstate.h"
#include "core/reports/reportfailure.h"
#include "core/session/sessioncells.h"
#include "core/session/sessionfiles.h"

#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"

#include "platform/files/numberedfile.h"
#include "platform/ui/form.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"
#include "platform/ui/script.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class PointsRows : public TempFolder
{
protected:
    // The reset comes before the tables are sized, so nothing carries over from an earlier test.
    // calculdate works from dateseance, which therefore has to be set first; the session number is
    // set last, here and wherever a test changes the date.
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetCore();
        state::tableinscrits.inscrits.redim(1000);
        state::tableresultats.points.redim(510);
        state::datesseance.dateseance = "15/12/2026";
        divers::calculdate();
        state::seance.numseance = 4; // the evening of the same day
    }

    static void writeText(const std::string& name, const std::string& text)
    {
        std::ofstream(name, std::ios::binary) << text;
    }
};

TEST_F(PointsRows, ExpertPointsGoOneRowPerPlayerInTwoYearRows)
{
    struct Row
    {
        const char* name;
        int coucou;
        int count;
        int lastRow;
    };
    // Players start at row 4, so 24 of them end at row 27. With the Coucou the pair count becomes
    // 13 and one more player is written, ending at row 28.
    const Row rows[] = {
        {"12 pairs", 0, 12, 27},
        {"Coucou event", 1, 13, 28},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        state::definitionsection.nbpaires = 12;
        state::fusion.coucou = row.coucou;
        for (int i = 1; i <= 24; ++i) {
            state::tableinscrits.inscrits(i) = 100 + i;
            state::tableresultats.points(i) = 10 * i;
        }
        // Slot 27 is filled in both runs but may appear only in the Coucou run: it lies past 2 x
        // 12 + 2 = 26 and within 2 x 13 + 2 = 28. Slots 25 and 26 stay empty and take no row.
        state::tableinscrits.inscrits(27) = 500; // the Coucou's slot
        state::tableresultats.points(27) = 7;
        state::tableinscrits.inscrits(29) = 600; // beyond every slot counted
        const int position = state::datesseance.posseance;
        ASSERT_TRUE(lesfichiers::ecriexpe().ok());
        // Position, session number and step must come back as they were, or the next file written
        // for this session would use the wrong rows.
        EXPECT_EQ(state::datesseance.posseance, position);
        EXPECT_EQ(state::seance.numseance, 4);
        EXPECT_EQ(state::datesseance.doublepas, 0);

        // 2026 is even: the cell sits in the second half of each 480-byte row.
        const std::string bytes = readRaw("EXPE04");
        // This gives 469, the position used as a literal in later tests. Row r of the cell is at
        // 469 + 480 x r.
        const int cell = 229 + 240;
        EXPECT_EQ(textIn(bytes, cell, 4), "OKOK");
        EXPECT_EQ(int16In(bytes, cell + 3 * 480 + 2), row.count);
        EXPECT_EQ(int16In(bytes, cell + 4 * 480), 101);
        EXPECT_EQ(int16In(bytes, cell + 4 * 480 + 2), 10);
        // Row 27 holds player 27 - 3 = 24: number 100 + 24 and points 10 x 24.
        EXPECT_EQ(int16In(bytes, cell + 27 * 480), 124);
        EXPECT_EQ(int16In(bytes, cell + 27 * 480 + 2), 240);
        if (row.coucou == 1) {
            EXPECT_EQ(int16In(bytes, cell + 28 * 480), 500);
        }
        // The end marker follows the last player directly. The second run writes over the first
        // one's file, so row 28 has to change from marker to player 500 and the marker move to row
        // 29.
        EXPECT_EQ(int16In(bytes, cell + (row.lastRow + 1) * 480), 12345);
        EXPECT_EQ(int16In(bytes, cell + (row.lastRow + 1) * 480 + 2), 12345);
        // The check on doublepas above does not stop the test, so this keeps a failure in one row
        // from spoiling the next.
        state::datesseance.doublepas = 0;
    }
}

TEST_F(PointsRows, EveryPlayerOfAMergeHasHisRow)
{
    // Two Mitchell sections of 13 pairs, 6 North-South tables and 7
    // East-West pairs each: 7 lines a section, the North-South seats of each
    // 7th line empty. Section 2's last East-West pair sits in slots 55 and
    // 56, past 2 x 26 + 2 = 54.
    state::definitionsection.nbpaires = 26;
    // 7 lines in each of 2 sections. A line takes four slots, two North-South then two East-West,
    // so a section spans 28 slots.
    state::fusion.decalageligne = 14;
    int players = 0;
    for (int slot = 1; slot <= 56; ++slot) {
        const int seat = (slot - 1) % 28; // 0-based seat within its section
        // The 7th line begins at seat 6 x 4 = 24, so 24 and 25 are its North-South seats. Leaving
        // them out gives 2 x 26 = 52 players.
        if (seat == 24 || seat == 25)
            continue;
        state::tableinscrits.inscrits(slot) = 100 + slot;
        state::tableresultats.points(slot) = slot;
        ++players;
    }
    ASSERT_EQ(players, 52);
    ASSERT_TRUE(lesfichiers::ecriexpe().ok());

    const std::string bytes = readRaw("EXPE04");
    const int cell = 229 + 240;
    // Rows 4 to 55 hold the 52 players; the last is slot 56's.
    EXPECT_EQ(int16In(bytes, cell + 55 * 480), 156);
    // Each player's points equal his slot number, so this shows that number and points were taken
    // from the same slot after the empty seats were skipped.
    EXPECT_EQ(int16In(bytes, cell + 55 * 480 + 2), 56);
    EXPECT_EQ(int16In(bytes, cell + 54 * 480), 155);
    EXPECT_EQ(int16In(bytes, cell + 56 * 480), 12345);
}

TEST_F(PointsRows, FailedWriteLeavesTheSessionOnItsOwnRows)
{
    // The expert-points file cannot be written: a folder stands in its place.
    std::filesystem::create_directory("EXPE04");
    state::definitionsection.nbpaires = 2;
    state::tableinscrits.inscrits(1) = 9;
    const int position = state::datesseance.posseance;
    const platform::Status written = lesfichiers::ecriexpe();
    ASSERT_FALSE(written);
    // The directory is reported through the returned status, and the state checked below must be
    // restored on this path just as after a successful write.
    EXPECT_EQ(written.error().code, platform::Error::Code::NotAFile);
    EXPECT_EQ(state::datesseance.doublepas, 0);
    EXPECT_EQ(state::datesseance.posseance, position);
    EXPECT_EQ(state::seance.numseance, 4);

    // The next scores header lands in the 240-byte rows of the date's cell.
    state::fichierseance.basefichier = "RES1";
    state::definitionsection.nbpaires = 6;
    ASSERT_TRUE(lesfichiers::ecrientete().ok());
    platform::files::fileTable()[lesfichiers::sessionFileNumber].close();
    const std::string bytes = readRaw("RES104");
    EXPECT_EQ(textIn(bytes, 229, 4), "OKOK");
    // The pair count is the second integer of row 3. Had the 480-byte step survived the failure,
    // it would not be found at this 240-byte spacing.
    EXPECT_EQ(int16In(bytes, 229 + 3 * 240 + 2), 6);
}

TEST_F(PointsRows, DamagedCellIsKeptAsideBeforeItIsWrittenOver)
{
    std::vector<std::string> told;
    divers::setFailureHandler([&](const std::string& text) { told.push_back(text); });
    state::definitionsection.nbpaires = 2;
    state::tableinscrits.inscrits(1) = 9;
    state::tableresultats.points(1) = 30;
    ASSERT_TRUE(lesfichiers::ecriexpe().ok());
    // Cut inside the first player row of the cell (row 4 at 469 + 4 x 480).
    std::filesystem::resize_file("EXPE04", 469 + 4 * 480);
    const std::string damaged = readRaw("EXPE04");

    ASSERT_TRUE(lesfichiers::ecriexpe().ok());
    // The handler holds a reference to the local vector told, so it must be removed before that
    // vector goes out of scope.
    divers::setFailureHandler(nullptr);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0],
              "FICHIER EXPE04 ENDOMMAGE (FICHIER TRONQUE)\nSEANCE DU 15/12/2026 MARDI SOIR\n"
              "COPIE GARDEE SOUS EXPE04.001");
    // The copy must equal the damaged bytes, which proves it was made before the rewrite; the next
    // check shows the live file holding the full row again.
    EXPECT_EQ(readRaw("EXPE04.001"), damaged);
    EXPECT_EQ(int16In(readRaw("EXPE04"), 469 + 4 * 480 + 2), 30);
}

TEST_F(PointsRows, HeaderCodeFollowsTheKindOfTournament)
{
    struct Row
    {
        const char* name;
        const char* letter;
        const char* lettretype;
        int cumuldate;
        const char* modeeo;
        int expected;
    };
    // With cumuldate 0 the movement letter decides; with 1 the recorded type does and the letter
    // is ignored, as in "recorded pairs", where P gives way to 2 and yields 1. The last argument,
    // 7, is the code kept when neither is recognised, and no recognised kind maps to it, so a kept
    // code can be told apart.
    const Row rows[] = {
        {"Mitchell", " ", "", 0, " ", 1},
        {"Howell", "H", "", 0, " ", 1},
        {"Patton", "P", "", 0, " ", 2},
        {"relay teams", "R", "", 0, " ", 2},
        {"individual", "I", "", 0, " ", 4},
        {"Sued", "S", "", 0, " ", 5},
        {"letter M keeps the code", "M", "", 0, " ", 7},
        {"East-West mode adds 1000", " ", "", 0, "A", 1001},
        {"M with East-West mode", "M", "", 0, "A", 1007},
        {"recorded Patton", " ", "P", 1, " ", 2},
        {"recorded pairs", "P", "2", 1, " ", 1},
        {"recorded unknown kind", "P", "X", 1, " ", 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(lesfichiers::pointsHeaderCode(row.letter, row.lettretype, row.cumuldate, row.modeeo, 7),
                  row.expected);
    }

    // Through the writer: the header carries it, codeseance is kept.
    state::definitionsection.nbpaires = 4;
    state::definitionsection.lettremouvement = "M";
    state::definitionsection.modeeo = "A";
    state::fichierseance.codeseance = 3;
    state::tableinscrits.inscrits(1) = 9;
    ASSERT_TRUE(lesfichiers::ecriexpe().ok());
    // M keeps the session's code 3 and mode A adds 1000, hence 1003 in the file. Only the written
    // header carries the sum.
    EXPECT_EQ(int16In(readRaw("EXPE04"), 469 + 3 * 480), 1003);
    EXPECT_EQ(state::fichierseance.codeseance, 3);
}

TEST_F(PointsRows, ChallengeRowsAreTwoHundredFortyApart)
{
    // With modepoints at 1, ecriexpe writes to XCH04 instead of EXPE04, with single rows of 240
    // bytes and the cell at 229 even in an even year.
    state::lignespoints.modepoints = 1;
    state::definitionsection.nbpaires = 2;
    state::tableinscrits.inscrits(1) = 31;
    state::tableinscrits.inscrits(3) = 33;
    state::tableresultats.points(3) = 5512;
    ASSERT_TRUE(lesfichiers::ecriexpe().ok());
    const std::string bytes = readRaw("XCH04");
    EXPECT_EQ(int16In(bytes, 229 + 3 * 240 + 2), 2);
    EXPECT_EQ(int16In(bytes, 229 + 4 * 240), 31);
    // Slot 2 is empty, so the player of slot 3 moves up to row 5, right after the first. The
    // header still counts 2 pairs, not players.
    EXPECT_EQ(int16In(bytes, 229 + 5 * 240), 33);
    EXPECT_EQ(int16In(bytes, 229 + 5 * 240 + 2), 5512);
    EXPECT_EQ(int16In(bytes, 229 + 6 * 240), 12345);
}

// A challenge cell typed byte by byte from its layout: the rows read back
// through the codec, and the writer, over an empty folder, writing that same
// file; a row its fields cannot hold is refused before anything is written.
TEST_F(PointsRows, ChallengeRowsComeFromTheirBytes)
{
    // Low byte first. Masking also gives the two's complement bytes of negative numbers: -1200 is
    // 0xFB50, written as 50 FB.
    auto le16 = [](int value) {
        return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
    };
    // Cell of 15/12/2026 at byte 229 of each 240-byte row.
    std::string image(229 + 7 * 240 + 3, '\0');
    // Offset 228 is byte 229 counted from 0. The image is 229 + 7 x 240 + 3 = 1912 bytes long, so
    // it ends exactly with the marker of row 7, and bytes outside the cell stay zero.
    auto put = [&image](int row, const std::string& bytes) { image.replace(228 + 240 * row, bytes.size(), bytes); };
    put(0, "OKOK");
    put(1, "2026");
    put(2, "1512");
    put(3, le16(0) + le16(3));
    put(4, le16(31) + le16(5512));
    put(5, le16(33) + le16(-1200));
    put(6, le16(32767) + le16(-32768));
    put(7, le16(12345) + le16(12345));
    writeText("XCH04", image);

    struct Row
    {
        const char* name;
        int row;
        int record;
        int value;
    };
    // challengeRowIn counts players from 1, so its row 1 is row 4 of the cell. Row 4 returns the
    // end marker as ordinary data, which a caller has to recognise, and a row past the end of the
    // file gives zeros.
    const Row rows[] = {
        {"first row", 1, 31, 5512},
        {"negative value", 2, 33, -1200},
        {"the largest and smallest numbers", 3, 32767, -32768},
        {"end marker", 4, 12345, 12345},
        {"past the end of the file", 5, 0, 0},
    };
    const std::string onDisk = readRaw("XCH04");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const lesfichiers::ChallengeRow read = lesfichiers::challengeRowIn(onDisk, 229, row.row);
        EXPECT_EQ(read.player, row.record);
        EXPECT_EQ(read.points, row.value);
    }

    // Removing the file makes the writer build everything itself, header and zero filler included,
    // so the comparison covers the whole file.
    std::filesystem::remove("XCH04");
    state::definitionsection.nbpaires = 3;
    ASSERT_TRUE(lesfichiers::writeChallengeRows({{31, 5512}, {33, -1200}, {32767, -32768}}).ok());
    // The bytes are compared only after finsauve has ended the save.
    ASSERT_TRUE(lesfichiers::finsauve().ok());
    EXPECT_TRUE(readRaw("XCH04") == image);

    // The first row is valid and only the second is too large by one. The unchanged file shows
    // that all rows are checked before the first is written.
    const platform::Status refused = lesfichiers::writeChallengeRows({{31, 5512}, {34, 32768}});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, platform::Error::Code::ValueTooLarge);
    EXPECT_TRUE(readRaw("XCH04") == image);
}

TEST_F(PointsRows, PlayersOfAMovedSectionLeaveTheCell)
{
    // Two sections of two pairs: players 101-104, then 105-108.
    state::definitionsection.nbpaires = 4;
    for (int i = 1; i <= 8; ++i) {
        state::tableinscrits.inscrits(i) = 100 + i;
        state::tableresultats.points(i) = 10 * i;
    }
    ASSERT_TRUE(lesfichiers::ecriexpe().ok());
    const int cell = 229 + 240;
    const int position = state::datesseance.posseance;

    ASSERT_TRUE(lesfichiers::removePointsRows("EXPE", {101, 102, 103, 104}, 2).ok());
    std::string bytes = readRaw("EXPE04");
    EXPECT_EQ(textIn(bytes, cell, 4), "OKOK");
    EXPECT_EQ(int16In(bytes, cell + 3 * 480 + 2), 2);
    for (int row = 4; row <= 7; ++row) {
        // The remaining players close up in their old order: row 4 now holds 105 with 50 points,
        // where 101 stood before.
        EXPECT_EQ(int16In(bytes, cell + row * 480), 101 + row);
        EXPECT_EQ(int16In(bytes, cell + row * 480 + 2), 10 * (row + 1));
    }
    // The marker moves up from row 12 to row 8, so the old rows after it no longer count.
    EXPECT_EQ(int16In(bytes, cell + 8 * 480), 12345);
    EXPECT_EQ(int16In(bytes, cell + 8 * 480 + 2), 12345);
    EXPECT_EQ(state::datesseance.posseance, position);
    EXPECT_EQ(state::datesseance.doublepas, 0);
    EXPECT_EQ(state::seance.numseance, 4);

    // The last section's players gone, the cell reads as never written.
    ASSERT_TRUE(lesfichiers::removePointsRows("EXPE", {105, 106, 107, 108}, 2).ok());
    EXPECT_EQ(textIn(readRaw("EXPE04"), cell, 4), "RAZ0");
    // Another date's cell is left alone.
    state::datesseance.dateseance = "22/12/2026";
    divers::calculdate();
    // The same session number keeps the same file name, so only the cell differs. The call
    // succeeds and leaves the file byte for byte as it was.
    state::seance.numseance = 4;
    bytes = readRaw("EXPE04");
    ASSERT_TRUE(lesfichiers::removePointsRows("EXPE", {105}, 1).ok());
    EXPECT_EQ(readRaw("EXPE04"), bytes);
}

TEST_F(PointsRows, AverageFileListsEachLineWithPointsByRank)
{
    state::lignespoints.nommoyennes = "MOYMA2";
    state::lignespoints.nbfichiersmoyennes = 2;
    state::fusion.decalageligne = 2;
    state::fusion.maxdonnes = 26;
    state::tableresultats.totalns.redim(10);
    state::tableresultats.totaleo.redim(10);
    state::tableresultats.rangns.redim(10);
    state::tableresultats.rangeo.redim(10);
    state::tableresultats.pointsrangns.redim(10);
    state::tableresultats.pointsrangeo.redim(10);
    state::tableresultats.totalns(1) = 45;
    state::tableresultats.totalns(2) = 58.25;
    state::tableresultats.totaleo(1) = 55;
    state::tableresultats.totaleo(2) = 41.75;
    // Line 2 ranks first North-South; line 1 first East-West.
    state::tableresultats.rangns(1) = 2;
    state::tableresultats.rangns(2) = 1;
    state::tableresultats.rangeo(1) = 1;
    state::tableresultats.rangeo(2) = 2;
    state::tableresultats.pointsrangns(1) = 12;
    state::tableresultats.pointsrangns(2) = -3;
    state::tableresultats.pointsrangeo(1) = 9;
    state::tableresultats.pointsrangeo(2) = 4;
    for (int slot = 1; slot <= 8; ++slot) {
        state::tableinscrits.inscrits(slot) = 100 + slot;
    }
    ASSERT_TRUE(lesfichiers::ecrimoyennes().ok());
    EXPECT_EQ(readRaw("MOYMA2"),
              " 2\r\n15/12/2026\r\n 2\r\n 26\r\n"
              "45\r\n101\r\n0\r\n55\r\n103\r\n9\r\n"
              "58.25\r\n105\r\n12\r\n41.75\r\n107\r\n4\r\n");
}

TEST_F(PointsRows, AveragesAreWeightedByBoards)
{
    writeText("MOYMA1", " 1\r\n15/12/2026\r\n 1\r\n 24\r\n55\r\n101\r\n12\r\n45\r\n103\r\n0\r\n");
    writeText("MOYMA2", " 2\r\n15/12/2026\r\n 1\r\n 26\r\n 45 \r\n101\r\n6\r\n55\r\n103\r\n9\r\n");
    state::lignespoints.nommoyennes = "MOYMA2";
    state::lignespoints.nbfichiersmoyennes = 2;
    state::tableresultats.totalns.redim(0);
    state::tableresultats.totaleo.redim(0);
    ASSERT_TRUE(lesfichiers::litmoyennes().ok());
    EXPECT_DOUBLE_EQ(state::tableresultats.totalns(1), 49.8); // (55 x 24 + 45 x 26) / 50
    EXPECT_DOUBLE_EQ(state::tableresultats.totaleo(1), 50.2);
    // After reading, pointsrangns is indexed by player number, not by rank, and holds East-West
    // players too: 12 + 6 = 18 for 101, and 0 + 9 for 103.
    EXPECT_EQ(state::tableresultats.pointsrangns(101), 18);
    EXPECT_EQ(state::tableresultats.pointsrangns(103), 9);
    EXPECT_EQ(state::fusion.decalageligne, 1);

    // Teams add their totals round after round.
    state::fusion.equipes = 1;
    ASSERT_TRUE(lesfichiers::litmoyennes().ok());
    // For teams the totals are added without weights, 55 + 45 = 100. The second call starts from
    // zero and does not build on the 49.8 already there.
    EXPECT_DOUBLE_EQ(state::tableresultats.totalns(1), 100);
}

TEST_F(PointsRows, MarathonRoundOfAnotherDateIsNotSummed)
{
    // Round 1 left by a marathon of 13/02; extra sessions are each on their
    // own date and stay summed.
    struct Row
    {
        const char* name;
        const char* base;
        bool used;
    };
    // The two rows differ only in the base name: MOYMA requires the dates of the rounds to match,
    // MOYSE does not.
    const Row rows[] = {{"marathon round", "MOYMA", false}, {"extra session", "MOYSE", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string base = row.base;
        writeText(base + "1", " 1\r\n13/02/2026\r\n 1\r\n 24\r\n55\r\n101\r\n12\r\n45\r\n103\r\n0\r\n");
        writeText(base + "2", " 2\r\n15/12/2026\r\n 1\r\n 26\r\n45\r\n101\r\n6\r\n55\r\n103\r\n9\r\n");
        state::lignespoints.nommoyennes = base + "2";
        state::lignespoints.nbfichiersmoyennes = 2;
        const platform::Status read = lesfichiers::litmoyennes();
        if (row.used) {
            ASSERT_TRUE(read.ok());
            EXPECT_DOUBLE_EQ(state::tableresultats.totalns(1), 49.8);
            EXPECT_EQ(state::tableresultats.pointsrangns(101), 18);
        } else {
            ASSERT_FALSE(read.ok());
            EXPECT_EQ(read.error().message,
                      "FICHIER DES MOYENNES MOYMA1 DU 13/02/2026 : AUTRE SEANCE, NON PRIS EN COMPTE");
        }
    }
}

TEST_F(PointsRows, MissingRoundStopsWithAMessage)
{
    platform::ui::UiOptions ui;
    ui.width = 1024;
    ui.height = 768;
    ui.scripted = true;
    platform::ui::startUi(ui);
    writeText("MOYMA1", " 1\r\n15/12/2026\r\n 1\r\n 24\r\n55\r\n101\r\n12\r\n45\r\n103\r\n0\r\n");
    state::lignespoints.nommoyennes = "MOYMA3";
    state::lignespoints.nbfichiersmoyennes = 3;
    std::string shown;
    // Both steps are queued before litmoyennes runs, because the dialog waits for an answer. The
    // text has to be captured first, as Ok closes the dialog.
    platform::ui::script().call([&shown] { shown = platform::ui::topForm()->dialogText(); });
    platform::ui::script().press(platform::ui::answer::Ok);
    EXPECT_FALSE(lesfichiers::litmoyennes().ok());
    EXPECT_EQ(shown, "FICHIER DES MOYENNES MOYMA2 ABSENT\n");
    platform::ui::stopUi();
}

} // namespace
