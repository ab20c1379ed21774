/*
 * Feeds printed ranking lines to exportRanking and checks the three things it derives from them:
 * colon-separated ranking and licence records, the list of classed pairs, and phone messages. The
 * input lines are built with the printout's own rankingLine, so writer and reader are tested
 * against the same columns. inputOf adds what the spool does not carry: licences in line order, a
 * phone lookup by club number and the size of the field.
 */
#include "scoring/output/rankingexport.h"

#include "scoring/output/rankingline.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A ranking line as the printout writes it with club numbers.
std::string line(int rank, double value, int club1, const char* name1, int club2, const char* name2, int points,
                 int pair, const char* direction, int section = 1)
{
    // Pads the name to the 19 columns of a player block; a longer name would make the count wrap
    // around. The licence is the same for everybody, so the distinct licences in the output can
    // only come from the input's own list.
    auto info = [](const char* name) {
        principal::PlayerInfo p;
        p.nomjoueur = name + std::string(19 - std::string(name).size(), ' ');
        p.numlicence = "1234567";
        return p;
    };
    principal::RankingEntry e;
    e.rank = rank;
    e.value = value;
    e.firstBlock = principal::playerBlock(club1, info(name1), true);
    e.secondBlock = principal::playerBlock(club2, info(name2), true);
    e.points = points;
    e.pair = pair;
    e.direction = direction;
    e.section = section;
    return principal::rankingLine(e, principal::LineStyle{});
}

frequence::ExportInput inputOf(std::vector<std::string> lines, std::map<int, std::string> phones = {})
{
    frequence::ExportInput in;
    in.spoolLines = std::move(lines);
    // Used up in the order of the ranking lines, two for a pair and one for an individual,
    // whatever the club numbers are.
    in.licences = {"0000001", "0000002", "0000003", "0000004"};
    // The map is captured by value because the lookup is called after inputOf has returned. A club
    // number without a phone gives ten blanks, and no message is expected for it.
    in.mobile = [phones](int club) {
        const auto found = phones.find(club);
        return found == phones.end() ? std::string(10, ' ') : found->second;
    };
    // The two counts differ on purpose: a message that reads "SUR 13" was counted with the
    // North-South field, "SUR 12" with the East-West one.
    in.decalagens = 13;
    in.decalageeo = 12;
    in.base = "123A15";
    return in;
}

TEST(RankingExport, RankingAndLicenceFilesHaveOneRecordPerRankingLine)
{
    // Text ahead of the ranking is skipped, and the first other line after it ends the reading.
    // The line of rank 3 below the grid is therefore not exported.
    const frequence::RankingExport out = frequence::exportRanking(inputOf({
        "RESULTATS DU 07/03/2004",
        line(2, 55.23, 12, "DUPONT:JEAN", 40, "MARTIN", 12, 7, "NS"),
        line(1, 100.00, 3, "DURAND", 4, "PETIT", 30, 5, "EO"),
        "  the summary grid starts here",
        line(3, -12.00, 5, "ROUX", 6, "BLANC", 0, 2, "NS"),
    }));
    ASSERT_EQ(out.rankingLines.size(), 3u);
    EXPECT_EQ(out.rankingLines[0], "123A15::");
    // The colon separates fields, so the one in the name becomes a blank before the name is cut to
    // ten characters. "1N07" is the section, the first letter of the direction and the pair. The
    // last field is the place in the export, 1 here although the printed rank is 2.
    EXPECT_EQ(out.rankingLines[1], "DUPONT JEA:MARTIN    :3:55.23:12:1N07:1");
    EXPECT_EQ(out.rankingLines[2], "DURAND    :PETIT     :3:100.00:30:1E05:2");
    EXPECT_EQ(out.licenceLines, (std::vector<std::string>{"123A15::", "0000001:0000002", "0000003:0000004"}));
    ASSERT_EQ(out.classed.size(), 2u);
    EXPECT_EQ(out.classed[0].pair, 7);
    // East-West pairs carry a negative number in the classed list, which keeps pair 5 of one
    // direction apart from pair 5 of the other.
    EXPECT_EQ(out.classed[1].pair, -5);
    EXPECT_EQ(out.classed[1].section, 1);
}

TEST(RankingExport, AnIndividualNamesEachPlayerWithHisOwnLicence)
{
    auto individualLine = [](int rank, double value, int club, const char* name, int seat, const char* direction) {
        principal::PlayerInfo p;
        p.nomjoueur = name + std::string(19 - std::string(name).size(), ' ');
        p.numlicence = "1234567";
        principal::RankingEntry e;
        e.rank = rank;
        e.value = value;
        e.firstBlock = principal::playerBlock(club, p, true);
        e.points = 10;
        e.pair = seat;
        e.direction = direction;
        e.section = 1;
        principal::LineStyle style;
        style.individual = true;
        return principal::rankingLine(e, style);
    };
    // Club 40 alone has a phone, so a single message is expected, and it has to name the second
    // player.
    frequence::ExportInput in
        = inputOf({individualLine(1, 61.5, 12, "DUPONT", 3, " N"), individualLine(2, 55.0, 40, "MARTIN", 1, " E")},
                  {{40, "0612345678"}});
    in.individual = true;
    const frequence::RankingExport out = frequence::exportRanking(in);
    ASSERT_EQ(out.rankingLines.size(), 3u);
    // An individual's direction is written " N", with the blank first, so the place of the
    // direction letter is blank in "1 03". The second name is ten blanks, and the licence record
    // ends at its colon.
    EXPECT_EQ(out.rankingLines[1], "DUPONT    :          :3:61.50:10:1 03:1");
    EXPECT_EQ(out.rankingLines[2], "MARTIN    :          :3:55.00:10:1 01:2");
    EXPECT_EQ(out.licenceLines, (std::vector<std::string>{"123A15::", "0000001:", "0000002:"}));
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_NE(out.messages[0].text.find("MARTIN"), std::string::npos);
}

TEST(RankingExport, NegativeResultsAndFourDigitPointsAreExportedWhole)
{
    // Zero points are printed as blanks and come out as an empty field, "-12.00::1N02", while 4983
    // goes beyond the usual three columns and must keep its last digit.
    const frequence::RankingExport out = frequence::exportRanking(inputOf(
        {line(3, -12.00, 5, "ROUX", 6, "BLANC", 0, 2, "NS"), line(1, 68.20, 7, "DURAND", 8, "PETIT", 4983, 3, "NS")}));
    ASSERT_EQ(out.rankingLines.size(), 3u);
    EXPECT_EQ(out.rankingLines[1], "ROUX      :BLANC     :3:-12.00::1N02:1");
    EXPECT_EQ(out.rankingLines[2], "DURAND    :PETIT     :3:68.20:4983:1N03:2");
}

// A merge of more than nine sections: the section's two digits go into the
// ".cla" line and the ranking list whole (they were cut to the first one).
TEST(RankingExport, SectionsOfTwoDigitsAndZeroTotalsAreExportedWhole)
{
    const frequence::RankingExport out = frequence::exportRanking(
        inputOf({line(1, 58.00, 5, "ROUX", 6, "BLANC", 1619, 4, "EO", 22),
                 line(5, -7.105427357601002e-15, 7, "DURAND", 8, "PETIT", 12, 3, "NS", 12)}));
    ASSERT_EQ(out.rankingLines.size(), 3u);
    // Section 22, East-West, pair 4 gives "22E04" and -4 in the classed list. The second line
    // holds a tiny negative total, which must come out as 0.00, and ends in 2 for its place
    // although its rank is 5.
    EXPECT_EQ(out.rankingLines[1], "ROUX      :BLANC     :3:58.00:1619:22E04:1");
    EXPECT_EQ(out.rankingLines[2], "DURAND    :PETIT     :3:0.00:12:12N03:2");
    ASSERT_EQ(out.classed.size(), 2u);
    EXPECT_EQ(out.classed[0].section, 22);
    EXPECT_EQ(out.classed[0].pair, -4);
    EXPECT_EQ(out.classed[1].section, 12);
}

TEST(RankingExport, MessagesGoToMobileNumbersStartingWith06)
{
    // Of the four players, club 4 has a number starting with 01 and club 12 has none, which leaves
    // a message for club 3 and one for club 40.
    const frequence::RankingExport out = frequence::exportRanking(inputOf(
        {line(1, 61.00, 3, "DURAND", 4, "PETIT", 30, 5, "EO"), line(2, 55.23, 12, "DUPONT", 40, "MARTIN", 12, 7, "NS")},
        {{3, "0612345678"}, {4, "0145678901"}, {40, "0698765432"}}));
    ASSERT_EQ(out.messages.size(), 2u);
    // Rank 1 takes "ier", rank 2 "iem". The message names the one player who owns the phone, not
    // the pair.
    EXPECT_EQ(out.messages[0].text, " 1ier SUR 12 * DURAND     * 61.00 * 30PE");
    EXPECT_EQ(out.messages[0].phone, "0612345678");
    EXPECT_EQ(out.messages[1].text, " 2iem SUR 13 * MARTIN     * 55.23 * 12PE");
}

TEST(RankingExport, HowellCountsEveryPairOfTheField)
{
    frequence::ExportInput in
        = inputOf({line(2, 55.23, 12, "DUPONT", 40, "MARTIN", 12, 7, "NS")}, {{12, "0611111111"}});
    // In a Howell the field is twice decalagens, 2 * 13 = 26. Adding the two directions would give
    // 25.
    in.howell = true;
    const frequence::RankingExport out = frequence::exportRanking(in);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].text, " 2iem SUR 26 * DUPONT     * 55.23 * 12PE");
}

} // namespace
