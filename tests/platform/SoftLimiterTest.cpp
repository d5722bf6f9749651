// The final mix's limiter: quiet mixes pass untouched, any pile-up stays under full scale and the gain comes back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/SoftLimiter.h"

namespace crumble {
namespace {

constexpr int rate = 48000;

// Interleaved stereo: a sine of `amplitude` at `hz` for `seconds`.
std::vector<float> Sine(float amplitude, float hz, double seconds) {
    std::vector<float> out;
    const int frames = static_cast<int>(seconds * rate);
    for (int i = 0; i < frames; ++i) {
        float v = amplitude * static_cast<float>(std::sin(2 * M_PI * hz * i / rate));
        out.push_back(v);
        out.push_back(-v);
    }
    return out;
}

float Peak(const std::vector<float>& x, std::size_t from = 0) {
    float peak = 0;
    for (std::size_t i = from; i < x.size(); ++i) peak = std::max(peak, std::fabs(x[i]));
    return peak;
}

TEST(SoftLimiterTest, QuietMixPassesUnchanged) {
    SoftLimiter limiter(rate, 2);
    auto x = Sine(0.5f, 440, 0.5);
    auto y = x;
    limiter.Process(y.data(), static_cast<int>(y.size() / 2));
    for (std::size_t i = 0; i < x.size(); ++i) ASSERT_FLOAT_EQ(y[i], x[i]) << i;
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

TEST(SoftLimiterTest, PileUpStaysUnderFullScaleKeepsItsShapeAndTheGainRecovers) {
    // Eight clips at half scale landing together: peaks of 4 before the limiter.
    SoftLimiter limiter(rate, 2);
    for (float loud : {1.2f, 4.0f}) {
        const auto x = Sine(loud, 220, 0.3);
        auto y = x;
        limiter.Process(y.data(), static_cast<int>(y.size() / 2));
        EXPECT_LT(Peak(y), SoftLimiter::ceiling) << loud;
        // Once the gain has settled the sine comes out scaled to the threshold, not squared off.
        const std::size_t half = y.size() / 2;
        const float scale = Peak(y, half) / loud;
        EXPECT_NEAR(Peak(y, half), SoftLimiter::threshold, 0.02f) << loud;
        for (std::size_t i = half; i < y.size(); ++i) ASSERT_NEAR(y[i], scale * x[i], 0.02f) << loud << " " << i;
    }
    auto quiet = Sine(0.3f, 440, 1.0);
    limiter.Process(quiet.data(), static_cast<int>(quiet.size() / 2));
    EXPECT_GT(limiter.gain(), 0.99f);
    EXPECT_NEAR(Peak(quiet, quiet.size() / 2), 0.3f, 0.01f);
}

TEST(SoftLimiterTest, SixteenBitMixNeverReachesFullScale) {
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
    EXPECT_LT(peak, static_cast<int>(32768 * SoftLimiter::ceiling) + 1);
    EXPECT_GT(peak, 16000);
}

}  // namespace
}  // namespace crumble
