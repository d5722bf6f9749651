// UI widgets: canvas scaling, rectangle layout through the object tree, draw order and the UI hit test.
#include "platform/UI.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Templates.h"

namespace crumble {

using CanvasRegistry = detail::Registry<Canvas>;

namespace {

// Resolves where each UI object sits by climbing its parents to the nearest canvas, then coming
// back down applying anchors, pivots, offsets and scales at each level. The result is a rectangle
// in canvas units, which that canvas's scale factor turns into screen pixels. Nothing is cached:
// every query walks the tree and reads the screen size again, so moved objects and resized screens
// show at once. Drawing and touch tests share one tree walk, drawing reading it forwards and
// touches backwards, so the widget drawn last is the first to be hit.
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Where an object's local UI space sits on its canvas: the canvas point of its pivot, the scale
// from local to canvas units, and its own rectangle around the pivot (unscaled).
struct Frame {
    Vector2 origin;
    Vector2 scale{1, 1};
    Rect local;
};

const Canvas* CanvasAbove(const GameObject& o);

// Recursion stops at the first object carrying a Canvas, whose frame is its layout area at scale
// 1. A chain of parents that ends without a canvas gives nullopt, which callers turn into an empty
// or fallback result.
std::optional<Frame> FrameOf(const GameObject& o) {
    if (auto* canvas = o.GetComponent<Canvas>()) {
        Vector2 size = canvas->size();
        // The layout area starts at layoutLeft() on the canvas, not at 0, so everything below it
        // is shifted to the centre on a wide screen.
        return Frame{{canvas->layoutLeft(), 0}, {1, 1}, {0, 0, size.x, size.y}};
    }
    const GameObject* parent = o.parentObject();
    if (!parent) return std::nullopt;
    auto p = FrameOf(*parent);
    if (!p) return std::nullopt;
    const Transform& t = o.transform();
    Vector2 offset{t.localPosition.x, t.localPosition.y};
    // Without a UIRect these defaults stand: the object is a point of zero size at its
    // localPosition from the parent's pivot, and anchors of its children all land on that point.
    Vector2 size, pivot{0.5f, 0.5f}, at = offset;
    const UIRect* u = o.GetComponent<UIRect>();
    if (u && u->coverAspect > 0) {
        if (const Canvas* c = CanvasAbove(*parent)) {
            // Centred on the whole screen (a cover belongs right under its canvas).
            Vector2 screen = c->screenSize();
            // One side matches the screen and the other grows to keep the aspect. With a 1440 x
            // 1280 screen and coverAspect 0.5 this gives 1440 x 2880.
            size = {std::max(screen.x, screen.y * u->coverAspect), std::max(screen.y, screen.x / u->coverAspect)};
            Frame f;
            f.scale = Mul(p->scale, {t.localScale.x, t.localScale.y});
            // The parent's origin is left out on purpose: it includes layoutLeft(), while the
            // cover is centred on the screen.
            f.origin = Vector2{screen.x / 2, screen.y / 2} + Mul(offset, p->scale);
            f.local = {-size.x / 2, -size.y / 2, size.x, size.y};
            return f;
        }
    }
    if (u) {
        // a0 and a1 are the anchors in the parent's local space, measured from its pivot, hence
        // the start at local.min().
        Vector2 a0 = p->local.min() + Mul(u->anchorMin, {p->local.width, p->local.height});
        Vector2 a1 = p->local.min() + Mul(u->anchorMax, {p->local.width, p->local.height});
        // In a 720-wide parent, anchors 0 and 1 with sizeDelta.x -40 give a width of 680; equal
        // anchors leave sizeDelta as the size.
        size = u->sizeDelta + (a1 - a0);
        pivot = u->pivot;
        at = a0 + Mul(a1 - a0, u->pivot) + u->anchoredPosition + offset;
    }
    Frame f;
    f.origin = p->origin + Mul(at, p->scale);
    f.scale = Mul(p->scale, {t.localScale.x, t.localScale.y});
    // The rectangle is stored around the pivot at (0, 0), so scaling it later leaves the pivot in
    // place.
    f.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return f;
}

// A negative scale swaps the corners, so the smaller one is taken as the origin. With origin 100,
// scale -1 and local x from -20 to 60, the corners are 120 and 40, giving x 40 and width 80.
Rect ToCanvas(const Frame& f) {
    Vector2 a = f.origin + Mul(f.local.min(), f.scale);
    Vector2 b = f.origin + Mul(f.local.max(), f.scale);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// The search starts at the object itself, so a canvas object is its own nearest canvas.
const Canvas* CanvasAbove(const GameObject& o) {
    for (const GameObject* at = &o; at; at = at->parentObject())
        if (auto* c = at->GetComponent<Canvas>()) return c;
    return nullptr;
}

// The outermost canvas above (nested canvases draw as part of their outer one).
const Canvas* RootCanvasOf(const GameObject& o) {
    const Canvas* found = nullptr;
    for (const GameObject* at = &o; at; at = at->parentObject())
        if (auto* c = at->GetComponent<Canvas>()) found = c;
    return found;
}

Rect Scaled(Rect r, float s) { return {r.x * s, r.y * s, r.width * s, r.height * s}; }

// Widgets in tree order. Fully transparent ones are left out of drawing but kept for touches:
// a clear hit area over a group (a bar, a "+" badge) is still something to tap.
void CollectWidgets(const GameObject& o, std::vector<Graphic*>& out, bool withClear = false) {
    // An inactive object hides its whole subtree, while a disabled widget below drops only itself
    // and its children are still visited.
    if (!o.IsAlive() || !o.activeSelf()) return;
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get());
            g && g->IsAlive() && g->enabled && (g->color.a > 0 || (withClear && g->raycastTarget)))
            out.push_back(g);
    for (auto& child : o.children()) CollectWidgets(*child, out, withClear);
}

}  // namespace

// ---- Canvas ----

Canvas::Canvas() : engine_(detail::CurrentEngineOrNone()), serial_(CanvasRegistry::NextSerial()) {
    CanvasRegistry::Add(this);
}
Canvas::~Canvas() { CanvasRegistry::Remove(this); }

// Blending logarithms gives a geometric mix of the two ratios: 1440 x 1280 against 720 x 1280 has
// ratios 2 and 1, and match 0.5 yields about 1.41. Sizes of zero or less return 1, which keeps
// them out of the division and the logarithm.
float Canvas::ScaleFactorFor(int w, int h, Vector2 reference, float match) {
    if (w <= 0 || h <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    float lw = std::log(static_cast<float>(w) / reference.x);
    float lh = std::log(static_cast<float>(h) / reference.y);
    return std::exp(lw + (lh - lw) * match);
}

float Canvas::ExpandScaleFor(int w, int h, Vector2 reference) {
    if (w <= 0 || h <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    return std::min(static_cast<float>(w) / reference.x, static_cast<float>(h) / reference.y);
}

float Canvas::scaleFactor() const {
    if (expand) return ExpandScaleFor(Screen::width(), Screen::height(), referenceResolution);
    return ScaleFactorFor(Screen::width(), Screen::height(), referenceResolution, matchWidthOrHeight);
}

Vector2 Canvas::screenSize() const {
    float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

// Only the width is limited: a 1440 x 1280 screen with maxAspect 0.75 gives 960 x 1280, and
// layoutLeft() is then 240.
Vector2 Canvas::size() const {
    Vector2 full = screenSize();
    if (maxAspect > 0) full.x = std::min(full.x, full.y * maxAspect);
    return full;
}

float Canvas::layoutLeft() const { return (screenSize().x - size().x) / 2; }

void Canvas::BindFields(FieldBinder& f) {
    f.Int("sortingOrder", sortingOrder);
    f.Int("order", sortingOrder);
    f.Vector("referenceResolution", referenceResolution);
    f.Float("match", matchWidthOrHeight);
    f.Bool("expand", expand);
    f.Float("maxAspect", maxAspect);
}

bool Canvas::IsDrawn() const { return IsAlive() && enabled && gameObject().activeInHierarchy(); }

std::vector<Canvas*> Canvas::DrawnInOrder() {
    Engine* engine = detail::CurrentEngineOrNone();
    std::vector<Canvas*> out;
    for (Canvas* c : CanvasRegistry::Members())
        if (c->engine_ == engine && c->IsDrawn() && RootCanvasOf(c->gameObject()) == c) out.push_back(c);
    std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        // The serial breaks ties because std::sort does not keep the order of equal elements.
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->serial_ < b->serial_;
    });
    return out;
}

// ---- UIRect ----

Rect UIRect::CanvasRect() const {
    auto f = FrameOf(gameObject());
    return f ? ToCanvas(*f) : Rect{};
}

Rect UIRect::ScreenRect() const {
    const Canvas* c = CanvasAbove(gameObject());
    return c ? Scaled(CanvasRect(), c->scaleFactor()) : Rect{};
}

Vector2 UIRect::size() const {
    auto f = FrameOf(gameObject());
    // The size comes from the local rectangle, before any scale; outside a canvas there is no
    // parent rectangle to stretch with, so sizeDelta is returned.
    return f ? Vector2{f->local.width, f->local.height} : sizeDelta;
}

Canvas* UIRect::canvas() const { return const_cast<Canvas*>(CanvasAbove(gameObject())); }

void UIRect::BindFields(FieldBinder& f) {
    Vector2 anchor;
    // The shared anchor is applied first so that anchorMin or anchorMax can still override one
    // end.
    if (f.Vector("anchor", anchor)) SetAnchor(anchor);
    f.Vector("anchorMin", anchorMin);
    f.Vector("anchorMax", anchorMax);
    f.Vector("pivot", pivot);
    f.Vector("position", anchoredPosition);
    f.Vector("size", sizeDelta);
    f.Float("cover", coverAspect);
}

// ---- Widgets ----

bool Graphic::IsDrawn() const {
    if (!IsAlive() || !enabled || color.a <= 0 || !gameObject().activeInHierarchy()) return false;
    const Canvas* c = RootCanvasOf(gameObject());
    return c && c->IsDrawn();
}

Rect Graphic::ScreenRect() const {
    if (auto* u = GetComponent<UIRect>()) return u->ScreenRect();
    const Canvas* c = CanvasAbove(gameObject());
    auto f = FrameOf(gameObject());
    if (!c || !f) return {};
    return Scaled(ToCanvas(*f), c->scaleFactor());
}

float Graphic::PixelsPerUnit() const {
    const Canvas* c = CanvasAbove(gameObject());
    auto f = FrameOf(gameObject());
    if (!c || !f) return 0;
    // The frame's scale is already the product of the local scales below the canvas. A canvas
    // factor of 1.5 with a parent at 0.5 gives 0.75; the absolute value keeps a flipped widget
    // positive.
    return c->scaleFactor() * std::fabs(f->scale.y);
}

void Text::BindFields(FieldBinder& f) {
    f.String("value", text);
    f.String("text", text);
    f.Int("size", fontSize);
    f.Int("minSize", minFontSize);
    f.Colour("color", color);
    f.Bool("raycastTarget", raycastTarget);
    std::string align;
    // The second key is tried only when the first is absent, and an unknown word means centred.
    if (f.String("alignment", align) || f.String("align", align))
        alignment = align == "left" ? TEXT_ALIGN::LEFT : align == "right" ? TEXT_ALIGN::RIGHT : TEXT_ALIGN::CENTER;
    std::string face;
    if (f.String("font", face)) font = face == "body" ? TEXT_FONT::BODY : TEXT_FONT::DISPLAY;
    // Light display words get the rim unless the template says otherwise.
    outlined = font == TEXT_FONT::DISPLAY && 0.3f * color.r + 0.55f * color.g + 0.15f * color.b > 0.6f;
    // This follows the default computed from font and colour, so both must be bound before it. A
    // colour given as the outline also switches the rim on.
    if (!f.Bool("outline", outlined) && f.Colour("outline", outlineColor)) outlined = true;
}

int Text::OutlinePixels(int pixelSize) const {
    if (!outlined || pixelSize < 8) return 0;
    // Integer division rounds a thirteenth of the size to the nearest pixel: 32 gives 2 and 33
    // gives 3.
    return std::max(1, (pixelSize + 6) / 13);
}

void Image::BindFields(FieldBinder& f) {
    f.String("sprite", sprite);
    f.String("image", sprite);
    f.Colour("color", color);
    f.Float("fill", fillAmount);
    f.Float("fillAmount", fillAmount);
    f.Bool("raycastTarget", raycastTarget);
    // Clamped after both keys are read, so 1.4 from either one becomes 1.
    fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
}

namespace UI {

std::vector<Graphic*> DrawnWidgets(const Canvas& canvas) {
    std::vector<Graphic*> out;
    if (canvas.IsDrawn()) CollectWidgets(canvas.gameObject(), out);
    return out;
}

Graphic* Raycast(Vector2 screen) {
    auto canvases = Canvas::DrawnInOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        std::vector<Graphic*> widgets;
        CollectWidgets((*c)->gameObject(), widgets, true);
        // Walking backwards finds the frontmost widget first; those that are not raycast targets
        // are passed over, letting the touch reach what lies behind.
        for (auto w = widgets.rbegin(); w != widgets.rend(); ++w)
            if ((*w)->raycastTarget && (*w)->ScreenRect().Contains(screen)) return *w;
    }
    return nullptr;
}

}  // namespace UI
}  // namespace crumble
