#include "core/players/namelookup.h"
#include "core/players/clubfile.h"
#include "core/players/nationalfile.h"
#include "core/players/playerstate.h"
#include "core/players/recordstore.h"

#include "tests/support/playerrecords.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using lesfichiers::NationalFile;
using testing_players::nationalPerson;

namespace {

// The 25-person national file of tests/fixtures/lookup/fic, read once.
class NationalFixture : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        copyFixture("lookup/fic", "FIC");
        platform::Result<NationalFile> read = lesfichiers::readNationalFile("fic");
        ASSERT_TRUE(read.ok());
        file = std::move(read).value();
    }

    NationalFile file;
};

// A name list that remembers the positions a search looked at.
class WatchedNames : public lesfichiers::NameList
{
public:
    explicit WatchedNames(const lesfichiers::NameList& names)
        : m_names(names)
    {
    }
    int size() const override { return m_names.size(); }
    std::string upperName(int p) const override
    {
        visited.push_back(p);
        return m_names.upperName(p);
    }

    mutable std::vector<int> visited;

private:
    const lesfichiers::NameList& m_names;
};

} // namespace

TEST_F(NationalFixture, ReadsBothListsOfEachRecord)
{
    ASSERT_EQ(file.count(), 25);
    EXPECT_EQ(file.nameInNameOrder(5), "de LA TOUR Henri   ");
    EXPECT_EQ(lesfichiers::decodeNationalRecord(file.record(5)).second.licence, "0998875");
    EXPECT_EQ(file.licenceInLicenceOrder(1), "0000125");
    EXPECT_EQ(file.licenceInLicenceOrder(25), "9999999");
    EXPECT_EQ(lesfichiers::decodeNationalRecord(file.record(25)).second.name, "ZIMMER Franck      ");
    EXPECT_TRUE(file.record(0).empty());
    EXPECT_TRUE(file.nameInNameOrder(26).empty());
}

// A record as the federation writes it, byte by byte: every reader of the
// national file finds each field of both persons at its bytes.
TEST(NationalFile, EveryReaderFindsEachFieldAtItsBytes)
{
    const std::string record = std::string("DUPONT Marie       ") // bytes 1-19: name in licence order
        + "0712345"                                               // 20-26: licence
        + "e"                                                     // 27: civility letter
        + "\x1e"                                                  // 28: strength index 30
        + "ZOLA Emile         "                                   // 29-47: name in name order
        + "0000042"                                               // 48-54: licence
        + "r"                                                     // 55: civility letter
        + "\x0c";                                                 // 56: strength index 12
    ASSERT_EQ(record.size(), 56u);

    const auto [byLicence, byName] = lesfichiers::decodeNationalRecord(record);
    EXPECT_EQ(byLicence.name, "DUPONT Marie       ");
    EXPECT_EQ(byLicence.licence, "0712345");
    EXPECT_EQ(byLicence.civilityLetter, 'e');
    EXPECT_EQ(byLicence.strength, 30);
    EXPECT_EQ(byName.name, "ZOLA Emile         ");
    EXPECT_EQ(byName.licence, "0000042");
    EXPECT_EQ(byName.civilityLetter, 'r');
    EXPECT_EQ(byName.strength, 12);

    // A short record reads as blanks past its end.
    const auto [cut, none] = lesfichiers::decodeNationalRecord(record.substr(0, 30));
    EXPECT_EQ(cut.strength, 30);
    EXPECT_EQ(none.name, "ZO" + std::string(17, ' '));
    EXPECT_EQ(none.civilityLetter, ' ');

    const NationalFile file(std::string(56, ' ') + record);
    EXPECT_EQ(file.licenceInLicenceOrder(2), "0712345");
    EXPECT_EQ(file.nameInNameOrder(2), "ZOLA Emile         ");
    EXPECT_EQ(file.record(2), record);

    sharedstate::resetCore();
    lesfichiers::installNationalFile(file);
    state::recherchenom.premiereligne = 2;
    lesfichiers::fillNationalCandidates();
    EXPECT_EQ(state::recherchenom.candidats(0), "  0 Mr ZOLA Emile          0000042");
    lesfichiers::installNationalFile(NationalFile());
}

TEST(NationalFile, CountsWholeRecordsOnly)
{
    const std::string two = nationalPerson("A", "0000000") + nationalPerson("A", "0000000");
    EXPECT_EQ(NationalFile(two).count(), 1);
    EXPECT_EQ(NationalFile(two + two + "xyz").count(), 2);
    EXPECT_EQ(NationalFile("").count(), 0);
}

TEST_F(NationalFixture, MissingFileIsAnError)
{
    EXPECT_FALSE(lesfichiers::readNationalFile("absent").ok());
}

TEST_F(NationalFixture, FindsEveryLicenceAtItsEntry)
{
    const char* const byLicence[]
        = {"0000125", "0087652", "0123456", "0543216", "0712340", "0909096", "0998875", "1111111", "1231232",
           "1234509", "2222222", "2345678", "3213212", "3333333", "3456789", "4444444", "4564565", "5555555",
           "6546545", "6666666", "7777777", "7897898", "8888888", "9879878", "9999999"};
    for (int entry = 1; entry <= 25; ++entry) {
        SCOPED_TRACE(byLicence[entry - 1]);
        EXPECT_EQ(lesfichiers::findLicenceEntry(file, std::stod(byLicence[entry - 1])), entry);
    }
}

TEST_F(NationalFixture, LicenceAbsentFromTheFileIsNotFound)
{
    struct Row
    {
        const char* name;
        double licence;
    };
    const Row rows[] = {
        {"below the first", 124},
        {"between two entries", 2345679},
        {"above the last", 9999999.5},
        {"zero", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(lesfichiers::findLicenceEntry(file, row.licence), 0);
    }
}

TEST(NationalFile, LicenceSearchReadsTinyFilesFromTheFirstRecord)
{
    const std::string a = nationalPerson("DUPONT Jean", "1234567") + nationalPerson("DUPONT Jean", "1234567");
    const std::string b = nationalPerson("MARTIN Paul", "2345678") + nationalPerson("MARTIN Paul", "2345678");
    EXPECT_EQ(lesfichiers::findLicenceEntry(NationalFile(a), 1234567), 1);
    EXPECT_EQ(lesfichiers::findLicenceEntry(NationalFile(a + b), 1234567), 1);
    EXPECT_EQ(lesfichiers::findLicenceEntry(NationalFile(a + b), 2345678), 2);
    EXPECT_EQ(lesfichiers::findLicenceEntry(NationalFile(""), 1234567), 0);
}

TEST_F(NationalFixture, NamePositionIsTheFirstNameAfterTheKey)
{
    struct Row
    {
        const char* name;
        const char* typed;
        int position;
    };
    const Row rows[] = {
        {"empty key", "", 1},
        {"before every name", "A", 1},
        {"prefix", "dup", 7},
        {"leading blanks dropped", "   Dup", 7},
        {"given name typed", "DUPONT JEANN", 8},
        {"particle upper-cased", "de la", 5},
        {"whole padded name passed over", "MOREL ALAIN        ", 19},
        {"trailing blank kept", "ROUX ", 21},
        {"between two names", "ROUY", 22},
        {"after every name", "ZZZ", 26},
    };
    const lesfichiers::NationalNameList names(file);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(lesfichiers::namePosition(names, lesfichiers::searchKey(row.typed)), row.position);
    }
}

TEST_F(NationalFixture, KeyAfterEveryNameHalvesThreeTimesThenScansFromTwo)
{
    const lesfichiers::NationalNameList names(file);
    const WatchedNames watched(names);
    EXPECT_EQ(lesfichiers::namePosition(watched, "ZZZ"), 26);
    std::vector<int> expected = {13, 19, 22};
    for (int p = 2; p <= 25; ++p) {
        expected.push_back(p);
    }
    EXPECT_EQ(watched.visited, expected);
}

TEST(NamePosition, EmptyAndSingleLists)
{
    const std::string one = nationalPerson("X", "0") + nationalPerson("MARTIN Paul", "2345678");
    const NationalFile single(one);
    const NationalFile none("");
    EXPECT_EQ(lesfichiers::namePosition(lesfichiers::NationalNameList(none), "MARTIN"), 1);
    EXPECT_EQ(lesfichiers::namePosition(lesfichiers::NationalNameList(single), "MARTIN"), 1);
    EXPECT_EQ(lesfichiers::namePosition(lesfichiers::NationalNameList(single), "MAS"), 2);
}

TEST(CandidateLine, LaysOutDigitCivilityNameAndLicence)
{
    EXPECT_EQ(lesfichiers::candidateLine(3, "Mr", "DUPONT Jean        ", "2345678"),
              "  3 Mr DUPONT Jean         2345678");
    EXPECT_EQ(lesfichiers::candidateLine(0, "M ", "LONGUENOM Jean-Christophe", "   NC  "),
              "  0 M  LONGUENOM Jean-Chri    NC  ");
    EXPECT_EQ(lesfichiers::candidateLine(9, "M", "", ""), "  9 M  " + std::string(19, ' ') + " " + std::string(7, ' '));
}

namespace {

// The 25 persons of the fixture as a club file, stored in reverse name order
// (record 26 - p holds the person at name position p) so that the index
// differs from the record order. Entries of the index past the last record
// hold stale numbers, as after a deletion.
class ClubFixture : public NationalFixture
{
protected:
    void SetUp() override
    {
        NationalFixture::SetUp();
        sharedstate::resetCore();
        std::string image(25 * 32, ' ');
        for (int p = 1; p <= 25; ++p) {
            const lesfichiers::NationalPerson person = lesfichiers::decodeNationalRecord(file.record(p)).second;
            std::string record = person.name + person.licence + "  " + person.strength + person.civilityLetter + " N";
            image.replace(static_cast<std::size_t>(25 - p) * 32, 32, record);
            state::fichierjoueurs.indexalpha(p) = 26 - p;
        }
        for (int p = 26; p <= 40; ++p) {
            state::fichierjoueurs.indexalpha(p) = 7;
        }
        state::fichierjoueurs.nbjoueurs = 25;
        store = lesfichiers::MemoryRecordStore(image);
        lesfichiers::useFichejoueur(&store);
        lesfichiers::installNationalFile(file);
    }

    void TearDown() override
    {
        lesfichiers::useFichejoueur(nullptr);
        lesfichiers::installNationalFile(NationalFile());
        lesfichiers::useFichenationale(nullptr);
        NationalFixture::TearDown();
    }

    void search(const std::string& typed)
    {
        state::echangejoueur.saisie = typed;
        lesfichiers::cherchenomfil();
    }

    lesfichiers::MemoryRecordStore store;
};

const std::string blankCandidate0 = "  0 M " + std::string(20, ' ') + std::string(8, ' ');

} // namespace

TEST_F(ClubFixture, DichoSearchesTheFileChosen)
{
    struct Row
    {
        const char* name;
        const char* file;
        const char* typed;
        int offset;
        int premiereligne;
    };
    const Row rows[] = {
        {"club prefix", "fil", "dup", 0, 7},
        {"national prefix", "fic", "dup", 0, 7},
        {"club after every name", "fil", "zzz", 0, 26},
        {"national after every name, scrolled", "fic", "zzz", 2, 28},
        {"empty text, scrolled", "fil", "", 4, 5},
        {"scrolled back", "fil", "dup", -3, 4},
        {"scrolled before the first", "fic", "dup", -10, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        state::recherchenom.fichierchoisi = row.file;
        state::recherchenom.decalageliste = row.offset;
        state::echangejoueur.saisie = row.typed;
        state::joueurcourant.numjoueur = 17;
        lesfichiers::dicho();
        EXPECT_EQ(state::recherchenom.premiereligne, row.premiereligne);
        EXPECT_EQ(state::joueurcourant.numjoueur, 17);
    }
}

TEST_F(ClubFixture, ClubSearchListsTenCandidatesFromTheFirstMatch)
{
    state::joueurcourant.numjoueur = 17;
    search("dupont");
    EXPECT_EQ(state::recherchenom.premiereligne, 7);
    EXPECT_EQ(state::recherchenom.fichechoisie, 0);
    EXPECT_EQ(state::joueurcourant.numjoueur, 17);
    EXPECT_EQ(state::recherchenom.candidats(0), "  0 Mr DUPONT Jean         2345678");
    EXPECT_EQ(state::recherchenom.candidats(1), "  1 Me DUPONT Jeanne       3456789");
    EXPECT_EQ(state::recherchenom.candidats(9), "  9 Mr MARTIN Paul         8888888");
}

TEST_F(ClubFixture, TrailingDigitPicksFromTheListShown)
{
    search("dupont");
    search("dupont 7  ");
    EXPECT_EQ(state::recherchenom.premiereligne, 7);
    EXPECT_EQ(state::recherchenom.fichechoisie, 26 - 14); // name position 14, LAMBERT Yves
    EXPECT_EQ(state::joueurcourant.numjoueur, 0);
    EXPECT_EQ(state::recherchenom.candidats(7), "  7 Mr LAMBERT Yves        6666666");
}

TEST_F(ClubFixture, ListPastTheLastRecordShowsBlankLinesAndPicksNobody)
{
    search("ROUX");
    EXPECT_EQ(state::recherchenom.premiereligne, 21);
    EXPECT_EQ(state::recherchenom.candidats(4), "  4 Mr ZIMMER Franck       0909096");
    EXPECT_EQ(state::recherchenom.candidats(5), "  5 M " + std::string(20, ' ') + std::string(8, ' '));
    search("ROUX9");
    EXPECT_EQ(state::recherchenom.fichechoisie, 0);

    search("zzz");
    EXPECT_EQ(state::recherchenom.premiereligne, 26);
    EXPECT_EQ(state::recherchenom.candidats(0), blankCandidate0);
}

TEST_F(ClubFixture, NationalCandidatesComeFromTheListInNameOrder)
{
    state::recherchenom.premiereligne = 18;
    lesfichiers::fillNationalCandidates();
    EXPECT_EQ(state::recherchenom.candidats(0), "  0 Mr MOREL Alain         0123456");
    EXPECT_EQ(state::recherchenom.candidats(7), "  7 Mr ZIMMER Franck       0909096");
    EXPECT_EQ(state::recherchenom.candidats(8), "  8 M " + std::string(20, ' ') + std::string(8, ' '));
}

TEST_F(ClubFixture, InstalledFileIsWhatTheRecordReaderReads)
{
    EXPECT_EQ(state::fichierjoueurs.nbfic, 25);
    lesfichiers::litfic(5);
    EXPECT_EQ(state::joueurcourant.nomjoueur, "ARNAUD Pierre      "); // 5th licence: 0712340
    EXPECT_EQ(state::joueurcourant.nomjoueur2, "de LA TOUR Henri   ");
    EXPECT_EQ(state::joueurcourant.numlicence2, "0998875");
    EXPECT_EQ(state::joueurcourant.civilite2, "Mr");

    EXPECT_FALSE(lesfichiers::loadNationalFile("absent").ok());
    EXPECT_EQ(state::fichierjoueurs.nbfic, 0);
    ASSERT_TRUE(lesfichiers::loadNationalFile("fic").ok());
    EXPECT_EQ(state::fichierjoueurs.nbfic, 25);

    // 56-byte records, rounded down: a partial record at the end is not one.
    std::ofstream("FIC", std::ios::binary | std::ios::app) << std::string(55, ' ');
    ASSERT_TRUE(lesfichiers::loadNationalFile("fic").ok());
    EXPECT_EQ(state::fichierjoueurs.nbfic, 25);
}
