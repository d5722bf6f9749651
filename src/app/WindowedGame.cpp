// Starts the SDL2 backend, the sound, the component registry and the first scene.
#include "app/WindowedGame.h"

#include <chrono>
#include <ctime>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "ads/GoogleAdsController.h"
#include "app/GameComponents.h"
#include "core/Board.h"
#include "goals/LevelEndPopups.h"
#include "level/LevelLoader.h"
#include "menus/SandboxStore.h"
#include "platform/App.h"
#include "platform/Audio.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Templates.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlBackend.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The win popup's share, callable from the page: the browser test cannot cheaply win a level,
// so it calls this to send the popup's own boast through the page's share sheet or clipboard.
// Returns what the popup would act on: 0 sheet, 1 copied, 2 only recorded, 3 failed, 4 pending
// (crumble_share_result then tells how it ended).
extern "C" EMSCRIPTEN_KEEPALIVE int crumble_share_win(int level, int stars) {
    return static_cast<int>(crumble::App::Share(crumble::UIWinPopup::ShareText(level, stars)));
}

extern "C" EMSCRIPTEN_KEEPALIVE int crumble_share_result() { return static_cast<int>(crumble::App::LastShareResult()); }

// For the browser test, which cannot cheaply win by taps either: the targets of the level on
// screen count as met, so the next swap ends it as a win through the game's own level end
// (stars, the saves, a life back). Returns 0 when no level is on screen.
extern "C" EMSCRIPTEN_KEEPALIVE int crumble_meet_targets() {
    crumble::GameObject* object = crumble::GameObject::Find("Board");
    crumble::Board* board = object ? object->GetComponent<crumble::Board>() : nullptr;
    if (!board) return 0;
    board->target1Left = board->target2Left = board->target3Left = board->target4Left = 0;
    // The rules core decides the level end, so its targets count as met too.
    if (board->rulesState)
        for (crumble::rules::Target& target : board->rulesState->targets) target.left = 0;
    return 1;
}
#endif

namespace crumble::app {

int RunWindowed(const WindowOptions& options) {
    if (!options.dataFolder.empty()) DataFolder::SetPath(options.dataFolder);
    // A player gets new boards every run; a given seed replays one.
    Random::Seed(options.seed
                     ? options.seed
                     : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                           static_cast<std::uint64_t>(std::time(nullptr)));
    // Every level's seed and swaps are logged ("CRUMBLE_LOG=swaps:info" shows them), so
    // `crumble-level play` replays a window game swap for swap; --seed is the first level's.
    Board::seedEachLevel = true;
    Board::firstLevelSeed = options.seed;
    if (options.screenRules) Board::playsRulesEvents = false;
    std::unique_ptr<SdlBackend> backend;
    try {
        // A second window on the same data folder plays without saving; its title says why.
        const std::string title = DataFolder::ClaimWriter()
                                      ? std::string("Crumble")
                                      : std::string("Crumble - not saving: ") + DataFolder::kAlreadyOpen;
        backend = std::make_unique<SdlBackend>(title, options.width, options.height);
    } catch (const std::exception& e) {
        std::cerr << "crumble: " << e.what() << "\n";
        return 1;
    }
    SdlBackend* window = backend.get();
    if (options.handheld) window->SetHandheld(true);
    Engine engine(std::move(backend));
    if (auto sink = SdlAudioSink::Open()) Audio::SetSink(std::move(sink));
    RegisterGameComponents();
    InstallBuildStore();
    Templates::InstallSceneBuilder(engine);
    // The banner and the videos serve every scene, whichever the game starts at.
    GoogleAdsController::Service();
    if (options.level > 0) {
        // The run-wide loader, made first, keeps the chosen level; the scene's own one steps aside.
        LevelLoader* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        loader->level = options.level;
        loader->LoadLevel(false);
    }
    engine.LoadScene(options.scene);

    // The back key on the map quits: the loop ends, the quit handlers save, the window closes.
    // A web page cannot close itself, and ending its frame loop would only freeze it, so there
    // the request is recorded and the game goes on.
#ifndef __EMSCRIPTEN__
    App::SetQuitHandler([window] { window->RequestQuit(); });
#endif
    App::SetOpenHandler([](const std::string& address) { return SdlBackend::OpenURL(address); });
    App::SetShareHandler([](const std::string& text) { return SdlBackend::Share(text); });
    window->RunRealTime(engine, options.seconds, options.taps, options.screenshot);
    App::SetQuitHandler(nullptr);
    App::SetOpenHandler(nullptr);
    App::SetShareHandler(nullptr);
    // A scripted run says where the board stands, so a test can tell its swap was played.
    if (options.seconds > 0)
        if (GameObject* boardObject = GameObject::Find("Board"))
            if (Board* board = boardObject->GetComponent<Board>(); board && LevelLoader::instance)
                Log::Line("Quit on the play screen: level " + std::to_string(LevelLoader::instance->level) + ", " +
                          std::to_string(board->moveLeft) + " of " + std::to_string(LevelLoader::instance->moves) +
                          " moves left, score " + std::to_string(board->score));
    engine.SendApplicationQuit();
    Audio::SetSink(nullptr);  // close the sound device while SDL still runs
    return 0;
}

}  // namespace crumble::app
