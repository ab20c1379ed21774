/*
 * Turns colon-separated prompt lines into a table and checks the labels, choices, answer lengths,
 * values and overall widths that come out. The parsing cases pass their lines through promptsOf,
 * which lays them out as the 1-based array parsePrompts takes. The last case calls promptSize
 * directly with plain numbers, so the size limits are tested apart from the parsing.
 */
#include "core/prompt/prompttable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

platform::basic::Array1<std::string> promptsOf(const std::vector<std::string>& lines)
{
    // The array is larger than the longest list used here, 25 lines, so the entries after the last
    // line stay empty strings and mark the end of the table.
    platform::basic::Array1<std::string> prompts(30);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Vector index 0 goes to entry 1, because the table counts its lines from 1.
        prompts(static_cast<long>(i) + 1) = lines[i];
    }
    return prompts;
}

} // namespace

TEST(PromptTable, SplitsLabelChoicesLengthAndValue)
{
    const auto table = divers::parsePrompts(promptsOf({
        "Nom du club::25:",
        "Reponse:O/N:1:O",
        "Texte::10:AB:CD",
        "Longueur::abc:X",
        "Rubrique 1:::",
        "Sans deux-points",
    }));
    EXPECT_EQ(table.nblignes, 6);
    EXPECT_EQ(table.libelles(1), "Nom du club");
    EXPECT_EQ(table.choixprompts(1), "");
    EXPECT_EQ(table.longueurs(1), 25);
    EXPECT_EQ(table.valeurs(1), "");
    EXPECT_EQ(table.libelles(2), "Reponse");
    EXPECT_EQ(table.choixprompts(2), "O/N");
    EXPECT_EQ(table.longueurs(2), 1);
    EXPECT_EQ(table.valeurs(2), "O");
    // A colon ends the value: nothing after it is kept.
    EXPECT_EQ(table.valeurs(3), "AB");
    // A length that is not a number: no answer box.
    EXPECT_EQ(table.longueurs(4), 0);
    EXPECT_EQ(table.valeurs(4), "X");
    EXPECT_EQ(table.longueurs(5), 0);
    EXPECT_EQ(table.libelles(6), "Sans deux-points");
    // The widest line is "Sans deux-points"; "Reponse O/N" counts 7 + 1 + 3.
    EXPECT_EQ(table.largeurlibelle, 16);
    // The first line's 25 is the largest answer length; the others give 1, 10 and 0.
    EXPECT_EQ(table.longueurmax, 25);
}

TEST(PromptTable, ValuesStartingWithZeroThatReadZeroShowEmpty)
{
    struct Row
    {
        const char* name;
        const char* value;
        const char* shown;
    };
    // A value is emptied when, once trimmed, it starts with 0 and reads as zero. "0,5" reads as 0
    // because the comma stops the number, while "0.5" and "05" have a nonzero value and stay. "A0"
    // stays because it starts with a letter.
    const Row rows[] = {
        {"zero", "0", ""},
        {"double zero", "00", ""},
        {"comma decimal", "0,5", ""},
        {"zero then letter", "0A", ""},
        {"blanks around", "  0  ", ""},
        {"leading zero number", "05", "05"},
        {"point decimal", "0.5", "0.5"},
        {"trimmed text", "  DUPONT ", "DUPONT"},
        {"letter first", "A0", "A0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto table = divers::parsePrompts(promptsOf({std::string("Valeur::10:") + row.value}));
        EXPECT_EQ(table.valeurs(1), row.shown);
    }
}

TEST(PromptTable, ShortLabelOrEmptyEntryEndsTheTable)
{
    const auto shortLabel
        = divers::parsePrompts(promptsOf({"Ligne un::5:", "Ligne deux::5:", "AB::3:", "Ligne quatre::30:"}));
    // The two-character label at entry 3 stops the reading, so the length 30 of the fourth line
    // does not reach longueurmax.
    EXPECT_EQ(shortLabel.nblignes, 2);
    // The short line is read but neither counted nor measured.
    EXPECT_EQ(shortLabel.libelles(3), "AB");
    EXPECT_EQ(shortLabel.longueurmax, 5);
    EXPECT_EQ(shortLabel.libelles(4), "");

    const auto gap = divers::parsePrompts(promptsOf({"Ligne un::5:", "", "Ligne trois::5:"}));
    EXPECT_EQ(gap.nblignes, 1);

    std::vector<std::string> many(25, "Ligne::2:");
    // Twenty-five valid lines are cut to 22, the most the table counts.
    EXPECT_EQ(divers::parsePrompts(promptsOf(many)).nblignes, 22);
}

TEST(PromptTable, SizeClassFollowsLinesAndWidth)
{
    struct Row
    {
        const char* name;
        int lines;
        int labelWidth;
        int answerLength;
        int fontIndex;
        double lineHeight;
        double charWidth;
    };
    // The width that matters is label plus answer: 20 + 30 = 50 still gets the largest size, 40 +
    // 11 = 51 does not. Line counts change the class after 12 and again after 16.
    const Row rows[] = {
        {"twelve lines", 12, 20, 30, 12, 13, 4.5},
        {"thirteen lines", 13, 20, 10, 10, 10.5, 3.6},
        {"width 50", 5, 25, 25, 12, 13, 4.5},
        {"width 51", 5, 40, 11, 10, 10.5, 3.6},
        {"sixteen lines", 16, 10, 10, 10, 10.5, 3.6},
        {"seventeen lines", 17, 10, 10, 10, 8.1, 3.65},
        {"twenty-two lines", 22, 40, 40, 10, 8.1, 3.65},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const divers::PromptSize size = divers::promptSize(row.lines, row.labelWidth, row.answerLength);
        EXPECT_EQ(size.indicepolice, row.fontIndex);
        EXPECT_DOUBLE_EQ(size.hauteurligne, row.lineHeight);
        EXPECT_DOUBLE_EQ(size.largeurcar, row.charWidth);
    }
}
