// The final mix's limiter: fast gain riding plus a tanh knee, so a cascade never clips.
#include "platform/SoftLimiter.h"

#include <algorithm>
#include <cmath>

namespace crumble {

namespace {
// Scales every channel of a frame by one shared gain, then bends what still sticks out. Frame
// moves that gain by a fraction of the remaining distance per frame, which Coef derives from a
// time constant: 0.001 s at 48000 Hz gives about 0.0206. Gain and hold counter carry over between
// Process calls, so one instance should serve one continuous stream.
float Coef(float seconds, int rate) { return 1.0f - std::exp(-1.0f / (seconds * static_cast<float>(rate))); }

// Linear up to the knee, then a tanh that tends to the ceiling: continuous in value and slope.
float Bend(float v) {
    constexpr float room = SoftLimiter::ceiling - SoftLimiter::knee;
    float a = std::fabs(v);
    if (a <= SoftLimiter::knee) return v;
    // An input of 0.944 lies one `room` (0.344) above the knee, so it comes out as 0.6 + 0.344 *
    // tanh(1), about 0.862.
    float bent = SoftLimiter::knee + room * std::tanh((a - SoftLimiter::knee) / room);
    return v < 0 ? -bent : bent;
}
}  // namespace

SoftLimiter::SoftLimiter(int sampleRate, int channels)
    : channels_(std::max(1, channels)),
      attackCoef_(Coef(attack, std::max(1, sampleRate))),
      releaseCoef_(Coef(release, std::max(1, sampleRate))),
      holdFrames_(static_cast<int>(hold * static_cast<float>(std::max(1, sampleRate)))) {}

float SoftLimiter::Frame(float peak) {
    // A peak of 1.0 asks for 0.708, but the first frame only reaches about 0.994; Bend catches the
    // overshoot meanwhile. Recovery waits until the hold has run out.
    float want = peak > threshold ? threshold / peak : 1.0f;
    if (want < gain_) {
        gain_ += (want - gain_) * attackCoef_;
        held_ = holdFrames_;
    } else if (held_ > 0) {
        --held_;
    } else {
        gain_ += (want - gain_) * releaseCoef_;
    }
    return gain_;
}

void SoftLimiter::Process(float* samples, int frames) {
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<std::ptrdiff_t>(f) * channels_;
        float peak = 0;
        for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(frame[c]));
        float g = Frame(peak);
        for (int c = 0; c < channels_; ++c) frame[c] = Bend(frame[c] * g);
    }
}

void SoftLimiter::Process(std::int16_t* samples, int frames) {
    constexpr float scale = 32768.0f;
    for (int f = 0; f < frames; ++f) {
        std::int16_t* frame = samples + static_cast<std::ptrdiff_t>(f) * channels_;
        float peak = 0;
        for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(frame[c] / scale));
        float g = Frame(peak);
        // Bend's ceiling keeps the result within about 30933 either way, so the narrowing cast
        // cannot overflow.
        for (int c = 0; c < channels_; ++c)
            frame[c] = static_cast<std::int16_t>(std::lround(Bend(frame[c] / scale * g) * scale));
    }
}

}  // namespace crumble
