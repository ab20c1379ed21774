/*
 * Checks the television display, which turns the ranking lines of the spool "AFFICH" into 43-byte
 * records in the file "affic" and scrolls them on a timer. The tests write a small spool, or have
 * the results menu produce one, and then look at the records, the drawn texts or the timer
 * settings. The display runs inside scrolltv() or the menu, so keys, waits and checks are queued
 * in the script beforehand, and the queue must end with whatever closes each screen. Columns in
 * the spool helpers matter, because records are cut from fixed places in the line.
 */
#include "scoring/tv/scrolltv.h"

#include "scoring/compute/ranking.h"
#include "scoring/menu/menuresultats.h"

#include "core/players/playerstate.h"
#include "core/scores/impscale.h"

#include "platform/ui/displaylist.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"

#include "tests/scoring/storedsession.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ui = platform::ui;
namespace key = platform::ui::key;

namespace {

// An 80-column ranking line of the spool with texts put at their columns
// (1-based), blanks elsewhere.
std::string spoolLine(std::initializer_list<std::pair<int, std::string>> texts)
{
    // Each text overwrites as many blanks as it has characters, so the line stays 80 long as long
    // as no text runs past column 80. Later texts win where two overlap.
    std::string line(80, ' ');
    for (const auto& [column, text] : texts) {
        line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    }
    // The borders go in last, over anything placed in columns 1 and 80.
    line[0] = '\xB3';
    line[79] = '\xB3';
    return line;
}

// A pair's ranking line: rank, result field (8 columns), the two names,
// points, pair number and direction, section 1.
std::string pairLine(const std::string& rank, const std::string& result, const std::string& first,
                     const std::string& second, const std::string& points, const std::string& direction)
{
    // The first name has columns 19 to 40 and the second 44 to 63; a longer one would be partly
    // overwritten by the text that follows it. Points of three or four digits both start at column
    // 64 and stay clear of the pair number at 70.
    return spoolLine({{2, rank},
                      {5, "\xF8"},
                      {6, result},
                      {16, "M."},
                      {19, first},
                      {41, "MM"},
                      {44, second},
                      {64, points},
                      {70, "01"},
                      {73, direction},
                      {75, " S"},
                      {77, "1"}});
}

// Puts a title line before the given lines and a closing line after them. Both have 80 columns and
// borders but no rank mark in column 5, so every spool also contains lines that must not become
// records.
std::string writeSpool(const std::vector<std::string>& lines)
{
    std::string text = "\r\n" + spoolLine({{3, "RESULTATS DU 07/03/2004"}}) + "\r\n";
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    text += spoolLine({{3, "Presidence"}}) + "\r\n";
    // Binary mode keeps the \r\n endings as written, and the temporary stream closes at the end of
    // the statement, so the file is complete before the display opens it.
    std::ofstream("AFFICH", std::ios::binary) << text;
    return text;
}

class TvDisplay : public StoredSession
{
protected:
    static ui::Script& script() { return ui::script(); }
    static std::string readFile(const std::string& name)
    {
        // A file that cannot be opened reads as an empty string, just like an empty file.
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The texts drawn on the display now, with their colours.
    static std::vector<std::pair<std::string, ui::Colour>> drawnTexts()
    {
        std::vector<std::pair<std::string, ui::Colour>> texts;
        // The list reflects the moment of the call, so tests call this from a script step while
        // the display is open.
        for (const ui::DrawItem& item : scrolltvForm().displayList().items()) {
            if (item.kind == ui::DrawItem::Kind::Text) {
                texts.emplace_back(item.text, item.colour);
            }
        }
        return texts;
    }
};

} // namespace

// The record holds direction, rank, mark, result, names and points, and the mark changes from \xF8
// to \xB0 on the way. Normally each name gets 12 characters. A fourth digit in the points takes
// one from the second name and a third digit in the rank takes another, so "MARTIN PAUL" becomes
// "MARTIN PAU" with rank 264 and 1001 points. A line without a rank keeps blanks in that place, so
// its names still line up.
TEST(TvRecord, TakesTheColumnsOfTheRankingLine)
{
    struct Row
    {
        const char* name;
        std::string line;
        bool individual;
        std::string record;
    };
    const Row rows[] = {
        {"Percentage", pairLine("  1", "  58.33 ", "DUPONT JEAN-CHARLES", "MARTIN PAUL", "100", "NS"), false,
         "NS  1\xB0  58.33 DUPONT JEAN- MARTIN PAUL  100"},
        {"HundredShowsWhole", pairLine("  1", " 100.00 ", "DUPONT", "MARTIN", " 50", "EO"), false,
         "EO  1\xB0 100.00 DUPONT       MARTIN        50"},
        {"NegativeImps", pairLine(" 12", " -12.00 ", "DUPONT", "MARTIN", "   ", "EO"), false,
         "EO 12\xB0 -12.00 DUPONT       MARTIN          "},
        {"Individual",
         spoolLine({{2, "  3"},
                    {5, "\xF8"},
                    {6, "  47.50 "},
                    {24, "  M. DURAND PIERRE-ANTOINE"},
                    {64, " 20"},
                    {70, "05"},
                    {73, " N"},
                    {75, " S"},
                    {77, "1"}}),
         true, " N  3\xB0  47.50  M. DURAND PIERRE-       20  "},
        // Figures wider than their place take the room from the second
        // name: the points of a merge and a rank of three digits show whole.
        {"FourDigitPoints", pairLine("  4", "  61.08 ", "DUPONT JEAN-CHARLES", "MARTIN PAUL", "1619", "NS"), false,
         "NS  4\xB0  61.08 DUPONT JEAN- MARTIN PAUL 1619"},
        {"ThreeDigitRankAndFourDigitPoints",
         pairLine("264", "  38.40 ", "DUPONT JEAN-CHARLES", "MARTIN PAUL", "1001", "EO"), false,
         "EO 264\xB0  38.40 DUPONT JEAN- MARTIN PAU 1001"},
        {"IndividualFourDigitPoints",
         spoolLine({{2, "  3"},
                    {5, "\xF8"},
                    {6, "  47.50 "},
                    {24, "  M. DURAND PIERRE-ANTOINE"},
                    {64, "1020"},
                    {70, "05"},
                    {73, " N"},
                    {75, " S"},
                    {77, "1"}}),
         true, " N  3\xB0  47.50  M. DURAND PIERRE-     1020  "},
        {"TeamSecondLineHasNoRank",
         spoolLine({{19, "DUPONT"}, {44, "MARTIN"}, {64, " 14"}, {70, "02"}, {73, "EO"}, {76, "S1"}}), false,
         "EO" + std::string(11, ' ') + " DUPONT       MARTIN        14"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string record = principal::tvRecord(row.line, row.individual);
        EXPECT_EQ(record, row.record);
        // The length must not vary, as records follow each other in the work file without
        // separators.
        EXPECT_EQ(record.size(), 43u);
    }
}

TEST_F(TvDisplay, EveryRankingLineOfTheSpoolGivesARecord)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= 30; ++i) {
        // Pads the rank to the three columns that pairLine() leaves before the mark: 9 becomes "
        // 9" and 10 becomes " 10".
        const std::string rank = (i < 10 ? "  " : " ") + std::to_string(i);
        lines.push_back(pairLine(rank, "  50.00 ", "JOUEUR " + std::to_string(i), "PARTENAIRE", "   ", "NS"));
    }
    writeSpool(lines);
    scrolltvForm().show();
    EXPECT_EQ(scrolltvForm().records(), 30);
    const std::string work = readFile("affic");
    // 30 records of 43 bytes make 1290, so the title and closing lines of the spool added nothing.
    ASSERT_EQ(work.size(), 30u * 43);
    EXPECT_EQ(work.substr(43, 43), principal::tvRecord(lines[1], false)) << "record 2 at byte 44";
    // show() was called directly here, with no script step to close the form.
    scrolltvForm().unload();
}

TEST_F(TvDisplay, ScrollsOneRecordAtEachTick)
{
    // The first two pairs share rank 1, so only the direction tells their records apart.
    writeSpool({pairLine("  1", "  58.33 ", "UN", "UN BIS", "100", "NS"),
                pairLine("  1", "  58.33 ", "DEUX", "DEUX BIS", "100", "EO"),
                pairLine("  2", "  41.67 ", "TROIS", "TROIS BIS", " 50", "EO")});
    std::vector<std::vector<int>> orders;
    std::vector<std::vector<std::pair<std::string, ui::Colour>>> drawings;
    // Queues a step that copies the state later, when the script reaches it. The vectors are
    // captured by reference and outlive the scrolltv() call that fills them.
    const auto note = [&] {
        script().call([&] {
            orders.push_back(scrolltvForm().lastDrawing());
            drawings.push_back(drawnTexts());
        });
    };
    note();
    for (int tick = 0; tick < 3; ++tick) {
        script().wait(1200);
        note();
    }
    script().key(key::Escape);
    principal::scrolltv();
    ASSERT_EQ(orders.size(), 4u);
    EXPECT_TRUE(drawings[0].empty()) << "nothing before the first tick";
    // Each tick turns the cycle by one record, wrapping from 3 to 1: the leading record is 3, then
    // 1, then 2.
    EXPECT_EQ(orders[1], (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(orders[2], (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(orders[3], (std::vector<int>{2, 3, 1}));
    const state::ScreenState& ecran = state::ecran;
    ASSERT_EQ(drawings[2].size(), 3u);
    // After the second tick record 1 leads; the leading record is yellow and the others white.
    EXPECT_EQ(drawings[2][0].first.substr(0, 9), "NS  1\xB0  5");
    EXPECT_EQ(drawings[2][0].second, ecran.jaune);
    EXPECT_EQ(drawings[2][1].second, ecran.blanc);
    EXPECT_EQ(drawings[2][2].second, ecran.blanc);
    EXPECT_FALSE(scrolltvForm().isVisible());
}

TEST_F(TvDisplay, KeysChangeTheRhythm)
{
    writeSpool({pairLine("  1", "  58.33 ", "UN", "UN BIS", "100", "NS")});
    std::vector<std::pair<double, int>> rhythm;
    const auto note
        = [&] { script().call([&] { rhythm.emplace_back(scrolltvForm().step(), scrolltvForm().interval()); }); };
    note();
    script().key('C');
    note();
    script().key('P');
    note();
    script().key('X');
    note();
    script().rightClick(100, 100);
    principal::scrolltv();
    // C speeds the display up to a step of 1 every 55 ms. P brings the step back to 20 but sets
    // 1500 ms, not the opening 1200, and X changes nothing.
    EXPECT_EQ(rhythm, (std::vector<std::pair<double, int>>{{20, 1200}, {1, 55}, {20, 1500}, {20, 1500}}));
    EXPECT_FALSE(scrolltvForm().isVisible());
}

TEST_F(TvDisplay, ASpoolWithoutRankingLinesShowsNothing)
{
    // Even with no lines given, the spool has its title and closing line, so this covers a file
    // with text but no ranking.
    writeSpool({});
    script().wait(1200);
    // Starts at 1 so that the check for 0 fails if the script step never runs.
    std::size_t drawn = 1;
    script().call([&] { drawn = drawnTexts().size(); });
    script().key(key::Escape);
    principal::scrolltv();
    EXPECT_EQ(drawn, 0u);
    EXPECT_EQ(readFile("affic"), "");
}

TEST_F(TvDisplay, TheResultsMenuShowsTheRankingOnTheTelevision)
{
    divers::setupImpScale();
    state::fichierjoueurs.nbjoueurs = 100;
    // Every player gets an empty record; names do not matter here, since the comparison stops
    // before them.
    principal::installPlayerLookup([](int) { return principal::PlayerInfo{}; });
    storeSection({"1", " ", 6, 3, 1}, fixtureScores("scoring/mitchell3played/scores.txt"));
    std::vector<std::string> records;
    script().type("T");
    script().call([&] {
        const std::string work = readFile("affic");
        // Reads the work file while the television is still open. The first 13 bytes of a record
        // are direction (2), rank (3), mark (1) and result (7).
        for (std::size_t at = 0; at + 43 <= work.size(); at += 43) {
            records.push_back(work.substr(at, 13));
        }
    });
    script().key(key::Escape); // the television
    script().key(key::Escape); // the menu
    // The menu works on the current section, so the section and merge state are set before it is
    // called.
    state::definitionsection.section = "1";
    state::fusion.numsection = 1;
    state::fusion.nbsections = 1;
    principal::menuresultats();
    // All North-South records come first, then the East-West ones, with ranks starting again at 1.
    EXPECT_EQ(records,
              (std::vector<std::string>{"NS  1\xB0  58.33", "NS  2\xB0  50.00", "NS  3\xB0  41.66", "EO  1\xB0  58.33",
                                        "EO  2\xB0  50.00", "EO  3\xB0  41.66"}));
}
