// Templates by path: JSON object trees under assets/ built into scene objects, the component registry and field
// binding.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace crumble {

class Engine;
namespace detail {
struct TemplateBuild;
}

// Hands a component the "fields" its template gives it. Each reader returns whether the field was
// there (and of a usable kind); a missing field leaves the value as it was. References name an
// object by its child path from the template root ("Panel/Coins"; "" or "." is the root itself;
// "/Name" is any active object of that name in the loaded scenes) and are resolved once the
// whole tree exists, before any Awake.
class FieldBinder {
public:
    bool Has(const char* name) const;
    bool Int(const char* name, int& out) const;
    bool Float(const char* name, float& out) const;
    bool Bool(const char* name, bool& out) const;
    bool String(const char* name, std::string& out) const;
    bool Strings(const char* name, std::vector<std::string>& out) const;
    bool Vector(const char* name, Vector2& out) const;         // [x, y]
    bool Vector(const char* name, Vector3& out) const;         // [x, y] or [x, y, z]
    bool Colour(const char* name, crumble::Color& out) const;  // [r, g, b] or [r, g, b, a], 0..1
    // The field's JSON as written; valid only during BindFields (copy what you keep).
    const nlohmann::json* Raw(const char* name) const;

    // T is GameObject or a component type (the first of that type on the named object).
    template <class T>
    bool Ref(const char* name, crumble::Ref<T>& out) {
        return RefPaths(name, false, [&out](const std::vector<GameObject*>& found) {
            out = crumble::Ref<T>(Pick<T>(found.empty() ? nullptr : found.front()));
        });
    }
    // A list of references: an array of child paths. Entries naming nothing stay none.
    template <class T>
    bool Refs(const char* name, std::vector<crumble::Ref<T>>& out) {
        return RefPaths(name, true, [&out](const std::vector<GameObject*>& found) {
            out.clear();
            for (GameObject* o : found) out.emplace_back(Pick<T>(o));
        });
    }

    GameObject& gameObject() const { return object_; }
    const std::string& templatePath() const;
    // Logs one line for each field the template gives that the component never asked for (a
    // mistyped key would otherwise be ignored without a word). Called once binding is done.
    void ReportUnreadFields() const;

    FieldBinder(const nlohmann::json* fields, GameObject& object, detail::TemplateBuild* build, std::string typeName);

private:
    template <class T>
    static T* Pick(GameObject* o) {
        if (!o) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            return o;
        else
            return o->GetComponent<T>();
    }
    bool RefPaths(const char* name, bool list, std::function<void(const std::vector<GameObject*>&)> assign);

    const nlohmann::json* fields_;
    mutable std::vector<const nlohmann::json*> read_;  // the given fields asked for so far
    GameObject& object_;
    detail::TemplateBuild* build_;
    std::string typeName_;
};

namespace Templates {

using Factory = std::function<std::unique_ptr<Component>()>;
void RegisterFactory(std::string typeName, Factory factory);
// Makes `typeName` usable in a template's "components" list.
template <class T>
void RegisterComponent(std::string typeName) {
    RegisterFactory(std::move(typeName), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
}
bool IsRegistered(std::string_view typeName);

// Builds the template at `path` ("Prefabs/Cookies/blue" -> assets/Prefabs/Cookies/blue.json)
// under `parent` (or at the scene root). The root is named "<template name>(Clone)". Fields are
// bound and references resolved before Awake runs for the whole tree. A missing or malformed
// template logs one line naming the path and yields none.
GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
// The same from a template given as JSON (tests, generated objects); `where` names it in log lines.
GameObject* InstantiateFromJson(const nlohmann::json& tmpl, Transform* parent = nullptr,
                                std::string_view where = "<json>");

// The parsed template at `path`, read once and kept; none (with one log line) if missing or malformed.
std::shared_ptr<const nlohmann::json> Load(std::string_view path);
// Whether a template exists at `path` (no log line when it does not).
bool Exists(std::string_view path);
// The picture a template shows at its root: its sprite's image, else its UI image's sprite;
// empty when it has neither or is missing. Target panels and flying copies reuse item pictures.
std::string PictureOf(std::string_view path);
// Forgets parsed templates (tests that write template files at run time).
void ClearCache();
// How many template files have been read from disk since start (to show the cache works).
std::size_t FilesRead();

// Builds the scene template "Scenes/<name>": its "children" become root objects (keeping their
// names); the scene template's own root is not kept. Returns the roots made.
std::vector<GameObject*> BuildScene(std::string_view name);
// Makes `engine.LoadScene(name)` build "Scenes/<name>".
void InstallSceneBuilder(Engine& engine);

// Template keys that other engine modules read (for example "animator"): the handler runs on the
// object that has the key, after its built-in parts and before its "components".
using SectionHandler = std::function<void(GameObject&, const nlohmann::json&)>;
void RegisterSection(std::string key, SectionHandler handler);

}  // namespace Templates
}  // namespace crumble
