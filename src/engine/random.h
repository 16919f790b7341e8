// random.h: the seeded uniform source every draw of the game goes through.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : m_engine(seed) {}
    void reseed(std::uint64_t seed) { m_engine.seed(seed); }
    /// A uniform real in [0, 1), the same on every platform for a seed.
    double next() { return static_cast<double>(m_engine() >> 11) * 0x1.0p-53; }
    /// A whole number from 0 to n - 1: next() times n, cut.
    int below(int n) { return static_cast<int>(next() * n); }

private:
    std::mt19937_64 m_engine;
};

} // namespace engine
