#include "deals/dealrandom.h"

#include <random>

namespace deals {

namespace {

// splitmix64: turns one seed into well-mixed state words, so that nearby
// seeds still give unrelated sequences.
std::uint64_t splitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

DealRandom::DealRandom(std::uint64_t seed)
{
    for (std::uint64_t& word : m_state) {
        word = splitMix(seed);
    }
}

DealRandom DealRandom::fromSystem()
{
    std::random_device source;
    const std::uint64_t high = source();
    const std::uint64_t low = source();
    return DealRandom((high << 32) ^ low);
}

} // namespace deals
