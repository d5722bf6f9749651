// The designed curve: each level's aim (the band of the lookahead player's win rate, its best-5 %
// moves, its role in the curve) read from the aims file beside the level sources, and the curve's
// own rules (no cliff between neighbours except into or out of a boss).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SimulateGame.h"

namespace crumble::leveltool::sim {

struct Band {
    double low = 0, high = 0;
    bool Holds(double v) const { return v >= low && v <= high; }
    double Middle() const { return (low + high) / 2; }
};

struct Aim {
    Band win;                   // share of games won, 0..1
    std::optional<Band> best5;  // best-5 % moves used
    std::string role;           // "easy", "normal", "hard", "boss" or empty
};

// Level number -> its aim.
using Aims = std::map<int, Aim>;

// The player the aims are written for when the file names none: `check` judges the levels with it,
// `report` draws it first and `tune.py` tunes with it.
inline constexpr PLAYER kAimsPlayer = PLAYER::LOOKAHEAD;

// Reads an aims file; on a fault, the error names the file, the entry and what is wrong. Its
// "player" member names the player the aims are written for, stored in `player` (kAimsPlayer when
// the file names none).
std::optional<Aims> LoadAims(const std::string& path, std::string& error, PLAYER* player = nullptr);

// The aims file that belongs to a level source: "aims.json" in the same folder, when it exists.
std::string AimsFileBeside(const std::string& levelPath);

// A neighbour cliff in the aims: the middles of two neighbouring levels' bands lie more than
// `limit` apart and neither level is a boss.
struct Cliff {
    int from, to;  // to == from + 1
    double step;   // middle of `to` minus middle of `from`
};
std::vector<Cliff> AimCliffs(const Aims& aims, double limit = 0.15);

}  // namespace crumble::leveltool::sim
