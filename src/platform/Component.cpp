// Component routines go through the engine's scheduler; the engine keeps count of components needing frames.
#include "platform/Component.h"

#include "platform/Engine.h"

namespace crumble {

RoutineId Component::StartCoroutine(Routine routine) {
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) { Engine::Current().routines().Stop(id); }

void Component::StopAllCoroutines() { Engine::Current().routines().StopOwnedBy(this); }

void Component::RefreshFrameNeed() {
    GameObject* object = gameObject_;
    Engine* engine = object ? object->engine_ : nullptr;
    // The same test the frame loop used to make on every object of the tree: live, enabled, on
    // an active object, and not started yet or asking for every frame.
    const bool counted = engine && IsAlive() && object->IsAlive() && enabled && (needsEveryFrame || !started_) &&
                         object->activeInHierarchy();
    if (counted == countedForFrames_) return;
    countedForFrames_ = counted;
    if (counted)
        ++engine->componentsNeedingFrames_;
    else
        --engine->componentsNeedingFrames_;
}

}  // namespace crumble
