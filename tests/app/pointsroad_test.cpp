#include "points/accumulation/pointsmodule.h"
#include "points/menu/menupoints.h"
#include "scoring/menu/menuresultats.h"

#include "core/players/playerstate.h"
#include "core/scores/impscale.h"

#include "platform/ui/keys.h"

#include "tests/scoring/storedsession.h"
#include "tests/support/sharedstate.h"

#include <gtest/gtest.h>

namespace key = platform::ui::key;

namespace {

// A session ranked through the results menu, then its expert points read
// back through the points menu's correction line.
class PointsRoad : public StoredSession
{
protected:
    void SetUp() override
    {
        // The stored session resets the state of scoring and below; that of
        // the expert points goes back first.
        sharedstate::resetAll();
        StoredSession::SetUp();
        divers::setupImpScale();
        state::fichierjoueurs.nbjoueurs = 100;
        principal::installPlayerLookup([](int) { return principal::PlayerInfo{}; });
    }
};

} // namespace

TEST_F(PointsRoad, ARankedSessionsPointsOpenInTheCorrectionGrid)
{
    // Mitchell of three tables on Sunday afternoon 7 March 2004, players 1
    // to 12 seated North, South, East, West table by table.
    storeSection({"1", " ", 6, 3, 1}, fixtureScores("scoring/mitchell3played/scores.txt"));
    registerPlayers("1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    state::definitionsection.section = "1";
    state::fusion.numsection = 1;
    state::fusion.nbsections = 1;
    platform::ui::script().type("E");
    platform::ui::script().key(key::Escape);
    platform::ui::script().key(key::Escape);
    principal::menuresultats();

    // The chooser gives back the session's date; the grid shows what it
    // is opened with.
    entrees::entryPoints().choixdate = [] {
        state::datesseance.dateseance = "07/03/2004";
        divers::calculdate();
    };
    std::vector<std::string> grid;
    platform::ui::script().key(key::Enter);
    platform::ui::script().call([&grid] {
        for (long r = 1; r <= 13; ++r) {
            grid.push_back(std::to_string(state::tableinscrits.inscrits(r)) + ":"
                           + std::to_string(state::tableresultats.points(r)));
        }
    });
    platform::ui::script().key(key::Escape); // the grid writes its rows back
    platform::ui::script().key(key::Escape);
    state::echangeprompt.ligneprompt = 2;
    gestionpoints::menupoints();

    // North-South: pair 1 first (100 points each), pair 2 second (50),
    // pair 3 none; East-West: pair 3 first, pair 1 second, pair 2 none.
    const std::vector<std::string> expected
        = {"1:100", "2:100", "3:50", "4:50", "5:50", "6:50", "7:0", "8:0", "9:0", "10:0", "11:100", "12:100", "0:0"};
    EXPECT_EQ(grid, expected);
}
