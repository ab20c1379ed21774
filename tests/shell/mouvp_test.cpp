#include "shell/movements/mouvp.h"

#include "core/reports/reportfailure.h"
#include "shell/movements/custommovement.h"
#include "shell/movements/mouvement.h"
#include "shell/movements/movementcheck.h"
#include "shell/movements/movementtables.h"
#include "tests/support/cutrecovery.h"
#include "tests/support/journaltext.h"
#include "tests/support/movementfaults.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"
#include "tests/shell/movementtesting.h"

#include "platform/files/numberedfile.h"
#include "platform/files/writefault.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"
#include "platform/ui/script.h"

#include <filesystem>
#include <fstream>

using movementtesting::section;
namespace ui = platform::ui;
namespace key = platform::ui::key;

namespace {

class MovementEditor : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetShell();
        ui::UiOptions options;
        options.width = 1024;
        options.height = 768;
        options.scripted = true;
        ui::startUi(options);
        movements::setupMovementLists();
    }
    void TearDown() override
    {
        ui::stopUi();
        TempFolder::TearDown();
    }

    static ui::Script& script() { return ui::script(); }
    static mouvp& editor() { return *dynamic_cast<mouvp*>(ui::topForm()); }
    static void check(std::function<void(mouvp&)> test)
    {
        script().call([test] { test(editor()); });
    }
    static int ns(int board, int line) { return state::tablerencontres.pairens(board, line); }
    static int ew(int board, int line) { return state::tablerencontres.paireeo(board, line); }
};

std::string le16(int value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

} // namespace

TEST_F(MovementEditor, CellsStoreTheNumbersTyped)
{
    state::definitionsection = section("H", 4, 4, 7, 2);
    state::fusion.typehowell = 1; // as the definition's check leaves it
    // The letter A is the erase key: it asks first, and once refused the
    // letter reaches the cell, which drops it.
    script().type("12a");
    script().press(ui::answer::No);
    check([](mouvp& m) {
        EXPECT_EQ(m.cell(0).text(), "12");
        EXPECT_EQ(ns(1, 1), 12);
    });
    script().key(key::Enter);
    script().type("a");
    script().press(ui::answer::No);
    script().type("12");
    check([](mouvp& m) {
        EXPECT_EQ(m.cell(1).text(), "12");
        EXPECT_EQ(ew(1, 1), 12);
    });
    script().key(key::Enter);
    script().type("7");
    check([](mouvp&) { EXPECT_EQ(ns(1, 2), 7); });
    script().key(key::Backspace);
    check([](mouvp& m) {
        EXPECT_EQ(m.cell(2).text(), "");
        EXPECT_EQ(ns(1, 2), 0); // an emptied cell is an empty entry
    });
    script().type("0");
    check([](mouvp& m) { EXPECT_EQ(m.cell(2).text(), ""); });
    script().key(key::Enter);
    script().type("5");
    script().key(key::Left);
    script().key(key::Right);
    check([](mouvp& m) { EXPECT_EQ(m.cell(3).text(), "5"); });
    script().key(key::Delete);
    check([](mouvp& m) {
        // Typed key by key, a first 0 empties the cell; a cell given "00"
        // keeps it and stores 0.
        m.cell(3).setText("00");
        EXPECT_EQ(m.cell(3).text(), "00");
        EXPECT_EQ(ew(1, 2), 0);
    });
    script().key(key::Down);
    script().type("1234");
    check([](mouvp& m) {
        EXPECT_EQ(m.cell(5).text(), "123");
        EXPECT_EQ(ew(1, 3), 123);
    });
    script().key(key::Escape);
    script().press(ui::answer::Ok); // the partial movement is told unsound
    ASSERT_EQ(movements::customMovementFileName(state::definitionsection), "PH080702.001");
    principal::editeurmouvement();

    const std::string bytes = readRaw("PH080702.001");
    ASSERT_EQ(bytes.size(), 16u * 4 * 4); // 16 boards of 4 lines
    EXPECT_EQ(bytes.substr(0, 4), le16(12) + le16(12));
    EXPECT_EQ(bytes.substr(4, 4), le16(0) + le16(0));
    EXPECT_EQ(bytes.substr(8, 4), le16(0) + le16(123));
}

TEST_F(MovementEditor, IndividualCellsPackTwoPlayers)
{
    state::definitionsection = section("I", 2, 2, 3, 1);
    for (const char* player : {"3", "7", "2", "8"}) {
        script().type(player);
        script().key(key::Enter);
    }
    check([](mouvp&) {
        EXPECT_EQ(ns(1, 1), 843);
        EXPECT_EQ(ew(1, 1), 962);
    });
    // A player number that could not be unpacked again is not taken.
    script().type("120");
    check([](mouvp& m) { EXPECT_EQ(m.cell(4).text(), "12"); });
    script().key(key::Escape);
    script().press(ui::answer::Ok); // the partial movement is told unsound
    principal::editeurmouvement();
}

TEST_F(MovementEditor, BuiltInMovementSavedPassesTheChecker)
{
    state::DefinitionSection mitchell = section(" ", 7, 7, 7, 2);
    state::definitionsection = mitchell;
    script().key('N');
    check([](mouvp& m) {
        EXPECT_EQ(state::definitionsection.nbdonnes, 14);
        EXPECT_EQ(m.cell(0).text(), "1");
        EXPECT_EQ(m.cell(1).text(), "1");
    });
    script().key(key::Escape);
    principal::editeurmouvement();
    ASSERT_EQ(readRaw("P 140702.001").size(), 14u * 7 * 4);

    mitchell.modemouvement = "U";
    const platform::Result<movements::Movement> read = movements::readCustomMovement(mitchell, {0, 255});
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().nbdonnes, 14);
    mitchell.nbdonnes = read.value().nbdonnes;
    const std::vector<movements::Problem> problems = movements::checkMovement(mitchell, read.value(), 0);
    for (const movements::Problem& problem : problems) {
        ADD_FAILURE() << movements::faultName(problem.fault) << " set " << problem.set << " line " << problem.line;
    }
}

TEST_F(MovementEditor, OpeningAndLeavingKeepsTheSavedMovement)
{
    std::string saved;
    for (int record = 1; record <= 14 * 7; ++record) {
        saved += le16(record % 7 + 1) + le16(record % 5 + 1);
    }
    std::ofstream("P 140702.001", std::ios::binary) << saved;
    state::definitionsection = section(" ", 7, 7, 7, 2);
    check([](mouvp& m) { EXPECT_EQ(m.cell(0).text(), "2"); });
    // Nothing changed: Echap writes nothing, and has nothing to tell.
    script().key(key::Escape);
    principal::editeurmouvement();
    EXPECT_EQ(readRaw("P 140702.001"), saved);
}

TEST_F(MovementEditor, EraseAsksFirst)
{
    const std::string saved = le16(4) + le16(5);
    std::ofstream("P 140702.001", std::ios::binary) << saved;
    state::definitionsection = section(" ", 7, 7, 7, 2);
    script().key('A');
    script().press(ui::answer::No);
    check([](mouvp& m) { EXPECT_EQ(m.cell(0).text(), "4"); });
    script().key('A');
    script().press(ui::answer::Yes);
    // The erased movement is saved at once, and the director told that it
    // reads no board.
    script().call([] {
        const std::string shown = ui::topForm()->displayList().allText();
        EXPECT_NE(shown.find("FICHIER DE MOUVEMENT P 140702.001 : AUCUNE DONNE"), std::string::npos) << shown;
    });
    script().press(ui::answer::Ok);
    check([](mouvp& m) {
        EXPECT_EQ(m.cell(0).text(), "");
        EXPECT_EQ(ns(1, 1), 0);
    });
    script().key(key::Escape);
    principal::editeurmouvement();
    EXPECT_EQ(readRaw("P 140702.001"), std::string(14 * 7 * 4, '\0'));
}

// A folder at the movement file's name is no movement (the grid shows none)
// and cannot be replaced: the director hears of the failed save through
// the program's one channel for failures, and the folder stays.
TEST_F(MovementEditor, ASaveOverAFolderIsToldAsAFailure)
{
    std::filesystem::create_directory("P 140702.001");
    std::vector<std::string> told;
    divers::setFailureHandler([&told](const std::string& text) { told.push_back(text); });
    state::definitionsection = section(" ", 7, 7, 7, 2);
    script().key('N');
    script().key(key::Escape);
    principal::editeurmouvement();
    divers::setFailureHandler(nullptr);
    EXPECT_EQ(told,
              (std::vector<std::string>{
                  "ERREUR D'ENREGISTREMENT DU MOUVEMENT\nUN DOSSIER PORTE LE NOM DU FICHIER : P 140702.001"}));
    EXPECT_TRUE(std::filesystem::is_directory("P 140702.001"));
}

TEST_F(MovementEditor, PagesStopAtTheFirstAndLastBoard)
{
    state::definitionsection = section(" ", 7, 7, 7, 2);
    script().key(key::PageUp);
    check([](mouvp& m) { EXPECT_EQ(m.donnecourante, 1); });
    script().type("3");
    script().key(key::PageDown);
    script().key('P');
    check([](mouvp& m) {
        EXPECT_EQ(m.donnecourante, 2);
        EXPECT_EQ(m.cell(0).text(), "3"); // copied from board 1
        EXPECT_EQ(ns(2, 1), 3);
    });
    for (int i = 0; i < 14; ++i) {
        script().key(key::PageDown);
    }
    check([](mouvp& m) {
        EXPECT_EQ(m.donnecourante, 14);
        const std::string drawn = m.displayList().allText();
        EXPECT_NE(drawn.find(" Donne 14"), std::string::npos);
        EXPECT_NE(drawn.find("Mitchel"), std::string::npos);
    });
    script().key(key::Escape);
    script().press(ui::answer::Ok); // the partial movement is told unsound
    principal::editeurmouvement();
}

// An individual event packs two players in each entry: showing a board
// fills each entry's two cells one after the other, passing through a
// packed value half written. Reading the file in changes nothing, so Echap
// writes nothing.
TEST_F(MovementEditor, AnIndividualMovementLookedAtIsNotWritten)
{
    std::string saved;
    for (int record = 1; record <= 6 * 2; ++record) {
        saved += le16(record % 4 + 1 + 120 * (record % 3 + 5)) + le16(record % 5 + 1 + 120 * (record % 2 + 7));
    }
    std::ofstream("PI040301.001", std::ios::binary) << saved;
    state::definitionsection = section("I", 2, 2, 3, 1);
    ASSERT_EQ(movements::customMovementFileName(state::definitionsection), "PI040301.001");
    script().key(key::PageDown);
    script().key(key::PageUp);
    check([](mouvp& m) { EXPECT_EQ(m.cell(1).text(), "6"); }); // board 1, line 1: player 2 and 6
    script().call([] { platform::files::countChanges(); });
    script().key(key::Escape);
    principal::editeurmouvement();
    EXPECT_EQ(platform::files::changesCounted(), 0u);
    EXPECT_EQ(readRaw("PI040301.001"), saved);
}

// The editor's save replaces the file by its name: a link standing there
// is replaced by a file of its own, and the file it pointed at, another
// section's movement, keeps every byte.
TEST_F(MovementEditor, TheSaveReplacesALinkAndLeavesItsTarget)
{
    std::string other;
    for (int record = 1; record <= 14 * 7; ++record) {
        other += le16(record % 7 + 1) + le16(record % 5 + 1);
    }
    std::ofstream("P 140702.005", std::ios::binary) << other;
    std::filesystem::create_symlink("P 140702.005", "P 140702.001");
    state::definitionsection = section(" ", 7, 7, 7, 2);
    script().key('N');
    script().key(key::Escape);
    principal::editeurmouvement();
    EXPECT_EQ(readRaw("P 140702.005"), other);
    EXPECT_FALSE(std::filesystem::is_symlink("P 140702.001"));
    const std::string drawn = readRaw("P 140702.001");
    ASSERT_EQ(drawn.size(), 14u * 7 * 4);
    EXPECT_NE(drawn, other);
}

// While a journal an earlier operation left waits to be put back, the
// editor's save is not made: the director hears why, as every journaled
// operation tells it, and the file keeps every byte.
TEST_F(MovementEditor, APendingJournalBlocksTheSave)
{
    const std::string saved = le16(4) + le16(5);
    std::ofstream("P 140702.001", std::ios::binary) << saved;
    std::ofstream(".journal.1", std::ios::binary) << "copie";
    std::ofstream(".journal", std::ios::binary)
        << journaltext::journal("LE DEPLACEMENT DE LA SEANCE DU 29/02/2004", {{"RES113", ".journal.1", "copie"}});
    state::definitionsection = section(" ", 7, 7, 7, 2);
    script().key('N');
    script().key(key::Escape);
    std::string told;
    script().call([&told] { told = ui::topForm()->dialogText(); });
    script().press(ui::answer::Ok);
    principal::editeurmouvement();
    EXPECT_EQ(told,
              "L'ENREGISTREMENT DU MOUVEMENT P 140702.001 N'A PAS ETE FAIT : LES FICHIERS SONT COMME AVANT\n"
              "L'OPERATION INTERROMPUE LE DEPLACEMENT DE LA SEANCE DU 29/02/2004 ATTEND ENCORE D'ETRE REMISE\n"
              "SON JOURNAL EST SOUS .journal\nLA COPIE SOUS .journal.1\nDANS LE DOSSIER DES DONNEES\n");
    EXPECT_EQ(readRaw("P 140702.001"), saved);
}

// Cut at any of its changes to the disk, the editor's save leaves the
// movement file as it was or as drawn, never part of each, once the
// start-up has cleared what the cut left.
TEST_F(MovementEditor, ACutSaveLeavesTheFileAsItWasOrAsDrawn)
{
    std::string saved;
    for (int record = 1; record <= 14 * 7; ++record) {
        saved += le16(record % 7 + 1) + le16(record % 5 + 1);
    }
    const auto save = [] {
        state::definitionsection = section(" ", 7, 7, 7, 2);
        script().clear();
        script().key('N');
        script().key(key::Escape);
        try {
            principal::editeurmouvement();
        } catch (const std::exception&) {
            // Cut, the editor may wait for a box its script does not hold.
        }
    };
    std::ofstream("P 140702.001", std::ios::binary) << saved;
    platform::files::countChanges();
    save();
    const std::uint64_t changes = platform::files::changesCounted();
    const std::string drawn = readRaw("P 140702.001");
    ASSERT_NE(drawn, saved);
    ASSERT_GT(changes, 0u);
    for (std::uint64_t at = 1; at <= changes; ++at) {
        SCOPED_TRACE("cut at change " + std::to_string(at) + " of " + std::to_string(changes));
        platform::files::fileTable().closeAll();
        for (const auto& entry : std::filesystem::directory_iterator("."))
            std::filesystem::remove_all(entry.path());
        std::ofstream("P 140702.001", std::ios::binary) << saved;
        platform::files::armWriteFault(at, platform::files::WriteFault::Cut);
        save();
        platform::files::disarmWriteFault();
        platform::files::fileTable().closeAll();
        (void)cutrecovery::restart();
        const std::string seen = readRaw("P 140702.001");
        EXPECT_TRUE(seen == saved || seen == drawn);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("."))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"P 140702.001"});
    }
}
