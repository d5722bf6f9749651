// Circle and box colliders and the topmost-collider point query.
#include "platform/Collider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Sprite.h"
#include "platform/Templates.h"

namespace crumble {

using ColliderRegistry = detail::Registry<Collider2D>;

// Answers which colliders lie under a world point, topmost first. Each collider registers itself
// with the engine current at its creation, and the queries go through that registry, keep the
// live, enabled and active ones of the current engine, and ask each shape for its own overlap
// test. Hits are then sorted by how their sprites are drawn.
Collider2D::Collider2D() : engine_(detail::CurrentEngineOrNone()), serial_(ColliderRegistry::NextSerial()) {
    ColliderRegistry::Add(this);
}

Collider2D::~Collider2D() { ColliderRegistry::Remove(this); }

Vector2 Collider2D::worldCenter() const {
    Vector3 c = transform().TransformPoint({offset.x, offset.y, 0});
    return {c.x, c.y};
}

void Collider2D::BindOffset(FieldBinder& f) { f.Vector("offset", offset); }

// The shape stays a circle under uneven scaling and takes the larger axis: radius 0.5 at scale (2,
// 1) reaches 1 unit both ways. Comparing squares avoids a root, and a point exactly on the edge
// counts as inside.
bool CircleCollider2D::OverlapPoint(Vector2 world) const {
    Vector3 s = transform().lossyScale();
    float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    Vector2 d = world - worldCenter();
    return d.x * d.x + d.y * d.y <= r * r;
}

void CircleCollider2D::BindFields(FieldBinder& f) {
    BindOffset(f);
    f.Float("radius", radius);
    f.Float("circle", radius);
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    // Into the box's own axes without dividing by the scale (a zero scale hides the box).
    Vector3 s = transform().lossyScale();
    Vector2 d = world - worldCenter();
    // The angle is negated to turn the point back into the box's axes. For a box rotated by 90°, a
    // point 1 unit above the centre becomes local (1, 0) and is tested against the half width.
    float r = -transform().worldRotationZ() * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), sn = std::sin(r);
    Vector2 local{d.x * c - d.y * sn, d.x * sn + d.y * c};
    float hx = size.x * std::fabs(s.x) / 2, hy = size.y * std::fabs(s.y) / 2;
    // Without the last two checks a box of zero size would still be hit at its exact centre.
    return std::fabs(local.x) <= hx && std::fabs(local.y) <= hy && hx > 0 && hy > 0;
}

void BoxCollider2D::BindFields(FieldBinder& f) {
    BindOffset(f);
    f.Vector("size", size);
    f.Vector("box", size);
}

namespace Physics2D {

namespace {
// Topmost first: the sprite's layer, then its order, then the latest made.
bool Above(const Collider2D* a, const Collider2D* b) {
    auto key = [](const Collider2D* c) {
        auto* sprite = c->GetComponent<SpriteRenderer>();
        // A collider without a sprite ranks as if it had one on the Default layer with order 0.
        return std::pair{sprite ? sprite->sortingLayer() : SortingLayers::IndexOf("Default"),
                         sprite ? sprite->sortingOrder : 0};
    };
    auto ka = key(a), kb = key(b);
    // Pairs compare the layer first, so layer 2 with order 0 lies above layer 1 with order 9.
    if (ka != kb) return ka > kb;
    // Serials settle ties, so colliders with equal layer and order still sort the same way on each
    // query.
    return a->serial() > b->serial();
}
}  // namespace

std::vector<Collider2D*> OverlapPointAll(Vector2 world) {
    Engine* engine = detail::CurrentEngineOrNone();
    std::vector<Collider2D*> hits;
    for (Collider2D* c : ColliderRegistry::Members())
        if (c->engine() == engine && c->IsAlive() && c->enabled && c->gameObject().activeInHierarchy() &&
            c->OverlapPoint(world))
            hits.push_back(c);
    std::sort(hits.begin(), hits.end(), Above);
    return hits;
}

// Shares the full query and its sorting, so the single hit is the same collider that heads
// OverlapPointAll; null when nothing is hit.
Collider2D* OverlapPoint(Vector2 world) {
    auto hits = OverlapPointAll(world);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace Physics2D
}  // namespace crumble
