// Fitting a text into its box: wrapping at spaces and shrinking the font down to a floor.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/UI.h"

namespace crumble {

// How wide one line is at a pixel size, and the height of one line (the backend's font metrics,
// or an estimate where there is no font).
using TextMeasure = std::function<Vector2(const std::string& line, int pixelSize)>;
// The same for a given face and rim width in pixels (a rim widens the line by twice its width).
using FontMeasure = std::function<Vector2(const std::string& line, int pixelSize, TEXT_FONT font, int outline)>;

struct TextFit {
    int pixelSize = 0;               // the size the text is drawn at
    std::vector<std::string> lines;  // after wrapping
    float width = 0, height = 0;     // the block of lines, pixels
    bool fits = true;                // inside the box (false: even the floor size overflows)
};

namespace TextLayout {
// An estimate of a bold sans font's metrics, for drawing records without a font.
Vector2 EstimateMeasure(const std::string& line, int pixelSize);

// Wraps `text` (explicit line breaks kept) to `boxWidth` and shrinks from `pixelSize` towards
// `minPixelSize` until the lines fit the box. A box with no width or height bounds nothing.
TextFit Fit(const std::string& text, int pixelSize, int minPixelSize, float boxWidth, float boxHeight,
            const TextMeasure& measure);

// A drawn text as it shows on screen: its box in screen pixels and its fitted lines, at the
// font size its widget's scale on the canvas gives (a popup scaling away takes its words along).
struct Placed {
    Rect box;
    TextFit fit;
    Rect drawn;  // where the block of lines lands, screen pixels
};
Placed Place(const Text& text, const FontMeasure& measure);
// The estimate for any face: the rounded display font runs narrower than the estimate's bold sans.
Vector2 EstimateFontMeasure(const std::string& line, int pixelSize, TEXT_FONT font, int outline);
}  // namespace TextLayout

}  // namespace crumble
