// The boards both move benchmarks play (level 9999, level 1 stretched to N x N) and the plain
// resolver's moves per second on the same size, so the game's and the core's figures share one yardstick.
#pragma once

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ReferenceResolver.h"
#include "platform/TextFile.h"

namespace crumble::bench {

// Level 1 (four colours, no obstacles) stretched to size x size, with moves and a target that
// never run out.
inline std::string PlainLevel(int size) {
    nlohmann::json doc =
        nlohmann::json::parse(crumble::ReadWholeFile(std::string(CRUMBLE_ASSETS_DIR) + "/levels/1.json"));
    doc["width"] = size;
    doc["height"] = size;
    for (auto& layer : doc["layers"]) {
        layer["width"] = size;
        layer["height"] = size;
        const int gid = layer["name"] == "tile_layer" ? 1 : 2;  // light tile, random cookie
        layer["data"] = std::vector<int>(static_cast<std::size_t>(size * size), gid);
    }
    for (auto& p : doc["properties"]) {
        if (p["name"] == "moves") p["value"] = 999;
        if (p["name"] == "target_1") p["value"]["amount"] = 999;
    }
    return doc.dump();
}

inline std::string LevelFor(int arg) {
    return arg == 0 ? crumble::ReadWholeFile(std::string(CRUMBLE_ASSETS_DIR) + "/levels/9999.json") : PlainLevel(arg);
}

// Accepted moves per second of the plain resolver on a size x size board of five colours, over
// about `seconds` of moves, each timed as the game's are.
inline double ReferenceMovesPerSecond(int size, double seconds) {
    using Clock = std::chrono::steady_clock;
    crumble::bench::ReferenceResolver board(size, 5, 7);
    std::mt19937 pick(7);
    std::uniform_int_distribution<int> cell(0, size * size - 1);
    std::uniform_int_distribution<int> across(0, 1);
    double timed = 0;
    std::int64_t accepted = 0;
    int refusedInARow = 0;
    while (timed < seconds) {
        // A random cell and its right or lower neighbour, as the game's candidate swaps are.
        const int a = cell(pick);
        const bool right = across(pick) == 1;
        if ((right && a % size == size - 1) || (!right && a / size == size - 1)) continue;
        const int b = right ? a + 1 : a + size;
        const auto start = Clock::now();
        const bool ok = board.Swap(a, b);
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        if (ok) {
            timed += took;
            accepted += 1;
            refusedInARow = 0;
        } else if (++refusedInARow > 8 * size * size) {
            board.Deal();  // no move left: a fresh board, as the game's reshuffle would give
            refusedInARow = 0;
        }
    }
    return static_cast<double>(accepted) / timed;
}

}  // namespace crumble::bench
