/*
 * Packs typed score corrections into two integer cells and decodes them back into values and
 * display text. enterCorrection chooses a code from the two entries and builds both cells;
 * applyCorrectionEntry does the same on a line of the shared score array. formatResult and
 * decodeCorrectionCell go the other way, and the last case joins the two directions over the whole
 * range of N/S values.
 */
#include "core/scores/scorevalues.h"

#include "core/scores/scorecell.h"

#include "core/session/sectionstate.h"
#include "tests/support/sharedstate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One entry as typed for N/S and E/O, with the cells the line held before; presetCode is 0 except
// for a separate top, code 6.
struct EntryRow
{
    const char* name;
    std::string ns;
    std::string eo;
    int presetCode;
    int scoreCell;
    int correctionCell;
    divers::CorrectionEntry expected;
};

} // namespace

TEST(entrecor, ChoosesTheCodeAndPacksTheValues)
{
    // Expected cells worked by hand: side 1 = code x 1000 with the score's
    // sign + score part, side 0 = N/S x 200 + E/O.
    const EntryRow rows[] = {
        {"both relative on N/S 420", "+3", "-2", 0, 42, 0, {1042, 598, 1, 0}},
        {"N/S relative, E/O empty, on E/W 420", "+5", "", 0, -42, 0, {-2042, 1000, 2, 0}},
        {"E/O relative, N/S anything", "x", "+7", 0, 42, 0, {3042, 7, 3, 0}},
        {"N/S I, E/O a value", "i", "55", 0, 42, 0, {4042, 55, 4, 0}},
        {"N/S value, E/O I", "60", "I", 0, 42, 0, {5042, 12000, 5, 0}},
        {"both I: the later rule wins", "I", "I", 0, 42, 0, {5042, 0, 5, 0}},
        {"values replace both results", "12", "", 0, 42, 0, {7000, 2400, 7, 0}},
        {"averages on both sides", "M", "m", 0, -42, 0, {8000, 0, 8, 0}},
        {"N/S M with E/O 0", "M", "0", 0, 42, 0, {7000, 0, 7, 0}},
        {"N/S value, E/O average", "40", "M", 0, 42, 0, {9000, 8000, 9, 0}},
        {"N/S average, E/O value", "M", "35", 0, 42, 0, {10000, 35, 10, 0}},
        {"I followed by a digit is not I", "I5", "I", 0, 0, 0, {5000, 0, 5, 0}},
        {"value beyond 100 refused", "150", "", 0, 42, 0, {7000, 0, 7, 1}},
        {"both beyond 100", "+101", "-300", 0, 42, 0, {1042, 0, 1, 2}},
        {"-100 stays", "-100", "+4", 0, 42, 0, {1042, -19996, 1, 0}},
        {"half rounds to even", "+2.5", "-3.5", 0, 42, 0, {1042, 396, 1, 0}},
        {"E/O +100 beside odd N/S refused", "3", "100", 0, 42, 0, {7000, 600, 7, 1}},
        {"E/O -100 beside odd N/S refused", "+3", "-100", 0, 42, 0, {1042, 600, 1, 1}},
        {"E/O +100 beside even N/S kept", "+2", "+100", 0, 42, 0, {1042, 500, 1, 0}},
        {"separate top on an empty line", "", "", 6, 0, 1234, {6000, 1234, 6, 0}},
        {"separate top on E/W 420", "", "", 6, -42, 0, {-6042, 0, 6, 0}},
        {"separate top over a coded cell", "", "", 6, 2042, 1000, {6042, 1000, 6, 0}},
    };
    // In the first row, code 1 with score 42 gives 1042, and 3 x 200 - 2 gives 598. Codes 7 to 10
    // replace the result, so their cell drops the score. An E/O value of 100 beside an odd N/S
    // value is refused because 3 x 200 + 100 and 4 x 200 - 100 are both 700.
    for (const EntryRow& row : rows) {
        SCOPED_TRACE(row.name);
        const divers::CorrectionEntry got
            = divers::enterCorrection(row.ns, row.eo, row.presetCode, row.scoreCell, row.correctionCell);
        EXPECT_EQ(got.scoreCell, row.expected.scoreCell);
        EXPECT_EQ(got.correctionCell, row.expected.correctionCell);
        EXPECT_EQ(got.code, row.expected.code);
        // alerts counts the refused values: "+101" with "-300" gives 2, and both are stored as 0.
        EXPECT_EQ(got.alerts, row.expected.alerts);
    }
}

TEST(entrecor, RewritesTheLineOfTheScoreArray)
{
    sharedstate::resetCore();
    state::tablescores.scores.redim(60, 26, 1);
    state::tablescores.scores(4, 2, 1) = 42;
    // An old correction is put in place to show that the entry replaces it.
    state::tablescores.scores(4, 2, 0) = 77;
    std::string ns = "+3";
    std::string eo = "-2";
    int code = 0;
    EXPECT_EQ(divers::applyCorrectionEntry(ns, eo, code, 4, 2), 0);
    EXPECT_EQ(state::tablescores.scores(4, 2, 1), 1042);
    EXPECT_EQ(state::tablescores.scores(4, 2, 0), 598);
    EXPECT_EQ(code, 1);
    // The entry texts are emptied and the code is returned through the arguments, ready for the
    // next entry.
    EXPECT_EQ(ns, "");
    EXPECT_EQ(eo, "");
    // The neighbouring table must stay untouched.
    EXPECT_EQ(state::tablescores.scores(4, 1, 1), 0);
}

TEST(FormattedResult, ShowsTheCodeAndCorrections)
{
    struct Row
    {
        const char* name;
        int cell;
        int corrections;
        std::string text;
        int score;
        int code;
    };
    // The sign of the cell belongs to the score, not to the code: -1042 is code 1 on -42. Code 6
    // shows "Ts" whatever the correction cell holds, and an unchanged side shows as I.
    const Row rows[] = {
        {"N/S relative, E/O unchanged", 2042, 1000, "+5,I", 42, 2},
        {"values replace both results", 7000, 2400, "12,0", 0, 7},
        {"both relative on E/W 420", -1042, 598, "+3-2", -42, 1},
        {"averages", 8000, 0, "M,M", 0, 8},
        {"separate top", 6042, 0, "Ts", 42, 6},
        {"separate top ignores side 0", 6000, 598, "Ts", 0, 6},
        {"E/O relative, N/S unchanged", 3042, 7, "I,+7", 42, 3},
        {"N/S unchanged, E/O replaced", 4000, 55, "I,55", 0, 4},
        {"N/S replaced, E/O unchanged", -5042, 12000, "60,I", -42, 5},
        {"N/S value, E/O average", 9000, 8000, "40,M", 0, 9},
        {"N/S average, E/O value", 10000, 35, "M,35", 0, 10},
        {"negative values keep their sign", 1000, -19996, "-100+4", 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const divers::FormattedResult got = divers::formatResult(row.cell, row.corrections);
        EXPECT_EQ(got.text, row.text);
        EXPECT_EQ(got.score, row.score);
        EXPECT_EQ(got.code, row.code);
    }
}

TEST(FormattedResult, DropsTheScorePartOfReplacingCodes)
{
    const divers::FormattedResult got = divers::formatResult(-7042, 2400);
    EXPECT_EQ(got.text, "12,0");
    EXPECT_EQ(got.score, 0);
    EXPECT_EQ(got.code, 7);
    // The score and the sign both go, so -7042 comes back as 7000, the form the entry writes.
    EXPECT_EQ(got.scoreCell, 7000);
}

TEST(entrecor, EveryEntryReadsBackAsTyped)
{
    // Each correction cell the entry writes decodes to the values it packed,
    // including the refused +-100 beside an odd N/S value.
    for (int ns = -100; ns <= 100; ++ns) {
        for (int eo : {-100, -99, -1, 0, 1, 99, 100}) {
            // The plus sign is added by hand because a bare number would replace the result
            // instead of correcting it; negative numbers already carry their sign.
            const std::string nsText = (ns >= 0 ? "+" : "") + std::to_string(ns);
            const std::string eoText = (eo >= 0 ? "+" : "") + std::to_string(eo);
            const divers::CorrectionEntry entry = divers::enterCorrection(nsText, eoText, 0, 42, 0);
            const divers::Corrections back = divers::decodeCorrectionCell(entry.correctionCell);
            SCOPED_TRACE(nsText + " " + eoText);
            EXPECT_EQ(back.northSouth, ns);
            // A refused E/O value is stored as 0, while the N/S value beside it must still come
            // back whole.
            EXPECT_EQ(back.eastWest, entry.alerts == 0 ? eo : 0);
        }
    }
    // Decoding has to round to the nearest 200: 598 is 600 - 2, so 3 and -2. Plain division would
    // give 2 and 198.
    const divers::Corrections sample = divers::decodeCorrectionCell(598);
    EXPECT_EQ(sample.northSouth, 3);
    EXPECT_EQ(sample.eastWest, -2);
}
