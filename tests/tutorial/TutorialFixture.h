// A tutorial level on the headless engine: the real level file, the "Help" controller ahead of
// the board (as in the play scene), a camera, and a player's drag from one cell to the next.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "HeadlessFixture.h"
#include "config/Configure.h"
#include "core/Board.h"
#include "core/PlayComponents.h"
#include "goals/HelpHooks.h"
#include "level/LevelLoader.h"
#include "platform/Camera.h"
#include "platform/DataFolder.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Templates.h"
#include "platform/TextFile.h"
#include "platform/UI.h"
#include "progress/GameData.h"
#include "tutorial/Help.h"

namespace crumble::testing {

class TutorialTest : public HeadlessTest {
protected:
    TutorialTest() {
        Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
        RegisterPlayComponents();
        RegisterTutorialComponents();
        engine->idleSkip = true;
        Random::Seed(11);
        config = GameObject::Create("Configure")->AddComponent<Configure>();
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->transform().localPosition = Vector3(0, -1, -10);
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 8;
    }

    static std::string LevelText(int level) {
        return ReadWholeFile(std::string(CRUMBLE_ASSETS_DIR) + "/levels/" + std::to_string(level) + ".json");
    }

    // Loads level `number` (a tutorial level's own file when there is one, else level 1's board)
    // and starts the play screen: the controller first, then the board.
    void Start(int number) {
        const std::string text = LevelText(number);
        ASSERT_TRUE(loader->LoadDocument(text.empty() ? LevelText(1) : text, "level"));
        loader->level = number;
        Random::Seed(seed);
        helpObject = GameObject::Create("Help");
        helpObject->AddComponent<Canvas>();
        help = helpObject->AddComponent<Help>();
        board = GameObject::Create("Board")->AddComponent<Board>();
        ASSERT_TRUE(
            engine->RunUntil([&] { return board->state == GAME_STATE::WAITING_USER_SWAP && board->IsIdle(); }, 10));
        Run(0.1);
    }

    // Removes the level's objects so the next Start builds a fresh level in the same engine.
    void TearDownScene() {
        if (board) GameObject::Destroy(&board->gameObject());
        if (helpObject) GameObject::Destroy(helpObject);
        board = nullptr;
        help = nullptr;
        helpObject = nullptr;
        Run(0.05);
    }

    Item* ItemAtOrder(int order) const {
        for (const Ref<Node>& n : board->nodes)
            if (n && n->OrderOnBoard() == order) return n->item.get();
        return nullptr;
    }

    Vector3 Screen(Vector3 world) const { return camera->WorldToScreenPoint(world); }

    // Drags the item on node `from` onto the neighbouring node `to` and runs until the board
    // rests again; returns whether the move was played.
    bool Drag(int from, int to) {
        Item* item = ItemAtOrder(from);
        Item* other = ItemAtOrder(to);
        if (!item || !other) return false;
        const int moves = board->moveLeft;
        const double now = engine->time();
        const double frame = 1.0 / 60.0;
        headless->Queue(now + 0.5 * frame, HeadlessBackend::POINTER_EVENT::DOWN, Screen(item->transform().position()));
        headless->Queue(now + 1.5 * frame, HeadlessBackend::POINTER_EVENT::MOVE, Screen(other->transform().position()));
        headless->Queue(now + 2.5 * frame, HeadlessBackend::POINTER_EVENT::UP, Screen(other->transform().position()));
        Run(0.1);
        EXPECT_TRUE(engine->RunUntil([&] { return board->IsIdle() && !board->lockSwap; }, 60));
        Run(0.1);
        return board->moveLeft < moves;
    }

    // Presses and releases at a screen point (a tutorial button, the mask).
    void Tap(Vector2 screen, double hold = 0.05) {
        const double now = engine->time();
        headless->Queue(now + 0.001, HeadlessBackend::POINTER_EVENT::DOWN, Vector3(screen.x, screen.y, 0));
        headless->Queue(now + hold, HeadlessBackend::POINTER_EVENT::UP, Vector3(screen.x, screen.y, 0));
        Run(hold + 0.05);
    }

    // The centre of a widget of the shown step, in screen pixels.
    Vector2 CentreOf(const std::string& path) const {
        GameObject* shown = help->current.get();
        Transform* t = shown ? shown->transform().Find(path) : nullptr;
        UIRect* rect = t ? t->gameObject().GetComponent<UIRect>() : nullptr;
        return rect ? rect->ScreenRect().center() : Vector2{-1, -1};
    }

    std::string Shown() const {
        GameObject* shown = help->current.get();
        return shown && shown->activeInHierarchy() ? shown->name : std::string();
    }

    std::uint64_t seed = 11;  // the refills after each step's swap
    Configure* config = nullptr;
    LevelLoader* loader = nullptr;
    Camera* camera = nullptr;
    GameObject* helpObject = nullptr;
    Help* help = nullptr;
    Board* board = nullptr;
};

}  // namespace crumble::testing
