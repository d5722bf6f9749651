// The SDL2 backend: a window at the phone's portrait shape, mouse and touch as the primary pointer.
#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/App.h"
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
    // In the browser, whether the page's main pointer is a finger (a phone or a tablet); a desktop
    // build's window is never turned, unless SetHandheld says it stands in for a phone.
    bool handheld() const override { return handheld_; }
    void SetHandheld(bool handheld) { handheld_ = handheld; }

    bool quitRequested() const { return quit_; }

    // Runs the engine in real time until the window closes (or RequestQuit), or for `seconds` of
    // play when > 0. `taps` are scripted clicks "x,y@t;..." or drags "x,y>x2,y2@t" (window pixels
    // from the top left, seconds from the start) and "back@t" presses of the back key, fed through
    // SDL's own event queue, so they travel the path of a real input; the last frame is written
    // to `screenshot` when given. It is BeginRun, RunOnce until it says stop, then EndRun.
    void RunRealTime(Engine& engine, double seconds, const std::string& taps, const std::string& screenshot);
    // The first frame is built unseen, so the first one shown already has the scene.
    void BeginRun(Engine& engine, double seconds, const std::string& taps, const std::string& screenshot);
    // One pass of the window loop: a frame when something moves or input came, paced at the
    // display's rate; otherwise, with `mayWait`, a sleep until the next event or wake-up (a
    // browser's main loop calls this with false every frame). False once the run is over.
    bool RunOnce(Engine& engine, bool mayWait);
    void EndRun(Engine& engine);
    // Opens an address with the system's handler (the browser, a store app); false when none could.
    static bool OpenURL(const std::string& address);
    // The browser's share sheet where it has one, else the clipboard (the browser's or SDL's).
    static App::SHARE_RESULT Share(const std::string& text);
    // Ends the run after the current pass (the app's quit, the back key on the map).
    void RequestQuit() { quit_ = true; }
    // Gives the game a window of a new size in the middle of a run, as a player turning the
    // phone would (for checks of a layout after a turn); the game sees it on its next frame.
    void Resize(int width, int height);
    // Frames drawn so far (to tell an idle window from a busy one).
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // Writes the next drawn frame to a PNG file (for end-to-end checks and bug reports).
    void RequestScreenshot(const std::string& path) { screenshotPath_ = path; }
    // The window's font metrics, so a drawing record fits texts exactly as the window draws them.
    FontMeasure textMeasure();

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    int width_, height_;
    bool handheld_ = false;
    bool quit_ = false;
    std::string screenshotPath_;
    bool SaveScreenshot(const std::string& path);
    bool presenting_ = true;
    std::uint64_t framesDrawn_ = 0;
    // What the picture on screen shows (FrameSignature), and whether it must be drawn anyway.
    std::uint64_t shownSignature_ = 0;
    bool redraw_ = true;
    // An event read in one frame that belongs to the next (a release after a press, a move after
    // a press), read first then, so the events keep their order.
    SDL_Event held_{};
    bool holding_ = false;
    // The run under way.
    // Scripted input in order of its time, on the game's clock: a slow machine plays the same
    // taps at the same moments of the game, one event a frame.
    std::vector<std::pair<double, SDL_Event>> script_;
    double runSeconds_ = 0, played_ = 0, framePeriod_ = 1.0 / 60, gameStart_ = 0;
    std::uint64_t last_ = 0, start_ = 0;
    std::string finalScreenshot_;
};

}  // namespace crumble
