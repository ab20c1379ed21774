#include "platform/ui/form.h"
#include "platform/ui/screen.h"
#include "tests/support/videotexbounds.h"
#include "transfer/minitel/videotexdecoder.h"
#include "transfer/minitel/videotexpainter.h"

#include "bench/support/scriptedscreen.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace {

namespace ui = platform::ui;

std::string recordedPage()
{
    std::ifstream in(std::filesystem::path(VIDEOTEX_PAGE), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string randomStream(std::size_t bytes)
{
    std::mt19937 random(1200);
    std::string stream;
    while (stream.size() < bytes) {
        videotex_bounds::appendRandomChunk(stream, random);
    }
    return stream;
}

void decodeAll(benchmark::State& state, const std::string& stream)
{
    minitel::ecranminitel screen;
    minitel::NoView view;
    for (auto _ : state) {
        for (unsigned char byte : stream) {
            minitel::decodeByte(screen, byte, view);
        }
        benchmark::DoNotOptimize(screen.display(2, 1));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}

// A results page of 600 bytes, decoded into both models (target: at least
// 50 MB/s; a 1200-baud line brings 120 bytes a second).
void BM_DecodeRecordedPage(benchmark::State& state)
{
    decodeAll(state, recordedPage());
}
BENCHMARK(BM_DecodeRecordedPage);

// A megabyte of random bytes and sequences, scrolls and erasures included.
void BM_DecodeRandomStream(benchmark::State& state)
{
    decodeAll(state, randomStream(1 << 20));
}
BENCHMARK(BM_DecodeRandomStream);

// The same page decoded and painted on the window's drawing.
void BM_DecodeAndPaintRecordedPage(benchmark::State& state)
{
    bench_support::startScriptedScreen();
    {
        bench_support::MinitelSurface form;
        form.show();
        minitel::ecranminitel screen;
        minitel::VideotexPainter painter(form, screen, 24);
        const std::string page = recordedPage();
        for (auto _ : state) {
            for (unsigned char byte : page) {
                minitel::decodeByte(screen, byte, painter);
            }
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
    }
    ui::stopUi();
}
BENCHMARK(BM_DecodeAndPaintRecordedPage);

} // namespace
