// The registry of click actions that templates name.
#include "screens/ButtonActions.h"

#include <map>
#include <mutex>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace crumble::ButtonActions {

namespace {
// Registered by any thread, read by every thread's game: the table changes and is read under a lock.
std::mutex& ActionsMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<std::string, Action, std::less<>>& Actions() {
    static std::map<std::string, Action, std::less<>> actions;
    return actions;
}
// The action registered under `name`, copied out so it runs without the lock; none if absent.
Action Find(std::string_view name) {
    std::lock_guard lock(ActionsMutex());
    auto it = Actions().find(name);
    return it == Actions().end() ? Action{} : it->second;
}
}  // namespace

void Register(std::string name, Action action) {
    std::lock_guard lock(ActionsMutex());
    Actions()[std::move(name)] = std::move(action);
}

bool IsRegistered(std::string_view name) {
    std::lock_guard lock(ActionsMutex());
    return Actions().find(name) != Actions().end();
}

GameObject* ResolveTarget(GameObject& from, std::string_view path) {
    if (path.empty() || path == ".") return &from;
    if (path.front() == '/') return GameObject::Find(path.substr(1));
    for (GameObject* at = &from; at; at = at->parentObject())
        if (Transform* found = at->transform().Find(path)) return &found->gameObject();
    return nullptr;
}

void Run(std::string_view name, GameObject& from, std::string_view targetPath) {
    const Action action = Find(name);
    if (!action) {
        Log::Warning("assets", "Button " + from.name + ": no click action \"" + std::string(name) + "\"");
        return;
    }
    GameObject* target = ResolveTarget(from, targetPath);
    if (!target) {
        Log::Warning("assets", "Button " + from.name + ": no target \"" + std::string(targetPath) + "\" for \"" +
                                   std::string(name) + "\"");
        return;
    }
    action(*target);
}

}  // namespace crumble::ButtonActions
