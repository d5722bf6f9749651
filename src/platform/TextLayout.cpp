// Wrapping and shrinking texts to their boxes, shared by the window renderer and the drawing record.
#include "platform/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace crumble::TextLayout {

namespace {

// UTF-8 characters in a string (a multi-byte letter counts once).
int Characters(const std::string& s) {
    int n = 0;
    // Continuation bytes have the form 10xxxxxx, so a character is counted at its lead byte: the
    // two bytes C3 A9 add one.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Greedy word wrap of one paragraph; a single word wider than the box stays on its own line.
void Wrap(const std::string& paragraph, int px, float boxWidth, const TextMeasure& measure,
          std::vector<std::string>& out) {
    // A line that fits stays exactly as written (its own spacing kept).
    if (boxWidth <= 0 || measure(paragraph, px).x <= boxWidth) {
        // A width of zero or less skips measuring and keeps the paragraph as one line.
        out.push_back(paragraph);
        return;
    }
    // Splitting with >> swallows runs of whitespace, so a wrapped paragraph loses its indentation
    // and double spaces.
    std::istringstream words(paragraph);
    std::string word, line;
    bool any = false;
    while (words >> word) {
        any = true;
        std::string candidate = line.empty() ? word : line + " " + word;
        // An empty line takes its first word whatever the width; otherwise an overlong word would
        // push a blank line before itself.
        if (line.empty() || measure(candidate, px).x <= boxWidth) {
            line = candidate;
        } else {
            out.push_back(line);
            line = word;
        }
    }
    // The last line is still pending here. A paragraph of nothing but spaces has no words and
    // leaves one blank line, keeping its height.
    out.push_back(any ? line : std::string());
}

// Each paragraph adds at least one line, so "a\n\nb" gives three lines and an empty text gives
// one.
TextFit LayOut(const std::string& text, int px, float boxWidth, const TextMeasure& measure) {
    TextFit fit;
    fit.pixelSize = px;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        Wrap(text.substr(start, end == std::string::npos ? std::string::npos : end - start), px, boxWidth, measure,
             fit.lines);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // The height is taken from an empty string, so a measure must return a line height even for no
    // characters.
    float lineHeight = measure("", px).y;
    for (auto& line : fit.lines) fit.width = std::max(fit.width, measure(line, px).x);
    fit.height = lineHeight * static_cast<float>(fit.lines.size());
    return fit;
}

}  // namespace

// Five characters at 20 pixels give 0.62 * 20 * 5 = 62 wide and 23.4 high.
Vector2 EstimateMeasure(const std::string& line, int pixelSize) {
    const float px = static_cast<float>(pixelSize);
    return {0.62f * px * static_cast<float>(Characters(line)), 1.17f * px};
}

TextFit Fit(const std::string& text, int pixelSize, int minPixelSize, float boxWidth, float boxHeight,
            const TextMeasure& measure) {
    // Keeps the floor between 1 and the starting size, which guarantees that the loop below ends.
    minPixelSize = std::clamp(minPixelSize, 1, std::max(1, pixelSize));
    const float slack = 0.5f;  // sub-pixel rounding of the box
    TextFit fit;
    // A try drops about a sixteenth and stops on the floor: from 40 with floor 32 the sizes are
    // 40, 37, 34, 32.
    for (int px = std::max(1, pixelSize);; px = std::max(minPixelSize, std::min(px - 1, px * 15 / 16))) {
        fit = LayOut(text, px, boxWidth, measure);
        const bool wide = boxWidth > 0 && fit.width > boxWidth + slack;
        const bool tall = boxHeight > 0 && fit.height > boxHeight + slack;
        fit.fits = !wide && !tall;
        if (fit.fits || px <= minPixelSize) return fit;
    }
}

Vector2 EstimateFontMeasure(const std::string& line, int pixelSize, TEXT_FONT, int outline) {
    Vector2 size = EstimateMeasure(line, pixelSize);
    if (!line.empty()) size.x += static_cast<float>(2 * outline);
    return size;
}

Placed Place(const Text& text, const FontMeasure& fontMeasure) {
    Placed p;
    p.box = text.ScreenRect();
    const float scale = text.PixelsPerUnit();
    const int px = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale));
    const int floor = static_cast<int>(
        std::lround(static_cast<float>(text.minFontSize > 0 ? text.minFontSize : text.fontSize * 6 / 10) * scale));
    if (px < 1) {
        p.fit.pixelSize = 0;
        p.drawn = {p.box.center().x, p.box.center().y, 0, 0};
        return p;
    }
    // The rim is sized by the starting size: a shrunk text keeps a rim a pixel or so too wide.
    const int outline = text.OutlinePixels(px);
    const TextMeasure measure = [&](const std::string& line, int size) {
        return fontMeasure(line, size, text.font, outline);
    };
    p.fit = Fit(text.text, px, floor, p.box.width, p.box.height, measure);
    float x = p.box.x + (p.box.width - p.fit.width) / 2;
    if (text.alignment == TEXT_ALIGN::LEFT) x = p.box.x;
    if (text.alignment == TEXT_ALIGN::RIGHT) x = p.box.x + p.box.width - p.fit.width;
    p.drawn = {x, p.box.y + (p.box.height - p.fit.height) / 2, p.fit.width, p.fit.height};
    return p;
}

}  // namespace crumble::TextLayout
