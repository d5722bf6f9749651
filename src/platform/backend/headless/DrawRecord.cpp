// Captures the draw list the way a real backend walks it, for tests to read.
#include "platform/backend/headless/DrawRecord.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Sprite.h"

namespace crumble {

// Builds a snapshot of one frame by walking sprites first and then the widgets of each drawn
// canvas, so the order of items is the back-to-front draw order. Values are copied out of the live
// objects, apart from the object pointer, and texts are also laid out to record their fitted
// lines. The lookups below are linear scans over that list. Without a current engine the record
// stays empty.
DrawRecord DrawRecord::Capture(const FontMeasure& given) {
    const FontMeasure measure = given ? given : FontMeasure(TextLayout::EstimateFontMeasure);
    DrawRecord r;
    if (!Engine::HasCurrent()) return r;
    r.frame = Engine::Current().frameCount();
    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Camera* camera = Camera::main();
    auto sprites = SpriteRenderer::DrawnInOrder();
    r.items.reserve(sprites.size() + 16);
    for (SpriteRenderer* s : sprites) {
        DrawItem d;
        d.kind = DrawItem::KIND::SPRITE;
        d.name = s->gameObject().name;
        d.picture = s->sprite;
        d.layer = s->sortingLayerName;
        d.order = s->sortingOrder;
        d.position = s->transform().position();
        d.color = s->color;
        d.object = &s->gameObject();
        // Without a main camera, sprites keep an empty screenRect and count as off screen.
        if (camera) {
            Vector3 p = camera->WorldToScreenPoint(d.position);
            d.screenRect = {p.x, p.y, 0, 0};
            // Only the sprite's position is tested, not its extent, so one centred just past the
            // edge is off screen even if part of it would show.
            d.onScreen = screen.Contains({p.x, p.y});
        }
        if (const SpriteClip* clip = SpriteClip::ForLayer(s->sortingLayer()))
            d.clipped = d.position.x < clip->left || d.position.x > clip->right || d.position.y < clip->bottom ||
                        d.position.y > clip->top;
        r.items.push_back(std::move(d));
    }
    for (Canvas* canvas : Canvas::DrawnInOrder())
        for (Graphic* g : UI::DrawnWidgets(*canvas)) {
            DrawItem d;
            d.name = g->gameObject().name;
            d.order = canvas->sortingOrder;
            d.color = g->color;
            d.object = &g->gameObject();
            d.screenRect = g->ScreenRect();
            // Touching edges count as overlapping, unlike a strict intersection.
            d.onScreen = d.screenRect.Overlaps(screen);
            if (auto* image = dynamic_cast<Image*>(g)) {
                d.kind = DrawItem::KIND::IMAGE;
                d.picture = image->sprite;
                d.fillAmount = image->fillAmount;
            } else if (auto* text = dynamic_cast<Text*>(g)) {
                d.kind = DrawItem::KIND::TEXT;
                d.picture = text->text;
                auto placed = TextLayout::Place(*text, measure);
                d.lines = std::move(placed.fit.lines);
                d.fontPixels = placed.fit.pixelSize;
                d.textRect = placed.drawn;
                d.textFits = placed.fit.fits;
            }
            r.items.push_back(std::move(d));
        }
    return r;
}

// Returns the first match in draw order, the one furthest back. The pointer refers into items and
// lasts only while that vector is unchanged.
const DrawItem* DrawRecord::Find(std::string_view objectName) const {
    for (auto& d : items)
        if (d.name == objectName) return &d;
    return nullptr;
}

bool DrawRecord::Contains(std::string_view objectName) const { return Find(objectName) != nullptr; }

// Scans every item instead of using Find, because names can repeat and a later namesake may be the
// visible one.
bool DrawRecord::IsOnScreen(std::string_view objectName) const {
    for (auto& d : items)
        if (d.name == objectName && d.onScreen) return true;
    return false;
}

bool DrawRecord::ShowsText(std::string_view text) const {
    // The kind is checked because picture holds a sprite name for other items.
    for (auto& d : items)
        if (d.kind == DrawItem::KIND::TEXT && d.picture == text) return true;
    return false;
}

std::vector<std::string> DrawRecord::Names() const {
    std::vector<std::string> names;
    for (auto& d : items) names.push_back(d.name);
    return names;
}

}  // namespace crumble
