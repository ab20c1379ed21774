/*
 * Checks how what is typed in a registration slot becomes a player: as a club number, a licence,
 * or a name followed by the digit of a candidate. The fixture's type() sets the entry mode and the
 * typed text in the shared state and calls identifjoueur(). The tests then read the current
 * player, the section's table through inscrit(), the table of all sections through slot(), and the
 * recorded dialogs. The two tables must agree after each registration or refusal. A name takes two
 * calls, the first to list the candidates and the second to pick one, so the search state has to
 * survive between them.
 */
#include "registration/identification.h"

#include "platform/files/numberedfile.h"

#include "tests/registration/lookupfixture.h"
#include "tests/support/cutrecovery.h"
#include "tests/support/writecuts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

// The registration sheet open on section 1, filling table 2 East (slot 7).
class Identify : public ClubAndNationalFile
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, so that the two settings below are made on top of its
        // state. The first turns on the check for players already registered.
        ClubAndNationalFile::SetUp();
        state::tournoi.verifdejainscrit = 1;
        // Slots run North, South, East, West from table 1, so slot 7 is 4 + 3: the third seat of
        // table 2.
        state::tablesinscription.placeinscrit = 7;
    }

    void type(const std::string& typed, const std::string& mode = "A")
    {
        state::identification.modeinscription = mode;
        state::echangejoueur.saisie = typed;
        inscriptionm::identifjoueur();
    }

    // The fixture's club written to "fil.007" and opened as the program's
    // file 3, in place of the one held in memory.
    void useClubFile()
    {
        platform::files::fileTable().closeAll();
        // The unnamed stream is closed at the end of this statement, so the bytes are in the file
        // before it is opened below.
        std::ofstream("fil.007", std::ios::binary) << club();
        lesfichiers::useFichejoueur(nullptr);
        ASSERT_TRUE(platform::files::fileTable()[3].open("fil.007", platform::files::OpenMode::Binary).ok());
    }
};

} // namespace

TEST_F(Identify, NumbersByEntryMode)
{
    struct Row
    {
        const char* name;
        const char* mode;
        const char* typed;
        int numjoueur; // and the slot
        int refused;
        const char* message;
    };
    // The fixture's club has 250 records. In mode A that count separates club numbers from
    // licences; C takes the number as a club number and F as a licence, padded with zeros to seven
    // digits.
    const Row rows[] = {
        {"A: up to the record count, a club number", "A", "180", 180, 0, ""},
        {"A: 250 is the last club number", "A", "250", 250, 0, ""},
        {"A: above it, a licence (0000251, wrong)", "A", "251", 0, 1, "NUMERO NON VALIDE : CHIFFRE DE CONTROLE FAUX"},
        {"A: a licence of the club file", "A", "2345678", 40, 0, ""},
        {"C: a club number", "C", "12", 12, 0, ""},
        {"F: 12 is the licence 0000012, wrong", "F", "12", 0, 1, "NUMERO NON VALIDE : CHIFFRE DE CONTROLE FAUX"},
        {"F: 4444444 is club record 12", "F", "4444444", 12, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both tables are emptied for each row, or the player left by an earlier row would count
        // as already registered.
        state::tablesinscription.inscritssections = platform::basic::Array2<int>(160, 30);
        state::tableinscrits.inscrits.redim(1000);
        state::identification.identificationrefusee = 0;
        dialogs.messages.clear();
        dialogs.refusals.clear();
        type(row.typed, row.mode);
        EXPECT_EQ(state::joueurcourant.numjoueur, row.numjoueur);
        EXPECT_EQ(state::identification.identificationrefusee, row.refused);
        EXPECT_EQ(inscrit(7), row.refused ? 0 : row.numjoueur);
        EXPECT_EQ(slot(7, 1), row.refused ? 0 : row.numjoueur);
        // Every refusal is shown as an error.
        EXPECT_EQ(dialogs.refusals.size(), std::string(row.message).empty() ? 0u : 1u);
    }
}

TEST_F(Identify, ClubNumberAboveTheFileInModeCDoesNothing)
{
    // The slot starts filled, so that doing nothing can be told from emptying it.
    inscrit(7) = 33;
    slot(7, 1) = 33;
    state::joueurcourant.numjoueur = 33;
    type("9999", "C");
    EXPECT_EQ(state::joueurcourant.numjoueur, 33);
    EXPECT_EQ(inscrit(7), 33);
    EXPECT_EQ(slot(7, 1), 33);
    EXPECT_EQ(state::identification.identificationrefusee, 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Identify, ClubNumberThatIsAlsoANationalLicenceIsFlagged)
{
    // The scan for a licence equal to the club number stops at the first one found, or at the
    // first above the record count. For 125 it ends on the first licence; for 124 it passes that
    // one and ends on 0087652.
    type("125"); // the first national licence is 0000125
    EXPECT_EQ(state::joueurcourant.numjoueur, 125);
    EXPECT_EQ(state::identification.trouvefic, 1);
    EXPECT_EQ(state::identification.licencelue, "0000125");

    type("124");
    EXPECT_EQ(state::identification.trouvefic, 0);
    EXPECT_EQ(state::identification.licencelue, "0087652"); // above 250: the scan stops

    type("125", "C");
    EXPECT_EQ(state::identification.trouvefic, 0);
}

TEST_F(Identify, PlayerRegisteredInAnotherSectionIsRefused)
{
    // Slot 10 is 2 x 4 + 2, the second seat of table 3, which the message must name.
    slot(10, 3) = 180; // table 3 South of section 3
    inscrit(7) = 55;
    slot(7, 1) = 55;
    type("180");
    EXPECT_EQ(state::identification.identificationrefusee, 1);
    ASSERT_EQ(dialogs.refusals.size(), 1u);
    // The degree sign is written as one byte. The blank after it ends the hex escape, which would
    // otherwise take in a following digit.
    EXPECT_EQ(dialogs.refusals[0],
              "NOM  DEJA  INSCRIT  EQUIPE  N\xB0 3  Section 3 \r\n\r\n EFFACER D 'ABORD L'INCRIPTION ERRONNEE  ");
    EXPECT_EQ(inscrit(7), 0);
    EXPECT_EQ(slot(7, 1), 0); // dropped from both tables, so the save and the check agree
    EXPECT_EQ(slot(10, 3), 180);
}

TEST_F(Identify, RetypingThePlayerOfTheSlotKeepsHim)
{
    // The check for a double registration must leave out the slot being filled, or confirming its
    // own player would be refused.
    inscrit(7) = 180;
    slot(7, 1) = 180;
    type("180");
    EXPECT_EQ(state::identification.identificationrefusee, 0);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(inscrit(7), 180);
    EXPECT_EQ(slot(7, 1), 180);
}

TEST_F(Identify, PlayerEditorDoesNotRegister)
{
    state::identification.depuisenrejoueur = 1;
    type("180");
    EXPECT_EQ(state::joueurcourant.numjoueur, 180);
    EXPECT_EQ(inscrit(7), 0);
}

TEST_F(Identify, NameListsCandidatesAndATrailingDigitPicks)
{
    state::joueurcourant.numjoueur = 0;
    type("joueur");
    EXPECT_EQ(state::recherchenom.fichierchoisi, "fil");
    EXPECT_EQ(state::recherchenom.premiereligne, 2); // DUPONT Marc first, then records 1..249
    EXPECT_EQ(state::recherchenom.candidats(0), "  0 Mr JOUEUR 001 Jean        NC  ");
    EXPECT_EQ(inscrit(7), 0);

    type("joueur3");
    EXPECT_EQ(state::recherchenom.fichechoisie, 4);
    EXPECT_EQ(state::joueurcourant.numjoueur, 4);
    EXPECT_EQ(inscrit(7), 4);
    EXPECT_EQ(slot(7, 1), 4);
    EXPECT_EQ(state::recherchenom.candidats(0), ""); // registered: the list is cleared
}

TEST_F(Identify, NationalPickOfAClubPlayerRegistersHim)
{
    state::identification.moderecherche = 1;
    type("dupont");
    EXPECT_EQ(state::recherchenom.fichierchoisi, "fic");
    EXPECT_EQ(state::recherchenom.premiereligne, 7);
    EXPECT_EQ(state::recherchenom.candidats(1), "  1 Me DUPONT Jeanne       3456789");

    // Licence 2345678 already stands in club record 40, so that record is registered and the club
    // keeps its 250 players.
    type("dupont0"); // DUPONT Jean, 2345678, club record 40
    EXPECT_EQ(state::joueurcourant.numjoueur, 40);
    EXPECT_EQ(inscrit(7), 40);
    EXPECT_EQ(slot(7, 1), 40);
    EXPECT_EQ(state::fichierjoueurs.nbjoueurs, 250);
}

TEST_F(Identify, NationalPickOfANewPlayerCreatesHim)
{
    state::identification.moderecherche = 1;
    type("MOREL");
    dialogs.answers.push_back(true);
    // The list runs on in name order past the names that match, so digit 2 reaches a ROBERT from a
    // search for MOREL.
    type("MOREL2"); // ROBERT Monique, after MOREL Alain and PETIT Jacques
    EXPECT_TRUE(dialogs.questions.empty()) << "no club name shares her surname";
    dialogs.answers.clear();
    ASSERT_EQ(state::joueurcourant.numjoueur, 251);
    EXPECT_EQ(state::recherchenom.fichechoisie, 251);
    EXPECT_EQ(state::recherchenom.fichierchoisi, "fil");
    // The record opens with the name padded to 19 characters, then the 7 digits of the licence.
    EXPECT_EQ(recordBytes(251).substr(0, 30), "ROBERT Monique     3213212  ;e");
    EXPECT_EQ(state::fichierjoueurs.tablelicences(251), 3213212);
    EXPECT_EQ(inscrit(7), 251);
    EXPECT_EQ(slot(7, 1), 251);
    EXPECT_EQ(state::echangejoueur.saisie, "MOREL2");
}

// Cut at its write, by a kill, a full disk or a disk made read-only, a
// player created from the national file stands in the club file whole, with
// his licence and strength index, or not at all: he is written once.
TEST_F(Identify, ACutCreationFromTheNationalFileLeavesThePlayerWholeOrAbsent)
{
    struct Row
    {
        const char* name;
        const char* mode;
        int moderecherche;
        std::vector<std::string> typed;
    };
    const Row rows[] = {
        {"picked by name", "A", 1, {"MOREL", "MOREL2"}}, // ROBERT Monique
        {"found by licence", "F", 0, {"125"}},           // DUBOIS Paul
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writecuts::Operation creation;
        // Each run needs the starting state again and a club file on disk, since a write to the
        // club held in memory could not be cut.
        creation.prepare = [this] {
            SetUp();
            useClubFile();
        };
        creation.run = [this, &row] {
            state::identification.moderecherche = row.moderecherche;
            dialogs.answers.assign(1, true);
            for (const std::string& typed : row.typed)
                type(typed, row.mode);
        };
        creation.restart = cutrecovery::restart;
        creation.journaled = false;
        // The creation counts as one write; splitting it in two would let a cut fall between them.
        EXPECT_EQ(writecuts::checkEveryCut(creation), 1u);
    }
    platform::files::fileTable().closeAll();
}

TEST_F(Identify, NationalPickRefusedAtTheSimilarNameLeavesTheSlotEmpty)
{
    state::identification.moderecherche = 1;
    inscrit(7) = 55;
    slot(7, 1) = 55;
    type("dupont");
    // The answer is queued before the pick, for the question raised because a DUPONT is already in
    // the club.
    dialogs.answers.push_back(false);
    const std::string before = club();
    type("dupont1"); // DUPONT Jeanne, next to DUPONT Marc
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(club(), before);
    EXPECT_EQ(state::fichierjoueurs.nbjoueurs, 250);
    // The 55 that was there is not put back: refusing the creation empties the slot in both
    // tables.
    EXPECT_EQ(inscrit(7), 0);
    EXPECT_EQ(slot(7, 1), 0);
}

TEST_F(Identify, NationalDigitPastTheEndPicksNobody)
{
    state::identification.moderecherche = 1;
    type("zimmer");
    EXPECT_EQ(state::recherchenom.premiereligne, 25);
    const std::string before = club();
    type("zimmer5");
    EXPECT_EQ(club(), before);
    EXPECT_EQ(state::recherchenom.fichechoisie, 0);
    EXPECT_EQ(inscrit(7), 0);
}
