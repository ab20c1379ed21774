#include "platform/ui/form.h"
#include "platform/ui/screen.h"
#include "transfer/minitel/ligne.h"
#include "transfer/minitel/videotexdecoder.h"
#include "transfer/minitel/videotexpainter.h"

#include "bench/support/scriptedscreen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

namespace ui = platform::ui;

// A service that scrolls a row in at the foot of its page, row after row:
// every 40 bytes or so move the 23 rows above.
std::string scrollingPage(std::size_t bytes)
{
    std::string page = "\x0c"
                       "\x1b:\x69\x43"
                       "\x1f\x59\x41"; // new page, scrolling on, row 25
    for (int row = 0; page.size() < bytes; ++row) {
        page += "LIGNE " + std::to_string(row) + " DU SERVICE QUI DEFILE\r\n";
    }
    return page;
}

// Decodes and paints `page` as the terminal does, in chunks of `chunk`
// bytes, each painted once it is decoded.
void decodeAndPaintInChunks(benchmark::State& state, std::size_t pageBytes, std::size_t chunk)
{
    bench_support::startScriptedScreen();
    {
        bench_support::MinitelSurface form;
        form.show();
        minitel::ecranminitel screen;
        minitel::VideotexPainter painter(form, screen, 24);
        const std::string page = scrollingPage(pageBytes);
        for (auto _ : state) {
            for (std::size_t at = 0; at < page.size(); at += chunk) {
                minitel::decodeAndPaint(screen, std::string_view(page).substr(at, chunk), painter, painter);
            }
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
    }
    ui::stopUi();
}

// A megabyte of scrolls, in the chunks the terminal takes at each tick
// (target: at least 20 MB/s, so that a tick's share costs under 1 ms).
void BM_DecodeAndPaintScrollingPage(benchmark::State& state)
{
    decodeAndPaintInChunks(state, 1 << 20, minitel::receiveLimit);
}
BENCHMARK(BM_DecodeAndPaintScrollingPage)->Unit(benchmark::kMillisecond);

// The same painted after every byte, as a terminal that paints each change
// as it is decoded would: the cost of a repaint per scroll.
void BM_DecodeAndPaintScrollingPageByteByByte(benchmark::State& state)
{
    decodeAndPaintInChunks(state, 16 << 10, 1);
}
BENCHMARK(BM_DecodeAndPaintScrollingPageByteByByte)->Unit(benchmark::kMillisecond);

} // namespace
