// A small board on the headless engine: a level given as text grids, the Configure and
// LevelLoader singletons, and helpers to empty nodes and run the board to rest.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "HeadlessFixture.h"
#include "config/Configure.h"
#include "core/Board.h"
#include "core/PlayComponents.h"
#include "level/LevelLoader.h"
#include "platform/Camera.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Templates.h"

namespace crumble::testing {

class BoardTest : public HeadlessTest {
protected:
    BoardTest() {
        Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
        RegisterPlayComponents();
        Random::Seed(7);
        config = GameObject::Create("Configure")->AddComponent<Configure>();
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        loader->level = 1;
        // Four colours with equal weights unless a test says otherwise.
        Colors({1, 2, 3, 4});
    }

    void Colors(const std::vector<int>& colors) {
        loader->usingCookies.clear();
        loader->usingColors.clear();
        loader->cookieWeight.clear();
        for (int c : colors) {
            loader->usingCookies.push_back(CookieOfColor(c));
            loader->usingColors.push_back(c);
            loader->cookieWeight.push_back(10);
        }
    }

    // tiles: one text per row, a character per cell: L light, D dark, N none, P pass-through.
    // items: level-file item names separated by spaces, "-" for no item; "" fills with random cookies.
    void Level(const std::vector<std::string>& tiles, const std::string& items = "") {
        loader->row = static_cast<int>(tiles.size());
        loader->column = static_cast<int>(tiles.front().size());
        loader->tileLayerData.clear();
        for (const std::string& row : tiles)
            for (char c : row)
                loader->tileLayerData.push_back(c == 'L'   ? TILE_TYPE::LIGHT_TILE
                                                : c == 'D' ? TILE_TYPE::DARD_TILE
                                                : c == 'P' ? TILE_TYPE::PASS_THROUGH
                                                           : TILE_TYPE::NONE);
        loader->itemLayerData.assign(loader->tileLayerData.size(), ITEM_TYPE::COOKIE_RAMDOM);
        std::istringstream in(items);
        std::string name;
        for (std::size_t k = 0; in >> name && k < loader->itemLayerData.size(); ++k)
            loader->itemLayerData[k] = name == "-" ? ITEM_TYPE::NONE : ItemTypeFromName(name);
    }

    // Builds the board without starting the play loop (no Start, no popups, no touches).
    Board* Build() {
        board = GameObject::Create("Board")->AddComponent<Board>();
        board->enabled = false;
        board->GenerateBoard();
        return board;
    }

    Node* At(int i, int j) const { return board->GetNode(i, j); }
    Item* ItemAt(int i, int j) const {
        Node* n = At(i, j);
        return n ? n->item.get() : nullptr;
    }

    // Takes the item off the node at once, as a finished destruction does.
    void Remove(int i, int j) {
        Node* n = At(i, j);
        if (Item* it = n->item.get()) GameObject::Destroy(&it->gameObject());
        n->item = nullptr;
    }

    // Runs frames until no item is dropping (or `limit` seconds); returns the simulated time taken.
    double RunUntilDropped(double limit = 10) {
        const double start = engine->time();
        engine->RunUntil([&] { return board->droppingItems == 0; }, limit);
        return engine->time() - start;
    }

    // Starts the board as the play screen does, under the play scene's camera (touches land where
    // a player's would), and runs it until it waits for the player.
    void StartBoardWithCamera() {
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->transform().localPosition = Vector3(0, -1, -10);
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 8;
        board = GameObject::Create("Board")->AddComponent<Board>();
        ASSERT_TRUE(engine->RunUntil([&] { return board->state == GAME_STATE::WAITING_USER_SWAP; }, 10));
    }

    Configure* config = nullptr;
    LevelLoader* loader = nullptr;
    Board* board = nullptr;
    Camera* camera = nullptr;  // set by StartBoardWithCamera
};

}  // namespace crumble::testing
