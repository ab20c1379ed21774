/*
 * Drives the licence search and the licence box through the shared player state: a helper stores
 * the typed text and the current record, runs the routine, and the test reads back the record
 * number, the messages and the file bytes. The search tries the club file first, then the national
 * file, and appends a national player to the club. The box changes the licence of an existing
 * record and must keep the record bytes and the numeric licence table in step. Comparing club()
 * before and after proves that a refusal wrote nothing.
 */
#include "registration/licences.h"

#include "tests/registration/lookupfixture.h"

#include <gtest/gtest.h>

namespace {

class LicenceSearch : public ClubAndNationalFile
{
protected:
    void find(const std::string& typed)
    {
        state::echangejoueur.saisie = typed;
        // 77 is a stale record that no test expects, so a right answer shows that the search set
        // numjoueur itself. Nobody found and a refused copy both give 0.
        state::joueurcourant.numjoueur = 77;
        inscriptionm::cherchelicence();
    }
};

} // namespace

TEST_F(LicenceSearch, ClubFileIsSearchedFirst)
{
    struct Row
    {
        const char* name;
        const char* typed;
        int record;
    };
    // Records 30 and 60 both hold 1111111, and the search must settle on 30.
    const Row rows[] = {
        {"also in the national file: no copy", "2345678", 40},
        {"held twice: the lower record", "1111111", 30},
        {"leading zeros optional", "4444444", 12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string before = club();
        find(row.typed);
        EXPECT_EQ(state::joueurcourant.numjoueur, row.record);
        EXPECT_EQ(state::fichierjoueurs.nbjoueurs, 250);
        EXPECT_EQ(club(), before);
    }
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LicenceSearch, NationalPlayerIsCopiedIntoTheClubFile)
{
    find("125"); // looked up as 0000125, DUBOIS Paul
    ASSERT_EQ(state::joueurcourant.numjoueur, 251);
    EXPECT_EQ(state::fichierjoueurs.nbjoueurs, 251);
    const std::string record = recordBytes(251);
    // The name fills the first 19 bytes, padded with blanks, and the licence the next 7, which
    // makes 26.
    EXPECT_EQ(record.substr(0, 26), "DUBOIS Paul        0000125");
    EXPECT_EQ(record[28], '-'); // the national strength index
    EXPECT_EQ(record[29], 'r');
    EXPECT_EQ(state::fichierjoueurs.tablelicences(251), 125);
    // The new record goes to the end of the file, but its number is inserted at its alphabetical
    // place in the index, which pushes record 250 from position 1 to 2.
    EXPECT_EQ(state::fichierjoueurs.indexalpha(1), 251); // DUBOIS before DUPONT Marc
    EXPECT_EQ(state::fichierjoueurs.indexalpha(2), 250);
    EXPECT_EQ(state::tableinscrits.renumeroter, 1);
    EXPECT_EQ(state::echangejoueur.saisie, "125");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LicenceSearch, SimilarNameRefusedWritesNothing)
{
    // The answer is queued before the search because the question is asked, and answered, while
    // the search runs.
    dialogs.answers.push_back(false);
    const std::string before = club();
    find("3456789"); // DUPONT Jeanne, next to DUPONT Marc
    EXPECT_EQ(state::joueurcourant.numjoueur, 0);
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(state::fichierjoueurs.nbjoueurs, 250);
    EXPECT_EQ(club(), before);
    EXPECT_EQ(state::tableinscrits.renumeroter, 0);
}

TEST_F(LicenceSearch, NobodyFound)
{
    struct Row
    {
        const char* name;
        const char* typed;
        const char* message;
    };
    const Row rows[] = {
        {"wrong check digit", "1234568", "NUMERO NON VALIDE : CHIFFRE DE CONTROLE FAUX"},
        {"valid but nowhere", "1234567", ""},
        {"typed 12 is 0000012, a wrong check digit", "12", "NUMERO NON VALIDE : CHIFFRE DE CONTROLE FAUX"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Messages pile up over the rows, so both places are emptied first. Otherwise the text of
        // the first row would still be there for the second, which expects silence.
        dialogs.messages.clear();
        state::identification.messageidentification.clear();
        find(row.typed);
        EXPECT_EQ(state::joueurcourant.numjoueur, 0);
        EXPECT_EQ(state::identification.messageidentification, row.message);
        EXPECT_EQ(dialogs.messages.size(), std::string(row.message).empty() ? 0u : 1u);
        EXPECT_EQ(state::fichierjoueurs.nbjoueurs, 250);
    }
    EXPECT_EQ(state::joueurcourant.numlicence, "   NC  "); // left by the last wrong check digit
}

TEST_F(LicenceSearch, TinyAndMissingNationalFiles)
{
    const std::string dubois = nationalPerson("DUBOIS Paul", "0000125");
    const std::string martin = nationalPerson("MARTIN Paul", "0087652");
    lesfichiers::installNationalFile(lesfichiers::NationalFile(dubois + dubois));
    find("125");
    EXPECT_EQ(state::joueurcourant.numjoueur, 251);

    // The steps share one club file: DUBOIS already became record 251, so MARTIN is appended as
    // 252.
    lesfichiers::installNationalFile(lesfichiers::NationalFile(dubois + dubois + martin + martin));
    find("87652");
    EXPECT_EQ(state::joueurcourant.numjoueur, 252);

    lesfichiers::installNationalFile(lesfichiers::NationalFile());
    find("87652"); // now in the club file only
    EXPECT_EQ(state::joueurcourant.numjoueur, 252);
    find("2345678");
    EXPECT_EQ(state::joueurcourant.numjoueur, 40);
}

namespace {

class LicenceBox : public ClubAndNationalFile
{
protected:
    // Types `typed` in the licence box of club player `record`.
    void type(int record, const std::string& typed, int box = 2)
    {
        state::joueurcourant.numjoueur = record;
        // Box 2 is the licence and box 3 the strength; the same routine checks both.
        state::identification.champinscription = box;
        state::echangejoueur.saisie = typed;
        inscriptionm::controlelicence();
    }
};

} // namespace

TEST_F(LicenceBox, RefusedLicenceKeepsTheStoredOne)
{
    struct Row
    {
        const char* name;
        int record;
        const char* typed;
        std::string message;
    };
    const Row rows[] = {
        {"held by record 12", 40, "4444444",
         "Num\xE9ro FFB d\xE9ja utilis\xE9 par: \r\rle titulaire du num\xE9ro de club  12"},
        {"held by record 30 and 60", 12, "1111111",
         "Num\xE9ro FFB d\xE9ja utilis\xE9 par: \r\rle titulaire du num\xE9ro de club  30"},
        {"wrong check digit", 40, "1234568", "NUMERO NON VALIDE : CHIFFRE DE CONTROLE FAUX"},
        {"wrong check digit, no licence before", 7, "1234568", "NUMERO NON VALIDE : CHIFFRE DE CONTROLE FAUX"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dialogs.messages.clear();
        const std::string before = club();
        // The table is compared as well as the file bytes, since a refusal that restored just one
        // of them would leave the two out of step.
        const double licence = state::fichierjoueurs.tablelicences(row.record);
        type(row.record, row.typed);
        EXPECT_EQ(state::identification.messageidentification, row.message);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], row.message);
        EXPECT_EQ(club(), before);
        EXPECT_EQ(state::fichierjoueurs.tablelicences(row.record), licence);
        // The refused number must not stay in the current player either: numlicence goes back to
        // what the record holds.
        EXPECT_EQ(state::joueurcourant.numlicence, licenceOf(row.record));
    }
}

TEST_F(LicenceBox, SameLicenceOrBlanksChangeNothing)
{
    // Record 40 already holds 2345678, so its own licence must not be reported as a duplicate. An
    // empty or blank box means no change.
    const char* const typed[] = {"2345678", "", " "};
    for (const char* text : typed) {
        SCOPED_TRACE(std::string("typed \"") + text + "\"");
        const std::string before = club();
        type(40, text);
        EXPECT_EQ(club(), before);
        EXPECT_EQ(state::fichierjoueurs.tablelicences(40), 2345678);
        EXPECT_EQ(state::identification.messageidentification, "");
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LicenceBox, NewLicenceIsStoredAndZeroRemovesIt)
{
    type(7, "1234567");
    EXPECT_EQ(recordBytes(7).substr(19, 7), "1234567");
    EXPECT_EQ(state::fichierjoueurs.tablelicences(7), 1234567);

    // Unlike a blank box, NC removes the licence: the record gets the text and the table gets 0.
    type(40, "NC");
    EXPECT_EQ(recordBytes(40).substr(19, 7), "   NC  ");
    EXPECT_EQ(state::fichierjoueurs.tablelicences(40), 0);

    // This replaces 4444444. A national player also has 0000125, which does not prevent a club
    // record from taking it.
    type(12, "125"); // stored as 0000125
    EXPECT_EQ(recordBytes(12).substr(19, 7), "0000125");
    EXPECT_EQ(state::fichierjoueurs.tablelicences(12), 125);
}

TEST_F(LicenceBox, EmptySlotChangesNothing)
{
    const std::string before = club();
    // 1234567 is valid and held by nobody, so record 0 is the one reason for writing nothing.
    type(0, "1234567");
    EXPECT_EQ(club(), before);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LicenceBox, StrengthBoxWritesBackTheStrengthHeld)
{
    // The strength is stored as the character with that code, and '<' is character 60.
    state::joueurcourant.ivjoueur = "<"; // 60, set by the editor before the check
    type(7, "60", 3);
    EXPECT_EQ(recordBytes(7)[28], '<');
    // With text that is no short number, the '>' held here must not reach the record, which keeps
    // '<' from the first call.
    state::joueurcourant.ivjoueur = ">";
    type(7, "abcd", 3); // not a short number: the record is written as stored
    EXPECT_EQ(recordBytes(7)[28], '<');
}
