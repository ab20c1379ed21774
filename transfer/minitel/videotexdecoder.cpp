#include "transfer/minitel/videotexdecoder.h"

#include "transfer/minitel/videotexglyphs.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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

// Gives count cells from first on the same value, copied as a block of
// bytes: a structure copied field by field goes through the stack.
template<typename Cell>
void fillCells(Cell* first, int count, const Cell& value)
{
    static_assert(sizeof(Cell) <= sizeof(std::uint64_t));
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, &value, sizeof(Cell));
    for (int i = 0; i < count; ++i) {
        std::memcpy(static_cast<void*>(first + i), &bytes, sizeof(Cell));
    }
}

// Gives count cells from first on a background, mosaic spaces aside. Each
// cell is read and written as a word, so that the pass runs several cells
// at a time.
void spreadOver(WorkingCell* first, int count, int background)
{
    const std::uint32_t mosaicSpace = wordOf(WorkingCell{' ', 0, true});
    const std::uint32_t codeAndMosaic = wordOf(WorkingCell{-1, 0, true});
    const std::uint32_t others = ~wordOf(WorkingCell{0, -1, false});
    const std::uint32_t spread = wordOf(WorkingCell{0, static_cast<std::int8_t>(background), false});
    for (int i = 0; i < count; ++i) {
        std::uint32_t word = 0;
        std::memcpy(&word, static_cast<const void*>(first + i), sizeof word);
        if ((word & codeAndMosaic) != mosaicSpace) {
            word = (word & others) | spread;
        }
        std::memcpy(static_cast<void*>(first + i), &word, sizeof word);
    }
}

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

// One byte's handling over the screen, its decoder state and the m_view.
class Decoder
{
public:
    Decoder(ecranminitel& screen, VideotexView& view)
        : m_screen(screen)
        , m_state(screen.decoder)
        , m_view(view)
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
    // Inlined into writeOnce: as a call of its own, it makes every
    // character written about a tenth slower.
    [[gnu::always_inline]] inline void placeCell(const Glyph& glyph, int size, int row, int column);
    void writeShares(const Glyph& glyph, int times, int size);
    void writeShare(const Glyph& glyph, int row, int first, int count);
    void writeDoubleShare(const Glyph& glyph, int size, int row, int first, int count);
    void writeMosaicRow(const Glyph& glyph, int row, int first, int count);
    void writeLetterRow(const Glyph& glyph, int row, int first, int count);
    void spreadBackground(int row, int column, int size);
    void forgetSpread() { m_state.spreadRow = 0; }
    void blank(int row, int column, int background, const Glyph& glyph);
    void paint(int row, int column, int glyph, int set, bool solid);
    void wrapBetweenWrites();
    void wrapAfterWrites(int size);

    void scrollUp();
    void scrollDown();
    void notePageMoved();
    void emptyRow(int row);

    ecranminitel& m_screen;
    DecoderState& m_state;
    VideotexView& m_view;
    // The cursor before the byte is handled: every cursor rule tests these.
    int m_entryRow = firstPageRow;
    int m_entryColumn = 1;
};

void Decoder::handle(int byte)
{
    m_screen.screenDataReceived = true;
    m_state.repeatCount = 0;
    if (byte == 0) {
        return;
    }
    m_entryRow = m_screen.row;
    m_entryColumn = m_screen.column;
    if (byte >= 32 && m_state.state == Ground) {
        character(byte);
    } else {
        parse(byte);
    }
}

void Decoder::parse(int byte)
{
    const int state = m_state.state;
    m_state.state = Ground; // every sequence not listed ends here, its byte consumed
    switch (state) {
    case Ground:
        control(byte);
        break;
    case RepeatCount:
        m_state.repeatCount = std::max(byte - 65, 0);
        writeRun(m_state.lastWritten, m_state.repeatCount + 1, false);
        break;
    case Escape:
        escape(byte);
        break;
    case Csi:
        csi(byte);
        break;
    case CsiDigit:
        csiDigit(byte);
        break;
    case Pro2First:
        m_state.pro2First = byte;
        m_state.state = Pro2Second;
        break;
    case Pro2Second:
        if (byte == 0x43 && m_state.pro2First == 0x69) {
            m_state.scrollMode = true;
        } else if (byte == 0x43 && m_state.pro2First == 0x6A) {
            m_state.scrollMode = false;
        }
        break;
    case SkipOne:
        break;
    case Intermediate:
        if (byte >= 0x21 && byte <= 0x2F) {
            m_state.state = SecondIntermediate;
        }
        break;
    case UsRow:
        usRow(byte);
        break;
    case UsColumn:
        usColumn(byte);
        break;
    case CsiTwoDigits:
        csiTwoDigits(byte);
        break;
    case CsiSecond:
        if (isDigit(byte)) {
            m_state.secondParameter = byte - '0';
            m_state.state = CsiSecondDigit;
        }
        break;
    case CsiSecondDigit:
        if (isDigit(byte)) {
            m_state.secondParameter = m_state.secondParameter * 10 + byte - '0';
            m_state.state = CsiSecondTwoDigits;
        } else if (byte == 'H') {
            moveTo(m_state.firstParameter, m_state.secondParameter);
        }
        break;
    case CsiSecondTwoDigits:
        if (byte == 'H') {
            moveTo(m_state.firstParameter, m_state.secondParameter);
        }
        break;
    case SecondIntermediate:
        if (byte >= 0x21 && byte <= 0x2F) {
            m_state.state = Skipping;
        }
        break;
    default:
        break; // Skipping: decodeByte looks through a downloaded set
    }
}

void Decoder::control(int code)
{
    switch (code) {
    case BS:
        backspace();
        break;
    case HT:
        tab();
        break;
    case LF:
        lineFeed();
        break;
    case VT:
        lineUp();
        break;
    case FF:
        resetScreen(m_screen);
        m_view.pageStarted();
        break;
    case CR:
        m_screen.column = 1;
        break;
    case SO:
    case SI:
        m_state.attributes.set = code == SO ? charset::g1 : charset::g0;
        m_state.attributes.size = size::normal;
        m_state.attributes.inverse = false;
        break;
    case DC1:
        m_screen.cursorVisible = true;
        m_screen.markRow = m_screen.row;
        m_screen.markColumn = m_screen.column;
        break;
    case REP:
        m_state.state = RepeatCount;
        break;
    case DC4:
        m_screen.cursorVisible = false;
        break;
    case SYN:
    case SS2:
        m_state.attributes.set = charset::g2;
        break;
    case CAN:
        clearLine();
        break;
    case ESC:
        m_state.state = Escape;
        break;
    case RS:
        m_screen.row = firstPageRow;
        m_screen.column = 1;
        resetAttributes();
        m_state.scrollMode = false;
        break;
    case US:
        m_state.state = UsRow;
        break;
    default:
        break; // the other control codes have no effect
    }
}

void Decoder::escape(int byte)
{
    if (byte >= 0x20 && byte <= 0x2F) {
        m_state.state = Intermediate;
    } else if (byte == '[') {
        m_state.state = Csi;
    } else if (byte == ':') {
        m_state.state = Pro2First;
    } else if (byte >= 0x35 && byte <= 0x37) {
        m_state.state = SkipOne;
    } else if (byte >= 0x40 && byte <= 0x47) {
        m_state.attributes.foreground = paletteIndexOfColour(byte - 0x40);
    } else if (byte >= 0x4C && byte <= 0x4F) {
        m_state.attributes.size = byte - 0x4C + size::normal;
    } else if (byte >= 0x50 && byte <= 0x57) {
        m_state.attributes.background = paletteIndexOfColour(byte - 0x50);
        m_state.backgroundPending = true;
        m_state.backgroundActive = false;
        m_state.delimiterSeen = false;
    } else if (byte == 0x5C || byte == 0x5D) {
        m_state.attributes.inverse = byte == 0x5D;
    }
}

void Decoder::csi(int byte)
{
    if (isDigit(byte)) {
        m_state.firstParameter = byte - '0';
        m_state.state = CsiDigit;
    } else if (byte == 'J') {
        eraseScreen(0);
    } else if (byte == 'K') {
        eraseLine(0);
    }
}

void Decoder::csiDigit(int byte)
{
    if (isDigit(byte)) {
        m_state.firstParameter = m_state.firstParameter * 10 + byte - '0';
        m_state.state = CsiTwoDigits;
    } else if (byte == ';') {
        m_state.state = CsiSecond;
    } else if (byte >= 'A' && byte <= 'D') {
        moveBy(byte, m_state.firstParameter);
    } else if (byte == 'J') {
        eraseScreen(m_state.firstParameter);
    } else if (byte == 'K') {
        eraseLine(m_state.firstParameter);
    }
}

void Decoder::csiTwoDigits(int byte)
{
    if (byte >= 'A' && byte <= 'D') {
        moveBy(byte, m_state.firstParameter);
    } else if (byte == ';') {
        m_state.state = CsiSecond;
    }
}

// The row byte of US: a cursor on the page keeps its place, visibility and
// attributes for the return from the status row.
void Decoder::usRow(int byte)
{
    if (m_screen.row > statusRow) {
        m_screen.savedRow = m_screen.row;
        m_screen.savedColumn = m_screen.column;
        m_screen.savedCursorVisible = m_screen.cursorVisible;
        m_state.savedAttributes = m_state.attributes;
    }
    m_state.rowByte = byte;
    m_state.state = UsColumn;
}

void Decoder::usColumn(int byte)
{
    const int row = m_state.rowByte - 63;
    const int column = byte - 64;
    if (row >= 1 && row <= lastRow) {
        m_screen.row = row;
        if (row == statusRow) {
            m_screen.cursorVisible = false;
        }
    }
    if (column >= 1 && column <= lastColumn) {
        m_screen.column = column;
    }
    if (m_state.rowByte < 0x3F || byte < 0x40) {
        return;
    }
    resetAttributes();
    if (column == 1) {
        // Black applies from the first delimiter of the row.
        m_state.backgroundPending = true;
    }
}

void Decoder::clearBackground()
{
    m_state.backgroundPending = false;
    m_state.backgroundActive = false;
}

// White on black, normal size, letters; the scroll mode stays.
void Decoder::resetAttributes()
{
    m_state.attributes = Attributes{};
    m_state.delimiterSeen = false;
    clearBackground();
}

void Decoder::backspace()
{
    clearBackground();
    if (m_entryColumn > 1) {
        m_screen.column = m_entryColumn - 1;
        return;
    }
    m_screen.column = lastColumn;
    if (m_entryRow == firstPageRow) {
        m_screen.row = lastRow;
    } else if (m_entryRow > firstPageRow) {
        m_screen.row = m_entryRow - 1;
    }
}

void Decoder::tab()
{
    clearBackground();
    if (m_entryColumn < lastColumn) {
        m_screen.column = m_entryColumn + 1;
    } else if (m_entryRow != statusRow) {
        m_screen.column = 1;
        m_screen.row = m_entryRow == lastRow ? firstPageRow : m_entryRow + 1;
    }
}

void Decoder::lineFeed()
{
    clearBackground();
    if (m_entryRow == statusRow) {
        leaveStatusRow();
    } else if (m_entryRow < lastRow) {
        m_screen.row = m_entryRow + 1;
    } else if (m_state.scrollMode) {
        scrollUp();
    } else {
        m_screen.row = firstPageRow;
    }
}

void Decoder::lineUp()
{
    clearBackground();
    if (m_entryRow == statusRow) {
        return;
    }
    if (m_entryRow > firstPageRow) {
        m_screen.row = m_entryRow - 1;
    } else if (m_state.scrollMode) {
        scrollDown();
    } else {
        m_screen.row = lastRow;
    }
}

void Decoder::leaveStatusRow()
{
    m_screen.row = m_screen.savedRow;
    m_screen.column = m_screen.savedColumn;
    m_screen.cursorVisible = m_screen.savedCursorVisible;
    m_state.attributes = m_state.savedAttributes;
}

// CAN: spaces from the cursor to the end of its row in the current
// attributes; the cursor stays.
void Decoder::clearLine()
{
    const Glyph space{' ', m_state.attributes.set == charset::g1 ? charset::g1 : charset::g0};
    writeRun(space, lastColumn - m_entryColumn + 1, true);
}

void Decoder::moveBy(int letter, int count)
{
    int row = m_entryRow;
    int column = m_entryColumn;
    switch (letter) {
    case 'A':
        row -= count;
        break;
    case 'B':
        row += count;
        break;
    case 'C':
        column += count;
        break;
    default:
        column -= count;
        break;
    }
    if (isPageRow(row) && column >= 1 && column <= lastColumn) {
        m_screen.row = row;
        m_screen.column = column;
    }
}

void Decoder::moveTo(int pageRow, int column)
{
    if (pageRow >= 1 && pageRow <= lastRow - 1 && column >= 1 && column <= lastColumn) {
        m_screen.row = pageRow + 1;
        m_screen.column = column;
    }
}

void Decoder::eraseLine(int parameter)
{
    switch (parameter) {
    case 0:
        erase(m_screen.row, m_screen.column, m_screen.row, lastColumn);
        break;
    case 1:
        erase(m_screen.row, 1, m_screen.row, m_screen.column);
        break;
    case 2:
        erase(m_screen.row, 1, m_screen.row, lastColumn);
        break;
    default:
        break;
    }
}

void Decoder::eraseScreen(int parameter)
{
    switch (parameter) {
    case 0:
        erase(m_screen.row, m_screen.column, lastRow, lastColumn);
        break;
    case 1:
        erase(statusRow, 1, m_screen.row, m_screen.column);
        break;
    case 2:
        forgetSpread();
        m_screen.clearCharacters();
        m_view.screenCleared();
        break;
    default:
        break;
    }
}

// Blanks the cells from one to the other in reading order, in the current
// colours; both models take the blank, so redraws and copies show it too.
void Decoder::erase(int fromRow, int fromColumn, int toRow, int toColumn)
{
    forgetSpread();
    const WorkingCell written{' ', static_cast<std::int8_t>(m_state.attributes.background), false};
    const DisplayCell shown{' ', charset::g0, static_cast<std::int8_t>(m_state.attributes.foreground),
                            static_cast<std::int8_t>(m_state.attributes.background)};
    for (int row = fromRow; row <= toRow; ++row) {
        const int first = row == fromRow ? fromColumn : 1;
        const int last = row == toRow ? toColumn : lastColumn;
        if (first > last) {
            continue;
        }
        m_screen.noteWritten(row);
        fillCells(&m_screen.working(row, first), last - first + 1, written);
        fillCells(&m_screen.display(row, first), last - first + 1, shown);
        for (int column = first; column <= last; ++column) {
            m_view.cellChanged(row, column);
        }
    }
}

void Decoder::character(int byte)
{
    const int set = m_state.attributes.set;
    Glyph del;
    const Glyph* glyph = glyphOf(byte, set, m_state.drawingSet, del);
    if (set == charset::g2) {
        m_state.attributes.set = charset::g0;
    }
    if (!glyph) {
        return; // an accent: the letter that follows is drawn plain
    }
    if (set == charset::g1) {
        m_state.attributes.inverse = false;
    }
    m_state.drawingSet = glyph->set;
    writeRun(*glyph, 1, false);
}

void Decoder::writeRun(const Glyph& glyph, int times, bool clearToEnd)
{
    const int size = clearToEnd ? size::normal : m_state.attributes.size;
    if (m_state.backgroundPending && (glyph.code == ' ' || glyph.set == charset::g1)) {
        // A space or a mosaic is a delimiter: the pending background
        // applies from it on.
        m_state.delimiterSeen = true;
        m_state.backgroundActive = true;
    }
    if (times > 1 && ecranminitel::onScreen(m_screen.row, m_screen.column)) {
        writeShares(glyph, times, size);
    } else {
        for (int i = 0; i < times; ++i) {
            if (i > 0) {
                wrapBetweenWrites();
            }
            writeOnce(glyph, size);
        }
    }
    m_state.lastWritten = glyph;
    if (clearToEnd) {
        m_screen.row = m_entryRow;
        m_screen.column = m_entryColumn;
    } else {
        wrapAfterWrites(size);
    }
}

void Decoder::writeOnce(const Glyph& glyph, int size)
{
    const bool mosaic = glyph.set == charset::g1;
    const int row = m_screen.row;
    const int column = m_screen.column;
    if (!ecranminitel::onScreen(row, column)) {
        return;
    }
    if (m_state.backgroundActive && !mosaic) {
        spreadBackground(row, column, size);
    }
    placeCell(glyph, size, row, column);
    m_screen.column = column + (doubleWidth(size) ? 2 : 1);
}

// Writes the glyph in the cell at row and column, on its background (the
// current one for a mosaic), with the extra cells of its size blanked on
// that background, told to the view in this order: above, above right, the
// cell, right.
void Decoder::placeCell(const Glyph& glyph, int size, int row, int column)
{
    const bool mosaic = glyph.set == charset::g1;
    WorkingCell& cell = m_screen.working(row, column);
    if (row == m_state.spreadRow && (mosaic || (cell.mosaic && cell.character == ' '))) {
        forgetSpread(); // a cell the last spread passed over changes
    }
    if (mosaic) {
        cell.background = static_cast<std::int8_t>(m_state.attributes.background);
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
    if (doubleWidth(size)) {
        blank(row, column + 1, background, glyph);
    }
}

// A run of one glyph (REP, CAN): each row's share is written at once, with
// the outcome of writing its cells one after the other.
void Decoder::writeShares(const Glyph& glyph, int times, int size)
{
    const int step = doubleWidth(size) ? 2 : 1;
    for (;;) {
        const int row = m_screen.row;
        const int first = m_screen.column;
        const int count = std::min(times, (lastColumn - first) / step + 1);
        if (size == size::normal) {
            writeShare(glyph, row, first, count);
        } else {
            writeDoubleShare(glyph, size, row, first, count);
        }
        m_screen.column = first + count * step;
        times -= count;
        if (times == 0) {
            return;
        }
        wrapBetweenWrites();
    }
}

// Count cells of a row from first on, in the normal size.
void Decoder::writeShare(const Glyph& glyph, int row, int first, int count)
{
    m_screen.noteWritten(row);
    if (glyph.set == charset::g1) {
        writeMosaicRow(glyph, row, first, count);
    } else {
        writeLetterRow(glyph, row, first, count);
    }
    for (int column = first; column < first + count; ++column) {
        m_view.cellChanged(row, column);
    }
    if (m_screen.cursorVisible) {
        m_screen.markRow = row;
        m_screen.markColumn = first + count;
    }
}

// Count cells of a row from first on, a column apart (two in double width),
// in a double size. The serial background is spread once from the first
// cell: spreading again from a later cell would find its cells already
// spread.
void Decoder::writeDoubleShare(const Glyph& glyph, int size, int row, int first, int count)
{
    const int step = doubleWidth(size) ? 2 : 1;
    if (m_state.backgroundActive && glyph.set != charset::g1) {
        spreadBackground(row, first, size);
    }
    for (int column = first; column < first + count * step; column += step) {
        placeCell(glyph, size, row, column);
    }
    // The share's cells and blanks may cover what the spread passed over.
    forgetSpread();
}

// Mosaics take the current background, so every cell of the share is the
// same.
void Decoder::writeMosaicRow(const Glyph& glyph, int row, int first, int count)
{
    if (row == m_state.spreadRow) {
        forgetSpread();
    }
    const auto background = static_cast<std::int8_t>(m_state.attributes.background);
    auto foreground = static_cast<std::int8_t>(m_state.attributes.foreground);
    auto shownBackground = background;
    if (glyph.solid || m_state.attributes.inverse) {
        std::swap(foreground, shownBackground);
    }
    const auto code = static_cast<std::int16_t>(glyph.code);
    fillCells(&m_screen.working(row, first), count, WorkingCell{code, background, true});
    fillCells(&m_screen.display(row, first), count,
              DisplayCell{code, static_cast<std::int8_t>(glyph.set), foreground, shownBackground});
}

// Letters keep each cell's background, spread first while the serial
// background is active.
void Decoder::writeLetterRow(const Glyph& glyph, int row, int first, int count)
{
    const bool spreading = m_state.backgroundActive;
    const bool exchanged = glyph.solid || m_state.attributes.inverse;
    const auto foreground = static_cast<std::int8_t>(m_state.attributes.foreground);
    const auto code = static_cast<std::int16_t>(glyph.code);
    const auto set = static_cast<std::int8_t>(glyph.set);
    WorkingCell* cell = &m_screen.working(row, first);
    DisplayCell* shown = &m_screen.display(row, first);
    for (int column = first; column < first + count; ++column, ++cell, ++shown) {
        if (spreading) {
            spreadBackground(row, column, size::normal);
        }
        if (row == m_state.spreadRow && cell->mosaic && cell->character == ' ') {
            forgetSpread(); // a cell the last spread passed over changes
        }
        const std::int8_t background = cell->background;
        cell->character = code;
        cell->mosaic = false;
        *shown = exchanged ? DisplayCell{code, set, background, foreground}
                           : DisplayCell{code, set, foreground, background};
    }
}

// A letter (G0 or G2) or CAN written with the serial background active
// gives the current background to the rest of its row (and of the row above
// for the double sizes), except to mosaic spaces.
//
// Letters that follow on the row with the same background find it already
// spread: the pass is remembered (row, first column, colour) until a cell it
// covered changes otherwise.
void Decoder::spreadBackground(int row, int column, int size)
{
    const int background = m_state.attributes.background;
    const bool twoRows = doubleHeight(size) && row > statusRow;
    if (!twoRows && row == m_state.spreadRow && background == m_state.spreadBackground
        && column >= m_state.spreadColumn) {
        return;
    }
    for (int spread = twoRows ? row - 1 : row; spread <= row; ++spread) {
        m_screen.noteWritten(spread);
        spreadOver(&m_screen.working(spread, column), lastColumn - column + 1, background);
    }
    m_state.spreadRow = twoRows ? 0 : row;
    m_state.spreadColumn = column;
    m_state.spreadBackground = background;
}

// The extra cells of the double sizes: spaces in the character's background.
void Decoder::blank(int row, int column, int background, const Glyph& glyph)
{
    if (!ecranminitel::onScreen(row, column)) {
        return;
    }
    if (row == m_state.spreadRow) {
        forgetSpread();
    }
    m_screen.working(row, column) = WorkingCell{' ', static_cast<std::int8_t>(background), false};
    paint(row, column, ' ', charset::g0, glyph.solid);
}

// Draws a cell in the current foreground on its working background, the two
// exchanged for a solid cell or in inverse, and records it as drawn.
void Decoder::paint(int row, int column, int glyph, int set, bool solid)
{
    m_screen.noteWritten(row);
    int foreground = m_state.attributes.foreground;
    int background = m_screen.working(row, column).background;
    if (solid || m_state.attributes.inverse) {
        std::swap(foreground, background);
    }
    m_screen.display(row, column)
        = DisplayCell{static_cast<std::int16_t>(glyph), static_cast<std::int8_t>(set),
                      static_cast<std::int8_t>(foreground), static_cast<std::int8_t>(background)};
    m_view.cellChanged(row, column);
    if (m_screen.cursorVisible) {
        m_screen.markRow = row;
        m_screen.markColumn = column + 1;
    }
}

void Decoder::wrapBetweenWrites()
{
    if (m_screen.column > lastColumn) {
        m_screen.column = 1;
        ++m_screen.row;
    }
    if (m_screen.row > lastRow) {
        m_screen.row = firstPageRow;
        m_screen.column = 1;
    }
}

void Decoder::wrapAfterWrites(int size)
{
    if (m_screen.column <= lastColumn) {
        return;
    }
    m_screen.column = 1;
    m_screen.row += doubleHeight(size) ? 2 : 1;
    if (m_screen.row <= lastRow) {
        return;
    }
    if (m_state.scrollMode) {
        scrollUp();
        m_screen.row = lastRow;
    } else {
        m_screen.row = firstPageRow;
    }
}

// The page moves up one row, the status row staying; both models move, so
// that later characters find the backgrounds of the row they land on.
void Decoder::scrollUp()
{
    notePageMoved();
    std::copy(&m_screen.working(firstPageRow + 1, 1), &m_screen.working(lastRow, lastColumn) + 1,
              &m_screen.working(firstPageRow, 1));
    std::copy(&m_screen.display(firstPageRow + 1, 1), &m_screen.display(lastRow, lastColumn) + 1,
              &m_screen.display(firstPageRow, 1));
    emptyRow(lastRow);
    m_view.pageScrolled();
}

void Decoder::scrollDown()
{
    notePageMoved();
    std::copy_backward(&m_screen.working(firstPageRow, 1), &m_screen.working(lastRow - 1, lastColumn) + 1,
                       &m_screen.working(lastRow, lastColumn) + 1);
    std::copy_backward(&m_screen.display(firstPageRow, 1), &m_screen.display(lastRow - 1, lastColumn) + 1,
                       &m_screen.display(lastRow, lastColumn) + 1);
    emptyRow(firstPageRow);
    m_view.pageScrolled();
}

// Every page row may take the cells of its neighbour.
void Decoder::notePageMoved()
{
    forgetSpread();
    for (int row = firstPageRow; row <= lastRow; ++row) {
        m_screen.noteWritten(row);
    }
}

void Decoder::emptyRow(int row)
{
    fillCells(&m_screen.working(row, 1), lastColumn, WorkingCell{});
    fillCells(&m_screen.display(row, 1), lastColumn, DisplayCell{});
}

} // namespace

void decodeByte(ecranminitel& screen, int byte, VideotexView& view)
{
    // A downloaded set ends at the first "0": its bytes are only looked
    // through for it, a test a byte.
    if (screen.decoder.state == Skipping) {
        screen.screenDataReceived = true;
        screen.decoder.repeatCount = 0;
        if ((byte & 0xFF) == '0') {
            screen.decoder.state = Ground;
        }
        return;
    }
    Decoder(screen, view).handle(byte & 0xFF);
}

void resetScreen(ecranminitel& screen)
{
    DecoderState& state = screen.decoder;
    state.attributes = Attributes{};
    state.scrollMode = false;
    state.delimiterSeen = false;
    state.backgroundPending = false;
    state.backgroundActive = false;
    state.spreadRow = 0;
    screen.clear();
    screen.row = firstPageRow;
    screen.column = 1;
}

} // namespace minitel
