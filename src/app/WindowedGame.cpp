// Starts the SDL2 backend, the sound, the component registry and the first scene.
#include "app/WindowedGame.h"

#include <SDL.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "app/GameComponents.h"
#include "platform/Audio.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlBackend.h"

namespace crumble::app {

namespace {
// Queues "x,y@t" taps (window pixels from the top left, seconds after start) as mouse events.
void QueueTaps(const std::string& taps, double now, std::vector<std::pair<double, SDL_Event>>& out) {
    std::stringstream list(taps);
    std::string one;
    while (std::getline(list, one, ';')) {
        int x = 0, y = 0;
        double t = 0;
        if (std::sscanf(one.c_str(), "%d,%d@%lf", &x, &y, &t) != 3) {
            Log::Line("Ignored tap \"" + one + "\": expected x,y@seconds");
            continue;
        }
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_LEFT;
        down.button.x = x;
        down.button.y = y;
        SDL_Event up = down;
        up.type = SDL_MOUSEBUTTONUP;
        out.emplace_back(now + t, down);
        out.emplace_back(now + t + 0.1, up);
    }
}
}  // namespace

int RunWindowed(const WindowOptions& options) {
    if (!options.dataFolder.empty()) DataFolder::SetPath(options.dataFolder);
    std::unique_ptr<SdlBackend> backend;
    try {
        backend = std::make_unique<SdlBackend>("Crumble", options.width, options.height);
    } catch (const std::exception& e) {
        std::cerr << "crumble: " << e.what() << "\n";
        return 1;
    }
    SdlBackend* window = backend.get();
    Engine engine(std::move(backend));
    if (auto sink = SdlAudioSink::Open()) Audio::SetSink(std::move(sink));
    RegisterGameComponents();
    Templates::InstallSceneBuilder(engine);
    engine.LoadScene(options.scene);

    std::vector<std::pair<double, SDL_Event>> taps;
    QueueTaps(options.taps, 0, taps);
    // Scripted taps are pushed into SDL's own queue at their time, so they travel the same
    // path as a real click.
    double played = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!window->quitRequested() && (options.seconds <= 0 || played < options.seconds)) {
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / frequency;
        if (dt < 1.0 / 120) {
            SDL_Delay(1);
            continue;
        }
        last = now;
        dt = std::min(dt, 0.1);  // a stall must not fast-forward the game
        for (auto it = taps.begin(); it != taps.end();)
            if (it->first <= played) {
                SDL_PushEvent(&it->second);
                it = taps.erase(it);
            } else {
                ++it;
            }
        engine.Tick(dt);
        played += dt;
    }
    if (!options.screenshot.empty()) {
        window->RequestScreenshot(options.screenshot);
        engine.Tick(1.0 / 60);
    }
    engine.SendApplicationQuit();
    return 0;
}

}  // namespace crumble::app
