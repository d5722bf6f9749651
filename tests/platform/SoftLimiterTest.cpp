// The final mix's limiter: quiet mixes pass untouched, a pile-up of voices stays under the ceiling true peaks included,
// and a loud sound keeps its waveform.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/SoftLimiter.h"

namespace crumble {
namespace {

constexpr int rate = 48000;

// Interleaved stereo: a sine of `amplitude` at `hz` for `seconds`, starting at `phase`.
std::vector<float> Sine(float amplitude, double hz, double seconds, double phase = 0) {
    std::vector<float> out;
    const int frames = static_cast<int>(seconds * rate);
    for (int i = 0; i < frames; ++i) {
        float v = amplitude * static_cast<float>(std::sin(2 * M_PI * hz * i / rate + phase));
        out.push_back(v);
        out.push_back(-v);
    }
    return out;
}

std::vector<float> Limited(std::vector<float> x, SoftLimiter& limiter) {
    limiter.Process(x.data(), static_cast<int>(x.size() / 2));
    return x;
}

// The highest level of the waveform a DAC would draw from the left channel, samples and between
// them: 8x oversampled through a long windowed sinc (longer than the limiter's own).
float TruePeak(const std::vector<float>& x, std::size_t fromFrame = 0) {
    constexpr int half = 32, over = 8;
    const std::size_t frames = x.size() / 2;
    float peak = 0;
    for (std::size_t n = fromFrame + half; n + half < frames; ++n) {
        for (int p = 0; p < over; ++p) {
            double v = 0;
            for (int j = -half + 1; j <= half; ++j) {
                const double u = j - p / static_cast<double>(over);
                const double sinc = std::fabs(u) < 1e-12 ? 1 : std::sin(M_PI * u) / (M_PI * u);
                const double w = 0.5 + 0.5 * std::cos(M_PI * u / half);
                v += x[2 * (n + static_cast<std::size_t>(j + half) - half)] * sinc * w;
            }
            peak = std::max(peak, static_cast<float>(std::fabs(v)));
        }
    }
    return peak;
}

TEST(SoftLimiterTest, QuietMixPassesUnchangedOnlyDelayed) {
    SoftLimiter limiter(rate, 2);
    const auto x = Sine(0.7f, 440, 0.3);
    const auto y = Limited(x, limiter);
    const std::size_t lag = static_cast<std::size_t>(limiter.latency()) * 2;
    EXPECT_LT(limiter.latency(), rate / 100);  // under 10 ms
    for (std::size_t i = 0; i < lag; ++i) ASSERT_EQ(y[i], 0.0f) << i;
    for (std::size_t i = lag; i < x.size(); ++i) ASSERT_FLOAT_EQ(y[i], x[i - lag]) << i;
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

TEST(SoftLimiterTest, ThirtyVoicesStayUnderMinusOneDbTruePeak) {
    // Thirty voices at a third of full scale, each starting at once (a cascade's first instant),
    // and a tone a quarter of the rate whose samples all miss its crests by 3 dB.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> hz(120, 6000), phase(0, 2 * M_PI);
    std::vector<float> pile(static_cast<std::size_t>(rate / 2) * 2, 0.0f);
    for (int v = 0; v < 30; ++v) {
        const auto voice = Sine(0.33f, hz(random), 0.5, phase(random));
        for (std::size_t i = 0; i < pile.size(); ++i) pile[i] += voice[i];
    }
    const auto between = Sine(1.2f, rate / 4.0, 0.2, M_PI / 4);
    const float minusOneDb = std::pow(10.0f, -1.0f / 20.0f);
    const std::vector<float>* cases[] = {&pile, &between};
    for (const auto* x : cases) {
        SoftLimiter limiter(rate, 2);
        const auto y = Limited(*x, limiter);
        EXPECT_LT(TruePeak(y), minusOneDb);
        EXPECT_GT(TruePeak(y), 0.7f * SoftLimiter::ceiling);  // limited, not muted
    }
}

TEST(SoftLimiterTest, LoudToneComesOutScaledNotDistortedAndTheGainRecovers) {
    // A low tone twice full scale: once the gain has settled the output is the input times one
    // number, so it adds no harmonics (a knee or a clip would bend the crests).
    SoftLimiter limiter(rate, 2);
    const auto x = Sine(2.0f, 110, 0.6);
    const auto y = Limited(x, limiter);
    const std::size_t lag = static_cast<std::size_t>(limiter.latency()) * 2;
    const std::size_t from = x.size() / 2;
    const float scale = limiter.gain();
    EXPECT_NEAR(scale * 2.0f, SoftLimiter::ceiling, 0.01f);
    for (std::size_t i = from; i < y.size(); ++i) ASSERT_NEAR(y[i], scale * x[i - lag], 1e-4f) << i;

    const auto quiet = Limited(Sine(0.3f, 440, 1.0), limiter);
    EXPECT_GT(limiter.gain(), 0.99f);
    EXPECT_NEAR(TruePeak(quiet, quiet.size() / 4), 0.3f, 0.01f);
}

TEST(SoftLimiterTest, SixteenBitMixStaysUnderTheCeiling) {
    SoftLimiter limiter(rate, 2);
    std::vector<std::int16_t> x;
    for (int i = 0; i < rate / 10; ++i) {
        std::int16_t v = (i / 20) % 2 ? 32767 : -32768;  // a square wave at full scale
        x.push_back(v);
        x.push_back(v);
    }
    limiter.Process(x.data(), static_cast<int>(x.size() / 2));
    int peak = 0;
    for (auto v : x) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_LE(peak, static_cast<int>(32768 * SoftLimiter::ceiling) + 1);
    EXPECT_GT(peak, 16000);
}

}  // namespace
}  // namespace crumble
