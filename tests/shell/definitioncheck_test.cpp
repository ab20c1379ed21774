/*
 * Tests the path from a typed definition to a saved section: the definition is checked by itself,
 * then the movement is built and its boards examined, and the section is stored if both pass. The
 * definition and the pair tables live in the shared state, which the tests fill before a call and
 * read after it. A refusal has to give its exact message and leave no section file. Further tests
 * reload a saved section and feed damaged custom movement files to the same build.
 */
#include "shell/definitioncheck.h"

#include "core/prompt/entrees.h"
#include "core/session/dates.h"
#include "core/options/optionsfile.h"
#include "core/session/sectionstore.h"
#include "core/session/sessionfiles.h"
#include "core/reports/spool.h"
#include "shell/movements/movementtables.h"
#include "shell/sectionloader.h"
#include "tests/support/custommovementfile.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"
#include "tests/shell/movementtesting.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

using movementtesting::section;

namespace {

// Splits the pairs as the tables need them: an odd count puts the extra pair East-West, so 13
// pairs give 6 North-South and 7 East-West.
state::DefinitionSection typed(const char* letter, int pairs, int rounds, int perSet, const char* relay = " ")
{
    state::DefinitionSection d = section(letter, pairs / 2, pairs - pairs / 2, rounds, perSet);
    d.gueridon = relay;
    return d;
}

} // namespace

// The check works on the definition passed to it, so this test needs no data folder and no
// movement lists. The team and Howell flags follow the letter even when the definition is refused:
// a Howell of 16 pairs is turned down with typehowell still 1, while a lower-case "h" is unknown
// and leaves it 0.
TEST(verifdefinition, AcceptsAndRefusesTypedDefinitions)
{
    struct Row
    {
        const char* name;
        state::DefinitionSection definition;
        const char* reason; // "" when accepted
        int equipes;
        int typehowell;
    };
    // 52 pairs make 26 tables, an even number. The relay "G" satisfies the rule for even
    // Mitchells, so that the table limit is what answers.
    state::DefinitionSection tooManyTables = typed(" ", 52, 9, 1, "G");
    state::DefinitionSection noBoards = typed(" ", 18, 9, 0);
    const Row rows[] = {
        {"Mitchell 18 pairs 9 x 3, odd tables, no relay", typed(" ", 18, 9, 3), "", 0, 0},
        {"Mitchell 16 pairs without relay", typed(" ", 16, 8, 2),
         " MITCHELL DE 8 TABLES : GUERIDON OU SAUT (G/E/J) NECESSAIRE ", 0, 0},
        {"Mitchell 16 pairs with relay G", typed(" ", 16, 8, 2, "G"), "", 0, 0},
        {"Howell 16 pairs", typed("H", 16, 7, 2), " HOWELL : 15 PAIRES AU PLUS ", 0, 1},
        {"Howell 14 pairs", typed("H", 14, 7, 2), "", 0, 1},
        {"Howell 21 rounds", typed("H", 14, 21, 1), " 20 POSITIONS AU PLUS ", 0, 1},
        {"Patton 16 pairs 6 rounds", typed("P", 16, 6, 2), "", 1, 0},
        {"Patton 16 pairs 7 rounds", typed("P", 16, 7, 2), " EQUIPES : 6 POSITIONS AU PLUS ", 1, 0},
        {"Patton 14 pairs 6 rounds", typed("P", 14, 6, 2), "", 1, 0},
        {"Patton 14 pairs 7 rounds", typed("P", 14, 7, 2), " EQUIPES : 6 POSITIONS AU PLUS ", 1, 0},
        {"relay teams 8 pairs 4 rounds", typed("R", 8, 4, 2), "", 1, 0},
        {"relay teams 8 pairs 5 rounds", typed("R", 8, 5, 2), " EQUIPES : 4 POSITIONS AU PLUS ", 1, 0},
        {"unknown letter", typed("Q", 18, 9, 3), " LETTRE DE MOUVEMENT INCONNUE ", 0, 0},
        {"lower-case letter", typed("h", 14, 7, 2), " LETTRE DE MOUVEMENT INCONNUE ", 0, 0},
        {"unknown relay code", typed(" ", 18, 9, 3, "K"), " GUERIDON OU SAUT INCONNU (G/E/J) ", 0, 0},
        {"no boards per round", noBoards, " DONNES PAR POSITION : AUCUNE, OU PLUS DE 60 DONNES ", 0, 0},
        {"26 tables", tooManyTables, " 25 TABLES AU PLUS ", 0, 0},
        {"more rounds than pairs", typed("S", 6, 7, 1), " PLUS DE POSITIONS QUE DE PAIRES ", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const principal::DefinitionVerdict verdict = principal::checkDefinition(row.definition);
        // The verdict and the reason must agree: accepted goes with an empty reason, refused with
        // a text.
        EXPECT_EQ(verdict.accepted, row.reason[0] == '\0');
        EXPECT_EQ(verdict.reason, row.reason);
        EXPECT_EQ(verdict.equipes, row.equipes);
        EXPECT_EQ(verdict.typehowell, row.typehowell);
    }

    // The same refusal through the shared state: verifdefinition() takes the current definition
    // from there and leaves the error flag and the message there.
    state::definitionsection = typed(" ", 16, 8, 2);
    principal::verifdefinition();
    EXPECT_EQ(state::verifdefinition.erreurdefinition, 1);
    EXPECT_EQ(state::verifdefinition.messageerreur, " MITCHELL DE 8 TABLES : GUERIDON OU SAUT (G/E/J) NECESSAIRE ");
}

namespace {

// F10 on a section of 15/12/2026, in a fresh data folder.
class BuildChecked : public TempFolder
{
protected:
    void SetUp() override
    {
        // The folder comes first, because the options file below is created in it. The shell reset
        // has to precede the date and the table entry, which it would otherwise undo.
        TempFolder::SetUp();
        sharedstate::resetShell();
        movements::setupMovementLists();
        state::datesseance.dateseance = "15/12/2026";
        divers::calculdate();
        ASSERT_TRUE(options::createOptionsFile(123).ok());
        ASSERT_TRUE(options::openOptionsFile(123).ok());
        state::tablerencontres.pairens.redim(60, 255);
        // The 7 serves as a marker: after a build, 1 on this line means a new movement was
        // written, 0 that the table was cleared, and 7 that it was not touched.
        state::tablerencontres.pairens(1, 1) = 7; // a movement defined before
    }
};

} // namespace

TEST_F(BuildChecked, SoundMitchellIsBuiltAndSaved)
{
    state::definitionsection = typed(" ", 18, 9, 3);
    ASSERT_TRUE(principal::buildCheckedSection().ok());
    EXPECT_EQ(state::definitionsection.nbdonnes, 27);
    EXPECT_EQ(state::tablerencontres.pairens(1, 1), 1);
    // The count of 27 boards (9 tables x 3) must also reach the disk: it is a 16-bit integer at
    // byte 1189, 960 bytes into the section's cell at 229.
    EXPECT_EQ(int16In(readRaw("RES103"), 229 + 4 * 240), 27);
}

// Two kinds of refusal are told apart by the marker on board 1. The definition check stops before
// anything is built and leaves the 7. A movement that is built and then found unplayable is
// cleared, so that no later step can use it.
TEST_F(BuildChecked, UnplayableMovementsAreRefusedAndCleared)
{
    struct Row
    {
        const char* name;
        state::DefinitionSection definition;
        int leftOnBoardOne; // a refused check builds nothing, so clears nothing
        const char* reason;
    };
    state::DefinitionSection noEastWest = section(" ", 2, 0, 1, 1); // 2 pairs, relay table 1 North
    noEastWest.tablerelais = 1;
    // 22 tables over 20 rounds with the guéridon: the shared set is played
    // 21 times, one line more than the sheet draws.
    state::DefinitionSection longGueridon = typed(" ", 44, 20, 1, "G");
    // The Mitchell of 3 tables has 3 sets for 4 rounds, so a pair must meet one of them again. The
    // 16-pair row is the one stopped by the definition check, hence its 7.
    const Row rows[] = {
        {"no East-West pair", noEastWest, 0, " AUCUNE PAIRE EST-OUEST "},
        {"3 with 10 pairs", typed("3", 10, 5, 1), 0, " LA PAIRE 7 NE JOUE AUCUNE DONNE "},
        {"refused by the check", typed(" ", 16, 8, 2), 7,
         " MITCHELL DE 8 TABLES : GUERIDON OU SAUT (G/E/J) NECESSAIRE "},
        {"X builds nothing", typed("X", 8, 4, 2), 0, " MOUVEMENT X : AUCUNE DONNE CONSTRUITE "},
        {"Howell of 6 pairs over 2 rounds", typed("H", 6, 2, 1), 0, " LA PAIRE 4 NE JOUE AUCUNE DONNE "},
        {"Mitchell of 3 tables over 4 rounds", typed(" ", 6, 4, 1), 0, " ETUI 1 : LA PAIRE 1 LE JOUE DEUX FOIS "},
        {"guéridon played beyond the sheet", longGueridon, 0, " ETUI 10 : 21 DONNES JOUEES POUR 20 LIGNES "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Put back for each row, since the row before may have cleared the table.
        state::tablerencontres.pairens.redim(60, 255);
        state::tablerencontres.pairens(1, 1) = 7;
        state::definitionsection = row.definition;
        const platform::Status status = principal::buildCheckedSection();
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().message, row.reason);
        EXPECT_EQ(state::tablerencontres.pairens(1, 1), row.leftOnBoardOne);
        // No row here is accepted, so a section file could come only from a refused build that
        // saved too early.
        EXPECT_FALSE(std::filesystem::exists("RES103"));
    }
}

// The name in the message is derived from the definition: letter H, 08 pairs, 07 rounds, 02
// boards, section 001. The movement defined before is cleared too, so the section cannot go on
// with pairs that belong to another definition.
TEST_F(BuildChecked, MissingCustomMovementSaysSoAndCreatesNothing)
{
    state::definitionsection = typed("H", 8, 7, 2);
    state::definitionsection.modemouvement = "U";
    const platform::Status status = principal::buildCheckedSection();
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().message, "FICHIER DE MOUVEMENT PH080702.001 NON DISPONIBLE");
    EXPECT_FALSE(std::filesystem::exists("PH080702.001"));
    EXPECT_EQ(state::tablerencontres.pairens(1, 1), 0);
}

TEST_F(BuildChecked, LoaderRebuildsTheMovementOfASavedSection)
{
    // The loader reaches the movement builder through this entry point, so it has to be set before
    // chargetournoi(). It is shared by the whole program and is put back to null after the load.
    entrees::entryPoints().mouvement = movements::buildLoadedSection;
    state::definitionsection = typed(" ", 18, 9, 3);
    ASSERT_TRUE(principal::buildCheckedSection().ok());
    state::tablescores.scores(27, 9, 1) = 420;
    ASSERT_TRUE(lesfichiers::sauvetournoi().ok());

    // Definition, pairs and scores are reset, so that what is found below comes from the reload
    // and not from the build above.
    state::definitionsection = {};
    state::tablerencontres.pairens.redim(60, 255);
    state::tablescores.scores.redim(60, 26, 1);
    lesfichiers::chargetournoi();
    entrees::entryPoints().mouvement = nullptr;
    EXPECT_EQ(state::definitionsection.nbdonnes, 27);
    EXPECT_NE(state::tablerencontres.pairens(27, 9), 0);
    EXPECT_EQ(state::tablescores.scores(27, 9, 1), 420);
}

TEST_F(BuildChecked, ATrophyComesBackWithTheRoundsTyped)
{
    // 13T gives 6 rounds of 4 boards; the director plays 5 rounds.
    entrees::entryPoints().mouvement = movements::buildLoadedSection;
    state::DefinitionSection trophy = typed(" ", 13, 6, 4);
    trophy.typeevenement = 1;
    movements::applyTrophyDefaults(trophy);
    ASSERT_EQ(trophy.nbpositions, 6);
    // Changed after the defaults are applied, as a director would do it. The saved 5 then differs
    // from the default 6, which shows whether loading puts the default back over it.
    trophy.nbpositions = 5;
    trophy.tablerelais = 7; // the East-West pair of table 7 has no North-South pair
    state::definitionsection = trophy;
    const platform::Status built = principal::buildCheckedSection();
    ASSERT_TRUE(built.ok()) << built.error().message;
    ASSERT_TRUE(lesfichiers::sauvetournoi().ok());

    state::definitionsection = {};
    state::tablerencontres.pairens.redim(60, 255);
    lesfichiers::chargetournoi();
    entrees::entryPoints().mouvement = nullptr;
    EXPECT_EQ(state::definitionsection.typeevenement, 1);
    EXPECT_EQ(state::definitionsection.nbpositions, 5);
    EXPECT_EQ(state::definitionsection.donnesparposition, 4);
}

// These definitions pass the limits on pairs and rounds but cannot be played for a reason
// particular to team or individual play. The reason is expected twice: in the returned status and
// in the shared message.
TEST_F(BuildChecked, ARefusedMovementSaysWhy)
{
    state::DefinitionSection pattonOddRounds = typed("P", 10, 3, 2);
    pattonOddRounds.patton = 1;
    struct Row
    {
        const char* name;
        state::DefinitionSection definition;
        const char* message;
    };
    const Row rows[] = {
        {"Patton 5 teams 3 rounds option M: 5-2 faces 3-4", pattonOddRounds,
         " EQUIPES : ETUI 1 LIGNE 1 SANS SON MATCH RETOUR EN FACE "},
        {"individual of 9 pairs: two seats of the fifth table empty", typed("I", 9, 3, 2),
         " INDIVIDUEL : NOMBRE DE PAIRES IMPAIR (4 JOUEURS PAR TABLE) "},
        {"individual of 4 tables over 3 rounds", typed("I", 8, 3, 2),
         " INDIVIDUEL : UN JOUEUR REJOUERAIT UN ETUI, 2 POSITIONS AU PLUS "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        state::definitionsection = row.definition;
        const platform::Status status = principal::buildCheckedSection();
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().message, row.message);
        EXPECT_EQ(state::verifdefinition.messageerreur, row.message);
        EXPECT_FALSE(std::filesystem::exists("RES103"));
    }
    // Eight teams over four rounds with the middle left out are played.
    state::DefinitionSection eightTeams = typed("P", 16, 4, 2);
    eightTeams.patton = 1;
    // This accepted build comes after the loop because it may save a section file, which the loop
    // requires to be absent.
    state::definitionsection = eightTeams;
    EXPECT_TRUE(principal::buildCheckedSection().ok());
    EXPECT_EQ(state::tablerencontres.pairens(1, 4), 2);
    EXPECT_EQ(state::tablerencontres.paireeo(1, 4), 8);
}

TEST_F(BuildChecked, ClubEveningsWithFewerRoundsThanTablesAreAccepted)
{
    // With a guéridon the set the first and last tables share is played
    // once more than there are rounds; a Sued plays each set at every table.
    struct Row
    {
        const char* name;
        state::DefinitionSection definition;
        // With a guéridon or a board skip this is the rounds plus one, 13 giving 14. For a Sued it
        // is the number of tables: 36 pairs make 18 tables, so 18 plays even with 5 rounds.
        int mostPlays; // lines of the board played most
    };
    const Row rows[] = {
        {"28 pairs over 13 rounds of 2, guéridon", typed(" ", 28, 13, 2, "G"), 14},
        {"28 pairs over 12 rounds of 2, guéridon", typed(" ", 28, 12, 2, "G"), 13},
        {"28 pairs over 7 rounds of 3, guéridon", typed(" ", 28, 7, 3, "G"), 8},
        {"24 pairs over 7 rounds of 3, guéridon", typed(" ", 24, 7, 3, "G"), 8},
        {"16 pairs over 6 rounds of 3, guéridon", typed(" ", 16, 6, 3, "G"), 7},
        {"16 pairs over 7 rounds of 3, guéridon", typed(" ", 16, 7, 3, "G"), 8},
        {"20 pairs over 9 rounds of 2, guéridon", typed(" ", 20, 9, 2, "G"), 10},
        {"28 pairs over 7 rounds of 3, board skip", typed(" ", 28, 7, 3, "J"), 8},
        {"Sued of 20 pairs over 9 rounds of 2", typed("S", 20, 9, 2), 10},
        {"Sued of 36 pairs over 5 rounds of 3", typed("S", 36, 5, 3), 18},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this, the file saved by an earlier row would satisfy the existence check at the
        // end of the loop.
        std::filesystem::remove("RES103");
        state::tablerencontres.pairens.redim(60, 255);
        state::definitionsection = row.definition;
        // The definition check is also called alone, so a failure shows whether the definition or
        // the built movement was refused.
        const platform::Status checked = principal::checkSectionDefinition();
        EXPECT_TRUE(checked.ok()) << checked.error().message;
        const platform::Status status = principal::buildCheckedSection();
        ASSERT_TRUE(status.ok()) << status.error().message;
        int mostPlays = 0;
        for (int board = 1; board <= state::definitionsection.nbdonnes; ++board) {
            for (int line = 1; line <= 255; ++line) {
                // The highest line holding a North-South pair is taken as the number of plays. The
                // scan goes up to 255, so lines beyond the expected number would be noticed.
                if (state::tablerencontres.pairens(board, line) != 0)
                    mostPlays = std::max(mostPlays, line);
            }
        }
        EXPECT_EQ(mostPlays, row.mostPlays);
        EXPECT_TRUE(std::filesystem::exists("RES103"));
    }
}

namespace {

using CustomBoards = custommovementfile::Boards;

CustomBoards soundThreeTables()
{
    return custommovementfile::threeTables();
}

// Opening the stream empties an existing file, so each row's boards replace the previous ones
// entirely, and it closes before the build reads them.
void writeCustomFile(const std::string& name, const CustomBoards& boards)
{
    std::ofstream(name, std::ios::binary) << custommovementfile::bytesOf(boards);
}

// 6 pairs, 3 rounds and 2 boards a round give the name "P 060302.001", which the test has to use
// when it writes the file.
state::DefinitionSection customThreeTables()
{
    state::DefinitionSection d = typed(" ", 6, 3, 2);
    d.modemouvement = "U";
    return d;
}

} // namespace

TEST_F(BuildChecked, CustomMovementFilePassesTheBuiltInChecks)
{
    struct Row
    {
        const char* name;
        std::function<void(CustomBoards&)> damage;
        const char* reason; // "" when accepted
    };
    const Row rows[] = {
        {"sound", [](CustomBoards&) {}, ""},
        {"pair 1 plays board 2 twice",
         [](CustomBoards& b) {
             b[1][1] = {1, 3};
         },
         "FICHIER DE MOUVEMENT P 060302.001 : ETUI 1, LA PAIRE 1 LE JOUE DEUX FOIS"},
        {"board 4 left empty",
         [](CustomBoards& b) {
             b[3] = {{0, 0}, {0, 0}, {0, 0}};
         },
         "FICHIER DE MOUVEMENT P 060302.001 : 6 LIGNES JOUEES AU LIEU DE 9"},
        {"line 2 of board 5 missing",
         [](CustomBoards& b) {
             b[4][1] = {0, 0};
         },
         "FICHIER DE MOUVEMENT P 060302.001 : ETUI 3, LIGNES NON CONSECUTIVES"},
        {"East-West pair 4 in a section of 3",
         [](CustomBoards& b) {
             b[0][2] = {3, 4};
         },
         "FICHIER DE MOUVEMENT P 060302.001 : ETUI 1 LIGNE 3, NUMERO 4 HORS DE LA SECTION"},
        {"a negative entry",
         [](CustomBoards& b) {
             b[2][0] = {1, -2};
         },
         "FICHIER DE MOUVEMENT P 060302.001 : ETUI 2 LIGNE 1, NUMERO -2 HORS DE LA SECTION"},
        {"an entry of 32767",
         [](CustomBoards& b) {
             b[5][2] = {32767, 3};
         },
         "FICHIER DE MOUVEMENT P 060302.001 : ETUI 3 LIGNE 3, NUMERO 32767 HORS DE LA SECTION"},
        {"empty file", [](CustomBoards& b) { b.clear(); }, "FICHIER DE MOUVEMENT P 060302.001 : AUCUNE DONNE"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The sound row saves a section file, which would make the rows after it fail their check
        // that none exists.
        std::filesystem::remove("RES103");
        // A fresh copy for each row, so that damage does not add up from one row to the next.
        CustomBoards boards = soundThreeTables();
        row.damage(boards);
        writeCustomFile("P 060302.001", boards);
        state::definitionsection = customThreeTables();
        const platform::Status status = principal::buildCheckedSection();
        if (row.reason[0] == '\0') {
            ASSERT_TRUE(status.ok()) << status.error().message;
            // Three sets of two boards. The build itself writes this count into the shared
            // definition, which is why the definition is set again for each row.
            EXPECT_EQ(state::definitionsection.nbdonnes, 6);
            continue;
        }
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().message, row.reason);
        EXPECT_FALSE(std::filesystem::exists("RES103"));
    }
}
