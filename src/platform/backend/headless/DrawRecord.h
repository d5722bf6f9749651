// What the headless backend would have drawn in a frame: sprites back to front, then UI canvases.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/TextLayout.h"
#include "platform/UI.h"

namespace crumble {

class GameObject;

struct DrawItem {
    enum class KIND { SPRITE, IMAGE, TEXT };
    KIND kind = KIND::SPRITE;
    std::string name;     // the object's name
    std::string picture;  // sprite or image name; for text, the text shown
    std::string layer;    // sprites: sorting layer name
    int order = 0;        // sprites: order in layer; widgets: their canvas's sort order
    Vector3 position;     // sprites: world position
    Rect screenRect;      // widgets: rectangle in screen pixels; sprites: an empty rect at the screen point
    Color color;
    float fillAmount = 1;   // images
    bool onScreen = false;  // sprites: inside the main camera's view; widgets: overlapping the screen
    bool clipped = false;   // sprites: outside the clip of their layer (not seen)
    // Texts: the fitted lines, their pixel size, where the block lands and whether it fits its box.
    std::vector<std::string> lines;
    int fontPixels = 0;
    Rect textRect;
    bool textFits = true;
    const GameObject* object = nullptr;  // for identity checks only; may be gone after the frame
};

class DrawRecord {
public:
    std::vector<DrawItem> items;
    std::uint64_t frame = 0;

    // Records what the current engine draws now; texts are fitted with `measure` (an estimate of
    // a bold sans font when none is given; the window's renderer passes its real fonts).
    static DrawRecord Capture(const FontMeasure& measure = {});

    // Whether an object of that name was drawn (anywhere), and where it is on screen.
    bool Contains(std::string_view objectName) const;
    bool IsOnScreen(std::string_view objectName) const;
    const DrawItem* Find(std::string_view objectName) const;
    // Whether some drawn text reads exactly `text`.
    bool ShowsText(std::string_view text) const;
    // Names in draw order, back to front.
    std::vector<std::string> Names() const;
};

}  // namespace crumble
