// Feeds the Videotex decoder millions of random bytes, then recorded pages
// cut at random places and with random bytes changed, and checks after every
// byte that the screen model stays inside its 25 x 40 screen. Built with the
// address and undefined-behaviour checkers; exits with 1 at the first fault.
//
//     videotex_fuzz [bytes of random stream, default 4000000] [seed]

#include "tests/support/videotexbounds.h"
#include "transfer/minitel/videotexdecoder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace {

struct Run
{
    minitel::ecranminitel screen;
    videotex_bounds::CheckingView view;
    long bytes = 0;

    // Decodes a stream and checks the model after each byte.
    bool feed(const std::string& stream, const char* what)
    {
        for (unsigned char byte : stream) {
            minitel::decodeByte(screen, byte, view);
            ++bytes;
            std::string fault = videotex_bounds::checkState(screen);
            if (fault.empty()) {
                fault = videotex_bounds::checkCells(screen);
            }
            fault += view.fault;
            if (!fault.empty()) {
                std::fprintf(stderr, "%s: after byte %ld (0x%02X): %s\n", what, bytes, byte, fault.c_str());
                return false;
            }
        }
        return true;
    }
};

std::string recordedPage()
{
    std::ifstream in(std::filesystem::path(VIDEOTEX_PAGE), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv)
{
    const long total = argc > 1 ? std::atol(argv[1]) : 4000000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 36;
    std::mt19937 random(seed);

    Run run;
    std::string chunk;
    while (run.bytes < total) {
        chunk.clear();
        while (chunk.size() < 4096) {
            videotex_bounds::appendRandomChunk(chunk, random);
        }
        if (!run.feed(chunk, "random stream")) {
            return 1;
        }
    }

    const std::string page = recordedPage();
    if (page.empty()) {
        std::fprintf(stderr, "no recorded page\n");
        return 1;
    }
    std::uniform_int_distribution<std::size_t> cut(0, page.size());
    std::uniform_int_distribution<int> any(0, 255);
    long pages = 0;
    for (long done = 0; done < total / 2; done += static_cast<long>(page.size())) {
        std::string damaged = page.substr(0, cut(random));
        for (int flips = any(random) % 8; flips > 0 && !damaged.empty(); --flips) {
            damaged[cut(random) % damaged.size()] = static_cast<char>(any(random));
        }
        if (!run.feed(damaged, "damaged page")) {
            return 1;
        }
        ++pages;
    }
    std::printf("%ld bytes decoded (%ld damaged pages), %ld cells painted, %ld scrolls: no fault\n", run.bytes, pages,
                run.view.cells, run.view.scrolls);
    return 0;
}
