/*
 * Plays the points menu and the screens it opens from keys queued beforehand, then checks the
 * shared state, the message boxes and the EXPE files on disk. A test that needs stored tournaments
 * writes them first, then queues dates, keys and closures, and starts the menu last; the menu
 * consumes the queue in order until an Escape leaves it. Closures see the state while a screen is
 * up, and expectations after the run see what it left behind. The gift table test calls its report
 * directly, without the menu.
 */
#include "points/accumulation/cumulpoints.h"
#include "points/menu/menupoints.h"
#include "points/ranking/tickets.h"

#include "core/prompt/genemenu.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"

#include "platform/files/writefault.h"

#include "tests/points/pointsscreen.h"

#include <gtest/gtest.h>

#include <functional>

namespace ui = platform::ui;
namespace key = platform::ui::key;

namespace {

class PointsMenu : public PointsScreen
{
protected:
    // Starts the menu on a line; the script must end by leaving it.
    static void run(int line)
    {
        // The menu opens on the line held here, so an Enter queued first chooses that line. The
        // call returns once the script has left the menu, hence the keys must be queued before it.
        state::echangeprompt.ligneprompt = line;
        gestionpoints::menupoints();
    }

    // What the entry grid is opened with, once it is on screen: the first
    // rows of inscrits and points as "RECORD:POINTS", and the date. Echap
    // then leaves the grid, which writes its rows back.
    void captureGrid()
    {
        // This closure is queued, not run on the spot: it reads the tables when the script reaches
        // it, after the grid was filled and before the Escape below writes the rows back.
        check([this] {
            EXPECT_EQ(platform::ui::topForm()->name(), "enrecor");
            m_grid.clear();
            for (long r = 1; r <= 8; ++r) {
                m_grid.push_back(std::to_string(state::tableinscrits.inscrits(r)) + ":"
                                 + std::to_string(state::tableresultats.points(r)));
            }
            m_gridDate = state::datesseance.dateseance;
        });
        script().key(key::Escape);
    }

    std::vector<std::string> m_grid;
    std::string m_gridDate;
};

} // namespace

TEST_F(PointsMenu, ShowsItsSevenLinesAndLeavesOnThePointsLine)
{
    check([] {
        const state::PromptExchange& x = state::echangeprompt;
        EXPECT_NE(genemenuForm().displayList().allText().find("GESTION DES POINTS D'EXPERT"), std::string::npos);
        EXPECT_EQ(x.libelles(1), "EDITION DU RELEVE F.F.B. 02BIS ");
        EXPECT_EQ(x.libelles(4), "SUPRESSION UN TOURNOI");
        EXPECT_EQ(x.libelles(7), "REPORT DE POINTS SUR UN AUTRE JOUEUR");
        EXPECT_EQ(x.libelles(8), "");
        EXPECT_EQ(state::datesseance.doublepas, 1);
    });
    script().key(key::Escape);
    run(1);
    EXPECT_EQ(state::echangeprompt.ligneprompt, 4);
    EXPECT_EQ(state::datesseance.doublepas, 0);
}

TEST_F(PointsMenu, SeasonStartsInAugust)
{
    struct Row
    {
        const char* name;
        platform::basic::DateTime today;
        int offset;
    };
    // The cases stand on both sides of 1 August and of 1 January. On 31 July 2004 the season is
    // the one begun in August 2003, so 2004 - 1; on 1 January 2005 it is the one begun in August
    // 2004, so 2005 - 1.
    const Row rows[] = {
        {"31 July", {2004, 7, 31, 12, 0, 0, 0}, -1},
        {"1 August", {2004, 8, 1, 12, 0, 0, 0}, 0},
        {"31 December", {2004, 12, 31, 12, 0, 0, 0}, 0},
        {"1 January", {2005, 1, 1, 12, 0, 0, 0}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // What gets installed is a pointer to this local, so it is taken out again before the
        // iteration ends and destroys the clock.
        platform::basic::ManualClock today(row.today);
        platform::basic::installClock(&today);
        script().key(key::Escape);
        run(1);
        platform::basic::installClock(nullptr);
        EXPECT_EQ(state::modulepoints.decalagesaison, row.offset);
    }
}

TEST_F(PointsMenu, LoadsTheChosenTournamentForCorrection)
{
    // When the stored date is of another season than the chosen one, the menu asks whether to
    // delete the old tournament. The answer decides both the rows the grid opens with and which of
    // the two dates it carries.
    struct Row
    {
        const char* name;
        const char* stored; // date of the tournament in the cell
        const char* chosen; // date chosen
        int typehowell;
        int answer; // to the deletion question, 0 when none is asked
        std::vector<std::string> grid;
        const char* gridDate;
        std::vector<std::string> saved; // rows of the cell once the grid wrote it back
    };
    const std::vector<std::string> pairsRows = {"11:50", "12:50", "13:20", "14:20", "0:0", "0:0", "0:0", "0:0"};
    // Two pairs at four rows would make eight rows, but the seventh record is 4000, past the 100
    // players of the fixture. Reading stops after record 16 and the last two rows stay empty.
    const std::vector<std::string> howellRows = {"11:50", "12:50", "13:20", "14:20", "15:10", "16:10", "0:0", "0:0"};
    const std::vector<std::string> none(8, "0:0");
    // The Howell case saves these four as well: 2 pairs x 2 rows are written back, so records 15
    // and 16 are shown in the grid but not kept.
    const std::vector<std::string> four = {"11:50", "12:50", "13:20", "14:20"};
    // The grid shows and writes back two rows a pair.
    const Row rows[] = {
        {"pairs read two rows a pair", "08/03/2004", "08/03/2004", 0, 0, pairsRows, "08/03/2004", four},
        {"howell reads four rows a pair up to a record beyond the file", "08/03/2004", "08/03/2004", 1, 0, howellRows,
         "08/03/2004", four},
        {"an older season's tournament deleted",
         "11/03/2002",
         "08/03/2004",
         0,
         ui::answer::Yes,
         none,
         "08/03/2004",
         {}},
        {"an older season's tournament kept", "11/03/2002", "08/03/2004", 0, ui::answer::No, pairsRows, "11/03/2002",
         four},
        {"2010 over 2008 asks too", "10/03/2008", "08/03/2010", 0, ui::answer::No, pairsRows, "10/03/2008", four},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        expefiles::Builder cells;
        cells.cell(1, row.stored, 1, 2);
        for (int record = 11; record <= 16; ++record) {
            cells.row(record, record <= 12 ? 50 : record <= 14 ? 20 : 10);
        }
        cells.row(4000, 1); // beyond the player file
        expefiles::writeAll(cells.files());
        state::fusion.typehowell = row.typehowell;
        // One fixture serves all the cases, so without this the box count checked below would add
        // up from case to case.
        m_boxes.clear();
        m_grid.clear();
        queueDate(row.chosen);
        script().key(key::Enter);
        // The question comes between the Enter and the grid, so its answer is queued between them.
        // A case without a question must queue none, or the press would reach the grid instead.
        if (row.answer != 0) {
            noteBox();
            script().press(row.answer);
        }
        captureGrid();
        script().key(key::Escape);
        run(2);
        if (row.answer != 0) {
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0], std::string("CONFIRMER VOUS LA SUPPRESSION DU TOURNOI DU ") + row.stored + "\n");
        } else {
            EXPECT_TRUE(m_boxes.empty());
        }
        EXPECT_EQ(m_grid, row.grid);
        EXPECT_EQ(m_gridDate, row.gridDate);
        const expefiles::CellContents saved = expefiles::contentsAt(readRaw("EXPE01"), row.gridDate);
        EXPECT_EQ(saved.marker, "OKOK");
        EXPECT_EQ(saved.date, row.gridDate);
        EXPECT_EQ(saved.rows, row.saved);
        EXPECT_EQ(state::echangeprompt.ligneprompt, 4);
    }
}

TEST_F(PointsMenu, AMissingFileOpensAnEmptyGrid)
{
    queueDate("08/03/2004");
    script().key(key::Enter);
    captureGrid();
    script().key(key::Escape);
    run(2);
    EXPECT_EQ(m_grid, std::vector<std::string>(8, "0:0"));
    // Leaving the grid always writes the cell: here a tournament of no pairs,
    // which no report counts.
    const expefiles::CellContents saved = expefiles::contentsAt(readRaw("EXPE01"), "08/03/2004");
    EXPECT_EQ(saved.pairs, 0);
    EXPECT_TRUE(saved.rows.empty());
}

TEST_F(PointsMenu, DeletionNamesTheCellAndItsTournament)
{
    struct Row
    {
        const char* name;
        int answer;
        const char* marker;
    };
    const Row rows[] = {
        {"Echap keeps it", ui::answer::Cancel, "OKOK"},
        {"No keeps it", ui::answer::No, "OKOK"},
        {"Yes resets the cell", ui::answer::Yes, "RAZ0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        expefiles::Builder cells;
        cells.cell(2, "08/03/2004", 1, 12);
        cells.row(11, 50);
        expefiles::writeAll(cells.files());
        m_boxes.clear();
        // The true makes the chooser add 1 to the session number worked out from the date, which
        // moves from the Monday afternoon in EXPE01 to the evening in EXPE02.
        queueDate("08/03/2004", true);
        script().key(key::Enter);
        // Queued ahead of the answer, because the press closes the box and its text could no
        // longer be read.
        noteBox();
        script().press(row.answer);
        script().key(key::Escape);
        run(4);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0],
                  "CONFIRMER LA SUPPRESSION du FICHIER\n\nCASE DU 08/03/2004 lundi SOIR\n"
                  "TOURNOI ENREGISTRE : 08/03/2004, 12 PAIRES\n");
        EXPECT_EQ(expefiles::contentsAt(readRaw("EXPE02"), "08/03/2004").marker, row.marker);
    }
}

// A cell the disk refuses to reset is told through the program's one
// channel for failures, with the French reason and the file's name, and
// the cell keeps its tournament.
TEST_F(PointsMenu, ACellTheDiskRefusesToResetIsToldAsAFailure)
{
    namespace files = platform::files;
    struct Row
    {
        const char* name;
        files::WriteFault fault;
        const char* reason;
    };
    const Row rows[] = {
        {"read-only", files::WriteFault::ReadOnly, "FICHIER EN LECTURE SEULE : "},
        {"disk full", files::WriteFault::DiskFull, "DISQUE PLEIN : "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        expefiles::Builder cells;
        cells.cell(2, "08/03/2004", 1, 12);
        cells.row(11, 50);
        expefiles::writeAll(cells.files());
        std::vector<std::string> told;
        // The handler refers to this iteration's list. It is removed before the asserts below,
        // since a failing assert leaves the test at once and would keep a handler to a list that
        // is gone.
        divers::setFailureHandler([&told](const std::string& text) { told.push_back(text); });
        queueDate("08/03/2004", true);
        script().key(key::Enter);
        // Armed from the script once the question is on screen, so that the fault meets the reset
        // of the cell and not a write made earlier, such as those that prepare the files.
        check([&row] { files::armWriteFault(1, row.fault); });
        script().press(ui::answer::Yes);
        script().key(key::Escape);
        run(4);
        files::disarmWriteFault();
        divers::setFailureHandler(nullptr);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].rfind(row.reason, 0), 0u) << told[0];
        EXPECT_NE(told[0].find("EXPE"), std::string::npos) << told[0];
        EXPECT_EQ(expefiles::contentsAt(readRaw("EXPE02"), "08/03/2004").marker, "OKOK");
    }
}

TEST_F(PointsMenu, GiftTableAsksAboutEachTournament)
{
    // Mondays of March 2005 (player 1: 5 and 7 on the 7th; player 2: 2 on
    // the 7th, 3 on the 14th) and Tuesday the 8th (player 1: 4): the
    // afternoon of the 7th is left out.
    expefiles::writeAll(expefiles::fromFixture("giftmonday"));
    state::datesseance.mois = 3;
    state::modulepoints.anneedebut = 2005;
    state::modulepoints.compteur = 1;
    state::modulepoints.suppcadeaux = 1;
    state::spool.modetickets = 1;
    // Four questions come, one for each tournament, but the text is noted for the first alone,
    // which is why a single box is expected below.
    noteBox();
    script().press(ui::answer::Yes);
    // The Yes above leaves out the afternoon of the 7th; these three answers keep the evening of
    // the 7th, the 8th and the 14th.
    for (int asked = 2; asked <= 4; ++asked) {
        script().press(ui::answer::No);
    }
    ASSERT_TRUE(divers::ouvreaffich().ok());
    gestionpoints::impritickets();
    divers::fermeaffich();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], "07/03/2005   A SUPPRIMER DES POINTS CADEAUX\n\n" + std::string(40, ' ') + "O/N\n");
    ASSERT_GT(state::modulepoints.pointx.size(), 1u);
    ASSERT_GT(state::modulepoints.pointx.size(), 2u);
    // The first index is the player, the second the weekday, Monday being 1. Player 1 keeps 7 of
    // his 5 + 7 on Monday and 4 on Tuesday, 11 in all. Player 2 loses the 2 of the 7th and keeps
    // the 3 of the 14th, also a Monday.
    EXPECT_EQ(state::modulepoints.pointx[1][1], 7);
    EXPECT_EQ(state::modulepoints.pointx[1][2], 4);
    EXPECT_EQ(state::modulepoints.totaljoueur(1), 11);
    EXPECT_EQ(state::modulepoints.pointx[2][1], 3);
}

TEST_F(PointsMenu, PermanentRankingPrintsTheTournamentsFoundOverTheYear)
{
    // Today 15/03/2004: the ranking runs over 15/03/2003 to 15/03/2004; the
    // only tournaments found are on 1 and 8 March 2004.
    platform::basic::ManualClock today({2004, 3, 15, 15, 0, 0});
    platform::basic::installClock(&today);
    expefiles::Builder cells;
    cells.cell(1, "01/03/2004", 1, 2);
    cells.row(1, 30);
    cells.row(2, 20);
    cells.cell(1, "08/03/2004", 1, 2);
    cells.row(1, 10);
    expefiles::writeAll(cells.files());
    ASSERT_TRUE(options::writeText(options::field::rankingStart, "Anneecoura").ok());
    ASSERT_TRUE(options::writeInt(options::field::nbaclasser, 10).ok());
    ASSERT_TRUE(options::writeInt(options::field::participationmin, 1).ok());
    script().key(key::Enter); // line 6 of the menu
    std::string title;
    check([&title] { title = genemenuForm().displayList().allText(); });
    script().type("E"); // line 7: both rankings on screen
    std::string shown;
    check([&shown] { shown = TempFolder::readRaw("AFFICH"); });
    script().key(key::Escape); // the viewer
    script().key(key::Escape); // the ranking screen
    script().key(key::Escape); // the menu
    run(6);
    platform::basic::installClock(nullptr);
    // The menu title gives the period searched, a full year, whereas the printed heading gives the
    // first and last tournaments found in it.
    EXPECT_NE(title.find(" 15/03/2003 AU 15/03/2004 "), std::string::npos) << title;
    EXPECT_NE(shown.find("CLASSEMENT    du  01-03-2004  au  08-03-2004"), std::string::npos) << shown;
}
