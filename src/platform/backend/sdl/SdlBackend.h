// The SDL2 backend: a window at the phone's portrait shape, mouse and touch as the primary pointer.
#pragma once

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/TextLayout.h"

struct SDL_Window;
struct SDL_Renderer;

namespace crumble {

class SdlRenderer;

class SdlBackend : public Backend {
public:
    // Opens a window of `width` × `height` pixels; throws std::runtime_error with SDL's reason on failure.
    SdlBackend(const std::string& title, int width, int height);
    ~SdlBackend() override;

    void BeginFrame(InputState& input, double now) override;
    void Render(Engine& engine) override;
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }

    bool quitRequested() const { return quit_; }

    // Runs the engine in real time until the window closes, or for `seconds` of play when > 0.
    // `taps` are scripted clicks "x,y@t;..." or drags "x,y>x2,y2@t" (window pixels from the top
    // left, seconds from the start) fed through SDL's own event queue, so they travel the path of a real click; the
    // last frame is written to `screenshot` when given.
    void RunRealTime(Engine& engine, double seconds, const std::string& taps, const std::string& screenshot);
    // Writes the next drawn frame to a PNG file (for end-to-end checks and bug reports).
    void RequestScreenshot(const std::string& path) { screenshotPath_ = path; }
    // The window's font metrics, so a drawing record fits texts exactly as the window draws them.
    TextMeasure textMeasure();

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    int width_, height_;
    bool quit_ = false;
    std::string screenshotPath_;
    bool SaveScreenshot(const std::string& path);
};

}  // namespace crumble
