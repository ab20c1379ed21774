/*
 * Checks how a typed name becomes a player record: its layout, its place in the alphabetical index
 * and the record it is written to. The AddPlayer fixture puts an in-memory club file and scripted
 * dialogs in place of the real ones, and load() sets the shared state to match the file. add()
 * then passes the typed name through that state to ajoutjoueur(), and the tests read back the
 * state, the file bytes and the questions asked.
 */
#include "registration/addplayer.h"
#include "registration/playernames.h"

#include "tests/registration/playertesting.h"
#include "tests/support/sharedstate.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace testing_players;

TEST(normalisePlayerName, LaysOutCivilityParticleSurnameAndGivenNames)
{
    struct Row
    {
        const char* typed;
        const char* civilite;
        const char* name;
        const char* surname;
    };
    // The name is always 19 characters, so "Jean-Christophe" is cut to "Jean-" after
    // DUPONT-AIGNAN. The surname comes back without its particle. A particle must be a whole word,
    // which leaves LEBLANC alone, and so must a civility: MLLE is not one of them and stays as the
    // surname.
    const Row rows[] = {
        {"mr le bris jean-luc", "Mr", "le BRIS Jean-Luc   ", "BRIS"},
        {"LEBLANC PAUL", "M ", "LEBLANC Paul       ", "LEBLANC"},
        {"LE BRIS MARIE", "M ", "le BRIS Marie      ", "BRIS"},
        {"de la fontaine jean", "M ", "de la FONTAINE Jean", "FONTAINE"},
        {"DURAND", "M ", "DURAND             ", "DURAND"},
        {"MLLE X", "M ", "MLLE X             ", "MLLE"},
        {"ML X", "Ml", "X                  ", "X"},
        {"MO X", "Mo", "X                  ", "X"},
        {"me   dupont anne", "Me", "DUPONT Anne        ", "DUPONT"},
        {"dupont-aignan jean-christophe", "M ", "DUPONT-AIGNAN Jean-", "DUPONT-AIGNAN"},
        {"mr abcdefghijklmnopqrstuvw", "Mr", "ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQRS"},
        {"martin jean  PIERRE", "M ", "MARTIN Jean  Pierre", "MARTIN"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        const inscriptionm::NormalisedName n = inscriptionm::normalisePlayerName(row.typed);
        EXPECT_EQ(n.civilite, row.civilite);
        EXPECT_EQ(n.name, row.name);
        EXPECT_EQ(n.surname, row.surname);
    }
}

namespace {

class AddPlayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sharedstate::resetRegistration();
        lesfichiers::useFichejoueur(&m_file);
        lesfichiers::usePlayerDialogs(&m_dialogs);
    }
    void TearDown() override
    {
        lesfichiers::useFichejoueur(nullptr);
        lesfichiers::usePlayerDialogs(nullptr);
    }

    // A club file of these records, its index in name order.
    void load(const std::string& image)
    {
        m_file = lesfichiers::MemoryRecordStore(image);
        const lesfichiers::ClubFileLoad loaded = lesfichiers::loadClubFile(image);
        ASSERT_FALSE(loaded.shortened);
        state::fichierjoueurs.nbjoueurs = loaded.nbjoueurs;
        for (int k = 1; k <= loaded.nbjoueurs; ++k) {
            state::fichierjoueurs.indexalpha(k) = loaded.indexalpha[k];
        }
        for (int record : loaded.freeRecords) {
            state::fichierjoueurs.marquesjoueurs(record) = 1000;
        }
    }

    void add(const std::string& typed, int number = 0)
    {
        // The request goes through shared state, so both values must be set before the call.
        // Number 0 asks for a new player and any other renames that record; the number given, or 0
        // after a refusal, is read back from numjoueur.
        state::echangejoueur.saisie = typed;
        state::joueurcourant.numjoueur = number;
        inscriptionm::ajoutjoueur();
    }

    lesfichiers::MemoryRecordStore m_file;
    ScriptedDialogs m_dialogs;
};

const std::string deleted19(19, static_cast<char>(183));

} // namespace

TEST_F(AddPlayer, FirstPlayerOfAnEmptyFile)
{
    add("me durand anne");
    EXPECT_EQ(state::joueurcourant.numjoueur, 1);
    EXPECT_EQ(state::fichierjoueurs.nbjoueurs, 1);
    // Of the civility "Me" only the second letter goes into the record, here 'e'; "Mr" gives 'r'
    // and the default "M " a space.
    EXPECT_EQ(state::fichierjoueurs.indexalpha(1), 1);
    // A new record: blank licence, blank strength character (index 32).
    EXPECT_EQ(m_file.bytes(), rec("DURAND Anne", "", 8224, ' ', 'e', ' '));
}

TEST_F(AddPlayer, KeepsTheIndexInNameOrder)
{
    load(rec("MARTIN Paul") + rec("ABEL Luc") + rec("ZOLA Emile"));
    const char* typed[] = {"dupont jean",    "bernard eve", "zidane zoe", "aaron ali", "martin-roy luc", "yvon max",
                           "de gaulle anne", "perez ana",   "cohen ben",  "LAMY LEA",  "ABELARD PIERRE"};
    for (const char* name : typed) {
        add(name);
    }
    // Order ignores case but counts the particle: de GAULLE sorts under DE, between COHEN and
    // DUPONT. A space sorts before a hyphen or a letter, so MARTIN Paul precedes MARTIN-ROY and
    // ABEL precedes ABELARD. Neither of those pairs counts as a similar surname, hence no
    // question.
    std::vector<std::string> expected
        = {"AARON Ali", "ABEL Luc",    "ABELARD Pierre", "BERNARD Eve", "COHEN Ben", "de GAULLE Anne", "DUPONT Jean",
           "LAMY Lea",  "MARTIN Paul", "MARTIN-ROY Luc", "PEREZ Ana",   "YVON Max",  "ZIDANE Zoe",     "ZOLA Emile"};
    EXPECT_EQ(indexNames(m_file.bytes()), expected);
    EXPECT_EQ(state::fichierjoueurs.nbjoueurs, 14);
    EXPECT_TRUE(m_dialogs.questions.empty());
}

TEST_F(AddPlayer, SimilarSurnameAskedOnceAndNoWritesNothing)
{
    const std::string image = rec("DURAND Anne") + rec("de DURAND Paul") + rec("DURAND Marc") + rec("ZOLA Emile");
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "Yes" : "No");
        load(image);
        m_dialogs = ScriptedDialogs();
        m_dialogs.answers = {answer};
        add("DURAND LUC");
        // Three records share the surname, de DURAND included since its particle is left out, yet
        // one question covers them all.
        ASSERT_EQ(m_dialogs.questions.size(), 1u);
        EXPECT_EQ(m_dialogs.questions[0], "NOM SIMILAIRE DANS LE FICHIER \r\nCONFIRMER L'INSCRIPTION O/N");
        EXPECT_EQ(state::echangejoueur.reponsemsg, answer ? 6 : 7);
        if (answer) {
            EXPECT_EQ(state::joueurcourant.numjoueur, 5);
            EXPECT_EQ(
                indexNames(m_file.bytes()),
                (std::vector<std::string>{"de DURAND Paul", "DURAND Anne", "DURAND Luc", "DURAND Marc", "ZOLA Emile"}));
        } else {
            EXPECT_EQ(state::joueurcourant.numjoueur, 0);
            EXPECT_EQ(state::fichierjoueurs.nbjoueurs, 4);
            EXPECT_EQ(m_file.bytes(), image);
        }
    }
}

TEST_F(AddPlayer, RenamingNeverAsksAndMovesTheEntry)
{
    load(rec("DURAND Anne") + rec("ABEL Luc") + rec("ZOLA Emile") + rec("MARTIN Paul"));
    // Record 3 takes the surname of record 1, which would raise the question for a new player. A
    // rename keeps the record number and the count, and moves only the index entry.
    add("DURAND ANNIE", 3);
    add("mr zorro diego", 2);
    EXPECT_TRUE(m_dialogs.questions.empty());
    EXPECT_EQ(state::fichierjoueurs.nbjoueurs, 4);
    EXPECT_EQ(indexNames(m_file.bytes()),
              (std::vector<std::string>{"DURAND Anne", "DURAND Annie", "MARTIN Paul", "ZORRO Diego"}));
    EXPECT_EQ(m_file.bytes().substr(32, 32), rec("ZORRO Diego", "   NC  ", 8224, ' ', 'r', ' '));
}

TEST_F(AddPlayer, ReusesTheFirstFreeRecord)
{
    std::string image;
    for (int i = 1; i <= 400; ++i) {
        char name[20];
        std::snprintf(name, sizeof name, "BRUN %03d", i);
        image += rec(i == 17 || i == 30 ? deleted19 + std::string(7, ' ') : std::string(name), "1234567", 8224,
                     static_cast<char>(25), 'r', 'N');
    }
    load(image);
    add("CARON LEA");
    EXPECT_EQ(state::joueurcourant.numjoueur, 17);
    EXPECT_EQ(state::fichierjoueurs.nbjoueurs, 400);
    EXPECT_EQ(state::fichierjoueurs.marquesjoueurs(17), 0);
    EXPECT_EQ(state::fichierjoueurs.marquesjoueurs(30), 1000);
    // 398 BRUN names remain, so the new name comes 399th and the record still free, 30, last.
    // Deleted names are made of byte 183, which sorts after the unaccented letters.
    const std::vector<std::string> names = indexNames(m_file.bytes());
    EXPECT_EQ(names[397], "BRUN 400");
    EXPECT_EQ(names[398], "CARON Lea");
    EXPECT_EQ(names[399], deleted19);
    // The reused record keeps what the deletion left but the name and civility.
    EXPECT_EQ(m_file.bytes().substr(16 * 32, 32), rec("CARON Lea", "1234567", 8224, static_cast<char>(25), ' ', 'N'));
}

TEST_F(AddPlayer, NameAfterAFreeRecordKeepsTheIndexWhole)
{
    // The accented name sorts after the deleted name, and so does the new one.
    load(rec("ABEL Luc") + rec(deleted19) + rec("\xC9MILE Jean"));
    // Taking the reused entry out of second place moves the following name up, so the new one
    // belongs in third place, counted after that removal.
    add("\xC9RIC Paul");
    EXPECT_EQ(state::joueurcourant.numjoueur, 2);
    EXPECT_EQ(indexNames(m_file.bytes()), (std::vector<std::string>{"ABEL Luc", "\xC9MILE Jean", "\xC9RIC Paul"}));
}

TEST_F(AddPlayer, FullFileIsRefusedBeforeWriting)
{
    std::string image;
    for (int i = 1; i <= 3000; ++i) {
        char name[20];
        std::snprintf(name, sizeof name, "BRUN %04d", i);
        image += rec(name);
    }
    // All 3000 records are in use and none is marked free, so there is nothing to reuse and a
    // 3001st is refused.
    load(image);
    add("ZOLA EMILE");
    EXPECT_EQ(state::joueurcourant.numjoueur, 0);
    EXPECT_EQ(state::fichierjoueurs.nbjoueurs, 3000);
    EXPECT_EQ(m_file.bytes(), image);
    ASSERT_EQ(m_dialogs.messages.size(), 1u);
}
