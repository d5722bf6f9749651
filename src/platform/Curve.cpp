// Curve evaluation: find the segment, then cubic Hermite between its two keys.
#include "platform/Curve.h"

#include <algorithm>

namespace crumble {

// Keeps keys sorted by time and blends between the two around the asked time. Every key enters
// through AddKey, which refuses a second key at the same time, so Evaluate can search by halves
// and divide by the gap between neighbours. Of duplicates in the list, the first stays.
Curve::Curve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k);
}

int Curve::AddKey(Keyframe key) {
    auto it =
        std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

float Curve::SmoothSlope(std::size_t i) const {
    if (keys_.size() < 2) return 0;
    // At an end the key stands in for its missing neighbour. For keys (0, 0), (1, 2), (3, 6) the
    // middle slope is (6 - 0) / (3 - 0) = 2.
    std::size_t a = i == 0 ? 0 : i - 1;
    std::size_t b = i + 1 == keys_.size() ? i : i + 1;
    float dt = keys_[b].time - keys_[a].time;
    return dt > 0 ? (keys_[b].value - keys_[a].value) / dt : 0;
}

float Curve::InSlope(std::size_t i) const { return keys_[i].inTangent.value_or(SmoothSlope(i)); }
float Curve::OutSlope(std::size_t i) const { return keys_[i].outTangent.value_or(SmoothSlope(i)); }

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    std::size_t i1 = static_cast<std::size_t>(it - keys_.begin());
    std::size_t i0 = i1 - 1;
    const Keyframe& k0 = keys_[i0];
    const Keyframe& k1 = keys_[i1];
    float dt = k1.time - k0.time;
    float s = (time - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Slopes are per second while s runs 0 to 1, hence the factor dt.
    return h00 * k0.value + h10 * dt * OutSlope(i0) + h01 * k1.value + h11 * dt * InSlope(i1);
}

}  // namespace crumble
