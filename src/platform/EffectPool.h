// The effect pool: active instances of effect templates, reused once they have played.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace crumble {

class GameObject;
class Transform;

// An effect template may give its lifetime at its top level ("lifetime": 1.5, seconds); without
// one an effect plays for kDefaultEffectLifetime. When the lifetime is over the instance is
// deactivated and kept (under the run-wide "EffectPool" object) for the next Get of its path.
inline constexpr double kDefaultEffectLifetime = 1.0;

namespace EffectPool {
// An active instance of the template at `path` under `parent` (the scene root when none), with
// the local position, rotation and scale its template gives. Reuses a returned instance of the
// same path when one is free; otherwise instantiates (none, with one log line, if missing).
GameObject* Get(std::string_view path, Transform* parent = nullptr);
// Returns an instance early (deactivated, kept for reuse). Anything not from the pool is left alone.
void Release(GameObject* effect);
// Instances of `path` made so far that still exist, and those of them free for reuse.
std::size_t Instances(std::string_view path);
std::size_t FreeInstances(std::string_view path);
}  // namespace EffectPool

}  // namespace crumble
