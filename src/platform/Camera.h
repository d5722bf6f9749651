// The orthographic camera: which part of the world the screen shows, and screen <-> world mapping.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

namespace crumble {

class Engine;

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 6.4f;  // half the visible height in world units
    Color backgroundColor{0, 0, 0, 1};

    // The first active, enabled camera of the current engine (the scene's main camera); none if
    // there is no camera.
    static Camera* main();

    // Screen pixels (origin bottom left, z = distance in front of the camera) to world, and back.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    float aspect() const;         // screen width / height
    Vector2 halfExtents() const;  // half the visible width and height in world units

    void BindFields(FieldBinder& fields) override;

private:
    Engine* engine_;
};

}  // namespace crumble
