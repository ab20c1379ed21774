#include "scoring/output/rankingline.h"
#include "scoring/tv/scrolltv.h"
#include "transfer/results/minifblocks.h"
#include "core/reports/printerdriver.h"

#include "tests/support/sessionscript.h"
#include "tests/support/registrationcell.h"
#include "tests/support/shownbox.h"
#include "tests/support/threesections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace threesections;

// On the results menu: line 1 takes `choice` ("1S", "2S", "3S" one section,
// "2" sections 1 and 2 merged), line 2 "E" shows the ranking, Echap leaves.
std::string computed(const std::string& choice)
{
    return "key Up\ntype " + choice + "\nkey Enter\ntype E\nkey Esc\n";
}

// The rows of the players of one section.
std::map<int, int> rowsOf(const Section& section, const std::map<int, int>& rows)
{
    std::map<int, int> of;
    for (int slot = 1; slot <= 4 * section.pairs; ++slot)
        if (const int player = playerInSlot(section, slot); player > 0 && rows.count(player) == 1)
            of[player] = rows.at(player);
    return of;
}

int playersOf(const Section& section)
{
    return 2 * section.pairs;
}

} // namespace

TEST_F(ThreeSectionsRun, SectionsComputedOneByOneKeepEveryPlayersPoints)
{
    std::map<int, std::map<int, int>> alone; // each section's rows when it was computed
    for (const Section& s : sections) {
        ASSERT_EQ(run(toResults() + computed(std::to_string(s.number) + "S") + "key Esc\nkey Esc\n"), 0);
        const PointsCell expert = expertCell(readFile(data() / "EXPE04"));
        alone[s.number] = rowsOf(s, expert.rows);
        EXPECT_EQ(int(alone[s.number].size()), playersOf(s)) << "section " << s.number;
    }
    const PointsCell expert = expertCell(readFile(data() / "EXPE04"));
    EXPECT_EQ(int(expert.rows.size()), players);
    EXPECT_EQ(expert.pairs, 16 + 14 + 12);
    for (const Section& s : sections)
        EXPECT_EQ(rowsOf(s, expert.rows), alone[s.number]) << "section " << s.number;
    const PointsCell challenge = challengeCell(readFile(data() / "XCH04"));
    EXPECT_EQ(int(challenge.rows.size()), players);
    EXPECT_EQ(challenge.pairs, 16 + 14 + 12);

    // The two Mitchells merged: their rows replaced, the Howell's kept.
    ASSERT_EQ(run(toResults() + computed("2") + "key Esc\nkey Esc\n"), 0);
    const PointsCell merged = expertCell(readFile(data() / "EXPE04"));
    EXPECT_EQ(int(merged.rows.size()), players);
    EXPECT_EQ(merged.pairs, 16 + 14 + 12);
    EXPECT_EQ(rowsOf(sections[2], merged.rows), alone[3]);
    EXPECT_NE(rowsOf(sections[0], merged.rows), alone[1]) << "a merged ranking gives other points";
}

namespace {

// Sections 1 to `count` of 24 pairs (guéridon Mitchell, 12 rounds of 2
// boards: 12 lines a side) defined on 07/03/2004 in the afternoon; only the
// last section has its 288 scores typed, so that its pairs are ranked apart
// from the others, tied at 50 % (the boards never typed are told, and
// ranked all the same).
std::string sectionsOf24Pairs(int count)
{
    static const int legal[] = {7, 8, 9, 11, 12, 13, 14, 15, 17, 18, 19, 21, 23, 24, 26, 27, 34, 36, 38};
    std::string script
        = sessionscript::start("2004-03-07 14:00:00", sessionscript::Boxes::NewClub, sessionscript::MenuLine::Session);
    for (int section = 1; section <= count; ++section) {
        if (section > 1)
            script += "key PgUp\ntype " + std::to_string(section) + "\nkey Enter\n";
        script += "key Down\ntype 24\nkey Down\ntype 12\nkey Down\ntype 2\nkey Down\ntype G\nkey F10\nkey A\n";
        if (section == count)
            for (int score = 0; score < 288; ++score)
                script += "type " + std::to_string(legal[(score * 5 + score / 19) % 19]) + "\nkey Enter\n";
        script += "key F10\nkey Esc\n";
    }
    return script + "key Esc\n";
}

// The options' number of sections (line 14 of the general options), a
// 16-bit integer at byte 276.
void setMaxSections(const std::filesystem::path& options, int sections)
{
    std::ifstream in(options, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    bytes.replace(275, 2, fourteenpairs::int16(sections));
    std::ofstream(options, std::ios::binary) << bytes;
}

// From a later run's start to the results menu of the session.
const std::string toResults = sessionscript::start("2004-03-07 15:00:00", sessionscript::Boxes::NationalFileMissing,
                                                   sessionscript::MenuLine::Session)
    + "key Enter\n";

const std::string mergeOf22 = toResults + "key Up\ntype 22\nkey Enter\ntype E\nyes\nkey Esc\nkey Esc\nkey Esc\n";

} // namespace

TEST_F(ClubRun, AMergeRanksEverySectionTheOptionsAllow)
{
    setMaxSections(data() / "options.007", 30);
    ASSERT_EQ(run(sectionsOf24Pairs(22)), 0);
    ASSERT_TRUE(std::filesystem::exists(data() / "RES2213"));

    // At 30 sections, the 528 pairs of the merge are ranked: section 22's
    // typed scores spread its pairs, none left at 0.00. The options file
    // keeps the mode the club gave it.
    std::filesystem::permissions(data() / "options.007", std::filesystem::perms(0644));
    ASSERT_EQ(run(mergeOf22), 0);
    EXPECT_EQ(std::filesystem::status(data() / "options.007").permissions(), std::filesystem::perms(0644));
    const std::string ranking = readFile(data() / "AFFICH");
    EXPECT_NE(ranking.find("NS S22"), std::string::npos);
    EXPECT_EQ(ranking.find(" 0.00 "), std::string::npos) << "a pair ranked at 0.00";
    EXPECT_NE(readFile(data() / "EXPE13").size(), 0u);

    // At 5 sections, 22 is refused before anything is computed or recorded,
    // and the sections chosen before it stay: not the 2 of its first digit.
    for (const char* file : {"AFFICH", "EXPE13", "XCH13"})
        std::filesystem::remove(data() / file);
    setMaxSections(data() / "options.007", 5);
    ASSERT_EQ(run(toResults + "key Up\ntype 22\nok\nkey Esc\nkey Esc\nkey Esc\n"), 0);
    for (const char* file : {"AFFICH", "EXPE13", "XCH13"})
        EXPECT_FALSE(std::filesystem::exists(data() / file)) << file;
    ASSERT_EQ(run(toResults + "key Up\ntype 22\nok\ntype E\nyes\nkey Esc\nkey Esc\nkey Esc\n"), 0);
    const std::string alone = readFile(data() / "AFFICH");
    EXPECT_NE(alone.find("NS S1 "), std::string::npos) << "section 1 not ranked alone";
    EXPECT_EQ(alone.find("NS S2 "), std::string::npos) << "section 2 merged";
}

namespace {

// The ranking lines of a section in the spool (on screen, one column
// narrower than on paper), and the expert points each prints: the field
// before the pair number and direction.
std::vector<std::string> rankingLinesOf(const std::string& spool, const std::string& section)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < spool.size()) {
        std::size_t end = spool.find('\n', start);
        if (end == std::string::npos)
            end = spool.size();
        std::string line = spool.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string tail = " S" + section + " " + line.substr(line.empty() ? 0 : line.size() - 1);
        if (line.size() > 70 && line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

int printedPoints(const std::string& line)
{
    const std::size_t direction = line.rfind(" S") - 2;
    const std::string field = line.substr(direction - 9, 6);
    const std::size_t first = field.find_first_not_of(' ');
    return first == std::string::npos ? 0 : std::stoi(field.substr(first));
}

} // namespace

// A merge of exactly the options' number of sections (30 of 24 pairs, the
// last one typed and registered): the last allowed section is merged with
// the others, and its best pairs, ranked among 360, earn points of four
// digits, printed as recorded.
TEST_F(ClubRun, AMergeOfTheMostSectionsPrintsFourDigitPointsWhole)
{
    setMaxSections(data() / "options.007", 30);
    std::ofstream(data() / "fil.007", std::ios::binary) << threesections::clubFile();
    // 07/03/2004: the cell of March's first week, section 30's twelve tables
    // seating players 1 to 48.
    std::ofstream(data() / "INS3013", std::ios::binary)
        << registrationcell::image(41, "07/03/2004", [](int slot) { return slot <= 48 ? slot : 0; });
    ASSERT_EQ(run(sectionsOf24Pairs(30)), 0);
    ASSERT_EQ(run(toResults + "key Up\ntype 30\nkey Enter\ntype E\nyes\nkey Esc\nkey Esc\nkey Esc\n"), 0);

    const std::vector<std::string> lines = rankingLinesOf(readFile(data() / "AFFICH"), "30");
    ASSERT_EQ(lines.size(), 24u);
    const PointsCell expert = pointsCell(readFile(data() / "EXPE13"), (3 - 1) * 20 + 240, 480);
    ASSERT_EQ(expert.rows.size(), 48u);
    int best = 0;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(line.size(), 79u);
        // The record number of the line's first player, JOUEURnn.
        const int player = std::stoi(line.substr(line.find("JOUEUR") + 6, 2));
        EXPECT_EQ(printedPoints(line), expert.rows.at(player));
        best = std::max(best, printedPoints(line));
    }
    EXPECT_GE(best, 1000);

    // On the television ("T"), and as the Minitel ranking block would send
    // them, the same points, whole: each record of the display's work file
    // is a ranking line of the spool, in order.
    ASSERT_EQ(run(toResults + "key Up\ntype 30\nkey Enter\ntype T\nyes\nwait 1300\nsnap tv\nkey Esc\n"
                  + "key Esc\nkey Esc\nkey Esc\n"),
              0);
    const std::string spool = readFile(data() / "AFFICH");
    const std::string records = readFile(data() / "affic");
    std::vector<std::string> rankingLines;
    for (const std::string& line : divers::splitLines(spool))
        if (principal::isRankingLine(line))
            rankingLines.push_back(line);
    ASSERT_EQ(records.size(), rankingLines.size() * principal::tvRecordBytes);
    int shownWhole = 0;
    for (std::size_t i = 0; i < rankingLines.size(); ++i) {
        const std::string& line = rankingLines[i];
        const principal::RankingLineFields fields = principal::readRankingLine(line, false);
        if (fields.section != "30")
            continue;
        SCOPED_TRACE(line);
        const int player = std::stoi(line.substr(line.find("JOUEUR") + 6, 2));
        const int points = expert.rows.at(player);
        const std::string digits = points > 0 ? std::to_string(points) : std::string();
        const std::string record = records.substr(i * principal::tvRecordBytes, principal::tvRecordBytes);
        const std::string tail = " " + principal::alignedWhole(digits, 3);
        EXPECT_EQ(record.substr(record.size() - tail.size()), tail) << record;
        EXPECT_EQ(minitel::pairRankingEntry(line).substr(46, 4), principal::alignedWhole(digits, 4));
        shownWhole += digits.size() == 4 ? 1 : 0;
    }
    EXPECT_GT(shownWhole, 0);
}

// Every section the options allow (5), computed one at a time: the last
// allowed section is one of the "other sections" whose rows a computation
// of another keeps. Eight players registered in each (two tables), players
// 8s - 7 to 8s in section s; only section 5's scores typed.
TEST_F(ClubRun, EverySectionTheOptionsAllowKeepsItsRowsWhenAnotherIsComputed)
{
    setMaxSections(data() / "options.007", 5);
    std::ofstream(data() / "fil.007", std::ios::binary) << threesections::clubFile();
    for (int s = 1; s <= 5; ++s)
        std::ofstream(data() / ("INS" + std::to_string(s) + "13"), std::ios::binary)
            << registrationcell::image(41, "07/03/2004", [s](int slot) { return slot <= 8 ? 8 * (s - 1) + slot : 0; });
    ASSERT_EQ(run(sectionsOf24Pairs(5)), 0);
    const auto expert = [this] { return pointsCell(readFile(data() / "EXPE13"), (3 - 1) * 20 + 240, 480); };
    const auto alone = [](const std::string& choice, int printouts) {
        std::string keys = toResults + "key Up\ntype " + choice + "\nkey Enter\ntype E\nyes\nkey Esc\n";
        for (int more = 1; more < printouts; ++more)
            keys += "type E\nyes\nkey Esc\n";
        return keys + "key Esc\nkey Esc\n";
    };

    // Section 5 alone: its players' rows, and its own pairs in the header.
    ASSERT_EQ(run(alone("5S", 1)), 0);
    const PointsCell fifth = expert();
    EXPECT_EQ(fifth.rows.size(), 8u);
    EXPECT_EQ(fifth.rows.begin()->first, 33);
    EXPECT_EQ(fifth.pairs, 24);

    // Section 1 alone keeps section 5's rows and adds its own pairs.
    ASSERT_EQ(run(alone("1S", 1)), 0);
    const PointsCell both = expert();
    EXPECT_EQ(both.rows.size(), 16u);
    for (const auto& [player, points] : fifth.rows)
        EXPECT_EQ(both.rows.count(player) == 1 ? both.rows.at(player) : -1, points) << "player " << player;
    EXPECT_EQ(both.pairs, 48);

    // Shown twice in one run: the rows and the header as after one showing.
    const std::string once = readFile(data() / "EXPE13");
    ASSERT_EQ(run(alone("1S", 2)), 0);
    EXPECT_TRUE(readFile(data() / "EXPE13") == once);
}

// The swap (results menu line 8, "I") is for scores typed on the wrong
// section's sheet: the RES cells change places, the registrations stay, so
// that a director who swapped the names on the registration sheet first
// does not get them swapped back.
TEST_F(ThreeSectionsRun, SwapMovesTheScoresAndLeavesTheRegistrations)
{
    const std::string res1 = readFile(data() / "RES104");
    const std::string res2 = readFile(data() / "RES204");
    const std::string ins1 = readFile(data() / "INS104");
    const std::string ins2 = readFile(data() / "INS204");
    const std::string swap = "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\ntype I\n"
                             "type 1\nkey Down\nkey Down\ntype 2\nkey F10\n";
    ASSERT_EQ(run(toResults() + swap + "key Esc\nkey Esc\n"), 0);
    EXPECT_EQ(readFile(data() / "INS104"), ins1);
    EXPECT_EQ(readFile(data() / "INS204"), ins2);
    EXPECT_EQ(readFile(data() / "RES104"), res2);
    // Section 2's file was the longer: section 1's cell fills its start.
    ASSERT_LT(res1.size(), res2.size());
    EXPECT_EQ(readFile(data() / "RES204").substr(0, res1.size()), res1);
}

// "RAZ saisie" of one section after each was computed alone takes out the
// points of its own players only: the other sections' rows and pairs stay
// in both cells, and the question says so.
TEST_F(ThreeSectionsRun, ResetOfOneSectionKeepsTheOthersPoints)
{
    for (const Section& s : sections)
        ASSERT_EQ(run(toResults() + computed(std::to_string(s.number) + "S") + "key Esc\nkey Esc\n"), 0);
    const PointsCell expert = expertCell(readFile(data() / "EXPE04"));
    const PointsCell challenge = challengeCell(readFile(data() / "XCH04"));
    ASSERT_EQ(int(expert.rows.size()), players);

    ASSERT_EQ(run(fourteenpairs::toDefinition + "key Up\ntype 3\nkey Enter\ntype W9A\nsnap question\nyes\n"
                  + "key Esc\nkey Esc\n"),
              0);
    const std::string question = snap("question");
    EXPECT_NE(question.find("RAZ SAISIE : SEANCE DU 12/03/2024 MARDI SOIR SECTION 3"), std::string::npos) << question;
    EXPECT_NE(shownText(question).find("LES AUTRES SECTIONS GARDENT LES LEURS"), std::string::npos) << question;
    const PointsCell expertAfter = expertCell(readFile(data() / "EXPE04"));
    const PointsCell challengeAfter = challengeCell(readFile(data() / "XCH04"));
    for (const Section& s : {sections[0], sections[1]}) {
        SCOPED_TRACE("section " + std::to_string(s.number));
        EXPECT_EQ(rowsOf(s, expertAfter.rows), rowsOf(s, expert.rows));
        EXPECT_EQ(rowsOf(s, challengeAfter.rows), rowsOf(s, challenge.rows));
    }
    EXPECT_TRUE(rowsOf(sections[2], expertAfter.rows).empty());
    EXPECT_TRUE(rowsOf(sections[2], challengeAfter.rows).empty());
    EXPECT_EQ(expertAfter.pairs, 16 + 14);
    EXPECT_EQ(challengeAfter.pairs, 16 + 14);
}

// "RAZ saisie" of a section typed but never ranked, after the other two
// were ranked one by one: neither cell holds a row of its players, so both
// keep every row and the pair count of the sections ranked.
TEST_F(ThreeSectionsRun, ResetOfASectionNeverRankedKeepsTheOthersRowsAndPairs)
{
    for (const Section& s : {sections[0], sections[2]})
        ASSERT_EQ(run(toResults() + computed(std::to_string(s.number) + "S") + "key Esc\nkey Esc\n"), 0);
    const PointsCell expert = expertCell(readFile(data() / "EXPE04"));
    const PointsCell challenge = challengeCell(readFile(data() / "XCH04"));
    ASSERT_EQ(int(expert.rows.size()), playersOf(sections[0]) + playersOf(sections[2]));
    ASSERT_EQ(expert.pairs, 16 + 12);
    ASSERT_EQ(challenge.pairs, 16 + 12);

    ASSERT_EQ(run(fourteenpairs::toDefinition + "key Up\ntype 2\nkey Enter\ntype W9A\nyes\nkey Esc\nkey Esc\n"), 0);
    const PointsCell expertAfter = expertCell(readFile(data() / "EXPE04"));
    const PointsCell challengeAfter = challengeCell(readFile(data() / "XCH04"));
    EXPECT_EQ(expertAfter.rows, expert.rows);
    EXPECT_EQ(challengeAfter.rows, challenge.rows);
    EXPECT_EQ(expertAfter.pairs, 16 + 12);
    EXPECT_EQ(challengeAfter.pairs, 16 + 12);
}

// After "RAZ saisie" of section 1, the results menu entered from section
// 1's definition (which now holds no boards): every answer of the results
// line either ranks the sections chosen or says why it does not.
TEST_F(ThreeSectionsRun, ResultsOfSectionsNotRecordedSayWhichBeforeRankingTheOthers)
{
    ASSERT_EQ(run(fourteenpairs::toDefinition + "type W9A\nyes\nkey Esc\nkey Esc\n"), 0);
    const auto answer = [this](const std::string& choice, const std::string& reply) {
        std::filesystem::remove(data() / "AFFICH");
        // No box at the start: an answer typed for none would answer the
        // first box that comes.
        return run(
            sessionscript::start("2024-03-12 22:00:00", sessionscript::Boxes::None, sessionscript::MenuLine::Session)
            + "key Enter\nkey Up\ntype " + choice + "\nkey Enter\ntype E\nsnap told\n" + reply
            + "key Esc\nkey Esc\nkey Esc\n");
    };
    struct Row
    {
        const char* choice;
        const char* reply;               // the answer to the box, when there is one
        std::vector<std::string> told;   // what the box says (empty: no box)
        std::vector<std::string> ranked; // the sections of the ranking (none: nothing printed)
    };
    const Row rows[] = {
        {"2S", "", {}, {"2"}},
        {"3S", "", {}, {"3"}},
        {"1S", "ok\n", {"SECTION 1 NON ENREGISTREE LE 12/03/2024"}, {}},
        {"4S", "ok\n", {"SECTION 4 NON ENREGISTREE LE 12/03/2024"}, {}},
        {"2", "no\n", {"SECTION 1 NON ENREGISTREE LE 12/03/2024", "QUAND MEME"}, {}},
        {"2", "yes\n", {"SECTION 1 NON ENREGISTREE LE 12/03/2024", "QUAND MEME"}, {"2"}},
        // Sections 2 and 3 are a Mitchell and a Howell: not merged.
        {"3", "ok\n", {"CALCULER CES SECTIONS UNE PAR UNE"}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.choice) + " " + row.reply);
        ASSERT_EQ(answer(row.choice, row.reply), 0);
        const std::string told = snap("told");
        for (const std::string& text : row.told)
            EXPECT_NE(told.find(text), std::string::npos) << told;
        EXPECT_EQ(told.find("AUCUNE SECTION"), std::string::npos) << told;
        const bool printed = std::filesystem::exists(data() / "AFFICH");
        EXPECT_EQ(printed, !row.ranked.empty());
        if (!printed)
            continue;
        const std::string ranking = readFile(data() / "AFFICH");
        for (const char* section : {"1", "2", "3"}) {
            const bool expected = std::find(row.ranked.begin(), row.ranked.end(), section) != row.ranked.end();
            EXPECT_EQ(ranking.find(std::string(" S") + section + "  ") != std::string::npos, expected)
                << "section " << section;
        }
    }
}

namespace {

// Each pair's printed value in the ranking lines of section 1, by its
// direction and pair number ("NS03"); the screen's lines may be one column
// narrower, so the fields are found from the " S1" at their end.
std::map<std::string, double> valuesOfSectionOne(const std::string& spool)
{
    std::map<std::string, double> values;
    for (const std::string& line : divers::splitLines(spool)) {
        const std::size_t section = line.rfind(" S1 ");
        if (line.size() < 70 || line[4] != '\xF8' || section == std::string::npos || section < 6)
            continue;
        values[line.substr(section - 2, 2) + line.substr(section - 5, 2)] = std::strtod(line.c_str() + 5, nullptr);
    }
    return values;
}

// A strength index code for each club record, so that neighbouring records
// differ: a handicap read from the record before or after would show.
char strengthOf(int record)
{
    return static_cast<char>(30 + (record * 7) % 23);
}

} // namespace

// A handicap ranking of section 1 (16 pairs) on a club file whose
// neighbouring records hold different strength indexes: each pair's value
// moves by its own handicap, (reference - the pair's two indexes) x 50 /
// 200, the reference being the side's mean pair sum.
TEST_F(ThreeSectionsRun, AHandicapComesFromEachPairsOwnPlayers)
{
    std::string club = clubFile();
    for (int record = 1; record <= players; ++record)
        club[static_cast<std::size_t>(32 * (record - 1) + 28)] = strengthOf(record);
    std::ofstream(data() / "fil.007", std::ios::binary) << club;

    ASSERT_EQ(run(toResults() + computed("1S") + "key Esc\nkey Esc\n"), 0);
    const std::map<std::string, double> plain = valuesOfSectionOne(readFile(data() / "AFFICH"));
    ASSERT_EQ(plain.size(), 16u);

    std::string handicap = "key Up\ntype 1S\nkey Enter\n";
    for (int line = 2; line < 7; ++line)
        handicap += "key Down\n";
    handicap += "type 50\n";
    for (int line = 7; line > 2; --line)
        handicap += "key Up\n";
    ASSERT_EQ(run(toResults() + handicap + "type E\nkey Esc\nkey Esc\nkey Esc\n"), 0);
    const std::string spool = readFile(data() / "AFFICH");
    ASSERT_NE(spool.find("RESULTATS AVEC HANDICAP"), std::string::npos);
    const std::map<std::string, double> handicapped = valuesOfSectionOne(spool);
    ASSERT_EQ(handicapped.size(), 16u);

    const Section& s = sections[0];
    const auto pairSum = [&s](int firstSlot) {
        return int(strengthOf(playerInSlot(s, firstSlot))) + int(strengthOf(playerInSlot(s, firstSlot + 1)));
    };
    int sumNorthSouth = 0;
    int sumEastWest = 0;
    for (int table = 1; table <= 8; ++table) {
        sumNorthSouth += pairSum(4 * table - 3);
        sumEastWest += pairSum(4 * table - 1);
    }
    // The reference is rounded to the nearest, a half to the even neighbour.
    const int referenceNorthSouth = int(std::nearbyint(sumNorthSouth / 8.0));
    const int referenceEastWest = int(std::nearbyint(sumEastWest / 8.0));
    for (int table = 1; table <= 8; ++table) {
        const std::string pair = (table < 10 ? "0" : "") + std::to_string(table);
        SCOPED_TRACE("pair " + pair);
        EXPECT_NEAR(handicapped.at("NS" + pair) - plain.at("NS" + pair),
                    (referenceNorthSouth - pairSum(4 * table - 3)) * 50 / 200.0, 0.011);
        EXPECT_NEAR(handicapped.at("EO" + pair) - plain.at("EO" + pair),
                    (referenceEastWest - pairSum(4 * table - 1)) * 50 / 200.0, 0.011);
    }
}

// A 6-pair "M" Howell of 5 rounds plays a 25th set on its 24 boards: F10
// refuses it, but one recorded by an earlier build (here a Howell "H" of
// the same size whose movement letter is then changed in its RES cell) is
// told at the results as F10 tells it, and ranked only on Oui.
TEST_F(ClubRun, ASectionWhoseMovementPlaysPastItsBoardsIsToldAtTheResults)
{
    ASSERT_EQ(
        run(sessionscript::start("2024-03-12 20:30:00", sessionscript::Boxes::NewClub, sessionscript::MenuLine::Session)
            + "key Down\ntype 6\nkey Down\ntype 5\nkey Down\ntype 1\nkey Down\nkey Down\ntype H\n"
            + "key F10\nkey A\nkey F10\nkey Esc\nkey Esc\nkey Esc\n"),
        0);
    std::string res = readFile(data() / "RES104");
    // The movement letter: the date's cell (byte 45 of each 240-byte row),
    // row 8, its third byte.
    const std::size_t letter = 44 + 8 * 240 + 2;
    ASSERT_GT(res.size(), letter);
    ASSERT_EQ(res[letter], 'H');
    res[letter] = 'M';
    std::ofstream(data() / "RES104", std::ios::binary) << res;

    for (const char* reply : {"no", "yes"}) {
        SCOPED_TRACE(reply);
        std::filesystem::remove(data() / "AFFICH");
        ASSERT_EQ(run(sessionscript::start("2024-03-12 22:00:00", sessionscript::Boxes::None,
                                           sessionscript::MenuLine::Session)
                      + "key Enter\ntype E\nsnap told\n" + reply + "\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n"),
                  0);
        const std::string told = snap("told");
        EXPECT_NE(told.find("SECTION 1 : ETUI 25 AU-DELA DES 24 DONNES"), std::string::npos) << told;
        EXPECT_NE(told.find("CLASSER ET ENREGISTRER QUAND MEME ?"), std::string::npos) << told;
        EXPECT_EQ(std::filesystem::exists(data() / "AFFICH"), std::string(reply) == "yes");
    }
}
