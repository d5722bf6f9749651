// Keeps the final sound mix under full scale, true peaks included, without bending its waveform.
#pragma once

#include <cstdint>
#include <vector>

namespace crumble {

// A look-ahead peak limiter. Each frame's true peak (the highest of its samples and of the
// waveform between them, found by 4x interpolation) asks for the gain that puts it at `ceiling`;
// the output runs `latency()` frames behind the input, so the gain can slope down over
// `lookahead` before a peak arrives, hold for `hold` after it (longer than a half wave of a low
// note, so the gain does not wobble within a wave) and recover over `release`. The gain only
// scales the signal (no knee, no clip), so a loud chord comes out as a quieter chord rather than
// a distorted one. Quiet mixes pass unchanged, only delayed.
class SoftLimiter {
public:
    static constexpr float ceiling = 0.841f;      // -1.5 dBFS: true peaks are kept under here
    static constexpr float lookahead = 0.005f;    // seconds
    static constexpr float hold = 0.012f;         // seconds
    static constexpr float release = 0.15f;       // seconds
    static constexpr int interpolationTaps = 16;  // per phase of the 4x true-peak interpolator

    SoftLimiter(int sampleRate, int channels);

    // In place, on interleaved float frames.
    void Process(float* samples, int frames);
    // The same for 16-bit samples (a device that would not mix in floats).
    void Process(std::int16_t* samples, int frames);

    // The gain applied to the frame last put out.
    float gain() const { return gain_; }
    // How many frames the output lags the input.
    int latency() const { return delayFrames_; }

private:
    // Takes one input frame and leaves in its place the frame `latency()` frames older, limited.
    void Step(float* frame);
    float NeededGain();

    int channels_;
    int lookaheadFrames_;
    int windowFrames_;  // look-ahead plus hold: the span the gain's minimum is taken over
    int delayFrames_;
    float releaseCoef_;

    std::vector<float> phases_;   // 3 phases x interpolationTaps coefficients
    std::vector<float> history_;  // channels x interpolationTaps recent input samples, a ring
    int historyAt_ = 0;
    std::vector<float> delay_;  // delayFrames_ frames, a ring
    int delayAt_ = 0;

    // The minimum of the needed gain over the last windowFrames_ frames (a monotonic queue).
    std::vector<float> minValue_;
    std::vector<std::int64_t> minIndex_;
    int minHead_ = 0, minCount_ = 0;
    std::int64_t frameIndex_ = 0;

    // The average of that minimum over the last lookaheadFrames_ frames: the slope down.
    std::vector<float> box_;
    int boxAt_ = 0;
    double boxSum_ = 0;
    std::vector<float> scratch_;  // one frame, for the 16-bit path

    float gain_ = 1;
};

}  // namespace crumble
