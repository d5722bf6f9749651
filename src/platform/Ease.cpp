// The easing formulas (the usual Penner set) and their names in templates.
#include "platform/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace crumble::Ease {

namespace {
// Computes eased progress and looks curves up by name. Evaluate settles the end points first, then
// picks one formula by enum value; the bounce cases all reuse OutBounce, mirrored or halved.
// FromName reduces a name to bare lower-case letters before it searches its table.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// Each half of the in-out curve has half the height, so it needs a stronger pull to dip about as
// far as IN_BACK, roughly 0.1 below 0.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness that meet at height 1, each shifted to its own low point. At t
// = 0.5 the second applies: 0.5 - 1.5 / 2.75 is about -0.045, giving 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float Evaluate(EASE ease, float t) {
    // The end points are exact for every curve, so a finished tween lands on its end value.
    if (!(t > 0)) return 0;
    // Some formulas miss their end: OUT_EXPO would give 1 - 1/1024 here.
    if (t >= 1) return 1;
    switch (ease) {
        case EASE::LINEAR:
            return t;
        case EASE::IN_QUAD:
            return t * t;
        case EASE::OUT_QUAD:
            // An out curve is the in curve turned round, 1 - in(1 - t): t = 0.25 gives 1 - 0.5625
            // = 0.4375.
            return 1 - (1 - t) * (1 - t);
        case EASE::IN_OUT_QUAD:
            // In-out curves run the in shape at double speed and half height, then its mirror;
            // both halves meet at 0.5.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case EASE::IN_CUBIC:
            return t * t * t;
        case EASE::OUT_CUBIC:
            return 1 - std::pow(1 - t, 3.0f);
        case EASE::IN_OUT_CUBIC:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case EASE::IN_SINE:
            return 1 - std::cos(t * kPi / 2);
        case EASE::OUT_SINE:
            return std::sin(t * kPi / 2);
        case EASE::IN_OUT_SINE:
            return -(std::cos(kPi * t) - 1) / 2;
        case EASE::IN_EXPO:
            return std::pow(2.0f, 10 * t - 10);
        case EASE::OUT_EXPO:
            return 1 - std::pow(2.0f, -10 * t);
        case EASE::IN_OUT_EXPO:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case EASE::IN_BACK:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case EASE::OUT_BACK: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case EASE::IN_OUT_BACK:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case EASE::IN_BOUNCE:
            return 1 - OutBounce(1 - t);
        case EASE::OUT_BOUNCE:
            return OutBounce(t);
        case EASE::IN_OUT_BOUNCE:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case EASE::IN_ELASTIC: {
            constexpr float c = 2 * kPi / 3;
            // The phase 10.75 puts the sine at -1 when t = 1, so the swing ends on 1.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
        }
        case EASE::OUT_ELASTIC: {
            constexpr float c = 2 * kPi / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
        }
        case EASE::IN_OUT_ELASTIC: {
            // At t = 0.5 the sine's argument is -1.125 * c, a quarter turn back, so both halves
            // give 0.5.
            constexpr float c = 2 * kPi / 4.5f;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
        }
    }
    return t;
}

std::optional<EASE> FromName(std::string_view name) {
    // Names must be lower case without separators to match the reduced key. Keep the size equal to
    // the entries: a spare slot would pair an empty name with LINEAR.
    static constexpr std::array<std::pair<std::string_view, EASE>, 22> kNames{{
        {"linear", EASE::LINEAR},
        {"inquad", EASE::IN_QUAD},
        {"outquad", EASE::OUT_QUAD},
        {"inoutquad", EASE::IN_OUT_QUAD},
        {"incubic", EASE::IN_CUBIC},
        {"outcubic", EASE::OUT_CUBIC},
        {"inoutcubic", EASE::IN_OUT_CUBIC},
        {"insine", EASE::IN_SINE},
        {"outsine", EASE::OUT_SINE},
        {"inoutsine", EASE::IN_OUT_SINE},
        {"inexpo", EASE::IN_EXPO},
        {"outexpo", EASE::OUT_EXPO},
        {"inoutexpo", EASE::IN_OUT_EXPO},
        {"inback", EASE::IN_BACK},
        {"outback", EASE::OUT_BACK},
        {"inoutback", EASE::IN_OUT_BACK},
        {"inbounce", EASE::IN_BOUNCE},
        {"outbounce", EASE::OUT_BOUNCE},
        {"inoutbounce", EASE::IN_OUT_BOUNCE},
        {"inelastic", EASE::IN_ELASTIC},
        {"outelastic", EASE::OUT_ELASTIC},
        {"inoutelastic", EASE::IN_OUT_ELASTIC},
    }};
    // Case and separators do not matter: "outBack", "out_back", "OUT_BACK", "easeOutBack".
    std::string key;
    for (char ch : name)
        if (ch != '_' && ch != '-' && ch != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Runs after separators are gone, so "Ease_Out_Back" also ends up as "outback".
    if (key.starts_with("ease")) key.erase(0, 4);
    for (auto& [n, e] : kNames)
        if (n == key) return e;
    return std::nullopt;
}

}  // namespace crumble::Ease
