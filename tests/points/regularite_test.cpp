#include "points/accumulation/cumulpoints.h"
#include "points/accumulation/reportperiod.h"
#include "points/ranking/regularite.h"

#include "core/prompt/genemenu.h"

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
