// Keyframe curves: values at times, joined smoothly (cubic Hermite), flat before the first key and after the last.
#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

namespace crumble {

struct Keyframe {
    float time = 0;
    float value = 0;
    // Slopes (value per second) arriving at and leaving the key. A key without them gets a
    // smooth slope from its neighbours (Catmull-Rom: the slope from the previous key to the
    // next; at an end, the slope to its one neighbour), which follows the keys as they change.
    std::optional<float> inTangent;
    std::optional<float> outTangent;

    Keyframe() = default;
    Keyframe(float t, float v) : time(t), value(v) {}
    Keyframe(float t, float v, float inSlope, float outSlope)
        : time(t), value(v), inTangent(inSlope), outTangent(outSlope) {}
};

class Curve {
public:
    Curve() = default;
    Curve(std::initializer_list<Keyframe> keys);

    // Adds a key in time order and returns its index; −1 (nothing added) if a key already
    // sits at that time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

    // The value at `time`: the first key's value before it, the last key's after it, 0 when empty.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    std::size_t length() const { return keys_.size(); }
    // The slopes used on either side of key i (given or smooth).
    float InSlope(std::size_t i) const;
    float OutSlope(std::size_t i) const;

private:
    float SmoothSlope(std::size_t i) const;
    std::vector<Keyframe> keys_;
};

}  // namespace crumble
