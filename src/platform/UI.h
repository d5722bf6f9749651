// UI widgets on screen-scaled canvases: Canvas, UIRect (layout), Text and Image, and the UI hit test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace crumble {

class Engine;

// An axis-aligned rectangle; x, y is the bottom-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool Overlaps(const Rect& o) const {
        return x <= o.x + o.width && o.x <= x + width && y <= o.y + o.height && o.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

// The root of a UI tree, laid out in reference units and scaled to the screen. Its rectangle is
// the layout area: (0, 0) bottom left to size() top right, in canvas units. By default the scale
// is the smaller of the two ratios to the reference, so the whole reference area fits any screen,
// and the layout area is never wider than `maxAspect` (a landscape window shows the portrait
// game centred); screenSize() is the whole screen in canvas units, for backdrops.
class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    int sortingOrder = 0;  // higher draws in front
    Vector2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0.5f;  // without `expand`: 0 matches width, 1 height; between, a logarithmic blend
    bool expand = true;               // scale by the smaller ratio (the reference area always fits)
    float maxAspect = 0.75f;          // widest layout area, width / height (0: the whole screen)

    // Screen pixels per canvas unit for a screen of w x h pixels (the blend of width and height).
    static float ScaleFactorFor(int w, int h, Vector2 reference = {720, 1280}, float match = 0.5f);
    // Screen pixels per canvas unit when the whole reference area must fit.
    static float ExpandScaleFor(int w, int h, Vector2 reference = {720, 1280});
    float scaleFactor() const;
    Vector2 size() const;        // the layout area, canvas units
    Vector2 screenSize() const;  // the whole screen, canvas units
    float layoutLeft() const;    // canvas x of the layout area's left edge (0 unless the screen is wider)

    void BindFields(FieldBinder& fields) override;
    std::uint64_t serial() const { return serial_; }
    bool IsDrawn() const;
    // Canvases of the current engine drawn now, back to front (sort order, then creation).
    static std::vector<Canvas*> DrawnInOrder();

private:
    Engine* engine_;
    std::uint64_t serial_;
};

// Layout of a UI object inside its parent's rectangle. The anchors are fractions of the parent
// rectangle; the pivot is the point of this rectangle placed at the anchor plus
// anchoredPosition. With anchorMin != anchorMax the size stretches with the parent by sizeDelta.
// The transform's localPosition adds to anchoredPosition and its localScale scales around the
// pivot (tweens move and scale UI through the transform), all in canvas units.
class UIRect : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    // Above 0: the rectangle ignores anchors and size and covers the whole screen at this
    // width / height, centred (a background that keeps its picture's shape on any screen).
    float coverAspect = 0;

    void SetAnchor(Vector2 anchor) { anchorMin = anchorMax = anchor; }
    // The rectangle in canvas units and in screen pixels (origin bottom left); empty outside a canvas.
    Rect CanvasRect() const;
    Rect ScreenRect() const;
    Vector2 size() const;  // unscaled size in canvas units
    Canvas* canvas() const;

    void BindFields(FieldBinder& fields) override;
};

// Shared by the drawn widgets: a colour and whether the widget takes touches.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;
    // Alive, active, enabled, under a drawn canvas, not fully transparent.
    bool IsDrawn() const;
    Rect ScreenRect() const;  // the object's UIRect on screen (empty rect at its pivot without one)
    // Screen pixels per unit of the widget's own space: the canvas scale times the scales of the
    // widget and its parents (a popup growing or shrinking scales its texts with it).
    float PixelsPerUnit() const;
};

enum class TEXT_ALIGN { LEFT, CENTER, RIGHT };

// DISPLAY is the rounded game font of titles, numbers and buttons; BODY the plain sans of
// sentences (tutorial bubbles, descriptions), which reads better in long lines.
enum class TEXT_FONT { DISPLAY, BODY };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }  // labels let touches through to their buttons
    std::string text;
    int fontSize = 32;
    int minFontSize = 0;  // the floor a long text shrinks to (0: six tenths of fontSize)
    TEXT_ALIGN alignment = TEXT_ALIGN::CENTER;
    TEXT_FONT font = TEXT_FONT::DISPLAY;
    // A dark rim around the letters so light words read on any picture: on by default for light
    // display texts (`outline` in a template: true, false, or a colour for the rim).
    bool outlined = false;
    Color outlineColor{0.165f, 0.07f, 0.2f, 1};
    // Rim width in pixels at a drawn pixel size (0 when the text has no rim).
    int OutlinePixels(int pixelSize) const;
    void BindFields(FieldBinder& fields) override;
};

class Image : public Graphic {
public:
    std::string sprite;       // picture name; empty draws a plain rectangle of `color`
    float fillAmount = 1.0f;  // 0..1 of the picture shown (progress bars, timers)
    void BindFields(FieldBinder& fields) override;
};

namespace UI {
// The topmost widget with raycastTarget at the screen point (highest canvas, then latest in tree
// order), a fully transparent one included (a clear hit area); none if nothing is there.
Graphic* Raycast(Vector2 screen);
// Drawn widgets of one canvas in draw order (tree order, depth first).
std::vector<Graphic*> DrawnWidgets(const Canvas& canvas);
}  // namespace UI

}  // namespace crumble
