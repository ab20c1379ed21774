#include "points/accumulation/cumulpoints.h"
#include "points/accumulation/reportperiod.h"
#include "points/ranking/regularite.h"
#include "points/ranking/tickets.h"

#include "core/prompt/genemenu.h"
#include "core/reports/spool.h"

#include "platform/basic/cp1252literal.h"

#include "tests/points/pointsscreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace key = platform::ui::key;
namespace field = options::field;

namespace {

// The permanent ranking's screen over the club's data folder.
class RankingScreen : public PointsScreen
{
protected:
    // From the screen's first line (7) up to another.
    static void toLine(int line)
    {
        for (int k = 7; k > line; --k) {
            script().key(key::Up);
        }
    }

    static std::string screenText() { return genemenuForm().displayList().allText(); }
};

} // namespace

TEST_F(RankingScreen, APickedDateIsStoredEvenWhenItIsTheSessionDate)
{
    ASSERT_TRUE(options::writeText(field::rankingStart, "01/09/2023").ok());
    state::datesseance.dateseance = "15/03/2024";
    queueDate("15/03/2024");
    toLine(1);
    script().type("F");
    check([] { EXPECT_NE(screenText().find(" 01/09/2023 AU 15/03/2024 "), std::string::npos); });
    script().key(key::Escape);
    gestionpoints::regularite();
    EXPECT_EQ(options::readText(field::rankingEnd), "15/03/2024");
}

// On 29 February the current year starts on the last day of February of the
// year before; 27/02/2023 is before it, the two others inside.
TEST_F(RankingScreen, TheCurrentYearOnTheTwentyNinthOfFebruary)
{
    platform::basic::ManualClock today({2024, 2, 29, 12, 0, 0, 0});
    platform::basic::installClock(&today);
    ASSERT_TRUE(options::writeText(field::rankingStart, "Anneecoura").ok());
    expefiles::Builder cells;
    cells.cell(1, "27/02/2023", 1, 1);
    cells.row(5, 100);
    cells.cell(3, "28/02/2023", 1, 1);
    cells.row(5, 10);
    cells.cell(1, "26/02/2024", 1, 1);
    cells.row(5, 20);
    expefiles::writeAll(cells.files());
    state::modulepoints.modecomptage = 1;
    state::modulepoints.tousjours = 1;
    gestionpoints::perioderegularite();
    gestionpoints::cumulpoints();
    gestionpoints::formatperiode();
    platform::basic::installClock(nullptr);
    const state::ModulePoints& m = state::modulepoints;
    EXPECT_EQ(m.anneedebut, 2023);
    EXPECT_EQ(m.totaljoueur(5), 30);
    EXPECT_EQ(m.colonnesjoueur(5), 2);
    EXPECT_EQ(m.datepremiere, "28-02-2023");
    EXPECT_EQ(m.datedernier, "26-02-2024");
}

TEST_F(RankingScreen, TheGiftTicketsAreTitledWithTheMonthsOwnName)
{
    state::datesseance.mois = 5;
    state::modulepoints.anneedebut = 2024;
    check([] { EXPECT_NE(screenText().find(" mai  2024 "), std::string::npos) << screenText(); });
    script().key(key::Escape);
    gestionpoints::ticketscadeaux();
}

// A recap number typed on line 6 and not printed does not outlive the
// screen: the next federation sheet would print that player's recap.
TEST_F(RankingScreen, ARecapNumberEndsWithTheScreen)
{
    toLine(6);
    script().type("12");
    check([] { EXPECT_EQ(state::modulepoints.joueurdetail, 12); });
    script().key(key::Escape);
    gestionpoints::regularite();
    EXPECT_EQ(state::modulepoints.joueurdetail, 0);
}

// A fresh options file holds blanks in both counts: they show blank, a
// number typed there is the count, and until then nobody is hidden.
TEST_F(RankingScreen, NeverWrittenCountsShowBlankAndHideNobody)
{
    check([] {
        EXPECT_EQ(state::echangeprompt.valeurs(3), "");
        EXPECT_EQ(state::echangeprompt.valeurs(4), "");
    });
    script().key(key::Escape);
    gestionpoints::regularite();

    ASSERT_TRUE(options::writeText(field::rankingStart, "01/03/2004").ok());
    ASSERT_TRUE(options::writeText(field::rankingEnd, "31/03/2004").ok());
    expefiles::Builder cells;
    cells.cell(1, "01/03/2004", 1, 1);
    cells.row(5, 20);
    cells.row(6, 10);
    expefiles::writeAll(cells.files());
    state::modulepoints.plageseries = "1\xE0"
                                      "4";
    state::regularite.recalcul = 1;
    ASSERT_TRUE(divers::ouvreaffich().ok());
    gestionpoints::impriregularite();
    divers::fermeaffich();
    const std::string ranking = readRaw("AFFICH");
    EXPECT_NE(ranking.find("  1\xB0 "), std::string::npos) << ranking;
    EXPECT_NE(ranking.find("  2\xB0 "), std::string::npos) << ranking;

    toLine(3);
    script().type("1");
    script().key(key::Escape);
    gestionpoints::regularite();
    EXPECT_EQ(options::readInt(field::nbaclasser), 1);
}

// The counts with 12 stored: a count cleared to nothing is never written
// again (every player ranked, one tournament enough); 0 and counts beyond
// 200 players are refused, naming the range, and give back the count held
// on reaching the line; 0 tournaments is kept (one is enough anyway).
TEST_F(RankingScreen, ACountClearedIsNeverWrittenAndZeroIsRefused)
{
    struct Row
    {
        const char* name;
        int line;
        std::vector<std::string> typed; // "\b" for Backspace
        bool refused;
        std::optional<int> stored;
    };
    const Row rows[] = {
        {"ClearedWithBackspace", 3, {"\b", "\b"}, false, std::nullopt},
        {"Zero", 3, {"\b", "\b", "0"}, true, 12},
        {"BeyondTwoHundred", 3, {"\b", "\b", "2", "0", "1"}, true, 12},
        {"TwoHundred", 3, {"\b", "\b", "2", "0", "0"}, false, 200},
        {"ParticipationCleared", 4, {"\b", "\b"}, false, std::nullopt},
        {"ParticipationZero", 4, {"\b", "\b", "0"}, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const options::Field& counted = row.line == 3 ? field::nbaclasser : field::participationmin;
        ASSERT_TRUE(options::writeInt(counted, 12).ok());
        m_boxes.clear();
        toLine(row.line);
        for (const std::string& k : row.typed) {
            if (k == "\b") {
                script().key(key::Backspace);
            } else {
                script().type(k);
            }
        }
        if (row.refused) {
            noteBox();
            script().press(platform::ui::answer::Ok);
        }
        script().key(key::Escape);
        gestionpoints::regularite();
        EXPECT_EQ(options::readCount(counted), row.stored);
        EXPECT_EQ(m_boxes,
                  row.refused ? std::vector<std::string>{"NB DE JOUEURS \xE0 CLASSER : DE 1 A 200\n"}
                              : std::vector<std::string>{});
    }
}

// A period without both dates, or ending before it starts, prints nothing,
// neither the ranking nor a player's recap: the director is told which
// dates to type.
TEST_F(RankingScreen, APeriodNotWholeIsToldAndNothingIsPrinted)
{
    struct Row
    {
        const char* name;
        const char* start; // as the options file holds it
        const char* end;
    };
    const Row rows[] = {
        {"NeverWritten", "          ", "          "},
        {"BlankStart", "          ", "31/03/2004"},
        {"StartAfterEnd", "15/03/2004", "01/03/2004"},
    };
    // The ranking (line 7) and a player's recap (line 6) both refuse it.
    const auto askRanking = [] { script().type("I"); };
    const auto askRecap = [] {
        script().key(key::Up);
        script().type("5I");
    };
    for (const Row& row : rows) {
        for (const auto& ask : {std::function<void()>(askRanking), std::function<void()>(askRecap)}) {
            SCOPED_TRACE(row.name);
            ASSERT_TRUE(options::writeText(field::rankingStart, row.start).ok());
            ASSERT_TRUE(options::writeText(field::rankingEnd, row.end).ok());
            std::filesystem::remove("AFFICH");
            m_boxes.clear();
            ask();
            noteBox();
            script().press(platform::ui::answer::Ok);
            script().key(key::Escape);
            gestionpoints::regularite();
            EXPECT_EQ(m_boxes,
                      std::vector<std::string>{
                          platform::basic::cp1252(
                              "Entrez les dates de DEBUT et de FIN du classement, la fin après le début, à la "
                              "ligne ANNEE COURANTE/DEBUT/FIN\n")
                              .str()});
            EXPECT_FALSE(std::filesystem::exists("AFFICH"));
        }
    }
}

// A period of one day, start and end the same date, ranks that day's
// session and none of the days beside it.
TEST_F(RankingScreen, APeriodOfOneDayRanksThatDay)
{
    ASSERT_TRUE(options::writeText(field::rankingStart, "13/03/2023").ok());
    ASSERT_TRUE(options::writeText(field::rankingEnd, "13/03/2023").ok());
    expefiles::Builder cells;
    cells.cell(1, "06/03/2023", 1, 1);
    cells.row(5, 100);
    cells.cell(1, "13/03/2023", 1, 1);
    cells.row(5, 10);
    cells.row(6, 4);
    cells.cell(1, "20/03/2023", 1, 1);
    cells.row(5, 1000);
    expefiles::writeAll(cells.files());
    state::modulepoints.tousjours = 1;
    script().type("I");
    script().key(key::Escape); // the ranking shown
    script().key(key::Escape);
    gestionpoints::regularite();
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
    const state::ModulePoints& m = state::modulepoints;
    EXPECT_EQ(m.totaljoueur(5), 10);
    EXPECT_EQ(m.totaljoueur(6), 4);
    EXPECT_EQ(m.colonnesjoueur(5), 1);
}

// 01/03/2022 to 31/03/2024 is longer than the files' two years: every
// month they hold is counted (April 2022, March 2023, March 2024), and
// March 2022, whose cell March 2024 took, is named before the ranking.
TEST_F(RankingScreen, ALongPeriodCountsEveryMonthHeldAndNamesTheOthers)
{
    ASSERT_TRUE(options::writeText(field::rankingStart, "01/03/2022").ok());
    ASSERT_TRUE(options::writeText(field::rankingEnd, "31/03/2024").ok());
    expefiles::Builder cells;
    cells.cell(1, "07/03/2022", 1, 1);
    cells.row(5, 100);
    cells.cell(1, "04/03/2024", 1, 1); // the same cell, written later
    cells.row(5, 7);
    cells.cell(1, "11/04/2022", 1, 1);
    cells.row(5, 20);
    cells.cell(1, "13/03/2023", 1, 1);
    cells.row(5, 10);
    cells.row(6, 4);
    expefiles::writeAll(cells.files());
    state::modulepoints.plageseries = "1\xE0"
                                      "4";
    state::modulepoints.tousjours = 1;
    state::modulepoints.modecomptage = 1;
    state::regularite.recalcul = 1;
    ASSERT_TRUE(divers::ouvreaffich().ok());
    noteBox();
    script().press(platform::ui::answer::Ok);
    gestionpoints::impriregularite();
    const state::ModulePoints& m = state::modulepoints;
    EXPECT_EQ(m.totaljoueur(5), 37);
    EXPECT_EQ(m.colonnesjoueur(5), 3);
    EXPECT_EQ(m.totaljoueur(6), 4);
    EXPECT_EQ(m.monthsNotHeld, std::vector<std::string>{"03/2022"});
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].rfind("MOIS QUI NE SONT PLUS DANS LES FICHIERS DE POINTS : 03/2022", 0), 0u) << m_boxes[0];
    divers::fermeaffich();
    const std::string ranking = readRaw("AFFICH");
    EXPECT_NE(ranking.find("11-04-2022"), std::string::npos) << ranking;
    EXPECT_NE(ranking.find("04-03-2024"), std::string::npos) << ranking;
}

// The spool of an answer that cannot be opened (a folder stands at its
// name): the ranking and the gift tickets say so with the French reason.
TEST_F(RankingScreen, ASpoolThatCannotBeOpenedIsToldInFrench)
{
    ASSERT_TRUE(options::writeText(field::rankingStart, "01/03/2023").ok());
    ASSERT_TRUE(options::writeText(field::rankingEnd, "31/03/2023").ok());
    struct Row
    {
        const char* name;
        std::function<void()> ask;
        std::function<void()> screen;
    };
    const Row rows[] = {
        {"the ranking", [] { script().type("I"); }, [] { gestionpoints::regularite(); }},
        {"the gift tickets",
         [] {
             for (int k = 0; k < 3; ++k)
                 script().key(key::Down);
             script().type("E");
         },
         [] { gestionpoints::ticketscadeaux(); }},
    };
    std::filesystem::create_directory("AFFICH");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_boxes.clear();
        row.ask();
        noteBox();
        script().press(platform::ui::answer::Ok);
        script().key(key::Escape);
        row.screen();
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0], "IMPRESSION IMPOSSIBLE\nUN DOSSIER PORTE LE NOM DU FICHIER : AFFICH\n");
    }
}
