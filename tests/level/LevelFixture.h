// A small level document to vary per test, and a loader on a fresh headless engine.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "HeadlessFixture.h"
#include "level/LevelLoader.h"
#include "platform/Crypto.h"
#include "platform/Resources.h"

namespace crumble::testing {

// The 3 × 2 example: random cookies with a blue one at row 0, column 2; four colours; 20 moves;
// one target of 15 blue.
inline nlohmann::json ExampleLevel() {
    return nlohmann::json::parse(R"({"width":3,"height":2,
     "tilesets":[{"tiles":{"0":{"image":"tiles/light_tile.png"},
                           "1":{"image":"items/random_item.png"},
                           "2":{"image":"items/blue.png"}}}],
     "layers":[{"name":"tile_layer","data":[1,1,1,1,1,1]},
               {"name":"item_layer","data":[2,2,3,2,2,2]}],
     "properties":{"cookies":"1,1,1,1,0,0","cookies_weight":"10,10,10,10,0,0",
                   "moves":"20","target_1":"2,15,1","target_2":"0,0",
                   "target_3":"0,0","target_4":"0,0","score_1_star":"1000",
                   "score_2_star":"2000","score_3_star":"3000","cake":"1",
                   "target_text":"15 blue"}})");
}

class LevelTest : public HeadlessTest {
protected:
    LevelTest() {
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch / "Levels");
        // Scratch files first, then the built levels, then the sources.
        Resources::SetRoots({scratch, CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    }
    ~LevelTest() override { std::filesystem::remove_all(scratch); }

    // Writes raw text as the level file "Levels/<n>".
    void WriteLevelFile(int n, const std::string& text) {
        std::ofstream(scratch / "Levels" / std::to_string(n), std::ios::binary) << text;
    }
    void WriteLevel(int n, const nlohmann::json& doc) { WriteLevelFile(n, Crypto::Encrypt(doc.dump())); }

    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("crumble-level-test-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    LevelLoader* loader = nullptr;
};

}  // namespace crumble::testing
