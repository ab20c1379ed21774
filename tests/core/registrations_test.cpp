/*
 * Saves the registration sheet of a section to its session file, loads it back, and checks both
 * the slots in memory and the bytes on disk. The data passes through shared state: tableinscrits
 * holds the slots, while the date, section, round and fusion offsets decide which file and cell
 * are used and where a load puts its result. That state therefore has to be set before
 * sauveinscrits or chargeinscrits is called. The fixture resets it for each case and works in a
 * temporary folder.
 */
#include "core/session/dates.h"
#include "core/players/playerstate.h"
#include "core/session/registrationfiles.h"
#include "core/session/sectionstate.h"
#include "core/session/sessioncells.h"

#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"

#include "platform/basic/numbers.h"

namespace {

// Registrations of section 1 on 15/12/2026 (slot 3, cell at byte 229), in a
// club of 300 players.
class Registrations : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetCore();
        state::tableinscrits.inscrits.redim(1000);
        state::fichierjoueurs.nbjoueurs = 300;
        state::datesseance.dateseance = "15/12/2026";
        // calculdate comes after the date is set, since the session slot follows from that date.
        divers::calculdate();
    }

    // Writes all 104 slots: those in the range get their slot number plus 100, the rest get 0.
    // fillSheet(1, 8) gives records 101 to 108, and fillSheet(1, 0) clears the sheet. The highest
    // record, 204, stays within the 300 players of the club.
    static void fillSheet(int first, int count)
    {
        for (int slot = 1; slot <= 104; ++slot) {
            state::tableinscrits.inscrits(slot) = slot < first || slot >= first + count ? 0 : slot + 100;
        }
    }
    static void load()
    {
        // The -1 marks slot 1 as stale, so a later 0 or record number there must come from the
        // load and not from the earlier fill.
        state::tableinscrits.inscrits(1) = -1;
        lesfichiers::chargeinscrits();
    }
};

TEST_F(Registrations, SavedSheetIsLaidOutTwoSlotsPerRowAndReloads)
{
    fillSheet(1, 104);
    ASSERT_TRUE(lesfichiers::sauveinscrits().ok());
    EXPECT_EQ(state::definitionsection.nbpaires, 1000);
    // Slots 1 to 100 make 50 pairs; slots 101 to 104 are table 26, which is left out of this
    // count.
    EXPECT_EQ(state::tableinscrits.inscritssection(1), 50);

    const std::string bytes = readRaw("INS103");
    EXPECT_EQ(int16In(bytes, 229 + 720 + 2), 1000); // header count
    for (int j = 0; j < 52; ++j) {
        SCOPED_TRACE(j);
        // Rows are 240 bytes apart and the slots start at row 4. For j = 51, row 55 holds slots
        // 103 and 104, so bytes 13429 and 13431 read 203 and 204.
        EXPECT_EQ(int16In(bytes, 229 + (4 + j) * 240), 2 * j + 101);
        EXPECT_EQ(int16In(bytes, 231 + (4 + j) * 240), 2 * j + 102);
    }
    // Row 56, just after the 52 slot rows, holds the end mark in both columns.
    EXPECT_EQ(int16In(bytes, 229 + 56 * 240), 12345);
    EXPECT_EQ(int16In(bytes, 231 + 56 * 240), 12345);

    load();
    for (int slot = 1; slot <= 104; ++slot) {
        EXPECT_EQ(state::tableinscrits.inscrits(slot), slot + 100);
    }
    // The end mark must not be taken for a registration in the slot after the sheet.
    EXPECT_EQ(state::tableinscrits.inscrits(105), 0);
}

TEST_F(Registrations, WhatIsNotThisSessionLoadsNothing)
{
    fillSheet(1, 8);
    ASSERT_TRUE(lesfichiers::sauveinscrits().ok());
    struct Row
    {
        const char* name;
        const char* date;
        const char* section;
    };
    // The first row finds a file whose cell was saved for another year; the second finds no file
    // for section 2. Both must clear the slot instead of showing another session's players.
    const Row rows[] = {
        {"same cell a year later", "15/12/2027", "1"},
        {"missing file", "15/12/2026", "2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        state::datesseance.dateseance = row.date;
        state::definitionsection.section = row.section;
        load();
        EXPECT_EQ(state::tableinscrits.inscrits(1), 0);
        // The date asked for must survive the load, and file number 1 must be closed whichever way
        // the load gave up.
        EXPECT_EQ(state::datesseance.dateseance, row.date);
        EXPECT_FALSE(platform::files::fileTable()[1].isOpen());
    }
}

TEST_F(Registrations, RecordNumbersBeyondTheClubFileAreKeptUnlessAskedAsEmpty)
{
    fillSheet(1, 8); // records 101..108
    ASSERT_TRUE(lesfichiers::sauveinscrits().ok());
    const std::string saved = readRaw("INS103");
    // The player file cut back to 104 records, then to none.
    for (const int records : {104, 0}) {
        SCOPED_TRACE(records);
        state::fichierjoueurs.nbjoueurs = records;
        load();
        EXPECT_EQ(state::tableinscrits.inscrits(4), 104);
        EXPECT_EQ(state::tableinscrits.inscrits(5), 105);
        // Saving after a load with a shortened player file must give the same bytes. If records
        // 105 to 108 were dropped on loading, this save would erase them from the session for
        // good.
        ASSERT_TRUE(lesfichiers::sauveinscrits().ok());
        EXPECT_EQ(readRaw("INS103"), saved) << "written back unchanged";
    }
    // A computation reads them as blank players.
    state::fichierjoueurs.nbjoueurs = 104;
    lesfichiers::chargeinscrits(lesfichiers::PlayersBeyondFile::AsEmpty);
    EXPECT_EQ(state::tableinscrits.inscrits(4), 104);
    // The limit is inclusive: with 104 players, record 104 is kept and 105 becomes 0.
    EXPECT_EQ(state::tableinscrits.inscrits(5), 0);
}

TEST_F(Registrations, MergedSectionLoadsAtItsLineOffset)
{
    fillSheet(1, 8);
    ASSERT_TRUE(lesfichiers::sauveinscrits().ok());
    state::definitionsection.section = "2";
    fillSheet(1, 4);
    // Both sheets would otherwise start with record 101; 250 shows that the second load really
    // read section 2.
    state::tableinscrits.inscrits(1) = 250;
    ASSERT_TRUE(lesfichiers::sauveinscrits().ok());

    state::definitionsection.section = "1";
    load();
    state::definitionsection.section = "2";
    state::fusion.decalagens = 13;
    state::fusion.decalageligne = 13;
    // A line holds four slots, so an offset of 13 lines moves slot 1 to 4 x 13 + 1 = 53 and slot 4
    // to 56. The load() helper is not used here because its -1 would overwrite slot 1 of the first
    // section.
    lesfichiers::chargeinscrits();
    EXPECT_EQ(state::tableinscrits.inscrits(8), 108);
    EXPECT_EQ(state::tableinscrits.inscrits(53), 250);
    EXPECT_EQ(state::tableinscrits.inscrits(56), 104);
}

TEST_F(Registrations, ThirtyFullSectionsFitTheArray)
{
    fillSheet(1, 104);
    ASSERT_TRUE(lesfichiers::sauveinscrits().ok());
    state::fusion.maxsections = 30;
    // Thirty sections of 51 lines need 30 x 51 x 4 = 6120 slots, more than the 1000 set in SetUp,
    // so the loading has to make the room.
    state::fusion.maxlignes = 30 * 51;
    load();
    state::fusion.decalagens = 29 * 51;
    state::fusion.decalageligne = 29 * 51;
    lesfichiers::chargeinscrits();
    // The last section starts after 29 x 51 = 1479 lines, or 5916 slots; its slot 104 is element
    // 6020 and holds record 204.
    EXPECT_EQ(state::tableinscrits.inscrits(4 * 29 * 51 + 104), 204);
}

TEST_F(Registrations, RoundAndExtraSlotNameTheFileAndCode)
{
    state::tableinscrits.tourmarathon = 2;
    state::definitionsection.section = "3";
    state::seance.numseance = 5;
    fillSheet(1, 2);
    ASSERT_TRUE(lesfichiers::sauveinscrits().ok());
    // The name is INS, the round if there is one, the section, then the session on two digits:
    // round 2, section 3, session 5 give INS2305. Without a round, session 16 of section 3 is
    // INS316.
    EXPECT_TRUE(std::filesystem::exists("INS2305"));
    EXPECT_EQ(state::tableinscrits.tour, "2");

    state::tableinscrits.tourmarathon = 0;
    state::seance.numseance = 16;
    // The code is set back to 0 so that the 2 read from the file below must come from this save.
    state::fichierseance.codeseance = 0;
    ASSERT_TRUE(lesfichiers::sauveinscrits().ok());
    EXPECT_EQ(state::tableinscrits.tour, "");
    EXPECT_EQ(int16In(readRaw("INS316"), 229 + 720), 2);
}

TEST_F(Registrations, EmptiedSheetStaysEmpty)
{
    fillSheet(1, 8);
    ASSERT_TRUE(lesfichiers::sauveinscrits().ok());
    fillSheet(1, 0);
    ASSERT_TRUE(lesfichiers::sauveinscrits().ok());
    EXPECT_EQ(state::tableinscrits.inscritssection(1), 0);
    // The emptied cell is marked in place and the file stays, so the next load sees an empty sheet
    // instead of the eight old records.
    EXPECT_EQ(textIn(readRaw("INS103"), 229, 4), "RAZ0");
    load();
    EXPECT_EQ(state::tableinscrits.inscrits(1), 0);
    EXPECT_EQ(state::tableinscrits.inscrits(8), 0);

    // Saving an empty sheet where nothing was ever saved creates no file.
    state::definitionsection.section = "4";
    ASSERT_TRUE(lesfichiers::sauveinscrits().ok());
    EXPECT_FALSE(std::filesystem::exists("INS403"));
}

TEST_F(Registrations, TableTwentySixAloneIsSavedButCountsNoPair)
{
    fillSheet(101, 4);
    ASSERT_TRUE(lesfichiers::sauveinscrits().ok());
    // A pair count of 0 does not mean an empty sheet: these four slots must still be written and
    // come back.
    EXPECT_EQ(state::tableinscrits.inscritssection(1), 0);
    load();
    EXPECT_EQ(state::tableinscrits.inscrits(101), 201);
    EXPECT_EQ(state::tableinscrits.inscrits(104), 204);
}

TEST_F(Registrations, FloppyStreamCarriesASectionAcross)
{
    fillSheet(1, 104);
    state::fichierseance.codeseance = 4;
    ASSERT_TRUE(lesfichiers::sauveinscrits().ok());

    std::filesystem::create_directory("a");
    platform::files::NumberedFile& stream = platform::files::fileTable()[7];
    ASSERT_TRUE(stream.open("a:#11512S", platform::files::OpenMode::Output).ok());
    // With "A", loading a section also copies it to file 7, which must already be open for output.
    // The text has the code and count on one line, then 104 records and the end mark.
    state::tableinscrits.sensdisquette = "A";
    load();
    const std::string text = readRaw("a/#11512S");
    std::string expected = "4,1000\r\n";
    for (int slot = 1; slot <= 104; ++slot) {
        expected += std::to_string(slot + 100) + "\r\n";
    }
    expected += "12345\r\n";
    EXPECT_EQ(text, expected);

    // Back from the floppy into another club folder: the same cell.
    std::filesystem::create_directory("other");
    std::filesystem::copy_file("a/#11512S", "other/#11512S");
    std::filesystem::current_path("other");
    ASSERT_TRUE(stream.open("#11512S", platform::files::OpenMode::Input).ok());
    state::tableinscrits.sensdisquette = "C";
    state::fichierseance.codeseance = platform::basic::cint(platform::basic::val(stream.inputField().value()));
    (void)stream.inputField();
    // The sheet is cleared so that the records saved can come only from the stream.
    fillSheet(1, 0);
    ASSERT_TRUE(lesfichiers::sauveinscrits().ok());
    // Session files are written in the current folder, so the test steps back before comparing the
    // two clubs' files byte for byte.
    std::filesystem::current_path("..");
    EXPECT_EQ(readRaw("other/INS103"), readRaw("INS103"));
}

} // namespace
