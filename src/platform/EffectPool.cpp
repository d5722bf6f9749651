// The effect pool: per path, the instances made, whether each is out, and the timer that takes it back.
#include "platform/EffectPool.h"

#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/Tween.h"

namespace crumble {

namespace {

struct Pooled {
    Ref<GameObject> object;
    bool out = false;
    std::uint64_t use = 0;              // counts hand-outs, so a stale timer cannot take back a later use
    Vector3 position, rotation, scale;  // the template's local transform, restored on reuse
};

struct PoolKind {
    double lifetime = kDefaultEffectLifetime;
    std::vector<Pooled> instances;
};

struct PoolState {
    Ref<GameObject> root;  // "EffectPool": kept across scenes, holds the free instances
    std::map<std::string, PoolKind, std::less<>> kinds;
};

PoolState& State() {
    static thread_local PoolState state;
    return state;
}

GameObject* Root() {
    PoolState& s = State();
    if (!s.root) {
        // A new engine (or the first use): instances of an earlier engine are gone with it.
        s.kinds.clear();
        GameObject* root = GameObject::Create("EffectPool");
        GameObject::DontDestroyOnLoad(root);
        s.root = Ref<GameObject>(root);
    }
    return s.root.get();
}

void Prune(PoolKind& kind) {
    std::erase_if(kind.instances, [](const Pooled& p) { return !p.object; });
}

void TakeBack(Pooled& p) {
    GameObject* o = p.object.get();
    p.out = false;
    ++p.use;
    if (!o) return;
    o->SetActive(false);
    o->transform().SetParent(&Root()->transform());
}

// Every animator in the effect with a "Play" state plays it each time the effect is handed out.
void PlayEffectAnimations(GameObject& o) {
    for (auto& c : o.components())
        if (auto* animator = dynamic_cast<Animator*>(c.get()); animator && animator->FindState("Play"))
            animator->SetTrigger("Play");
    for (auto& child : o.children()) PlayEffectAnimations(*child);
}

void Hand(PoolKind& kind, std::size_t index, Transform* parent) {
    Pooled& p = kind.instances[index];
    GameObject* o = p.object.get();
    p.out = true;
    std::uint64_t use = ++p.use;
    o->transform().SetParent(parent ? parent : &Root()->transform());
    o->transform().localPosition = p.position;
    o->transform().localEulerAngles = p.rotation;
    o->transform().localScale = p.scale;
    o->SetActive(true);
    PlayEffectAnimations(*o);
    // The timer is its own tween, so stopping the effect's tweens never keeps it out for good.
    Ref<GameObject> ref(o);
    Tween::Value(0, 1, kind.lifetime, [](float) {}).SetEase(EASE::LINEAR).OnComplete([ref, use] {
        if (!ref) return;
        for (auto& [path, k] : State().kinds)
            for (auto& q : k.instances)
                if (q.object == ref && q.use == use && q.out) TakeBack(q);
    });
}

}  // namespace

namespace EffectPool {

GameObject* Get(std::string_view path, Transform* parent) {
    Root();
    PoolState& s = State();
    auto it = s.kinds.find(path);
    if (it == s.kinds.end()) {
        PoolKind kind;
        if (auto tmpl = Templates::Load(path)) {
            if (auto l = tmpl->find("lifetime"); l != tmpl->end() && l->is_number() && l->get<double>() >= 0)
                kind.lifetime = l->get<double>();
        }
        it = s.kinds.emplace(std::string(path), std::move(kind)).first;
    }
    PoolKind& kind = it->second;
    Prune(kind);
    for (std::size_t i = 0; i < kind.instances.size(); ++i)
        if (!kind.instances[i].out) {
            Hand(kind, i, parent);
            return kind.instances[i].object.get();
        }
    GameObject* made = Templates::Instantiate(path, parent ? parent : &Root()->transform());
    if (!made) return nullptr;
    Transform& t = made->transform();
    kind.instances.push_back({Ref<GameObject>(made), false, 0, t.localPosition, t.localEulerAngles, t.localScale});
    Hand(kind, kind.instances.size() - 1, parent);
    return made;
}

void Release(GameObject* effect) {
    if (!effect) return;
    for (auto& [path, kind] : State().kinds)
        for (auto& p : kind.instances)
            if (p.object == effect) {
                if (p.out) TakeBack(p);
                return;
            }
}

std::size_t Instances(std::string_view path) {
    auto it = State().kinds.find(path);
    if (it == State().kinds.end()) return 0;
    Prune(it->second);
    return it->second.instances.size();
}

std::size_t FreeInstances(std::string_view path) {
    auto it = State().kinds.find(path);
    if (it == State().kinds.end()) return 0;
    Prune(it->second);
    std::size_t n = 0;
    for (auto& p : it->second.instances) n += p.out ? 0 : 1;
    return n;
}

}  // namespace EffectPool

}  // namespace crumble
