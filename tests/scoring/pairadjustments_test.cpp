/*
 * Drives the screen where penalties and bonuses are typed for each pair, then checks what it
 * displays and what it saves. A test first stores a section, then queues keys and recording calls
 * in the script, and only then runs the screen, which consumes the queue in order. Afterwards it
 * compares the recorded screens or message boxes, or reloads the section file to see the values
 * kept. One test goes through the results menu to the ranking, and the last two check paging and
 * prompt texts without any screen.
 */
#include "scoring/menu/menuresultats.h"
#include "scoring/menu/numeroequipes.h"

#include "scoring/compute/ranking.h"

#include "core/players/playerstate.h"
#include "core/prompt/genemenu.h"
#include "core/scores/impscale.h"

#include "platform/basic/cp1252literal.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"

#include "tests/scoring/storedsession.h"
#include "tests/support/rankinglines.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ui = platform::ui;
namespace key = platform::ui::key;

namespace {

// What the adjustment screen shows: its title, its line count and the
// label and answer of each line.
struct Shown
{
    std::string title;
    int lines = 0;
    std::vector<std::string> labels;
    std::vector<std::string> answers;
};

// The recording calls write into m_shown and m_boxes while the screen runs, so both are still
// empty when the script is being built.
class PairAdjustments : public StoredSession
{
protected:
    static ui::Script& script() { return ui::script(); }

    void noteScreen()
    {
        // The call is queued among the keys, so it sees the screen as the keys before it left it.
        // Prompt lines are numbered from 1.
        script().call([this] {
            const state::PromptExchange& p = state::echangeprompt;
            Shown shown;
            shown.title = genemenuForm().layout().titleText;
            shown.lines = genemenuForm().layout().nblignes;
            for (int k = 1; k <= shown.lines; ++k) {
                shown.labels.push_back(p.libelles(k));
                shown.answers.push_back(p.valeurs(k));
            }
            m_shown.push_back(shown);
        });
    }
    // Has to be queued before the answer that closes the box, since it reads whichever form is on
    // top at that moment.
    void noteBox()
    {
        script().call([this] { m_boxes.push_back(ui::topForm()->dialogText()); });
    }

    // A Mitchell section stored with its table and East-West counts.
    static void storeMitchell(int tables, int eastWest, int rounds)
    {
        state::DefinitionSection& d = state::definitionsection;
        d = state::DefinitionSection{};
        // The two sides may differ: 12 tables with 11 East-West pairs make 23 pairs.
        d.nbpaires = tables + eastWest;
        d.nbtables = tables;
        d.nbeo = eastWest;
        d.nbpositions = rounds;
        d.donnesparposition = 1;
        state::fusion.redimresultats = 1;
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(divers::mouvement().ok());
        state::spool.calculfait = 0;
        ASSERT_TRUE(lesfichiers::sauvetournoi().ok());
    }
    // Runs the screen, opened by the letter typed on the results menu.
    static void run(const std::string& letter = "P")
    {
        state::echangeprompt.lettre = letter;
        divers::numeroequipes();
    }
    // The adjustments stored in the section file.
    static std::pair<std::vector<int>, std::vector<int>> stored(int ns, int ew)
    {
        // The section is loaded again from its file, so the values compared are those saved and
        // not those the screen left in memory. In the vectors returned, index 0 is pair 1.
        state::fusion = state::MergeState{};
        state::definitionsection.section = "1";
        lesfichiers::chargetournoi();
        std::pair<std::vector<int>, std::vector<int>> values;
        for (int k = 1; k <= ns; ++k) {
            values.first.push_back(state::tablescores.equipens(k));
        }
        for (int k = 1; k <= ew; ++k) {
            values.second.push_back(state::tablescores.equipeeo(k));
        }
        return values;
    }

    std::vector<Shown> m_shown;
    std::vector<std::string> m_boxes;
};

std::string pairLabel(int k)
{
    // The screen holds its labels in cp1252, so the expected text is converted before the
    // comparison.
    return platform::basic::cp1252("Equipe N° ").str() + std::to_string(k);
}

} // namespace

TEST_F(PairAdjustments, EachSideListsItsPairs)
{
    storeMitchell(12, 11, 6);
    noteScreen();
    script().type("E");
    noteScreen();
    // The letter that switches sides is accepted in lower case too.
    script().type("n");
    noteScreen();
    script().key(key::Escape);
    run();
    ASSERT_EQ(m_shown.size(), 3u);
    EXPECT_EQ(m_shown[0].title, " NORD/SUD  ");
    EXPECT_EQ(m_shown[0].lines, 12);
    EXPECT_EQ(m_shown[0].labels.back(), pairLabel(12));
    EXPECT_EQ(m_shown[1].title, " EST/OUEST  ");
    EXPECT_EQ(m_shown[1].lines, 11);
    EXPECT_EQ(m_shown[1].labels.back(), pairLabel(11));
    EXPECT_EQ(m_shown[2].lines, 12);
}

TEST_F(PairAdjustments, AHowellListsEveryPairOnce)
{
    storeSection({"1", "H", 4, 3, 1}, fixtureScores("scoring/howell4/scores.txt"));
    noteScreen();
    // Howell pairs have no side of their own: opening with E or typing E gives the same list of
    // four.
    script().type("E");
    noteScreen();
    script().key(key::Escape);
    run("E");
    ASSERT_EQ(m_shown.size(), 2u);
    for (const Shown& shown : m_shown) {
        EXPECT_EQ(shown.title, " HOWELL  ");
        EXPECT_EQ(shown.lines, 4);
    }
}

TEST_F(PairAdjustments, TypedValuesSurviveTheSideSwitchAndAreSaved)
{
    storeMitchell(3, 3, 3);
    script().key(key::Down);
    script().type("5");  // North-South pair 2
    // No Enter comes before the E, so the switch itself has to keep the 5 just typed. The cursor
    // then stands on the first East-West pair.
    script().type("E");  // the East-West pairs
    script().type("-3"); // East-West pair 1
    script().type("N");
    noteScreen();
    script().key(key::F10);
    run();
    ASSERT_EQ(m_shown.size(), 1u);
    // A pair without an adjustment shows an empty answer, though 0 is what the file holds.
    EXPECT_EQ(m_shown[0].answers, (std::vector<std::string>{"", "5", ""}));
    const auto values = stored(3, 3);
    EXPECT_EQ(values.first, (std::vector<int>{0, 5, 0}));
    EXPECT_EQ(values.second, (std::vector<int>{-3, 0, 0}));
}

TEST_F(PairAdjustments, ValuesBeyondAHundredAreRefused)
{
    struct Row
    {
        const char* name;
        const char* typed;
        int kept;
        bool told;
    };
    const Row rows[] = {
        {"Hundred", "100", 100, false},
        {"MinusNinetyNine", "-99", -99, false},
        // A refused value leaves what the pair held before the typing.
        {"HundredAndOne", "101", 0, true},
        {"NineHundred", "900", 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        storeMitchell(3, 3, 3);
        m_boxes.clear();
        script().type(row.typed);
        if (row.told) {
            // The box opens on the typing itself, with no Enter queued. It has to be answered
            // before the Escape, which would otherwise reach the box instead of the screen.
            noteBox();
            script().press(ui::answer::Ok);
        }
        script().key(key::Escape);
        run();
        // Escape leaves the screen but still saves: the 100 and the -99 are found in the file.
        EXPECT_EQ(stored(3, 3).first[0], row.kept);
        EXPECT_EQ(m_boxes,
                  row.told ? std::vector<std::string>{"LA PENALISATION VA DE -100 A 100\n"}
                           : std::vector<std::string>{});
    }
}

TEST_F(PairAdjustments, ARefusedValueGivesBackTheOneStoredBeforeTheTyping)
{
    // After the refusal the first digit typed replaces the value shown.
    struct Row
    {
        const char* name;
        const char* after; // typed once the refusal is acknowledged
        int kept;
    };
    // The digit gives 2 and not 72, since the 7 put back is replaced as a whole.
    const Row rows[] = {{"NothingMore", "", 7}, {"ADigit", "2", 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        storeMitchell(3, 3, 3);
        script().type("7");
        script().key(key::Enter);
        script().key(key::Up); // back to pair 1, which holds 7
        script().type("150");
        script().press(ui::answer::Ok);
        script().type(row.after);
        script().key(key::Escape);
        run();
        EXPECT_EQ(stored(3, 3).first[0], row.kept);
    }
}

TEST_F(PairAdjustments, ARefusedValueGivesBackTheOneHeldWhenTheLineWasReached)
{
    // +5 kept on pair 1, the line left and reached again, then 150 refused.
    struct Row
    {
        const char* name;
        std::vector<int> away; // the keys that leave the line and come back
        int kept;
    };
    const Row rows[] = {
        {"DownAndUp", {key::Down, key::Up}, 5},
        {"PageDownAndPageUp", {key::PageDown, key::PageUp}, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        storeMitchell(3, 3, 3);
        // The plus sign is accepted and 5 is stored. No Enter follows, so moving off the line is
        // what keeps the value, and the refusal must go back to this 5, not to the 0 held when the
        // screen opened.
        script().type("+5");
        for (int k : row.away) {
            script().key(k);
        }
        script().type("150");
        script().press(ui::answer::Ok);
        script().key(key::Escape);
        run();
        EXPECT_EQ(stored(3, 3).first[0], row.kept);
    }
}

TEST_F(PairAdjustments, ARefusedValueOnTheNextPairGivesBackThatPairsOwn)
{
    // +5 kept on pair 1, then 150 refused on pair 2, reached from pair 1.
    struct Row
    {
        const char* name;
        int toPair2;
    };
    const Row rows[] = {{"Enter", key::Enter}, {"Down", key::Down}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        storeMitchell(3, 3, 3);
        script().type("+5");
        script().key(row.toPair2);
        script().type("150");
        script().press(ui::answer::Ok);
        script().key(key::Escape);
        run();
        const std::vector<int> northSouth = stored(3, 3).first;
        EXPECT_EQ(northSouth[0], 5);
        // The value put back belongs to the line being typed: pair 2 held nothing, so it returns
        // to 0 and must not take the 5 of pair 1.
        EXPECT_EQ(northSouth[1], 0);
    }
}

TEST_F(PairAdjustments, PairsBeyondOneScreenArePaged)
{
    // 23 pairs are one more than a single screen takes, so the list is split into 15 and 8.
    storeMitchell(23, 23, 2);
    noteScreen();
    script().key(key::PageDown); // the page line
    script().key(key::Enter);
    noteScreen();
    script().key(key::PageDown);
    script().key(key::Up); // pair 23
    script().type("7");
    script().key(key::F10);
    run();
    ASSERT_EQ(m_shown.size(), 2u);
    EXPECT_EQ(m_shown[0].lines, 16);
    EXPECT_EQ(m_shown[0].labels[14], pairLabel(15));
    EXPECT_EQ(m_shown[0].labels[15], platform::basic::cp1252("PAGE SUIVANTE (Entrée)").str());
    EXPECT_EQ(m_shown[1].lines, 9);
    EXPECT_EQ(m_shown[1].labels[0], pairLabel(16));
    EXPECT_EQ(m_shown[1].labels[7], pairLabel(23));
    const auto values = stored(23, 0);
    EXPECT_EQ(values.first[22], 7);
    // The other 22 pairs must stay at 0: a value filed by screen line instead of pair number would
    // land on pair 8.
    EXPECT_EQ(std::count(values.first.begin(), values.first.end(), 0), 22);
}

TEST_F(PairAdjustments, TheNextComputationAddsThem)
{
    divers::setupImpScale();
    state::fichierjoueurs.nbjoueurs = 100;
    // Any player number gets a blank record, so the ranking needs no player file.
    principal::installPlayerLookup([](int) { return principal::PlayerInfo{}; });
    storeSection({"1", " ", 6, 3, 1}, fixtureScores("scoring/mitchell3played/scores.txt"));
    for (int k = 2; k < 10; ++k) {
        script().key(key::Down); // line 10 of the results menu
    }
    script().type("P");
    script().type("5"); // North-South pair 1
    script().type("E");
    script().key(key::Down);
    script().key(key::Down);
    script().type("-2"); // East-West pair 3
    script().key(key::F10);
    script().type("E");        // the menu comes back on line 2: the ranking on screen
    script().key(key::Escape); // the viewer
    script().key(key::Escape); // the menu
    // Queuing the keys has run nothing yet; the section to work on is chosen here, just before the
    // menu starts consuming them.
    state::definitionsection.section = "1";
    state::fusion.numsection = 1;
    state::fusion.nbsections = 1;
    principal::menuresultats();
    // The adjustments are added straight to the percentages: the North-South scores sum to about
    // 155, which is 150 + 5, and the East-West ones to about 148, which is 150 - 2.
    const std::vector<std::string> expected = {
        "1,63.33,01,NS,1,100", "2,50.00,02,NS,1,50", "3,41.66,03,NS,1,",
        "1,56.33,03,EO,1,100", "2,50.00,01,EO,1,50", "3,41.66,02,EO,1,",
    };
    EXPECT_EQ(rankinglines::ofSpool("AFFICH", expected), expected);
}

TEST(AdjustmentPages, OneScreenOrPagesOfFifteen)
{
    struct Row
    {
        const char* name;
        int pairs;
        std::vector<std::pair<int, int>> pages;
    };
    // Up to 22 pairs fit on one screen; from 23 on, pages hold 15 and the last one takes what is
    // left. No pairs still gives one page, whose last number is below its first.
    const Row rows[] = {
        {"None", 0, {{1, 0}}},
        {"FullScreen", 22, {{1, 22}}},
        {"OneMore", 23, {{1, 15}, {16, 23}}},
        {"Thirty", 30, {{1, 15}, {16, 30}}},
        {"ThirtyOne", 31, {{1, 15}, {16, 30}, {31, 31}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::pair<int, int>> pages;
        for (const divers::PairPage& page : divers::adjustmentPages(row.pairs)) {
            pages.emplace_back(page.first, page.last);
        }
        EXPECT_EQ(pages, row.pages);
    }
}

TEST(AdjustmentPages, PromptsShowNonZeroAdjustments)
{
    const std::string label = platform::basic::cp1252("Equipe N°").str();
    EXPECT_EQ(divers::adjustmentPrompt(3, 0), label + " 3::3:");
    EXPECT_EQ(divers::adjustmentPrompt(12, -5), label + " 12::3:-5");
    // A positive value has a blank where a negative one has its sign, and 0 leaves the answer
    // empty.
    EXPECT_EQ(divers::adjustmentPrompt(1, 10), label + " 1::3: 10");
}
