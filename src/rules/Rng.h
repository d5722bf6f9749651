// The rules' own random source: a value (copy it and the copy draws the same numbers), the
// same generator and the same draws as the game's seeded source, so a seed gives one game.
#pragma once

#include <cstdint>

namespace crumble::rules {

// splitmix64 seeding, xoshiro256** steps; bit for bit the game's Random.
struct Rng {
    std::uint64_t s[4] = {};
    std::uint32_t draws = 0;  // numbers drawn so far (for checks against another player of the rules)

    static constexpr Rng Seeded(std::uint64_t seed) {
        Rng r;
        for (std::uint64_t& word : r.s) {
            std::uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
        return r;
    }

    constexpr std::uint64_t Next() {
        ++draws;
        const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }

    // A whole number in [lo, hi); lo when the range is empty (and then nothing is drawn).
    constexpr int Range(int lo, int hi) {
        if (hi <= lo) return lo;
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
        return static_cast<int>(lo + static_cast<std::int64_t>(Next() % span));
    }

    // A number in [lo, hi]; one draw whatever it is used for.
    constexpr float Range(float lo, float hi) {
        if (hi <= lo) return lo;
        const float t = static_cast<float>(Next() >> 40) / static_cast<float>((1ull << 24) - 1);
        return lo + (hi - lo) * t;
    }

private:
    static constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
};

}  // namespace crumble::rules
