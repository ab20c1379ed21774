#include "transfer/minitel/videotexdecoder.h"

#include "transfer/minitel/videotexglyphs.h"

#include <algorithm>

namespace minitel {
namespace {

// Control codes of the ground state.
constexpr int BS = 8;
constexpr int HT = 9;
constexpr int LF = 10;
constexpr int VT = 11;
constexpr int FF = 12;
constexpr int CR = 13;
constexpr int SO = 14;
constexpr int SI = 15;
constexpr int DC1 = 17;
constexpr int REP = 18;
constexpr int DC4 = 20;
constexpr int SYN = 22;
constexpr int CAN = 24;
constexpr int SS2 = 25;
constexpr int ESC = 27;
constexpr int RS = 30;
constexpr int US = 31;

// Parser states.
enum State
{
    Ground = 0,
    RepeatCount = 1,
    Escape = 2,
    Csi = 3,
    CsiDigit = 4,
    Pro2First = 5,
    Pro2Second = 6,
    SkipOne = 7,
    Intermediate = 8,
    UsRow = 9,
    UsColumn = 10,
    CsiTwoDigits = 11,
    CsiSecond = 12,
    CsiSecondDigit = 13,
    CsiSecondTwoDigits = 14,
    SecondIntermediate = 15,
    Skipping = 16,
};

constexpr int lastRow = screenRows;
constexpr int lastColumn = screenColumns;

bool isDigit(int byte)
{
    return byte >= '0' && byte <= '9';
}

bool isPageRow(int row)
{
    return row >= firstPageRow && row <= lastRow;
}

bool doubleHeight(int size)
{
    return size == size::doubleHeight || size == size::doubleSize;
}

bool doubleWidth(int size)
{
    return size == size::doubleWidth || size == size::doubleSize;
}

// One byte's handling over the screen, its decoder state and the view.
class Decoder
{
public:
    Decoder(ecranminitel& screen, VideotexView& view)
        : s(screen)
        , d(screen.decoder)
        , view(view)
    {
    }

    void handle(int byte);

private:
    void parse(int byte);
    void control(int code);
    void escape(int byte);
    void csi(int byte);
    void csiDigit(int byte);
    void csiTwoDigits(int byte);
    void usRow(int byte);
    void usColumn(int byte);

    void backspace();
    void tab();
    void lineFeed();
    void lineUp();
    void clearLine();
    void leaveStatusRow();
    void resetAttributes();
    void clearBackground();

    void moveBy(int letter, int count);
    void moveTo(int pageRow, int column);
    void eraseLine(int parameter);
    void eraseScreen(int parameter);
    void erase(int fromRow, int fromColumn, int toRow, int toColumn);

    void character(int byte);
    void writeRun(const Glyph& glyph, int times, bool clearToEnd);
    void writeOnce(const Glyph& glyph, int size);
    void spreadBackground(int size);
    void forgetSpread() { d.spreadRow = 0; }
    void blank(int row, int column, int background, const Glyph& glyph);
    void paint(int row, int column, int glyph, int set, bool solid);
    void wrapBetweenWrites();
    void wrapAfterWrites(int size);

    void scrollUp();
    void scrollDown();
    void moveRow(int from, int to);
    void emptyRow(int row);

    ecranminitel& s;
    DecoderState& d;
    VideotexView& view;
    // The cursor before the byte is handled: every cursor rule tests these.
    int entryRow = firstPageRow;
    int entryColumn = 1;
};

void Decoder::handle(int byte)
{
    s.screenDataReceived = true;
    d.repeatCount = 0;
    if (byte == 0) {
        return;
    }
    entryRow = s.row;
    entryColumn = s.column;
    if (byte >= 32 && d.state == Ground) {
        character(byte);
    } else {
        parse(byte);
    }
}

void Decoder::parse(int byte)
{
    const int state = d.state;
    d.state = Ground; // every sequence not listed ends here, its byte consumed
    switch (state) {
    case Ground: control(byte); break;
    case RepeatCount:
        d.repeatCount = std::max(byte - 65, 0);
        writeRun(d.lastWritten, d.repeatCount + 1, false);
        break;
    case Escape: escape(byte); break;
    case Csi: csi(byte); break;
    case CsiDigit: csiDigit(byte); break;
    case Pro2First:
        d.pro2First = byte;
        d.state = Pro2Second;
        break;
    case Pro2Second:
        if (byte == 0x43 && d.pro2First == 0x69) {
            d.scrollMode = true;
        } else if (byte == 0x43 && d.pro2First == 0x6A) {
            d.scrollMode = false;
        }
        break;
    case SkipOne: break;
    case Intermediate:
        if (byte >= 0x21 && byte <= 0x2F) {
            d.state = SecondIntermediate;
        }
        break;
    case UsRow: usRow(byte); break;
    case UsColumn: usColumn(byte); break;
    case CsiTwoDigits: csiTwoDigits(byte); break;
    case CsiSecond:
        if (isDigit(byte)) {
            d.secondParameter = byte - '0';
            d.state = CsiSecondDigit;
        }
        break;
    case CsiSecondDigit:
        if (isDigit(byte)) {
            d.secondParameter = d.secondParameter * 10 + byte - '0';
            d.state = CsiSecondTwoDigits;
        } else if (byte == 'H') {
            moveTo(d.firstParameter, d.secondParameter);
        }
        break;
    case CsiSecondTwoDigits:
        if (byte == 'H') {
            moveTo(d.firstParameter, d.secondParameter);
        }
        break;
    case SecondIntermediate:
        if (byte >= 0x21 && byte <= 0x2F) {
            d.state = Skipping;
        }
        break;
    case Skipping:
        // A downloaded set ends at the first "0".
        if (byte != '0') {
            d.state = Skipping;
        }
        break;
    default: break;
    }
}

void Decoder::control(int code)
{
    switch (code) {
    case BS: backspace(); break;
    case HT: tab(); break;
    case LF: lineFeed(); break;
    case VT: lineUp(); break;
    case FF:
        resetScreen(s);
        view.pageStarted();
        break;
    case CR: s.column = 1; break;
    case SO:
    case SI:
        d.attributes.set = code == SO ? charset::g1 : charset::g0;
        d.attributes.size = size::normal;
        d.attributes.inverse = false;
        break;
    case DC1:
        s.cursorVisible = true;
        s.markRow = s.row;
        s.markColumn = s.column;
        break;
    case REP: d.state = RepeatCount; break;
    case DC4: s.cursorVisible = false; break;
    case SYN:
    case SS2: d.attributes.set = charset::g2; break;
    case CAN: clearLine(); break;
    case ESC: d.state = Escape; break;
    case RS:
        s.row = firstPageRow;
        s.column = 1;
        resetAttributes();
        break;
    case US: d.state = UsRow; break;
    default: break; // the other control codes have no effect
    }
}

void Decoder::escape(int byte)
{
    if (byte >= 0x20 && byte <= 0x2F) {
        d.state = Intermediate;
    } else if (byte == '[') {
        d.state = Csi;
    } else if (byte == ':') {
        d.state = Pro2First;
    } else if (byte >= 0x35 && byte <= 0x37) {
        d.state = SkipOne;
    } else if (byte >= 0x40 && byte <= 0x47) {
        d.attributes.foreground = paletteIndexOfColour(byte - 0x40);
    } else if (byte >= 0x4C && byte <= 0x4F) {
        d.attributes.size = byte - 0x4C + size::normal;
    } else if (byte >= 0x50 && byte <= 0x57) {
        d.attributes.background = paletteIndexOfColour(byte - 0x50);
        d.backgroundPending = true;
        d.backgroundActive = false;
        d.delimiterSeen = false;
    } else if (byte == 0x5C || byte == 0x5D) {
        d.attributes.inverse = byte == 0x5D;
    }
}

void Decoder::csi(int byte)
{
    if (isDigit(byte)) {
        d.firstParameter = byte - '0';
        d.state = CsiDigit;
    } else if (byte == 'J') {
        eraseScreen(0);
    } else if (byte == 'K') {
        eraseLine(0);
    }
}

void Decoder::csiDigit(int byte)
{
    if (isDigit(byte)) {
        d.firstParameter = d.firstParameter * 10 + byte - '0';
        d.state = CsiTwoDigits;
    } else if (byte == ';') {
        d.state = CsiSecond;
    } else if (byte >= 'A' && byte <= 'D') {
        moveBy(byte, d.firstParameter);
    } else if (byte == 'J') {
        eraseScreen(d.firstParameter);
    } else if (byte == 'K') {
        eraseLine(d.firstParameter);
    }
}

void Decoder::csiTwoDigits(int byte)
{
    if (byte >= 'A' && byte <= 'D') {
        moveBy(byte, d.firstParameter);
    } else if (byte == ';') {
        d.state = CsiSecond;
    }
}

// The row byte of US: a cursor on the page keeps its place, visibility and
// attributes for the return from the status row.
void Decoder::usRow(int byte)
{
    if (s.row > statusRow) {
        s.savedRow = s.row;
        s.savedColumn = s.column;
        s.savedCursorVisible = s.cursorVisible;
        d.savedAttributes = d.attributes;
    }
    d.rowByte = byte;
    d.state = UsColumn;
}

void Decoder::usColumn(int byte)
{
    const int row = d.rowByte - 63;
    const int column = byte - 64;
    if (row >= 1 && row <= lastRow) {
        s.row = row;
        if (row == statusRow) {
            s.cursorVisible = false;
        }
    }
    if (column >= 1 && column <= lastColumn) {
        s.column = column;
    }
    if (d.rowByte < 0x3F || byte < 0x40) {
        return;
    }
    const bool scrollMode = d.scrollMode;
    resetAttributes();
    d.scrollMode = scrollMode;
    if (column == 1) {
        // Black applies from the first delimiter of the row.
        d.backgroundPending = true;
    }
}

void Decoder::clearBackground()
{
    d.backgroundPending = false;
    d.backgroundActive = false;
}

void Decoder::resetAttributes()
{
    d.attributes = Attributes{};
    d.scrollMode = false;
    d.delimiterSeen = false;
    clearBackground();
}

void Decoder::backspace()
{
    clearBackground();
    if (entryColumn > 1) {
        s.column = entryColumn - 1;
        return;
    }
    s.column = lastColumn;
    if (entryRow == firstPageRow) {
        s.row = lastRow;
    } else if (entryRow > firstPageRow) {
        s.row = entryRow - 1;
    }
}

void Decoder::tab()
{
    clearBackground();
    if (entryColumn < lastColumn) {
        s.column = entryColumn + 1;
    } else if (entryRow != statusRow) {
        s.column = 1;
        s.row = entryRow == lastRow ? firstPageRow : entryRow + 1;
    }
}

void Decoder::lineFeed()
{
    clearBackground();
    if (entryRow == statusRow) {
        leaveStatusRow();
    } else if (entryRow < lastRow) {
        s.row = entryRow + 1;
    } else if (d.scrollMode) {
        scrollUp();
    } else {
        s.row = firstPageRow;
    }
}

void Decoder::lineUp()
{
    clearBackground();
    if (entryRow == statusRow) {
        return;
    }
    if (entryRow > firstPageRow) {
        s.row = entryRow - 1;
    } else if (d.scrollMode) {
        scrollDown();
    } else {
        s.row = lastRow;
    }
}

void Decoder::leaveStatusRow()
{
    s.row = s.savedRow;
    s.column = s.savedColumn;
    s.cursorVisible = s.savedCursorVisible;
    d.attributes = d.savedAttributes;
}

// CAN: spaces from the cursor to the end of its row in the current
// attributes; the cursor stays.
void Decoder::clearLine()
{
    const Glyph space{' ', d.attributes.set == charset::g1 ? charset::g1 : charset::g0};
    writeRun(space, lastColumn - entryColumn + 1, true);
}

void Decoder::moveBy(int letter, int count)
{
    int row = entryRow;
    int column = entryColumn;
    switch (letter) {
    case 'A': row -= count; break;
    case 'B': row += count; break;
    case 'C': column += count; break;
    default: column -= count; break;
    }
    if (isPageRow(row) && column >= 1 && column <= lastColumn) {
        s.row = row;
        s.column = column;
    }
}

void Decoder::moveTo(int pageRow, int column)
{
    if (pageRow >= 1 && pageRow <= lastRow - 1 && column >= 1 && column <= lastColumn) {
        s.row = pageRow + 1;
        s.column = column;
    }
}

void Decoder::eraseLine(int parameter)
{
    switch (parameter) {
    case 0: erase(s.row, s.column, s.row, lastColumn); break;
    case 1: erase(s.row, 1, s.row, s.column); break;
    case 2: erase(s.row, 1, s.row, lastColumn); break;
    default: break;
    }
}

void Decoder::eraseScreen(int parameter)
{
    switch (parameter) {
    case 0: erase(s.row, s.column, lastRow, lastColumn); break;
    case 1: erase(statusRow, 1, s.row, s.column); break;
    case 2:
        forgetSpread();
        for (int row = 1; row <= lastRow; ++row) {
            for (int column = 1; column <= lastColumn; ++column) {
                s.working(row, column).character = 0;
            }
        }
        s.clearDisplay();
        view.screenCleared();
        break;
    default: break;
    }
}

// Blanks the cells from one to the other in reading order, in the current
// colours; both models take the blank, so redraws and copies show it too.
void Decoder::erase(int fromRow, int fromColumn, int toRow, int toColumn)
{
    forgetSpread();
    const int first = (fromRow - 1) * lastColumn + fromColumn - 1;
    const int last = (toRow - 1) * lastColumn + toColumn - 1;
    for (int i = first; i <= last; ++i) {
        const int row = i / lastColumn + 1;
        const int column = i % lastColumn + 1;
        s.working(row, column) = WorkingCell{' ', static_cast<std::int8_t>(d.attributes.background), false};
        s.display(row, column) = DisplayCell{' ', charset::g0, static_cast<std::int8_t>(d.attributes.foreground),
            static_cast<std::int8_t>(d.attributes.background)};
        view.cellChanged(row, column);
    }
}

void Decoder::character(int byte)
{
    const int set = d.attributes.set;
    Glyph del;
    const Glyph* glyph = glyphOf(byte, set, d.drawingSet, del);
    if (set == charset::g2) {
        d.attributes.set = charset::g0;
    }
    if (!glyph) {
        return; // an accent: the letter that follows is drawn plain
    }
    if (set == charset::g1) {
        d.attributes.inverse = false;
    }
    d.drawingSet = glyph->set;
    writeRun(*glyph, 1, false);
}

void Decoder::writeRun(const Glyph& glyph, int times, bool clearToEnd)
{
    const int size = clearToEnd ? size::normal : d.attributes.size;
    for (int i = 0; i < times; ++i) {
        if (i > 0) {
            wrapBetweenWrites();
        }
        writeOnce(glyph, size);
    }
    d.lastWritten = glyph;
    if (clearToEnd) {
        s.row = entryRow;
        s.column = entryColumn;
    } else {
        wrapAfterWrites(size);
    }
}

void Decoder::writeOnce(const Glyph& glyph, int size)
{
    const bool mosaic = glyph.set == charset::g1;
    if (d.backgroundPending && (glyph.code == ' ' || mosaic)) {
        d.delimiterSeen = true;
        d.backgroundActive = true;
    }
    const int row = s.row;
    const int column = s.column;
    if (!ecranminitel::onScreen(row, column)) {
        return;
    }
    if (d.backgroundActive && !mosaic) {
        spreadBackground(size);
    }
    WorkingCell& cell = s.working(row, column);
    if (row == d.spreadRow && (mosaic || (cell.mosaic && cell.character == ' '))) {
        forgetSpread(); // a cell the last spread passed over changes
    }
    if (mosaic) {
        cell.background = static_cast<std::int8_t>(d.attributes.background);
    }
    const int background = cell.background;
    if (doubleHeight(size) && row > statusRow) {
        blank(row - 1, column, background, glyph);
        if (size == size::doubleSize) {
            blank(row - 1, column + 1, background, glyph);
        }
    }
    cell.character = static_cast<std::int16_t>(glyph.code);
    cell.mosaic = mosaic;
    paint(row, column, glyph.code, glyph.set, glyph.solid);
    s.column = column + 1;
    if (doubleWidth(size)) {
        blank(row, column + 1, background, glyph);
        s.column = column + 2;
    }
}

// A letter (G0 or G2) or CAN written with the serial background active
// gives the current background to the rest of its row (and of the row above
// for the double sizes), except to mosaic spaces.
//
// Letters that follow on the row with the same background find it already
// spread: the pass is remembered (row, first column, colour) until a cell it
// covered changes otherwise.
void Decoder::spreadBackground(int size)
{
    const int background = d.attributes.background;
    const bool twoRows = doubleHeight(size) && s.row > statusRow;
    if (!twoRows && s.row == d.spreadRow && background == d.spreadBackground && s.column >= d.spreadColumn) {
        return;
    }
    for (int row = twoRows ? s.row - 1 : s.row; row <= s.row; ++row) {
        WorkingCell* cell = &s.working(row, s.column);
        WorkingCell* const end = cell + (lastColumn - s.column + 1);
        for (; cell != end; ++cell) {
            if (!(cell->mosaic && cell->character == ' ')) {
                cell->background = static_cast<std::int8_t>(background);
            }
        }
    }
    d.spreadRow = twoRows ? 0 : s.row;
    d.spreadColumn = s.column;
    d.spreadBackground = background;
}

// The extra cells of the double sizes: spaces in the character's background.
void Decoder::blank(int row, int column, int background, const Glyph& glyph)
{
    if (!ecranminitel::onScreen(row, column)) {
        return;
    }
    if (row == d.spreadRow) {
        forgetSpread();
    }
    s.working(row, column) = WorkingCell{' ', static_cast<std::int8_t>(background), false};
    paint(row, column, ' ', charset::g0, glyph.solid);
}

// Draws a cell in the current foreground on its working background, the two
// exchanged for a solid cell or in inverse, and records it as drawn.
void Decoder::paint(int row, int column, int glyph, int set, bool solid)
{
    int foreground = d.attributes.foreground;
    int background = s.working(row, column).background;
    if (solid || d.attributes.inverse) {
        std::swap(foreground, background);
    }
    s.display(row, column) = DisplayCell{static_cast<std::int16_t>(glyph), static_cast<std::int8_t>(set),
        static_cast<std::int8_t>(foreground), static_cast<std::int8_t>(background)};
    view.cellChanged(row, column);
    if (s.cursorVisible) {
        s.markRow = row;
        s.markColumn = column + 1;
    }
}

void Decoder::wrapBetweenWrites()
{
    if (s.column > lastColumn) {
        s.column = 1;
        ++s.row;
    }
    if (s.row > lastRow) {
        s.row = firstPageRow;
        s.column = 1;
    }
}

void Decoder::wrapAfterWrites(int size)
{
    if (s.column <= lastColumn) {
        return;
    }
    s.column = 1;
    s.row += doubleHeight(size) ? 2 : 1;
    if (s.row <= lastRow) {
        return;
    }
    if (d.scrollMode) {
        scrollUp();
        s.row = lastRow;
    } else {
        s.row = firstPageRow;
    }
}

// The page moves up one row, the status row staying; both models move, so
// that later characters find the backgrounds of the row they land on.
void Decoder::scrollUp()
{
    for (int row = firstPageRow; row < lastRow; ++row) {
        moveRow(row + 1, row);
    }
    emptyRow(lastRow);
    view.pageScrolled();
}

void Decoder::scrollDown()
{
    for (int row = lastRow; row > firstPageRow; --row) {
        moveRow(row - 1, row);
    }
    emptyRow(firstPageRow);
    view.pageScrolled();
}

void Decoder::moveRow(int from, int to)
{
    forgetSpread();
    for (int column = 1; column <= lastColumn; ++column) {
        s.working(to, column) = s.working(from, column);
        s.display(to, column) = s.display(from, column);
    }
}

void Decoder::emptyRow(int row)
{
    forgetSpread();
    for (int column = 1; column <= lastColumn; ++column) {
        s.working(row, column) = WorkingCell{};
        s.display(row, column) = DisplayCell{};
    }
}

} // namespace

void decodeByte(ecranminitel& screen, int byte, VideotexView& view)
{
    Decoder(screen, view).handle(byte & 0xFF);
}

void decode(ecranminitel& screen, VideotexView& view)
{
    decodeByte(screen, screen.currentByte, view);
}

void resetScreen(ecranminitel& screen)
{
    DecoderState& d = screen.decoder;
    d.attributes = Attributes{};
    d.scrollMode = false;
    d.delimiterSeen = false;
    d.backgroundPending = false;
    d.backgroundActive = false;
    d.spreadRow = 0;
    screen.clearWorking();
    screen.clearDisplay();
    screen.row = firstPageRow;
    screen.column = 1;
}

} // namespace minitel
