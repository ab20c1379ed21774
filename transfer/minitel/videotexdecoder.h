#pragma once

#include "transfer/minitel/ecranminitel.h"

// The Videotex decoder of the Minitel window: one call per byte the service
// sends, in arrival order. It interprets cursor moves, attributes, the G0,
// G1 and G2 sets, repetition, status-row positioning and scrolling, and
// keeps both screen models; what must be drawn is told to a view.
namespace minitel {

// What the decoder asks of the window that shows the screen. Every change
// of the display model is told, so that the window shows exactly that model.
class VideotexView
{
public:
    virtual ~VideotexView() = default;
    // The display model of one cell changed.
    virtual void cellChanged(int row, int column) = 0;
    // The whole screen was emptied (an erasure of the whole screen).
    virtual void screenCleared() = 0;
    // A new page starts (FF): the screen was emptied and the window draws
    // its frame again.
    virtual void pageStarted() = 0;
    // The page rows (2 to 25) moved up or down one row.
    virtual void pageScrolled() = 0;
};

// A view that shows nothing, for callers that need only the models.
class NoView : public VideotexView
{
public:
    void cellChanged(int, int) override { }
    void screenCleared() override { }
    void pageStarted() override { }
    void pageScrolled() override { }
};

// Decodes one byte (0..255; higher bits are ignored) into the screen.
void decodeByte(ecranminitel& screen, int byte, VideotexView& view);

// Back to a blank screen as FF leaves it: default attributes, empty models,
// cursor on row 2, column 1 (its visibility is kept).
void resetScreen(ecranminitel& screen);

} // namespace minitel
