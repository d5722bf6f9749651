// FrameSignature: an FNV-1a hash over the drawn sprites and widgets.
#include "platform/FrameSignature.h"

#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/UI.h"

namespace crumble {

namespace {

// Folds the values that shape the current picture into one 64-bit number, byte by byte, with an
// exclusive or followed by a multiply. Each step starts from the running hash, so order counts as
// much as content. FrameSignature feeds one Fold the screen size, the main camera if there is one,
// then sprites and canvases in drawing order, and returns the hash; nothing is kept between calls.
struct Fold {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    void Float(float v) { Bytes(&v, sizeof v); }
    void Int(std::int64_t v) { Bytes(&v, sizeof v); }
    // The length goes in first to mark where a text ends; without it, "ab" then "c" would feed the
    // same bytes as "a" then "bc".
    void Text(const std::string& s) {
        Int(static_cast<std::int64_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    void Vec(Vector3 v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    void Colour(const Color& c) {
        Float(c.r);
        Float(c.g);
        Float(c.b);
        Float(c.a);
    }
};

}  // namespace

std::uint64_t FrameSignature(Engine& engine) {
    Fold f;
    f.Int(engine.backend().screenWidth());
    f.Int(engine.backend().screenHeight());
    if (const Camera* camera = Camera::main()) {
        f.Float(camera->orthographicSize);
        f.Vec(camera->transform().position());
        f.Colour(camera->backgroundColor);
    }
    for (const SpriteRenderer* sprite : SpriteRenderer::DrawnInOrder()) {
        const Transform& t = sprite->transform();
        f.Text(sprite->sprite);
        f.Vec(t.position());
        f.Vec(t.lossyScale());
        f.Float(t.worldRotationZ());
        f.Colour(sprite->color);
        f.Float(sprite->size.x);
        f.Float(sprite->size.y);
        // Packs the flips into bits 0 and 1 and the layer above them, so none overlaps: flipX
        // alone on layer 3 gives 1 | 0 | 12 = 13.
        f.Int((sprite->flipX ? 1 : 0) | (sprite->flipY ? 2 : 0) | (sprite->sortingLayer() << 2));
    }
    for (const Canvas* canvas : Canvas::DrawnInOrder()) {
        f.Int(canvas->sortingOrder);
        for (const Graphic* g : UI::DrawnWidgets(*canvas)) {
            const Rect r = g->ScreenRect();
            f.Float(r.x);
            f.Float(r.y);
            f.Float(r.width);
            f.Float(r.height);
            f.Float(g->transform().worldRotationZ());
            f.Colour(g->color);
            // A widget of neither kind counts only by its rectangle, turn and colour.
            if (const auto* image = dynamic_cast<const Image*>(g)) {
                f.Text(image->sprite);
                f.Float(image->fillAmount);
            } else if (const auto* text = dynamic_cast<const Text*>(g)) {
                f.Text(text->text);
                f.Int(text->fontSize);
                f.Int(static_cast<int>(text->alignment));
                f.Int(static_cast<int>(text->font));
                f.Int(text->outlined ? 1 : 0);
                f.Colour(text->outlineColor);
                f.Float(g->PixelsPerUnit());
            }
        }
    }
    return f.h;
}

}  // namespace crumble
