/*
 * Checks the club's player file, made of 32-byte records numbered from 1, from single-record reads
 * and writes to the repair done on loading. The fixture lends a memory store to the file code; its
 * tests exchange fields through state::joueurcourant and the player count through
 * state::fichierjoueurs. The loadClubFile tests work on plain strings instead and compare the
 * returned image, index and free list. Two orders must agree throughout: indexalpha gives the
 * record at each alphabetical position, and each record stores its own position as its rank.
 */
#include "core/players/clubfile.h"
#include "core/players/playerdialogs.h"
#include "core/players/playerstate.h"

#include "tests/support/keptmessages.h"
#include "tests/support/playerrecords.h"
#include "tests/support/sharedstate.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using lesfichiers::MemoryRecordStore;

using testing_players::rec;

// The mark of a deleted player: the full 19-byte name filled with character 183.
const std::string deleted19(19, static_cast<char>(183));

std::string nameOf(const std::string& image, int record)
{
    // Record numbers start at 1, so record 3 begins at byte 64; the name takes its first 19 bytes.
    return image.substr(static_cast<std::size_t>(record - 1) * 32, 19);
}

// The rank follows the name and the licence (19 + 7 = 26), low byte first: bytes 2 and 1 give 2 +
// 256 = 258. The unsigned casts keep a byte of 128 or more from turning negative and spoiling the
// sum.
int rankOf(const std::string& image, int record)
{
    const std::size_t at = static_cast<std::size_t>(record - 1) * 32 + 26;
    return static_cast<unsigned char>(image[at]) | (static_cast<unsigned char>(image[at + 1]) << 8);
}

// The names of the index in order, trimmed.
std::vector<std::string> namesInOrder(const lesfichiers::ClubFileLoad& load)
{
    std::vector<std::string> names;
    // Entry 0 of the index is a placeholder; positions run from 1 to nbjoueurs.
    for (int i = 1; i <= load.nbjoueurs; ++i) {
        std::string name = nameOf(load.image, load.indexalpha[i]);
        // For an all-blank name the search returns npos, and npos + 1 wraps to 0, so the whole
        // text is erased.
        name.erase(name.find_last_not_of(' ') + 1);
        names.push_back(name);
    }
    return names;
}

// Gives each test a reset shared state and an empty store, which the tests fill by assignment so
// that the installed pointer stays good. TearDown withdraws that pointer before the store is
// destroyed.
class ClubFileState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sharedstate::resetCore();
        lesfichiers::useFichejoueur(&m_file);
    }
    void TearDown() override { lesfichiers::useFichejoueur(nullptr); }

    MemoryRecordStore m_file;
};

} // namespace

TEST_F(ClubFileState, WriterPutsEachFieldAtItsByte)
{
    state::fichierjoueurs.nbjoueurs = 2;
    state::JoueurCourant& j = state::joueurcourant;
    j.numjoueur = 2;
    j.nomjoueur = "MARTIN Paul";
    j.numlicence = "1234567";
    // 258 is 1 x 256 + 2, so swapped bytes would be seen: the record must hold 02 then 01.
    j.rangalpha = 258;
    j.ivjoueur = std::string(1, static_cast<char>(25));
    j.civilite = "Mr";
    j.abonne = "N";
    lesfichiers::ecritjoueur();

    // Writing record 2 to an empty file leaves record 1 as 32 zero bytes. Of the civility only the
    // second letter is stored, "r" for Mr, followed by a blank spare byte and the flag.
    const std::string expected = std::string(32, '\0') + "MARTIN Paul        1234567" + std::string("\x02\x01", 2)
        + static_cast<char>(25) + "r N";
    EXPECT_EQ(m_file.bytes(), expected);

    // Clears what was just written, so the values checked below can only come from the file. The
    // reference j still names the same object.
    state::joueurcourant = state::JoueurCourant();
    j.numjoueur = 2;
    lesfichiers::litjoueur();
    EXPECT_EQ(j.nomjoueur, "MARTIN Paul        ");
    EXPECT_EQ(j.numlicence, "1234567");
    EXPECT_EQ(j.rangalpha, 258);
    EXPECT_EQ(j.ivjoueur[0], 25);
    EXPECT_EQ(j.lettrecivilite, "r");
    EXPECT_EQ(j.civilite, "Mr");
    EXPECT_EQ(j.abonne, "N");
}

// The rank is a 16-bit field: one it cannot hold is told and the record
// stays as it was, never stored wrapped round to another player's rank.
TEST_F(ClubFileState, WriterRefusesARankItsFieldCannotHold)
{
    struct Row
    {
        const char* name;
        int rank;
        bool stored;
    };
    // 32767 is the largest signed 16-bit value. Cut to 16 bits, 65538 would become 2, a believable
    // rank belonging to someone else.
    const Row rows[] = {
        {"LargestRank", 32767, true},
        {"OneAboveTheField", 32768, false},
        {"WouldWrapToRank2", 65536 + 2, false},
    };
    const std::string before = rec("DURAND Anne", "0123456", 1, 'A', 'e', 'O');
    // The club code ends up in the file name of the expected message, fil.007.
    state::fichierjoueurs.codeclub = "007";
    state::fichierjoueurs.nbjoueurs = 1;
    state::JoueurCourant& j = state::joueurcourant;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_file = MemoryRecordStore(before);
        KeptMessages messages;
        lesfichiers::usePlayerDialogs(&messages);
        j.numjoueur = 1;
        // Loads every field from the record first, so that the rank is the only thing the write
        // could change.
        lesfichiers::litjoueur();
        j.rangalpha = row.rank;
        lesfichiers::ecritjoueur();
        // The message keeper lives for one row only and is withdrawn before it goes out of scope.
        lesfichiers::usePlayerDialogs(nullptr);
        if (row.stored) {
            EXPECT_EQ(rankOf(m_file.bytes(), 1), row.rank);
            EXPECT_TRUE(messages.told.empty());
        } else {
            EXPECT_EQ(m_file.bytes(), before);
            EXPECT_EQ(messages.told,
                      std::vector<std::string>{
                          "ERREUR D'ECRITURE DU FICHIER DES JOUEURS : NOMBRE TROP GRAND POUR LE FICHIER : fil.007"});
        }
    }
}

TEST_F(ClubFileState, WriterFitsTextAndReplacesLicenceSeven)
{
    struct Row
    {
        const char* name;
        std::string licence;
        std::string stored;
    };
    // A licence whose value is 7 is replaced by NC after two blanks, whatever its padding; a
    // licence already reading NC keeps its three blanks. Other texts are cut or padded to 7
    // characters.
    const Row rows[] = {
        {"no licence", "   NC  ", "   NC  "},      {"value 7", "7", "  NC   "},
        {"value 7 padded", "  7    ", "  NC   "},  {"long licence cut", "123456789", "1234567"},
        {"short licence padded", "42", "42     "},
    };
    state::JoueurCourant& j = state::joueurcourant;
    j.numjoueur = 1;
    j.nomjoueur = "A NAME LONGER THAN NINETEEN";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        j.numlicence = row.licence;
        lesfichiers::ecritjoueur();
        // The first 26 bytes are the name and the licence; the name is cut after its 19th
        // character, here the blank after THAN.
        EXPECT_EQ(m_file.bytes().substr(0, 26), "A NAME LONGER THAN " + row.stored);
    }
}

TEST_F(ClubFileState, ReaderOutOfRangeBlanksFieldsAndKeepsRankAndCivility)
{
    m_file = MemoryRecordStore(rec("DURAND Anne", "0123456", 1, 'A', 'e', 'O'));
    state::fichierjoueurs.nbjoueurs = 1;
    state::JoueurCourant& j = state::joueurcourant;
    // With one player in the file, 0 and -3 lie below the range and 2 lies just above it.
    for (int number : {0, -3, 2}) {
        SCOPED_TRACE(number);
        j.nomjoueur = "x";
        j.numlicence = "x";
        j.ivjoueur = j.lettrecivilite = j.abonne = "x";
        j.rangalpha = 77;
        j.civilite = "Mx";
        j.numjoueur = number;
        lesfichiers::litjoueur();
        EXPECT_EQ(j.nomjoueur, std::string(19, ' '));
        EXPECT_EQ(j.numlicence, std::string(7, ' '));
        EXPECT_EQ(j.ivjoueur + j.lettrecivilite + j.abonne, "   ");
        // The rank and the full civility keep what they held before the call, unlike the text
        // fields, so a caller cannot take them as read from the record.
        EXPECT_EQ(j.rangalpha, 77);
        EXPECT_EQ(j.civilite, "Mx");
    }
}

namespace {

// Every field of a record, to compare two readings.
std::string fieldsOf(const lesfichiers::PlayerRecord& r)
{
    // The bars mark where the name, licence and rank end, so a character slipping from one to the
    // next cannot give the same text.
    return r.name + "|" + r.licence + "|" + std::to_string(r.rank) + "|" + r.strength + r.civilityLetter + r.spare
        + r.flag;
}

} // namespace

TEST_F(ClubFileState, HeldRecordsReadAsTheFileDoesUntilTheHoldEnds)
{
    // The third record is cut short by the end of the file; the fourth is
    // beyond it, the fifth beyond the player count.
    m_file = MemoryRecordStore(rec("DURAND Anne", "0123456", 1, 'A', 'e', 'O') + rec("MARTIN Paul", "   NC  ", 2)
                               + rec("ZOLA Emile").substr(0, 12));
    state::fichierjoueurs.nbjoueurs = 4;
    std::vector<std::string> direct;
    for (int record = 0; record <= 5; ++record)
        direct.push_back(fieldsOf(lesfichiers::readPlayerRecord(record)));
    {
        // The hold lasts as long as this object. The inner block ends it before the write below,
        // and the readings inside it must match those taken directly, including for numbers
        // outside the file.
        const lesfichiers::HeldPlayerRecords held;
        for (int record = 0; record <= 5; ++record) {
            SCOPED_TRACE(record);
            EXPECT_EQ(fieldsOf(lesfichiers::readPlayerRecord(record)), direct[static_cast<std::size_t>(record)]);
        }
    }
    // A copy surviving the hold would still give DURAND Anne for record 1.
    ASSERT_TRUE(m_file.write(1, rec("ABEL Luc")));
    EXPECT_EQ(lesfichiers::readPlayerRecord(1).name, "ABEL Luc           ");
}

TEST_F(ClubFileState, WriterExtendsTheFileAndIgnoresNumbersBelowOne)
{
    m_file = MemoryRecordStore(rec("DURAND Anne"));
    state::JoueurCourant& j = state::joueurcourant;
    // Number 0 must write nothing: the file stays at one record of 32 bytes.
    j.numjoueur = 0;
    lesfichiers::ecritjoueur();
    EXPECT_EQ(m_file.bytes().size(), 32u);
    // Writing record 3 to a one-record file brings it to 3 x 32 = 96 bytes and leaves record 1 as
    // it was.
    j.numjoueur = 3;
    j.nomjoueur = "ZOLA Emile";
    lesfichiers::ecritjoueur();
    ASSERT_EQ(m_file.bytes().size(), 96u);
    EXPECT_EQ(nameOf(m_file.bytes(), 3), "ZOLA Emile         ");
    EXPECT_EQ(nameOf(m_file.bytes(), 1), "DURAND Anne        ");
}

// The handicap's strength code: the record's strength character, a blank
// for an empty registration slot or a record past the end of the file.
TEST_F(ClubFileState, StrengthCodeIsTheRecordsCharacterOrABlank)
{
    m_file = MemoryRecordStore(rec("DURAND Anne", "0123456", 1, 'A') + rec("MARTIN Paul", "   NC  ", 2, '7'));
    const struct
    {
        int record;
        int code;
    } rows[] = {{1, 'A'}, {2, '7'}, {0, ' '}, {-1, ' '}, {3, ' '}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.record);
        EXPECT_EQ(lesfichiers::strengthCode(row.record), row.code);
    }
}

TEST(loadClubFile, CutsTheFileBackToItsLastPlayer)
{
    struct Row
    {
        const char* name;
        std::string image;
        int nbjoueurs;
        bool shortened;
    };
    const std::string accented = "\xC9TIENNE Marc"; // starts with a capital E acute
    // A record counts as a player when its name starts with a letter, lower case and accented ones
    // included. Blank, digit-led, deleted and zero-filled records are cut only at the end of the
    // file: a blank one before ZOLA keeps its place, so the numbers of later records do not move.
    const Row rows[] = {
        {"blank tail", rec("MARTIN Paul") + rec("") + rec(""), 1, true},
        {"digit-led tail", rec("MARTIN Paul") + rec("12 rue") + rec(" BLANC"), 1, true},
        {"only blanks", rec("") + rec(""), 0, true},
        {"empty file", "", 0, false},
        {"deleted tail", rec("MARTIN Paul") + rec(deleted19), 1, true},
        {"lower-case name counts", rec("MARTIN Paul") + rec("de GAULLE Anne"), 2, false},
        {"accented name counts", rec("MARTIN Paul") + rec(accented), 2, false},
        {"zero-filled tail", rec("MARTIN Paul") + std::string(64, '\0'), 1, true},
        {"blank record inside kept", rec("MARTIN Paul") + rec("") + rec("ZOLA Emile"), 3, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const lesfichiers::ClubFileLoad load = lesfichiers::loadClubFile(row.image);
        EXPECT_EQ(load.nbjoueurs, row.nbjoueurs);
        EXPECT_EQ(load.shortened, row.shortened);
        // The image is cut along with the count, and shortened is set only if something was
        // removed, so not for an empty file.
        EXPECT_EQ(load.image.size(), static_cast<std::size_t>(row.nbjoueurs) * 32);
    }
}

TEST(loadClubFile, BlankNamesBecomeDeletedAndDeletedNamesAreFree)
{
    // The last record is a real player, which keeps the three unusable ones before it from being
    // cut as a tail.
    const std::string image = rec("MARTIN Paul", "1234567") + rec("", "0000042") + rec(deleted19 + "xxxxxxx")
        + rec("9 NOT A NAME") + rec("\xC9TIENNE Marc", "   NC  ");
    const lesfichiers::ClubFileLoad load = lesfichiers::loadClubFile(image);
    ASSERT_EQ(load.nbjoueurs, 5);
    // Covers name and licence together (19 + 7), so the old licence disappears with the name, as
    // for 0000042 in record 2.
    const std::string deleted26(26, static_cast<char>(183));
    EXPECT_EQ(load.image.substr(32, 26), deleted26);
    EXPECT_EQ(load.image.substr(64, 26), deleted26);
    EXPECT_EQ(load.image.substr(96, 26), deleted26);
    EXPECT_EQ(nameOf(load.image, 5), "\xC9TIENNE Marc       ");
    // Only the record that already held the deleted name is free now; the
    // repaired ones become free at the next start.
    EXPECT_EQ(load.freeRecords, std::vector<int>{3});
    // Licences are held as numbers under the record number; deleted records and NC both give 0.
    EXPECT_EQ(load.licences[1], 1234567);
    EXPECT_EQ(load.licences[2], 0);
    EXPECT_EQ(load.licences[5], 0);

    // Loading the repaired image stands for the next start: records 2 and 4 now arrive with the
    // deleted name and join record 3 in the free list.
    const lesfichiers::ClubFileLoad next = lesfichiers::loadClubFile(load.image);
    EXPECT_EQ(next.freeRecords, (std::vector<int>{2, 3, 4}));
}

TEST(loadClubFile, RebuildsOrderedIndexByName)
{
    const std::string image = rec("ZOLA Emile") + rec("DUPONT Jeanne") + rec("yves Marc") + rec("DUPONT Jean")
        + rec("ABEL Luc") + rec("de GAULLE Anne") + rec(deleted19) + rec("YANN Eric");
    const lesfichiers::ClubFileLoad load = lesfichiers::loadClubFile(image);
    EXPECT_TRUE(load.indexRebuilt);
    // Case is ignored, so de GAULLE falls between ABEL and DUPONT, and YANN comes before yves. A
    // name that begins another one comes first (Jean, then Jeanne), and the deleted name sorts
    // after all the letters.
    EXPECT_EQ(namesInOrder(load),
              (std::vector<std::string>{"ABEL Luc", "de GAULLE Anne", "DUPONT Jean", "DUPONT Jeanne", "YANN Eric",
                                        "yves Marc", "ZOLA Emile", deleted19}));
    // The two orders must be inverses: the record found at position i stores i as its rank.
    for (int i = 1; i <= load.nbjoueurs; ++i) {
        EXPECT_EQ(rankOf(load.image, load.indexalpha[i]), i);
    }
}

TEST(loadClubFile, RebuildsOnlyADamagedIndex)
{
    struct Row
    {
        const char* name;
        int ranks[3]; // stored positions of MARTIN, ABEL, DURAND
        bool rebuilt;
    };
    // MARTIN, ABEL and DURAND belong at positions 3, 1 and 2. The damaged rows either put MARTIN
    // before DURAND or do not use each of 1, 2 and 3 exactly once.
    const Row rows[] = {
        {"intact", {3, 1, 2}, false},
        {"one inversion", {2, 1, 3}, true},
        {"a zero entry", {3, 1, 0}, true},
        {"a position twice", {3, 1, 1}, true},
        {"a position past the end", {3, 1, 4}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The spare bytes hold junk: every record is written again all the same.
        std::string image = rec("MARTIN Paul", "   NC  ", row.ranks[0]) + rec("ABEL Luc", "   NC  ", row.ranks[1])
            + rec("DURAND Anne", "   NC  ", row.ranks[2]);
        // Byte 31 of each record, at offsets 30, 30 + 32 and 30 + 64.
        image[30] = image[62] = image[94] = 'X';
        const lesfichiers::ClubFileLoad load = lesfichiers::loadClubFile(image);
        EXPECT_EQ(load.indexRebuilt, row.rebuilt);
        // Position 1 is record 2 (ABEL), position 2 record 3 (DURAND) and position 3 record 1
        // (MARTIN), whether the index was kept or rebuilt.
        EXPECT_EQ(load.indexalpha, (std::vector<int>{0, 2, 3, 1}));
        // Every row ends in the same image, the intact one included, with the junk gone from the
        // spare bytes.
        EXPECT_EQ(load.image,
                  rec("MARTIN Paul", "   NC  ", 3) + rec("ABEL Luc", "   NC  ", 1) + rec("DURAND Anne", "   NC  ", 2));
    }
}

TEST(loadClubFile, LetterGroupsGrowPastEightHundredNames)
{
    // 1500 names in group A-C, in descending order in the file, and a few after.
    std::string image;
    // Zero-padded numbers make text order the same as number order, while the file holds them
    // backwards, so the sort has real work to do.
    for (int i = 1500; i >= 1; --i) {
        char name[20];
        std::snprintf(name, sizeof name, "BRUN %04d", i);
        image += rec(name);
    }
    image += rec("ZOLA Emile") + rec("DURAND Anne");
    const lesfichiers::ClubFileLoad load = lesfichiers::loadClubFile(image);
    ASSERT_EQ(load.nbjoueurs, 1502);
    const std::vector<std::string> names = namesInOrder(load);
    // 1502 different entries mean no record was lost or listed twice; entry 0 is skipped as it is
    // no position.
    EXPECT_EQ(std::set<int>(load.indexalpha.begin() + 1, load.indexalpha.end()).size(), 1502u);
    EXPECT_EQ(names[0], "BRUN 0001");
    EXPECT_EQ(names[1499], "BRUN 1500");
    EXPECT_EQ(names[1500], "DURAND Anne");
    EXPECT_EQ(names[1501], "ZOLA Emile");
}

TEST(letterGroup, GroupsThreeLettersApart)
{
    // A to C is group 1, D to F group 2 and so on: M is the 13th letter, hence group 5. Y and Z
    // share the last group, 9, which also takes accented capitals; a blank, a digit or an empty
    // name falls into group 1.
    const std::pair<const char*, int> rows[] = {
        {"ABEL", 1}, {"CYR", 1},  {"DUPONT", 2},     {"ILE", 3},    {"MARTIN", 5}, {"XAVIER", 8},
        {"YVES", 9}, {"ZOLA", 9}, {"\xC9TIENNE", 9}, {" BLANC", 1}, {"12", 1},     {"", 1},
    };
    for (const auto& [name, group] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(lesfichiers::letterGroup(name), group);
    }
}

TEST_F(ClubFileState, RenumalphaStoresIndexPositions)
{
    // Both records start with rank 9, which is wrong for either, so each rank must really be
    // rewritten.
    m_file = MemoryRecordStore(rec("MARTIN Paul", "0000007", 9) + rec("ABEL Luc", "1234567", 9));
    state::fichierjoueurs.nbjoueurs = 2;
    state::fichierjoueurs.indexalpha(1) = 2;
    state::fichierjoueurs.indexalpha(2) = 1;
    lesfichiers::renumalpha();
    // MARTIN is second in the index and ABEL first, hence ranks 2 and 1. Licence 0000007 also
    // becomes NC, the same replacement as in ecritjoueur.
    EXPECT_EQ(m_file.bytes(), rec("MARTIN Paul", "  NC   ", 2) + rec("ABEL Luc", "1234567", 1));
}

TEST(litfic, SecondPersonLetterStaysInLettreCivilite)
{
    // One national record holds two people of 28 bytes each: name, licence, civility letter, then
    // strength. In the club file the strength comes before the letter.
    const std::string record = std::string("BERNARD Jean       ") + "0712345" + "r" + static_cast<char>(30)
        + "AUBRY Claire       " + "9876543" + "e" + static_cast<char>(12);
    // A blank 56-byte record goes first, so litfic(2) has to find the pair at offset 56.
    MemoryRecordStore national(std::string(56, ' ') + record);
    lesfichiers::useFichenationale(&national);
    state::joueurcourant = state::JoueurCourant();
    lesfichiers::litfic(2);
    lesfichiers::useFichenationale(nullptr);
    const state::JoueurCourant& j = state::joueurcourant;
    EXPECT_EQ(j.nomjoueur, "BERNARD Jean       ");
    EXPECT_EQ(j.numlicence, "0712345");
    EXPECT_EQ(j.civilite, "Mr");
    EXPECT_EQ(j.ivjoueur[0], 30);
    EXPECT_EQ(j.nomjoueur2, "AUBRY Claire       ");
    EXPECT_EQ(j.numlicence2, "9876543");
    EXPECT_EQ(j.civilite2, "Me");
    EXPECT_EQ(j.ivjoueur2[0], 12);
    // Both people pass through this one field; it ends with the second person's letter, although
    // civilite is still Mr for the first.
    EXPECT_EQ(j.lettrecivilite, "e");
}
