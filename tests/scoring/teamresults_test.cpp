#include "scoring/menu/menuresultats.h"

#include "core/scores/impscale.h"
#include "core/players/playerstate.h"
#include "core/reports/scroll.h"
#include "shell/definitioncheck.h"
#include "shell/movements/movementcheck.h"

#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"

#include "tests/scoring/storedsession.h"
#include "tests/support/movementfaults.h"
#include "tests/support/rankinglines.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace ui = platform::ui;
namespace key = platform::ui::key;

namespace {

const char* const scoresFile = "scoring/patton5/scores.txt";
const char* const rankingFile = "scoring/patton5/ranking.txt";

// A Patton of 5 teams (10 pairs), 4 rounds of 2 boards.
SectionDefinition patton()
{
    return {"1", "P", 10, 4, 2};
}

state::DefinitionSection typedDefinition()
{
    const SectionDefinition typed = patton();
    state::DefinitionSection d;
    d.section = typed.section;
    d.lettremouvement = typed.letter;
    d.nbpaires = typed.pairs;
    d.nbtables = typed.pairs / 2;
    d.nbeo = typed.pairs - d.nbtables;
    d.nbpositions = typed.rounds;
    d.donnesparposition = typed.boardsPerRound;
    return d;
}

// Board, line, teams and score of each row of the fixture, the line included.
struct SeatedLine
{
    int board = 0;
    int line = 0;
    int ns = 0;
    int ew = 0;
};

std::vector<SeatedLine> fixtureSeats()
{
    std::ifstream in(std::string(BRIDGECLUB_FIXTURES) + "/" + scoresFile);
    std::vector<SeatedLine> seats;
    for (std::string text; std::getline(in, text);) {
        if (text.empty() || text[0] == '#') {
            continue;
        }
        std::istringstream fields(text);
        SeatedLine seat;
        fields >> seat.board >> seat.line >> seat.ns >> seat.ew;
        seats.push_back(seat);
    }
    return seats;
}

std::string readSpool()
{
    std::ifstream in("AFFICH", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class TeamResults : public StoredSession
{
protected:
    void SetUp() override
    {
        StoredSession::SetUp();
        divers::setupImpScale();
        state::fichierjoueurs.nbjoueurs = 100;
        principal::installPlayerLookup([](int) { return principal::PlayerInfo{}; });
    }

    // Line 2 "E" shows the ranking in the viewer, which Echap closes; Echap
    // then leaves the menu, run from section 1.
    static void showResultsOfSectionOne()
    {
        ui::script().type("E");
        ui::script().key(key::Escape);
        ui::script().key(key::Escape);
        state::definitionsection.section = "1";
        state::fusion.numsection = 1;
        state::fusion.nbsections = 1;
        principal::menuresultats();
    }
};

} // namespace

// The section the fixture scores is one the definition screen accepts, and
// its movement seats the teams on the lines the hand computation assumes.
TEST_F(TeamResults, FixtureSeatsAreThoseOfTheAcceptedPatton)
{
    const state::DefinitionSection d = typedDefinition();
    const principal::DefinitionVerdict verdict = principal::checkDefinition(d);
    EXPECT_TRUE(verdict.accepted);
    EXPECT_EQ(verdict.equipes, 1);
    const movements::Movement movement = movements::buildMovement(d, {0, 255}, movements::builtInLists());
    EXPECT_EQ(movement.nbdonnes, 10);
    EXPECT_TRUE(principal::movementPlayable(d, movement, 0));
    for (const movements::Problem& problem : movements::checkMovement(d, movement, 0)) {
        ADD_FAILURE() << movements::faultName(problem.fault) << " set " << problem.set << " line " << problem.line;
    }
    const std::vector<SeatedLine> seats = fixtureSeats();
    ASSERT_EQ(seats.size(), 40u); // 10 boards, 4 lines each
    for (const SeatedLine& seat : seats) {
        const bool built = std::any_of(movement.stores.begin(), movement.stores.end(), [&seat](const auto& s) {
            return s.board == seat.board && s.line == seat.line && s.ns == seat.ns && s.ew == seat.ew;
        });
        EXPECT_TRUE(built) << "board " << seat.board << " line " << seat.line;
    }
}

TEST_F(TeamResults, RanksTheTeamsByTheirImpTotals)
{
    storeSection(patton(), fixtureScores(scoresFile));
    showResultsOfSectionOne();

    std::vector<std::string> expected = rankinglines::expected(rankingFile);
    std::vector<std::string> ranked = rankinglines::ofSpool("AFFICH", expected);
    // The two teams tied second come in the order the sort leaves them.
    std::sort(expected.begin(), expected.end());
    std::sort(ranked.begin(), ranked.end());
    EXPECT_EQ(ranked, expected);
    EXPECT_EQ(state::spool.calculfait, 1);
    EXPECT_TRUE(std::filesystem::exists("EXPE13"));

    // Teams have one general ranking titled in IMPs ("PM"), no East-West one.
    const std::string spool = readSpool();
    EXPECT_NE(spool.find(" cl.     PM        "
                         "    CLASSEMENT GENERAL     "),
              std::string::npos);
    EXPECT_EQ(spool.find("NORD                   SUD "), std::string::npos);
    // Each ranking line is followed by the team's other pair, with the same
    // number and points, seated "EO".
    const std::vector<std::string> lines = rankinglines::linesOf(spool);
    int teams = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        if ((line.size() != 79 && line.size() != 80) || line[4] != static_cast<char>(248)) {
            continue;
        }
        ++teams;
        const std::string& other = lines[i + 1];
        SCOPED_TRACE(line);
        ASSERT_EQ(other.size(), line.size());
        EXPECT_EQ(other[0], line[0]);
        EXPECT_EQ(other.substr(1, 12 - (80 - other.size())), std::string(12 - (80 - other.size()), ' '));
        const std::vector<std::string> first = rankinglines::columns(line);
        const std::vector<std::string> second = rankinglines::columns(other);
        EXPECT_EQ(first[3], "NS");
        EXPECT_EQ(second[2], first[2]); // team number
        EXPECT_EQ(second[3], "EO");
        EXPECT_EQ(second[4], first[4]); // section
        EXPECT_EQ(second[5], first[5]); // expert points
    }
    EXPECT_EQ(teams, 5);
}

TEST_F(TeamResults, AValueBeyondTheChallengeIsToldOnceTheRankingIsShown)
{
    // Team 5 gets code 7 with 100 IMPs (correction cell 100 x 200) on each
    // of the 8 boards where it sits North-South: 800 IMPs, more than a
    // challenge row holds.
    storeSection(patton(), fixtureScores(scoresFile));
    for (int b = 1; b <= 10; ++b) {
        for (int l = 1; l <= 4; ++l) {
            if (state::tablerencontres.pairens(b, l) == 5) {
                state::tablescores.scores(b, l, 1) = 7000;
                state::tablescores.scores(b, l, 0) = 100 * 200;
            }
        }
    }
    ASSERT_TRUE(lesfichiers::sauvetournoi().ok());
    std::string told;
    bool viewerClosed = false;
    ui::script().type("E");
    ui::script().key(key::Escape);
    ui::script().call([&] {
        viewerClosed = !scrollForm().isLoaded();
        told = ui::topForm()->dialogText();
    });
    ui::script().press(ui::answer::Ok);
    ui::script().key(key::Escape);
    state::definitionsection.section = "1";
    state::fusion.numsection = 1;
    state::fusion.nbsections = 1;
    principal::menuresultats();

    EXPECT_TRUE(viewerClosed);
    EXPECT_EQ(told, "1 RESULTAT TROP GRAND POUR LE CHALLENGE\nN'Y A PAS ETE ENREGISTRE\n");
    // The ranking is printed in full, team 5 first, and the session recorded.
    const std::vector<std::string> lines = rankinglines::linesOf(readSpool());
    int teams = 0;
    for (const std::string& line : lines) {
        if ((line.size() == 79 || line.size() == 80) && line[4] == static_cast<char>(248)) {
            ++teams;
        }
    }
    EXPECT_EQ(teams, 5);
    EXPECT_NE(readSpool().find("800.00"), std::string::npos);
    EXPECT_EQ(state::spool.calculfait, 1);
}
