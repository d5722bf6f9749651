// Scene objects: a name, an active flag, a transform in a parent/child tree, and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace crumble {

class Component;
class Engine;
class GameObject;

// Bumped by every change to an object tree of this thread (objects made, moved, activated or
// destroyed; components attached, awoken or ended), so the frame loop keeps its component
// lists and active flags between frames and rebuilds them only after a change.
namespace TreeVersion {
namespace detail {
// Read by every active check of the frame loop, so inline (a call per component showed in profiles).
inline constinit thread_local std::uint64_t version = 1;
}  // namespace detail
inline std::uint64_t Now() { return detail::version; }
inline void Bump() { ++detail::version; }
}  // namespace TreeVersion

// Position, rotation (Euler degrees; only z turns the picture) and scale relative to the parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vector3 localPosition;
    Vector3 localEulerAngles;
    Vector3 localScale = Vector3::one();

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    // Child by name or by a "a/b/c" path of names below this transform; none if absent.
    Transform* Find(std::string_view path) const;

    Vector3 position() const;  // world position
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;  // world scale
    float worldRotationZ() const;
    // Maps a point given in this transform's local space to world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    void SetParent(Transform* newParent, bool worldPositionStays = false);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

private:
    GameObject& owner_;
};

class GameObject final : public Object {
public:
    // Creates an object at the scene root (or under parent) in the current engine.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The first active object with this name anywhere in the loaded scenes; none if absent.
    static GameObject* Find(std::string_view name);
    // Destroys the object (and its children) at the end of this frame, or after delay seconds.
    static void Destroy(GameObject* object, float delay = 0);
    static void DontDestroyOnLoad(GameObject* object);

    ~GameObject() override;

    std::string name;
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const {
        if (activeVersion_ != TreeVersion::Now()) RefreshActive();
        return activeCached_;
    }
    void SetActive(bool active);

    bool keepAcrossScenes() const { return keepAcrossScenes_; }
    bool destroyPending() const { return destroyPending_; }

    // Defined in Component.h, where Component is complete.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // Attaches a component made elsewhere (by the template loader); Awake runs when asked.
    Component* AttachComponent(std::unique_ptr<Component> component, bool awakeNow);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* parentObject() const { return parent_; }

private:
    friend class Component;
    friend class Transform;
    friend class Engine;
    explicit GameObject(std::string objectName);

    void AwakeComponents();  // Awake for components that have not had it, once active
    void MarkDestroyed();    // OnDestroy and end of life, children first
    void RefreshActive() const;
    // After a change that may change what the frame loop collects below this object (its
    // components, children, activity or life): the tree's version moves on, and this object's
    // list and every one above it are built anew when next asked for.
    void TreeChanged();
    // A component here left the frame passes: this list and those above are built anew, the
    // tree's version stays.
    void CollectedChanged();
    // After this object's activity in the hierarchy may have changed: recounts the components
    // below that need frames (inactive children are skipped: nothing below them was counted).
    void RefreshFrameNeeds();

    Transform transform_{*this};
    bool activeSelf_ = true;
    bool keepAcrossScenes_ = false;
    bool destroyPending_ = false;
    mutable bool activeCached_ = true;
    mutable std::uint64_t activeVersion_ = 0;
    GameObject* parent_ = nullptr;
    Engine* engine_ = nullptr;  // the engine whose tree holds it
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // What the frame loop collects from this object and below (its awoken live components, then
    // those of its live active-self children, in tree order), kept until TreeChanged here or below.
    std::vector<Component*> collected_;
    bool collectedStale_ = true;
};

}  // namespace crumble
