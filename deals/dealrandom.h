#pragma once

#include <cstdint>

// The random source of the deal generator: a xoshiro256** generator (fast,
// with a period of 2^256 - 1 and no known statistical flaw at the sizes a
// club deals), seeded once from the system's random source, or from a given
// seed when a test needs a repeatable deal.
namespace deals {

class DealRandom
{
public:
    // Seeds from a 64-bit number, spread over the whole state.
    explicit DealRandom(std::uint64_t seed);

    // Seeded from the system's random source.
    static DealRandom fromSystem();

    std::uint64_t next();

    // A uniform integer from 0 to bound - 1 (bound >= 1), without the bias of
    // a plain modulo: draws that would fall in the uneven remainder are drawn
    // again.
    std::uint32_t below(std::uint32_t bound);

private:
    std::uint64_t m_state[4];
};

} // namespace deals
