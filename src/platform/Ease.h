// Easing curves: map a tween's progress 0..1 to the eased amount of the change.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace crumble {

enum class EASE : int32_t {
    LINEAR,
    IN_QUAD,
    OUT_QUAD,
    IN_OUT_QUAD,
    IN_CUBIC,
    OUT_CUBIC,
    IN_OUT_CUBIC,
    IN_SINE,
    OUT_SINE,
    IN_OUT_SINE,
    IN_EXPO,
    OUT_EXPO,
    IN_OUT_EXPO,
    IN_BACK,
    OUT_BACK,
    IN_OUT_BACK,
    IN_BOUNCE,
    OUT_BOUNCE,
    IN_OUT_BOUNCE,
    IN_ELASTIC,
    OUT_ELASTIC,
    IN_OUT_ELASTIC,
};

namespace Ease {
// Eased amount at progress t (clamped to 0..1). Every curve gives exactly 0 at 0 and 1 at 1;
// back and elastic curves overshoot in between.
float Evaluate(EASE ease, float t);
// The ease for a template's name: "linear", "inQuad", "outQuad", "inOutQuad", ..., "outBack",
// "outBounce", "outElastic" (also accepted in snake case, "out_back"). None if unknown.
std::optional<EASE> FromName(std::string_view name);
}  // namespace Ease

}  // namespace crumble
