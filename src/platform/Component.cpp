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
    const bool live = engine && IsAlive() && object->IsAlive() && enabled && object->activeInHierarchy();
    const bool counted = live && (needsEveryFrame || !started_);
    const bool pacing = live && !counted && pacesFrames;
    if (counted != countedForFrames_) {
        countedForFrames_ = counted;
        if (counted)
            ++engine->componentsNeedingFrames_;
        else
            --engine->componentsNeedingFrames_;
    }
    if (pacing != countedForPace_) {
        countedForPace_ = pacing;
        if (pacing)
            ++engine->componentsPacingFrames_;
        else
            --engine->componentsPacingFrames_;
    }
}

}  // namespace crumble
