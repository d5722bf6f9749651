// Template loading and caching, the component registry, field binding and scene building.
#include "platform/Templates.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/JsonLimits.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/UI.h"

namespace crumble {

using nlohmann::json;

namespace detail {

// A reference field read during binding and settled later: ResolveRefs looks up the paths and
// hands all results to `assign` in one call. For fields bound through Ref and Refs, `assign`
// writes into the component's own member by reference, so the component must still be alive at the
// same address by then.
struct PendingRef {
    GameObject* owner;
    std::string typeName, field;
    std::vector<std::string> paths;
    std::function<void(const std::vector<GameObject*>&)> assign;
};

// One instantiation in progress: where it came from, what it made, and references to resolve.
struct TemplateBuild {
    // Names the template in log lines, and BuildNode also compares it with nested paths to stop a
    // template that holds itself.
    std::string where;
    GameObject* root = nullptr;         // the template root (none for a scene)
    std::vector<GameObject*> tops;      // a scene's root objects
    std::vector<std::string> topNames;  // their names as written in the template
    std::vector<PendingRef> refs;
};

}  // namespace detail

namespace {

using detail::TemplateBuild;

// ---- small readers that never throw on a wrongly typed value ----

bool ReadVector(const json& v, Vector3& out, float defaultZ) {
    // One number fills all three axes, so a scale of 2 becomes (2, 2, 2). Callers for which that
    // is wrong test for a number before calling.
    if (v.is_number()) {
        float s = v.get<float>();
        out = {s, s, s};
        return true;
    }
    // Anything but two or three numbers is refused with `out` untouched. The caller picks the
    // missing z: [2, 3] becomes (2, 3, 0) as a position but (2, 3, 1) as a scale.
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
    for (auto& e : v)
        if (!e.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : defaultZ};
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadColour(const json& v, Color& out) {
    if (v.is_string()) {  // "#rrggbb" or "#rrggbbaa"
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) return false;
        // Alpha starts at 1 for the six-digit form. "#ff8000" gives 255/255, 128/255 and 0/255,
        // about (1, 0.5, 0, 1). The values gather here first, so a bad digit halfway leaves `out`
        // as it was.
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < s.size() / 2; ++i) {
            int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    for (auto& e : v)
        if (!e.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
    return true;
}

// Gives none both for a missing key and for a node that is not an object, so callers need no check
// of their own. The pointer leads into the document and is good only while that document lives.
const json* Member(const json& node, const char* key) {
    if (!node.is_object()) return nullptr;
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

std::string StringOr(const json& node, const char* key, std::string fallback) {
    const json* v = Member(node, key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

// ---- registries ----

// Component types and template sections are registered by any thread (each game registers what
// it plays with) and read by every thread: the shared tables change under a lock, and each thread
// reads its own copy, taken again only after a registration changed them.
struct Registries {
    std::unordered_map<std::string, Templates::Factory> factories;
    std::map<std::string, Templates::SectionHandler> sections;
};

// The version starts at 1 while a thread's own number starts at 0, so the first call of Current on
// any thread takes a copy.
struct SharedRegistries {
    std::mutex mutex;
    Registries tables;
    std::atomic<std::uint64_t> version{1};
};

Registries BuiltIn() {
    Registries r;
    // The null pointer only carries the type into the lambda and is not dereferenced. Being in
    // this table lets the built-in types be named in a "components" list too.
    auto add = [&r]<class T>(const char* name, T*) {
        r.factories[name] = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    };
    add("SpriteRenderer", static_cast<SpriteRenderer*>(nullptr));
    add("Camera", static_cast<Camera*>(nullptr));
    add("CircleCollider2D", static_cast<CircleCollider2D*>(nullptr));
    add("BoxCollider2D", static_cast<BoxCollider2D*>(nullptr));
    add("Canvas", static_cast<Canvas*>(nullptr));
    add("UIRect", static_cast<UIRect*>(nullptr));
    add("Text", static_cast<Text*>(nullptr));
    add("Image", static_cast<Image*>(nullptr));
    return r;
}

SharedRegistries& Shared() {
    // Made on first use, so a registration that runs during static initialisation already finds
    // the built-in types in place.
    static SharedRegistries shared{{}, BuiltIn(), {1}};
    return shared;
}

// This thread's copy of the registries. A caller that walks a table keeps the copy it got, so a
// registration meanwhile (on any thread) cannot change the table under it.
std::shared_ptr<const Registries> Current() {
    thread_local std::shared_ptr<const Registries> local;
    thread_local std::uint64_t localVersion = 0;
    SharedRegistries& shared = Shared();
    // Without a change this costs one atomic read and no lock. After a change the number is read
    // again under the lock, so it belongs to the very tables copied, even if another registration
    // slipped in between the check and the lock.
    if (shared.version.load(std::memory_order_acquire) != localVersion) {
        std::lock_guard lock(shared.mutex);
        local = std::make_shared<const Registries>(shared.tables);
        localVersion = shared.version.load(std::memory_order_relaxed);
    }
    return local;
}

template <class Change>
void ChangeRegistries(Change&& change) {
    SharedRegistries& shared = Shared();
    std::lock_guard lock(shared.mutex);
    change(shared.tables);
    // Raised while the lock is still held, so that no thread can copy the new tables together with
    // the old number and then miss a later refresh.
    shared.version.fetch_add(1, std::memory_order_release);
}

// ---- the cache of parsed files ----

// Looks entries up by a path as given, without making a string of it first.
struct PathHash {
    using is_transparent = void;
    // Together with std::equal_to<> in the map, `is_transparent` is what lets find() take a
    // string_view directly.
    std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
};

struct Cache {
    std::unordered_map<std::string, std::shared_ptr<const json>, PathHash, std::equal_to<>>
        parsed;                                             // none: missing or malformed
    std::unordered_map<std::string, std::string> problems;  // why a path gave none
    std::vector<std::filesystem::path> roots;               // the asset roots the entries were read from
    std::uint64_t rootsVersion = std::numeric_limits<std::uint64_t>::max();  // Resources::RootsVersion of `roots`
    std::size_t filesRead = 0;
};

Cache& cache() {
    static thread_local Cache c;
    return c;
}

// The cached entry for `path`, reading the file the first time (or after the roots changed).
std::shared_ptr<const json> Lookup(std::string_view path, std::string* problem) {
    Cache& c = cache();
    // Comparing the roots themselves on every look-up cost more than the look-up.
    if (c.rootsVersion != Resources::RootsVersion()) {
        // A new version alone does not empty the cache: if the roots turn out equal, the parsed
        // entries stay. The version is noted in both cases, so the full comparison runs once per
        // change.
        if (c.roots != Resources::Roots()) {
            c.parsed.clear();
            c.problems.clear();
            c.roots = Resources::Roots();
        }
        c.rootsVersion = Resources::RootsVersion();
    }
    if (auto it = c.parsed.find(path); it != c.parsed.end()) {
        // A remembered failure hands back its stored reason, so Load logs the line again on every
        // call, while callers that pass no `problem` stay silent.
        if (!it->second && problem) *problem = c.problems[it->first];
        return it->second;
    }
    std::string key(path);
    std::shared_ptr<const json> result;
    std::string why;
    if (auto text = Resources::LoadText(path)) {
        ++c.filesRead;
        auto doc = ParseOutsideJson<json>(*text);
        if (!doc)
            why = "Template " + key + " is " + (doc.error() == "not JSON" ? "not valid JSON" : doc.error());
        else if (!doc->is_object())
            why = "Template " + key + " is not a JSON object";
        else
            result = std::make_shared<const json>(std::move(doc.value()));
    } else {
        why = "Template not found: " + key;
    }
    // Failures are stored as well, as an empty pointer. A file that was missing at the first
    // look-up is therefore not looked for again on this thread until ClearCache runs or the roots
    // change.
    c.parsed[key] = result;
    if (!result) c.problems[key] = why;
    if (problem) *problem = why;
    return result;
}

// ---- building ----

void ApplyTransform(const json& node, Transform& t) {
    Vector3 v;
    // An absent or malformed key leaves that part of the transform alone. BuildNode relies on this
    // to lay a placed instance's keys over the values its template already set.
    if (const json* p = Member(node, "position"); p && ReadVector(*p, v, 0)) t.localPosition = v;
    if (const json* r = Member(node, "rotation")) {
        // A lone number is a turn about z, 90 becoming (0, 0, 90). It has to be caught before
        // ReadVector, which would spread it over all three axes.
        if (r->is_number())
            t.localEulerAngles = {0, 0, r->get<float>()};
        else if (ReadVector(*r, v, 0))
            t.localEulerAngles = v;
    }
    if (const json* s = Member(node, "scale"); s && ReadVector(*s, v, 1)) t.localScale = v;
}

// The component is attached before its fields are bound, and the object owns it from then on. The
// binder lives only for this call; references it met wait in `build` until ResolveRefs.
template <class T>
T* AddBound(GameObject& o, const json& section, TemplateBuild& build, const char* typeName) {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    o.AttachComponent(std::move(owned), false);
    FieldBinder binder(&section, o, &build, typeName);
    raw->BindFields(binder);
    binder.ReportUnreadFields();
    return raw;
}

// The order is fixed: built-in parts, then registered sections in key order, then "components" in
// list order. A listed component can thus count on the parts and sections of its object being
// handled before its BindFields runs.
void BuildParts(GameObject& o, const json& node, TemplateBuild& build) {
    if (const json* s = Member(node, "sprite"); s && s->is_object())
        AddBound<SpriteRenderer>(o, *s, build, "SpriteRenderer");
    if (const json* c = Member(node, "collider"); c && c->is_object()) {
        // The mere presence of "box" picks the box; any other collider object, even an empty one,
        // becomes a circle.
        if (c->contains("box"))
            AddBound<BoxCollider2D>(o, *c, build, "BoxCollider2D");
        else
            AddBound<CircleCollider2D>(o, *c, build, "CircleCollider2D");
    }
    if (const json* c = Member(node, "camera"); c && c->is_object()) AddBound<Camera>(o, *c, build, "Camera");
    if (const json* c = Member(node, "canvas"); c && c->is_object()) AddBound<Canvas>(o, *c, build, "Canvas");
    if (const json* u = Member(node, "ui"); u && u->is_object()) AddBound<UIRect>(o, *u, build, "UIRect");
    if (const json* i = Member(node, "image"); i && i->is_object()) AddBound<Image>(o, *i, build, "Image");
    if (const json* t = Member(node, "text"); t && t->is_object()) AddBound<Text>(o, *t, build, "Text");
    // One copy serves both the sections and the component types of this node. Something registered
    // by a handler while the node is built is first seen by a later call of Current.
    const std::shared_ptr<const Registries> registries = Current();
    for (auto& [key, handler] : registries->sections)
        if (const json* v = Member(node, key.c_str())) handler(o, *v);

    if (const json* list = Member(node, "components"); list && list->is_array()) {
        for (auto& entry : *list) {
            // An entry is either a bare type name or an object with "type" and optional "fields".
            // Any other kind of entry yields an empty name and goes through the same look-up.
            std::string type = entry.is_string() ? entry.get<std::string>() : StringOr(entry, "type", "");
            auto f = registries->factories.find(type);
            if (f == registries->factories.end()) {
                Log::Warning("assets", "Template " + build.where + ": unknown component type \"" + type + "\" skipped");
                continue;
            }
            Component* c = o.AttachComponent(f->second(), false);
            const json* fields = Member(entry, "fields");
            // Without a "fields" object the binder holds none: BindFields still runs, its readers
            // return false and the component keeps its defaults.
            FieldBinder binder(fields && fields->is_object() ? fields : nullptr, o, &build, type);
            c->BindFields(binder);
            binder.ReportUnreadFields();
        }
    }
}

// Declared ahead because FillNode and BuildNode call each other, once for each level of children.
GameObject* BuildNode(const json& node, Transform* parent, TemplateBuild& build, std::string name);

// The keys a template node may hold: its own, the built-in parts and the registered sections.
// Anything else is a typing mistake that would otherwise build a silently different object.
// ("lifetime" is read by the effect pool.)
void ReportUnknownKeys(const json& node, const TemplateBuild& build, const std::string& name) {
    // A key newly read by the building code must be added here too, or templates that use it log a
    // warning. The check only warns; the object is built either way.
    static constexpr std::string_view kKnown[] = {"name",     "position",   "rotation", "scale",   "active", "sprite",
                                                  "collider", "camera",     "canvas",   "ui",      "image",  "text",
                                                  "children", "components", "template", "lifetime"};
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        bool known = std::find(std::begin(kKnown), std::end(kKnown), key) != std::end(kKnown);
        if (!known && !Current()->sections.contains(key))
            Log::Warning("assets",
                         "Template " + build.where + ": object \"" + name + "\" has an unknown key \"" + key + "\"");
    }
}

// Depth first: an object gets its transform and components before its children are made, so a
// component can not look up its children from BindFields. References to them wait until the whole
// tree exists.
void FillNode(GameObject& o, const json& node, TemplateBuild& build) {
    ReportUnknownKeys(node, build, o.name);
    ApplyTransform(node, o.transform());
    BuildParts(o, node, build);
    if (const json* children = Member(node, "children"); children && children->is_array())
        for (auto& child : *children)
            if (child.is_object()) BuildNode(child, &o.transform(), build, StringOr(child, "name", "GameObject"));
}

// Declared ahead because a nested template starts a complete build of its own from within
// BuildNode.
GameObject* Build(const json& tmpl, Transform* parent, std::string where);

GameObject* BuildNode(const json& node, Transform* parent, TemplateBuild& build, std::string name) {
    // {"template": "Prefabs/AudioManager", ...}: an instance of another template, built whole
    // (its references resolve inside it), under the name given here and with this node's
    // transform; like an object placed in a scene from a template, it has no "(Clone)".
    if (const json* nested = Member(node, "template"); nested && nested->is_string()) {
        std::string path = nested->get<std::string>();
        // The accepted keys are the ones applied further down; any other key is reported and has
        // no effect on the instance.
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!std::set<std::string_view>{"template", "name", "position", "rotation", "scale", "active", "ui"}
                     .contains(it.key()))
                Log::Warning("assets", "Template " + build.where + ": the instance of " + path +
                                           " can not take the key \"" + it.key() + "\"");
        // Lookup rather than Load, so that a missing file logs one line, the one below that names
        // the outer template. The local pointer also keeps the document alive during the nested
        // build.
        auto tmpl = Lookup(path, nullptr);
        if (!tmpl) {
            Log::Warning("assets", "Template " + build.where + ": nested template not found: " + path);
            return nullptr;
        }
        // A template that holds itself, directly or through others, would be built forever.
        thread_local std::vector<std::string> open;  // this thread's nested templates being built, outermost first
        // `open` holds only nested templates, so the outermost one is caught through build.where
        // when it names itself. For A holding B holding A, B is already in `open` when it is
        // reached the second time, and the chain ends there.
        if (std::find(open.begin(), open.end(), path) != open.end() || path == build.where) {
            Log::Warning("assets", "Template " + build.where + ": nested template " + path + " holds itself");
            return nullptr;
        }
        open.push_back(path);
        // The nested build resolves its own references before it returns, so renaming its root
        // below can not disturb them.
        GameObject* o = Build(*tmpl, parent, path);
        open.pop_back();
        if (!o) return nullptr;
        // Without a name here the instance keeps its template's name less the 7 characters of
        // "(Clone)": "AudioManager(Clone)" becomes "AudioManager".
        if (Member(node, "name"))
            o->name = name;
        else if (o->name.ends_with("(Clone)"))
            o->name.resize(o->name.size() - 7);
        ApplyTransform(node, o->transform());
        // A placed instance may lay itself out anew in its parent ("ui" over the template's own).
        if (const json* u = Member(node, "ui"); u && u->is_object()) {
            if (auto* rect = o->GetComponent<UIRect>()) {
                // The binder is given the outer build, so a reference in this "ui" is looked up
                // from the outer template, not from the nested one.
                FieldBinder binder(u, *o, &build, "UIRect");
                rect->BindFields(binder);
                binder.ReportUnreadFields();
            } else {
                Log::Warning("assets", "Template " + build.where + ": the instance of " + path +
                                           " has no UI rectangle to lay out");
            }
        }
        // Only false acts here: "active": true does not switch on an instance whose own template
        // left its root off.
        if (const json* a = Member(node, "active"); a && a->is_boolean() && !a->get<bool>()) o->SetActive(false);
        return o;
    }
    GameObject* o = GameObject::Create(std::move(name), parent);
    // Switched off before its parts are added, so they are attached to an object that is already
    // inactive.
    if (const json* a = Member(node, "active"); a && a->is_boolean() && !a->get<bool>()) o->SetActive(false);
    FillNode(*o, node, build);
    return o;
}

GameObject* FindByPath(TemplateBuild& build, std::string_view path) {
    if (!path.empty() && path.front() == '/') {  // any active object in the loaded scenes
        path.remove_prefix(1);
        // "/Panel/Coins" finds the object "Panel" by name and then the child path "Coins" under
        // it; "/Panel" alone is the found object itself, or none.
        auto slash = path.find('/');
        GameObject* top = GameObject::Find(path.substr(0, slash));
        if (!top || slash == std::string_view::npos) return top;
        Transform* t = top->transform().Find(path.substr(slash + 1));
        return t ? &t->gameObject() : nullptr;
    }
    if (build.root) {
        if (path.empty() || path == ".") return build.root;
        Transform* t = build.root->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // In a scene the first part of the path picks a root object. Several roots may share a name,
    // so for "HUD/Coins" the search goes on to the next "HUD" when the first has no such child;
    // for a bare "HUD" the first one wins.
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (std::size_t i = 0; i < build.tops.size(); ++i)
        if (build.topNames[i] == first) {
            if (slash == std::string_view::npos) return build.tops[i];
            Transform* t = build.tops[i]->transform().Find(path.substr(slash + 1));
            if (t) return &t->gameObject();
        }
    return nullptr;
}

void ResolveRefs(TemplateBuild& build) {
    for (auto& ref : build.refs) {
        std::vector<GameObject*> found;
        for (auto& path : ref.paths) {
            GameObject* o = FindByPath(build, path);
            if (!o)
                Log::Warning("assets", "Template " + build.where + ": " + ref.typeName + "." + ref.field +
                                           " names no object \"" + path + "\"");
            // An object not found is still added as null, so the results line up with the paths:
            // the second path of a list fills the second entry, whatever became of the first.
            found.push_back(o);
        }
        ref.assign(found);
    }
    build.refs.clear();
}

// Awake for a scene object's tree, now that fields and references are in place. Scene objects
// stay active while built so that each can find the others from its Awake.
void Wake(GameObject* o, const json& node) {
    const json* a = Member(node, "active");
    // An object its template marks inactive is left off, and so is not woken here.
    if (a && a->is_boolean() && !a->get<bool>()) return;
    // Root objects of a scene are already active at this point, so going off and on again is what
    // gives them an activation to wake by.
    o->SetActive(false);
    o->SetActive(true);
}

GameObject* Build(const json& tmpl, Transform* parent, std::string where) {
    TemplateBuild build;
    build.where = std::move(where);
    std::string name = StringOr(tmpl, "name", "");
    // An unnamed template takes the last part of its path: "Prefabs/Cookies/blue" gives "blue",
    // and the root becomes "blue(Clone)".
    if (name.empty()) {
        auto slash = build.where.rfind('/');
        name = slash == std::string::npos ? build.where : build.where.substr(slash + 1);
    }
    // Built inactive, so that nothing wakes (not even components a section handler adds) before
    // the references are set; activating it then wakes the whole tree.
    build.root = GameObject::Create(name + "(Clone)", parent);
    build.root->SetActive(false);
    FillNode(*build.root, tmpl, build);
    ResolveRefs(build);
    // Only an explicit false keeps the root off; a missing or wrongly typed "active" counts as
    // true.
    const json* a = Member(tmpl, "active");
    if (!a || !a->is_boolean() || a->get<bool>()) build.root->SetActive(true);
    return build.root;
}

}  // namespace

// ---- FieldBinder ----

FieldBinder::FieldBinder(const json* fields, GameObject& object, detail::TemplateBuild* build, std::string typeName)
    : fields_(fields), object_(object), build_(build), typeName_(std::move(typeName)) {
    if (fields_ && fields_->is_object()) read_.reserve(fields_->size());
}

const std::string& FieldBinder::templatePath() const {
    static const std::string none;
    return build_ ? build_->where : none;
}

const json* FieldBinder::Raw(const char* name) const {
    if (!fields_) return nullptr;
    // A field is read when a name asked for finds it, so noting what was found is enough.
    const json* found = Member(*fields_, name);
    // Notes the address of the value, not its name. ReportUnreadFields compares addresses, so the
    // document must stay unchanged while the binder is in use.
    if (found) read_.push_back(found);
    return found;
}

void FieldBinder::ReportUnreadFields() const {
    if (!fields_ || !fields_->is_object()) return;
    // A field asked for but refused for its kind counts as read and gets no line here; only keys
    // that no reader named are reported.
    for (auto it = fields_->begin(); it != fields_->end(); ++it)
        if (std::find(read_.begin(), read_.end(), &*it) == read_.end())
            Log::Warning("assets", "Template " + templatePath() + ": " + typeName_ + " on \"" + object_.name +
                                       "\" has no field \"" + it.key() + "\"");
}
// Goes through Raw, so testing for a field also marks it as read.
bool FieldBinder::Has(const char* name) const { return Raw(name) != nullptr; }

bool FieldBinder::Int(const char* name, int& out) const {
    const json* v = Raw(name);
    if (!v || !v->is_number()) return false;
    // Out-of-range numbers are refused before any cast, which would be undefined.
    if (v->is_number_float()) {
        const double d = v->get<double>();
        // Whole numbers written as floats pass, so 3.0 gives 3 while 2.5 is refused. The negated
        // range test also turns away NaN, for which both comparisons are false.
        if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) || d != std::floor(d))
            return false;
        out = static_cast<int>(d);
        return true;
    }
    // Unsigned values are compared as unsigned, since a huge one read as int64 could wrap to a
    // negative number and pass the lower branch. 3000000000 is refused here, being above
    // 2147483647.
    if (v->is_number_unsigned()) {
        if (v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    } else {
        const auto i = v->get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    }
    out = v->get<int>();
    return true;
}

bool FieldBinder::Float(const char* name, float& out) const {
    const json* v = Raw(name);
    if (!v || !v->is_number()) return false;
    out = v->get<float>();
    return true;
}

bool FieldBinder::Bool(const char* name, bool& out) const {
    const json* v = Raw(name);
    if (!v || !v->is_boolean()) return false;
    out = v->get<bool>();
    return true;
}

bool FieldBinder::String(const char* name, std::string& out) const {
    const json* v = Raw(name);
    if (!v || !v->is_string()) return false;
    out = v->get<std::string>();
    return true;
}

bool FieldBinder::Strings(const char* name, std::vector<std::string>& out) const {
    const json* v = Raw(name);
    if (!v || !v->is_array()) return false;
    // One entry of another kind refuses the whole list and leaves `out` alone; an empty array is
    // accepted and empties `out`.
    for (auto& e : *v)
        if (!e.is_string()) return false;
    out = v->get<std::vector<std::string>>();
    return true;
}

bool FieldBinder::Vector(const char* name, Vector2& out) const {
    const json* v = Raw(name);
    Vector3 r;
    // A lone number is refused, as ReadVector would copy it to every axis. A three-number array is
    // accepted and its z dropped.
    if (!v || v->is_number() || !ReadVector(*v, r, 0)) return false;
    out = {r.x, r.y};
    return true;
}

bool FieldBinder::Vector(const char* name, Vector3& out) const {
    const json* v = Raw(name);
    // The present z is the default, so [1, 2] read into (0, 0, 5) gives (1, 2, 5).
    return v && !v->is_number() && ReadVector(*v, out, out.z);
}

bool FieldBinder::Colour(const char* name, crumble::Color& out) const {
    const json* v = Raw(name);
    return v && ReadColour(*v, out);
}

// True means the field was there and of the right kind, not that its objects were found: a path
// that names nothing is logged by ResolveRefs and gives none. During a build `assign` has not run
// yet when this returns, so BindFields must not use the reference.
bool FieldBinder::RefPaths(const char* name, bool list, std::function<void(const std::vector<GameObject*>&)> assign) {
    const json* v = Raw(name);
    if (!v) return false;
    detail::PendingRef ref{&object_, typeName_, name, {}, std::move(assign)};
    if (list) {
        if (!v->is_array()) return false;
        // An entry that is not a string is kept as the path "?" rather than dropped, so later
        // entries keep their places in the list.
        for (auto& e : *v) ref.paths.push_back(e.is_string() ? e.get<std::string>() : std::string("?"));
    } else {
        if (!v->is_string()) return false;
        ref.paths.push_back(v->get<std::string>());
    }
    if (build_) {
        build_->refs.push_back(std::move(ref));
    } else {
        // Bound outside a template build: resolve at once below the object's own root.
        TemplateBuild now;
        now.where = "<fields>";
        GameObject* root = &object_;
        while (root->parentObject()) root = root->parentObject();
        // Paths then start at the topmost ancestor, which stands in for the template root, and
        // `assign` runs before RefPaths returns.
        now.root = root;
        now.refs.push_back(std::move(ref));
        ResolveRefs(now);
    }
    return true;
}

// ---- Templates ----

namespace Templates {

void RegisterFactory(std::string typeName, Factory factory) {
    // A later registration under the same name replaces the earlier one, even a built-in. That
    // affects "components" entries only: keys such as "sprite" and "text" make their fixed types
    // in BuildParts without this table.
    ChangeRegistries([&](Registries& r) { r.factories[std::move(typeName)] = std::move(factory); });
}

bool IsRegistered(std::string_view typeName) { return Current()->factories.contains(std::string(typeName)); }

void RegisterSection(std::string key, SectionHandler handler) {
    // Applies to nodes built from now on; the handler is not run for objects that already exist.
    ChangeRegistries([&](Registries& r) { r.sections[std::move(key)] = std::move(handler); });
}

std::shared_ptr<const json> Load(std::string_view path) {
    std::string problem;
    auto t = Lookup(path, &problem);
    if (!t) Log::Warning("assets", problem);
    return t;
}

bool Exists(std::string_view path) { return Lookup(path, nullptr) != nullptr; }

std::string PictureOf(std::string_view path) {
    auto tmpl = Lookup(path, nullptr);
    if (!tmpl) return {};
    // The two keys mirror each other: "sprite" holds an "image", and "image" holds a "sprite". A
    // sprite without a usable picture falls through to the UI image. Only the template's root is
    // examined, not its children.
    if (const json* s = Member(*tmpl, "sprite"); s && s->is_object())
        if (const json* image = Member(*s, "image"); image && image->is_string()) return image->get<std::string>();
    if (const json* i = Member(*tmpl, "image"); i && i->is_object())
        if (const json* sprite = Member(*i, "sprite"); sprite && sprite->is_string()) return sprite->get<std::string>();
    return {};
}

// Affects the calling thread's cache alone. Documents handed out earlier stay valid through their
// shared pointers, and the count of files read goes on.
void ClearCache() {
    cache().parsed.clear();
    cache().problems.clear();
}

std::size_t FilesRead() { return cache().filesRead; }

GameObject* Instantiate(std::string_view path, Transform* parent) {
    auto tmpl = Load(path);  // kept alive while building: binders read into it
    if (!tmpl) return nullptr;
    return Build(*tmpl, parent, std::string(path));
}

GameObject* InstantiateFromJson(const json& tmpl, Transform* parent, std::string_view where) {
    // The JSON belongs to the caller and must live until this returns. With no "name" in it the
    // object is named after `where`, so the default gives "<json>(Clone)".
    if (!tmpl.is_object()) {
        Log::Warning("assets", "Template " + std::string(where) + " is not a JSON object");
        return nullptr;
    }
    return Build(tmpl, parent, std::string(where));
}

std::vector<GameObject*> BuildScene(std::string_view name) {
    std::string path = "Scenes/" + std::string(name);
    auto tmpl = Load(path);
    if (!tmpl) return {};
    TemplateBuild build;
    build.where = path;
    // Runs parallel to build.tops and build.topNames. A child that could not be built is skipped
    // before any of the three grows, so one index fits them all.
    std::vector<const json*> nodes;
    if (const json* children = Member(*tmpl, "children"); children && children->is_array())
        for (auto& child : *children) {
            if (!child.is_object()) continue;
            std::string childName = StringOr(child, "name", "GameObject");
            GameObject* top = BuildNode(child, nullptr, build, childName);
            if (!top) continue;
            build.tops.push_back(top);
            build.topNames.push_back(childName);
            nodes.push_back(&child);
        }
    // Three passes in a fixed order: build all roots, resolve, then wake. A reference may
    // therefore name a root that stands later in the file, and fields are set before the first
    // Wake.
    ResolveRefs(build);
    for (std::size_t i = 0; i < build.tops.size(); ++i) Wake(build.tops[i], *nodes[i]);
    return build.tops;
}

void InstallSceneBuilder(Engine& engine) {
    engine.sceneBuilder = [](const std::string& name) { BuildScene(name); };
}

}  // namespace Templates
}  // namespace crumble
