#include "points/accumulation/cumulpoints.h"
#include "points/accumulation/reportperiod.h"
#include "points/ranking/regularite.h"
#include "points/ranking/tickets.h"

#include "core/prompt/genemenu.h"
#include "core/reports/spool.h"

#include "tests/points/pointsscreen.h"

#include <gtest/gtest.h>

namespace key = platform::ui::key;
namespace field = options::field;

namespace {

// The permanent ranking's screen over the club's data folder.
class RankingScreen : public PointsScreen
{
protected:
    void SetUp() override
    {
        PointsScreen::SetUp();
        state::regularite = state::Regularite{};
    }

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
    state::modulepoints.plageseries = "1\xE0" "4";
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
