/*
 * Drives the file maintenance menu through a scripted screen and checks what it shows, stores and
 * opens. Each test writes a club to disk, queues its keys and probes, and only then calls
 * gestionfichier, which plays them in order and returns after Escape. Values that exist only while
 * the menu is open are captured by a queued call placed before that Escape.
 */
#include "registration/maintenance/gestionfichier.h"

#include "core/prompt/genemenu.h"
#include "core/prompt/entrees.h"
#include "registration/visfich.h"

#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"

#include "tests/registration/maintenancetesting.h"

namespace key = platform::ui::key;

namespace {

// Five players: attributes F, FC, C, none and FCR.
std::vector<ClubPlayer> fivePlayers()
{
    return {
        {.name = "ARNAUD Paul", .attributes = 8},   {.name = "BERNARD Luc", .attributes = 12},
        {.name = "CARON Anne", .attributes = 4},    {.name = "DUPONT Marc"},
        {.name = "ETIENNE Rose", .attributes = 13},
    };
}

class MaintenanceMenu : public MaintenanceClub
{
protected:
    // The menu opens on line 1.
    void moveTo(int line)
    {
        for (int from = 1; from < line; ++from) {
            script().key(key::Down);
        }
    }
};

} // namespace

// With "fc", the inclusive mode counts players having at least F and C, here 12 and 13, while the
// exclusive mode wants exactly 12. Without letters, inclusive counts all five and exclusive only
// the player with no attribute.
TEST_F(MaintenanceMenu, CountsPlayersByAttributes)
{
    struct Row
    {
        const char* name;
        const char* mode;
        const char* typed;
        const char* shown;
    };
    const Row rows[] = {
        {"InclusiveHavingBoth", "I", "fc", "2"},     {"ExclusiveExactlyBoth", "E", "fc", "1"},
        {"InclusiveNoLetterEveryone", "I", "", "5"}, {"ExclusiveNoLetterNoAttribute", "E", "", "1"},
        {"ExclusiveOneLetter", "E", "c", "1"},       {"OtherModeIsInclusive", "X", "c", "3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeClub(fivePlayers());
        // Must follow writeClub, which rewrites and reopens the options file and would discard a
        // mode set earlier.
        setOption(343, row.mode);
        state::maintenancefichier = state::MaintenanceFichier();
        // The Escape of the previous row left ligneprompt at 3, so each row begins again with
        // fresh prompt state.
        state::echangeprompt = state::PromptExchange();
        moveTo(5);
        script().type(row.typed);
        script().key(key::Enter);
        std::string shown;
        script().call([&shown] { shown = state::echangeprompt.valeurs(5); });
        script().key(key::Escape);
        maintfi::gestionfichier();
        EXPECT_EQ(shown, row.shown);
    }
}

// No Enter is typed, and the byte is read while the menu is still open, so the mode has to reach
// the options file on the keystroke itself, converted to upper case.
TEST_F(MaintenanceMenu, SelectionModeIsStoredAtOnce)
{
    writeClub(fivePlayers());
    moveTo(7);
    script().type("e");
    char stored = 0;
    script().call([&stored] { stored = optionByte(343); });
    script().key(key::Escape);
    maintfi::gestionfichier();
    EXPECT_EQ(stored, 'E');
    EXPECT_EQ(state::maintenancefichier.triinclusif, "E");
}

TEST_F(MaintenanceMenu, EchapReturnsToTheMainMenuOnItsLineThree)
{
    writeClub(fivePlayers());
    // Starts at a value other than 3, so the final check proves that leaving the menu set it.
    state::echangeprompt.ligneprompt = 1;
    std::string title;
    script().call([&title] { title = genemenuForm().layout().titleText; });
    script().key(key::Escape);
    maintfi::gestionfichier();
    EXPECT_EQ(title, " GESTION DU FICHIER  ");
    EXPECT_EQ(state::echangeprompt.ligneprompt, 3);
}

// Both lines answer with a message box that must be closed with Ok before Escape can reach the
// menu. Afterwards the chosen file is "fil" again and the browser flag is down.
TEST_F(MaintenanceMenu, ScreensStillToComeSayTheyAreNotAvailable)
{
    struct Row
    {
        const char* name;
        int line;
    };
    const Row rows[] = {{"Editor", 1}, {"NationalBrowser", 9}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeClub(fivePlayers());
        state::echangeprompt = state::PromptExchange();
        moveTo(row.line);
        script().key(key::Enter);
        std::string box;
        script().call([&box] { box = platform::ui::topForm()->dialogText(); });
        script().press(platform::ui::answer::Ok);
        script().key(key::Escape);
        maintfi::gestionfichier();
        EXPECT_EQ(box, "FONCTION NON DISPONIBLE\n");
        EXPECT_EQ(state::recherchenom.fichierchoisi, "fil");
        EXPECT_EQ(state::navigationfichier.depuismaintenance, 0);
    }
}

// Name order here is records 2, 3, 1, whereas licence order with the unlicensed player last would
// be 2, 1, 3, so the index checks tell the two apart.
TEST_F(MaintenanceMenu, StrengthUpdateRaisesLowIndexesAndKeepsTheNameOrder)
{
    writeClub({{.name = "CARON Anne", .licence = "0000002", .strength = 15},
               {.name = "ARNAUD Paul", .licence = "0000001", .strength = 30},
               {.name = "BERNARD Luc", .strength = 12}});
    moveTo(8);
    script().key(key::Enter);
    script().key(key::Escape);
    maintfi::gestionfichier();
    const std::string club = readRaw("fil.007");
    // Records are 32 bytes with the strength at offset 28, so the second is read at 32 + 28 and
    // the third at 64 + 28.
    EXPECT_EQ(club[28], 20);
    EXPECT_EQ(club[32 + 28], 30);
    EXPECT_EQ(club[64 + 28], 20);
    EXPECT_EQ(state::fichierjoueurs.indexalpha(1), 2);
    EXPECT_EQ(state::fichierjoueurs.indexalpha(2), 3);
    EXPECT_EQ(state::fichierjoueurs.indexalpha(3), 1);
}

TEST_F(MaintenanceMenu, LineNineOpensTheBrowserAsTheOneThatCreatesThePlayerPicked)
{
    writeClub(fivePlayers());
    state::echangeprompt = state::PromptExchange();
    // Neither 0 nor 1, so the check also fails if the browser is not opened at all.
    int flagWhileOpen = -1;
    std::string browsed;
    // Stands in for the browser and notes the state it would see, since the flag is lowered again
    // once it returns.
    entrees::entryPoints().visfich = [&] {
        flagWhileOpen = state::navigationfichier.depuismaintenance;
        browsed = state::recherchenom.fichierchoisi;
    };
    moveTo(9);
    script().key(key::Enter);
    script().key(key::Escape);
    maintfi::gestionfichier();
    // The installed function refers to local variables of this test, so it must be removed before
    // they go out of scope.
    entrees::entryPoints() = entrees::EntryPoints();
    EXPECT_EQ(flagWhileOpen, 1);
    EXPECT_EQ(browsed, "fic");
    EXPECT_EQ(state::navigationfichier.depuismaintenance, 0);
}
