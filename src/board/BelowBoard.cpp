// Keeps a notice in the gap between the board's bottom edge and the booster strip, at any screen shape.
#include "board/BelowBoard.h"

#include <algorithm>

#include "board/BoardCamera.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/UI.h"

namespace crumble {

void BelowBoard::BindFields(FieldBinder& f) {
    f.Float("margin", margin);
    f.Float("minScale", minScale);
}

void BelowBoard::Start() { Place(); }

void BelowBoard::Update() { Place(); }

void BelowBoard::Place() {
    UIRect* rect = GetComponent<UIRect>();
    Camera* camera = Camera::main();
    const BoardCamera* framing = camera ? camera->GetComponent<BoardCamera>() : nullptr;
    const GameObject* canvasObject = GameObject::Find("Canvas");
    const Canvas* canvas = canvasObject ? canvasObject->GetComponent<Canvas>() : nullptr;
    if (!rect || !framing || !canvas || canvas->scaleFactor() <= 0) return;
    const Rect world = framing->BoardWorldRect();
    if (world.width <= 0) return;
    // Screen pixels, y up: the board's lower edge (the frame line on the cells' edge, inside the
    // room the camera keeps around them) and the strip's upper edge.
    const float boardBottom = camera->WorldToScreenPoint({world.x, world.y + framing->frame, 0}).y;
    float stripTop = 0;
    if (const GameObject* strip = framing->bottom.get(); strip && strip->activeInHierarchy())
        if (const UIRect* r = strip->GetComponent<UIRect>()) stripTop = r->ScreenRect().y + r->ScreenRect().height;
    const float scale = canvas->scaleFactor();
    const float room = (boardBottom - stripTop) / scale - 2 * margin;
    const float height = rect->size().y;
    const float fit = height > 0 ? std::clamp(room / height, minScale, 1.0f) : 1.0f;
    // Centred in the gap, from the canvas's bottom edge (the rectangle is anchored there).
    rect->SetAnchor({0.5f, 0});
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {0, (boardBottom + stripTop) / 2 / scale};
    transform().localScale = {fit, fit, 1};
}

}  // namespace crumble
