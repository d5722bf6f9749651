// Keeps the final sound mix under full scale without a hard clip, whatever piles up in it.
#pragma once

#include <cstdint>

namespace crumble {

// A gain that dips within a millisecond when the loudest channel of a frame passes `threshold`,
// holds for `hold` (longer than a half wave of a low note, so the gain does not wobble within
// a wave) and recovers over `release` seconds, followed by a soft knee that bends the remaining peaks
// towards `ceiling` (below full scale) without ever reaching it. Quiet mixes pass unchanged.
class SoftLimiter {
public:
    static constexpr float threshold = 0.708f;  // -3 dBFS: peaks are ridden down to here
    static constexpr float knee = 0.6f;         // the soft knee starts here (-4.4 dBFS)
    static constexpr float ceiling = 0.944f;    // -0.5 dBFS: never reached
    static constexpr float attack = 0.001f;     // seconds
    static constexpr float hold = 0.012f;       // seconds
    static constexpr float release = 0.15f;     // seconds

    SoftLimiter(int sampleRate, int channels);

    // In place, on interleaved float frames.
    void Process(float* samples, int frames);
    // The same for 16-bit samples (a device that would not mix in floats).
    void Process(std::int16_t* samples, int frames);

    float gain() const { return gain_; }

private:
    float Frame(float peak);

    int channels_;
    float attackCoef_;
    float releaseCoef_;
    int holdFrames_;
    int held_ = 0;
    float gain_ = 1;
};

}  // namespace crumble
