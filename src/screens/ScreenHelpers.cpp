// Stretching a backdrop to the screen and picking a random background.
#include "screens/ScreenHelpers.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "platform/Templates.h"
#include "platform/UI.h"

namespace crumble {

// Fits scene pictures to the screen: a backdrop is scaled and centred again on each update, so it
// follows camera and window changes, while a random background is chosen once at start.
// LayoutHeight falls back to the screen's shape when there is no canvas: 1080 x 1920 gives 1280.
float LayoutHeight() {
    if (GameObject* o = GameObject::Find("Canvas"))
        if (const Canvas* canvas = o->GetComponent<Canvas>()) return canvas->size().y;
    return static_cast<float>(Screen::height()) / static_cast<float>(std::max(1, Screen::width())) * 720.0f;
}

void ScaleToScreenSize::Start() { Cover(); }

void ScaleToScreenSize::Update() { Cover(); }

void ScaleToScreenSize::Cover() {
    auto* sprite = GetComponent<SpriteRenderer>();
    auto* camera = Camera::main();
    if (!sprite || !camera) return;
    const Vector2 size = sprite->size;
    if (size.x <= 0 || size.y <= 0 || Screen::height() <= 0) return;
    const float height = camera->orthographicSize * 2.0f;
    const float width = height / static_cast<float>(Screen::height()) * static_cast<float>(Screen::width());
    // The larger ratio covers both axes: a 5.625 x 10 view over a 4 x 8 sprite takes 1.406, not
    // 1.25, so the height overhangs.
    const float scale = std::max(width / size.x, height / size.y);
    transform().localScale = {scale, scale, 1};
    const Vector3 at = camera->transform().position();
    const Vector3 here = transform().position();
    // Only x and y follow the camera; z keeps the backdrop's own depth.
    if (here.x != at.x || here.y != at.y) transform().SetPosition({at.x, at.y, here.z});
}

void BackgroundRandom::BindFields(FieldBinder& fields) {
    fields.Strings("images", images);
    fields.Ref("sr", sr);
}

void BackgroundRandom::Start() {
    if (!sr) sr = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
    if (!sr || images.empty()) return;
    sr->sprite = images[static_cast<std::size_t>(Random::Range(0, static_cast<int>(images.size())))];
}

}  // namespace crumble
