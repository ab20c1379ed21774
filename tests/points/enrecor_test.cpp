#include "points/accumulation/cumulpoints.h"
#include "points/accumulation/expertcell.h"
#include "points/entry/enrecor.h"
#include "points/entry/gridrules.h"
#include "platform/basic/cp1252literal.h"

#include "core/options/optionfields.h"
#include "core/players/clubfile.h"
#include "core/players/namelookup.h"
#include "core/players/nationalfile.h"
#include "core/reports/reportfailure.h"
#include "core/session/pointsrows.h"
#include "registration/identification.h"

#include "platform/ui/controls.h"

#include "tests/points/pointsscreen.h"
#include "tests/registration/playertesting.h"
#include "tests/support/cutrecovery.h"
#include "tests/support/writecuts.h"

#include <gtest/gtest.h>

#include <memory>

#include <functional>
#include <optional>

namespace ui = platform::ui;
namespace key = platform::ui::key;

namespace {

// The entry grid opened as the points menu opens it, on the Monday evening
// cell of 08/03/2004 (slot 2), in a club file of 100 players: records 1 to 6
// are DUPONT Marc, DURAND Pierre, MARTIN Anne, DUBOIS Louis, DUMAS Alice
// (licence 1234567) and DUVAL Henri, the others "JOUEURnnn Jean". The
// national file lists BLANC Louise (0000026) and DUMAS Alice (1234567).
class EntryGrid : public PointsScreen
{
protected:
    static constexpr const char* date = "08/03/2004";

    void SetUp() override
    {
        PointsScreen::SetUp();
        writeClub();
        lesfichiers::installNationalFile(
            lesfichiers::NationalFile(testing_players::nationalPerson("BLANC Louise", "0000026")
                                      + testing_players::nationalPerson("DUMAS Alice", "1234567")));
        lesfichiers::usePlayerDialogs(&dialogs);
        state::tableinscrits.inscrits.redim(3000);
        state::tableresultats.points.redim(3000);
    }

    // The club's files in the current folder, opened as a run opens them.
    static void writeClub()
    {
        ASSERT_TRUE(options::writeText(options::field::addressesConverted, "INB").ok());
        ASSERT_TRUE(options::writeText(options::field::mobilePhonesCleaned, "INI").ok());
        std::string club;
        for (int r = 1; r <= 100; ++r) {
            club += testing_players::rec(clubName(r), r == 5 ? "1234567" : "   NC  ", 8224, '(', 'r', 'O');
        }
        writeRaw("fil.123", club);
        writeRaw("add.123", std::string(88 * 100, ' '));
        writeRaw("telport123", std::string(30000, ' '));
        state::fichierjoueurs.codeclub = "123";
        lesfichiers::initfichiers();
    }

    void TearDown() override
    {
        lesfichiers::usePlayerDialogs(nullptr);
        lesfichiers::installNationalFile(lesfichiers::NationalFile());
        PointsScreen::TearDown();
    }

    static std::string clubName(int record)
    {
        static const char* const names[6]
            = {"DUPONT Marc", "DURAND Pierre", "MARTIN Anne", "DUBOIS Louis", "DUMAS Alice", "DUVAL Henri"};
        if (record <= 6) {
            return names[record - 1];
        }
        std::string number = "00" + std::to_string(record);
        return "JOUEUR" + number.substr(number.size() - 3) + " Jean";
    }

    // The rows the grid opens with, (record, points) from row 1, and its
    // pair count; the cell is the Monday evening's, as the chooser leaves it.
    static void load(int pairs, const std::vector<std::pair<int, int>>& rows, int modepoints = 0)
    {
        state::lignespoints.modepoints = modepoints;
        state::datesseance.doublepas = 1;
        state::datesseance.dateseance = date;
        divers::calculdate();
        state::seance.numseance = 2;
        state::fichierseance.basefichier = "EXPE";
        state::definitionsection.nbpaires = pairs;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            state::tableinscrits.inscrits(static_cast<long>(k) + 1) = rows[k].first;
            state::tableresultats.points(static_cast<long>(k) + 1) = rows[k].second;
        }
    }

    // Runs the script queued so far on the grid, then leaves it with Echap.
    static void runGrid()
    {
        script().key(key::Escape);
        grid().showModal();
    }

    static enrecor& grid() { return enrecorForm(); }
    static double lineY(int line) { return (line + 3) * 8.6 + 4; }
    static void clickNumber(int line) { script().click(100, lineY(line)); }
    static void clickPoints(int line) { script().click(130, lineY(line)); }
    static void at(std::function<void()> look) { script().call(std::move(look)); }
    static int row(int k) { return state::tableinscrits.inscrits(k); }
    static int value(int k) { return state::tableresultats.points(k); }

    static expefiles::CellContents savedCell() { return expefiles::contentsAt(readRaw("EXPE02"), date); }

    testing_players::ScriptedDialogs dialogs;
};

} // namespace

TEST(GridRules, PagesAndAcceptedValues)
{
    struct Row
    {
        const char* name;
        const char* typed;
        std::optional<int> pairs;
    };
    const Row counts[] = {
        {"one pair", "1", 1},
        {"119 pairs", "119", 119},
        {"120 refused", "120", std::nullopt},
        {"0 refused", "0", std::nullopt},
        {"a name refused", "abc", std::nullopt},
        {"negative refused", "-5", std::nullopt},
    };
    for (const Row& r : counts) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(gestionpoints::acceptedPairCount(r.typed), r.pairs);
    }
    EXPECT_EQ(gestionpoints::gridPageCount(10), 1);
    EXPECT_EQ(gestionpoints::gridPageCount(11), 2);
    EXPECT_EQ(gestionpoints::gridPageCount(25), 3);
    EXPECT_EQ(gestionpoints::gridPageCount(119), 12);
    EXPECT_EQ(gestionpoints::gridLinesOnPage(25, 3), 10);
    EXPECT_EQ(gestionpoints::gridLinesOnPage(25, 4), 0);
    EXPECT_EQ(gestionpoints::gridRow(3, 1), 41);

    struct Points
    {
        const char* name;
        const char* typed;
        std::optional<int> value;
    };
    const Points values[] = {
        {"plain", "25", 25},
        {"signed", "+7", 7},
        {"negative", "-40", -40},
        {"lowest", "-32768", -32768},
        {"highest", "32767", 32767},
        {"one above", "32768", std::nullopt},
        {"six nines", "999999", std::nullopt},
        {"one below", "-32769", std::nullopt},
        {"half rounds to even", "12.5", 12},
        {"empty is 0", "", 0},
    };
    for (const Points& p : values) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(gestionpoints::typedPoints(p.typed), p.value);
    }
}

TEST(GridRules, KindCodeKeepsTheStoredOneUnlessAKindIsChosen)
{
    struct Row
    {
        const char* name;
        int start;
        const char* letter;
        int saved;
    };
    const Row rows[] = {
        {"nothing chosen keeps a simultaneous pairs code", 1001, "", 1001},
        {"nothing chosen keeps an unknown code", 3, "", 3},
        {"Patton keeps the simultaneous mark", 1001, "P", 1002},
        {"individual", 1, "I", 4},
        {"Swedish", 2, "S", 5},
        {"pairs", 5, "2", 1},
        {"M names no kind", 1002, "M", 1002},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(gestionpoints::savedKindCode(r.start, r.letter), r.saved);
    }
}

TEST(GridRules, HelpNamesTheNumbersWithTheDegreeSign)
{
    for (int modepoints : {0, 1}) {
        SCOPED_TRACE(modepoints);
        // Windows-1252: 0xB0 is the degree sign the help shows after "N".
        EXPECT_EQ(gestionpoints::gridHelpLines(modepoints).front(), "ALT+N pour N\xB0 de CLUB/N\xB0 FEDERATION");
    }
}

TEST_F(EntryGrid, PairsBoxAcceptsOneTo119PairsAndPagesFollowIt)
{
    struct Row
    {
        const char* name;
        const char* typed;
        int pairs;
        int pages;
    };
    const Row rows[] = {
        {"119 accepted", "119", 119, 12},
        {"120 ignored", "120", 4, 1},
        {"0 ignored", "0", 4, 1},
        {"25 give three pages", "25", 25, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        load(4, {});
        script().key(key::End);
        for (int i = 0; i < 3; ++i) {
            script().key(key::Backspace);
        }
        script().type(r.typed);
        script().key(key::Enter);
        at([&r] {
            EXPECT_EQ(state::definitionsection.nbpaires, r.pairs);
            EXPECT_EQ(grid().pageCount(), r.pages);
        });
        runGrid();
    }
}

TEST_F(EntryGrid, PagingWaitsForThePairsBox)
{
    // 25 pairs recorded: the grid opens on page 1 of one.
    load(25, {{1, 10}, {2, 10}});
    clickNumber(1);
    script().key(key::PageDown);
    at([] {
        EXPECT_EQ(grid().page(), 1);
        EXPECT_EQ(grid().currentRow(), 1);
    });
    script().key(key::Up); // back to the pairs box
    script().key(key::Enter);
    script().key(key::PageDown);
    script().key(key::PageDown);
    at([] {
        EXPECT_EQ(grid().page(), 3);
        EXPECT_TRUE(grid().lineShown(10));
        EXPECT_FALSE(grid().lineShown(11));
    });
    script().key(key::PageDown); // already the last page
    script().key(key::Up);       // line 1 of page 3: line 20 of page 2
    at([] {
        EXPECT_EQ(grid().page(), 2);
        EXPECT_EQ(grid().currentRow(), 40);
    });
    script().key(key::Down); // line 20: the next page's first line
    at([] { EXPECT_EQ(grid().currentRow(), 41); });
    runGrid();
}

TEST_F(EntryGrid, ANameAndADigitPickACandidate)
{
    struct Row
    {
        const char* name;
        bool byLabel; // the national file chosen with a click on the scope label
        const char* typed;
        int record;
    };
    const Row rows[] = {
        // DUBOIS 4, DUMAS 5, DUPONT 1, DURAND 2, DUVAL 6: line 3 is DURAND.
        {"club file, fourth line", false, "DU3", 2},
        {"club file, first line", false, "dup0", 1},
        // After DUVAL come JOUEUR007 to JOUEUR011: line 9 is the list's last.
        {"club file, last line", false, "DU9", 11},
        // The national list: BLANC Louise, DUMAS Alice; DUMAS's licence
        // is held by club record 5.
        {"national file, a club player by his licence", false, "$DU0", 5},
        {"national file chosen with the label", true, "DU0", 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        load(2, {{3, 12}});
        state::identification.moderecherche = 0;
        // Record 5 sits in today's registrations: the grid is no
        // registration, nobody is refused.
        state::tablesinscription.inscritssections(1, 1) = 5;
        state::definitionsection.section = "1";
        dialogs.messages.clear();
        clickNumber(1);
        script().key(key::End);
        script().key(key::Backspace); // the 3 shown
        if (r.byLabel) {
            script().click(240, 205);
        }
        script().type(r.typed);
        at([&r] {
            EXPECT_EQ(row(1), r.record);
            EXPECT_EQ(value(1), 12);
            EXPECT_EQ(grid().numberText(1), std::to_string(r.record));
            EXPECT_NE(grid().playerText(1).find(clubName(r.record)), std::string::npos);
            // As after Enter: the input is on the row's points box.
            EXPECT_EQ(grid().focusedControl()->left(), 123);
        });
        runGrid();
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

TEST_F(EntryGrid, TheCandidatePanelFollowsTheTypedName)
{
    load(1, {});
    clickNumber(1);
    script().type("DU");
    script().type("R");
    at([] {
        // The list moved on to DURAND; the one for "DU" is gone.
        const std::string shown = grid().displayList().allText();
        EXPECT_NE(shown.find("   0 Mr DURAND Pierre"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("DUBOIS"), std::string::npos) << shown;
        EXPECT_EQ(row(1), 0); // nothing picked yet
    });
    runGrid();
}

TEST_F(EntryGrid, PointsShowByMode)
{
    struct Row
    {
        const char* name;
        int modepoints;
        int stored;
        const char* shown;
    };
    const Row rows[] = {
        {"expert points", 0, 12, "12"},
        {"no expert points is blank", 0, 0, ""},
        {"challenge zero shows", 1, 0, "0"},
        {"challenge negative shows", 1, -250, "-250"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        load(1, {{7, r.stored}}, r.modepoints);
        at([&r] { EXPECT_EQ(grid().pointsText(1), r.shown); });
        runGrid();
    }
}

TEST_F(EntryGrid, AltNShowsLicencesWithoutChangingTheRows)
{
    load(1, {{5, 3}, {7, 2}});
    script().key('N', ui::shift::Alt);
    at([] {
        EXPECT_EQ(grid().numbering(), 'F');
        EXPECT_EQ(grid().numberText(1), "1234567");
        EXPECT_EQ(grid().numberText(2), "   NC  ");
        EXPECT_NE(grid().displayList().allText().find("N\xB0"
                                                      "FEDE"),
                  std::string::npos);
    });
    script().key('N', ui::shift::Alt);
    at([] {
        EXPECT_EQ(grid().numberText(1), "5");
        EXPECT_EQ(grid().numberText(2), "7");
    });
    runGrid();
    EXPECT_EQ(row(1), 5);
    EXPECT_EQ(row(2), 7);
}

TEST_F(EntryGrid, SavingWritesTheCellTheEngineReads)
{
    // A new tournament of three pairs: club numbers, one licence, points.
    load(0, {});
    script().type("3");
    script().key(key::Enter);
    for (const char* number : {"11", "12", "13", "14"}) {
        script().type(number);
        script().key(key::Enter);
        script().type("1" + std::string(number));
        script().key(key::Enter);
    }
    script().key('N', ui::shift::Alt);
    script().type("1234567"); // club record 5 holds that licence
    script().key(key::Enter);
    script().type("8");
    script().key(key::Down);
    script().key('N', ui::shift::Alt);
    script().type("16");
    script().key(key::Tab);
    script().type("-2");
    script().key(key::Up);
    runGrid();

    const std::string image = readRaw("EXPE02");
    const int p = expefiles::cellOf(date);
    EXPECT_EQ(image.substr(static_cast<std::size_t>(p) - 1, 4), "OKOK");
    EXPECT_EQ(expefiles::int16At(image, static_cast<std::size_t>(p) + 1440 + 2), 3);
    const std::vector<std::pair<int, int>> expected = {{11, 111}, {12, 112}, {13, 113}, {14, 114}, {5, 8}, {16, -2}};
    for (int k = 1; k <= 6; ++k) {
        const std::size_t at = static_cast<std::size_t>(p) + 1440 + 480 * static_cast<std::size_t>(k);
        EXPECT_EQ(expefiles::int16At(image, at), expected[k - 1].first) << k;
        EXPECT_EQ(expefiles::int16At(image, at + 2), expected[k - 1].second) << k;
    }
    const std::size_t end = static_cast<std::size_t>(p) + 1440 + 480 * 7;
    EXPECT_EQ(expefiles::int16At(image, end), 12345);
    EXPECT_EQ(expefiles::int16At(image, end + 2), 12345);

    // The engine's reading of the cell.
    const gestionpoints::StoredCell cell = gestionpoints::readStoredCell(image, p, 2, 100);
    EXPECT_TRUE(cell.valid);
    EXPECT_EQ(cell.date, date);
    EXPECT_EQ(cell.pairs, 3);
    ASSERT_EQ(cell.rows.size(), 6u);
    EXPECT_EQ(cell.rows[4].record, 5);
    EXPECT_EQ(cell.rows[5].points, -2);

    // March 2004 of the Monday evenings, as a report accumulates it.
    state::modulepoints.anneedebut = 2004;
    state::modulepoints.compteur = 1;
    state::datesseance.mois = 3;
    state::seance.numseance = 2;
    gestionpoints::cumulpoints();
    EXPECT_EQ(state::modulepoints.totaljoueur(11), 111);
    EXPECT_EQ(state::modulepoints.totaljoueur(5), 8);
    EXPECT_EQ(state::modulepoints.totaljoueur(16), 0); // a negative value adds nothing
    EXPECT_EQ(state::modulepoints.totalpaires, 3);
}

TEST_F(EntryGrid, EveryWayOutSaves)
{
    struct Row
    {
        const char* name;
        std::function<void()> leave;
    };
    const Row rows[] = {
        {"Echap", [] { script().key(key::Escape); }},
        {"F10", [] { script().key(key::F10); }},
        {"right click on a box", [] { script().rightClick(100, lineY(1)); }},
        {"right click on the form", [] { script().rightClick(60, 150); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::filesystem::remove("EXPE02");
        load(1, {{21, 4}, {22, 4}});
        r.leave();
        grid().showModal();
        EXPECT_EQ(savedCell().rows, (std::vector<std::string>{"21:4", "22:4"}));
    }
}

TEST_F(EntryGrid, WhatWasTypedLastIsSavedToo)
{
    struct Row
    {
        const char* name;
        std::function<void()> type;
        std::vector<std::string> saved;
    };
    const Row rows[] = {
        {"a number",
         [] {
             clickNumber(2);
             script().key(key::End);
             script().key(key::Backspace);
             script().key(key::Backspace);
             script().type("30");
         },
         {"21:4", "30:4"}},
        {"points",
         [] {
             clickPoints(1);
             script().key(key::End);
             script().type("0");
         },
         {"21:40", "22:4"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        load(1, {{21, 4}, {22, 4}});
        r.type();
        runGrid();
        EXPECT_EQ(savedCell().rows, r.saved);
    }
}

TEST_F(EntryGrid, EditingKeys)
{
    load(2, {{21, 4}, {22, 4}, {23, 1}, {24, 1}});
    // Suppr empties the row of the box.
    clickNumber(2);
    script().key(key::Delete);
    at([] {
        EXPECT_EQ(row(2), 0);
        EXPECT_EQ(value(2), 0);
        EXPECT_EQ(grid().playerText(2), "     ........");
    });
    // A number typed on the first line and taken back to the pairs box
    // with Up is dropped.
    clickNumber(1);
    script().type("30");
    script().key(key::Up);
    at([] {
        EXPECT_EQ(row(1), 21);
        EXPECT_EQ(grid().numberText(1), "21");
    });
    // Enter in the number box of the last row goes to its points box.
    clickNumber(4);
    script().key(key::Enter);
    at([] {
        EXPECT_EQ(grid().currentRow(), 4);
        EXPECT_EQ(grid().focusedControl()->left(), 123);
    });
    // A number typed then left by a click goes to its own row.
    clickNumber(3);
    script().key(key::End);
    script().key(key::Backspace);
    script().key(key::Backspace);
    script().type("40");
    clickPoints(1);
    at([] {
        EXPECT_EQ(row(3), 40);
        EXPECT_EQ(row(1), 21);
    });
    // A club number beyond the file empties the row.
    clickNumber(3);
    script().key(key::End);
    script().key(key::Backspace);
    script().key(key::Backspace);
    script().type("101");
    script().key(key::Enter);
    at([] { EXPECT_EQ(row(3), 0); });
    runGrid();
}

TEST_F(EntryGrid, KindCodeOfTheSavedCell)
{
    struct Row
    {
        const char* name;
        bool stored; // the cell holds a tournament of code 1001
        int altKey;  // 0: none
        int saved;
        const char* letter; // shown in the header band
    };
    const Row rows[] = {
        {"a simultaneous tournament keeps its code", true, 0, 1001, "(2)"},
        {"Alt+P makes it a Patton, still simultaneous", true, 'P', 1002, "(P)"},
        {"Alt+M changes no code", true, 'M', 1001, "(M)"},
        {"a new tournament takes its section's", false, 0, 2, "(P)"},
        {"a new tournament's kind chosen", false, 'I', 4, "(I)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::filesystem::remove("EXPE02");
        if (r.stored) {
            expefiles::Builder cells;
            cells.cell(2, date, 1001, 1);
            cells.row(21, 4);
            expefiles::writeAll(cells.files());
        }
        // The section in memory is a Patton without East-West mode.
        state::definitionsection.lettremouvement = "P";
        state::definitionsection.modeeo = " ";
        state::fichierseance.lettretype = "S";
        load(1, {{21, 4}});
        if (r.altKey != 0) {
            script().key(r.altKey, ui::shift::Alt);
        }
        at([&r] {
            EXPECT_NE(grid().displayList().allText().find(std::string("08/03/2004  ") + r.letter), std::string::npos);
        });
        runGrid();
        EXPECT_EQ(savedCell().code, r.saved);
    }
}

TEST_F(EntryGrid, AWrongCheckDigitLeavesTheRowEmpty)
{
    load(1, {{3, 6}, {7, 6}});
    script().key('N', ui::shift::Alt);
    clickNumber(1);
    script().key(key::End);
    for (int i = 0; i < 7; ++i) {
        script().key(key::Backspace);
    }
    script().type("1234568");
    script().key(key::Enter);
    at([] {
        EXPECT_EQ(row(1), 0);
        EXPECT_EQ(grid().playerText(1), "     ........");
    });
    runGrid();
    EXPECT_EQ(dialogs.refusals, (std::vector<std::string>{"NUMERO NON VALIDE : CHIFFRE DE CONTROLE FAUX"}));
    EXPECT_EQ(savedCell().rows, (std::vector<std::string>{"7:6"}));
}

TEST_F(EntryGrid, PointsOutsideTheCellAreRefused)
{
    load(1, {{21, 4}, {22, 5}});
    clickPoints(1);
    script().type("999999");
    script().key(key::Enter);
    noteBox();
    script().press(ui::answer::Ok);
    at([] {
        EXPECT_EQ(value(1), 4);
        EXPECT_EQ(grid().pointsText(1), "4");
        EXPECT_EQ(grid().currentRow(), 1); // still on the refused box
    });
    script().key(key::End);
    script().key(key::Backspace);
    script().type("-32768");
    script().key(key::Enter);
    runGrid();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], "VALEUR HORS LIMITES (-32768 A 32767)\n");
    EXPECT_EQ(savedCell().rows, (std::vector<std::string>{"21:-32768", "22:5"}));
}

TEST_F(EntryGrid, OnlyTheRowsShownAreSaved)
{
    // Three pairs recorded; the count lowered to two hides rows 5 and 6.
    load(3, {{21, 4}, {22, 4}, {23, 2}, {24, 2}, {25, 1}, {26, 1}});
    script().key(key::End);
    script().key(key::Backspace);
    script().type("2");
    script().key(key::Enter);
    at([] {
        EXPECT_TRUE(grid().lineShown(4));
        EXPECT_FALSE(grid().lineShown(5));
    });
    runGrid();
    EXPECT_EQ(savedCell().pairs, 2);
    EXPECT_EQ(savedCell().rows, (std::vector<std::string>{"21:4", "22:4", "23:2", "24:2"}));
    // The hidden rows stay in memory for the caller.
    EXPECT_EQ(row(5), 25);
}

// Cut at any of its writes, by a kill, a full disk or a disk made read-only,
// the corrections saved once a row was emptied (the rows below it move up
// one) leave the cell as it was or as corrected: never a player with his
// neighbour's points, nor one counted twice. The next start-up says which
// save it put back.
TEST_F(EntryGrid, ACutSaveLeavesTheCellAsItWasOrCorrected)
{
    writecuts::Operation save;
    save.prepare = [] {
        platform::files::fileTable().closeAll();
        ASSERT_TRUE(options::createOptionsFile(123).ok());
        ASSERT_TRUE(options::openOptionsFile(123).ok());
        writeClub();
        expefiles::Builder cells;
        cells.cell(2, date, 1, 2);
        for (const auto& [record, points] : {std::pair{21, 40}, {22, 30}, {23, 20}, {24, 10}})
            cells.row(record, points);
        expefiles::writeAll(cells.files());
        load(2, {{21, 40}, {22, 30}, {23, 20}, {24, 10}});
    };
    const auto told = std::make_shared<std::string>();
    save.run = [told] {
        script().clear();
        told->clear();
        divers::setFailureHandler([told](const std::string& text) { *told += text; });
        clickNumber(2);
        script().key(key::Delete);
        script().key(key::Escape);
        script().key(key::Escape); // the grid stays open when the save failed: leave it then
        grid().showModal();
        divers::setFailureHandler(nullptr);
    };
    save.told = [told] { return *told; };
    // Once a save is refused, the second Echap saves again.
    save.savedWhenNotMade = {"EXPE02"};
    save.restart = cutrecovery::restart;
    save.cutMessage = "L'ENREGISTREMENT DES POINTS DE LA SEANCE DU 08/03/2004 A ETE INTERROMPU : "
                      "LES FICHIERS SONT REMIS COMME AVANT";
    EXPECT_GT(writecuts::checkEveryCut(save), 5u);
}

TEST_F(EntryGrid, AFailedSaveIsToldAndTheGridStaysOpen)
{
    std::vector<std::string> failures;
    divers::setFailureHandler([&failures](const std::string& text) { failures.push_back(text); });
    std::filesystem::create_directory("EXPE02"); // no file can be written there
    load(1, {{21, 4}, {22, 4}});
    script().key(key::Escape);
    at([&failures] {
        EXPECT_TRUE(grid().isLoaded());
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].rfind("L'ENREGISTREMENT DES POINTS DE LA SEANCE DU 08/03/2004 A ETE INTERROMPU : "
                                    "LES FICHIERS SONT REMIS COMME AVANT\n",
                                    0),
                  0u)
            << failures[0];
        std::filesystem::remove("EXPE02");
    });
    runGrid();
    divers::setFailureHandler(nullptr);
    EXPECT_FALSE(grid().isLoaded());
    EXPECT_EQ(savedCell().rows, (std::vector<std::string>{"21:4", "22:4"}));
}

TEST_F(EntryGrid, HelpComesBackToTheFirstPage)
{
    std::vector<std::string> failures;
    divers::setFailureHandler([&failures](const std::string& text) { failures.push_back(text); });
    load(15, {{21, 4}});
    script().key(key::Enter); // the pairs box: two pages
    script().key(key::PageDown);
    script().key(key::F1); // no help screen here: it says so
    at([&failures] {
        EXPECT_EQ(failures.size(), 1u);
        EXPECT_EQ(grid().page(), 1);
        EXPECT_EQ(grid().currentRow(), 0);
        EXPECT_EQ(grid().numberText(1), "21"); // the rows are kept
    });
    runGrid();
    divers::setFailureHandler(nullptr);
}

TEST(GridHelp, TheNumberSignReadsAsADegreeSign)
{
    const std::string first = gestionpoints::gridHelpLines(0).front();
    EXPECT_EQ(first, platform::basic::cp1252("ALT+N pour N° de CLUB/N° FEDERATION").str());
}
