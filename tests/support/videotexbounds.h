/*
 * Builds random decoder input and reports, as text, where the resulting screen model or its
 * drawing requests leave the allowed ranges. Chunks from appendRandomChunk go to a decoder, and
 * afterwards checkState and checkCells read the model without changing it. The two are
 * independent, and neither covers the other's part: checkState handles positions, attributes and
 * the spread through the smaller helpers, checkCells the stored cells. CheckingView sees drawing
 * requests as they happen and keeps its fault until someone reads it.
 */
#pragma once

#include "transfer/minitel/videotexdecoder.h"

#include <random>
#include <string>

// Checks that a Minitel screen model stays inside its 25 x 40 screen and
// holds only values it can draw; used after every byte by the decoder's
// fuzz tests. Each check gives the first fault found, or an empty text.
namespace videotex_bounds {

// Eight indexes pass; the gaps matter, so 1, 6 to 8 and 10 to 13 fail just as -1 or 16 does.
inline bool validColour(int index)
{
    return index == 0 || index == 2 || index == 3 || index == 4 || index == 5 || index == 9 || index == 14
        || index == 15;
}

inline std::string checkAttributes(const minitel::Attributes& a, const char* which)
{
    if (a.size < 1 || a.size > 4) {
        return std::string(which) + " size " + std::to_string(a.size);
    }
    // Both colours go into the message even when one is bad: foreground 1 on background 0 gives
    // "attributes colour 1/0".
    if (!validColour(a.foreground) || !validColour(a.background)) {
        return std::string(which) + " colour " + std::to_string(a.foreground) + "/" + std::to_string(a.background);
    }
    if (a.set < 0 || a.set > 2) {
        return std::string(which) + " set " + std::to_string(a.set);
    }
    return {};
}

// Rows and columns count from 1. The caller sets the last column because the mark may stand one
// past the edge: on 40 columns, 41 passes for the mark but is a fault for a cursor.
inline std::string checkPosition(int row, int column, int lastColumn, const char* which)
{
    if (row < 1 || row > minitel::screenRows || column < 1 || column > lastColumn) {
        return std::string(which) + " at " + std::to_string(row) + "," + std::to_string(column);
    }
    return {};
}

// The remembered spread of the serial background still holds: from its
// column on, its row has its colour everywhere but in mosaic spaces.
inline std::string checkSpread(const minitel::ecranminitel& s)
{
    const minitel::DecoderState& d = s.decoder;
    // Row 0 means no spread is remembered, and the column and colour are then not looked at.
    if (d.spreadRow == 0) {
        return {};
    }
    // Must come before the loop, which uses this row and column to fetch cells.
    if (d.spreadRow < 1 || d.spreadRow > minitel::screenRows || d.spreadColumn < 1
        || d.spreadColumn > minitel::screenColumns) {
        return "spread at " + std::to_string(d.spreadRow) + "," + std::to_string(d.spreadColumn);
    }
    for (int column = d.spreadColumn; column <= minitel::screenColumns; ++column) {
        const minitel::WorkingCell& cell = s.working(d.spreadRow, column);
        // With a spread of colour 4 from column 10, columns 10 to 40 must have background 4. A
        // mosaic space at 12 may differ, but a letter there on background 0 is a fault.
        if (cell.background != d.spreadBackground && !(cell.mosaic && cell.character == ' ')) {
            return "spread no longer holds at column " + std::to_string(column);
        }
    }
    return {};
}

// The cursor, the saved cursor, the mark, the parser state and attributes.
inline std::string checkState(const minitel::ecranminitel& s)
{
    std::string fault = checkPosition(s.row, s.column, minitel::screenColumns, "cursor");
    if (fault.empty()) {
        fault = checkPosition(s.savedRow, s.savedColumn, minitel::screenColumns, "saved cursor");
    }
    // checkPosition lets any row from 1 through, so the saved cursor needs this tighter limit; the
    // live cursor is not held to it.
    if (fault.empty() && s.savedRow < minitel::firstPageRow) {
        fault = "saved cursor on the status row";
    }
    if (fault.empty()) {
        fault = checkPosition(s.markRow, s.markColumn, minitel::screenColumns + 1, "cursor mark");
    }
    const minitel::DecoderState& d = s.decoder;
    if (fault.empty() && (d.state < 0 || d.state > 16)) {
        fault = "parser state " + std::to_string(d.state);
    }
    if (fault.empty()) {
        fault = checkAttributes(d.attributes, "attributes");
    }
    if (fault.empty()) {
        fault = checkAttributes(d.savedAttributes, "saved attributes");
    }
    if (fault.empty() && (d.drawingSet < 0 || d.drawingSet > 1)) {
        fault = "drawing set " + std::to_string(d.drawingSet);
    }
    // Each step runs only while no fault is known, so an earlier fault is never overwritten by a
    // later one.
    if (fault.empty()) {
        fault = checkSpread(s);
    }
    return fault;
}

// Every cell of both models.
inline std::string checkCells(const minitel::ecranminitel& s)
{
    for (int row = 1; row <= minitel::screenRows; ++row) {
        for (int column = 1; column <= minitel::screenColumns; ++column) {
            const minitel::DisplayCell& shown = s.display(row, column);
            const minitel::WorkingCell& work = s.working(row, column);
            // A cell equal to a default-built one is excused from the colour test only; its glyph
            // and set must still be in range.
            const bool emptyCell = shown == minitel::DisplayCell{};
            if (shown.glyph < 0 || shown.glyph > 255 || shown.set < 0 || shown.set > 1
                || (!emptyCell && (!validColour(shown.foreground) || !validColour(shown.background)))
                || work.character < 0 || work.character > 255 || !validColour(work.background)) {
                // The message gives the position alone, not which model or field failed.
                return "cell " + std::to_string(row) + "," + std::to_string(column);
            }
        }
    }
    return {};
}

// Appends a short random chunk of stream: a random byte, a byte that
// steers the parser, or a whole sequence (scroll mode, positioning, sizes),
// with now and then a new page.
inline void appendRandomChunk(std::string& out, std::mt19937& random)
{
    static const std::string steering
        = "\x08\x09\x0A\x0B\x0D\x0E\x0F\x11\x12\x14\x18\x19\x1B\x1E\x1F[:;0123456789ABCDHJK";
    // Some entries stop short, such as ESC [, so the next chunk lands inside an open sequence. The
    // literal "\x19" "B" is split because B is a hex digit and would be read into the escape.
    // Entries are appended as C strings, so a zero byte would cut one off.
    static const char* const sequences[] = {"\x1B:iC",
                                            "\x1B:jC",
                                            "\x1B[",
                                            "\x1BM",
                                            "\x1BN",
                                            "\x1BO",
                                            "\x1BL",
                                            "\x1BT",
                                            "\x1B]",
                                            "\x1B\x20!!",
                                            "\x19#",
                                            "\x19"
                                            "B",
                                            "\x12",
                                            "\x0A\x0A\x0A",
                                            "\x0B\x0B",
                                            "\x1BT AB",
                                            "\x1BQ xy",
                                            " ",
                                            "\x1B[K",
                                            "\x1BQ\x1B[1K",
                                            "\x1B[2J"};
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> any(0, 255);
    const int kind = percent(random);
    // Out of 100 draws, 0 to 44 give a random byte, 45 to 84 a steering byte, 85 to 98 a sequence
    // and 99 a new page.
    if (kind < 45) {
        out += static_cast<char>(any(random));
    } else if (kind < 85) {
        out += steering[static_cast<std::size_t>(any(random)) % steering.size()];
    } else if (kind < 99) {
        // The draw stops at 255, so entries past the 256th would never be picked.
        out += sequences[static_cast<std::size_t>(any(random)) % std::size(sequences)];
    } else {
        out += '\x0C';
    }
}

// A view that notes any request to draw outside the screen.
class CheckingView : public minitel::VideotexView
{
public:
    void cellChanged(int row, int column) override
    {
        // Only the first bad position is kept, and nothing is thrown, so the test has to read
        // fault itself.
        if (!minitel::ecranminitel::onScreen(row, column) && fault.empty()) {
            fault = "painted " + std::to_string(row) + "," + std::to_string(column);
        }
        ++cells;
    }
    void screenCleared() override { }
    void pageStarted() override { }
    void pageScrolled() override { ++scrolls; }

    std::string fault;
    // Counts calls, not distinct cells: a cell painted twice adds 2, and requests off the screen
    // count too.
    long cells = 0;
    long scrolls = 0;
};

} // namespace videotex_bounds
