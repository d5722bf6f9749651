// The registry of click actions that templates name.
#include "screens/ButtonActions.h"

#include <map>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace crumble::ButtonActions {

namespace {
std::map<std::string, Action, std::less<>>& Actions() {
    static std::map<std::string, Action, std::less<>> actions;
    return actions;
}
}  // namespace

void Register(std::string name, Action action) { Actions()[std::move(name)] = std::move(action); }

bool IsRegistered(std::string_view name) { return Actions().find(name) != Actions().end(); }

GameObject* ResolveTarget(GameObject& from, std::string_view path) {
    if (path.empty() || path == ".") return &from;
    if (path.front() == '/') return GameObject::Find(path.substr(1));
    for (GameObject* at = &from; at; at = at->parentObject())
        if (Transform* found = at->transform().Find(path)) return &found->gameObject();
    return nullptr;
}

void Run(std::string_view name, GameObject& from, std::string_view targetPath) {
    auto it = Actions().find(name);
    if (it == Actions().end()) {
        Log::Warning("assets", "Button " + from.name + ": no click action \"" + std::string(name) + "\"");
        return;
    }
    GameObject* target = ResolveTarget(from, targetPath);
    if (!target) {
        Log::Warning("assets", "Button " + from.name + ": no target \"" + std::string(targetPath) + "\" for \"" +
                                   std::string(name) + "\"");
        return;
    }
    it->second(*target);
}

}  // namespace crumble::ButtonActions
