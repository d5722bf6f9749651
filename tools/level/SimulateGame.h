// One simulated game of a level: who plays it, what it came to, and the steps that replay it with
// `crumble-level play`. Shared by simulate, merge, report and check.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace crumble::rules {
struct State;
}

namespace crumble::leveltool::sim {

// The players, weakest first (the order `check` ranks them in).
enum class PLAYER { RANDOM, GREEDY, LOOKAHEAD, SEARCH };
// The search player's rollouts per move when no --budget is given.
inline constexpr int kDefaultBudget = 100;

const char* PlayerName(PLAYER p);
std::optional<PLAYER> ParsePlayer(const std::string& name);
// Reads "greedy,lookahead" and appends the players; false on an unknown name or an empty list.
bool ParsePlayers(const std::string& text, std::vector<PLAYER>& players);

// What every game of a run shares: the level as played and how.
struct LevelSetup {
    std::string path;  // as named on the command line
    std::string json;  // the level document
    int level = 1;     // the number the game sees (tutorials, boosters, saves)
    PLAYER player = PLAYER::GREEDY;
    int stock = 0;   // in-play boosters of each kind the player may use
    int budget = 0;  // the search player's rollouts per move (0: kDefaultBudget)
    // The level as the rules core starts it, when the games play on the core; none: on the
    // engine's play screen, headless.
    std::shared_ptr<const rules::State> rules;
    // Which rulebook played the games, for the reports: set with the state above, or read back from
    // a shard (which carries no state).
    bool onCore = false;
};

// The level number for a file: `--level N` when given, else the file's name ("42.json"), else
// the fallback (1: the game's first level).
int LevelNumberFor(const std::string& path, std::optional<int> given, int fallback = 1);

// Game g of a run with seed S plays with its own seed, a hash of both: no two (S, g) pairs share a
// game, so runs with neighbouring seeds are independent samples.
std::uint64_t GameSeed(std::uint64_t seed, int index);

enum class OUTCOME { WON, LOST, TIMEOUT, STUCK, BROKEN };
const char* OutcomeName(OUTCOME o);
std::optional<OUTCOME> ParseOutcome(const std::string& name);

struct GameRecord {
    int index = 0;
    std::uint64_t seed = 0;
    OUTCOME outcome = OUTCOME::LOST;
    int stars = 0;
    int movesUsed = 0;    // accepted swaps and boosters
    int movesLeft = 0;    // on a win, the moves the level still had
    int targetsLeft = 0;  // what the four targets still asked for at the end
    int targetsTotal = 0;
    int score = 0;
    std::vector<std::string> steps;  // `crumble-level play` arguments: "--swap", "3,4,down", ...
    std::string fault;               // for a broken board: what disagreed and when

    bool Won() const { return outcome == OUTCOME::WON; }
    bool Failed() const {
        return outcome == OUTCOME::TIMEOUT || outcome == OUTCOME::STUCK || outcome == OUTCOME::BROKEN;
    }
};

// Plays one game: on the rules core when the setup holds its state, else on the headless backend
// with the real engine.
GameRecord PlayGame(const LevelSetup& setup, int index, std::uint64_t seed);

// The command line that replays a game.
std::string ReplayCommand(const LevelSetup& setup, const GameRecord& game);

}  // namespace crumble::leveltool::sim
