/*
 * Runs geneimpridonne::tiragedonnes(), which takes no arguments: each test writes its settings to
 * state::parametresdonnes, makes the call and reads the boards back from state::tabledonnes. Both
 * are shared by the whole program, so the fixture resets them before each test. A second call
 * inside one test starts from what the first left, and the later tests rely on this, comparing
 * boards as text to tell which ones changed.
 */
#include "deals/tiragedonnes.h"

#include "deals/dealstate.h"
#include "shell/definitioncheck.h"

#include "tests/deals/dealsets.h"
#include "tests/support/sharedstate.h"

#include <gtest/gtest.h>

namespace {

// The settings of a fresh test: 24 boards, free targets, state emptied.
class Dealer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sharedstate::resetDeals();
        state::ParametresDonnes& p = state::parametresdonnes;
        p.nbdonnesgen = 24;
        p.pointshmin = 12;
        p.pointshlmin = 13;
        p.nbchicanes = 1000;
        p.nbsingletons = 1000;
        p.nblongues = 1000;
        p.suppressionpasses = "N";
        // A fixed seed makes the draws repeat from run to run; it comes after the reset so that
        // each test starts from the same point.
        deals::seedDeals(42);
    }

    static std::string boardText(int b) { return dealsets::boardText(b); }
};

} // namespace

TEST_F(Dealer, FillsTheSetAndItsTotals)
{
    // These two replace the 1000 of SetUp, and the totals must then hit 10 and 50 exactly.
    state::parametresdonnes.nbchicanes = 10;
    state::parametresdonnes.nbsingletons = 50;
    geneimpridonne::tiragedonnes();
    const state::TableDonnes& t = state::tabledonnes;
    EXPECT_EQ(state::parametresdonnes.tirageok, 1);
    EXPECT_EQ(state::verifdefinition.erreurdefinition, 0);
    EXPECT_EQ(t.totchicanes, 10);
    EXPECT_EQ(t.totsingletons, 50);
    int passes = 0;
    int openings = 0;
    for (int b = 1; b <= 24; ++b) {
        int cards = 0;
        int openers = 0;
        for (int s = 1; s <= 4; ++s) {
            for (int suit = 1; suit <= 4; ++suit) {
                const std::string& holding = t.mains(b, s, suit);
                // An empty text would make size() - 1 wrap round to a huge unsigned number below,
                // so the test stops here.
                ASSERT_FALSE(holding.empty());
                // A holding is one leading character and two per card: length 7 gives 3 cards, and
                // a void has length 1 and gives 0.
                cards += static_cast<int>(holding.size() - 1) / 2;
            }
            openers += t.ouvreurs(b, s);
        }
        EXPECT_EQ(cards, 52);
        // A board without an opener in its four seats counts as passed out.
        passes += openers == 0;
        openings += openers;
    }
    EXPECT_EQ(t.nbpasses, passes);
    EXPECT_EQ(t.ouverturessiege(1) + t.ouverturessiege(2) + t.ouverturessiege(3) + t.ouverturessiege(4), openings);
    // Nothing dealt above the set.
    EXPECT_EQ(t.mains(25, 1, 1), "");
}

TEST_F(Dealer, DealsOneBoardAgainAndCountsTheSetAfresh)
{
    geneimpridonne::tiragedonnes();
    std::vector<std::string> before;
    for (int b = 1; b <= 24; ++b) {
        before.push_back(boardText(b));
    }
    state::parametresdonnes.donnearefaire = 7;
    state::parametresdonnes.suppressionpasses = "O";
    geneimpridonne::tiragedonnes();
    const state::TableDonnes& t = state::tabledonnes;
    for (int b = 1; b <= 24; ++b) {
        if (b == 7) {
            // The vector counts from 0, so board 7 is before[6].
            EXPECT_NE(boardText(b), before[6]);
        } else {
            EXPECT_EQ(boardText(b), before[static_cast<std::size_t>(b - 1)]) << "board " << b;
        }
    }
    // The total must cover all 24 boards, not just the one dealt again.
    int voids = 0;
    for (int b = 1; b <= 24; ++b) {
        voids += t.chicanesdonne(b);
    }
    EXPECT_EQ(t.totchicanes, voids);
    // With suppressionpasses at "O", the new board 7 may not be passed out.
    EXPECT_EQ(t.ouvreurs(7, 1) + t.ouvreurs(7, 2) + t.ouvreurs(7, 3) + t.ouvreurs(7, 4) > 0, true);
    EXPECT_EQ(state::parametresdonnes.nbdonnesgen, 24);
}

TEST_F(Dealer, DealsADifferentSetEachTimeFromTheSystemSeed)
{
    deals::dealRandom() = deals::DealRandom::fromSystem();
    geneimpridonne::tiragedonnes();
    const std::string first = boardText(1) + boardText(2);
    geneimpridonne::tiragedonnes();
    EXPECT_NE(boardText(1) + boardText(2), first);
}

TEST_F(Dealer, KeepsTheBoardsAboveASmallerSet)
{
    geneimpridonne::tiragedonnes();
    const std::string board20 = boardText(20);
    // Boards 13 to 24 now lie outside the set, and board 20 stands for them.
    state::parametresdonnes.nbdonnesgen = 12;
    geneimpridonne::tiragedonnes();
    EXPECT_EQ(boardText(20), board20);
}
