#pragma once

#include <cstdint>

namespace engine {

// A small seedable generator (PCG32) with its own integer-to-range mapping, so a seed
// gives the same sequence on every platform and standard library. The game's random
// choices all come from Global().
class Random {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x5A17'3E11'C0FF'EE01ull;

    explicit Random(std::uint64_t seed = kDefaultSeed) { Reseed(seed); }

    // The process-wide generator; starts from kDefaultSeed.
    static Random& Global();
    // Reseeds Global().
    static void SetSeed(std::uint64_t seed);

    void Reseed(std::uint64_t seed);

    // 32 uniformly random bits.
    std::uint32_t NextUInt();
    // Uniform in [0, n); 0 when n <= 0.
    int Range(int n);
    // Uniform in [lo, hiExclusive); lo when the range is empty.
    int Range(int lo, int hiExclusive);
    // Uniform in [0, 1), in steps of 2^-24.
    float Value();
    // lo + (hi - lo) * Value(): between lo and hi (hi itself only through rounding).
    float Range(float lo, float hi);

private:
    // Uniform in [0, bound) for bound > 0, without modulo bias.
    std::uint32_t Below(std::uint32_t bound);

    std::uint64_t state_ = 0;
};

}  // namespace engine
