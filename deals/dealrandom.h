#pragma once

#include <cstdint>

// The random source of the deal generator: a xoshiro256** generator (fast,
// with a period of 2^256 - 1 and no known statistical flaw at the sizes a
// club deals), seeded once from the system's random source, or from a given
// seed when a test needs a repeatable deal. The draws are inline: a deal
// takes fifty-one of them.
namespace deals {

class DealRandom
{
public:
    // Seeds from a 64-bit number, spread over the whole state.
    explicit DealRandom(std::uint64_t seed);

    // Seeded from the system's random source.
    static DealRandom fromSystem();

    std::uint64_t next()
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

    // A uniform integer from 0 to bound - 1 (bound >= 1), without the bias of
    // a plain modulo: the high half of a 32 x 32-bit product lies uniformly
    // in 0..bound-1 once the products whose low half falls under
    // 2^32 mod bound are drawn again. Each 64-bit draw gives two 32-bit ones.
    std::uint32_t below(std::uint32_t bound)
    {
        std::uint64_t product = std::uint64_t{next32()} * bound;
        auto low = static_cast<std::uint32_t>(product);
        if (low < bound) {
            const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
            while (low < threshold) {
                product = std::uint64_t{next32()} * bound;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<std::uint32_t>(product >> 32);
    }

private:
    static std::uint64_t rotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint32_t next32()
    {
        if (m_halfLeft) {
            m_halfLeft = false;
            return static_cast<std::uint32_t>(m_half);
        }
        m_half = next();
        m_halfLeft = true;
        return static_cast<std::uint32_t>(m_half >> 32);
    }

    std::uint64_t m_state[4];
    std::uint64_t m_half = 0;
    bool m_halfLeft = false;
};

} // namespace deals
