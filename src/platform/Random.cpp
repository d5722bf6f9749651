// A small, fully specified generator (splitmix64 seeding, xoshiro256**), identical on every platform.
#include "platform/Random.h"

#include <array>

namespace crumble::Random {
namespace {
constexpr std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
constexpr std::array<std::uint64_t, 4> Seeded(std::uint64_t seed) {
    std::array<std::uint64_t, 4> out{};
    for (auto& s : out) s = SplitMix(seed);
    return out;
}
// One source per thread, so games on several threads each replay from their own seed; the
// state before any Seed call is the same on every thread.
thread_local std::array<std::uint64_t, 4> state = Seeded(20261222);

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
thread_local std::uint64_t drawn = 0;
// The presentation's stream (Variant): splitmix64 is enough for picking among a few sounds.
constexpr std::uint64_t kVariantSalt = 0x5DEECE66Dull;
thread_local std::uint64_t variantState = 20261222 ^ kVariantSalt;

std::uint64_t Next() {
    ++drawn;
    const std::uint64_t result = Rotl(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}
}  // namespace

void Seed(std::uint64_t seed) {
    state = Seeded(seed);
    variantState = seed ^ kVariantSalt;
}
std::array<std::uint64_t, 4> GetState() { return state; }
void SetState(const std::array<std::uint64_t, 4>& s) { state = s; }
std::uint64_t Draws() { return drawn; }

int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Next() % span));
}

int Variant(int count) {
    if (count <= 1) return 0;
    return static_cast<int>(SplitMix(variantState) % static_cast<std::uint64_t>(count));
}

float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    float t = static_cast<float>(Next() >> 40) / static_cast<float>((1ull << 24) - 1);
    return minInclusive + (maxInclusive - minInclusive) * t;
}
}  // namespace crumble::Random
