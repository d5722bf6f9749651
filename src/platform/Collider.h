// 2D colliders (circle, box) and the point query that finds which one is under a touch.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace crumble {

class Engine;

// Shapes sit at the object's world position plus `offset` and grow with its world scale.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    Vector2 offset;

    // Whether the world point lies inside the shape (edges included).
    virtual bool OverlapPoint(Vector2 world) const = 0;
    Vector2 worldCenter() const;
    std::uint64_t serial() const { return serial_; }
    Engine* engine() const { return engine_; }

protected:
    void BindOffset(FieldBinder& fields);

private:
    Engine* engine_;
    std::uint64_t serial_;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  // scaled by the larger of the world x and y scales
    bool OverlapPoint(Vector2 world) const override;
    void BindFields(FieldBinder& fields) override;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};  // scaled by the world scale; turns with the object's rotation
    bool OverlapPoint(Vector2 world) const override;
    void BindFields(FieldBinder& fields) override;
};

namespace Physics2D {
// The topmost collider at the point among active, enabled ones: the highest sorting layer, then
// order, of the sprite on the same object (none counts as "Default", order 0), then the latest
// made. None if nothing is hit.
Collider2D* OverlapPoint(Vector2 world);
// Every collider at the point, topmost first.
std::vector<Collider2D*> OverlapPointAll(Vector2 world);
}  // namespace Physics2D

}  // namespace crumble
