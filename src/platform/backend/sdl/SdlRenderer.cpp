// Sprite and UI drawing with SDL_Renderer; pictures come from assets or are drawn as stand-ins.
#include "platform/backend/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/TextLayout.h"
#include "platform/UI.h"

namespace crumble {

namespace {

// Turns the game's state into SDL draw calls: Draw clears to the camera's colour, paints the
// sprites through the camera, then lays the canvases' images and texts over them. World and UI
// positions count y upwards while SDL counts it downwards, so each box is flipped against the
// window height on the way. Pictures, fonts, text textures and text sizes are made on first use
// and kept in maps. Textures are shared between draws, so tint and alpha are set anew before each
// copy. The frame counter stamps text textures, and the sweep at the end of Draw drops those long
// unused.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Colour and silhouette of a stand-in picture, from the colour word in its name. Each colour has
// its own shape, so the board reads without colour too.
struct StandIn {
    SDL_Color color;
    int shape;  // 0 circle, 1 square, 2 diamond, 3 triangle, 4 hexagon, 5 star, 6 plain
};

// The first word of the table found anywhere in the name wins, so the order of the entries matters
// when a name holds two of them: "blue_cage" gives the blue circle, not the cage.
StandIn StandInFor(const std::string& name) {
    static const std::pair<const char*, StandIn> kinds[] = {
        {"blue", {{60, 130, 235, 255}, 0}},     {"green", {{70, 190, 80, 255}, 1}},
        {"orange", {{245, 150, 40, 255}, 2}},   {"purple", {{160, 80, 210, 255}, 3}},
        {"red", {{225, 60, 60, 255}, 4}},       {"yellow", {{245, 215, 50, 255}, 5}},
        {"chocolate", {{110, 65, 35, 255}, 1}}, {"marshmallow", {{250, 235, 240, 255}, 0}},
        {"waffle", {{220, 170, 90, 200}, 1}},   {"cage", {{150, 150, 160, 180}, 6}},
        {"tile", {{70, 60, 110, 200}, 6}},      {"rainbow", {{255, 255, 255, 255}, 5}},
    };
    for (auto& [word, standIn] : kinds)
        if (name.find(word) != std::string::npos) return standIn;
    // A name with no known word gets a colour from a hash of its bytes, so the same name looks the
    // same in every run. Each channel takes other bits of the hash and stays within 80 to 229,
    // neither black nor white. Unsigned arithmetic wraps, so a long name does no harm.
    unsigned hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return {{static_cast<Uint8>(80 + hash % 150), static_cast<Uint8>(80 + (hash >> 8) % 150),
             static_cast<Uint8>(80 + (hash >> 16) % 150), 255},
            6};
}

// Tests a point with y pointing up, as Picture passes it. The triangle therefore stands on its
// tip: its half width is 0 at y = -0.75 and 0.88 at y = 0.85. The star's edge swings with the
// angle between 0.9 at its five tips and 0.2 in its notches.
bool Inside(int shape, float x, float y) {  // x, y in [-1, 1]
    switch (shape) {
        case 0:
            return x * x + y * y <= 0.85f;
        case 1:
            return std::abs(x) <= 0.8f && std::abs(y) <= 0.8f;
        case 2:
            return std::abs(x) + std::abs(y) <= 0.95f;
        case 3:
            return y >= -0.75f && std::abs(x) <= (y + 0.75f) * 0.55f && y <= 0.85f;
        case 4:
            return std::abs(y) <= 0.8f && std::abs(x) * 0.866f + std::abs(y) * 0.5f <= 0.8f;
        case 5: {
            float r = std::sqrt(x * x + y * y), a = std::atan2(y, x);
            return r <= 0.55f + 0.35f * std::cos(5 * a);
        }
        default:
            return true;
    }
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

// The maps own their textures and fonts as raw pointers, so this has to run while the SDL renderer
// and SDL_ttf are still up.
SdlRenderer::~SdlRenderer() {
    for (auto& [name, t] : pictures_) SDL_DestroyTexture(t);
    for (auto& [key, e] : texts_) SDL_DestroyTexture(e.texture);
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

SDL_Texture* SdlRenderer::Picture(const std::string& name) {
    if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    // Small screens take the half-size pictures the build bakes beside the full ones.
    if (smallScreen_)
        if (auto file = Resources::Locate("360p/Pictures/" + name + ".png"))
            texture = IMG_LoadTexture(renderer_, file->c_str());
    if (!texture)
        if (auto file = Resources::Locate("Pictures/" + name + ".png"))
            texture = IMG_LoadTexture(renderer_, file->c_str());
    if (!texture) {
        const int n = 64;
        StandIn look = StandInFor(name);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ABGR8888);
        auto* px = static_cast<Uint32*>(s->pixels);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Pixel centres are mapped to [-1, 1] with y turned upwards: of 64 pixels, column
                // 0 becomes -0.984 and row 0 becomes +0.984.
                float fx = (x + 0.5f) / n * 2 - 1, fy = 1 - (y + 0.5f) / n * 2;
                bool in = Inside(look.shape, fx, fy);
                // A lighter rim at the top left gives the shape some volume.
                float shade = in ? 1.0f + 0.25f * std::max(0.0f, -fx * 0.5f + fy * 0.7f) : 0;
                Uint8 r = static_cast<Uint8>(std::min(255.0f, look.color.r * shade));
                Uint8 g = static_cast<Uint8>(std::min(255.0f, look.color.g * shade));
                Uint8 b = static_cast<Uint8>(std::min(255.0f, look.color.b * shade));
                // The pitch is in bytes and a pixel takes four, hence the division; a row may be
                // wider than its 64 pixels. Outside the shape alpha is 0, so the background shows
                // through.
                px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, r, g, b, in ? look.color.a : 0);
            }
        texture = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
    }
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    pictures_[name] = texture;
    return texture;
}

// Falls back from the display face to the main one and then to a system font, and caches the
// result, even a null one, so a missing file is looked for once per size, face and outline.
TTF_Font* SdlRenderer::Font(int pixelSize, TEXT_FONT face, int outline) {
    const auto key = std::make_tuple(pixelSize, face, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (face == TEXT_FONT::DISPLAY)
        if (auto file = Resources::Locate("Fonts/display.ttf")) font = TTF_OpenFont(file->c_str(), pixelSize);
    if (!font)
        if (auto file = Resources::Locate("Fonts/main.ttf")) font = TTF_OpenFont(file->c_str(), pixelSize);
    if (!font) font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", pixelSize);
    // Only the very first lookup finds the map empty, so the message is not repeated for each size
    // asked for later.
    if (!font && fonts_.empty()) Log::Line("No font found for text (Fonts/main.ttf or DejaVu Sans)");
    // The outline is a setting of the font handle itself, so outlined text needs a handle of its
    // own; that is why the width is part of the key.
    if (font && outline > 0) TTF_SetFontOutline(font, outline);
    fonts_[key] = font;
    return font;
}

// Renders in white so that one texture serves every tint. On a null return for a missing font, an
// empty text or a failed render, `w` and `h` keep what the caller put in them.
SDL_Texture* SdlRenderer::TextTexture(const std::string& text, int pixelSize, TEXT_FONT face, int outline, int& w,
                                      int& h) {
    auto key = std::make_tuple(text, pixelSize, face, outline);
    if (auto it = texts_.find(key); it != texts_.end()) {
        // The stamp keeps a text alive in the sweep at the end of Draw.
        it->second.lastUsed = frame_;
        w = it->second.w;
        h = it->second.h;
        return it->second.texture;
    }
    TTF_Font* font = Font(pixelSize, face, outline);
    if (!font || text.empty()) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    texts_[key] = {t, w, h, frame_};
    return t;
}

Vector2 SdlRenderer::Measure(const std::string& line, int pixelSize, TEXT_FONT face, int outline) {
    auto key = std::make_tuple(line, pixelSize, face, outline);
    if (auto it = measured_.find(key); it != measured_.end()) return it->second;
    if (measured_.size() > 4000) measured_.clear();  // a counting score measures a new text each frame
    // The plain font is measured and the rim added by hand below, one outline width on either
    // side. This is the same sum Draw uses for a line's full width, so fitting and drawing agree.
    TTF_Font* font = Font(pixelSize, face);
    // The estimate is returned without being cached.
    if (!font) return TextLayout::EstimateFontMeasure(line, pixelSize, face, outline);
    int w = 0, h = 0;
    if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
    if (!line.empty()) w += 2 * outline;
    // An empty line has no width but keeps the font's line height, so it still takes up room in a
    // wrapped text.
    Vector2 size{static_cast<float>(w), static_cast<float>(TTF_FontLineSkip(font))};
    measured_[key] = size;
    return size;
}

void SdlRenderer::Draw(Engine&, int width, int height) {
    // Below 700 pixels of height the half-size pictures look the same and load faster.
    if (bool small = height < 700; small != smallScreen_) {
        smallScreen_ = small;
        for (auto& [name, t] : pictures_) SDL_DestroyTexture(t);
        pictures_.clear();
    }
    ++frame_;
    Camera* camera = Camera::main();
    Color bg = camera ? camera->backgroundColor : Color{0.1f, 0.08f, 0.15f, 1};
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(renderer_);

    if (camera) {
        // `orthographicSize` is half the visible height in world units: with a size of 5 and a
        // window 1280 pixels high, one unit is 128 pixels.
        float pixelsPerUnit = static_cast<float>(height) / (2 * camera->orthographicSize);
        int clippedLayer = -1;  // the layer whose clip is set now
        for (SpriteRenderer* sprite : SpriteRenderer::DrawnInOrder()) {
            SDL_Texture* t = Picture(sprite->sprite);
            if (!t) continue;
            // The clip is worked out again only when the layer changes from one drawn sprite to
            // the next. A layer without a clip must reset it, or it would keep the box of the
            // layer before.
            if (int layer = sprite->sortingLayer(); layer != clippedLayer) {
                clippedLayer = layer;
                if (const SpriteClip* clip = SpriteClip::ForLayer(layer)) {
                    Vector3 a = camera->WorldToScreenPoint({clip->left, clip->top, 0});
                    Vector3 b = camera->WorldToScreenPoint({clip->right, clip->bottom, 0});
                    // The corner is rounded down and the size up, so that a fraction of a pixel
                    // does not trim the clip's far edges needlessly.
                    SDL_Rect box{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(height - a.y)),
                                 static_cast<int>(std::ceil(b.x - a.x)), static_cast<int>(std::ceil(a.y - b.y))};
                    SDL_RenderSetClipRect(renderer_, &box);
                } else {
                    SDL_RenderSetClipRect(renderer_, nullptr);
                }
            }
            Transform& tr = sprite->transform();
            Vector3 screen = camera->WorldToScreenPoint(tr.position());
            Vector3 scale = tr.lossyScale();
            // The size uses the absolute scale, so a negative scale does not mirror the picture;
            // only `flipX` and `flipY` do.
            float w = sprite->size.x * std::abs(scale.x) * pixelsPerUnit;
            float h = sprite->size.y * std::abs(scale.y) * pixelsPerUnit;
            SDL_FRect dst{screen.x - w / 2, static_cast<float>(height) - screen.y - h / 2, w, h};
            SDL_SetTextureColorMod(t, Byte(sprite->color.r), Byte(sprite->color.g), Byte(sprite->color.b));
            SDL_SetTextureAlphaMod(t, Byte(sprite->color.a));
            int flip = (sprite->flipX ? SDL_FLIP_HORIZONTAL : 0) | (sprite->flipY ? SDL_FLIP_VERTICAL : 0);
            // SDL turns clockwise for a positive angle, hence the minus sign.
            SDL_RenderCopyExF(renderer_, t, nullptr, &dst, -tr.worldRotationZ(), nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        }
        // Without this the last layer's clip would also cut the canvases drawn next.
        SDL_RenderSetClipRect(renderer_, nullptr);
    }

    for (Canvas* canvas : Canvas::DrawnInOrder()) {
        for (Graphic* g : UI::DrawnWidgets(*canvas)) {
            Rect r = g->ScreenRect();
            // Off screen (most of the map's long strip): nothing to draw. A turned picture may
            // reach out by up to its half diagonal.
            const float reach = std::max(r.width, r.height) / 2;
            // For a box of 200 by 100 the reach is 100; half its height plus that is 150 from the
            // centre, more than the half diagonal of about 112, so no turned corner is missed.
            if (r.x + r.width + reach < 0 || r.y + r.height + reach < 0 || r.x - reach > static_cast<float>(width) ||
                r.y - reach > static_cast<float>(height))
                continue;
            SDL_FRect dst{r.x, static_cast<float>(height) - r.y - r.height, r.width, r.height};
            if (auto* image = dynamic_cast<Image*>(g)) {
                float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
                // The box and the source are cut by the same share, so a bar empties from the
                // right without squeezing its picture: at 0.25 a texture 200 pixels wide gives its
                // left 50.
                dst.w *= fill;
                if (image->sprite.empty()) {
                    SDL_SetRenderDrawColor(renderer_, Byte(g->color.r), Byte(g->color.g), Byte(g->color.b),
                                           Byte(g->color.a));
                    SDL_RenderFillRectF(renderer_, &dst);
                } else if (SDL_Texture* t = Picture(image->sprite)) {
                    int tw = 0, th = 0;
                    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
                    SDL_Rect src{0, 0, static_cast<int>(static_cast<float>(tw) * fill), th};
                    SDL_SetTextureColorMod(t, Byte(g->color.r), Byte(g->color.g), Byte(g->color.b));
                    SDL_SetTextureAlphaMod(t, Byte(g->color.a));
                    // A turned image (the lucky wheel) turns about its centre.
                    SDL_RenderCopyExF(renderer_, t, &src, &dst, -g->transform().worldRotationZ(), nullptr,
                                      SDL_FLIP_NONE);
                }
            } else if (auto* text = dynamic_cast<Text*>(g)) {
                // Wrapped and shrunk to its box, at the size its widget's scale gives.
                auto placed =
                    TextLayout::Place(*text, [this](const std::string& line, int px, TEXT_FONT face, int outline) {
                        return Measure(line, px, face, outline);
                    });
                if (placed.fit.pixelSize < 3) continue;  // a popup scaled to nothing
                float y = static_cast<float>(height) - placed.drawn.y - placed.drawn.height;
                const float lineHeight =
                    placed.fit.lines.empty() ? 0 : placed.fit.height / static_cast<float>(placed.fit.lines.size());
                const int rim = text->OutlinePixels(placed.fit.pixelSize);
                for (const std::string& line : placed.fit.lines) {
                    int tw = 0, th = 0;
                    SDL_Texture* t = TextTexture(line, placed.fit.pixelSize, text->font, 0, tw, th);
                    if (t) {
                        // The rim counts towards the line's width when aligning. Letters 100 wide
                        // with a rim of 3 take 106, and start 3 pixels in from `x`.
                        const float full = static_cast<float>(tw + 2 * rim);
                        float x = placed.drawn.x + (placed.drawn.width - full) / 2;
                        if (text->alignment == TEXT_ALIGN::LEFT) x = placed.drawn.x;
                        if (text->alignment == TEXT_ALIGN::RIGHT) x = placed.drawn.x + placed.drawn.width - full;
                        const float top = y + (lineHeight - static_cast<float>(th)) / 2;
                        // The rim first, one rim width up and left of the letters it surrounds.
                        int ow = 0, oh = 0;
                        if (SDL_Texture* o =
                                rim > 0 ? TextTexture(line, placed.fit.pixelSize, text->font, rim, ow, oh) : nullptr) {
                            SDL_FRect od{x, top - static_cast<float>(rim), static_cast<float>(ow),
                                         static_cast<float>(oh)};
                            const Color& oc = text->outlineColor;
                            SDL_SetTextureColorMod(o, Byte(oc.r), Byte(oc.g), Byte(oc.b));
                            // The rim's alpha is multiplied by the text's, so both fade out
                            // together.
                            SDL_SetTextureAlphaMod(o, Byte(oc.a * g->color.a));
                            SDL_RenderCopyF(renderer_, o, nullptr, &od);
                        }
                        SDL_FRect td{x + static_cast<float>(rim), top, static_cast<float>(tw), static_cast<float>(th)};
                        SDL_SetTextureColorMod(t, Byte(g->color.r), Byte(g->color.g), Byte(g->color.b));
                        SDL_SetTextureAlphaMod(t, Byte(g->color.a));
                        SDL_RenderCopyF(renderer_, t, nullptr, &td);
                    }
                    // Advances even when the line had no texture, so an empty line leaves its gap.
                    y += lineHeight;
                }
            }
        }
    }

    // Forget text pictures not drawn for a while (a counting score makes a new one each frame).
    if (frame_ % 120 == 0)
        std::erase_if(texts_, [&](auto& entry) {
            // The sweep runs on every 120th frame, so a text goes between 121 and 240 frames after
            // its last use. Its texture is destroyed here because erasing the entry frees only the
            // pointer.
            bool stale = frame_ - entry.second.lastUsed > 120;
            if (stale) SDL_DestroyTexture(entry.second.texture);
            return stale;
        });
}

}  // namespace crumble
