/*
 * Checks how registered pairs are spread over up to three sections, first on plain vectors, then
 * on session files. The first tests give ranked pairs to balanceSections and compare seats, table
 * counts and the message; another follows raw seats through appendPairs into strengthOrder. The
 * BalancingFiles tests save sections to disk, run equilibrage against a scripted dialog and load
 * the sections again. Date, section and player array are global state shared by these steps, so
 * the helpers set them before they save or load.
 */
#include "registration/balancing.h"

#include "core/session/registrationfiles.h"
#include "tests/registration/sheettesting.h"

#include "platform/ui/messagebox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ui = platform::ui;
using inscriptionm::RegisteredPair;

namespace {

// count pairs whose rank is their reading order: pair i (players 2i - 1 and
// 2i) has strength 1000 - i.
std::vector<RegisteredPair> rankedPairs(int count)
{
    std::vector<RegisteredPair> pairs;
    for (int i = 1; i <= count; ++i) {
        // Strengths fall by one from 999 with no ties, so one seating alone is right for a given
        // count. Pair 3 is players 5 and 6 with strength 997.
        pairs.push_back({2 * i - 1, 2 * i, 1000 - i});
    }
    return pairs;
}

// The ranks seated in one line of a section, tables 1 to 16 (0 for none).
std::vector<int> ranksOf(const inscriptionm::Balance& b, int section, int line)
{
    std::vector<int> ranks;
    const std::vector<int>& slots = b.slots[static_cast<std::size_t>(section)];
    for (int t = 1; t <= 16; ++t) {
        // A table takes four slots counted from 1: North-South in the first two, East-West in the
        // last two. East-West of table 2 therefore starts at slot 4 * 2 - 3 + 2 = 7.
        const int first = slots[static_cast<std::size_t>(4 * t - 3 + 2 * line)];
        // The first player of pair i is number 2i - 1, which leads back to the rank: player 33
        // gives (33 + 1) / 2 = 17.
        ranks.push_back(first == 0 ? 0 : (first + 1) / 2);
    }
    return ranks;
}

TEST(Balancing, SeatsTheRanksOfTheSequencesAndTheExtraPairs)
{
    struct Case
    {
        const char* name;
        int pairs;
        int section;
        std::vector<int> northSouth;
        std::vector<int> eastWest;
        // Indexed by section number, so entry 0 stays 0. A pair without opponents counts as half a
        // table.
        std::array<double, 4> tables;
    };
    // The counts sit at the limits: 20 fills one section evenly, 33 and 34 add one and two pairs
    // to two sections of 8 tables, and 96 is 3 sections of 16 tables with 2 pairs each.
    const Case cases[] = {
        {"20 pairs: one section of 10 tables",
         20,
         1,
         {1, 17, 16, 4, 13, 20, 5, 12, 8, 9, 0, 0, 0, 0, 0, 0},
         {2, 18, 15, 3, 14, 19, 6, 11, 7, 10, 0, 0, 0, 0, 0, 0},
         {0, 10, 0, 0}},
        {"21 pairs: the weakest East-West at table 11",
         21,
         1,
         {1, 17, 16, 4, 13, 20, 5, 12, 8, 9, 0, 0, 0, 0, 0, 0},
         {2, 18, 15, 3, 14, 19, 6, 11, 7, 10, 21, 0, 0, 0, 0, 0},
         {0, 10.5, 0, 0}},
        {"33 pairs, section 1: the extra pair East-West at table 9",
         33,
         1,
         {1, 32, 8, 25, 9, 24, 16, 17, 0, 0, 0, 0, 0, 0, 0, 0},
         {4, 29, 5, 28, 12, 21, 13, 20, 33, 0, 0, 0, 0, 0, 0, 0},
         {0, 8.5, 8, 0}},
        {"33 pairs, section 2: 8 full tables",
         33,
         2,
         {3, 30, 6, 27, 11, 22, 14, 19, 0, 0, 0, 0, 0, 0, 0, 0},
         {2, 31, 7, 26, 10, 23, 15, 18, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 8.5, 8, 0}},
        {"34 pairs: both extra pairs face each other and the count says so",
         34,
         1,
         {1, 32, 8, 25, 9, 24, 16, 17, 33, 0, 0, 0, 0, 0, 0, 0},
         {4, 29, 5, 28, 12, 21, 13, 20, 34, 0, 0, 0, 0, 0, 0, 0},
         {0, 9, 8, 0}},
        {"96 pairs: three full sections",
         96,
         3,
         {5, 53, 44, 92, 8, 89, 41, 56, 17, 65, 32, 80, 20, 77, 29, 68},
         {2, 50, 47, 95, 11, 86, 38, 59, 14, 62, 35, 83, 23, 74, 26, 71},
         {0, 16, 16, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const inscriptionm::Balance b = inscriptionm::balanceSections(rankedPairs(c.pairs));
        EXPECT_EQ(ranksOf(b, c.section, 0), c.northSouth);
        EXPECT_EQ(ranksOf(b, c.section, 1), c.eastWest);
        EXPECT_EQ(b.tables, c.tables);
        // Every pair is seated exactly once, its players side by side.
        std::vector<int> seated;
        for (int s = 1; s <= b.groups; ++s) {
            for (int v : b.slots[static_cast<std::size_t>(s)]) {
                if (v != 0) {
                    seated.push_back(v);
                }
            }
        }
        // Sorting drops the seat order, so one comparison with 1 to 2 * pairs catches a missing
        // player as well as one seated twice.
        std::sort(seated.begin(), seated.end());
        std::vector<int> all(static_cast<std::size_t>(2 * c.pairs));
        for (int i = 0; i < 2 * c.pairs; ++i) {
            all[static_cast<std::size_t>(i)] = i + 1;
        }
        EXPECT_EQ(seated, all);
    }
    // 97 is one pair above the largest case; a count of 0 groups reports that nothing was seated.
    EXPECT_EQ(inscriptionm::balanceSections(rankedPairs(97)).groups, 0);
}

TEST(Balancing, TheMessageGivesTheTablesOfEachSection)
{
    // 33 pairs give 8.5, 8 and 0 tables, so the text shows a half, a whole number and a section
    // left unused.
    const inscriptionm::Balance b = inscriptionm::balanceSections(rankedPairs(33));
    EXPECT_EQ(inscriptionm::balanceMessage(b, "|"),
              "  Nb de table section 1 =  8.5  |  Nb de table section 2 =  8  |  Nb de table section 3 =  0  ||"
              "   APPUYEZ SUR UNE TOUCHE POUR LA SUITE");
}

TEST(Balancing, PairsAreTheTwoSeatsOfALineStrongestFirst)
{
    // Table 1 full; table 2 has only East; table 3 is empty; table 4 has
    // North-South only.
    std::vector<int> slots(105, 0);
    slots[1] = 11, slots[2] = 12, slots[3] = 13, slots[4] = 14;
    slots[7] = 23;
    slots[13] = 41, slots[14] = 42;
    std::vector<RegisteredPair> pairs;
    // The lookup returns the record number itself as the strength, so a pair's strength is the sum
    // of its players' numbers: 11 + 12 = 23 and 13 + 14 = 27. An empty seat adds nothing, which
    // leaves the lone East at 23.
    inscriptionm::appendPairs(
        slots, [](int record) { return record; }, pairs);
    // Lines with no player give no pair. The size is asserted because the checks below index into
    // the vector.
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[0].strength, 23);
    EXPECT_EQ(pairs[2].first, 23);
    EXPECT_EQ(pairs[2].second, 0);
    EXPECT_EQ(pairs[2].strength, 23);

    // Strengths 23, 27, 23, 83: the strongest first; equal ones never swap.
    const std::vector<int> order = inscriptionm::strengthOrder(pairs);
    // Entry 0 is a placeholder and the rest are pair numbers counted from 1: pair 4 (83), pair 2
    // (27), then pairs 1 and 3, both 23, in their original order.
    EXPECT_EQ(order, (std::vector<int>{0, 4, 2, 1, 3}));
}

// The procedure on the session files of the sheet's fixture.
class BalancingFiles : public SheetFixture
{
protected:
    // Saves `pairs` pairs into section s (tables filled from 1, North-South
    // then East-West), from club record `from` on, under `date`.
    void saveSection(int s, int pairs, int from, const std::string& date = "12/03/2024")
    {
        // The date is global, so it is put back to 12/03/2024 after the save; otherwise the
        // balancing would run under the date of the last section saved. calculdate follows each
        // change of the date.
        state::datesseance.dateseance = date;
        divers::calculdate();
        // Nothing of an earlier fill may stay: a section of 10 pairs saved after one of 20 must
        // hold 20 players, not 40.
        state::tableinscrits.inscrits.redim(1000);
        for (int i = 1; i <= 2 * pairs; ++i) {
            state::tableinscrits.inscrits(i) = from + i - 1;
        }
        state::definitionsection.section = std::to_string(s);
        ASSERT_TRUE(lesfichiers::sauveinscrits().ok());
        state::datesseance.dateseance = "12/03/2024";
        divers::calculdate();
    }

    std::vector<int> loadSection(int s)
    {
        // The section number stays set after the call, so the last section loaded remains the
        // current one.
        state::definitionsection.section = std::to_string(s);
        lesfichiers::chargeinscrits();
        std::vector<int> players;
        // 104 seats are 26 tables of 4. Empty seats are skipped, so the size of the result is the
        // number of players seated.
        for (int i = 1; i <= 104; ++i) {
            if (state::tableinscrits.inscrits(i) != 0) {
                players.push_back(state::tableinscrits.inscrits(i));
            }
        }
        return players;
    }

    std::string runBalancing()
    {
        std::string shown;
        // The steps are queued before equilibrage starts, because it returns only once its dialog
        // is answered. The text is read while the dialog is still open, ahead of the Ok.
        script().call([&] { shown = ui::topForm() ? ui::topForm()->dialogText() : ""; });
        script().press(ui::answer::Ok);
        inscriptionm::equilibrage();
        return shown;
    }
};

TEST_F(BalancingFiles, AllTheSectionsReadAreSpreadAndTheOthersEmptied)
{
    // The three saves use club numbers 1-40, 41-60 and 61-70 without overlap, so the spread can be
    // checked as one run of 70 players.
    saveSection(1, 20, 1);
    saveSection(2, 10, 41);
    saveSection(3, 5, 61);
    const std::string shown = runBalancing();
    EXPECT_NE(shown.find("Nb de table section 1 =  8.5"), std::string::npos) << shown;
    std::vector<int> seated = loadSection(1);
    const std::vector<int> second = loadSection(2);
    // 35 pairs: 8 tables each, then one pair East-West in section 1 and two
    // facing each other in section 2.
    EXPECT_NE(shown.find("Nb de table section 2 =  9"), std::string::npos) << shown;
    EXPECT_EQ(seated.size(), 34u);
    EXPECT_EQ(second.size(), 36u);
    seated.insert(seated.end(), second.begin(), second.end());
    std::sort(seated.begin(), seated.end());
    std::vector<int> all(70);
    for (int i = 0; i < 70; ++i) {
        all[static_cast<std::size_t>(i)] = i + 1;
    }
    EXPECT_EQ(seated, all);
    EXPECT_TRUE(loadSection(3).empty()); // its pairs now sit in sections 1 and 2
    EXPECT_EQ(state::definitionsection.section, "3");
}

TEST_F(BalancingFiles, ACellOfAnotherDayStopsTheReading)
{
    saveSection(1, 12, 1);
    // 12/03/1996 falls in the same cell of the same Tuesday file.
    saveSection(2, 6, 101, "12/03/1996");
    saveSection(3, 8, 201);
    // Section 2 holds another date, so only the 12 pairs of section 1 take part and its 24 players
    // come back unchanged in number.
    runBalancing();
    EXPECT_EQ(state::datesseance.dateseance, "12/03/2024");
    EXPECT_EQ(loadSection(1).size(), 24u);
    EXPECT_EQ(loadSection(3).size(), 16u); // not read, so left alone
}

TEST_F(BalancingFiles, MoreThanNinetySixPairsChangeNothing)
{
    // 50 + 47 = 97 pairs, one more than three sections can seat.
    saveSection(1, 50, 1);
    saveSection(2, 47, 101);
    // The whole file is kept as bytes, so a rewrite that changed as little as one seat or date
    // would show.
    const std::string before1
        = platform::files::readWholeFile(lesfichiers::sessionFileName("INS1", state::seance.numseance)).value();
    const std::string shown = runBalancing();
    EXPECT_NE(shown.find("PLUS DE 96 PAIRES"), std::string::npos) << shown;
    EXPECT_EQ(platform::files::readWholeFile(lesfichiers::sessionFileName("INS1", state::seance.numseance)).value(),
              before1);
    EXPECT_EQ(loadSection(2).size(), 94u);
}

} // namespace
