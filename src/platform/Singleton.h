// The run-wide singleton rule: the first instance wins and a later duplicate destroys its object.
#pragma once

#include "platform/Component.h"

namespace crumble {

// Call from Awake: `if (!ClaimSingleton(this, instance)) return;`. Returns false for a
// duplicate, whose object is then destroyed; a persistent instance survives scene changes.
template <class T>
bool ClaimSingleton(T* self, Ref<T>& instance, bool persistent = true) {
    if (instance && instance.get() != self) {
        GameObject::Destroy(&self->gameObject());
        return false;
    }
    instance = Ref<T>(self);
    if (persistent) GameObject::DontDestroyOnLoad(&self->gameObject());
    return true;
}

}  // namespace crumble
