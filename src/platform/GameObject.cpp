// Scene objects and their transforms.
#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Tween.h"

namespace crumble {

namespace {
// Composes positions, turns and scales through chains of parents, and moves, activates, wakes and
// ends the objects of the tree. World values are computed by walking up the parents at each
// request, while the active flag is cached and trusted as long as the TreeVersion number stands
// still. SetActive and AttachComponent therefore mark the tree changed before they recount frame
// needs and wake components, since waking depends on a fresh active flag. An object is owned by
// its parent's child list or by the engine's root list.
Vector3 RotateZ(Vector3 p, float degrees) {
    if (degrees == 0) return p;
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}
// A scale of 0 flattens an axis and cannot be undone; 0 stands in for the lost coordinate instead
// of an infinity or NaN.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }

std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& o) {
    if (auto* p = o.parentObject()) return const_cast<std::vector<std::unique_ptr<GameObject>>&>(p->children());
    return const_cast<std::vector<std::unique_ptr<GameObject>>&>(Engine::Current().roots());
}
}  // namespace

// ---- Transform ----

Transform* Transform::parent() const {
    auto* p = owner_.parent_;
    return p ? &p->transform_ : nullptr;
}

int Transform::childCount() const { return static_cast<int>(owner_.children_.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_.children_[static_cast<std::size_t>(index)]->transform_;
}

// Each part picks the first live child of that name and never backtracks, so with two live
// children "a", the path "a/b" looks only below the first. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& child : at->owner_.children_)
            if (child->name == part && child->IsAlive()) {
                next = &child->transform_;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// Scales, then turns, then shifts, which gives a point in the parent's space. With scale 2, a turn
// of 90 and position (5, 0), local (1, 0) becomes (2, 0), (0, 2), then (5, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localPosition + RotateZ(local.Scaled(localScale), localEulerAngles.z);
    auto* up = parent();
    return up ? up->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost parent first: shift back, turn back, divide by the
// scale.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    auto* up = parent();
    Vector3 p = up ? up->InverseTransformPoint(world) : world;
    p = RotateZ(p - localPosition, -localEulerAngles.z);
    return {SafeDiv(p.x, localScale.x), SafeDiv(p.y, localScale.y), SafeDiv(p.z, localScale.z)};
}

Vector3 Transform::position() const {
    auto* up = parent();
    return up ? up->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    auto* up = parent();
    localPosition = up ? up->InverseTransformPoint(world) : world;
}

// Multiplies axis by axis and ignores turns, so below a parent with uneven x and y scale a turned
// child gets an approximation.
Vector3 Transform::lossyScale() const {
    auto* up = parent();
    return up ? up->lossyScale().Scaled(localScale) : localScale;
}

float Transform::worldRotationZ() const {
    auto* up = parent();
    return (up ? up->worldRotationZ() : 0.0f) + localEulerAngles.z;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* target = newParent ? &newParent->owner_ : nullptr;
    if (target == owner_.parent_) return;
    for (GameObject* a = target; a; a = a->parent_)
        if (a == &owner_) return;  // never parent an object below itself
    // Taken before Detach, while the old parents still define the world values.
    Vector3 world = position();
    Vector3 worldScale = lossyScale();
    Engine& engine = Engine::Current();
    auto owned = engine.Detach(&owner_);
    engine.Adopt(std::move(owned), target);
    // Only position and scale are restored; the local angle is kept, so the object takes on the
    // turn of its new parent.
    if (worldPositionStays) {
        SetPosition(world);
        Vector3 ps = target ? target->transform_.lossyScale() : Vector3::one();
        localScale = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
    }
    owner_.RefreshFrameNeeds();
    if (owner_.activeInHierarchy()) owner_.AwakeComponents();
}

int Transform::GetSiblingIndex() const {
    auto& siblings = SiblingsOf(owner_);
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &owner_) return static_cast<int>(i);
    return -1;
}

// The index counts after removal: moving A from 0 to 2 in A B C D leaves B C D, then gives B C A
// D. The clamp keeps the insertion point within the shortened list.
void Transform::SetSiblingIndex(int index) {
    auto& siblings = SiblingsOf(owner_);
    int from = GetSiblingIndex();
    if (from < 0) return;
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto owned = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(owned));
    if (owner_.parent_)
        owner_.parent_->TreeChanged();
    else
        TreeVersion::Bump();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingsOf(owner_).size()) - 1); }

// ---- GameObject ----

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string objectName, Transform* parent) {
    return Engine::Current().CreateObject(std::move(objectName), parent);
}

GameObject* GameObject::Find(std::string_view objectName) { return Engine::Current().Find(objectName); }

void GameObject::Destroy(GameObject* object, float delay) {
    if (object) Engine::Current().Destroy(object, delay);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only root objects survive a scene change, as a whole tree.
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    root->keepAcrossScenes_ = true;
}

// The parent's own cache is refreshed on the way, so one query can renew a whole chain; an object
// switched off itself stops the climb.
void GameObject::RefreshActive() const {
    activeCached_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy());
    activeVersion_ = TreeVersion::Now();
}

void GameObject::TreeChanged() {
    TreeVersion::Bump();
    for (GameObject* o = this; o; o = o->parent_) o->collectedStale_ = true;
}

void GameObject::CollectedChanged() {
    for (GameObject* o = this; o; o = o->parent_) o->collectedStale_ = true;
    if (engine_) engine_->componentsStale_ = true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    TreeChanged();
    RefreshFrameNeeds();
    // Under an inactive parent nothing wakes yet; AwakeComponents reaches this object when that
    // parent is activated.
    if (active && activeInHierarchy()) AwakeComponents();
}

void GameObject::RefreshFrameNeeds() {
    for (auto& c : components_) c->RefreshFrameNeed();
    for (auto& child : children_)
        if (child->activeSelf_) child->RefreshFrameNeeds();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, bool awakeNow) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    TreeChanged();
    raw->RefreshFrameNeed();
    if (awakeNow && activeInHierarchy() && !raw->awoken_) {
        // Set before the call, so an AwakeComponents pass started from inside Awake does not wake
        // it twice.
        raw->awoken_ = true;
        raw->Awake();
    }
    return raw;
}

void GameObject::AwakeComponents() {
    // Awake may add components or children; index loops keep that safe.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->awoken_ && c->IsAlive()) {
            c->awoken_ = true;
            TreeChanged();
            c->Awake();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject* child = children_[i].get();
        if (child->activeSelf_) child->AwakeComponents();
    }
}

// Works from the bottom up, and a repeated call returns at once. This object still counts as alive
// while OnDestroy runs in its children and components, since its own EndLife comes after both
// loops.
void GameObject::MarkDestroyed() {
    if (!IsAlive()) return;
    for (auto& child : children_) child->MarkDestroyed();
    Engine& engine = Engine::Current();
    engine.tweens().StopFor(this);
    for (auto& c : components_) {
        if (!c->IsAlive()) continue;
        engine.routines().StopOwnedBy(c.get());
        // A component that never woke gets no OnDestroy, which keeps the two calls paired.
        if (c->awoken_) c->OnDestroy();
        c->EndLife();
        c->RefreshFrameNeed();
    }
    EndLife();
    TreeChanged();
}

}  // namespace crumble
