/*
 * Drives the deal viewer with scripted keys and clicks and checks what it shows and what it leaves
 * in the shared deal table. The tests queue their steps and blocks of expectations first;
 * showViewer then plays them in order, so the last queued step has to close the viewer.
 * Expectations written after showViewer see the state left once it has returned. The fixture deals
 * a set from a fixed seed and writes known cards over part of it, which is what lets the tests
 * name exact cards, points and drawing positions.
 */
#include "deals/donne.h"

#include "deals/dealstate.h"
#include "deals/tiragedonnes.h"

#include "core/prompt/entrees.h"
#include "core/prompt/promptstate.h"
#include "core/prompt/screenstate.h"
#include "core/reports/help.h"
#include "shell/definitioncheck.h"

#include "platform/basic/numbers.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"
#include "platform/ui/script.h"

#include "tests/deals/dealsets.h"
#include "tests/support/tempfolder.h"

#include <functional>
#include <vector>

namespace ui = platform::ui;
namespace key = platform::ui::key;

namespace {

// Board 1 made by hand (N, S, E, W; spades to clubs):
//   North  A R 9 / D V 3 / 7 6 5 / X 8 4 3      10 H
//   South  X 8 7 6 / X 9 8 / R D V / A R D      15 H
//   East   D V 2 / A R 2 / A 4 3 / 9 7 5 2      14 H
//   West   5 4 3 / 7 6 5 4 / X 9 8 2 / V 6       1 H
const char* const handMade[4][4] = {
    {" A R 9 ", " D V 3 ", " 7 6 5 ", " X 8 4 3 "},
    {" X 8 7 6 ", " X 9 8 ", " R D V ", " A R D "},
    {" D V 2 ", " A R 2 ", " A 4 3 ", " 9 7 5 2 "},
    {" 5 4 3 ", " 7 6 5 4 ", " X 9 8 2 ", " V 6 "},
};

// Controls in the order the viewer makes them.
enum ControlIndex
{
    Info = 0,
    BoardLabel = 1,
    Statistics = 2,
    Openings = 3,
    // These captions go round the table from North, while the deal table numbers its seats N, S,
    // E, W: PointsNorth + 1 shows seat 3 (East) and PointsNorth + 2 shows seat 2 (South).
    PointsNorth = 4, // then East, South, West
    FirstMarker = 8,
    SecondMarker = 9,
    FirstButton = 10,
};

// The viewer over a dealt set of eight boards whose board 1 is the
// hand-made one and whose board 3 holds an eleven-card suit.
class Viewer : public TempFolder
{
protected:
    void SetUp() override
    {
        // The settings have to be in place before the draw, which reads them, and the hand-made
        // cards are written after it, since a draw fills the whole set and would replace them.
        TempFolder::SetUp();
        dealsets::startScreens();
        state::ParametresDonnes& p = state::parametresdonnes;
        p.nbdonnesgen = 8;
        p.pointshmin = 12;
        p.pointshlmin = 13;
        // 1000 leaves the numbers of voids, singletons and long suits free, and "N" below keeps
        // passed-out boards, so the draw has no target to meet.
        p.nbchicanes = p.nbsingletons = p.nblongues = 1000;
        p.suppressionpasses = "N";
        state::TableDonnes& t = state::tabledonnes;
        dealsets::labelBoards(t);
        deals::seedDeals(77);
        geneimpridonne::tiragedonnes();
        // A failure here ends SetUp, and GoogleTest then skips the test body, so no viewer is
        // opened on a set that was not dealt.
        ASSERT_EQ(p.tirageok, 1);
        for (int s = 1; s <= 4; ++s) {
            for (int suit = 1; suit <= 4; ++suit) {
                t.mains(1, s, suit) = handMade[s - 1][suit - 1];
            }
        }
        // Points count A 4, R 3, D 2, V 1: North has A R and D V, 7 + 3 = 10; East has D V, A R
        // and A, 3 + 7 + 4 = 14.
        t.pointsh(1, 1) = 10;
        t.pointshl(1, 1) = 10;
        t.pointsh(1, 3) = 14;
        t.pointshl(1, 3) = 14;
        // The longest suit's length is stored apart from the cards, so it is written by hand to
        // agree with them: four here, eleven for West's clubs on board 3. The rest of board 3
        // stays as drawn, so it may no longer be a legal deal; it serves to test the drawing.
        t.pluslongue(1) = 4;
        t.mains(3, 4, 4) = " A R D V X 9 8 7 6 5 4 ";
        t.pluslongue(3) = 11;
    }
    void TearDown() override
    {
        // The limits object outlives a test, so a lowered attempt count is put back from a
        // default-built DealLimits. The help hook goes too, because it may hold references to a
        // finished test's locals.
        deals::screenDealLimits().attemptsPerBoard = deals::DealLimits{}.attemptsPerBoard;
        divers::setHelpMenuScreen(nullptr);
        ui::stopUi();
        TempFolder::TearDown();
    }

    static ui::Script& script() { return ui::script(); }
    // Queues expectations between the keys, so that they see the screen as the earlier steps left
    // it. A failed ASSERT inside leaves that block alone, and the steps queued after it still play
    // and close the viewer. Blocks may capture locals by reference because showViewer plays them
    // before the test returns.
    static void check(std::function<void()> test) { script().call(std::move(test)); }
    static donne& form() { return donneForm(); }
    static std::string caption(int index)
    {
        const auto& control = form().controls().at(static_cast<std::size_t>(index));
        if (const auto* label = dynamic_cast<const ui::Label*>(control.get())) {
            return label->caption();
        }
        // The cast to a reference throws for a control that is neither label nor button, as at()
        // does for an index out of range, so a wrong index fails the test instead of reading as an
        // empty caption.
        return dynamic_cast<const ui::Button&>(*control).caption();
    }
    static bool visible(int index) { return form().controls().at(static_cast<std::size_t>(index))->visible(); }
    // The middle of each button along the bottom.
    static void clickButton(int index)
    {
        // Horizontal middles by button index: 1 exchanges the two picked cards, 2 goes to the next
        // board, 3 to the previous one, 4 deals the whole set again.
        static const double middles[] = {41, 122, 173, 194, 245};
        script().click(middles[index], 210);
    }
    // The drawn text at (x, y), with its colour.
    static std::optional<ui::TextItem> textAt(double x, double y)
    {
        for (const ui::TextItem& item : form().displayList().texts()) {
            // Positions are floating-point results of layout sums, hence the tolerance. The first
            // match in drawing order is returned, and nothing when no text starts there.
            if (std::abs(item.x - x) < 0.01 && std::abs(item.y - y) < 0.01) {
                return item;
            }
        }
        return std::nullopt;
    }
    static std::string boardText(int b) { return dealsets::boardText(b); }
};

} // namespace

TEST_F(Viewer, StepsThroughTheSetAndStopsAtItsEnds)
{
    struct Row
    {
        const char* name;
        std::vector<int> keys; // a negative number clicks button -n
        int board;
    };
    // The counts start from board 1. Ten Downs need seven to reach board 8 and the other three
    // must do nothing. Eight Page Downs also reach board 8 whatever End does, so the Page Up after
    // them must give 7.
    const std::vector<Row> rows = {
        {"pageUpOnTheFirst", {key::PageUp}, 1},
        {"upOnTheFirst", {key::Up, key::Up}, 1},
        {"pageDownTwice", {key::PageDown, key::PageDown}, 3},
        {"downPastTheLast", std::vector<int>(10, key::Down), 8},
        {"backFromTheLast",
         {key::End, key::PageDown, key::PageDown, key::PageDown, key::PageDown, key::PageDown, key::PageDown,
          key::PageDown, key::PageDown, key::PageUp},
         7},
        {"nextButton", {-2, -2, -2}, 4},
        {"previousButton", {-2, -2, -3}, 2},
        {"previousButtonOnTheFirst", {-3}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int k : row.keys) {
            // Button 0 cannot be written in this form, since -0 is not below zero.
            if (k < 0) {
                clickButton(-k);
            } else {
                script().key(k);
            }
        }
        check([&] {
            EXPECT_EQ(form().currentBoard(), row.board);
            EXPECT_EQ(caption(BoardLabel), " DONNE \n  " + platform::basic::str(row.board) + "/ 8");
            EXPECT_EQ(caption(FirstButton), "Retirage donne " + std::to_string(row.board) + " (F10)");
            // The board to deal again follows the board shown, so F10 acts on what the user is
            // looking at.
            EXPECT_EQ(state::parametresdonnes.donnearefaire, row.board);
        });
        script().key(key::Escape);
        // The session runs inside the loop because the queued block refers to the current row. The
        // viewer has to open on board 1 again here, whatever board the previous row ended on.
        geneimpridonne::showViewer();
        EXPECT_FALSE(form().isLoaded());
    }
}

TEST_F(Viewer, ShowsTheBoardAndTheSetsFigures)
{
    const state::TableDonnes& t = state::tabledonnes;
    check([&] {
        EXPECT_EQ(caption(Info), " Donneur:  NORD \n  Vulnerabilite:  P");
        EXPECT_EQ(caption(PointsNorth), "10 H  10 HL");
        EXPECT_EQ(caption(PointsNorth + 1), "14 H  14 HL");
        EXPECT_EQ(caption(Statistics),
                  "  > 6 cartes: " + platform::basic::str(t.totlongues) + "\n  Chicanes  : "
                      + platform::basic::str(t.totchicanes) + "\n  Singletons: " + platform::basic::str(t.totsingletons)
                      + " \n  Passe: " + platform::basic::str(t.nbpasses));
        // rfind with position 0 tests for a prefix. The rest of the caption depends on the cards
        // drawn, so it is left out.
        EXPECT_EQ(caption(Openings).rfind(" Ouvertures\n  Nord   : ", 0), 0u);
        // The set's figures and the openings in their navy boxes, size 10.
        struct Place
        {
            int control;
            double left, top, width, height;
        };
        for (const Place& place : {Place{Statistics, 2, 170, 45, 24}, Place{Openings, 250, 163, 34, 39}}) {
            const auto& control = *form().controls().at(static_cast<std::size_t>(place.control));
            EXPECT_EQ(control.left(), place.left);
            EXPECT_EQ(control.top(), place.top);
            EXPECT_EQ(control.width(), place.width);
            EXPECT_EQ(control.height(), place.height);
            EXPECT_DOUBLE_EQ(control.font().size, 10 * state::ecran.echellebase);
            EXPECT_FALSE(control.font().bold);
        }
        // North's box at (92, 10): hearts in red, one card every eight units.
        const std::optional<ui::TextItem> glyph = textAt(94, 19);
        ASSERT_TRUE(glyph);
        EXPECT_EQ(glyph->text, "\x03");
        EXPECT_EQ(glyph->colour, state::ecran.rouge);
        const std::optional<ui::TextItem> queen = textAt(101, 20);
        const std::optional<ui::TextItem> jack = textAt(109, 20);
        ASSERT_TRUE(queen && jack);
        EXPECT_EQ(queen->text, " D");
        EXPECT_EQ(jack->text, " V");
        EXPECT_EQ(queen->colour, state::ecran.rouge);
        const std::optional<ui::TextItem> spadeAce = textAt(101, 10);
        ASSERT_TRUE(spadeAce);
        EXPECT_EQ(spadeAce->text, " A");
        EXPECT_EQ(spadeAce->colour, state::ecran.noir);
        // The compass letters of the ordinary layout.
        EXPECT_TRUE(textAt(113, 87));
        EXPECT_TRUE(textAt(160, 87));
    });
    script().key(key::PageDown);
    check([] { EXPECT_EQ(caption(Info), " Donneur:  EST \n  Vulnerabilite:  NS"); });
    script().rightClick(60, 150); // leaves, as Echap
    geneimpridonne::showViewer();
    EXPECT_FALSE(form().isLoaded());
}

TEST_F(Viewer, DrawsALongSuitInTheWideLayout)
{
    auto boxesAt = [](double left, double top) {
        int count = 0;
        for (const ui::BoxItem& box : form().displayList().boxes()) {
            count += std::abs(box.x1 - left) < 0.01 && std::abs(box.y1 - top) < 0.01 ? 1 : 0;
        }
        return count;
    };
    // Gives 0 when no filled box starts at that corner, so a missing box fails the width
    // comparison.
    auto widthOfBoxAt = [](double left, double top) {
        for (const ui::BoxItem& box : form().displayList().boxes()) {
            if (box.filled && std::abs(box.x1 - left) < 0.01 && std::abs(box.y1 - top) < 0.01) {
                return box.x2 - box.x1;
            }
        }
        return 0.0;
    };
    script().key(key::PageDown);
    script().key(key::PageDown);
    check([&] {
        EXPECT_TRUE(form().layout().wide);
        EXPECT_DOUBLE_EQ(widthOfBoxAt(80, 10), 118);  // North
        EXPECT_DOUBLE_EQ(widthOfBoxAt(80, 144), 118); // South
        EXPECT_DOUBLE_EQ(widthOfBoxAt(169, 80), 118); // East
        EXPECT_DOUBLE_EQ(widthOfBoxAt(0, 80), 118);   // West
        // No box may remain at North's ordinary place: the wide layout replaces the ordinary one
        // and is not drawn over it.
        EXPECT_EQ(boxesAt(92, 10), 0);
        // The boxes are 18 wider than the ordinary 100, and the two compass letters move 9 inwards
        // from 113 and 160.
        EXPECT_TRUE(textAt(122, 87));
        EXPECT_TRUE(textAt(151, 87));
        // West's eleventh club still inside its box.
        const std::optional<ui::TextItem> four = textAt(0 + 4 * 21 + 5, 80 + 40 - 11 + 1);
        ASSERT_TRUE(four);
        EXPECT_EQ(four->text, " 4");
    });
    script().key(key::PageUp);
    check([&] {
        // The layout is chosen anew for the board shown: board 2, as this seed deals it, goes back
        // to boxes 100 wide.
        EXPECT_FALSE(form().layout().wide);
        EXPECT_DOUBLE_EQ(widthOfBoxAt(92, 10), 100);
        EXPECT_DOUBLE_EQ(widthOfBoxAt(180, 80), 100);
    });
    script().key(key::Escape);
    geneimpridonne::showViewer();
}

TEST_F(Viewer, ExchangesTwoClickedCards)
{
    const std::string boardTwo = boardText(2);
    script().click(110, 15);  // North's ace of spades
    script().click(222, 115); // East's two of clubs
    check([] {
        EXPECT_TRUE(visible(FirstMarker));
        EXPECT_TRUE(visible(SecondMarker));
        EXPECT_EQ(caption(FirstMarker), "A");
        EXPECT_EQ(caption(SecondMarker), "2");
        // Seat 3 is East in the deal table's numbering.
        EXPECT_EQ(form().picks().second.seat, 3);
    });
    script().click(150, 115); // a South card would be a third seat: between the boxes, nothing
    script().click(110, 161); // South's spade ten: refused
    check([] {
        // A pick keeps the card with its leading blank, as it is drawn, while the marker's caption
        // shows the bare card.
        EXPECT_EQ(form().picks().first.card, " A");
        EXPECT_EQ(form().picks().second.card, " 2");
    });
    clickButton(1);
    check([&] {
        const state::TableDonnes& t = state::tabledonnes;
        // Both cards go in by rank: the ace to the front of East's D V 2, the two to the end of
        // North's clubs.
        EXPECT_EQ(t.mains(1, 1, 1), " R 9 ");
        EXPECT_EQ(t.mains(1, 1, 4), " X 8 4 3 2 ");
        EXPECT_EQ(t.mains(1, 3, 1), " A D V 2 ");
        EXPECT_EQ(t.mains(1, 3, 4), " 9 7 5 ");
        // The ace takes 4 points from North (10 to 6) and gives them to East (14 to 18). The HL
        // figure disappears for these two hands, while South, not part of the exchange, keeps both
        // figures.
        EXPECT_EQ(caption(PointsNorth), "6 H ");
        EXPECT_EQ(caption(PointsNorth + 1), "18 H ");
        EXPECT_EQ(caption(PointsNorth + 2), "15 H  15 HL");
        EXPECT_FALSE(visible(FirstMarker));
        EXPECT_FALSE(visible(SecondMarker));
        EXPECT_EQ(boardText(2), boardTwo);
        // The clubs row of North now ends with the two.
        const std::optional<ui::TextItem> two = textAt(92 + 4 * 9 + 5, 10 + 40 - 11 + 1);
        ASSERT_TRUE(two);
        EXPECT_EQ(two->text, " 2");
    });
    script().key(key::PageDown);
    script().key(key::PageUp);
    // Leaving the board and coming back brings the HL figure up to date: 7 is the 6 H and one
    // more, North's clubs now being five long.
    check([] { EXPECT_EQ(caption(PointsNorth), "6 H  7 HL"); });
    script().key(key::Escape);
    geneimpridonne::showViewer();
}

TEST_F(Viewer, DealsTheCurrentBoardAloneOnF10)
{
    std::vector<std::string> before;
    for (int b = 1; b <= 8; ++b) {
        before.push_back(boardText(b));
    }
    for (int i = 0; i < 4; ++i) {
        script().key(key::PageDown);
    }
    // Leaves one card picked when the board is dealt again. The pick and its marker must go,
    // because that card may no longer be in North's hand.
    script().click(110, 15);
    script().key(key::F10);
    check([&] {
        EXPECT_EQ(form().currentBoard(), 5);
        EXPECT_TRUE(form().picks().first.empty());
        EXPECT_FALSE(visible(FirstMarker));
        for (int b = 1; b <= 8; ++b) {
            SCOPED_TRACE(b);
            if (b == 5) {
                EXPECT_NE(boardText(b), before[4]);
            } else {
                EXPECT_EQ(boardText(b), before[static_cast<std::size_t>(b - 1)]);
            }
        }
        const state::TableDonnes& t = state::tabledonnes;
        int voids = 0;
        for (int b = 1; b <= 8; ++b) {
            // Summed over the whole set, so the total shown must have dropped the old board 5's
            // voids as well as added the new one's.
            voids += t.chicanesdonne(b);
        }
        EXPECT_NE(caption(Statistics).find("Chicanes  : " + platform::basic::str(voids)), std::string::npos);
    });
    script().key(key::Escape);
    geneimpridonne::showViewer();
}

TEST_F(Viewer, HelpThenTheViewerAgainFromBoardOne)
{
    int helpShown = 0;
    // Stands in for the help screen and answers Escape at once, as a user leaving the help would,
    // so that no real help window waits for keys.
    divers::setHelpMenuScreen([&](const divers::HelpMenu&) {
        ++helpShown;
        state::echangeprompt.touche = key::Escape;
    });
    script().key(key::PageDown);
    script().key(key::PageDown);
    script().key(key::F1);
    check([&] {
        EXPECT_EQ(helpShown, 1);
        EXPECT_EQ(ui::topForm(), &form());
        // The help was called from board 3; the same form comes back on top, but at board 1.
        EXPECT_EQ(form().currentBoard(), 1);
    });
    script().key(key::Escape);
    geneimpridonne::showViewer();
    EXPECT_EQ(form().exit(), donne::Exit::Closed);
}

TEST_F(Viewer, ABoardThatCannotBeDealtLeavesTheSetAsItWas)
{
    state::ParametresDonnes& p = state::parametresdonnes;
    // Thirteen cards hold at most 37 high-card points (four aces, four kings, four queens and a
    // jack), so no hand can open with 38. With "O" refusing passed-out boards, no shuffle can be
    // accepted, and the lowered attempt count makes the draw give up soon.
    p.pointshmin = 38;
    p.pointshlmin = 60;
    p.suppressionpasses = "O";
    deals::screenDealLimits().attemptsPerBoard = 2000;
    const std::string boardOne = boardText(1);
    std::string box;
    script().key(key::F10);
    // The text must be read while the box is on top, before Ok closes it. With no form on top it
    // stays empty, and the prefix check at the end fails.
    check([&] { box = ui::topForm() ? ui::topForm()->dialogText() : ""; });
    script().press(ui::answer::Ok);
    check([&] {
        EXPECT_EQ(ui::topForm(), &form());
        EXPECT_EQ(boardText(1), boardOne);
        EXPECT_EQ(form().currentBoard(), 1);
    });
    script().key(key::PageDown); // the viewer still takes the keys
    check([] { EXPECT_EQ(form().currentBoard(), 2); });
    script().key(key::Escape);
    geneimpridonne::showViewer();
    EXPECT_EQ(box.rfind("Donne 1 ", 0), 0u) << box;
}

TEST_F(Viewer, DealsTheWholeSetAgainOnF12)
{
    std::vector<std::string> before;
    for (int b = 1; b <= 8; ++b) {
        before.push_back(boardText(b));
    }
    script().key(key::PageDown);
    // The draw is started here with the button. Unlike the return from help, it keeps the current
    // board, 2.
    clickButton(4);
    check([&] {
        EXPECT_EQ(form().currentBoard(), 2);
        int changed = 0;
        for (int b = 1; b <= 8; ++b) {
            changed += boardText(b) != before[static_cast<std::size_t>(b - 1)] ? 1 : 0;
        }
        // The generator is seeded once, in SetUp, and must go on from there. A draw that repeated
        // the first sequence would change just boards 1 and 3, whose cards were written by hand,
        // and the count would be 2.
        EXPECT_EQ(changed, 8);
        EXPECT_EQ(state::parametresdonnes.donnearefaire, 2);
    });
    script().key(key::Escape);
    geneimpridonne::showViewer();
}
