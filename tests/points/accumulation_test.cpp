#include "points/accumulation/accumulation.h"
#include "points/accumulation/reportperiod.h"

#include "tests/points/expefiles.h"
#include "tests/support/sharedstate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

using gestionpoints::RunContext;
using gestionpoints::RunOutput;

namespace {

// A run of March 2005 (one month, Monday afternoon) over a fixture's cells,
// changed by the row's settings.
struct Row
{
    const char* name;
    const char* folder;
    std::function<void(state::ModulePoints&, RunContext&)> settings;
    std::function<void(const state::ModulePoints&, const RunOutput&)> check;
};

void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

int pointx(const state::ModulePoints& m, int record, int column)
{
    return static_cast<std::size_t>(record) < m.pointx.size()
        ? m.pointx[static_cast<std::size_t>(record)][static_cast<std::size_t>(column)]
        : 0;
}

std::vector<std::string> listed(const RunOutput& out)
{
    std::vector<std::string> dates;
    for (const gestionpoints::ListedTournament& t : out.listed) {
        dates.push_back(t.date + " " + std::to_string(t.slot));
    }
    return dates;
}

void run(const Row& row)
{
    const std::map<int, std::string> files = expefiles::fromFixture(row.folder);
    state::ModulePoints m;
    m.compteur = 1;
    m.anneedebut = 2005;
    RunContext context;
    context.mois = 3;
    context.numseance = 1;
    context.nbjoueurs = 3000;
    context.expertFile = [&files](int slot) -> const std::string* {
        const auto found = files.find(slot);
        return found == files.end() ? nullptr : &found->second;
    };
    row.settings(m, context);
    RunOutput out;
    gestionpoints::accumulate(m, context, out);
    row.check(m, out);
}

const Row rows[] = {
    {"MonthsModeCountsDaysOfThePeriod", "monthweeks",
     [](state::ModulePoints& m, RunContext&) {
         m.compteur = 3;
         m.tousjours = 1;
     },
     [](const state::ModulePoints& m, const RunOutput&) {
         // 31 March and 1 April share week 5; 31 May is week 14.
         EXPECT_EQ(m.libelleschoix(5), "01/04/2005");
         EXPECT_EQ(m.libelleschoix(14), "31/05/2005");
         EXPECT_EQ(m.typescolonne(5), "P");
         EXPECT_EQ(m.typescolonne(14), "2");
         EXPECT_EQ(m.totaljoueur(1), 16);
         EXPECT_EQ(m.colonnesjoueur(1), 1 << 4);
         EXPECT_EQ(pointx(m, 1, 5), 6);
         EXPECT_EQ(m.colonnesjoueur(2), (1 << 4) | (1 << 13));
         EXPECT_EQ(pointx(m, 2, 14), 5);
         EXPECT_EQ(m.totaljoueur(4), 0);
         EXPECT_EQ(m.totalpaires, 5);
         EXPECT_EQ(m.derniertournoi, "20050531");
         EXPECT_EQ(m.premiertournoi, "20050331");
     }},
    {"AnOlderSeasonsCellIsSkipped", "twoseasons", [](state::ModulePoints&, RunContext&) {},
     [](const state::ModulePoints& m, const RunOutput&) {
         EXPECT_EQ(m.totaljoueur(10), 0);
         EXPECT_EQ(m.totaljoueur(12), 30);
         EXPECT_EQ(m.totalpaires, 1);
     }},
    {"ANewerSeasonsCellIsSkipped", "twoseasons", [](state::ModulePoints& m, RunContext&) { m.anneedebut = 2003; },
     [](const state::ModulePoints& m, const RunOutput&) {
         EXPECT_EQ(m.totaljoueur(10), 20);
         EXPECT_EQ(m.totaljoueur(12), 0);
     }},
    {"SimultaneousLeftOut", "simultaneous", [](state::ModulePoints& m, RunContext&) { m.suppsimult = "O"; },
     [](const state::ModulePoints& m, const RunOutput&) {
         EXPECT_EQ(m.totaljoueur(20), 0);
         EXPECT_EQ(m.totaljoueur(22), 30);
         EXPECT_EQ(m.libelleschoix(1), "");
     }},
    {"SimultaneousKept", "simultaneous", [](state::ModulePoints& m, RunContext&) { m.suppsimult = "N"; },
     [](const state::ModulePoints& m, const RunOutput&) {
         EXPECT_EQ(m.totaljoueur(20), 40);
         EXPECT_EQ(m.totaljoueur(22), 30);
     }},
    {"SimultaneousLeftOutOfTheList", "simultaneous",
     [](state::ModulePoints& m, RunContext&) {
         m.suppsimult = "O";
         m.modeliste = 1;
         m.choixas = "A";
     },
     [](const state::ModulePoints& m, const RunOutput& out) {
         EXPECT_EQ(listed(out), std::vector<std::string>{"14/03/2005 1"});
         EXPECT_EQ(m.nbliste, 1);
         EXPECT_EQ(m.totaljoueur(22), 0);
     }},
    {"EveningsListOnlyEvenSlots", "simultaneous",
     [](state::ModulePoints& m, RunContext&) {
         m.suppsimult = "N";
         m.modeliste = 1;
         m.choixas = "S";
     },
     [](const state::ModulePoints& m, const RunOutput& out) {
         EXPECT_TRUE(out.listed.empty());
         EXPECT_EQ(m.nbliste, 0);
     }},
    {"NoPointsCountsAParticipation", "zeropoints", [](state::ModulePoints& m, RunContext&) { m.modecomptage = 1; },
     [](const state::ModulePoints& m, const RunOutput&) {
         EXPECT_EQ(m.colonnesjoueur(5), 1);
         EXPECT_EQ(m.totaljoueur(5), 0);
         EXPECT_EQ(m.colonnesjoueur(6), 1);
         EXPECT_EQ(m.totaljoueur(6), 20);
     }},
    {"NoPointsGetsNoColumn", "zeropoints", [](state::ModulePoints&, RunContext&) {},
     [](const state::ModulePoints& m, const RunOutput&) {
         EXPECT_EQ(m.colonnesjoueur(5), 0);
         EXPECT_EQ(pointx(m, 5, 1), 0);
         EXPECT_EQ(m.colonnesjoueur(6), 1);
         EXPECT_EQ(pointx(m, 6, 1), 20);
     }},
    {"GiftsAddUpAWeekday", "giftmonday", [](state::ModulePoints&, RunContext& c) { c.gifts = true; },
     [](const state::ModulePoints& m, const RunOutput&) {
         // Monday afternoon and evening together, then Tuesday.
         EXPECT_EQ(pointx(m, 1, 1), 12);
         EXPECT_EQ(pointx(m, 1, 2), 4);
         EXPECT_EQ(m.colonnesjoueur(1), 3);
         EXPECT_EQ(m.totaljoueur(1), 16);
         // Two Mondays of the month.
         EXPECT_EQ(pointx(m, 2, 1), 5);
         EXPECT_EQ(m.colonnesjoueur(2), 1);
     }},
    {"GiftsIgnoreAReportsColumns", "sixtournaments",
     [](state::ModulePoints& m, RunContext& c) {
         m.compteur = 2;
         m.gestionmois = "C";
         m.modecolonnes = 1;
         m.maxcolonnes = 5;
         c.gifts = true;
     },
     [](const state::ModulePoints& m, const RunOutput&) {
         // Every Monday of the two months in the Monday column, none left
         // unread by a column count.
         EXPECT_EQ(pointx(m, 1, 1), 1 + 2 + 3 + 4 + 5 + 6);
         EXPECT_EQ(m.modecolonnes, 0);
     }},
    {"ColumnsStopAtTheMaximum", "sixtournaments",
     [](state::ModulePoints& m, RunContext&) {
         m.compteur = 2;
         m.gestionmois = "C";
         m.modecolonnes = 1;
         m.maxcolonnes = 5;
     },
     [](const state::ModulePoints& m, const RunOutput&) {
         EXPECT_EQ(m.libelleschoix(5), "04/04/2005");
         EXPECT_EQ(m.libelleschoix(6), "");
         EXPECT_EQ(pointx(m, 1, 5), 5);
         EXPECT_EQ(m.totaljoueur(1), 15);
         EXPECT_EQ(m.nbchoisis, 5);
         EXPECT_EQ(m.modecolonnes, 0);
     }},
    {"RankingIgnoresAReportsColumns", "sixtournaments",
     [](state::ModulePoints& m, RunContext&) {
         m.compteur = 2;
         m.gestionmois = "C";
         m.modecolonnes = 1;
         m.maxcolonnes = 5;
         m.modecomptage = 1;
     },
     [](const state::ModulePoints& m, const RunOutput&) {
         EXPECT_EQ(m.colonnesjoueur(1), 6);
         EXPECT_EQ(m.totaljoueur(1), 21);
     }},
    {"TwoMonthsFromCellToCell", "sixtournaments",
     [](state::ModulePoints& m, RunContext&) {
         // From the second Monday of March to the first of April: dates
         // that are tournaments' own dates count them.
         m.celluledebut = expefiles::cellOf("14/03/2005");
         m.cellulefin = expefiles::cellOf("04/04/2005");
         m.periodFrom = "20050314";
         m.periodTo = "20050404";
     },
     [](const state::ModulePoints& m, const RunOutput&) {
         EXPECT_EQ(m.totaljoueur(1), 2 + 3 + 4 + 5);
         EXPECT_EQ(m.premiertournoi, "20050314");
         EXPECT_EQ(m.derniertournoi, "20050404");
     }},
    {"ExplicitDatesLeaveOutTheOtherDaysOfTheirWeeks", "sixtournaments",
     [](state::ModulePoints& m, RunContext&) {
         // The cells of 15/03 and 03/04 also hold the Mondays 21/03 and
         // 04/04; only the first is inside the dates.
         m.celluledebut = expefiles::cellOf("15/03/2005");
         m.cellulefin = expefiles::cellOf("03/04/2005");
         m.periodFrom = "20050315";
         m.periodTo = "20050403";
     },
     [](const state::ModulePoints& m, const RunOutput&) {
         EXPECT_EQ(m.totaljoueur(1), 3 + 4);
         EXPECT_EQ(m.premiertournoi, "20050321");
         EXPECT_EQ(m.derniertournoi, "20050328");
     }},
};

class Accumulation : public ::testing::TestWithParam<Row>
{
};

} // namespace

TEST_P(Accumulation, AddsUpThePeriodsTournaments)
{
    run(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cells, Accumulation, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST(AccumulationFixtures, EveryFolderHasARow)
{
    std::set<std::string> inTable;
    for (const Row& row : rows) {
        inTable.insert(row.folder);
    }
    inTable.insert("bigrecord");   // the file test's
    inTable.insert("report02bis"); // the federation report's
    for (const auto& entry : std::filesystem::directory_iterator(std::string(BRIDGECLUB_FIXTURES) + "/points")) {
        if (entry.is_directory()) {
            EXPECT_TRUE(inTable.count(entry.path().filename().string())) << entry.path();
        }
    }
}

TEST(AccumulationPeriod, WalksIntoTheNextYearsHalfOfTheRows)
{
    struct Case
    {
        const char* name;
        int anneedebut;
        int mois;
        int compteur;
        int firstYear;
        int lastYear;
    };
    const Case cases[] = {
        {"odd year within", 2005, 3, 3, 2005, 2005},
        {"odd year into even", 2005, 11, 3, 2005, 2006},
        {"even year into odd", 2004, 12, 2, 2004, 2005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state::ModulePoints m;
        m.anneedebut = c.anneedebut;
        m.compteur = c.compteur;
        const gestionpoints::Period p = gestionpoints::periodOf(m, c.mois);
        EXPECT_EQ(gestionpoints::yearAtPosition(c.anneedebut, p.first), c.firstYear);
        EXPECT_EQ(gestionpoints::yearAtPosition(c.anneedebut, p.last), c.lastYear);
    }
}

TEST(AccumulationPeriod, CellsOfEachHalfOfTheRowsBelongToTheirYear)
{
    struct Case
    {
        int anneedebut;
        int position;
        int year;
    };
    const Case cases[] = {
        {2005, 1, 2005},   {2005, 240, 2005}, {2005, 241, 2006}, {2005, 480, 2006},
        {2004, 241, 2004}, {2004, 480, 2004}, {2004, 481, 2005}, {2004, 720, 2005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.anneedebut) + " at " + std::to_string(c.position));
        EXPECT_EQ(gestionpoints::yearAtPosition(c.anneedebut, c.position), c.year);
    }
}

// Weeks of December 2005, January and February 2006 (Monday afternoons):
// January's weeks follow December's 31 days, February's both months' 62.
TEST(AccumulationPeriod, ThreeMonthsFromDecemberNumberTheirWeeksAcrossTheYear)
{
    expefiles::Builder cells;
    cells.cell(1, "26/12/2005", 1, 1);
    cells.row(1, 10);
    cells.cell(1, "02/01/2006", 1, 1);
    cells.row(1, 20);
    cells.cell(1, "06/02/2006", 1, 1);
    cells.row(1, 30);
    const std::map<int, std::string> files = cells.files();
    state::ModulePoints m;
    m.compteur = 3;
    m.anneedebut = 2005;
    RunContext context;
    context.mois = 12;
    context.numseance = 1;
    context.nbjoueurs = 3000;
    context.expertFile = [&files](int slot) -> const std::string* {
        const auto found = files.find(slot);
        return found == files.end() ? nullptr : &found->second;
    };
    RunOutput out;
    gestionpoints::accumulate(m, context, out);
    EXPECT_EQ(pointx(m, 1, 4), 10);  // (26 + 6) / 7
    EXPECT_EQ(pointx(m, 1, 5), 20);  // (2 + 31 + 6) / 7
    EXPECT_EQ(pointx(m, 1, 10), 30); // (6 + 62 + 6) / 7
    EXPECT_EQ(m.libelleschoix(10), "06/02/2006");
    EXPECT_EQ(m.totaljoueur(1), 60);
}

TEST(PeriodDate, ADayBeyondItsMonthIsTheMonthsLastDay)
{
    const std::pair<const char*, const char*> cases[] = {
        {"29/02/2023", "28/02/2023"}, {"29/02/2024", "29/02/2024"}, {"31/04/2024", "30/04/2024"},
        {"15/03/2024", "15/03/2024"}, {"          ", "          "}, {"", ""},
    };
    for (const auto& [date, within] : cases) {
        SCOPED_TRACE(date);
        EXPECT_EQ(gestionpoints::dateWithinMonth(date), within);
    }
}

TEST(SeriesBounds, TakeTheTopFromTheFirstDigitAndTheBottomFromTheLast)
{
    struct Case
    {
        const char* range;
        int low;
        int high;
    };
    const Case cases[] = {
        {"1\xE0"
         "4",
         0, 120},
        {"22", 44, 60},
        {"33", 32, 40},
        {"23", 32, 60},
        {"x", -1, -2}, // no series: both kept
        {"", -1, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        const gestionpoints::StrengthBounds bounds = gestionpoints::seriesBounds(c.range, {-1, -2});
        EXPECT_EQ(bounds.low, c.low);
        EXPECT_EQ(bounds.high, c.high);
    }
}

TEST(PeriodDates, AreWrittenDayFirst)
{
    sharedstate::resetPoints();
    state::modulepoints.derniertournoi = "20050531";
    state::modulepoints.premiertournoi = "20050307";
    gestionpoints::formatperiode();
    EXPECT_EQ(state::modulepoints.datedernier, "31-05-2005");
    EXPECT_EQ(state::modulepoints.datepremiere, "07-03-2005");
}
