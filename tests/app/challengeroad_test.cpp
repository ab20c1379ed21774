/*
 * Builds three club sessions in memory, ranks each through the results menu, then runs the
 * challenge screen and compares the printed ranking with a stored fixture. Both menus are driven
 * by a key script queued beforehand, and they work on shared global state, so the order of the
 * calls matters: the sessions must be ranked before the challenge is opened. The printed text is
 * read back from a file in the working folder and normalised before the comparison.
 */
#include "points/challenge/challengestate.h"
#include "points/challenge/menuchallenge.h"
#include "scoring/menu/menuresultats.h"

#include "core/players/clubfile.h"
#include "core/players/playerstate.h"
#include "core/scores/impscale.h"

#include "platform/text/codepage.h"
#include "platform/ui/keys.h"

#include "tests/scoring/storedsession.h"
#include "tests/support/playerrecords.h"
#include "tests/support/sharedstate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace key = platform::ui::key;
namespace field = options::field;

namespace {

// A season of three Sunday afternoons ranked through the results menu, then
// the challenge of Sunday afternoon printed from the challenge screen.
class ChallengeRoad : public StoredSession
{
protected:
    void SetUp() override
    {
        // The stored session resets the state of scoring and below; that of
        // the expert points goes back first.
        sharedstate::resetAll();
        StoredSession::SetUp();
        divers::setupImpScale();
        std::string club;
        for (int p = 1; p <= 16; ++p) {
            club += testing_players::rec("JOUEUR " + std::string(p < 10 ? "0" : "") + std::to_string(p), "   NC  ", p,
                                         '(', 'M');
            // The number is padded to two digits so that name order equals record order ("JOUEUR
            // 02" sorts before "JOUEUR 10"), which lets the alphabetical index be the identity.
            state::fichierjoueurs.indexalpha(p) = p;
        }
        m_club = lesfichiers::MemoryRecordStore(club);
        lesfichiers::useFichejoueur(&m_club);
        state::fichierjoueurs.nbjoueurs = 16;
        state::demarrage.separateur = "|";
    }

    void TearDown() override
    {
        // The global pointer is cleared while m_club still exists; it would otherwise outlive the
        // fixture.
        lesfichiers::useFichejoueur(nullptr);
        StoredSession::TearDown();
    }

    // One session of the Mitchell of three tables, players seated North,
    // South, East, West table by table, ranked and printed on screen.
    void rankSession(const std::string& date, const std::vector<int>& players)
    {
        // Set before calculdate(), which takes no argument and works from the shared state.
        state::datesseance.dateseance = date;
        divers::calculdate();
        state::spool.calculfait = 0;
        storeSection({"1", " ", 6, 3, 1}, fixtureScores("scoring/mitchell3played/scores.txt"));
        registerPlayers("1", players);
        state::definitionsection.section = "1";
        state::fusion.numsection = 1;
        state::fusion.nbsections = 1;
        // Queued before the menu is entered, since menuresultats() returns only once the keys have
        // led out of it.
        platform::ui::script().type("E");
        platform::ui::script().key(key::Escape);
        platform::ui::script().key(key::Escape);
        principal::menuresultats();
    }

    lesfichiers::MemoryRecordStore m_club;
};

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST_F(ChallengeRoad, ASeasonRankedThroughTheResultsMenuGivesTheChallenge)
{
    // Players 1 to 8 play three times, 9 to 12 twice and 13 to 16 once, so the ranking meets
    // counts above, at and below the 2 sessions kept.
    rankSession("07/03/2004", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    rankSession("14/03/2004", {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    rankSession("21/03/2004", {1, 2, 13, 14, 3, 4, 15, 16, 5, 6, 7, 8});

    // The best 2 of 3 planned Sunday afternoons, every period.
    ASSERT_TRUE(options::writeInt(field::challengeBestKept, 2).ok());
    ASSERT_TRUE(options::writeInt(field::challengeSessionKind, 13).ok());
    ASSERT_TRUE(options::writeInt(field::challengeMaxSessions, 3).ok());
    ASSERT_TRUE(options::writeText(field::challengeStart, "0000000000").ok());
    ASSERT_TRUE(options::writeText(field::challengeEnd, "9999999999").ok());
    std::string spool;
    platform::ui::script().key(key::Enter);
    // Read between Enter and the Escapes, while the challenge screen is still running.
    platform::ui::script().call([&spool] { spool = readText("AFFICH"); });
    platform::ui::script().key(key::Escape);
    platform::ui::script().key(key::Escape);
    state::echangeprompt.ligneprompt = 2;
    challenge::menuchallenge();

    std::string shown;
    std::istringstream lines(spool);
    for (std::string line; std::getline(lines, line);) {
        // The file is read in binary, so a CR stays at the line's end and would shield the
        // trailing spaces from the trim below.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        line = platform::text::toUtf8WithBoxes(line);
        // On a blank line the search gives npos, and npos + 1 wraps to 0, so the whole line is
        // erased.
        line.erase(line.find_last_not_of(' ') + 1);
        shown += line + "\n";
    }
    EXPECT_EQ(shown, readText(std::string(BRIDGECLUB_FIXTURES) + "/app/challengeseason/ranking.txt"));
}
