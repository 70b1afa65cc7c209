#include "engine/base/Random.h"

namespace engine {

namespace {

// PCG's default multiplier and a fixed odd stream increment.
constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
constexpr std::uint64_t kIncrement = 1442695040888963407ull;

}  // namespace

Random& Random::Global() {
    static Random global;
    return global;
}

void Random::SetSeed(std::uint64_t seed) {
    Global().Reseed(seed);
}

void Random::Reseed(std::uint64_t seed) {
    // The reference seeding: step once, add the seed, step again.
    state_ = 0;
    NextUInt();
    state_ += seed;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    // XSH RR output: xorshift the high bits, then rotate by the top five bits.
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

std::uint32_t Random::Below(std::uint32_t bound) {
    // Lemire's multiply-and-shift, rejecting the few low products that would bias it.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32u);
}

int Random::Range(int n) {
    if (n <= 0) {
        return 0;
    }
    return static_cast<int>(Below(static_cast<std::uint32_t>(n)));
}

int Random::Range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) {
        return lo;
    }
    // The span fits in 32 unsigned bits even for the whole int range.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hiExclusive) - lo);
    return static_cast<int>(static_cast<std::int64_t>(lo) + Below(span));
}

float Random::Value() {
    return static_cast<float>(NextUInt() >> 8u) * (1.0f / 16777216.0f);
}

float Random::Range(float lo, float hi) {
    return lo + (hi - lo) * Value();
}

}  // namespace engine
