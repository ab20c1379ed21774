#include "tests/support/fourteenpairs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace {

using namespace fourteenpairs;

// The keys of a later run from the start to the definition screen, then
// `keys`, F10 and a snapshot "f10" of what F10 shows.
std::string changeThenF10(const std::string& keys, const std::string& answer)
{
    return toDefinition + keys + "key F10\nsnap f10\n" + answer + "key Esc\nkey Esc\n";
}

struct DefinitionChange
{
    const char* name;
    const char* keys;     // from line 2 of the definition screen
    const char* question; // what F10 asks, or "" when the score sheet opens at once
    int dropped;          // typed scores the new definition no longer plays
};

const DefinitionChange definitionChanges[] = {
    {"pairs 14 to 13", "key Down\ntype 13\n", "21 SCORES SERONT SUPPRIMES, 63 CHANGERONT DE PAIRE : CONFIRMER O/N", 21},
    {"boards per round 3 to 2", "key Down\nkey Down\nkey Down\ntype 2\n",
     "49 SCORES SERONT SUPPRIMES, 77 CHANGERONT DE PAIRE : CONFIRMER O/N", 49},
    {"movement letter H", "key Down\nkey Down\nkey Down\nkey Down\nkey Down\ntype H\n",
     "54 SCORES SERONT SUPPRIMES, 93 CHANGERONT DE PAIRE : CONFIRMER O/N", 54},
    {"nothing changed", "", "", 0},
    {"section 2 without scores", "key Up\ntype 2\nkey Enter\nkey Down\ntype 14\nkey Down\ntype 7\nkey Down\ntype 3\n",
     "", 0},
};

// The typed scores the RES file holds at their own board and line (every
// other played line of the boards kept reads 0, an unplayed one 12345).
int scoresInPlace(const std::string& res)
{
    const int nbdonnes = int16At(res, cell - 1 + 4 * 240);
    int inPlace = 0;
    for (int board = 1; board <= nbdonnes; ++board)
        for (int line = 1; line <= tables; ++line)
            if (int16At(res, scoreOffset(board, line)) == typedScore(board, line))
                ++inPlace;
    return inPlace;
}

} // namespace

TEST_F(FourteenPairsRun, DefinitionChangeAsksBeforeTypedScoresMove)
{
    const std::string typed = res();
    const std::filesystem::path copy = data() / (std::string(resFile) + ".001");
    for (const DefinitionChange& change : definitionChanges) {
        SCOPED_TRACE(change.name);
        const bool asks = change.question[0] != '\0';
        // Non, or the sheet left at once when nothing is asked.
        ASSERT_EQ(run(changeThenF10(change.keys, asks ? "no\n" : "")), 0);
        const std::string shown = snap("f10");
        if (asks) {
            EXPECT_NE(shown.find(change.question), std::string::npos) << shown;
        } else {
            EXPECT_EQ(shown.find("CONFIRMER"), std::string::npos) << shown;
            EXPECT_NE(shown.find("DONNE"), std::string::npos) << shown;
        }
        EXPECT_TRUE(res() == typed) << "RES rewritten";
        EXPECT_FALSE(std::filesystem::exists(copy));
        if (!asks)
            continue;
        // Oui: the stored file kept aside, then the new definition written
        // with each typed score at its board and line where still played.
        ASSERT_EQ(run(changeThenF10(change.keys, "yes\n")), 0);
        EXPECT_TRUE(readFile(copy) == typed) << "the copy is not the stored file";
        EXPECT_EQ(scoresInPlace(res()), scores - change.dropped);
        std::filesystem::copy_file(copy, data() / resFile, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(copy);
    }
}

// From line 2 of the definition screen: a Howell of 12 pairs, 11 rounds of
// 2 boards.
const std::string howell = "key Down\ntype 12\nkey Down\ntype 11\nkey Down\ntype 2\nkey Down\nkey Down\ntype H\n";

// "D" on a line of the date: the date chooser moved a week on, in the
// evening.
const std::string weekOnEvening = "type D\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey S\nkey Enter\n";

// From the definition screen of section 1: section 2 chosen on line 1 and
// defined as the Howell.
const std::string secondSectionHowell = "key Up\ntype 2\nkey Enter\n" + howell;

// From line 2 of the definition screen: the date (line 2) moved a week on,
// in the evening, then the Howell.
const std::string nextWeekHowell = weekOnEvening + howell;

TEST_F(FourteenPairsRun, ANewSectionOfAnotherMovementIsDefinedWithoutAQuestion)
{
    const std::string typed = res();
    struct Row
    {
        const char* name;
        std::string keys;
        bool sameFile; // RES104 untouched (the next week's section has its cell there)
    };
    const Row rows[] = {{"section 2 of the same date", secondSectionHowell, true},
                        {"section 1 of the next week", nextWeekHowell, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(run(changeThenF10(row.keys, "")), 0);
        const std::string shown = snap("f10");
        EXPECT_EQ(shown.find("CONFIRMER"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("AUCUNE COPIE"), std::string::npos) << shown;
        EXPECT_NE(shown.find("DONNE"), std::string::npos) << shown;
        // The evening of 12/03 keeps its section and every typed score.
        EXPECT_EQ(scoresInPlace(res()), scores);
        EXPECT_EQ(res() == typed, row.sameFile);
    }
    const std::string second = readFile(data() / "RES204");
    ASSERT_GE(second.size(), std::size_t(cell - 1 + 4 * 240 + 4));
    EXPECT_EQ(second.substr(cell - 1, 4), "OKOK");
    EXPECT_EQ(int16At(second, cell - 1 + 3 * 240 + 2), 12) << "the pairs of section 2";
    EXPECT_EQ(int16At(second, cell - 1 + 4 * 240), 22) << "the boards of section 2";
}

TEST_F(FourteenPairsRun, ResetOfANewSectionNamesItsOwnScores)
{
    const std::string typed = res();
    ASSERT_EQ(run(toDefinition + "key Up\ntype 2\nkey Enter\ntype W9A\nsnap question\nyes\n"
                  + "snap after\nkey Esc\nkey Esc\n"),
              0);
    const std::string question = snap("question");
    EXPECT_NE(question.find("SECTION 2"), std::string::npos) << question;
    EXPECT_NE(question.find("0 SCORES SERONT EFFACES"), std::string::npos) << question;
    EXPECT_EQ(snap("after").find("AUCUNE COPIE"), std::string::npos) << snap("after");
    EXPECT_TRUE(res() == typed) << "section 1 reset";
}

TEST_F(FourteenPairsRun, ResetOfTheSheetAsksAndKeepsCopies)
{
    // The results shown once, so that the session's expert points exist.
    ASSERT_EQ(run(toDefinition + "key Enter\ntype E\nkey Esc\nkey Esc\nkey Esc\n"), 0);
    const std::string typed = res();
    const std::string points = readFile(data() / expeFile);
    ASSERT_FALSE(points.empty());
    const std::string reset = toDefinition + "type W9A\nsnap question\n";

    ASSERT_EQ(run(reset + "no\nkey Esc\nkey Esc\n"), 0);
    const std::string question = snap("question");
    EXPECT_NE(question.find("RAZ SAISIE : SEANCE DU 12/03/2024 MARDI SOIR SECTION 1"), std::string::npos) << question;
    EXPECT_NE(question.find("147 SCORES SERONT EFFACES : CONFIRMER O/N"), std::string::npos) << question;
    EXPECT_TRUE(res() == typed) << "RES reset on Non";
    EXPECT_TRUE(readFile(data() / expeFile) == points) << "EXPE reset on Non";

    ASSERT_EQ(run(reset + "yes\nkey Esc\nkey Esc\n"), 0);
    EXPECT_TRUE(readFile(data() / (std::string(resFile) + ".001")) == typed);
    EXPECT_TRUE(readFile(data() / (std::string(expeFile) + ".001")) == points);
    EXPECT_EQ(res().substr(cell - 1, 4), "RAZ0");
}

namespace {

// Each player's expert points over the March 2024 cells of the EXPE file
// (480-byte rows; an even year's cells lie 240 bytes in).
std::map<int, int> marchPoints(const std::string& expe)
{
    std::map<int, int> totals;
    for (int week = 1; week <= 5; ++week) {
        const std::int64_t at = (3 - 1) * 20 + (week - 1) * 4 + 240;
        if (expe.compare(static_cast<std::size_t>(at), 4, "OKOK") != 0)
            continue;
        for (std::int64_t row = at + 4 * 480; int16At(expe, row) != 12345 && row + 4 <= std::int64_t(expe.size());
             row += 480)
            totals[int16At(expe, row)] += int16At(expe, row + 2);
    }
    return totals;
}

// The results shown (line 2 "E") from the results menu, then Echap back
// to the menu.
constexpr char showResults[] = "type E\nkey Esc\n";

} // namespace

TEST_F(FourteenPairsRun, MovedSessionCountsOnceInTheMonth)
{
    // The results of 12/03 shown, so that its expert points are recorded.
    ASSERT_EQ(run(toDefinition + "key Enter\n" + showResults + "key Esc\nkey Esc\n"), 0);
    const std::map<int, int> once = marchPoints(readFile(data() / expeFile));
    ASSERT_EQ(once.size(), 28u);

    // Line 8 "D": the chooser a week on, evening; then the results of 19/03.
    ASSERT_EQ(run(toDefinition + "key Enter\n" + "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\n"
                  + weekOnEvening + "ok\n" + showResults + "key Esc\nkey Esc\n"),
              0);
    EXPECT_EQ(marchPoints(readFile(data() / expeFile)), once);
    const std::string res = this->res();
    EXPECT_EQ(res.substr(cell - 1, 4), "RAZ0") << "the section stayed on 12/03";
    EXPECT_EQ(res.substr(cell - 1 + 4, 4), "OKOK") << "no section on 19/03";
    EXPECT_EQ(readFile(data() / insFile).substr(cell - 1, 4), "RAZ0");
}
