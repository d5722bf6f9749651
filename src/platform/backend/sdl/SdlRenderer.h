// Draws the scene each frame: sprites back to front through the main camera, then UI canvases.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "platform/Math.h"
#include "platform/UI.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace crumble {

class Engine;

class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    void Draw(Engine& engine, int width, int height);
    // A line's width and the font's line height at a pixel size (the fonts the window draws with).
    Vector2 Measure(const std::string& line, int pixelSize, TEXT_FONT font, int outline);

private:
    // The picture "Pictures/<name>.png", or a drawn stand-in when there is no such file.
    SDL_Texture* Picture(const std::string& name);
    // White letters (or, with `outline`, only their rim) to tint with the text's colours.
    SDL_Texture* TextTexture(const std::string& text, int pixelSize, TEXT_FONT font, int outline, int& w, int& h);
    TTF_Font* Font(int pixelSize, TEXT_FONT font, int outline = 0);

    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*> pictures_;
    struct TextEntry {
        SDL_Texture* texture;
        int w, h;
        unsigned long lastUsed;
    };
    using TextKey = std::tuple<std::string, int, TEXT_FONT, int>;
    std::map<TextKey, TextEntry> texts_;
    std::map<TextKey, Vector2> measured_;
    std::map<std::tuple<int, TEXT_FONT, int>, TTF_Font*> fonts_;
    unsigned long frame_ = 0;
    bool smallScreen_ = false;
};

}  // namespace crumble
