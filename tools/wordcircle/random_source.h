// random_source.h: the generator's seeded random source, the same on every platform and standard library.
#pragma once

#include <cstdint>

namespace wordcircle {

/// SplitMix64: tiny, fast and fully specified, so a seed gives the same levels everywhere.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    /// A whole number from 0 to n − 1; n must be positive.
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(((next() >> 32) * n) >> 32); }

    /// True with probability numerator / denominator.
    bool chance(std::uint32_t numerator, std::uint32_t denominator) { return below(denominator) < numerator; }

private:
    std::uint64_t m_state;
};

} // namespace wordcircle
