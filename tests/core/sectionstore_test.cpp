#include "core/session/sectionstore.h"

#include "core/prompt/entrees.h"
#include "core/session/dates.h"
#include "core/options/optionsfile.h"
#include "core/session/sectionstate.h"
#include "core/session/sessionfiles.h"
#include "core/reports/spool.h"

#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"

#include "platform/ui/form.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"
#include "platform/ui/script.h"

#include <filesystem>
#include <fstream>

namespace {

// Cell of 15/12/2026 (slot 3): byte 229 of each 240-byte row.
constexpr int cell = 229;

// Position of a row's four bytes, counted from 1 as the other file positions here. Row 0 is at 229
// and row 7 at 229 + 1680 = 1909; adding 2 gives the second 16-bit half, and adding 4 gives the
// next date's cell.
int rowPos(int row)
{
    return cell + row * 240;
}

// Stands for the movement builder: every line of every board is played.
int g_builds = 0;
void playEveryLine()
{
    // defineSection calls this function too, so a test that counts the loader's calls sets the
    // counter to 0 just before loading.
    ++g_builds;
    state::DefinitionSection& d = state::definitionsection;
    const int lines = lesfichiers::scoreLines(d);
    for (int b = 1; b <= d.nbdonnes; ++b) {
        for (int l = 1; l <= lines; ++l) {
            // A nonzero pair number marks the line as played; 0 marks it unplayed. The board count
            // must be set beforehand, as it bounds the loop.
            state::tablerencontres.pairens(b, state::fusion.decalageligne + l) = l;
        }
    }
}

class SectionStore : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetCore();
        platform::ui::UiOptions ui;
        ui.width = 1024;
        ui.height = 768;
        ui.scripted = true;
        platform::ui::startUi(ui);
        state::datesseance.dateseance = "15/12/2026";
        // Derives posseance from the date, so it has to follow the assignment. The next check ties
        // the result to the constant on which every byte position here is built.
        divers::calculdate();
        ASSERT_EQ(state::datesseance.posseance, cell);
        // sauvetournoi also records definitions in the options file, so one must be open before
        // any save.
        ASSERT_TRUE(options::createOptionsFile(123).ok());
        ASSERT_TRUE(options::openOptionsFile(123).ok());
        clearArrays();
        g_builds = 0;
        // Set before the tests because chargetournoi calls this hook for a stored section.
        entrees::entryPoints().mouvement = playEveryLine;
    }
    void TearDown() override
    {
        // The hook is shared state and would otherwise outlast this fixture.
        entrees::entryPoints().mouvement = nullptr;
        platform::ui::stopUi();
        TempFolder::TearDown();
    }

    // Gives each array its size afresh and drops the old contents, so that values found after a
    // load came from the load. The last index of scores is 0 for the correction and 1 for the
    // score.
    static void clearArrays()
    {
        state::tablerencontres.pairens.redim(60, 255);
        state::tablerencontres.paireeo.redim(60, 255);
        state::tablescores.scores.redim(60, 60, 1);
        state::tablescores.equipens.redim(60);
        state::tablescores.equipeeo.redim(60);
        state::tablescores.donnesaisies.redim(61);
    }

    // A section of `pairs` pairs, `tables` tables, boards as given, and
    // scores b x 100 + l with corrections b + l on every played line.
    static void defineSection(const std::string& letter, int pairs, int tables, int eo, int boards)
    {
        state::DefinitionSection& d = state::definitionsection;
        d.lettremouvement = letter;
        d.nbpaires = pairs;
        d.nbtables = tables;
        d.nbeo = eo;
        d.nbdonnes = boards;
        d.nbpositions = 9;
        d.donnesparposition = 3;
        // Needs the fields set above, as both the board loop and scoreLines depend on the
        // definition.
        playEveryLine();
        for (int b = 1; b <= boards; ++b) {
            for (int l = 1; l <= lesfichiers::scoreLines(d); ++l) {
                state::tablescores.scores(b, l, 1) = b * 100 + l;
                state::tablescores.scores(b, l, 0) = b + l;
            }
        }
        for (int l = 1; l <= lesfichiers::adjustmentLines(d); ++l) {
            state::tablescores.equipens(l) = l;
            state::tablescores.equipeeo(l) = -l;
        }
    }

    static std::string resFile() { return readRaw("RES103"); }
};

TEST_F(SectionStore, LineLimitsAreStoredAsOneCode)
{
    struct Row
    {
        const char* name;
        int limhaute;
        int limbasse;
        int code;
        int mark; // donnesaisies of board 27, whose last score is on line 5
    };
    // 21 and 1 are the values without a limit, and they give code 0. A high limit of 12 gives
    // 11200, which is 10000 + 12 x 100; a low limit of 5 gives 500, which is 5 x 100. In the
    // low-limit row the mark becomes 127, that is 27 + 100.
    const Row rows[] = {
        {"high limit 12", 12, 1, 11200, 27},
        {"low limit 5", 21, 5, 500, 127},
        {"no limit", 21, 1, 0, 27},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearArrays();
        defineSection(" ", 18, 9, 9, 27);
        for (int l = 6; l <= 9; ++l) {
            state::tablescores.scores(27, l, 1) = 0;
        }
        state::definitionsection.limhaute = row.limhaute;
        state::definitionsection.limbasse = row.limbasse;
        ASSERT_TRUE(lesfichiers::sauvetournoi().ok());
        EXPECT_EQ(int16In(resFile(), rowPos(7)), row.code);

        // Puts the fields back to their defaults, so the limits compared below must come from the
        // stored code.
        state::definitionsection = state::DefinitionSection();
        lesfichiers::chargetournoi();
        EXPECT_EQ(state::definitionsection.limhaute, row.limhaute);
        EXPECT_EQ(state::definitionsection.limbasse, row.limbasse);
        EXPECT_EQ(state::tablescores.donnesaisies(27), row.mark);
    }
}

TEST_F(SectionStore, MitchellOfNineTablesFillsRowsElevenTo263)
{
    defineSection(" ", 18, 9, 9, 27);
    // Done after defineSection, which marks all lines as played.
    state::tablerencontres.pairens(5, 4) = 0; // board 5 is not played on line 4
    ASSERT_TRUE(lesfichiers::sauvetournoi().ok());
    const std::string bytes = resFile();
    EXPECT_EQ(textIn(bytes, cell, 4), "OKOK");
    // 722 is three rows of 240 plus 2: the second half of row 3, where the pair count lies.
    EXPECT_EQ(int16In(bytes, cell + 722), 18);
    EXPECT_EQ(int16In(bytes, rowPos(4)), 27);
    EXPECT_EQ(int16In(bytes, rowPos(4) + 2), 9);
    EXPECT_EQ(int16In(bytes, rowPos(5)), 9);
    EXPECT_EQ(int16In(bytes, rowPos(5) + 2), 3);
    EXPECT_EQ(int16In(bytes, rowPos(6)), 9);
    EXPECT_EQ(int16In(bytes, rowPos(9)), 2); // Patton tag
    // Scores start at row 11, with nine lines a board: row = 11 + (board - 1) x 9 + (line - 1).
    // The first half of the cell is the score and the second the correction, here 1 x 100 + 1 and
    // 1 + 1.
    EXPECT_EQ(int16In(bytes, rowPos(11)), 101);
    EXPECT_EQ(int16In(bytes, rowPos(11) + 2), 2);
    // An unplayed line is stored as 12345 in place of its score, so it differs from a played line
    // that scored 0.
    EXPECT_EQ(int16In(bytes, rowPos(11 + 4 * 9 + 3)), 12345); // board 5, line 4
    EXPECT_EQ(int16In(bytes, rowPos(253)), 2709);
    EXPECT_EQ(int16In(bytes, rowPos(254)), 1);
    EXPECT_EQ(int16In(bytes, rowPos(254) + 2), -1);
    EXPECT_EQ(int16In(bytes, rowPos(262)), 9);
    // Both halves at 12345 make the end marker, one row below the last adjustment.
    EXPECT_EQ(int16In(bytes, rowPos(263)), 12345);
    EXPECT_EQ(int16In(bytes, rowPos(263) + 2), 12345);

    clearArrays();
    g_builds = 0;
    state::definitionsection = state::DefinitionSection();
    lesfichiers::chargetournoi();
    const state::DefinitionSection& d = state::definitionsection;
    // One load rebuilds the movement once. The arrays were cleared above, so the pairings exist
    // again only through this call.
    EXPECT_EQ(g_builds, 1);
    EXPECT_EQ(d.nbpaires, 18);
    EXPECT_EQ(d.nbdonnes, 27);
    EXPECT_EQ(d.nbpositions, 9);
    EXPECT_EQ(state::tablescores.scores(27, 9, 1), 2709);
    EXPECT_EQ(state::tablescores.scores(27, 9, 0), 36);
    EXPECT_EQ(state::tablescores.equipeeo(9), -9);
    EXPECT_EQ(state::tablescores.donnesaisies(27), 27);
    EXPECT_EQ(state::fusion.nbtablessection(1), 9);
    // The load goes through entry 1 of the file table and must give it back closed.
    EXPECT_FALSE(platform::files::fileTable()[1].isOpen());
}

TEST_F(SectionStore, TeamSectionKeepsEightLinesABoard)
{
    // Five tables, yet eight lines a board. The scores take 6 x 8 = 48 rows, 11 to 58, and the
    // eight adjustments rows 59 to 66, with the marker at 67.
    defineSection("A", 10, 5, 5, 6);
    ASSERT_TRUE(lesfichiers::sauvetournoi().ok());
    const std::string bytes = resFile();
    EXPECT_EQ(int16In(bytes, rowPos(11 + 7)), 108);      // board 1, line 8
    EXPECT_EQ(int16In(bytes, rowPos(11 + 8)), 201);      // board 2, line 1
    EXPECT_EQ(int16In(bytes, rowPos(11 + 48 - 1)), 608); // last score row
    EXPECT_EQ(int16In(bytes, rowPos(59)), 1);            // adjustment rows 59..66
    EXPECT_EQ(int16In(bytes, rowPos(66)), 8);
    EXPECT_EQ(int16In(bytes, rowPos(67)), 12345);

    clearArrays();
    state::definitionsection = state::DefinitionSection();
    lesfichiers::chargetournoi();
    EXPECT_EQ(state::tablescores.scores(1, 8, 1), 108);
    EXPECT_EQ(state::tablescores.scores(6, 8, 1), 608);
    EXPECT_EQ(state::tablescores.equipens(8), 8);
    EXPECT_EQ(state::tablescores.equipeeo(8), -8);
}

TEST_F(SectionStore, PassedOutBoardsAreListedOnlyWithTheTest)
{
    defineSection(" ", 18, 9, 9, 2);
    for (int l = 1; l <= 3; ++l) {
        // A score of 0 on a played line is a pass, so board 2 gets three.
        state::tablescores.scores(2, l, 1) = 0;
    }
    state::tablescores.scores(1, 9, 1) = 0;
    // Set before the save, which writes an unplayed line as 12345 and not as 0. Board 1 therefore
    // shows no pass, although the score in memory is 0 too.
    state::tablerencontres.pairens(1, 9) = 0; // an unplayed line is no pass
    ASSERT_TRUE(lesfichiers::sauvetournoi().ok());

    std::string shown;
    // The box holds up chargetournoi until it is answered, so both the reading of its text and the
    // press of Ok are queued beforehand, in that order.
    platform::ui::script().call([&shown] { shown = platform::ui::topForm()->dialogText(); });
    platform::ui::script().press(platform::ui::answer::Ok);
    state::sectionstorage.testpasses = "P";
    lesfichiers::chargetournoi();
    EXPECT_EQ(shown, "  ( DONNE, NOMBRE DE PASSES )       SECTION N\xB0 1\n\n( 1, 0)  ( 2, 3)  \n");

    // Without the test no box is shown: the script is empty, so one would fail.
    state::sectionstorage.testpasses = " ";
    lesfichiers::chargetournoi();
    EXPECT_TRUE(platform::ui::script().empty());
}

TEST_F(SectionStore, ComputedSessionLeavesTheFileAsItWas)
{
    defineSection(" ", 18, 9, 9, 27);
    ASSERT_TRUE(lesfichiers::sauvetournoi().ok());
    const std::string before = resFile();
    // With this flag set the save reports success but writes nothing.
    state::spool.calculfait = 1;
    // The score and the pair count are changed so that any write would alter the bytes compared
    // below.
    state::tablescores.scores(1, 1, 1) = -420;
    state::definitionsection.nbpaires = 20;
    ASSERT_TRUE(lesfichiers::sauvetournoi().ok());
    EXPECT_EQ(resFile(), before);
}

TEST_F(SectionStore, DefinitionIsRememberedForItsPairCount)
{
    struct Row
    {
        const char* name;
        const char* letter;
        const char* relay;
        const char* modeeo;
        bool remembered;
    };
    const Row rows[] = {
        {"Howell without relay", "H", " ", " ", true},
        {"Mitchell with relay G", " ", "G", " ", true},
        {"Patton", "P", " ", " ", false},
        {"relay J", " ", "J", " ", false},
        {"East-West mode A", " ", " ", "A", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new options file for each row; otherwise the record left by a remembered row would
        // still be there when a row that must leave blanks is checked.
        ASSERT_TRUE(options::createOptionsFile(123).ok());
        ASSERT_TRUE(options::openOptionsFile(123).ok());
        clearArrays();
        defineSection(row.letter, 20, 10, 10, 10);
        // Replaces the 9 and 3 of defineSection, so the values read back belong to this test.
        state::definitionsection.nbpositions = 7;
        state::definitionsection.donnesparposition = 2;
        state::definitionsection.gueridon = row.relay;
        state::definitionsection.modeeo = row.modeeo;
        ASSERT_TRUE(lesfichiers::sauvetournoi().ok());
        const std::string opts = readRaw("options.123");
        if (row.remembered) {
            // The record for 20 pairs is eight bytes at 528: "OK", the rounds, the boards per
            // round, then the movement letter and the relay code. A definition that is not
            // remembered leaves eight blanks.
            EXPECT_EQ(textIn(opts, 528, 2), "OK");
            EXPECT_EQ(int16In(opts, 530), 7);
            EXPECT_EQ(int16In(opts, 532), 2);
            EXPECT_EQ(textIn(opts, 534, 2), std::string(row.letter) + row.relay);
        } else {
            EXPECT_EQ(textIn(opts, 528, 8), "        ");
        }
    }
}

// Writes the bytes at a 1-based position of a file, growing it with zeros.
void poke(const std::string& name, int position, const std::string& bytes)
{
    std::string image;
    // A missing file simply leaves the image empty. The stream lives only for this block, so it is
    // closed before the file is rewritten below.
    if (std::ifstream in{name, std::ios::binary}) {
        image.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Position 229 with four bytes needs 228 + 4 = 232 bytes. A longer file keeps its length, and
    // its other bytes stay as they were.
    if (image.size() < static_cast<std::size_t>(position - 1 + bytes.size())) {
        image.resize(static_cast<std::size_t>(position - 1 + bytes.size()), '\0');
    }
    image.replace(static_cast<std::size_t>(position - 1), bytes.size(), bytes);
    std::ofstream(name, std::ios::binary) << image;
}

std::string le16(int value)
{
    // Low byte first: 12345 is 0x3039 and gives 39 30. The string is built from a list of two
    // characters, so a zero byte is kept and does not end it.
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

TEST_F(SectionStore, RelayCodeStaysInItsOwnCell)
{
    // The next date's cell holds a Patton value of 1 in row 9.
    poke("RES103", rowPos(9) + 4, le16(2) + le16(1));
    defineSection(" ", 16, 8, 8, 16);
    state::definitionsection.gueridon = "G";
    state::definitionsection.tablerelais = 8;
    ASSERT_TRUE(lesfichiers::sauvetournoi().ok());
    const std::string bytes = resFile();
    // Row 10 holds the relay table in its first half, then the code and an "R" that tags it.
    EXPECT_EQ(textIn(bytes, rowPos(10) + 2, 2), "GR");
    EXPECT_EQ(int16In(bytes, rowPos(10)), 8);
    // The neighbour's tag and value must survive, as they sit directly behind this date's four
    // bytes in row 9.
    EXPECT_EQ(int16In(bytes, rowPos(9) + 4), 2);
    EXPECT_EQ(int16In(bytes, rowPos(9) + 6), 1);

    state::definitionsection = state::DefinitionSection();
    lesfichiers::chargetournoi();
    EXPECT_EQ(state::definitionsection.gueridon, "G");
    EXPECT_EQ(state::definitionsection.tablerelais, 8);
}

TEST_F(SectionStore, FilesOfTheEarlierLayoutKeepTheirRelayCode)
{
    struct Row
    {
        const char* name;
        std::string row9; // the date's row-9 cell and the byte after it
        const char* relay;
        int patton;
    };
    // Each value is five bytes long, so the last one falls on the first byte of the next date's
    // cell. The code is found there after a Patton value, or directly behind the tag when the tag
    // is 0. In the third row that byte is 2, the neighbour's own tag, and must not be taken for a
    // relay code.
    const Row rows[] = {
        {"after a Patton value", le16(2) + le16(1) + "E", "E", 1},
        {"right after an empty tag", le16(0) + "G" + std::string(2, '\0'), "G", 0},
        {"no relay", le16(2) + le16(0) + std::string(1, '\x02'), " ", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // poke keeps the bytes already in a file, so the previous row's cell has to go first.
        std::filesystem::remove("RES103");
        // Made by hand: header of 15/12/2026 for 16 pairs, 8 tables, 8 East-West
        // pairs, 2 boards per round, 7 rounds, 14 boards.
        poke("RES103", cell, "OKOK");
        poke("RES103", rowPos(1), "2026");
        poke("RES103", rowPos(2), "1512");
        poke("RES103", rowPos(3), le16(0) + le16(16));
        poke("RES103", rowPos(4), le16(14) + le16(8));
        poke("RES103", rowPos(5), le16(8) + le16(2));
        poke("RES103", rowPos(6), le16(7) + le16(0));
        poke("RES103", rowPos(7), le16(0) + " ");
        poke("RES103", rowPos(8), le16(0) + "  ");
        poke("RES103", rowPos(9), row.row9);
        // Only the relay table is written. The two bytes after it stay zero, without the "R" tag,
        // which sends the loader to row 9 for the code.
        poke("RES103", rowPos(10), le16(8));
        // Scores and adjustments never written; the end marker below them,
        // as every save leaves it (14 boards x 8 lines, 8 adjustment rows).
        poke("RES103", rowPos(11 + 14 * 8 + 8), le16(12345) + le16(12345));
        state::definitionsection = state::DefinitionSection();
        lesfichiers::chargetournoi();
        EXPECT_EQ(state::definitionsection.nbdonnes, 14);
        EXPECT_EQ(state::definitionsection.gueridon, row.relay);
        EXPECT_EQ(state::definitionsection.patton, row.patton);
    }
}

// A cell typed byte by byte from the layout of the definition rows, read
// through the field table, then loaded and saved again: the saver puts every
// field back on its bytes and leaves the one byte no field holds (row 7,
// byte 4) as it found it.
TEST_F(SectionStore, DefinitionFieldsComeFromTheirBytes)
{
    // Most of the values differ from one another, so a field read from the wrong bytes is likely
    // to show. Array index 0 is row 4.
    const std::string rows4to10[] = {
        le16(14) + le16(8),         // boards, tables
        le16(7) + le16(2),          // East-West pairs, boards per round
        le16(7) + le16(0),          // rounds, reserved
        le16(11200) + "S" + "\x7F", // line limits (high limit 12), East-West mode, a byte no field holds
        le16(2) + "EU",             // event kind, movement letter and mode
        le16(2) + le16(3),          // Patton tag and value
        le16(8) + "GR",             // relay table, relay code and its tag
    };
    poke("RES103", cell, "OKOK");
    poke("RES103", rowPos(1), "2026");
    poke("RES103", rowPos(2), "1512");
    poke("RES103", rowPos(3), le16(0) + le16(15));
    for (int row = 4; row <= 10; ++row) {
        poke("RES103", rowPos(row), rows4to10[row - 4]);
    }
    // Scores and adjustments never written; the end marker below them (14
    // boards x 8 lines, 15 adjustment rows of a Howell-type movement).
    poke("RES103", rowPos(11 + 14 * 8 + 15), le16(12345) + le16(12345));

    // readStoredDefinition reads through entry 1 of the file table and does not open it itself. It
    // is closed again so that chargetournoi can open the file on its own.
    ASSERT_TRUE(platform::files::fileTable()[1].open("RES103", platform::files::OpenMode::Binary).ok());
    const lesfichiers::StoredDefinition stored = lesfichiers::readStoredDefinition();
    platform::files::fileTable()[1].close();
    EXPECT_EQ(stored.nbdonnes, 14);
    EXPECT_EQ(stored.nbtables, 8);
    EXPECT_EQ(stored.nbeo, 7);
    EXPECT_EQ(stored.donnesparposition, 2);
    EXPECT_EQ(stored.nbpositions, 7);
    EXPECT_EQ(stored.reserved, 0);
    // The raw code is expected here, not the limit of 12 it stands for; decoding it is left to
    // chargetournoi.
    EXPECT_EQ(stored.limitCode, 11200);
    EXPECT_EQ(stored.modeeo, "S");
    EXPECT_EQ(stored.typeevenement, 2);
    EXPECT_EQ(stored.lettremouvement, "E");
    EXPECT_EQ(stored.modemouvement, "U");
    EXPECT_EQ(stored.pattonTagValue, 2);
    EXPECT_EQ(stored.patton, 3);
    EXPECT_EQ(stored.tablerelais, 8);
    EXPECT_EQ(stored.gueridon, "G");

    state::definitionsection = state::DefinitionSection();
    lesfichiers::chargetournoi();
    // Stops here if the header was not taken over, because the save below would then write a
    // different section.
    ASSERT_EQ(state::definitionsection.nbpaires, 15);
    ASSERT_TRUE(lesfichiers::sauvetournoi().ok());
    const std::string bytes = resFile();
    for (int row = 4; row <= 10; ++row) {
        // Positions count from 1 and substr from 0, hence the - 1. The four bytes include the \x7F
        // of row 7.
        EXPECT_EQ(bytes.substr(static_cast<std::size_t>(rowPos(row) - 1), 4), rows4to10[row - 4]) << "row " << row;
    }
}

TEST_F(SectionStore, HeaderAloneClearsLastYearsSection)
{
    defineSection(" ", 18, 9, 9, 27);
    ASSERT_TRUE(lesfichiers::sauvetournoi().ok());

    // The same slot a year later shares the cell.
    state::datesseance.dateseance = "21/12/2027";
    divers::calculdate();
    ASSERT_EQ(state::datesseance.posseance, cell);
    // With a single pair only the header is written. The definition in memory still has 27 boards,
    // but rows 4 to 10 must be zeroed, or the old section would appear under the new year.
    state::definitionsection.nbpaires = 1;
    ASSERT_TRUE(lesfichiers::sauvetournoi().ok());
    const std::string bytes = resFile();
    EXPECT_EQ(textIn(bytes, rowPos(1), 4), "2027");
    for (int row = 4; row <= 10; ++row) {
        EXPECT_EQ(textIn(bytes, rowPos(row), 4), std::string(4, '\0')) << "row " << row;
    }

    clearArrays();
    g_builds = 0;
    state::definitionsection = state::DefinitionSection();
    lesfichiers::chargetournoi();
    EXPECT_EQ(state::definitionsection.nbdonnes, 0);
    EXPECT_EQ(state::definitionsection.nbtables, 0);
    // Without boards or tables there is no movement to rebuild, so the hook is not called.
    EXPECT_EQ(g_builds, 0);
    EXPECT_EQ(state::datesseance.dateseance, "21/12/2027");
}

TEST_F(SectionStore, AnotherDateLoadsAnEmptySection)
{
    defineSection(" ", 18, 9, 9, 27);
    ASSERT_TRUE(lesfichiers::sauvetournoi().ok());
    // The second Tuesday of December 2027, for which nothing was saved.
    state::datesseance.dateseance = "14/12/2027";
    divers::calculdate();
    state::definitionsection = state::DefinitionSection();
    lesfichiers::chargetournoi();
    EXPECT_EQ(state::definitionsection.nbpaires, 0);
    EXPECT_EQ(state::definitionsection.nbtables, 0);
    // The load must not replace the requested date with that of the section saved for 2026.
    EXPECT_EQ(state::datesseance.dateseance, "14/12/2027");
    EXPECT_FALSE(platform::files::fileTable()[1].isOpen());
}

TEST_F(SectionStore, FloppyStreamCarriesTheSectionAcross)
{
    defineSection(" ", 18, 9, 9, 3);
    state::definitionsection.gueridon = "G";
    state::definitionsection.modeeo = "S";
    ASSERT_TRUE(lesfichiers::sauvetournoi().ok());
    const std::string original = resFile();

    // The folder stands for the drive: the name "a:#1" opens a/#1.
    std::filesystem::create_directory("a");
    platform::files::NumberedFile& stream = platform::files::fileTable()[7];
    ASSERT_TRUE(stream.open("a:#1", platform::files::OpenMode::Output).ok());
    // "A" makes chargetournoi copy the section it loads to entry 7; "C" below makes sauvetournoi
    // take the section from there.
    state::tableinscrits.sensdisquette = "A";
    lesfichiers::chargetournoi();
    // Closed before reading the text back, so that everything written has reached the file.
    stream.close();
    const std::string text = readRaw("a/#1");
    EXPECT_EQ(text.substr(0, 49), "0,18\r\n3,9,9,3,9,0,\" \"\r\n\"S\",0,\" \",0,\"G\",0\r\n101,2\r\n");

    // Back from the stream into a fresh file.
    std::filesystem::remove("RES103");
    // Clears the scores and adjustments but not the definition, which still holds the 18 pairs.
    // The scores in the new file can therefore come only from the stream.
    clearArrays();
    ASSERT_TRUE(stream.open("a:#1", platform::files::OpenMode::Input).ok());
    ASSERT_TRUE(stream.lineInput().ok()); // the header line is the transfer's
    state::tableinscrits.sensdisquette = "C";
    ASSERT_TRUE(lesfichiers::sauvetournoi().ok());
    stream.close();
    // The whole file is compared, so the zeros between the cells have to match as well.
    EXPECT_EQ(resFile(), original);
}

} // namespace
