/*
 * Exercises gestionpoints::modifdate, which moves a recorded tournament's points from one date's
 * cell to another in the EXPE files. Each case writes those files with a Builder, queues the old
 * date and then the new one, adds an answer when a question box is expected, and runs the change.
 * The results are read back from disk through contentsAt, so the checks rest on what was really
 * written. Later cases swap in the real date chooser and cut the change at its successive writes.
 */
#include "points/menu/menupoints.h"

#include "shell/datechooser/choixdate.h"
#include "tests/points/pointsscreen.h"
#include "tests/support/cutrecovery.h"
#include "tests/support/writecuts.h"

#include "platform/basic/clock.h"
#include "platform/ui/keys.h"

#include <gtest/gtest.h>

#include <memory>

#include <functional>

namespace ui = platform::ui;

namespace {

class DateChange : public PointsScreen
{
protected:
    // Monday afternoon 8 March 2004: two pairs, a simultaneous tournament.
    static void writeMonday(expefiles::Builder& cells)
    {
        // Arguments are slot, date, kind code and pair count. The rows that follow carry no cell
        // of their own and belong to the last cell() call, so the order matters: two pairs give
        // four rows of player and points.
        cells.cell(1, "08/03/2004", 1001, 2);
        cells.row(11, 50);
        cells.row(12, 50);
        cells.row(13, 20);
        cells.row(14, 20);
    }
    // The slot picks the half-day's file, with two digits: 3 reads EXPE03. Dates of the same
    // weekday and half-day share a file, so 08/03/2004 and 15/03/2004 are both in EXPE01.
    static std::string file(int slot)
    {
        char name[8];
        std::snprintf(name, sizeof name, "EXPE%02d", slot);
        return readRaw(name);
    }
};

// Written as contentsAt gives them, "player:points", in the order writeMonday adds them.
const std::vector<std::string> mondayRows = {"11:50", "12:50", "13:20", "14:20"};

} // namespace

TEST_F(DateChange, MovesTheTournamentToTheNewCellAndResetsTheOld)
{
    struct Row
    {
        const char* name;
        const char* newDate;
        int newSlot;
        const char* oldMarker;
    };
    // On the last row the old and new cells are one and the same, so resetting the old one after
    // the move would erase the tournament: its marker must stay OKOK.
    const Row rows[] = {
        {"to Tuesday afternoon", "09/03/2004", 3, "RAZ0"},
        {"to another week of the same slot", "15/03/2004", 1, "RAZ0"},
        {"to the same date and half-day", "08/03/2004", 1, "OKOK"},
    };
    // Left by a manual choice's list and by the gift table: neither
    // concerns the tournament being moved.
    state::modulepoints.modeliste = 1;
    state::modulepoints.suppcadeaux = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The Builder only holds slot 1, so writeAll would leave behind an EXPE03 made by an
        // earlier row.
        std::filesystem::remove("EXPE03");
        expefiles::Builder cells;
        writeMonday(cells);
        expefiles::writeAll(cells.files());
        queueDate("08/03/2004");
        queueDate(row.newDate);
        gestionpoints::modifdate();
        const expefiles::CellContents moved = expefiles::contentsAt(file(row.newSlot), row.newDate);
        EXPECT_EQ(moved.marker, "OKOK");
        EXPECT_EQ(moved.date, row.newDate);
        EXPECT_EQ(moved.code, 1001); // still a simultaneous tournament of kind 1
        EXPECT_EQ(moved.pairs, 2);
        EXPECT_EQ(moved.rows, mondayRows);
        EXPECT_EQ(expefiles::contentsAt(file(1), "08/03/2004").marker, row.oldMarker);
        // No question is expected even for the same date, where the new cell does hold a
        // tournament: the very one being moved.
        EXPECT_TRUE(m_boxes.empty());
        EXPECT_EQ(state::tournoi.modedate, "");
    }
}

// The refusal must come from the old date alone: only one date is queued, and the new one is never
// asked for.
TEST_F(DateChange, RefusesAnOldCellWithoutThatDatesTournament)
{
    struct Row
    {
        const char* name;
        const char* oldDate;
        const char* told;
    };
    const Row rows[] = {
        {"an empty cell", "01/03/2004", "AUCUN TOURNOI ENREGISTRE LE 01/03/2004 lundi A.M.\n"},
        {"a cell of another year", "10/03/2008", "AUCUN TOURNOI ENREGISTRE LE 10/03/2008 lundi A.M.\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_boxes.clear();
        expefiles::Builder cells;
        writeMonday(cells);
        expefiles::writeAll(cells.files());
        // The whole file is kept, so a change to any byte of it shows, not just one in the Monday
        // cell.
        const std::string before = file(1);
        queueDate(row.oldDate);
        noteBox();
        script().press(ui::answer::Ok);
        gestionpoints::modifdate();
        // An ASSERT, because reading m_boxes[0] below needs the box to exist.
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0], row.told);
        EXPECT_EQ(file(1), before);
        EXPECT_FALSE(std::filesystem::exists("EXPE03"));
    }
}

TEST_F(DateChange, AsksBeforeReplacingATournament)
{
    struct Row
    {
        const char* name;
        int answer;
        std::vector<std::string> tuesdayRows;
        const char* oldMarker;
    };
    const Row rows[] = {
        {"No keeps both", ui::answer::No, {"30:10"}, "OKOK"},
        {"Yes replaces it", ui::answer::Yes, mondayRows, "RAZ0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_boxes.clear();
        expefiles::Builder cells;
        writeMonday(cells);
        // Tuesday's own tournament differs from Monday's in code, pair count and rows, so the rows
        // read back tell which of the two the cell holds.
        cells.cell(3, "09/03/2004", 1, 1);
        cells.row(30, 10);
        expefiles::writeAll(cells.files());
        queueDate("08/03/2004");
        queueDate("09/03/2004");
        noteBox();
        script().press(row.answer);
        gestionpoints::modifdate();
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0],
                  "LA CASE DU 09/03/2004 mardi A.M. CONTIENT LE TOURNOI DU 09/03/2004\n\n"
                  "LE REMPLACER PAR CELUI DU 08/03/2004 ?\n");
        EXPECT_EQ(expefiles::contentsAt(file(3), "09/03/2004").rows, row.tuesdayRows);
        EXPECT_EQ(expefiles::contentsAt(file(1), "08/03/2004").marker, row.oldMarker);
    }
}

TEST_F(DateChange, TheRealChooserMovesOnlyWhenItIsNotLeftByEchap)
{
    platform::basic::ManualClock clock({2004, 3, 8, 15, 0, 0, 0});
    platform::basic::installClock(&clock);
    // Replaces the chooser entry point with the real form, so the dates come from scripted keys
    // here instead of queueDate.
    entrees::entryPoints().choixdate = gestionpoints::montrechoixdate;
    struct Row
    {
        const char* name;
        int lastKey;
        const char* mondayMarker;
        const char* tuesdayMarker;
    };
    // Leaving the second chooser with Echap must undo the whole request, although the old date was
    // already accepted. EXPE03 is then never created, hence the empty marker.
    const Row rows[] = {
        {"Echap on the new date moves nothing", ui::key::Escape, "OKOK", ""},
        {"F10 on the new date moves it", ui::key::F10, "RAZ0", "OKOK"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove("EXPE03");
        expefiles::Builder cells;
        writeMonday(cells);
        expefiles::writeAll(cells.files());
        script().key(ui::key::F10); // the old date: today, Monday afternoon
        script().key(ui::key::Up);  // the new one: Tuesday
        script().key(row.lastKey);
        gestionpoints::modifdate();
        EXPECT_EQ(expefiles::contentsAt(file(1), "08/03/2004").marker, row.mondayMarker);
        EXPECT_EQ(expefiles::contentsAt(file(3), "09/03/2004").marker, row.tuesdayMarker);
        EXPECT_TRUE(m_boxes.empty());
    }
    // The clock is a local object, so the installed pointer must be dropped before it goes out of
    // scope. The checks above are EXPECTs, which do not leave the test early.
    platform::basic::installClock(nullptr);
}

// Cut at any of its writes, by a kill, a full disk or a disk made read-only,
// the date change leaves the tournament on one date, never on both (its
// points counted twice) nor on none, and the next start-up says which
// change it put back: to another half-day's file whose cell held another
// tournament, and within one file.
TEST_F(DateChange, ACutChangeLeavesTheTournamentOnOneDate)
{
    struct Row
    {
        const char* name;
        const char* newDate;
        bool replaces; // the new cell holds a tournament: the director says Oui
    };
    const Row rows[] = {
        {"to Tuesday afternoon, over its tournament", "09/03/2004", true},
        {"to another week of the same half-day", "15/03/2004", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writecuts::Operation change;
        // Rebuilds the full starting state, since a cut run may leave files open or half changed.
        // Tuesday's tournament is written for both rows, though only the first one replaces it. A
        // failed ASSERT in here leaves this lambda, not the test.
        change.prepare = [] {
            platform::files::fileTable().closeAll();
            ASSERT_TRUE(options::createOptionsFile(123).ok());
            ASSERT_TRUE(options::openOptionsFile(123).ok());
            expefiles::Builder cells;
            writeMonday(cells);
            cells.cell(3, "09/03/2004", 1, 1);
            cells.row(30, 10);
            cells.row(31, 10);
            expefiles::writeAll(cells.files());
        };
        // Shared by the run, the failure handler and the told callback, so that all of them see
        // the same text.
        const auto told = std::make_shared<std::string>();
        change.run = [this, &row, told] {
            // A run that was cut can leave keys or answers unused, which the next run would
            // otherwise take as its own.
            script().clear();
            told->clear();
            divers::setFailureHandler([told](const std::string& text) { *told += text; });
            queueDate("08/03/2004");
            queueDate(row.newDate);
            // Only a move onto another tournament opens the question; the other row has no box to
            // take an answer.
            if (row.replaces)
                script().press(ui::answer::Yes);
            gestionpoints::modifdate();
            divers::setFailureHandler(nullptr);
        };
        change.told = [told] { return *told; };
        // The points' scratch file, written as the old cell is read.
        change.aside = {"pointx"};
        change.restart = cutrecovery::restart;
        change.cutMessage = "LA MODIFICATION DE DATE DES POINTS DE LA SEANCE DU 08/03/2004 A ETE INTERROMPU : "
                            "LES FICHIERS SONT REMIS COMME AVANT";
        // The count guards against an empty success: with 10 cuts or fewer the harness would have
        // tested too little of the change.
        EXPECT_GT(writecuts::checkEveryCut(change), 10u);
    }
}
