// The final mix's limiter: true-peak detection, a look-ahead gain slope, hold and release.
#include "platform/SoftLimiter.h"

#include <algorithm>
#include <cmath>

namespace crumble {

namespace {
constexpr int kPhases = 3;  // the points a quarter, a half and three quarters between two samples
constexpr int kCentre = SoftLimiter::interpolationTaps / 2 - 1;  // the sample the phases follow

// A Blackman-windowed sinc, normalised per phase so a constant passes at its level.
std::vector<float> InterpolationPhases() {
    constexpr int taps = SoftLimiter::interpolationTaps;
    std::vector<float> out(static_cast<std::size_t>(kPhases * taps));
    for (int p = 0; p < kPhases; ++p) {
        const double frac = (p + 1) / 4.0;
        double sum = 0;
        for (int j = 0; j < taps; ++j) {
            const double u = kCentre + frac - j;  // distance from tap j to the point
            const double sinc = std::fabs(u) < 1e-12 ? 1.0 : std::sin(M_PI * u) / (M_PI * u);
            const double w = (u + taps / 2.0) / taps;  // 0..1 over the span
            const double window = 0.42 - 0.5 * std::cos(2 * M_PI * w) + 0.08 * std::cos(4 * M_PI * w);
            out[static_cast<std::size_t>(p * taps + j)] = static_cast<float>(sinc * window);
            sum += sinc * window;
        }
        for (int j = 0; j < taps; ++j) out[static_cast<std::size_t>(p * taps + j)] /= static_cast<float>(sum);
    }
    return out;
}
}  // namespace

SoftLimiter::SoftLimiter(int sampleRate, int channels)
    : channels_(std::max(1, channels)),
      lookaheadFrames_(std::max(1, static_cast<int>(lookahead * static_cast<float>(std::max(1, sampleRate))))),
      windowFrames_(lookaheadFrames_ + static_cast<int>(hold * static_cast<float>(std::max(1, sampleRate)))),
      delayFrames_(lookaheadFrames_ + kCentre),
      releaseCoef_(1.0f - std::exp(-1.0f / (release * static_cast<float>(std::max(1, sampleRate))))),
      phases_(InterpolationPhases()),
      history_(static_cast<std::size_t>(channels_ * interpolationTaps), 0.0f),
      delay_(static_cast<std::size_t>(delayFrames_ * channels_), 0.0f),
      minValue_(static_cast<std::size_t>(windowFrames_ + 1)),
      minIndex_(static_cast<std::size_t>(windowFrames_ + 1)),
      box_(static_cast<std::size_t>(lookaheadFrames_), 1.0f),
      boxSum_(lookaheadFrames_),
      scratch_(static_cast<std::size_t>(channels_)) {}

float SoftLimiter::NeededGain() {
    constexpr int taps = interpolationTaps;
    float peak = 0;
    for (int c = 0; c < channels_; ++c) {
        const float* h = history_.data() + static_cast<std::ptrdiff_t>(c) * taps;
        // The ring holds the last `taps` samples; oldest at historyAt_.
        auto at = [&](int j) { return h[(historyAt_ + j) % taps]; };
        peak = std::max(peak, std::fabs(at(kCentre)));
        for (int p = 0; p < kPhases; ++p) {
            const float* k = phases_.data() + static_cast<std::ptrdiff_t>(p) * taps;
            float v = 0;
            for (int j = 0; j < taps; ++j) v += k[j] * at(j);
            peak = std::max(peak, std::fabs(v));
        }
    }
    return peak > ceiling ? ceiling / peak : 1.0f;
}

void SoftLimiter::Step(float* frame) {
    constexpr int taps = interpolationTaps;
    for (int c = 0; c < channels_; ++c) history_[static_cast<std::size_t>(c * taps + historyAt_)] = frame[c];
    historyAt_ = (historyAt_ + 1) % taps;
    const float need = NeededGain();

    // Sliding minimum over the window: drop what the new value undercuts and what has left it.
    const int cap = windowFrames_ + 1;
    while (minCount_ > 0 && minValue_[static_cast<std::size_t>((minHead_ + minCount_ - 1) % cap)] >= need) --minCount_;
    const auto back = static_cast<std::size_t>((minHead_ + minCount_) % cap);
    minValue_[back] = need;
    minIndex_[back] = frameIndex_;
    ++minCount_;
    while (minIndex_[static_cast<std::size_t>(minHead_)] <= frameIndex_ - windowFrames_) {
        minHead_ = (minHead_ + 1) % cap;
        --minCount_;
    }
    const float held = minValue_[static_cast<std::size_t>(minHead_)];
    ++frameIndex_;

    // Averaging the held minimum over the look-ahead slopes the gain down before the peak and
    // never lets it above what any frame of the window needs.
    boxSum_ += held - box_[static_cast<std::size_t>(boxAt_)];
    box_[static_cast<std::size_t>(boxAt_)] = held;
    boxAt_ = (boxAt_ + 1) % lookaheadFrames_;
    const float sloped = std::min(1.0f, static_cast<float>(boxSum_ / lookaheadFrames_));
    gain_ = sloped < gain_ ? sloped : gain_ + (sloped - gain_) * releaseCoef_;

    float* slot = delay_.data() + static_cast<std::ptrdiff_t>(delayAt_) * channels_;
    for (int c = 0; c < channels_; ++c) {
        const float in = frame[c];
        frame[c] = slot[c] * gain_;
        slot[c] = in;
    }
    delayAt_ = (delayAt_ + 1) % delayFrames_;
}

void SoftLimiter::Process(float* samples, int frames) {
    for (int f = 0; f < frames; ++f) Step(samples + static_cast<std::ptrdiff_t>(f) * channels_);
}

void SoftLimiter::Process(std::int16_t* samples, int frames) {
    constexpr float scale = 32768.0f;
    std::vector<float>& frame = scratch_;
    for (int f = 0; f < frames; ++f) {
        std::int16_t* out = samples + static_cast<std::ptrdiff_t>(f) * channels_;
        for (int c = 0; c < channels_; ++c) frame[static_cast<std::size_t>(c)] = out[c] / scale;
        Step(frame.data());
        for (int c = 0; c < channels_; ++c)
            out[c] = static_cast<std::int16_t>(
                std::clamp(std::lround(frame[static_cast<std::size_t>(c)] * scale), -32768L, 32767L));
    }
}

}  // namespace crumble
