#include "deals/menudonnes.h"

#include "deals/dealsheets.h"
#include "deals/dealstate.h"
#include "deals/donne.h"
#include "deals/tiragedonnes.h"

#include "core/options/optionsfile.h"
#include "core/prompt/entrees.h"
#include "core/prompt/genemenu.h"
#include "core/prompt/promptstate.h"
#include "core/prompt/screenstate.h"
#include "shell/definitioncheck.h"

#include "platform/print/printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"
#include "platform/ui/script.h"

#include "tests/deals/dealsets.h"
#include "tests/support/tempfolder.h"

#include <functional>

namespace ui = platform::ui;
namespace key = platform::ui::key;
namespace field = options::field;

namespace {

// The generator screen of club 123, on a fresh options file, run through the
// real prompt screen with scripted keys; the screen opens on line 1.
class GeneratorScreen : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        dealsets::startScreens();
        deals::seedDeals(1234);
        ASSERT_TRUE(options::createOptionsFile(123).ok());
        ASSERT_TRUE(options::openOptionsFile(123).ok());
        platform::print::printer().setOutputMemoryOnly();
    }
    void TearDown() override
    {
        deals::screenDealLimits().attemptsPerBoard = deals::DealLimits{}.attemptsPerBoard;
        ui::stopUi();
        TempFolder::TearDown();
    }

    // Settings a club would have typed: 24 boards, 12 H or 13 HL to open,
    // free targets, passes kept, match sheets.
    static void typicalSettings()
    {
        ASSERT_TRUE(options::writeInt(field::dealsBoards, 24).ok());
        ASSERT_TRUE(options::writeInt(field::dealsMinHighCards, 12).ok());
        ASSERT_TRUE(options::writeInt(field::dealsMinHighCardsAndLength, 13).ok());
        for (const options::Field& f : {field::dealsVoids, field::dealsSingletons, field::dealsLongHands}) {
            ASSERT_TRUE(options::writeInt(f, 1000).ok());
        }
        ASSERT_TRUE(options::writeText(field::dealsPassedOut, "N").ok());
        ASSERT_TRUE(options::writeText(field::dealsPrintFormat, "F").ok());
        ASSERT_TRUE(options::writeInt(field::dealsPrintShift, 0).ok());
    }

    static ui::Script& script() { return ui::script(); }
    static void check(std::function<void()> test) { script().call(std::move(test)); }
    static const std::string& shown(int line) { return state::echangeprompt.valeurs(line); }
    // The highlight moved from line `from` to line `to`; the next character
    // typed replaces the line's answer.
    static void moveTo(int from, int to)
    {
        if (from == to) {
            script().key(to > 1 ? key::Up : key::Down);
            from = to > 1 ? to - 1 : to + 1;
        }
        for (; from < to; ++from) {
            script().key(key::Down);
        }
        for (; from > to; --from) {
            script().key(key::Up);
        }
    }
    // Notes the text of the box on top, then closes it.
    void noteBox()
    {
        check([this] { m_boxes.push_back(ui::topForm() ? ui::topForm()->dialogText() : ""); });
        script().press(ui::answer::Ok);
    }
    // Notes that the viewer is on top, then leaves it.
    void closeViewer()
    {
        check([this] { m_viewed += ui::topForm() == &donneForm() ? 1 : 0; });
        script().key(key::Escape);
    }
    // Every holding of boards 1 to 24.
    static std::string setText()
    {
        std::string text;
        for (int b = 1; b <= 24; ++b) {
            text += dealsets::boardText(b);
        }
        return text;
    }
    static void run()
    {
        script().key(key::Escape);
        state::echangeprompt.ligneprompt = 1;
        geneimpridonne::menudonnes();
    }

    std::vector<std::string> m_boxes;
    int m_viewed = 0;
};

} // namespace

TEST_F(GeneratorScreen, ShowsTheSettingsAndLabels)
{
    typicalSettings();
    ASSERT_TRUE(options::writeInt(field::dealsVoids, 10).ok());
    ASSERT_TRUE(options::writeInt(field::dealsPrintShift, -5).ok());
    check([] {
        EXPECT_EQ(shown(1), "24");
        EXPECT_EQ(shown(4), "10");
        EXPECT_EQ(shown(5), "L");
        EXPECT_EQ(shown(6), "L");
        EXPECT_EQ(shown(7), "N");
        EXPECT_EQ(shown(9), "1");
        EXPECT_EQ(shown(10), "24");
        EXPECT_EQ(shown(11), "1");
        EXPECT_EQ(shown(14), "1");
        EXPECT_EQ(shown(15), "-5");
        const std::string drawn = genemenuForm().displayList().allText();
        EXPECT_NE(drawn.find("F10 pour un nouveau tirage"), std::string::npos);
        EXPECT_NE(drawn.find("Une modification de donn\xE9"
                             "e relance un tirage"),
                  std::string::npos);
        EXPECT_NE(drawn.find("Num\xE9ro de la derni\xE8re section a imprimer"), std::string::npos);
    });
    run();
    const state::TableDonnes& t = state::tabledonnes;
    EXPECT_EQ(t.donneurs(1), "NORD");
    EXPECT_EQ(t.donneurs(2), "EST");
    EXPECT_EQ(t.donneurs(3), "SUD");
    EXPECT_EQ(t.donneurs(64), "OUEST");
    EXPECT_EQ(t.libellesvuln(1), "P");
    EXPECT_EQ(t.libellesvuln(4), "T");
}

TEST_F(GeneratorScreen, PromptStringsCarryTheirValues)
{
    state::ParametresDonnes p;
    p.nbdonnesgen = 24;
    p.pointshmin = 12;
    p.pointshlmin = 13;
    p.nbchicanes = 1000;
    p.nbsingletons = 0;
    p.nblongues = 8224;
    p.suppressionpasses = "O";
    state::ImpressionDonnes print;
    print.premieredonne = 1;
    print.dernieredonne = 24;
    print.premieresection = 1;
    print.dernieresection = 3;
    print.formatimpression = "D";
    print.numeroseance = "12";
    print.decalageimpression = 7;
    const std::vector<std::string> lines = geneimpridonne::generatorPrompts(p, print);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "Nombre de donnes par section (64 max)::2: 24");
    EXPECT_EQ(lines[3], "Nombre de chicanes/Libre:Nb/L:2:L");
    EXPECT_EQ(lines[4], "Nombre de singletons/Libre:Nb/L:2: 0");
    EXPECT_EQ(lines[5], "Nb de mains avec plus de 6 cartes/Libre:Nb/L:2: 8224");
    EXPECT_EQ(lines[6], "Suppression des passes:O/N:1:O");
    EXPECT_EQ(lines[7], "Visualisation/Impression:E/I::0");
    EXPECT_EQ(lines[8], "Premi\xE8re donne \xE0 imprimer::2: 1");
    EXPECT_EQ(lines[12], "Feuille de match/Donnes seules/comite:F/D/C:1:D");
    EXPECT_EQ(lines[13], "Num\xE9ro de seance::2:12");
    EXPECT_EQ(lines[14], "Decalage impression(F/D) vers la droite en m/m::2:7");
}

// A fresh options file holds two blanks in each setting: they show blank
// and stand for the dealer's defaults (24 boards, 12 H or 13 HL to open,
// free targets), so F10 deals at once; a number typed on a blank line is
// the setting.
TEST_F(GeneratorScreen, FreshOptionsFileShowsBlanksAndDealsWithTheDefaults)
{
    check([] {
        for (int line = 1; line <= 6; ++line) {
            EXPECT_EQ(shown(line), "") << line;
        }
    });
    script().key(key::F10);
    check([] {
        const state::ParametresDonnes& p = state::parametresdonnes;
        EXPECT_EQ(p.tirageok, 1);
        EXPECT_EQ(p.nbdonnesgen, 24);
        EXPECT_EQ(p.pointshmin, 12);
        EXPECT_EQ(p.pointshlmin, 13);
        EXPECT_EQ(p.nbchicanes, 1000);
        EXPECT_EQ(p.nbsingletons, 1000);
        EXPECT_EQ(p.nblongues, 1000);
        EXPECT_EQ(state::impressiondonnes.dernieredonne, 24);
        EXPECT_EQ(shown(1), "");
    });
    script().type("20");
    check([] { EXPECT_EQ(state::parametresdonnes.nbdonnesgen, 20); });
    run();
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(options::readInt(field::dealsBoards), 20);
    EXPECT_EQ(options::readInt(field::dealsVoids), 8224);      // never rewritten
    EXPECT_EQ(options::readInt(field::dealsPrintShift), 8224); // read as 0, never rewritten
    EXPECT_EQ(state::impressiondonnes.decalageimpression, 0);
    EXPECT_EQ(state::verifdefinition.erreurdefinition, 0);
}

TEST_F(GeneratorScreen, StoresEachAnswerAsItIsTyped)
{
    typicalSettings();
    moveTo(1, 2);
    script().type("14");
    moveTo(2, 5);
    script().type("l"); // either case
    moveTo(5, 7);
    script().type("o");
    moveTo(7, 13);
    script().type("X"); // not a format: ignored
    moveTo(13, 15);
    script().type("-3");
    run();
    EXPECT_EQ(options::readInt(field::dealsMinHighCards), 14);
    EXPECT_EQ(options::readInt(field::dealsSingletons), 1000);
    EXPECT_EQ(options::readText(field::dealsPassedOut), "O");
    EXPECT_EQ(options::readText(field::dealsPrintFormat), "F");
    EXPECT_EQ(options::readInt(field::dealsPrintShift), -3);
}

// A kept answer asks the next key on the screen as it stands; a refused
// answer, the help and a new deal enter the screen afresh, reading the
// settings again from the options file. The voids count is changed in the
// file behind the screen's back to tell the two apart; the help's return is
// no answer of line 8 (nothing is dealt or viewed).
TEST_F(GeneratorScreen, EntersTheScreenAfreshAfterAllButAKeptAnswer)
{
    struct Row
    {
        const char* name;
        std::function<void()> keys;
        const char* voidsShown;
        int dealt; // tirageok
    };
    const Row rows[] = {
        {"KeptAnswer",
         [] {
             moveTo(1, 2);
             script().type("1");
         },
         "L", 0},
        {"RefusedAnswer",
         [this] {
             moveTo(1, 1);
             script().type("0");
             noteBox();
         },
         "5", 0},
        {"HelpOnLineEight",
         [this] {
             moveTo(1, 8);
             script().key(key::F1);
             noteBox();
         },
         "5", 0},
        {"NewDeal", [] { script().key(key::F10); }, "5", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        typicalSettings();
        state::parametresdonnes.tirageok = 0;
        m_boxes.clear();
        check([] { ASSERT_TRUE(options::writeInt(field::dealsVoids, 5).ok()); });
        row.keys();
        check([&row] {
            EXPECT_EQ(shown(4), row.voidsShown);
            EXPECT_EQ(state::parametresdonnes.tirageok, row.dealt);
        });
        run();
        EXPECT_EQ(m_viewed, 0);
    }
}

TEST_F(GeneratorScreen, KeepsTheSetUntilADealingSettingChanges)
{
    typicalSettings();
    std::string dealt;
    script().key(key::F10);
    check([&] { dealt = setText(); });
    // Print range, format, session and shift: the same boards are shown.
    moveTo(1, 9);
    script().type("3");
    moveTo(9, 13);
    script().type("D");
    moveTo(13, 14);
    script().type("5");
    moveTo(14, 15);
    script().type("4");
    moveTo(15, 8);
    script().type("E");
    closeViewer();
    check([&] { EXPECT_EQ(setText(), dealt); });
    // A new opening strength deals again before the set is shown.
    moveTo(8, 2);
    script().type("11");
    moveTo(2, 8);
    script().type("E");
    closeViewer();
    check([&] {
        EXPECT_NE(setText(), dealt);
        dealt = setText();
    });
    // Printing the same set does not deal again.
    moveTo(8, 8);
    script().type("I");
    check([&] {
        EXPECT_EQ(setText(), dealt);
        // Deal sheets (line 13) of boards 3 to 24 (line 9): four pages.
        EXPECT_EQ(platform::print::printer().lastDocument().size(), 4u);
    });
    run();
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(m_viewed, 2);
    EXPECT_EQ(state::impressiondonnes.premieredonne, 3);
    EXPECT_EQ(state::impressiondonnes.numeroseance, "5");
}

TEST_F(GeneratorScreen, ASettingChangedOnAnEarlierVisitDealsAgain)
{
    typicalSettings();
    script().key(key::F10);
    moveTo(1, 1);
    script().type("28");
    moveTo(1, 10);
    script().type("28");
    run();
    EXPECT_EQ(deals::dealtBoards(), 24);
    // Back on the screen, the set shown and printed is dealt with 28 boards.
    moveTo(1, 8);
    script().type("E");
    check([] {
        const auto& board = dynamic_cast<const ui::Label&>(*donneForm().controls().at(1));
        EXPECT_NE(board.caption().find("1/ 28"), std::string::npos) << board.caption();
    });
    closeViewer();
    moveTo(8, 8);
    script().type("I");
    check([] {
        EXPECT_EQ(deals::dealtBoards(), 28);
        EXPECT_NE(dealsets::boardText(28).find_first_not_of(' '), std::string::npos);
        // Match sheets of boards 1 to 28: fourteen pages.
        EXPECT_EQ(platform::print::printer().lastDocument().size(), 14u);
    });
    run();
    EXPECT_EQ(m_viewed, 1);
}

TEST_F(GeneratorScreen, RefusesAShiftThatPutsABoardBeyondThePaper)
{
    typicalSettings();
    const deals::ShiftRange range = deals::shiftRangeOnPaper("F");
    EXPECT_LT(range.least, 0);
    EXPECT_GT(range.most, 0);
    EXPECT_LT(range.most, 30);
    moveTo(1, 15);
    // Each key answers: 9 is kept, then 99 is refused and the 0 stored when
    // the line was reached comes back.
    script().type("99");
    noteBox();
    check([] {
        EXPECT_EQ(options::readInt(field::dealsPrintShift), 0);
        EXPECT_EQ(shown(15), ""); // 0 is shown blank
    });
    moveTo(15, 15);
    script().type(std::to_string(range.most));
    run();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].rfind(deals::shiftRefusedText(range), 0), 0u) << m_boxes[0];
    EXPECT_NE(m_boxes[0].find(" A " + std::to_string(range.most)), std::string::npos);
    EXPECT_EQ(options::readInt(field::dealsPrintShift), range.most);
}

TEST_F(GeneratorScreen, ARefusedShiftGivesBackTheOneStoredWhenTheLineWasReached)
{
    // 5 stored; each row types on line 15, the last answer refused.
    struct Row
    {
        const char* name;
        const char* format;
        std::function<void()> keys;
        int refused; // the last answer
        int stored;
    };
    const Row rows[] = {
        {"NinetyNine", "F", [] { script().type("99"); }, 99, 5},
        {"Nineteen", "F", [] { script().type("19"); }, 19, 5},
        {"MinusSeven", "F", [] { script().type("-7"); }, -7, 5},
        {"FortyInDealsOnly", "D", [] { script().type("40"); }, 40, 5},
        // 3 kept, the line left and reached again: 3 is what comes back.
        {"RenewedOnReachingTheLine", "F",
         [] {
             script().type("3");
             script().key(key::Up);
             script().key(key::Down);
             script().type("99");
         },
         99, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        typicalSettings();
        ASSERT_TRUE(options::writeText(field::dealsPrintFormat, row.format).ok());
        ASSERT_TRUE(options::writeInt(field::dealsPrintShift, 5).ok());
        const deals::ShiftRange range = deals::shiftRangeOnPaper(row.format);
        ASSERT_TRUE(range.holds(5) && range.holds(3) && !range.holds(row.refused));
        m_boxes.clear();
        moveTo(1, 15);
        row.keys();
        noteBox();
        check([&row] { EXPECT_EQ(shown(15), std::to_string(row.stored)); });
        run();
        EXPECT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(options::readInt(field::dealsPrintShift), row.stored);
    }
}

// With the typical settings stored, a count cleared to nothing is never
// written again and the dealer's default stands in; 0 or 65 boards are
// refused, naming the range, and give back the count held on reaching the
// line.
TEST_F(GeneratorScreen, ACountClearedIsNeverWrittenAndZeroBoardsAreRefused)
{
    struct Row
    {
        const char* name;
        int line;
        const char* typed; // after the line is cleared
        bool refused;
        int stored; // the options field, 8224 never written
        int used;   // what the dealer takes
    };
    const Row rows[] = {
        {"BoardsCleared", 1, "", false, 8224, 24},
        {"ZeroBoards", 1, "0", true, 24, 24},
        {"SixtyFiveBoards", 1, "65", true, 24, 24},
        {"SixtyFourBoards", 1, "64", false, 64, 64},
        {"HighCardsCleared", 2, "", false, 8224, 12},
        {"VoidsCleared", 4, "", false, 8224, 1000},
        {"NoVoids", 4, "0", false, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        typicalSettings();
        ASSERT_TRUE(options::writeInt(field::dealsVoids, 6).ok());
        m_boxes.clear();
        moveTo(1, row.line);
        script().key(key::Backspace);
        script().type(row.typed);
        if (row.refused) {
            noteBox();
        }
        check([&row] {
            const state::ParametresDonnes& p = state::parametresdonnes;
            const int used[] = {p.nbdonnesgen, p.pointshmin, p.pointshlmin, p.nbchicanes};
            EXPECT_EQ(used[row.line - 1], row.used);
        });
        run();
        const options::Field* fields[]
            = {&field::dealsBoards, &field::dealsMinHighCards, &field::dealsMinHighCardsAndLength, &field::dealsVoids};
        EXPECT_EQ(options::readInt(*fields[row.line - 1]), row.stored);
        EXPECT_EQ(m_boxes,
                  row.refused ? std::vector<std::string>{"NOMBRE DE DONNES : DE 1 A 64\n"}
                              : std::vector<std::string>{});
    }
}

TEST_F(GeneratorScreen, ViewingBeforeAnyDealDealsFirst)
{
    typicalSettings();
    ASSERT_TRUE(options::writeInt(field::dealsVoids, 10).ok());
    moveTo(1, 8);
    script().type("E");
    closeViewer();
    check([] {
        EXPECT_EQ(state::parametresdonnes.tirageok, 1);
        EXPECT_EQ(state::tabledonnes.totchicanes, 10);
    });
    run();
    EXPECT_EQ(m_viewed, 1);
}

TEST_F(GeneratorScreen, NamesTheBoardNoShuffleCouldDeal)
{
    typicalSettings();
    ASSERT_TRUE(options::writeInt(field::dealsMinHighCards, 38).ok());
    ASSERT_TRUE(options::writeInt(field::dealsMinHighCardsAndLength, 60).ok());
    ASSERT_TRUE(options::writeText(field::dealsPassedOut, "O").ok());
    deals::screenDealLimits().attemptsPerBoard = 2000;
    moveTo(1, 8);
    script().type("E"); // refused: the viewer does not open
    noteBox();
    check([] {
        EXPECT_EQ(state::parametresdonnes.tirageok, 0);
        EXPECT_EQ(state::verifdefinition.erreurdefinition, 1);
    });
    run();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].rfind("Donne ", 0), 0u) << m_boxes[0];
    EXPECT_NE(m_boxes[0].find(" impossible \xE0 tirer : modifier les param\xE8tres"), std::string::npos);
}
