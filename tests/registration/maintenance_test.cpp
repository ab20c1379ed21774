/*
 * Checks the upkeep of the club's player data on small hand-built images: rewriting player numbers
 * in expert files, deleting marked players, and refreshing club records from the national file.
 * The walk tests hand walkExpertFile a byte image and a mark table directly, while the fixtures go
 * through the shared state and record stores that suppjoueurs, majidv and majexpe work on. In the
 * mark table, 500 stands for a player due for deletion and 1000 for a record already deleted. Each
 * fixture test therefore fills state and stores first, makes the call, then compares the resulting
 * bytes and tables.
 */
#include "core/players/addressfile.h"
#include "registration/expertrows.h"
#include "registration/playerindex.h"
#include "registration/strengthupdate.h"

#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"
#include "tests/registration/expertimage.h"
#include "tests/registration/playertesting.h"

#include <gtest/gtest.h>

using namespace testing_players;

namespace {

// Odd-year cell at byte 1, even-year cell at byte 241, a reset cell at byte 5.
ExpertImage sampleFile()
{
    ExpertImage image(20);
    // Its header counts one pair, yet four players were written: all are walked.
    image.cell(0, "OKOK", 1, {12, 57, 3, 12});
    // Player 8 appears in this cell alone, so an expectation on 8 shows that the even-year cell
    // was reached as well.
    image.cell(240, "OKOK", 1, {57, 8});
    // Holds the same two numbers as the live cells, so a walk that rewrote reset cells would
    // change them and be noticed.
    image.cell(4, "RAZ0", 1, {12, 57});
    return image;
}

} // namespace

// Permuter exchanges the two numbers, so 12, 57, 3, 12 becomes 57, 12, 3, 57. Report only turns 12
// into 57 and keeps an existing 57, which gives 57, 57, 3, 57.
TEST(walkExpertFile, PermuteAndReportRewriteClubNumbers)
{
    struct Row
    {
        const char* name;
        maintfi::ExpertAction action;
        std::vector<int> oddYear;
        std::vector<int> evenYear;
    };
    const Row rows[] = {
        {"permuter 12 and 57", maintfi::ExpertAction::Permuter, {57, 12, 3, 57}, {12, 8}},
        {"report 12 to 57", maintfi::ExpertAction::Report, {57, 57, 3, 57}, {57, 8}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ExpertImage image = sampleFile();
        platform::basic::Array1<int> marks(3000);
        marks(12) = 500;
        // The walk returns true for the two rewriting actions and false for Sup2ans, which leaves
        // the bytes as they were. The 100 is the highest player number accepted.
        EXPECT_TRUE(maintfi::walkExpertFile(image.bytes, row.action, 57, 12, 100, marks));
        // The fifth number read, 12345, lies after the four players written and above the limit of
        // 100, so it must come through unchanged.
        EXPECT_EQ(image.numbers(0, 5),
                  (std::vector<int>{row.oddYear[0], row.oddYear[1], row.oddYear[2], row.oddYear[3], 12345}));
        EXPECT_EQ(image.numbers(240, 3), (std::vector<int>{row.evenYear[0], row.evenYear[1], 12345}));
        EXPECT_EQ(image.numbers(4, 2), (std::vector<int>{12, 57}));
        // Player 12 was met and rewritten, yet its mark stays: clearing marks belongs to Sup2ans
        // alone among the actions tested here.
        EXPECT_EQ(marks(12), 500);
    }
}

// Players 3, 12 and 57 occur in the live cells and lose their 500. Player 20 occurs nowhere and
// keeps it, so it remains due for deletion.
TEST(walkExpertFile, Sup2ansClearsDeletionMarksOfPlayersMet)
{
    ExpertImage image = sampleFile();
    const std::string before = image.bytes;
    platform::basic::Array1<int> marks(3000);
    for (int n : {3, 12, 20, 57}) {
        marks(n) = 500;
    }
    // Player 8 is met too, but 1000 is not a pending deletion and must survive the walk.
    marks(8) = 1000;
    EXPECT_FALSE(maintfi::walkExpertFile(image.bytes, maintfi::ExpertAction::Sup2ans, 0, 0, 100, marks));
    EXPECT_EQ(image.bytes, before);
    EXPECT_EQ(marks(3) + marks(12) + marks(57), 0);
    EXPECT_EQ(marks(20), 500);
    EXPECT_EQ(marks(8), 1000);
}

// The first two 12s become 57, then 400 exceeds the limit of 100 and ends the walk, so the 12
// behind it is left alone.
TEST(walkExpertFile, StopsAtNumbersOutsideTheFile)
{
    ExpertImage image(12);
    image.cell(0, "OKOK", 3, {12, 12, 400, 12}); // 400 lies past nbjoueurs: the end of the rows
    platform::basic::Array1<int> marks(3000);
    maintfi::walkExpertFile(image.bytes, maintfi::ExpertAction::Report, 57, 12, 100, marks);
    EXPECT_EQ(image.numbers(0, 4), (std::vector<int>{57, 57, 400, 12}));
}

namespace {

// In a folder of its own: the deletion opens the address file on disk.
class Maintenance : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetRegistration();
        // The deletion journals the club's files by their names.
        state::fichierjoueurs.codeclub = "007";
        // The stores are handed over by address. Tests later assign new contents to the same
        // members, so these pointers stay valid without a second call.
        lesfichiers::useFichejoueur(&m_file);
        lesfichiers::useFichenationale(&m_national);
        maintfi::useFicheadresse(&m_addresses);
        lesfichiers::usePlayerDialogs(&m_dialogs);
    }
    void TearDown() override
    {
        // The stores and dialogs are members of the fixture and die with it, so the global
        // pointers are cleared before that.
        lesfichiers::useFichejoueur(nullptr);
        lesfichiers::useFichenationale(nullptr);
        maintfi::useFicheadresse(nullptr);
        lesfichiers::usePlayerDialogs(nullptr);
        TempFolder::TearDown();
    }

    // Sets the player count and the sorted index together: position k, counted from 1, receives
    // the record number order[k - 1].
    void setIndex(const std::vector<int>& order)
    {
        state::fichierjoueurs.nbjoueurs = static_cast<int>(order.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            state::fichierjoueurs.indexalpha(static_cast<long>(k + 1)) = order[k];
        }
    }

    lesfichiers::MemoryRecordStore m_file;
    lesfichiers::MemoryRecordStore m_national;
    lesfichiers::MemoryRecordStore m_addresses;
    ScriptedDialogs m_dialogs;
};

// One national record: the person of the licence list, then a blank second person.
std::string nat(const std::string& name, const std::string& licence, char letter, int strength)
{
    std::string out = name;
    out.resize(19, ' ');
    // Name 19, licence 7, letter 1 and strength 1 make 28 bytes for one person; the 28 blanks fill
    // the second half of a 56-byte record. The licence must be passed with exactly 7 characters to
    // keep this layout.
    return out + licence + letter + static_cast<char>(strength) + std::string(28, ' ');
}

} // namespace

// Records 1 and 3 are marked and record 2 is not, so the unmarked neighbour shows that only marked
// entries are touched in the player file, address file and tables.
TEST_F(Maintenance, SuppjoueursDeletesMarkedPlayers)
{
    m_file = lesfichiers::MemoryRecordStore(rec("MARTIN Paul", "1234567", 2, 'A', 'r', 'N')
                                            + rec("ABEL Luc", "7654321", 1, 'B', 'r', 'O')
                                            + rec("ZOLA Emile", "1111111", 3, 'C', 'r', 'O'));
    const std::string address(88, 'x');
    m_addresses = lesfichiers::MemoryRecordStore(address + address + address);
    setIndex({2, 1, 3});
    state::fichierjoueurs.tablelicences(1) = 1234567;
    state::fichierjoueurs.tablelicences(3) = 1111111;
    state::fichierjoueurs.marquesjoueurs(1) = 500;
    state::fichierjoueurs.marquesjoueurs(3) = 500;

    maintfi::suppjoueurs();

    const std::string deleted19(19, static_cast<char>(183));
    // A deleted record keeps its place, so the numbers of later records do not shift. Its name
    // becomes 19 bytes of value 183 and its licence and strength are emptied, while the index
    // field and the final flag stay.
    EXPECT_EQ(m_file.bytes(),
              rec(deleted19, "", 2, '\0', ' ', 'N') + rec("ABEL Luc", "7654321", 1, 'B', 'r', 'O')
                  + rec(deleted19, "", 3, '\0', ' ', 'O'));
    EXPECT_EQ(m_addresses.bytes(), std::string(88, ' ') + address + std::string(88, ' '));
    // The index starts as 2, 1, 3. Moving record 1 to the end gives 2, 3, 1, then moving record 3
    // gives 2, 1, 3 again.
    EXPECT_EQ(state::fichierjoueurs.indexalpha(1), 2);
    // Each deleted entry went to the end in turn: 1, then 3.
    EXPECT_EQ(state::fichierjoueurs.indexalpha(2), 1);
    EXPECT_EQ(state::fichierjoueurs.indexalpha(3), 3);
    EXPECT_EQ(state::fichierjoueurs.marquesjoueurs(1), 1000);
    EXPECT_EQ(state::fichierjoueurs.marquesjoueurs(3), 1000);
    EXPECT_EQ(state::fichierjoueurs.tablelicences(1) + state::fichierjoueurs.tablelicences(3), 0);
}

// A club player whose licence is in the national file takes its name and strength and the flag N.
// One without a match gets the flag O, and a strength below 20 is raised to 20.
TEST_F(Maintenance, MajidvTakesNationalValuesAndRaisesLowIndexes)
{
    m_national
        = lesfichiers::MemoryRecordStore(nat("ALBERT Jean", "0100001", 'r', 25) + nat("BLANC Marie", "0200002", 'e', 12)
                                         + nat("CLAUDE Luc", "0300003", 'r', 40));
    state::fichierjoueurs.nbfic = 3;
    m_file = lesfichiers::MemoryRecordStore(
        rec("DUPONT Pierre", "   NC  ", 6, 15, 'r', ' ') + rec("BLANC M", "0200002", 3, 30, 'e', 'O')
        + rec("ZED Paul", "0150000", 5, 35, 'r', 'N') + rec("ALBERT J", "0100001", 1, 22, 'r', ' ')
        + rec("CLAUDE", "0300003", 2, 18, 'r', ' ') + rec("OMEGA Eve", "0400000", 4, 19, 'e', ' '));
    // By ascending licence, the player without licence last.
    setIndex({4, 3, 2, 5, 6, 1});

    maintfi::majidv();

    // BLANC takes the national 12 and is not raised, since the floor of 20 applies to unmatched
    // players: DUPONT goes from 15 to 20, OMEGA from 19 to 20, and ZED stays at 35. Licence
    // 0150000 falls between two national ones and 0400000 after the last, so both kinds of miss
    // are covered.
    EXPECT_EQ(m_file.bytes(),
              rec("DUPONT Pierre", "   NC  ", 6, 20, 'r', 'O') + rec("BLANC Marie", "0200002", 3, 12, 'e', 'N')
                  + rec("ZED Paul", "0150000", 5, 35, 'r', 'O') + rec("ALBERT Jean", "0100001", 1, 25, 'r', 'N')
                  + rec("CLAUDE Luc", "0300003", 2, 40, 'r', 'N') + rec("OMEGA Eve", "0400000", 4, 20, 'e', 'O'));
}

namespace {

class ExpertFiles : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetRegistration();
        state::fichierjoueurs.nbjoueurs = 100;
    }
};

} // namespace

// The swap of 57 and 12 must reach each existing file of slots 1 to 14, whichever case its name is
// written in; the missing slots in between are no obstacle.
TEST_F(ExpertFiles, MajexpeRewritesEverySlotFileThatExists)
{
    const ExpertImage sample = sampleFile();
    writeRaw("EXPE01", sample.bytes);
    writeRaw("expe14", sample.bytes);
    writeRaw("EXPE15", sample.bytes); // slots above 14 hold no points
    state::echangejoueur.numsource = 57;
    state::echangejoueur.numcible = 12;
    std::string action = "permuter";
    maintfi::majexpe(action);
    for (const char* name : {"EXPE01", "expe14"}) {
        SCOPED_TRACE(name);
        // Serves only to read the file back through numbers(), so its own initial content does not
        // matter.
        ExpertImage image(0);
        image.bytes = readRaw(name);
        EXPECT_EQ(image.numbers(0, 4), (std::vector<int>{57, 12, 3, 57}));
        EXPECT_EQ(image.numbers(240, 2), (std::vector<int>{12, 8}));
    }
    EXPECT_EQ(readRaw("EXPE15"), sample.bytes);
}

// The first run marks the players found in no expert file, and a second run takes those marks away
// again, so the action works as a toggle.
TEST_F(ExpertFiles, Sup2ansTwiceLeavesNoDeletionMark)
{
    writeRaw("EXPE03", sampleFile().bytes);
    state::FichierJoueurs& f = state::fichierjoueurs;
    f.marquesjoueurs(40) = 1000;
    std::string action = "sup2ans";

    maintfi::majexpe(action);
    int marked = 0;
    for (int n = 1; n <= 100; ++n) {
        // The comparison adds 1 for each mark of 500. Of 100 players, 3, 8, 12 and 57 are met and
        // 40 is already at 1000, which leaves 95.
        marked += f.marquesjoueurs(n) == 500;
    }
    // All but the four players met and the free record.
    EXPECT_EQ(marked, 95);
    EXPECT_EQ(f.marquesjoueurs(3) + f.marquesjoueurs(8) + f.marquesjoueurs(12) + f.marquesjoueurs(57), 0);

    maintfi::majexpe(action);
    for (int n = 1; n <= 100; ++n) {
        EXPECT_EQ(f.marquesjoueurs(n), n == 40 ? 1000 : 0) << n;
    }
}
