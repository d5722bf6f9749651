// The orthographic camera and the mapping between screen pixels and world units.
#include "platform/Camera.h"

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Templates.h"

namespace crumble {

using CameraRegistry = detail::Registry<Camera>;

// Maps between screen pixels and world units for an unrotated orthographic view, through
// coordinates that run from -1 to 1 across the screen. Each camera remembers the engine that was
// current when it was made and stays in a registry until destroyed, which is how main() finds one
// for the current engine.
Camera::Camera() : engine_(detail::CurrentEngineOrNone()) { CameraRegistry::Add(this); }
Camera::~Camera() { CameraRegistry::Remove(this); }

Camera* Camera::main() {
    Engine* engine = detail::CurrentEngineOrNone();
    for (Camera* c : CameraRegistry::Members())
        if (c->engine_ == engine && c->IsAlive() && c->enabled && c->gameObject().activeInHierarchy()) return c;
    return nullptr;
}

// A screen without height counts as square, which avoids a division by zero.
float Camera::aspect() const {
    int h = Screen::height();
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

Vector2 Camera::halfExtents() const { return {orthographicSize * aspect(), orthographicSize}; }

// On a 720 × 1280 screen with size 6.4 the half extents are (3.6, 6.4). Pixel x = 540 gives nx =
// 0.5, so the point lies 1.8 units right of the camera.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Vector2 half = halfExtents();
    Vector3 at = transform().position();
    float nx = w > 0 ? screen.x / w * 2 - 1 : 0;
    float ny = h > 0 ? screen.y / h * 2 - 1 : 0;
    return {at.x + nx * half.x, at.y + ny * half.y, at.z + screen.z};
}

// The inverse of ScreenToWorldPoint. A zero extent maps to the middle of the screen instead of
// dividing by zero.
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Vector2 half = halfExtents();
    Vector3 at = transform().position();
    float nx = half.x != 0 ? (world.x - at.x) / half.x : 0;
    float ny = half.y != 0 ? (world.y - at.y) / half.y : 0;
    return {(nx + 1) / 2 * w, (ny + 1) / 2 * h, world.z - at.z};
}

void Camera::BindFields(FieldBinder& f) {
    f.Float("orthographicSize", orthographicSize);
    // A second key for the same field as the line above.
    f.Float("size", orthographicSize);
    f.Colour("backgroundColor", backgroundColor);
}

}  // namespace crumble
