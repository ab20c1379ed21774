#include "deals/dealrandom.h"

#include <random>

namespace deals {

namespace {

std::uint64_t rotateLeft(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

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

std::uint64_t DealRandom::next()
{
    const std::uint64_t result = rotateLeft(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotateLeft(m_state[3], 45);
    return result;
}

std::uint32_t DealRandom::below(std::uint32_t bound)
{
    // The high half of a 32 x 32-bit product lies uniformly in 0..bound-1
    // once the products whose low half is under 2^32 mod bound are dropped.
    std::uint64_t product = (next() >> 32) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
        while (low < threshold) {
            product = (next() >> 32) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

} // namespace deals
