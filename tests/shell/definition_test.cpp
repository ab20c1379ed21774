#include "shell/definition.h"

#include "core/session/dates.h"
#include "core/prompt/entrees.h"
#include "core/prompt/genemenu.h"
#include "core/options/optionsfile.h"
#include "core/prompt/promptstate.h"
#include "core/prompt/screenstate.h"
#include "core/session/sectionstate.h"
#include "core/session/sessionfiles.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/session/allornothing.h"
#include "core/session/pointsrows.h"
#include "core/session/registrationfiles.h"
#include "core/session/sectionstore.h"
#include "shell/movements/custommovement.h"
#include "shell/definitioncheck.h"
#include "shell/movements/movementcheck.h"
#include "shell/movements/movementtables.h"
#include "shell/movements/mouvement.h"
#include "shell/sectionloader.h"
#include "tests/support/movementfaults.h"
#include "tests/support/promptanswer.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"
#include "tests/support/cutrecovery.h"
#include "tests/support/writecuts.h"
#include "platform/files/writefault.h"

#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"
#include "platform/ui/script.h"

#include <cstdint>
#include <filesystem>
#include <exception>
#include <functional>
#include <string>

namespace ui = platform::ui;
namespace key = platform::ui::key;

namespace {

// The definition screen of a club on 15/12/2026 (slot 3, cell at 229), run
// through the real prompt screen with scripted keys.
class DefinitionScreen : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        ui::UiOptions options;
        options.width = 1024;
        options.height = 768;
        options.scripted = true;
        ui::startUi(options);
        resetSession();
    }

    // The shared state as a fresh program holds it, and the options file of
    // the session in the current folder.
    static void resetSession()
    {
        sharedstate::resetShell();
        state::setScreenSize(ui::screenWidthTwips(), ui::screenHeightTwips());
        movements::setupMovementLists();
        divers::initdivers();
        ASSERT_TRUE(options::createOptionsFile(123).ok());
        ASSERT_TRUE(options::openOptionsFile(123).ok());
        ASSERT_TRUE(options::writeText(options::field::dateseance, "15/12/2026").ok());
        ASSERT_TRUE(options::writeInt(options::field::numseance, 3).ok());
    }
    void TearDown() override
    {
        ui::stopUi();
        TempFolder::TearDown();
    }

    static ui::Script& script() { return ui::script(); }
    static void check(std::function<void()> test) { script().call(std::move(test)); }
    static const std::string& shown(int line) { return state::echangeprompt.valeurs(line); }
    // Moves the highlight from line `from` to line `to`.
    static void moveTo(int from, int to)
    {
        for (; from < to; ++from) {
            script().key(key::Down);
        }
        for (; from > to; --from) {
            script().key(key::Up);
        }
    }
    static void run()
    {
        script().key(key::Escape);
        principal::definition();
    }

    // Section 1 of the session: 14 pairs, 7 rounds of 3 boards, a score
    // typed on every line it plays.
    static void storeTypedSection()
    {
        state::datesseance.dateseance = "15/12/2026";
        divers::calculdate();
        state::seance.numseance = 3;
        entrees::entryPoints().mouvement = movements::buildLoadedSection;
        state::DefinitionSection& d = state::definitionsection;
        d = state::DefinitionSection{};
        d.section = "1";
        d.lettremouvement = " ";
        d.nbpaires = 14;
        d.nbtables = 7;
        d.nbeo = 7;
        d.nbpositions = 7;
        d.donnesparposition = 3;
        state::fusion = {};
        state::fusion.redimresultats = 1;
        ASSERT_TRUE(divers::mouvement().ok());
        const state::TableRencontres& t = state::tablerencontres;
        for (long board = 1; board <= t.pairens.upper1(); ++board) {
            for (long line = 1; line <= t.pairens.upper2(); ++line) {
                if (t.pairens(board, line) != 0) {
                    state::tablescores.scores(board, line, 1) = static_cast<int>(10 * line + board);
                }
            }
        }
        ASSERT_TRUE(lesfichiers::sauvetournoi().ok());
    }

    // Section 1's 28 players registered, and their expert points and
    // challenge rows recorded in the session's cells, as a computation
    // leaves them.
    static void storeSectionPoints()
    {
        state::tableinscrits.inscrits.redim(1000);
        state::tableresultats.points.redim(510);
        for (int i = 1; i <= 28; ++i) {
            state::tableinscrits.inscrits(i) = 100 + i;
            state::tableresultats.points(i) = 10 * i;
        }
        const int pairs = state::definitionsection.nbpaires;
        ASSERT_TRUE(lesfichiers::sauveinscrits().ok());
        state::definitionsection.nbpaires = pairs;
        for (const int mode : {0, 1}) { // "EXPE", then "XCH"
            state::lignespoints.modepoints = mode;
            ASSERT_TRUE(lesfichiers::ecriexpe().ok());
        }
        state::lignespoints.modepoints = 0;
    }

    // The start-up's recovery; what it told.
};

} // namespace

TEST_F(DefinitionScreen, PresetMakesSectionsOfThirtyFourPairs)
{
    moveTo(2, 1);
    script().type("3T");
    check([] {
        EXPECT_EQ(state::definitionsection.section, "3");
        EXPECT_EQ(state::definitionsection.nbpaires, 34);
        EXPECT_EQ(state::definitionsection.nbtables, 17);
        EXPECT_EQ(state::definitionsection.nbeo, 17);
        EXPECT_EQ(state::definitionsection.nbpositions, 14);
        EXPECT_EQ(state::definitionsection.donnesparposition, 2);
    });
    run();
    for (const char* name : {"RES103", "RES203", "RES303"}) {
        SCOPED_TRACE(name);
        const std::string bytes = readRaw(name);
        ASSERT_GT(bytes.size(), 229u + 6 * 240);
        EXPECT_EQ(int16In(bytes, 229 + 720 + 2), 34);
        EXPECT_EQ(int16In(bytes, 229 + 4 * 240 + 2), 17);
        EXPECT_EQ(int16In(bytes, 229 + 6 * 240), 14);
    }
    EXPECT_FALSE(std::filesystem::exists("RES403"));
}

// Cut at any of its writes, by a kill, a full disk or a disk made
// read-only, "3T" leaves the three sections made, with the definition
// they remember in the options file, or none of it; the next start-up
// says which operation it put back.
TEST_F(DefinitionScreen, ACutPresetMakesEverySectionOrNone)
{
    writecuts::Operation preset;
    preset.prepare = [] { resetSession(); };
    preset.run = [] {
        script().clear();
        moveTo(2, 1);
        script().type("3T");
        run();
    };
    preset.restart = cutrecovery::restart;
    preset.cutMessage = "LA CREATION DES SECTIONS 1 A 3 DE LA SEANCE DU 15/12/2026 A ETE INTERROMPU : "
                        "LES FICHIERS SONT REMIS COMME AVANT";
    EXPECT_GT(writecuts::checkEveryCut(preset), 10u);
}

TEST_F(DefinitionScreen, OpensOnTheRememberedDefinition)
{
    state::tableinscrits.inscritssection(1) = 24;
    const options::RememberedDefinition r = options::rememberedDefinition(24);
    ASSERT_EQ(r.ok.position, 560);
    ASSERT_TRUE(options::writeText(r.ok, "OK").ok());
    ASSERT_TRUE(options::writeInt(r.rounds, 12).ok());
    ASSERT_TRUE(options::writeInt(r.boardsPerRound, 2).ok());
    ASSERT_TRUE(options::writeText(r.movementLetter, " ").ok());
    ASSERT_TRUE(options::writeText(r.relayCode, "G").ok());
    check([] {
        EXPECT_EQ(shown(3), "24");
        EXPECT_EQ(shown(4), "12");
        EXPECT_EQ(shown(5), "2");
        EXPECT_EQ(shown(6), "G");
        EXPECT_EQ(state::definitionsection.lettremouvement, " ");
        const std::string drawn = genemenuForm().displayList().allText();
        EXPECT_NE(drawn.find("S\xE9"
                             "ance  du mardi A.M. 15/12/2026"),
                  std::string::npos);
    });
    run();
}

TEST_F(DefinitionScreen, PairCountAndRelayTableSetTheSides)
{
    moveTo(2, 3);
    script().type("25C");
    check([] {
        EXPECT_EQ(state::definitionsection.nbpaires, 25);
        EXPECT_EQ(state::definitionsection.typeevenement, 2);
        EXPECT_EQ(state::fusion.coucou, 1);
    });
    script().key(key::Backspace);
    script().type("17");
    moveTo(3, 9);
    script().key(key::Backspace);
    script().type("9N");
    check([] {
        EXPECT_EQ(state::definitionsection.tablerelais, 9);
        EXPECT_EQ(state::definitionsection.nbtables, 9);
        EXPECT_EQ(state::definitionsection.nbeo, 8);
    });
    script().key(key::Backspace);
    script().type("9E");
    check([] {
        EXPECT_EQ(state::definitionsection.nbtables, 8);
        EXPECT_EQ(state::definitionsection.nbeo, 9);
    });
    run();
}

TEST_F(DefinitionScreen, FirstFTenAfterEnterCountsAsTheEnter)
{
    moveTo(2, 3);
    script().type("18");
    moveTo(3, 4);
    script().type("9");
    moveTo(4, 5);
    script().type("3");
    script().key(key::Enter);
    script().key(key::F10);
    // The screen comes back whole, with what was typed, on the line the
    // Enter moved to.
    check([] {
        EXPECT_FALSE(std::filesystem::exists("RES103"));
        EXPECT_EQ(genemenuForm().layout().nblignes, 11);
        EXPECT_EQ(genemenuForm().currentLine(), 6);
        const std::string drawn = genemenuForm().displayList().allText();
        EXPECT_NE(drawn.find("NOMBRE DE POSITIONS JOUEES"), std::string::npos);
        EXPECT_NE(drawn.find("18"), std::string::npos);
        EXPECT_NE(drawn.find(" F10 = saisie scores"), std::string::npos);
    });
    script().key(key::F10);
    // The score sheet is not there yet: its slot says so.
    std::string told;
    check([&told] { told = ui::topForm()->dialogText(); });
    script().press(ui::answer::Ok);
    run();
    EXPECT_EQ(told, "FONCTION NON DISPONIBLE\n");
    const std::string bytes = readRaw("RES103");
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(int16In(bytes, 229 + 4 * 240), 27); // 9 tables x 3 boards
}

// Cut at any of its writes, by a kill, a full disk or a disk made read-only,
// a definition change over typed scores leaves the stored section as it was
// or as the new definition makes it, never half written.
TEST_F(DefinitionScreen, ACutDefinitionChangeLeavesTheSectionWhole)
{
    writecuts::Operation change;
    change.prepare = [] {
        resetSession();
        storeTypedSection();
    };
    change.run = [] {
        script().clear();
        script().key(key::Down);
        script().type("13"); // a relay table: scores change pair, some are dropped
        script().key(key::F10);
        script().press(ui::answer::Yes); // the typed scores move
        script().press(ui::answer::Ok);  // no score sheet here
        run();
    };
    change.restart = cutrecovery::restart;
    change.aside = {"options.123"};
    change.cutMessage = "LE CHANGEMENT DE DEFINITION DE LA SECTION 1 DE LA SEANCE DU 15/12/2026 A ETE INTERROMPU : "
                        "LES FICHIERS SONT REMIS COMME AVANT";
    EXPECT_GT(writecuts::checkEveryCut(change), 10u);
}

// The save of the new definition also remembers it in the options file, for
// its pair count: that goes with the section's cell, so that a cut never
// leaves the options remembering a definition the cell does not hold, nor
// the other way round.
TEST_F(DefinitionScreen, ACutDefinitionChangeLeavesTheRememberedDefinitionWithTheCell)
{
    writecuts::Operation change;
    change.prepare = [] {
        resetSession();
        storeTypedSection();
    };
    change.run = [] {
        script().clear();
        script().key(key::Down);
        script().type("13"); // a relay table: a definition of its own to remember
        script().key(key::F10);
        script().press(ui::answer::Yes); // the typed scores move
        script().press(ui::answer::Ok);  // no score sheet here
        run();
    };
    change.restart = cutrecovery::restart;
    change.cutMessage = "LE CHANGEMENT DE DEFINITION DE LA SECTION 1 DE LA SEANCE DU 15/12/2026 A ETE INTERROMPU : "
                        "LES FICHIERS SONT REMIS COMME AVANT";
    EXPECT_GT(writecuts::checkEveryCut(change), 10u);
}

// The same for "RAZ saisie": of a section whose players have no points
// recorded, and of one whose expert points and challenge rows it takes out
// of both cells (which it rewrites under its journal too).
TEST_F(DefinitionScreen, ACutResetLeavesTheSectionWhole)
{
    std::uint64_t changes[2] = {0, 0};
    for (const bool points : {false, true}) {
        SCOPED_TRACE(points ? "points recorded" : "no points recorded");
        writecuts::Operation reset;
        reset.prepare = [points] {
            resetSession();
            storeTypedSection();
            if (points)
                storeSectionPoints();
        };
        const auto told = std::make_shared<std::string>();
        reset.run = [told] {
            script().clear();
            told->clear();
            divers::setFailureHandler([told](const std::string& text) { *told += text; });
            script().type("W9A");
            script().press(ui::answer::Yes);
            run();
            divers::setFailureHandler(nullptr);
        };
        reset.told = [told] { return *told; };
        reset.restart = cutrecovery::restart;
        reset.aside = {"options.123"};
        reset.cutMessage = "L'EFFACEMENT DE LA SAISIE DE LA SECTION 1 DE LA SEANCE DU 15/12/2026 A ETE INTERROMPU : "
                           "LES FICHIERS SONT REMIS COMME AVANT";
        changes[points] = writecuts::checkEveryCut(reset);
        EXPECT_GT(changes[points], 3u);
    }
    // The cells' rewrites were among the changes cut.
    EXPECT_GT(changes[1], changes[0] + 1);
}

// A disk with room for one small new file: the section's copy kept aside is
// made, the journal's copy cannot be, so
// the definition change over typed scores changes nothing and says so,
// rather than rewriting the section in place; killed at any of its writes,
// it leaves the section as it was.
TEST_F(DefinitionScreen, NoRoomForTheJournalsCopyChangesNothing)
{
    const writecuts::ScratchFolder scratch;
    ASSERT_TRUE(scratch.ready());
    const auto prepare = [] {
        writecuts::emptyFolder();
        resetSession();
        storeTypedSection();
    };
    std::string told;
    const auto change = [&told] {
        script().clear();
        script().key(key::Down);
        script().type("13"); // a relay table: scores change pair, some are dropped
        script().key(key::F10);
        script().press(ui::answer::Yes); // the typed scores move
        check([&told] { told += ui::topForm()->dialogText(); });
        script().press(ui::answer::Ok);
        divers::setFailureHandler([&told](const std::string& text) { told += text + "\n"; });
        try {
            run();
        } catch (const std::exception&) {
            // Cut, the screen waits for keys the script does not hold.
        }
        divers::setFailureHandler(nullptr);
    };
    prepare();
    const writecuts::FolderImage before = writecuts::without(writecuts::folderImage(), {"options.123"});
    platform::files::countChanges();
    platform::files::limitNewFiles(1); // the copy kept aside, no more
    change();
    platform::files::limitNewFiles(-1);
    const std::uint64_t changes = platform::files::changesCounted();
    EXPECT_NE(told.find("LE CHANGEMENT DE DEFINITION DE LA SECTION 1 DE LA SEANCE DU 15/12/2026 N'A PAS ETE FAIT : "
                        "LES FICHIERS SONT COMME AVANT\nDISQUE PLEIN"),
              std::string::npos)
        << told;
    platform::files::fileTable().closeAll();
    auto seen = writecuts::withoutKeptCopies(writecuts::without(writecuts::folderImage(), {"options.123"}), before);
    EXPECT_TRUE(seen == before) << writecuts::firstDifference(seen, before);
    for (std::uint64_t at = 1; at <= changes + 1; ++at) {
        SCOPED_TRACE("killed at change " + std::to_string(at) + " of " + std::to_string(changes));
        prepare();
        platform::files::limitNewFiles(1); // the copy kept aside, no more
        platform::files::armWriteFault(at, platform::files::WriteFault::Cut);
        change();
        platform::files::disarmWriteFault();
        platform::files::limitNewFiles(-1);
        platform::files::fileTable().closeAll();
        (void)cutrecovery::restart();
        platform::files::fileTable().closeAll();
        seen = writecuts::withoutKeptCopies(writecuts::without(writecuts::folderImage(), {"options.123"}), before);
        EXPECT_TRUE(seen == before) << writecuts::firstDifference(seen, before);
    }
}

TEST_F(DefinitionScreen, RefusedDefinitionKeepsTheScreen)
{
    moveTo(2, 3);
    script().type("16");
    moveTo(3, 4);
    script().type("7");
    moveTo(4, 5);
    script().type("2");
    script().key(key::F10);
    std::string told;
    check([&told] { told = ui::topForm()->dialogText(); });
    script().press(ui::answer::Ok);
    check([] { EXPECT_EQ(shown(3), "16"); });
    run();
    EXPECT_EQ(told, " MITCHELL DE 8 TABLES : GUERIDON OU SAUT (G/E/J) NECESSAIRE \n");
    EXPECT_FALSE(std::filesystem::exists("RES103"));
}

TEST_F(DefinitionScreen, MovementEditorSavesTheBuiltMovementForUse)
{
    moveTo(2, 3);
    script().type("14");
    moveTo(3, 4);
    script().type("7");
    moveTo(4, 5);
    script().type("2");
    moveTo(5, 11);
    script().type("M");
    script().key('N'); // in the editor: the built-in Mitchell
    script().key(key::Escape);
    run();

    state::DefinitionSection mitchell;
    mitchell.nbpaires = 14;
    mitchell.nbtables = 7;
    mitchell.nbeo = 7;
    mitchell.nbpositions = 7;
    mitchell.donnesparposition = 2;
    mitchell.modemouvement = "U";
    ASSERT_TRUE(std::filesystem::exists("P 140702.001"));
    const platform::Result<movements::Movement> read = movements::readCustomMovement(mitchell, {0, 255});
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().nbdonnes, 14);
    mitchell.nbdonnes = 14;
    for (const movements::Problem& problem : movements::checkMovement(mitchell, read.value(), 0)) {
        ADD_FAILURE() << movements::faultName(problem.fault) << " set " << problem.set << " line " << problem.line;
    }
}

// A bad answer is refused on its line: the director is told why, and the
// line shows again the answer it had, which is the one the screen uses.
TEST_F(DefinitionScreen, BadAnswersAreRefusedOnTheirLine)
{
    struct Row
    {
        const char* name;
        int line;
        const char* before; // accepted on the line first ("" for nothing)
        const char* typed;
        const char* told;
        const char* kept;
    };
    const Row rows[] = {
        {"UnknownMovementLetter", 7, "", "Q", "LETTRE DE MOUVEMENT INCONNUE", ""},
        {"UnknownLetterAfterAHowell", 7, "H", "Q", "LETTRE DE MOUVEMENT INCONNUE", "H"},
        {"DigitForAMovement", 7, "E", "9", "LETTRE DE MOUVEMENT INCONNUE", "E"},
        {"SectionOutsideTheSession", 1, "", "9", "NUMERO NON VALIDE", "1"},
        {"MarathonRoundSeven", 10, "", "7", "NUMERO DE TOUR NON VALIDE (0 A 4)", ""},
        {"MarathonRoundFiveAfterTwo", 10, "2", "5", "NUMERO DE TOUR NON VALIDE (0 A 4)", "2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        state::definitionsection = {};
        moveTo(2, row.line);
        if (*row.before && row.line == 10) {
            // A round is taken at once and the screen starts again on line 2.
            script().type(row.before);
            moveTo(2, row.line);
        } else if (*row.before) {
            // Typed, then come back to: the next letter replaces it.
            script().type(row.before);
            moveTo(row.line, row.line - 1);
            moveTo(row.line - 1, row.line);
        }
        script().type(row.typed);
        std::string told;
        check([&told] { told = ui::topForm()->dialogText(); });
        script().press(ui::answer::Ok);
        std::string drawn;
        check([&drawn, &row] { drawn = shownAnswer(row.line); });
        run();
        EXPECT_EQ(told, std::string(row.told) + "\n");
        EXPECT_EQ(drawn, row.kept);
        if (row.line == 7) {
            EXPECT_EQ(state::definitionsection.lettremouvement, *row.kept ? row.kept : " ");
        }
        if (row.line == 10) {
            EXPECT_EQ(state::tableinscrits.tour, row.kept);
            state::tableinscrits.tourmarathon = 0;
            state::tableinscrits.tour.clear();
        }
    }
}

// The session's date and slot chosen with D are noted in the options file;
// a file that refuses them is told as the start-up tells it.
TEST_F(DefinitionScreen, ADateTheOptionsFileRefusesIsTold)
{
    entrees::entryPoints().choixdate = [] {
        state::datesseance.dateseance = "16/12/2026";
        state::datesseance.dateabandonnee = 0;
        platform::files::armWriteFault(1, platform::files::WriteFault::ReadOnly);
    };
    std::vector<std::string> told;
    divers::setFailureHandler([&told](const std::string& text) { told.push_back(text); });
    script().key('D');
    run();
    platform::files::disarmWriteFault();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].substr(0, told[0].find('\n')), "LES OPTIONS N'ONT PAS PU ETRE ENREGISTREES");
    EXPECT_EQ(options::readText(options::field::dateseance), "15/12/2026");
}
