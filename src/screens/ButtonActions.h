// Click actions named in template data: {"onClick": [{"call": "Popup.Close", "target": "."}]}.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/GameObject.h"

namespace crumble::ButtonActions {

// An action runs on its target object (the button itself when no target is given).
using Action = std::function<void(GameObject& target)>;

void Register(std::string name, Action action);
bool IsRegistered(std::string_view name);

// Registers "Type.Method": calls `method` on the first T found on the target or above it.
template <class T>
void Register(std::string name, void (T::*method)()) {
    Register(std::move(name), [method](GameObject& target) {
        for (GameObject* at = &target; at; at = at->parentObject())
            if (T* component = at->GetComponent<T>()) {
                (component->*method)();
                return;
            }
    });
}

// Finds the target of an action named in data, when the click happens: "" or "." is `from`
// itself; "/Name" any active object of that name; otherwise a child path looked up from `from`
// and then from each of its ancestors (so a path from the template's root works).
GameObject* ResolveTarget(GameObject& from, std::string_view path);

// Runs the named action on the resolved target; an unknown action or a missing target logs one
// line and does nothing.
void Run(std::string_view name, GameObject& from, std::string_view targetPath);

}  // namespace crumble::ButtonActions
