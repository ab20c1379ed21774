/*
 * Checks the permanent ranking and the monthly gift tickets. The first tests pass values straight
 * to the functions that choose the period, select the players and lay out the lines, and compare
 * the columns byte by byte. The MonthTickets tests go the whole way instead: tournaments are
 * stored in EXPE files, the table is written to the spool between its opening and its closing, and
 * the file AFFICH is read back. The spool must be closed before that reading.
 */
#include "points/accumulation/pointsmodule.h"
#include "points/accumulation/reportperiod.h"
#include "points/ranking/regularite.h"
#include "points/ranking/tickets.h"

#include "core/options/optionsfile.h"
#include "core/players/playerstate.h"
#include "core/reports/spool.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "shell/provisional.h"
#include "shell/startup.h"

#include "platform/basic/cp1252literal.h"
#include "platform/files/numberedfile.h"

#include "tests/points/expefiles.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string sep = "\xB3";

// Pads the name with blanks to 19 characters, the width the ranking columns count on, so a name
// given here must not be longer than that.
gestionpoints::PlayerTotals player(int record, int total, int tournaments, int strength, const std::string& name)
{
    gestionpoints::PlayerTotals p;
    p.record = record;
    p.total = total;
    p.tournaments = tournaments;
    p.strength = strength;
    p.civilite = "M.";
    p.name = name + std::string(19 - name.size(), ' ');
    return p;
}

TEST(PermanentRanking, CurrentYearRunsFromTheSameDayAYearEarlier)
{
    // With this word as start, the stored end of 31/12/2003 is ignored: the period ends today and
    // starts on the same day a year earlier. With a real start date, as below, both stored dates
    // are used and today plays no part.
    const auto period = gestionpoints::rankingPeriod("Anneecoura", "31/12/2003", "15/03/2004");
    EXPECT_EQ(period.start, "15/03/2003");
    EXPECT_EQ(period.end, "15/03/2004");
    const auto stored = gestionpoints::rankingPeriod("01/09/2003", "30/06/2004", "15/03/2004");
    EXPECT_EQ(stored.start, "01/09/2003");
    EXPECT_EQ(stored.end, "30/06/2004");
}

TEST(PermanentRanking, SeriesRangeSelectsByStrengthIndex)
{
    // The one player has strength 42 and enough tournaments, so the range alone decides. The last
    // literal is cut in two because a hexadecimal escape takes in the digits after it, and the 4
    // would be read as part of the character.
    const struct
    {
        const char* range;
        bool selected;
    } rows[] = {{"23", true},
                {"22", false},
                {"33", false},
                {"1\xE0"
                 "4",
                 true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.range);
        const gestionpoints::StrengthBounds bounds = gestionpoints::seriesBounds(row.range, {});
        const auto selected
            = gestionpoints::selectPlayers({player(1, 50, 3, 42, "DUPONT")}, bounds.low, bounds.high, 1, 0);
        EXPECT_EQ(selected.size() == 1, row.selected);
    }
}

TEST(PermanentRanking, BothRankingsSideBySideFillEightyColumns)
{
    // The averages are 60 / 6 = 10.0 for DUPONT and 50 / 2 = 25.0 for MARTIN, so the two rankings
    // put a different player first and a mix-up of the halves is seen. PETIT has tournaments but
    // no points.
    const auto selected = gestionpoints::selectPlayers(
        {player(1, 60, 6, 40, "DUPONT"), player(2, 50, 2, 40, "MARTIN"), player(3, 0, 4, 40, "PETIT")}, 0, 120, 1, 0);
    const std::vector<std::string> lines = gestionpoints::rankingLines(selected, 0, 10, "01-09-2003", "14-03-2004");
    for (const std::string& line : lines)
        EXPECT_EQ(line.size(), 80u) << line;
    EXPECT_NE(lines[1].find("CLASSEMENT    du  01-09-2003  au  14-03-2004"), std::string::npos);
    // Row 1: MARTIN leads the averages (25.0), DUPONT the totals (60).
    const std::string degree = platform::basic::cp1252("° ");
    EXPECT_EQ(lines[5].substr(0, 45),
              sep + "  1" + degree + "M. MARTIN             25.0   2 40" + sep + "  1" + degree);
    EXPECT_NE(lines[5].find("DUPONT               60    6 40" + sep), std::string::npos) << lines[5];
    // PETIT scored nothing: the list stops before him.
    EXPECT_EQ(lines.size(), 8u);
}

TEST(PermanentRanking, ParticipationRanksByTournamentsWithABlankTotal)
{
    // The last argument, 2, ranks by tournaments played: MARTIN leads with 5 although he has no
    // points, and PETIT stays in with a single one. The total column is left blank.
    const auto selected = gestionpoints::selectPlayers(
        {player(1, 60, 2, 40, "DUPONT"), player(2, 0, 5, 40, "MARTIN"), player(3, 10, 1, 40, "PETIT")}, 0, 120, 0, 2);
    ASSERT_EQ(selected.size(), 3u); // a minimum of 0 counts as 1
    const std::vector<std::string> lines = gestionpoints::rankingLines(selected, 2, 10, "a", "b");
    const std::string degree = platform::basic::cp1252("° ");
    EXPECT_EQ(lines[5].substr(0, 26), sep + std::string(20, ' ') + "  1" + degree);
    EXPECT_NE(lines[5].find("M. MARTIN" + std::string(15 + 6, ' ') + "    5 40" + std::string(17, ' ') + sep),
              std::string::npos)
        << lines[5];
    EXPECT_EQ(lines[5].size(), 82u); // the spool cuts it to the page
}

TEST(GiftTickets, BlocksOfFiveWithBlankPlaces)
{
    gestionpoints::TicketHeading heading;
    heading.clubName = "BRIDGE CLUB DE PARIS";
    heading.monthYear = "0305";
    heading.dayNames
        = {"LUNDI A.M.", "MARDI A.M.", "MERCREDI A.M.", "JEUDI A.M.", "VENDREDI A.M.", "SAMEDI A.M.", "DIMANCHE A.M."};
    heading.separateur = sep;
    std::vector<gestionpoints::Ticket> six(6);
    for (std::size_t i = 0; i < six.size(); ++i) {
        six[i].name = "JOUEUR " + std::to_string(i + 1);
        six[i].rows[0] = 12;
        six[i].rows[7] = 12;
    }
    const std::vector<std::string> screen = gestionpoints::ticketTable(six, heading, false);
    // Top line, two blocks of 11 lines each followed by a box line, the end.
    ASSERT_EQ(screen.size(), 1u + 2 * 12 + 2);
    for (std::size_t i = 0; i + 1 < screen.size(); ++i)
        EXPECT_EQ(screen[i].size(), 80u) << i;
    EXPECT_EQ(screen[1].substr(0, 16), sep + " JOUEUR 1      ");
    // The club name is cut to its first 8 characters to fit in the ticket.
    EXPECT_EQ(screen[3].substr(0, 16), sep + " BRIDGE C 0305 ");
    EXPECT_EQ(screen[4].substr(0, 16), sep + " LUN    12     ");
    EXPECT_EQ(screen[11].substr(0, 16), sep + " TOT    12     ");
    EXPECT_EQ(screen[13].substr(0, 32), sep + " JOUEUR 6      " + sep + std::string(15, ' '));
    EXPECT_EQ(screen.back(), "");

    // 26 tickets make six blocks, one more than a page holds. The page break therefore follows the
    // top line and five blocks, at index 1 + 5 x 12 = 61, and the document ends after the sixth.
    std::vector<gestionpoints::Ticket> many(26, six[0]);
    const std::vector<std::string> printed = gestionpoints::ticketTable(many, heading, true);
    std::vector<std::size_t> controls;
    for (std::size_t i = 0; i < printed.size(); ++i)
        if (printed[i] == "newpage" || printed[i] == "enddoc")
            controls.push_back(i);
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(printed[controls[0]], "newpage");
    EXPECT_EQ(controls[0], 1u + 5 * 12);
    EXPECT_EQ(printed[controls[1]], "enddoc");
    EXPECT_EQ(controls[1], printed.size() - 1);
}

TEST(GiftTickets, MonthStepsRoundTheYearWithoutChangingIt)
{
    EXPECT_EQ(gestionpoints::nextMonth(1, "-"), 12);
    EXPECT_EQ(gestionpoints::nextMonth(12, "+"), 1);
    EXPECT_EQ(gestionpoints::nextMonth(6, "+"), 7);
}

// A club of three players whose March 2005 tournaments are stored.
class MonthTickets : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetPoints();
        ASSERT_TRUE(options::createOptionsFile(123).ok());
        ASSERT_TRUE(options::openOptionsFile(123).ok());
        // The player file is made of 32-byte records that start with the name padded with blanks,
        // so the position in this list is the record number.
        std::string club;
        for (const char* name : {"DUPONT", "MARTIN", "PETIT"})
            club += name + std::string(32 - std::string(name).size(), ' ');
        writeRaw("fil.123", club);
        ASSERT_TRUE(platform::files::fileTable()[3].open("fil.123", platform::files::OpenMode::Binary).ok());
        state::fichierjoueurs.nbjoueurs = 3;
        for (int k = 1; k <= 3; ++k)
            state::fichierjoueurs.indexalpha(k) = k;
        state::modulepoints.anneedebut = 2005;
        state::demarrage.separateur = sep;
        state::demarrage.crlf = "\r\n";
        state::tableinscrits.inscrits.redim(3000);
        state::tableresultats.points.redim(3000);
        // Set before calculdate, which works out the session from this date.
        state::datesseance.dateseance = "07/03/2005";
        state::datesseance.doublepas = 1;
        divers::calculdate();
        // Monday 7 March afternoon and evening, Tuesday 8 March afternoon.
        expefiles::Builder cells;
        cells.cell(1, "07/03/2005", 1, 2);
        cells.row(1, 5);
        cells.row(3, 4);
        cells.cell(2, "07/03/2005", 1, 2);
        cells.row(1, 7);
        cells.cell(3, "08/03/2005", 1, 2);
        cells.row(1, 3);
        expefiles::writeAll(cells.files());
    }
};

TEST_F(MonthTickets, AfternoonAndEveningOfADayShareItsRow)
{
    state::spool.modetickets = 1;
    ASSERT_TRUE(divers::ouvreaffich().ok());
    gestionpoints::impritickets();
    divers::fermeaffich();
    const std::string table = readRaw("AFFICH");
    // MARTIN played nothing in the month and gets no ticket, so PETIT stands right beside DUPONT.
    EXPECT_NE(table.find(" DUPONT        " + sep + " PETIT         " + sep), std::string::npos) << table;
    // DUPONT: 5 + 7 on Monday, 3 on Tuesday, 15 in all; PETIT 4 on Monday.
    EXPECT_NE(table.find(sep + " lun    12     " + sep + " lun     4     "), std::string::npos) << table;
    // A day without points is left blank and not printed as 0, as PETIT's Tuesday shows.
    EXPECT_NE(table.find(sep + " mar     3     " + sep + " mar           "), std::string::npos) << table;
    EXPECT_NE(table.find(sep + " TOT    15     " + sep + " TOT     4     "), std::string::npos) << table;
    EXPECT_EQ(state::spool.modetickets, 0);
}

// Tickets for March printed on 20 May carry March.
TEST_F(MonthTickets, CarryTheMonthTheyAreFor)
{
    // The date alone moves to May. calculdate is not run again, so the month worked out for March
    // in SetUp still stands and is the one the tickets must carry.
    state::datesseance.dateseance = "20/05/2005";
    state::spool.modetickets = 1;
    ASSERT_TRUE(divers::ouvreaffich().ok());
    gestionpoints::impritickets();
    divers::fermeaffich();
    const std::string table = readRaw("AFFICH");
    // The blanks before the month are the place of the club name, empty in this fixture. The month
    // comes first, then two digits of the year.
    EXPECT_NE(table.find(sep + "          0305 " + sep), std::string::npos) << table;
    EXPECT_EQ(table.find("0505"), std::string::npos) << table;
    EXPECT_EQ(gestionpoints::ticketMonth(12, 2009), "1209");
}

} // namespace
