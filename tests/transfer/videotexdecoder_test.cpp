/*
 * Feeds videotex byte streams to the Minitel decoder and checks the screen it leaves: cursor,
 * glyphs, colours, scrolling, erasures and cursor mark. Most tests build a stream from named
 * control sequences and at(row, column), start it with FF so that the page is empty, pass it to
 * decoded() and compare single cells or whole rows. Positions count from 1: row 1 is the status
 * row, rows 2 to 25 are the page, and a row has 40 columns. A screen has two models, display cells
 * with glyph and colours and working cells with character, background and mosaic flag, and the
 * erasing tests check both. The last two tests go byte by byte through random and truncated
 * streams, where only the bounds matter and not the picture.
 */
#include "transfer/minitel/videotexdecoder.h"

#include "tests/support/videotexbounds.h"
#include "tests/transfer/videotextesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

using namespace videotex_testing;
using minitel::ecranminitel;

namespace {

// Colour numbers as the display cells hold them, not as the stream sends them: the tests expect
// ESC 0x41 to give 4 and ESC 0x54 to give 9.
constexpr int black = 0;
constexpr int red = 4;
constexpr int green = 2;
constexpr int blue = 9;
constexpr int white = 15;

std::string spaces(int count)
{
    return std::string(static_cast<std::size_t>(count), ' ');
}

// Binary mode keeps the control bytes as recorded, without line-end translation. A file that can't
// be opened gives an empty string and no error, so the caller has to check the size.
std::string recordedPage()
{
    std::ifstream in(std::filesystem::path(BRIDGECLUB_FIXTURES) / "transfer/resultpage/page.vdt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The row and column are those of the cursor after the whole stream, not of the last character
// drawn.
struct CursorCase
{
    const char* name;
    std::string stream;
    int row;
    int column;
};

TEST(VideotexDecoder, MovesTheCursor)
{
    // US carries the row and then the column, each added to 0x40, with page row 1 being screen row
    // 2: 0x45 is 5 and so screen row 6, and 0x43 is column 3. 0x5A is 26, below the page, and 0x30
    // is under 0x40, so each is refused while the other half still counts. CSI positions count
    // page rows too, so "03;15H" ends on row 4. Relative CSI moves are refused whole and not
    // clipped: 12 to the right of column 30 would be 42, so the cursor stays on 30.
    const CursorCase cases[] = {
        {"BackspaceAtPageStartGoesToLastCell", FF + BS, 25, 40},
        {"BackspaceAtColumnOneGoesUpARow", FF + at(7, 1) + BS, 6, 40},
        {"BackspaceInStatusRowStaysOnIt", FF + at(1, 1) + BS, 1, 40},
        {"TabAtLastCellGoesToPageStart", FF + at(25, 40) + HT, 2, 1},
        {"TabAtEndOfStatusRowStays", FF + at(1, 40) + HT, 1, 40},
        {"LineFeedAtBottomWrapsInPageMode", FF + at(25, 3) + LF, 2, 3},
        {"VerticalTabAtTopWrapsInPageMode", FF + at(2, 3) + VT, 25, 3},
        {"VerticalTabInStatusRowStays", FF + at(1, 3) + VT, 1, 3},
        {"CarriageReturn", FF + at(9, 9) + CR, 9, 1},
        {"RecordSeparatorGoesToPageStart", FF + at(9, 9) + RS, 2, 1},
        {"CsiUpFiveFromRowTen", FF + at(10, 7) + CSI + "5A", 5, 7},
        {"CsiDownTwoDigits", FF + at(3, 7) + CSI + "12B", 15, 7},
        {"CsiLeft", FF + at(3, 7) + CSI + "6D", 3, 1},
        {"CsiRightPastTheEdgeStays", FF + at(10, 30) + CSI + "12C", 10, 30},
        {"CsiUpIntoStatusRowStays", FF + at(3, 1) + CSI + "2A", 3, 1},
        {"CsiPositionOnPageRow", FF + CSI + "03;15H", 4, 15},
        {"CsiPositionOneDigitEach", FF + CSI + "3;5H", 4, 5},
        {"CsiPositionBelowPageStays", FF + at(5, 5) + CSI + "25;01H", 5, 5},
        {"CsiPositionPastLastColumnStays", FF + at(5, 5) + CSI + "1;41H", 5, 5},
        {"UsWithBadColumnMovesOnlyTheRow", FF + at(5, 5) + "\x1F\x45\x30", 6, 5},
        {"UsWithBadRowMovesOnlyTheColumn", FF + at(5, 5) + "\x1F\x5A\x43", 5, 3},
        {"LetterAtLastColumnWrapsToNextRow", FF + at(5, 40) + "A", 6, 1},
        {"LetterAtLastCellWrapsToPageStart", FF + at(25, 40) + "A", 2, 1},
        {"DoubleHeightWrapsTwoRows", FF + at(5, 40) + ESC + "MA", 7, 1},
        {"DoubleWidthAdvancesTwo", FF + at(5, 3) + ESC + "NAB", 5, 7},
        {"RepeatWrapsBetweenWrites", FF + at(5, 39) + "A" + REP + "\x43", 6, 3},
        {"RepeatPastTheLastCellWrapsToPageStart", FF + at(25, 39) + "A" + REP + "\x42", 2, 2},
        {"CancelKeepsTheCursor", FF + at(5, 10) + CAN, 5, 10},
        {"EraseKeepsTheCursor", FF + at(5, 10) + CSI + "J", 5, 10},
    };
    for (const CursorCase& c : cases) {
        // Puts the case name into a failure message. The checks are EXPECT, so one failing case
        // doesn't hide those after it.
        SCOPED_TRACE(c.name);
        const ecranminitel screen = decoded(c.stream);
        EXPECT_EQ(screen.row, c.row);
        EXPECT_EQ(screen.column, c.column);
    }
}

// Empty cells after the last used one are left out of the text, but written blanks are not: a lone
// X is expected as "X", a double-width B with its blank as "B ".
struct TextCase
{
    const char* name;
    std::string stream;
    int row;
    std::string text; // glyphs from column 1, empty cells as '.'
};

TEST(VideotexDecoder, DrawsCharacters)
{
    // The repeat count is added to 0x40, and 0x43 draws three more letters, but 0x40 still draws
    // one more. Within a repeat, double size wraps by one row: from column 37 of row 5 the letters
    // stand at 37, 39 and then column 1 of row 6, with the blanks of the third in row 5, columns 1
    // and 2. Literals are split after a hex escape wherever a hex digit follows, because "\x42e"
    // would be read as one escape. A NUL needs std::string(1, '\0'), since a plain literal would
    // end there.
    const TextCase cases[] = {
        {"Pro1IsNotASequence", FF + ESC + "\x39X", 2, "X"},
        {"RepeatCount40ShowsTwice", FF + "A" + REP + "\x40", 2, "AA"},
        {"RepeatCount43ShowsFourTimes", FF + "A" + REP + "\x43", 2, "AAAA"},
        {"NulInsideRepeatIsIgnored", FF + "A" + REP + std::string(1, '\0') + "\x41", 2, "AA"},
        {"AccentsAreDropped", FF + "d" + SS2 + "\x42" + "e" + "j" + SS2 + "\x41" + "a", 2, "deja"},
        {"CedillaIsDropped", FF + SS2 + "\x4B" + "c", 2, "c"},
        {"G0ReplacementsDrawLines", FF + "\x60\x7B\x7C\x7D\x7E_", 2, "\xC4\xB3\xB3\xB3\xEE_"},
        {"G2Symbols", FF + SS2 + "\x23" + SS2 + "\x30" + SS2 + "\x31" + SS2 + "\x3C" + SS2 + "\x3D" + SS2 + "\x7B", 2,
         "\x9C\xF8\xF1\xAC\xAB\xE1"},
        {"G2Arrows", FF + SS2 + "\x2C" + SS2 + "\x2D" + SS2 + "\x2E" + SS2 + "\x2F", 2, "\x1B\x18\x1A\x19"},
        {"G2ShiftsOneCharacterOnly", FF + SS2 + "\x24" + "\x24", 2, "$$"},
        {"G2LigaturesAreSpaces", FF + SS2 + "\x6A" + "A", 2, " A"},
        {"CancelBlanksTheRestOfTheRow", FF + "ABCDEF" + at(2, 3) + CAN + "x", 2, "ABx" + spaces(37)},
        {"RepeatedMosaics", FF + SO + "\x21" + REP + "\x42", 2, "@@@"},
        {"RepeatPastTheLastCellGoesOnAtPageStart", FF + at(25, 39) + "A" + REP + "\x42", 25,
         std::string(38, '.') + "AA"},
        {"DoubleWidthLeavesABlankBeside", FF + ESC + "NAB", 2, "A B "},
        {"DoubleHeightBlanksTheCellAbove", FF + at(5, 2) + ESC + "MA", 4, ". "},
        {"DoubleHeightLetterOnItsRow", FF + at(5, 2) + ESC + "MA", 5, ".A"},
        {"DoubleSizeBlanksAboveAndBeside", FF + at(5, 2) + ESC + "OA", 4, ".  "},
        {"SizeBackToNormal", FF + ESC + "NA" + ESC + "LB", 2, "A B"},
        {"RepeatedDoubleWidthLeavesBlanksBeside", FF + ESC + "NA" + REP + "\x42", 2, "A A A "},
        {"RepeatedDoubleHeightBlanksTheRowAbove", FF + at(5, 2) + ESC + "MA" + REP + "\x42", 4, ".   "},
        {"RepeatedDoubleSizeGoesOnAtTheNextRow", FF + at(5, 37) + ESC + "OA" + REP + "\x42", 6, "A "},
        {"RepeatedDoubleSizeBlanksAboveTheNextRow", FF + at(5, 37) + ESC + "OA" + REP + "\x42", 5,
         "  " + std::string(34, '.') + "A A "},
        {"RepeatedDoubleHeightOnTheStatusRow", FF + at(1, 3) + ESC + "MA" + REP + "\x42", 1, "..AAA"},
        {"ParameterOfEscape35IsSkipped", FF + ESC + "\x35QR", 2, "R"},
        {"DownloadedSetSkippedUpToZero", FF + ESC + "\x20\x21\x21" + "ABC\x0C" + "0D", 2, "D"},
        {"UnknownEscapeIsConsumed", FF + ESC + "\x48" + "A", 2, "A"},
        {"StatusRowKeepsItsText", FF + at(1, 1) + "INFO" + LF + "X", 1, "INFO"},
        {"PageAfterStatusRow", FF + at(1, 1) + "INFO" + LF + "X", 2, "X"},
        {"MosaicSpaceIsSpace", FF + SO + " !", 2, " @"},
        {"FormFeedEmptiesTheScreen", FF + "ABC" + FF + "D", 2, "D"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownRow(decoded(c.stream), c.row), c.text);
    }
}

// Bytes 0x21 to 0x3F are expected 0x1F higher, so 0x21 becomes 0x40 and 0x3F becomes 0x5E. 0x40
// moves up by 0x20 to 0x60, and 0x6C stays as it is.
TEST(VideotexDecoder, MapsMosaicsToTheirGlyphPositions)
{
    struct Row
    {
        const char* name;
        char byte;
        int glyph;
    };
    const Row rows[] = {
        {"FirstOfColumnTwo", '\x21', 0x40},
        {"LastOfColumnThree", '\x3F', 0x5E},
        {"ColumnFour", '\x40', 0x60},
        {"ColumnSixAsItComes", '\x6C', 0x6C},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ecranminitel screen = decoded(FF + SO + row.byte);
        EXPECT_EQ(screen.display(2, 1).glyph, row.glyph);
        // The glyph number alone is ambiguous: 0x40 is a mosaic in g1 but the at sign in g0.
        EXPECT_EQ(screen.display(2, 1).set, minitel::charset::g1);
        EXPECT_TRUE(screen.working(2, 1).mosaic);
    }
    // SS2 arrives while mosaics are on. It draws its own character from g0 and also ends the
    // mosaics, so the A is a letter although no SI was sent.
    const ecranminitel pound = decoded(FF + SO + "\x21" + SS2 + "\x23" + "A");
    EXPECT_EQ(pound.display(2, 2).glyph, 156);
    EXPECT_EQ(pound.display(2, 2).set, minitel::charset::g0);
    EXPECT_EQ(pound.display(2, 3).glyph, 'A') << "after a G2 character the letters come back";
}

// The colours expected in one display cell once the stream is done. Inverse is already applied
// there, so red on black in inverse is expected as black on red.
struct ColourCase
{
    const char* name;
    std::string stream;
    int row;
    int column;
    int foreground;
    int background;
};

// For letters a background colour is only pending until a space is written, and from that space on
// it holds: in "AB C" after ESC 0x54, A and B stay black while the space and C are blue. Mosaics
// take the colour at once. A solid cell, DEL or mosaic 0x5F, is expected with its colour as the
// background and black in front.
TEST(VideotexDecoder, ColoursTheCells)
{
    // Leaves columns 1 and 2 of row 5 blue. Going back to column 1 makes black pending: the A over
    // the bar still shows blue, the space in column 2 starts black, and the B in column 3 is on
    // black.
    const std::string blueBar = at(5, 1) + ESC + "\x54" + "  ";
    // Two red mosaic spaces, then spaces repeated over them and beyond as
    // blue becomes the serial background.
    const std::string mosaicSpacesThenBlue
        = FF + SO + ESC + "\x51" + "  " + SI + ESC + "\x54" + CR + " " + REP + "\x42";
    // In the stream of mosaic spaces, CR returns to column 1, and the space with two repeats
    // covers columns 1 to 3. Column 2 still holds a mosaic space and stays red, while column 3 had
    // none and turns blue. CSI 2J removes what is drawn but not the backgrounds, so the x written
    // later in column 5 is still on blue.
    const ColourCase cases[] = {
        {"DefaultsAfterFormFeed", FF + "A", 2, 1, white, black},
        {"ForegroundColour", FF + ESC + "\x41" + "A", 2, 1, red, black},
        {"InverseExchangesColours", FF + ESC + "\x41" + ESC + "\x5D" + "A", 2, 1, black, red},
        {"InverseOff", FF + ESC + "\x5D" + ESC + "\x5C" + "A", 2, 1, white, black},
        {"LetterBeforeSpaceKeepsItsBackground", FF + ESC + "\x54" + "AB C", 2, 2, white, black},
        {"SpaceStartsTheBackground", FF + ESC + "\x54" + "AB C", 2, 3, white, blue},
        {"LetterAfterSpaceTakesTheBackground", FF + ESC + "\x54" + "AB C", 2, 4, white, blue},
        {"LineFeedEndsTheBackground", FF + ESC + "\x54" + "A" + LF + CR + " B", 3, 2, white, black},
        {"MosaicTakesTheBackgroundAtOnce", FF + SO + ESC + "\x51" + "\x21", 2, 1, white, red},
        {"MosaicSwitchesInverseOff", FF + SO + ESC + "\x5D" + "\x21", 2, 1, white, black},
        {"DelIsASolidCell", FF + ESC + "\x42" + "\x7F", 2, 1, black, green},
        {"MosaicFullCellIsSolid", FF + SO + ESC + "\x42" + "\x5F", 2, 1, black, green},
        {"UsAtColumnOneKeepsOldBackgroundUntilASpace", FF + blueBar + at(5, 1) + "A B", 5, 1, white, blue},
        {"UsAtColumnOneMakesBlackPending", FF + blueBar + at(5, 1) + "A B", 5, 3, white, black},
        {"SpreadAgainAfterAnErasure", FF + ESC + "\x54" + " AB" + ESC + "\x51" + CSI + "K" + ESC + "\x54" + " C", 2, 5,
         white, blue},
        {"EraseTakesTheCurrentBackground", FF + at(3, 5) + ESC + "\x52" + CSI + "2K", 3, 10, white, green},
        {"RepeatedMosaicsTakeTheBackground", FF + SO + ESC + "\x51" + "\x21" + REP + "\x43", 2, 4, white, red},
        {"RepeatedDoubleHeightBlanksTakeTheSpreadBackground",
         FF + at(5, 1) + ESC + "\x51" + " " + ESC + "MA" + REP + "\x42", 4, 4, white, red},
        {"RepeatedDoubleWidthBlankInInverse", FF + ESC + "\x41" + ESC + "\x5D" + ESC + "NA" + REP + "\x41", 2, 4, black,
         red},
        {"RepeatedDoubleHeightMosaicsTakeTheBackground",
         FF + at(5, 1) + SO + ESC + "\x51" + ESC + "M\x21" + REP + "\x42", 4, 3, white, red},
        {"CancelInMosaicsTakesTheBackground", FF + SO + ESC + "\x51" + "\x21\x21" + CR + CAN, 2, 10, white, red},
        {"RepeatOverAMosaicSpaceKeepsItsBackground", mosaicSpacesThenBlue, 2, 2, white, red},
        {"RepeatAfterTheMosaicSpacesSpreads", mosaicSpacesThenBlue, 2, 3, white, blue},
        {"WholeScreenErasureKeepsTheBackgrounds", FF + ESC + "\x54" + " A" + CSI + "2J" + at(2, 5) + "x", 2, 5, white,
         blue},
        {"StatusRowHasDefaultColours", FF + ESC + "\x41" + ESC + "\x54" + " " + at(1, 1) + "S", 1, 1, white, black},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ecranminitel screen = decoded(c.stream);
        EXPECT_EQ(screen.display(c.row, c.column).foreground, c.foreground);
        EXPECT_EQ(screen.display(c.row, c.column).background, c.background);
    }
}

// Moving to row 1 puts aside the position, colours, inverse and cursor visibility, and LF from
// there brings them back.
TEST(VideotexDecoder, StatusRowVisitRestoresPositionAndAttributes)
{
    const ecranminitel screen = decoded(FF + at(10, 5) + DC1 + ESC + "\x41" + ESC + "\x5D" + at(1, 1));
    EXPECT_EQ(screen.row, 1);
    EXPECT_EQ(screen.column, 1);
    EXPECT_FALSE(screen.cursorVisible);

    // LF returns to row 10, column 5 and not to the row under the status row, so P is drawn there
    // and the cursor ends on column 6.
    const ecranminitel back = decoded(FF + at(10, 5) + DC1 + ESC + "\x41" + ESC + "\x5D" + at(1, 1) + "S" + LF + "P");
    EXPECT_EQ(back.display(1, 1).foreground, white) << "the status row writes in the defaults";
    EXPECT_EQ(back.display(1, 1).background, black);
    EXPECT_EQ(back.display(10, 5).glyph, 'P');
    EXPECT_EQ(back.display(10, 5).foreground, black) << "red in inverse again";
    EXPECT_EQ(back.display(10, 5).background, red);
    EXPECT_TRUE(back.cursorVisible);
    EXPECT_EQ(back.row, 10);
    EXPECT_EQ(back.column, 6);

    const ecranminitel hidden = decoded(FF + at(10, 5) + DC4 + at(1, 1) + LF);
    EXPECT_FALSE(hidden.cursorVisible) << "a cursor hidden before stays hidden";
}

TEST(VideotexDecoder, ScrollModeMovesThePageOnly)
{
    // S goes to the status row, and LF leads back to row 2, column 1, where the page stood after
    // FF. The page thus has A in row 2, B in row 3 and Z in row 25, with the cursor just after the
    // Z.
    const std::string page = FF + at(1, 1) + "S" + LF + "A" + at(3, 1) + "B" + at(25, 1) + "Z";
    const ecranminitel pageMode = decoded(page + LF);
    EXPECT_EQ(pageMode.row, 2) << "without scroll mode the cursor wraps";
    EXPECT_EQ(shownRow(pageMode, 2), "A");

    // ESC 0x3A 0x69 0x43 turns scroll mode on, and LF on row 25 then moves the page up one row: A
    // is lost, B comes to row 2, Z to row 24, and the cursor stays on row 25, column 2.
    const std::string scrolled = page + ESC + ":\x69\x43" + LF;
    const ecranminitel up = decoded(scrolled);
    EXPECT_EQ(shownRow(up, 1), "S");
    EXPECT_EQ(shownRow(up, 2), "B");
    EXPECT_EQ(shownRow(up, 24), "Z");
    EXPECT_EQ(shownRow(up, 25), "");
    EXPECT_EQ(up.row, 25);
    EXPECT_EQ(up.column, 2);

    // VT on row 2 is the mirror case: the page moves down, row 2 is emptied and Z is back on row
    // 25. The A doesn't return, since a row that has scrolled out is not kept.
    const ecranminitel down = decoded(scrolled + at(2, 1) + VT);
    EXPECT_EQ(shownRow(down, 1), "S");
    EXPECT_EQ(shownRow(down, 2), "");
    EXPECT_EQ(shownRow(down, 3), "B");
    EXPECT_EQ(shownRow(down, 25), "Z");
    EXPECT_EQ(down.row, 2);

    // The Q is written on row 25 before the wrap scrolls, so it ends on row 24. The Z, already on
    // row 24 after the first scroll, moves up to 23 and leaves the other 39 cells empty.
    const ecranminitel wrapped = decoded(scrolled + at(25, 40) + "Q");
    EXPECT_EQ(shownRow(wrapped, 24), std::string(39, '.') + "Q") << "writing past the last cell scrolls";
    EXPECT_EQ(wrapped.row, 25);
    EXPECT_EQ(wrapped.column, 1);

    // The same sequence with 0x6A ends scroll mode. LF on row 25 wraps to row 2 again, and Z
    // staying on row 24 shows that nothing moved.
    const ecranminitel off = decoded(scrolled + ESC + ":\x6A\x43" + at(25, 1) + LF);
    EXPECT_EQ(off.row, 2);
    EXPECT_EQ(shownRow(off, 24), "Z");
    EXPECT_EQ(decoded(scrolled + RS + at(25, 1) + LF).row, 2) << "RS ends scroll mode, US keeps it";

    // The backgrounds move with the rows: a letter on the emptied row is
    // drawn on black, not on the blue of the bar that scrolled away.
    const ecranminitel bar = decoded(FF + ESC + ":\x69\x43" + at(25, 1) + ESC + "\x54" + "   " + LF + CR + "x");
    EXPECT_EQ(bar.display(24, 2).background, blue);
    EXPECT_EQ(bar.display(25, 1).background, black);
}

// Erasures blank the cells in both models, so that what is drawn, what a
// redraw shows and what a screen copy takes agree.
TEST(VideotexDecoder, ErasuresBlankBothModels)
{
    // The cursor ends on the D in row 3, column 4, so each erasure has text before it, under it
    // and after it.
    const std::string screen = FF + at(2, 1) + "abcdefgh" + at(3, 1) + "ABCDEFGH" + at(4, 1) + "IJKLMNOP" + at(3, 4);
    struct Row
    {
        const char* name;
        std::string erase;
        std::string row2;
        std::string row3;
        std::string row4;
    };
    // The cursor's own cell is erased in both directions: "K" leaves ABC, and "1K" blanks columns
    // 1 to 4 and leaves EFGH. Rows and parts of rows are filled with blanks up to column 40,
    // whereas the whole-screen erasure leaves empty cells, hence "" and not 40 spaces.
    const Row rows[] = {
        {"ToEndOfRow", CSI + "K", "abcdefgh", "ABC" + spaces(37), "IJKLMNOP"},
        {"ToEndOfRowWithZero", CSI + "0K", "abcdefgh", "ABC" + spaces(37), "IJKLMNOP"},
        {"StartOfRow", CSI + "1K", "abcdefgh", spaces(4) + "EFGH", "IJKLMNOP"},
        {"WholeRow", CSI + "2K", "abcdefgh", spaces(40), "IJKLMNOP"},
        {"ToEndOfScreen", CSI + "J", "abcdefgh", "ABC" + spaces(37), spaces(40)},
        {"ToEndOfScreenWithZero", CSI + "0J", "abcdefgh", "ABC" + spaces(37), spaces(40)},
        {"StartOfScreen", CSI + "1J", spaces(40), spaces(4) + "EFGH", "IJKLMNOP"},
        {"WholeScreen", CSI + "2J", "", "", ""},
        {"UnknownParameter", CSI + "3K", "abcdefgh", "ABCDEFGH", "IJKLMNOP"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ecranminitel erased = decoded(screen + row.erase);
        EXPECT_EQ(shownRow(erased, 2), row.row2);
        EXPECT_EQ(shownRow(erased, 3), row.row3);
        EXPECT_EQ(shownRow(erased, 4), row.row4);
        EXPECT_EQ(writtenRow(erased, 2), row.row2);
        EXPECT_EQ(writtenRow(erased, 3), row.row3);
        EXPECT_EQ(writtenRow(erased, 4), row.row4);
        // No erasure moves the cursor, not even one that covers the whole screen.
        EXPECT_EQ(erased.row, 3);
        EXPECT_EQ(erased.column, 4);
    }
}

// The screen is emptied only over the rows written since it was last
// emptied: whatever each kind of write leaves, a new page empties it.
TEST(VideotexDecoder, FormFeedEmptiesWhatEveryWriteLeft)
{
    const std::string scrollMode = ESC + ":\x69\x43";
    struct Row
    {
        const char* name;
        std::string writes;
    };
    // Several of these reach rows other than the one they start on, and such rows must be counted
    // as written too. The double-size repeat starts at row 9, column 35: three letters fit on that
    // row, three go to row 10, and the blanks above reach up to row 8. Scrolling carries the Z to
    // row 24 or row 4, and the whole-screen erasure leaves a background on row 6 that only the new
    // page removes.
    const Row rows[] = {
        {"Letters", at(5, 3) + "AB"},
        {"DoubleHeightLetter", at(9, 3) + ESC + "MA"},
        {"SerialBackground", at(7, 3) + ESC + "\x54" + " A"},
        {"RepeatOverTwoRows", at(7, 39) + "A" + REP + "\x50"},
        {"RepeatInDoubleSizeOverTwoRows", at(9, 35) + ESC + "OA" + REP + "\x45"},
        {"Cancel", at(11, 5) + CAN},
        {"EraseToStartOfScreen", at(14, 3) + CSI + "1J"},
        {"EraseToEndOfScreen", at(20, 3) + CSI + "J"},
        {"ScrollUp", scrollMode + at(25, 1) + "Z" + LF},
        {"ScrollDown", scrollMode + at(3, 1) + "Z" + at(2, 1) + VT},
        {"WholeScreenErasure", at(6, 1) + ESC + "\x54" + " A" + CSI + "2J"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The first FF gives the writes an empty page to start from; the second is the one under
        // test.
        const ecranminitel screen = decoded(FF + row.writes + FF);
        for (int r = 1; r <= minitel::screenRows; ++r) {
            for (int c = 1; c <= minitel::screenColumns; ++c) {
                const minitel::WorkingCell& written = screen.working(r, c);
                // ASSERT ends the test at the first cell left over, where EXPECT could report up
                // to 1000 cells for a single case.
                ASSERT_TRUE(written.character == 0 && written.background == 0 && !written.mosaic) << r << "," << c;
                ASSERT_EQ(screen.display(r, c), minitel::DisplayCell{}) << r << "," << c;
            }
        }
    }
}

TEST(VideotexDecoder, CursorMarkFollowsTheVisibleCursor)
{
    const ecranminitel shown = decoded(FF + at(5, 3) + DC1 + "AB");
    EXPECT_EQ(shown.markRow, 5);
    EXPECT_EQ(shown.markColumn, 5);

    const ecranminitel hidden = decoded(FF + at(5, 3) + DC1 + DC4 + "AB");
    EXPECT_FALSE(hidden.cursorVisible);
    EXPECT_EQ(hidden.markColumn, 3) << "the mark stays where DC1 put it";

    // The letters stand at columns 3, 5 and 7, each with a blank beside it, so the mark comes to
    // 9.
    const ecranminitel repeated = decoded(FF + at(5, 3) + DC1 + ESC + "NA" + REP + "\x42");
    EXPECT_EQ(repeated.markRow, 5);
    EXPECT_EQ(repeated.markColumn, 9) << "past the blank beside the last double-width letter";
    // The letters stand at 36, 38 and 40, and the third has no room for its blank. The mark goes
    // to 41, one past the last column, so markColumn can't be used as a cell position without a
    // check.
    const ecranminitel atTheEdge = decoded(FF + at(5, 36) + DC1 + ESC + "NA" + REP + "\x42");
    EXPECT_EQ(atTheEdge.markRow, 5);
    EXPECT_EQ(atTheEdge.markColumn, 41) << "past the double-width letter on the last column";

    // Even a NUL, which draws nothing, counts as received data.
    EXPECT_TRUE(decoded(std::string(1, '\0')).screenDataReceived);
    EXPECT_FALSE(ecranminitel{}.screenDataReceived);
}

// Calls decodeByte directly, so whatever the decoder must remember between two bytes has to be in
// the screen object.
TEST(VideotexDecoder, DecodesEachByteInTurn)
{
    ecranminitel screen;
    minitel::NoView view;
    for (char byte : FF + "OK") {
        // Plain char may be signed, and a byte above 0x7F would then reach the decoder as a
        // negative number.
        minitel::decodeByte(screen, static_cast<unsigned char>(byte), view);
    }
    EXPECT_EQ(shownRow(screen, 2), "OK");
}

// Random streams, weighted toward the control codes and sequence bytes
// that steer the parser, never take the cursor or a cell off the screen.
TEST(VideotexDecoder, RandomStreamsStayOnTheScreen)
{
    // The fixed seed makes a failure repeatable, so the byte index in the message can be looked up
    // again.
    std::mt19937 random(20261217);
    std::string stream;
    // A chunk can take the stream past 300000 bytes, so the loop below runs to its real size.
    while (stream.size() < 300000) {
        videotex_bounds::appendRandomChunk(stream, random);
    }
    ecranminitel screen;
    videotex_bounds::CheckingView view;
    for (std::size_t i = 0; i < stream.size(); ++i) {
        minitel::decodeByte(screen, static_cast<unsigned char>(stream[i]), view);
        std::string fault = videotex_bounds::checkState(screen);
        // Going over the cells costs far more than checking the state, so it is done for one byte
        // in 64. The byte named for a cell fault can therefore be up to 63 bytes after the one
        // that caused it.
        if (fault.empty() && i % 64 == 0) {
            fault = videotex_bounds::checkCells(screen);
        }
        ASSERT_EQ(fault + view.fault, "") << "after byte " << i;
    }
    // Without a scroll in the stream, the scrolling code would pass this test without having been
    // run.
    EXPECT_GT(view.scrolls, 0) << "the stream reached scroll mode";
}

// A page cut anywhere and followed by the start of another leaves a sound
// screen, whatever sequence the cut left open.
TEST(VideotexDecoder, TruncatedPagesStayOnTheScreen)
{
    const std::string page = recordedPage();
    // An unreadable fixture comes back as an empty page, and the loop below would then pass
    // without decoding anything.
    ASSERT_GT(page.size(), 500u);
    // Each cut decodes the whole page again, so the work grows with the square of its length;
    // steps of 7 keep it down. Cut 0 is the page on its own, and sizes up to the full length are
    // allowed, so no cut runs past the end.
    for (std::size_t cut = 0; cut <= page.size(); cut += 7) {
        ecranminitel screen;
        videotex_bounds::CheckingView view;
        feed(screen, page.substr(0, cut), view);
        // The second page follows with no reset, so its first bytes may be taken as the rest of
        // the sequence that the cut left open.
        for (unsigned char byte : page) {
            minitel::decodeByte(screen, byte, view);
            const std::string fault = videotex_bounds::checkState(screen) + view.fault;
            ASSERT_EQ(fault, "") << "cut at " << cut;
        }
        // The cells are checked once per cut, after the second page, and the state after each of
        // its bytes.
        ASSERT_EQ(videotex_bounds::checkCells(screen), "") << "cut at " << cut;
    }
}

} // namespace
