// Sprite renderers, the sorting layer list and the back-to-front order of what is drawn.
#include "platform/Sprite.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Templates.h"

namespace crumble {

namespace detail {
// Picks out and orders what the current engine draws. Sprites and clips register themselves on
// construction and leave on destruction, and each remembers the engine that was current when it
// was built. The queries walk the registry and keep only members whose engine matches the current
// one, so several engines can share it. With no engine current, null matches the components built
// without one.
Engine* CurrentEngineOrNone() { return Engine::HasCurrent() ? &Engine::Current() : nullptr; }
}  // namespace detail

namespace SortingLayers {

const std::vector<std::string>& Names() {
    // The position is the draw order, so "Item" (5) lies behind "Cage" (6). IndexOf returns a
    // literal 1 for unknown names, which must change if "Default" moves.
    static const std::vector<std::string> names = {"Background", "Default", "Tile",   "Waffle",     "Border",
                                                   "Item",       "Cage",    "Effect", "Foreground", "On Top UI"};
    return names;
}

int IndexOf(std::string_view name) {
    const auto& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return 1;  // "Default"
}

}  // namespace SortingLayers

using SpriteRegistry = detail::Registry<SpriteRenderer>;

SpriteRenderer::SpriteRenderer() : engine_(detail::CurrentEngineOrNone()), serial_(SpriteRegistry::NextSerial()) {
    SpriteRegistry::Add(this);
}

SpriteRenderer::~SpriteRenderer() { SpriteRegistry::Remove(this); }

void SpriteRenderer::BindFields(FieldBinder& f) {
    // Both keys fill the same field.
    f.String("image", sprite);
    f.String("sprite", sprite);
    f.String("layer", sortingLayerName);
    f.Int("order", sortingOrder);
    f.Colour("color", color);
    f.Bool("flipX", flipX);
    f.Bool("flipY", flipY);
    f.Bool("visible", visible);
    f.Vector("size", size);
}

bool SpriteRenderer::IsDrawn() const {
    // IsAlive comes first so that the game object is asked only for a live component.
    return IsAlive() && enabled && visible && !sprite.empty() && color.a > 0 && gameObject().activeInHierarchy();
}

// The sort in DrawnInOrder repeats this rule on its keys; change both together. Layer outranks
// order: order 9 on "Item" still draws before order 0 on "Cage".
bool SpriteRenderer::DrawsBefore(const SpriteRenderer& a, const SpriteRenderer& b) {
    int la = a.sortingLayer(), lb = b.sortingLayer();
    if (la != lb) return la < lb;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.serial_ < b.serial_;
}

std::vector<SpriteRenderer*> SpriteRenderer::DrawnInOrder() {
    Engine* engine = detail::CurrentEngineOrNone();
    // Sort on precomputed keys: looking layer names up inside the comparison dominated the cost.
    struct Keyed {
        int layer, order;
        std::uint64_t serial;
        SpriteRenderer* sprite;
    };
    std::vector<Keyed> keyed;
    for (SpriteRenderer* s : SpriteRegistry::Members())
        if (s->engine_ == engine && s->IsDrawn()) keyed.push_back({s->sortingLayer(), s->sortingOrder, s->serial_, s});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // std::sort is not stable, so without the serial, sprites of equal layer and order could
        // swap places between calls.
        return a.serial < b.serial;
    });
    std::vector<SpriteRenderer*> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(k.sprite);
    return out;
}

using ClipRegistry = detail::Registry<SpriteClip>;

SpriteClip::SpriteClip() : engine_(detail::CurrentEngineOrNone()) { ClipRegistry::Add(this); }
SpriteClip::~SpriteClip() { ClipRegistry::Remove(this); }

bool SpriteClip::IsActive() const {
    // The default rectangle is all zeros and so inactive: a new clip hides nothing until its edges
    // are set.
    return IsAlive() && enabled && gameObject().activeInHierarchy() && right > left && top > bottom;
}

const SpriteClip* SpriteClip::ForLayer(int sortingLayer) {
    Engine* engine = detail::CurrentEngineOrNone();
    // The first match in registry order wins if several clips share a layer. A clip with an
    // unknown layer name applies to "Default", as IndexOf resolves it.
    for (SpriteClip* c : ClipRegistry::Members())
        if (c->engine_ == engine && c->IsActive() && SortingLayers::IndexOf(c->layer) == sortingLayer) return c;
    return nullptr;
}

// An empty or inverted rectangle is not rejected here; IsActive then reports the clip as inactive.
void SpriteClip::BindFields(FieldBinder& f) {
    f.String("layer", layer);
    f.Float("left", left);
    f.Float("bottom", bottom);
    f.Float("right", right);
    f.Float("top", top);
}

}  // namespace crumble
