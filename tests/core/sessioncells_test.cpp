/*
 * Checks the header that opens each date's cell in the session files: a state tag, year, day and
 * month, session code and pair count. The date is turned into a cell position by calculdate, after
 * which ecrientete and finsauve write the header and end marker, while ouvreins and lientete open
 * the file and read it back. These functions take no file name or value from the tests except
 * through shared state, so the helpers fill that state first and the checks read it afterwards.
 * etatfichier tells how a read went.
 */
#include "core/session/dates.h"
#include "core/session/registrations.h"
#include "core/session/sectionstate.h"
#include "core/session/sessioncells.h"

#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"

namespace {

// Session state reset for each test, on the Tuesday afternoon of 15/12/2026.
class SessionCells : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetCore();
        // Comes after the reset, so the array has its 1000 places when a test starts.
        state::tableinscrits.inscrits.redim(1000);
        useDate("15/12/2026", 0);
    }

    static void useDate(const std::string& date, int doublepas)
    {
        state::datesseance.dateseance = date;
        state::datesseance.doublepas = doublepas;
        // Must follow both assignments, since the cell position is worked out from them.
        divers::calculdate();
    }

    static void writeCell(const std::string& base, int code, int pairs)
    {
        state::fichierseance.basefichier = base;
        state::fichierseance.codeseance = code;
        state::definitionsection.nbpaires = pairs;
        ASSERT_TRUE(lesfichiers::ecrientete().ok());
        // finsauve writes the end marker from this position, so it is set after the header and
        // before the call. For the cell at 229 the marker lands at 229 + 5 x 240 = 1429.
        state::fichierseance.positionfin = lesfichiers::cellRow(state::datesseance.posseance, 4, 0);
        ASSERT_TRUE(lesfichiers::finsauve().ok());
    }

    static void readCell(const std::string& base)
    {
        state::fichierseance.basefichier = base;
        lesfichiers::ouvreins();
        // The header is read only after a successful open. Otherwise the file that is still open
        // would be read in place of the one asked for.
        if (state::fichierseance.etatfichier == 0) {
            lesfichiers::lientete();
        }
    }
};

TEST_F(SessionCells, HeaderIsWrittenAtTheCellAndReadBack)
{
    writeCell("RES1", 1, 12);
    const std::string bytes = readRaw("RES103");
    EXPECT_EQ(textIn(bytes, 229, 4), "OKOK");
    EXPECT_EQ(textIn(bytes, 469, 4), "2026");
    EXPECT_EQ(textIn(bytes, 709, 4), "1512");
    // Row 3 starts at 229 + 3 x 240 = 949, with the session code in the first half and the pairs
    // two bytes on.
    EXPECT_EQ(int16In(bytes, 949), 1);
    EXPECT_EQ(int16In(bytes, 951), 12);
    EXPECT_EQ(int16In(bytes, 229 + 5 * 240), 12345);
    EXPECT_EQ(int16In(bytes, 231 + 5 * 240), 12345);

    state::definitionsection.nbpaires = 0;
    // Changes only the text of the date. calculdate is not run again, so the cell stays at 229 and
    // the right date must come back from the header.
    state::datesseance.dateseance = "01/01/2000";
    // Written as "RES1" and read as "res1": the open ignores case.
    readCell("res1");
    EXPECT_EQ(state::fichierseance.etatfichier, 0);
    EXPECT_EQ(state::datesseance.dateseance, "15/12/2026");
    EXPECT_EQ(state::definitionsection.nbpaires, 12);
    EXPECT_EQ(state::fichierseance.lettretype, "2");
    EXPECT_EQ(state::fichierseance.marqueentete, 0);
}

TEST_F(SessionCells, ExpertPointsRowsAreTwiceAsWide)
{
    struct Row
    {
        const char* name;
        const char* date;
        const char* file;
        int rows[4];
    };
    // Rows lie 480 bytes apart instead of 240. The odd year starts at 229 and the even one 240
    // further on, at 469, so the rows of the two years interleave.
    const Row rows[] = {
        {"even year", "15/12/2026", "EXPE03", {469, 949, 1429, 1909}},
        {"odd year", "15/12/2025", "EXPE01", {229, 709, 1189, 1669}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        useDate(row.date, 1);
        state::fusion.coucou = 1;
        writeCell("EXPE", 1, 12);
        const std::string bytes = readRaw(row.file);
        EXPECT_EQ(textIn(bytes, row.rows[0], 4), "OKOK");
        // Skips the six characters "15/12/" and leaves the year.
        EXPECT_EQ(textIn(bytes, row.rows[1], 4), std::string(row.date + 6));
        EXPECT_EQ(textIn(bytes, row.rows[2], 4), "1512");
        // 12 pairs are stored as 13 in this file while coucou is 1.
        EXPECT_EQ(int16In(bytes, row.rows[3] + 2), 13);
    }
}

TEST_F(SessionCells, CountAndCodeOfTheHeader)
{
    struct Row
    {
        const char* name;
        const char* base;
        int code;
        int pairs;
        int coucou;
        int nbpairesRead;
        int codeseanceRead;
        int marqueentete;
        const char* lettretype;
    };
    // Code 2 gives "P" and 4 gives "I"; 1004 is 4 with 1000 added, which sets marqueentete. A code
    // with no kind leaves the letter alone. Score files return the pair count but not the code,
    // and the registration file does the reverse.
    const Row rows[] = {
        {"scores file", "RES1", 2, 12, 1, 12, -1, 0, "P"},
        {"individual in East-West mode", "RES1", 1004, 9, 0, 9, -1, 1, "I"},
        {"code naming no kind", "RES1", 3, 9, 0, 9, -1, 0, "keep"},
        {"registration file", "INS1", 4, 1000, 0, 77, 4, 0, "I"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        state::fusion.coucou = row.coucou;
        writeCell(row.base, row.code, row.pairs);
        // 77, -1 and "keep" appear in none of the written headers, so finding them after the read
        // proves the field was not touched.
        state::definitionsection.nbpaires = 77;
        state::fichierseance.codeseance = -1;
        state::fichierseance.lettretype = "keep";
        readCell(row.base);
        EXPECT_EQ(state::definitionsection.nbpaires, row.nbpairesRead);
        EXPECT_EQ(state::fichierseance.codeseance, row.codeseanceRead);
        EXPECT_EQ(state::fichierseance.marqueentete, row.marqueentete);
        EXPECT_EQ(state::fichierseance.lettretype, row.lettretype);
    }
}

TEST_F(SessionCells, ResetCellReadsAsEmpty)
{
    writeCell("RES1", 1, 12);
    // Shows that the reset also empties the registrations in memory, not just the cell on disk.
    state::tableinscrits.inscrits(120) = 5;
    state::fichierseance.basefichier = "RES1";
    ASSERT_TRUE(lesfichiers::razentete().ok());
    EXPECT_EQ(state::tableinscrits.inscrits(120), 0);
    EXPECT_EQ(state::fichierseance.lettretype, "");
    EXPECT_EQ(textIn(readRaw("RES103"), 229, 4), "RAZ0");

    // Gives the count a value to lose, so the 0 below is the work of the read.
    state::definitionsection.nbpaires = 12;
    readCell("RES1");
    // 2 means the file is there but the cell holds no header; a missing file gives 1.
    EXPECT_EQ(state::fichierseance.etatfichier, 2);
    EXPECT_EQ(state::definitionsection.nbpaires, 0);
}

TEST_F(SessionCells, NamesAreFoundWhateverTheirCase)
{
    writeCell("xch", 1, 5);
    state::definitionsection.nbpaires = 0;
    readCell("XCH");
    EXPECT_EQ(state::fichierseance.etatfichier, 0);
    EXPECT_EQ(state::definitionsection.nbpaires, 5);
    // The second write goes to the existing xch03, so no twin in capitals may appear beside it.
    writeCell("XCH", 1, 6);
    EXPECT_TRUE(std::filesystem::exists("xch03"));
    EXPECT_FALSE(std::filesystem::exists("XCH03"));
}

TEST_F(SessionCells, OpeningAMissingFileKeepsTheOpenOne)
{
    writeCell("RES1", 1, 12);
    readCell("RES1");
    readCell("RES2");
    EXPECT_EQ(state::fichierseance.etatfichier, 1);
    EXPECT_TRUE(platform::files::fileTable()[1].isOpen());
    // The failed open leaves entry 1 on the earlier file, so a caller has to look at etatfichier
    // before reading.
    EXPECT_EQ(platform::files::fileTable()[1].name(), "RES103");
}

} // namespace
