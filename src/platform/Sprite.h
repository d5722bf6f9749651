// Sprite renderers: a picture on a sorting layer and order, drawn by the backend each frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace crumble {

class Engine;

// The fixed back-to-front list of sorting layers; an unknown name sorts as "Default".
namespace SortingLayers {
const std::vector<std::string>& Names();
// Position in the list (higher draws in front); that of "Default" for an unknown name.
int IndexOf(std::string_view name);
}  // namespace SortingLayers

class SpriteRenderer : public Component {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    std::string sprite;  // picture name, "cookies/blue"
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;  // within the layer; higher draws in front
    Color color;           // tint, alpha included
    bool flipX = false, flipY = false;
    bool visible = true;
    Vector2 size{1, 1};  // the picture's size in world units at scale 1

    void BindFields(FieldBinder& fields) override;

    int sortingLayer() const { return SortingLayers::IndexOf(sortingLayerName); }
    std::uint64_t serial() const { return serial_; }
    // Whether the backend draws it now: alive, active, enabled, visible, a picture, not transparent.
    bool IsDrawn() const;
    // Back-to-front: layer, then order, then creation (later in front).
    static bool DrawsBefore(const SpriteRenderer& a, const SpriteRenderer& b);
    // Every sprite of the current engine that is drawn now, back to front.
    static std::vector<SpriteRenderer*> DrawnInOrder();

private:
    Engine* engine_;
    std::uint64_t serial_;
};

// Limits what one sorting layer shows to a world rectangle (the board hides the new pieces that
// drop in from above its top edge). The rectangle is in world units, around nothing: set it.
class SpriteClip : public Component {
public:
    SpriteClip();
    ~SpriteClip() override;

    std::string layer = "Item";
    float left = 0, bottom = 0, right = 0, top = 0;  // world units
    bool IsActive() const;
    // The active clip of that sorting layer in the current engine, or none.
    static const SpriteClip* ForLayer(int sortingLayer);

    void BindFields(FieldBinder& fields) override;

private:
    Engine* engine_;
};

}  // namespace crumble
