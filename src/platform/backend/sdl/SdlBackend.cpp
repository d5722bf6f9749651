// Window, events and frame pacing for the SDL2 backend.
#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/FrameSignature.h"
#include "platform/Log.h"
#include "platform/backend/sdl/SdlRenderer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/DataFolder.h"
#endif

namespace crumble {

namespace {
constexpr double kDecorationPeriod = 1.0 / 8;

#ifdef __EMSCRIPTEN__
// The browser calls one frame per animation frame and keeps control in between.
struct BrowserLoop {
    SdlBackend* backend;
    Engine* engine;
    bool shown = false;
};

BrowserLoop* browserLoop = nullptr;

void BrowserFrame(void* arg) {
    auto& loop = *static_cast<BrowserLoop*>(arg);
    loop.backend->RunOnce(*loop.engine, false);
    if (!loop.shown && loop.backend->framesDrawn() > 0) {
        loop.shown = true;
        EM_ASM(if (Module["crumbleFirstFrame"]) Module["crumbleFirstFrame"]());
    }
}

// Hiding the tab (or leaving the page) pauses the game as a phone app is paused: the lives and
// settings are stored then, and counted on from the clock when it shows again.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* engine) {
    static_cast<Engine*>(engine)->SendApplicationPause(e->hidden != 0);
    return 0;
}
#endif
}  // namespace

#ifdef __EMSCRIPTEN__
// 1 on a phone or tablet: the page's main pointer is a finger. A desktop browser's window (a
// mouse, a touchpad, a laptop's touch screen beside them) is 0, whatever its shape.
EM_JS(int, crumble_page_is_handheld, (), {
    const coarse = window.matchMedia && window.matchMedia("(pointer: coarse)").matches;
    const mobile = navigator.userAgentData && navigator.userAgentData.mobile;
    return coarse || mobile ? 1 : 0;
});

// 1: the share sheet opened; 2: the clipboard write started (crumble_share_settled reports
// how it ended); 0: the page has neither (a plain-http address has no clipboard). A refused
// share sheet (the player closed it) needs no word.
EM_JS(int, crumble_share_text, (const char* utf8), {
    const text = UTF8ToString(utf8);
    if (navigator.share) {
        navigator.share({text : text}).catch(function(){});
        return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).then(
            function() { Module._crumble_share_settled(1); }, function() { Module._crumble_share_settled(0); });
        return 2;
    }
    return 0;
});

extern "C" EMSCRIPTEN_KEEPALIVE void crumble_share_settled(int copied) {
    App::SettleShare(copied ? App::SHARE_RESULT::COPIED : App::SHARE_RESULT::FAILED);
}

// Frames drawn so far, for the page's tests (a screen at rest draws none).
extern "C" EMSCRIPTEN_KEEPALIVE double crumble_frames_drawn() {
    return browserLoop ? static_cast<double>(browserLoop->backend->framesDrawn()) : 0;
}

// The page is being left (closed, reloaded, navigated away): the game stores what a pause
// stores, at once, so the page can write it back before it goes.
extern "C" EMSCRIPTEN_KEEPALIVE void crumble_leaving() {
    if (browserLoop) browserLoop->engine->SendApplicationPause(true);
}

// The page's back button and the browser's back gesture press the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void crumble_back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
}
#endif

SdlBackend::SdlBackend(const std::string& title, int width, int height) : width_(width), height_(height) {
    // Touch screens report touches as mouse events too; we read the mouse events only.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    drawer_ = std::make_unique<SdlRenderer>(renderer_);
#ifdef __EMSCRIPTEN__
    handheld_ = crumble_page_is_handheld() != 0;
#endif
}

SdlBackend::~SdlBackend() {
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

void SdlBackend::BeginFrame(InputState& input, double) {
    input.pointerDown = false;
    input.pointerUp = false;
    input.backKeyDown = false;
    SDL_Event e;
    // Window coordinates may differ from renderer pixels on high-density screens.
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    auto toScreen = [&](int x, int y) {
        float sx = static_cast<float>(width_) / static_cast<float>(windowW);
        float sy = static_cast<float>(height_) / static_cast<float>(windowH);
        return Vector3{static_cast<float>(x) * sx, static_cast<float>(height_) - static_cast<float>(y) * sy, 0};
    };
    for (;;) {
        if (holding_) {
            e = held_;
            holding_ = false;
        } else if (!SDL_PollEvent(&e)) {
            break;
        }
        // Keeps `e` for the next frame: the game reads one press, drag or release a frame.
        auto holdForNextFrame = [&] {
            held_ = e;
            holding_ = true;
        };
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                redraw_ = true;  // shown again, uncovered or resized: the picture must be drawn anew
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                // A press and release in one frame: keep the release for the next frame.
                if (input.pointerUp) return holdForNextFrame();
                input.pointerDown = true;
                input.pointerHeld = true;
                input.pointerPosition = toScreen(e.button.x, e.button.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                if (input.pointerDown) return holdForNextFrame();
                input.pointerUp = true;
                input.pointerHeld = false;
                input.pointerPosition = toScreen(e.button.x, e.button.y);
                break;
            case SDL_MOUSEMOTION:
                // A drag that starts in the frame of its press: the press is read where it was.
                if (input.pointerDown) return holdForNextFrame();
                input.pointerPosition = toScreen(e.motion.x, e.motion.y);
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) input.backKeyDown = true;
                break;
            default:
                break;
        }
    }
}

void SdlBackend::Render(Engine& engine) {
    if (!presenting_) return;
    // A frame that would draw the same picture as the one on screen (a timer that changed
    // nothing, a poll) is left alone: at rest the window draws nothing.
    const std::uint64_t signature = FrameSignature(engine);
    if (signature == shownSignature_ && !redraw_ && screenshotPath_.empty()) return;
    shownSignature_ = signature;
    redraw_ = false;
    ++framesDrawn_;
    drawer_->Draw(engine, width_, height_);
    // Pixels are read before presenting: afterwards the back buffer's content is undefined.
    if (!screenshotPath_.empty()) {
        SaveScreenshot(screenshotPath_);
        screenshotPath_.clear();
    }
    SDL_RenderPresent(renderer_);
}

FontMeasure SdlBackend::textMeasure() {
    return [this](const std::string& line, int px, TEXT_FONT font, int outline) {
        return drawer_->Measure(line, px, font, outline);
    };
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    SDL_FreeSurface(shot);
    if (!ok) Log::Line("Could not save screenshot " + path + ": " + SDL_GetError());
    return ok;
}

void SdlBackend::Resize(int width, int height) {
    // A new window of the new size: some drivers (an offscreen one) keep the old drawing surface
    // under a resized window. The game sees only the new size, as after a turn.
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    window_ = SDL_CreateWindow("Crumble", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    drawer_ = std::make_unique<SdlRenderer>(renderer_);
    redraw_ = true;
}

bool SdlBackend::OpenURL(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    Log::Line("Could not open " + address + ": " + SDL_GetError());
    return false;
}

App::SHARE_RESULT SdlBackend::Share(const std::string& text) {
#ifdef __EMSCRIPTEN__
    switch (crumble_share_text(text.c_str())) {
        case 1:
            return App::SHARE_RESULT::SHEET;
        case 2:
            return App::SHARE_RESULT::PENDING;
        default:
            // SDL's browser clipboard only keeps the text inside the page: nothing was shared.
            return App::SHARE_RESULT::FAILED;
    }
#else
    if (SDL_SetClipboardText(text.c_str()) == 0) return App::SHARE_RESULT::COPIED;
    Log::Line("Could not copy the text to share: " + std::string(SDL_GetError()));
    return App::SHARE_RESULT::FAILED;
#endif
}

void SdlBackend::RunRealTime(Engine& engine, double seconds, const std::string& taps, const std::string& screenshot) {
    BeginRun(engine, seconds, taps, screenshot);
#ifdef __EMSCRIPTEN__
    // The browser paces the frames (one per animation frame) and gets control back after each.
    // Every save is written back to its storage. The loop never returns, so the caller's stack,
    // which holds the engine, stays as it is.
    framePeriod_ = 0;
    DataFolder::SetChangedHook([] { EM_ASM(crumblePersist()); });
    emscripten_set_visibilitychange_callback(&engine, false, OnVisibility);
    static BrowserLoop loop{this, &engine};
    browserLoop = &loop;
    emscripten_set_main_loop_arg(BrowserFrame, &loop, 0, true);
#endif
    while (RunOnce(engine, true)) {
    }
    EndRun(engine);
}

void SdlBackend::BeginRun(Engine& engine, double seconds, const std::string& taps, const std::string& screenshot) {
    script_.clear();
    std::stringstream list(taps);
    std::string one;
    while (std::getline(list, one, ';')) {
        int x = 0, y = 0, x2 = 0, y2 = 0;
        double at = 0;
        if (std::sscanf(one.c_str(), "back@%lf", &at) == 1) {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_ESCAPE;
            script_.emplace_back(at, key);
            continue;
        }
        bool drag = std::sscanf(one.c_str(), "%d,%d>%d,%d@%lf", &x, &y, &x2, &y2, &at) == 5;
        if (!drag && std::sscanf(one.c_str(), "%d,%d@%lf", &x, &y, &at) != 3) {
            Log::Line("Ignored tap \"" + one + "\": expected x,y@seconds, x,y>x2,y2@seconds or back@seconds");
            continue;
        }
        if (!drag) {
            x2 = x;
            y2 = y;
        }
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_LEFT;
        down.button.x = x;
        down.button.y = y;
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = x2;
        move.motion.y = y2;
        SDL_Event up = down;
        up.type = SDL_MOUSEBUTTONUP;
        up.button.x = x2;
        up.button.y = y2;
        script_.emplace_back(at, down);
        if (drag) script_.emplace_back(at + 0.05, move);
        script_.emplace_back(at + 0.15, up);
    }
    std::stable_sort(script_.begin(), script_.end(), [](auto& a, auto& b) { return a.first < b.first; });
    runSeconds_ = seconds;
    finalScreenshot_ = screenshot;
    // Frames at the display's rate (60 where it does not say); vsync, where present, waits too.
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    framePeriod_ = SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0
                       ? 1.0 / mode.refresh_rate
                       : 1.0 / 60;
    // The scene asked for is built at the end of a frame: build it in one nobody sees.
    presenting_ = false;
    engine.Tick(0);
    presenting_ = true;
    start_ = last_ = SDL_GetPerformanceCounter();
    played_ = 0;
    gameStart_ = engine.time();
}

bool SdlBackend::RunOnce(Engine& engine, bool mayWait) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto since = [&](Uint64 from) { return static_cast<double>(SDL_GetPerformanceCounter() - from) / frequency; };
    // The game's clock since the run began, with the time this frame will add: a run and its
    // script follow the game, so a loaded machine that falls behind the wall clock plays alike.
    played_ = engine.time() - gameStart_ + since(last_);
    if (quit_ || (runSeconds_ > 0 && played_ >= runSeconds_)) return false;

    // One scripted event a frame, so a press, its drag and its release never share one.
    if (!script_.empty() && script_.front().first <= played_) {
        SDL_PushEvent(&script_.front().second);
        script_.erase(script_.begin());
    }
    const double nextScript = script_.empty() ? std::numeric_limits<double>::infinity() : script_.front().first;

    const bool busy = engine.Animates();
    if (!busy && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_FALSE) {
        // Nothing moves: sleep until input, the engine's next wake-up, a scripted input or the
        // end of the run; a wait of at most a second keeps clocks on screen (lives) current.
        double wait = std::min({engine.NextWakeTime() - engine.time() - since(last_), nextScript - played_, 1.0});
        if (runSeconds_ > 0) wait = std::min(wait, runSeconds_ - played_);
        if (wait > 0.001) {
            if (!mayWait) return true;
            SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000) + 1);
            if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_FALSE &&
                engine.NextWakeTime() - engine.time() - since(last_) > 0.001 &&
                engine.time() - gameStart_ + since(last_) < nextScript)
                return true;  // woken early with nothing to do
        }
    } else if (busy) {
        // Paced at the display's rate; a slow endless decoration alone moves a pixel or so in a
        // eighth of a second, so it is drawn that often (a tablet-sized map at rest then costs under 5 % of a core).
        const double period = engine.AnimatesOnlyEndlessly() ? std::max(framePeriod_, kDecorationPeriod) : framePeriod_;
        const double left = period - since(last_);
        if (left > 0) {
            if (!mayWait) return true;
            SDL_Delay(static_cast<Uint32>(left * 1000));
        }
    }

    const Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last_) / frequency;
    last_ = now;
    // A stall while something moved (a dragged window, a debugger) must not fast-forward the game;
    // after a rest nothing was due in between, so the whole pause passes at once.
    if (busy) dt = std::min(dt, 0.1);
    engine.Advance(dt);
    return true;
}

void SdlBackend::EndRun(Engine& engine) {
    if (!finalScreenshot_.empty()) {
        RequestScreenshot(finalScreenshot_);
        engine.Tick(1.0 / 60);
    }
}

}  // namespace crumble
