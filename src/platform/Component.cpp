// Component routines go through the engine's scheduler.
#include "platform/Component.h"

#include "platform/Engine.h"

namespace crumble {

RoutineId Component::StartCoroutine(Routine routine) {
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) { Engine::Current().routines().Stop(id); }

void Component::StopAllCoroutines() { Engine::Current().routines().StopOwnedBy(this); }

}  // namespace crumble
