/*
 * Runs the accumulation of points on small expert-points files in a temporary folder and checks
 * what it leaves behind. cumulpoints() takes no arguments: a test writes the cells, sets the
 * shared state and the options file, calls it, then reads the pointx or choixt file, the options
 * file or the totals in memory. The shared state outlives a run, so the fixture resets it before
 * each test and the loops set again what they vary. Two groups need no folder and call pointxImage
 * and detailLines directly.
 */
#include "points/accumulation/cumulpoints.h"

#include "core/options/optionsfile.h"
#include "core/players/playerstate.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "shell/provisional.h"
#include "shell/startup.h"

#include "tests/points/expefiles.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::string sep = "\xB3";

// A data folder with an options file and the cells of a fixture, on
// Monday afternoon 7 March 2005, one month from March 2005.
class Cumulpoints : public TempFolder
{
protected:
    // The order matters: the folder must exist before the options file is created in it, and the
    // reset must come before the values set here, which it would otherwise wipe out.
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetPoints();
        ASSERT_TRUE(options::createOptionsFile(123).ok());
        ASSERT_TRUE(options::openOptionsFile(123).ok());
        state::modulepoints.anneedebut = 2005;
        state::modulepoints.compteur = 1;
        state::fichierjoueurs.nbjoueurs = 3000;
        state::demarrage.separateur = sep;
        state::demarrage.crlf = "\r\n";
        state::tournoi.modedate.clear();
        // Both tables are sized to the number of players declared above, since they are indexed by
        // record.
        state::tableinscrits.inscrits.redim(3000);
        state::tableresultats.points.redim(3000);
        state::datesseance.dateseance = "07/03/2005";
        state::datesseance.doublepas = 1;
        // It takes no argument and works from the shared state, so the session date has to be in
        // place first.
        divers::calculdate();
    }
};

} // namespace

TEST_F(Cumulpoints, PointxGrowsForAHighRecordAndReadsBack)
{
    expefiles::writeAll(expefiles::fromFixture("bigrecord"));
    gestionpoints::cumulpoints();
    const std::string pointx = readRaw("pointx");
    // A record takes 28 bytes, 14 columns of two bytes, and the file reaches just as far as the
    // highest record with points: 2500 x 28 = 70000 bytes.
    ASSERT_EQ(pointx.size(), 2500u * 28);
    // Record 2500, column 1 (week 1 of March).
    EXPECT_EQ(int16In(pointx, 2499 * 28 + 1), 9);
    EXPECT_EQ(int16In(pointx, 2499 * 28 + 3), 0);
}

TEST_F(Cumulpoints, PointxCoversTheFirstRecordsEvenWhenEmpty)
{
    gestionpoints::cumulpoints();
    // The file never falls below 60000 bytes here, even with no tournament to read, and unused
    // columns are zero.
    EXPECT_EQ(readRaw("pointx"), std::string(60000, '\0'));
}

// A scratch file that cannot be written is told with the title line of
// every failure, then the reason and the file's name.
TEST_F(Cumulpoints, AnUnwritablePointxIsToldWithItsTitle)
{
    // A folder in place of the file makes the writing fail on any system, without touching access
    // rights.
    std::filesystem::create_directory("pointx");
    // An entry inside keeps the folder from being deleted or replaced as an empty one could be.
    std::filesystem::create_directory(std::filesystem::path("pointx") / "in use");
    std::vector<std::string> told;
    // The handler holds a reference to told, so it has to be taken off before the list goes out of
    // scope.
    divers::setFailureHandler([&told](const std::string& text) { told.push_back(text); });
    gestionpoints::cumulpoints();
    divers::setFailureHandler(nullptr);
    ASSERT_EQ(told.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // title comes first.
    EXPECT_EQ(told[0].rfind("LE TABLEAU DES POINTS N'A PAS ETE ECRIT\n", 0), 0u) << told[0];
    EXPECT_NE(told[0].find("pointx"), std::string::npos) << told[0];
}

// Each column of a record is a 16-bit field: a value it cannot hold is
// refused, naming the file, rather than stored as another number.
TEST(PointxImage, StoresEachColumnOrRefusesAValueItCannotHold)
{
    struct Row
    {
        const char* name;
        int value;
        bool built;
        std::string storedBytes; // record 2, column 14: bytes 55-56
    };
    // Values are stored low byte first. Cut to 16 bits, 32768 would read back as -32768 and 65543
    // as 7, so both must be refused. The smallest value is built with an explicit length because
    // its first byte is null and would end a plain literal.
    const Row rows[] = {
        {"LargestField", 32767, true, "\xFF\x7F"},
        {"SmallestField", -32768, true, std::string("\x00\x80", 2)},
        {"OneAboveTheField", 32768, false, ""},
        {"WouldWrapToSeven", 65536 + 7, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Place 0 is not written: record 1 opens the image, as the check on its first two bytes
        // shows.
        std::vector<state::PlayerColumns> pointx(3, state::PlayerColumns{});
        pointx[1][1] = 5;
        pointx[2][14] = row.value;
        const platform::Result<std::string> image = gestionpoints::pointxImage(pointx);
        ASSERT_EQ(image.ok(), row.built);
        if (row.built) {
            ASSERT_EQ(image.value().size(), 60000u);
            EXPECT_EQ(image.value().substr(0, 2), std::string("\x05\x00", 2));
            // Record 2 starts at offset 28 and its column 14 lies 26 bytes further, at offset 54.
            EXPECT_EQ(image.value().substr(54, 2), row.storedBytes);
        } else {
            EXPECT_EQ(image.error().code, platform::Error::Code::ValueTooLarge);
            EXPECT_EQ(image.error().file, "pointx");
        }
    }
}

// The gift table sums a weekday's tournaments of the month in one column:
// a sum beyond 16 bits is told and the last table is kept whole.
TEST_F(Cumulpoints, AGiftSumItsColumnCannotHoldKeepsTheLastTable)
{
    struct Row
    {
        const char* name;
        int afternoon;
        int evening;
        bool written;
    };
    // Each score fits a column by itself and only the sum decides: 16000 + 16383 = 32383 is within
    // 32767, 20000 + 20000 = 40000 is not.
    const Row rows[] = {
        {"SumFits", 16000, 16383, true},
        {"SumBeyondTheField", 20000, 20000, false},
    };
    // The 7 in the first column marks the earlier table, so a file left alone differs from one
    // rewritten with zeros.
    const std::string lastTable = std::string(60000, '\0').replace(0, 2, std::string("\x07\x00", 2));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Player 1 plays Monday 7 March 2005 afternoon and evening.
        expefiles::Builder cells;
        cells.cell(1, "07/03/2005", 1, 1);
        cells.row(1, row.afternoon);
        cells.cell(2, "07/03/2005", 1, 1);
        cells.row(1, row.evening);
        expefiles::writeAll(cells.files());
        // Written again for each row, since a successful run replaces it.
        writeRaw("pointx", lastTable);
        state::spool.modetickets = 1;
        state::datesseance.mois = 3;
        std::vector<std::string> told;
        divers::setFailureHandler([&told](const std::string& text) { told.push_back(text); });
        gestionpoints::cumulpoints();
        divers::setFailureHandler(nullptr);
        // The table in memory holds the full sum in both cases; the limit applies only when the
        // file is built.
        EXPECT_EQ(state::modulepoints.pointx[1][1], row.afternoon + row.evening);
        if (row.written) {
            EXPECT_TRUE(told.empty());
            EXPECT_EQ(int16In(readRaw("pointx"), 1), row.afternoon + row.evening);
        } else {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0], "LE TABLEAU DES POINTS N'A PAS ETE ECRIT\nNOMBRE TROP GRAND POUR LE FICHIER : pointx");
            EXPECT_EQ(readRaw("pointx"), lastTable);
        }
    }
}

TEST_F(Cumulpoints, OnlyAPrintedFederationReportKeepsItsLatestTournament)
{
    struct Row
    {
        const char* name;
        const char* destination;
        int modecomptage;
        const char* modedate;
        const char* kept;
    };
    // Both conditions are needed: the report must go to the printer and the counting mode must be
    // 0. The date kept is that of the last tournament in the span, 14 March, with the year first.
    const Row rows[] = {
        {"printed federation report", "impri", 0, "", "20050314"},
        {"federation report on screen", "ecran", 0, "", "        "},
        {"printed ranking", "impri", 1, "", "        "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        expefiles::writeAll(expefiles::fromFixture("sixtournaments"));
        (void)options::writeText(options::field::pointsTotalsDate, "");
        // Every setting is put back for each row because the previous run worked on the same
        // shared state.
        state::modulepoints.modecomptage = row.modecomptage;
        state::spool.destination = row.destination;
        state::tournoi.modedate = row.modedate;
        state::datesseance.mois = 3;
        state::modulepoints.compteur = 1;
        state::modulepoints.celluledebut = 0;
        state::modulepoints.cellulefin = 0;
        // Up to the second Monday of March.
        state::modulepoints.celluledebut = expefiles::cellOf("07/03/2005");
        state::modulepoints.cellulefin = expefiles::cellOf("14/03/2005");
        gestionpoints::cumulpoints();
        // The empty text written before the run reads back as eight blanks, the width of the
        // field, which is what the rows without a kept date expect.
        EXPECT_EQ(options::readText(options::field::pointsTotalsDate), row.kept);
    }
}

// The stored date only moves forward: 1 January 2006 is later than the tournaments printed here,
// so the run leaves it.
TEST_F(Cumulpoints, AnOlderPrintedTournamentLeavesTheLatestKept)
{
    expefiles::writeAll(expefiles::fromFixture("sixtournaments"));
    (void)options::writeText(options::field::pointsTotalsDate, "20060101");
    state::spool.destination = "impri";
    state::datesseance.mois = 3;
    gestionpoints::cumulpoints();
    EXPECT_EQ(options::readText(options::field::pointsTotalsDate), "20060101");
}

TEST_F(Cumulpoints, OneCellRunReadsTheTournamentToMove)
{
    expefiles::writeAll(expefiles::fromFixture("simultaneous"));
    // This mode reads the one tournament of the session date into the entry and result tables
    // instead of adding up totals.
    state::tournoi.modedate = "vieldate";
    // Set to leave simultaneous tournaments out, to show that the choice does not apply when a
    // single cell is read.
    state::modulepoints.suppsimult = "O";
    gestionpoints::cumulpoints();
    // The simultaneous tournament of 7 March is read all the same.
    EXPECT_TRUE(state::modulepoints.cellulelueacceptee);
    EXPECT_EQ(state::tableinscrits.inscrits(1), 20);
    EXPECT_EQ(state::tableresultats.points(2), 40);
    EXPECT_EQ(state::definitionsection.nbpaires, 1);
    EXPECT_EQ(state::modulepoints.cellulelue.code, 1001);
}

// The setting is the options file's, whatever a screen left in memory.
TEST_F(Cumulpoints, SimultaneousTournamentsFollowTheOptionsFile)
{
    struct Row
    {
        const char* name;
        const char* stored;
        const char* inMemory;
        int total;
    };
    // Memory always says something other than the file, so a run that trusted it would fail the
    // first two rows. A blank field counts as leaving them out. The second row also shows that
    // totals start from zero at each run, as the 40 of the first is gone.
    const Row rows[] = {
        {"kept, memory says leave out", "N", "O", 40},
        {"left out, memory says keep", "O", "N", 0},
        {"never written: left out", " ", "N", 0},
    };
    expefiles::writeAll(expefiles::fromFixture("simultaneous"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(options::writeText(options::field::suppsimult, row.stored).ok());
        state::modulepoints.suppsimult = row.inMemory;
        state::datesseance.mois = 3;
        gestionpoints::cumulpoints();
        EXPECT_EQ(state::modulepoints.totaljoueur(20), row.total);
        // Player 22 has his points from a tournament that is not simultaneous, so the setting must
        // not change them.
        EXPECT_EQ(state::modulepoints.totaljoueur(22), 30);
    }
}

TEST_F(Cumulpoints, ListModeAddsTheChosenHalfDaysToChoixt)
{
    expefiles::writeAll(expefiles::fromFixture("simultaneous"));
    // An entry is a ten-character date and a two-byte number. One valid entry is followed by
    // leftover bytes that the count of 1 below leaves out.
    writeRaw("choixt", std::string("01/02/2005") + std::string("\x03\x00", 2) + "stale bytes");
    ASSERT_TRUE(options::writeText(options::field::suppsimult, "N").ok());
    state::modulepoints.modeliste = 1;
    state::modulepoints.nbliste = 1;
    state::modulepoints.choixas = "A";
    gestionpoints::cumulpoints();
    EXPECT_EQ(state::modulepoints.nbliste, 3);
    // New entries start right after the first one, over the leftover bytes, and the file ends with
    // the third: 36 bytes in all.
    EXPECT_EQ(readRaw("choixt"),
              std::string("01/02/2005") + std::string("\x03\x00", 2) + "07/03/2005" + std::string("\x01\x00", 2)
                  + "14/03/2005" + std::string("\x01\x00", 2));
}

TEST(DetailLines, FourTournamentsALineClosedBySeparators)
{
    std::vector<gestionpoints::DetailEntry> entries;
    // Five tournaments for four places a line, so the last starts a second line; the 0 keeps its
    // place like any other score.
    for (int points : {5, 12, 0, 100, 7}) {
        entries.push_back({1, "07/03/2005", points});
    }
    const std::vector<std::string> lines = gestionpoints::detailLines(entries, sep);
    ASSERT_EQ(lines.size(), 2u);
    // An entry takes 19 characters after its separator. The fourth gives up its final blank to the
    // closing separator, which keeps the line at 80.
    EXPECT_EQ(lines[0],
              sep + " lu 07/03/2005   5 " + sep + " lu 07/03/2005  12 " + sep + " lu 07/03/2005   0 " + sep
                  + " lu 07/03/2005 100" + sep);
    EXPECT_EQ(lines[0].size(), 80u);
    // The unused places are filled with blanks so that the closing separator stays in column 80:
    // 20 + 59 + 1.
    EXPECT_EQ(lines[1], sep + " lu 07/03/2005   7 " + std::string(59, ' ') + sep);
    // The total, 5 + 12 + 0 + 100 + 7, is passed in by the caller; this line only lays it out to
    // the same 80 characters.
    EXPECT_EQ(gestionpoints::detailTotalLine(124, sep), sep + "     TOTAL: 124" + std::string(63, ' ') + sep);
}
