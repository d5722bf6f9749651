// Behaviour attached to a scene object; the engine calls its life-cycle hooks.
#pragma once

#include <cstdint>

#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace crumble {

class Component;
class FieldBinder;

// A switch of a component that decides whether it needs frames: reads and assigns like a bool,
// and a change tells the engine, which keeps count of such components instead of walking the
// tree every frame.
class FrameFlag {
public:
    FrameFlag(Component& owner, bool on) : owner_(owner), on_(on) {}
    FrameFlag(const FrameFlag&) = delete;
    FrameFlag& operator=(const FrameFlag&) = delete;
    operator bool() const { return on_; }
    FrameFlag& operator=(bool on);

private:
    Component& owner_;
    bool on_;
};

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return gameObject_->transform(); }
    const std::string& name() const { return gameObject_->name; }

    FrameFlag enabled{*this, true};
    // The headless runner may jump over idle stretches of time; a component whose Update must
    // see every frame (an animated label, a drag follower) sets this while it needs frames.
    FrameFlag needsEveryFrame{*this, false};
    // While set, time still moves in whole frames as if each were played (a drag under way), but
    // this component's Update has nothing to do in them: the headless runner may pass the frames
    // in which nothing is due. needsEveryFrame implies it.
    FrameFlag pacesFrames{*this, false};

    virtual void Awake() {}
    virtual void Start() {}
    // The base versions do nothing but note that the component's type has no Update or
    // FixedUpdate of its own, so the frame loop stops calling them (nothing calls them by name).
    virtual void Update() { plainUpdate_ = true; }
    virtual void FixedUpdate() { plainFixedUpdate_ = true; }
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}
    // Reads the fields a template gives this component (numbers, texts, references by child path).
    virtual void BindFields(FieldBinder& /*fields*/) {}

    // Starts a timed routine owned by this component; it stops when the component is destroyed.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const {
        return gameObject_->GetComponent<T>();
    }

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool isActiveAndEnabled() const { return enabled && gameObject_->activeInHierarchy(); }

private:
    friend class GameObject;
    friend class Engine;
    friend class FrameFlag;
    // Counts this component in its engine's tally of components that need frames, or takes it
    // out, after anything that decides it changed (its flags, start, life, its object's activity).
    void RefreshFrameNeed();
    // Once it is known that its type has neither Update nor FixedUpdate of its own, a started
    // component leaves the lists the frame passes walk.
    void LeavePassesIfIdle() {
        if (started_ && plainUpdate_ && plainFixedUpdate_ && !leftPasses_) {
            leftPasses_ = true;
            gameObject_->CollectedChanged();
        }
    }

    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool plainUpdate_ = false;
    bool plainFixedUpdate_ = false;
    bool countedForFrames_ = false;
    bool countedForPace_ = false;
    bool leftPasses_ = false;
};

inline FrameFlag& FrameFlag::operator=(bool on) {
    if (on != on_) {
        on_ = on;
        owner_.RefreshFrameNeed();
    }
    return *this;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned), true);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
        if (includeInactive || child->activeSelf())
            if (auto* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

}  // namespace crumble
