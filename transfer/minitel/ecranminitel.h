#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <type_traits>

// The picture of a Minitel screen as the Videotex decoder builds it: the
// cursor, a working model used while writing, a display model of what is
// drawn (redraws and screen copies read it), and the decoder's own state.
namespace minitel {

// Row 1 is the status row, rows 2 to 25 the page; columns run from 1 to 40.
constexpr int screenRows = 25;
constexpr int screenColumns = 40;
constexpr int statusRow = 1;
constexpr int firstPageRow = 2;

// Colour indexes of the 16-colour palette after a reset.
constexpr int defaultForeground = 15; // white
constexpr int defaultBackground = 0;  // black

// Character sets: letters (G0), mosaics (G1), and G2 for the next character
// only (accents, pound, arrows, fractions).
namespace charset {
constexpr int g0 = 0;
constexpr int g1 = 1;
constexpr int g2 = 2;
} // namespace charset

// Character sizes.
namespace size {
constexpr int normal = 1;
constexpr int doubleHeight = 2;
constexpr int doubleWidth = 3;
constexpr int doubleSize = 4;
} // namespace size

// What the writing rules need to know of a cell: the code written there
// (0 when empty), its background colour index, and whether it holds a mosaic.
struct WorkingCell
{
    std::int16_t character = 0;
    std::int8_t background = 0;
    bool mosaic = false;
};

// A cell as drawn: its glyph (a code page 437 glyph number when set is G0,
// a mosaic glyph number when set is G1; 0 when empty), and its colour
// indexes after inversion.
struct DisplayCell
{
    std::int16_t glyph = 0;
    std::int8_t set = charset::g0;
    std::int8_t foreground = 0;
    std::int8_t background = 0;

    bool operator==(const DisplayCell&) const = default;
};

static_assert(std::is_trivially_copyable_v<WorkingCell> && std::is_trivially_copyable_v<DisplayCell>);
static_assert(sizeof(WorkingCell) == sizeof(std::uint32_t));

// A working cell's four bytes as one word, so that a pass over cells can
// mask or set their fields several at a time.
inline std::uint32_t wordOf(const WorkingCell& cell)
{
    std::uint32_t word = 0;
    std::memcpy(&word, &cell, sizeof word);
    return word;
}

// The attributes a character is written with; the status row saves and
// restores them.
struct Attributes
{
    int size = size::normal;
    bool inverse = false;
    int foreground = defaultForeground;
    int background = defaultBackground;
    int set = charset::g0;
};

// A character ready to write: its glyph, the set it is drawn in (G0 for text
// and G2, G1 for mosaics), and whether the cell is drawn solid in the
// foreground colour.
struct Glyph
{
    int code = ' ';
    int set = charset::g0;
    bool solid = false;
};

// The decoder's state between two bytes.
struct DecoderState
{
    int state = 0; // parser state, 0 (ground) to 16
    int repeatCount = 0;

    // Serial background: a background colour code waits for a delimiter (a
    // space or a mosaic), from which it applies while it stays pending.
    bool backgroundPending = false;
    bool backgroundActive = false;
    bool delimiterSeen = false;

    Attributes attributes;
    Attributes savedAttributes;   // kept while the cursor visits the status row
    bool scrollMode = false;      // the page scrolls instead of wrapping to row 2
    int drawingSet = charset::g0; // the set of the last character mapped
    Glyph lastWritten;            // what REP repeats

    // The last spread of the serial background over the rest of a row: the
    // cells from spreadColumn on hold spreadBackground, mosaic spaces aside
    // (row 0: none to rely on).
    int spreadRow = 0;
    int spreadColumn = 0;
    int spreadBackground = 0;

    int firstParameter = 0; // of a CSI sequence
    int secondParameter = 0;
    int pro2First = 0; // first byte of a PRO2 sequence
    int rowByte = 0;   // of a US sequence
};

struct ecranminitel
{
    // The cursor, 1-based; saved while it visits the status row.
    int row = firstPageRow;
    int column = 1;
    int savedRow = firstPageRow;
    int savedColumn = 1;
    bool cursorVisible = false;
    bool savedCursorVisible = false;
    // Set by every byte decoded: the terminal takes keys only once the
    // service has sent something.
    bool screenDataReceived = false;
    // Where the window's cursor mark stands: the cell after the last glyph
    // drawn while the cursor was visible (column 41 is just right of the
    // screen), or the cursor cell after DC1.
    int markRow = firstPageRow;
    int markColumn = 1;

    DecoderState decoder;

    static constexpr bool onScreen(int row, int column)
    {
        return row >= 1 && row <= screenRows && column >= 1 && column <= screenColumns;
    }
    WorkingCell& working(int row, int column) { return m_working[index(row, column)]; }
    const WorkingCell& working(int row, int column) const { return m_working[index(row, column)]; }
    DisplayCell& display(int row, int column) { return m_display[index(row, column)]; }
    const DisplayCell& display(int row, int column) const { return m_display[index(row, column)]; }

    // Whoever writes cells notes their rows, so that emptying the screen
    // empties only the rows written since it was last emptied.
    void noteWritten(int row)
    {
        assert(row >= 1 && row <= screenRows);
        m_writtenRows |= rowBit(row);
    }

    // Empties both models: empty cells are all zero bytes.
    void clear()
    {
        forEachWrittenRun([this](std::size_t first, std::size_t cells) {
            std::memset(static_cast<void*>(&m_working[first]), 0, cells * sizeof(WorkingCell));
            std::memset(static_cast<void*>(&m_display[first]), 0, cells * sizeof(DisplayCell));
        });
        m_writtenRows = 0;
    }
    // Empties the display model and the working model's codes; the working
    // cells keep their backgrounds and mosaic flags (through a mask of the
    // fields kept, a whole cell at a time), so their rows stay noted.
    void clearCharacters()
    {
        const std::uint32_t kept = wordOf(WorkingCell{0, -1, true});
        forEachWrittenRun([this, kept](std::size_t first, std::size_t cells) {
            for (std::size_t i = first; i < first + cells; ++i) {
                const std::uint32_t bytes = wordOf(m_working[i]) & kept;
                std::memcpy(static_cast<void*>(&m_working[i]), &bytes, sizeof bytes);
            }
            std::memset(static_cast<void*>(&m_display[first]), 0, cells * sizeof(DisplayCell));
        });
    }

private:
    static std::size_t index(int row, int column)
    {
        assert(onScreen(row, column));
        return static_cast<std::size_t>((row - 1) * screenColumns + (column - 1));
    }
    static std::uint64_t rowBit(int row) { return std::uint64_t{1} << row; }
    static_assert(screenRows < 64);
    // Calls visit(first cell, cells) for each run of written rows, one after
    // the other on the screen, so that each is emptied in one pass.
    template<typename Visit>
    void forEachWrittenRun(Visit visit) const
    {
        for (std::uint64_t rows = m_writtenRows; rows != 0;) {
            const int first = std::countr_zero(rows);
            const int count = std::countr_one(rows >> first);
            visit(index(first, 1), static_cast<std::size_t>(count * screenColumns));
            rows &= ~(((std::uint64_t{1} << count) - 1) << first);
        }
    }

    std::array<WorkingCell, screenRows * screenColumns> m_working{};
    std::array<DisplayCell, screenRows * screenColumns> m_display{};
    // Bit r: row r may hold a written cell (a 64-bit word, which no int
    // member can alias, so that noting a row keeps the others in registers).
    std::uint64_t m_writtenRows = 0;
};

} // namespace minitel
