// Running a batch of simulated games: loading the level once, playing a range of game indexes
// (on several threads once the engine allows it) and showing progress on a terminal.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SimulateStats.h"
#include "config/RulesConfig.h"  // RulesConfigFrom: the tunables the rules read
#include "rules/State.h"

namespace crumble {
class Configure;
}

namespace crumble::leveltool::sim {

// Which rulebook plays the games: the rules core, or the engine's play screen run headless.
enum class RULES { CORE, ENGINE };
// What plays the games when no --rules is given: the core, about ten times as fast as the play
// screen; the screen stays for comparison until it animates the core's events.
inline constexpr RULES kDefaultRules = RULES::CORE;
// "--rules core" or "--rules engine".
std::optional<RULES> ParseRules(const std::string& name);

// Reads and test-loads the level; the error names the file and the fault.
std::optional<RunInfo> LoadRun(const std::string& path, std::optional<int> level, PLAYER player, std::uint64_t seed,
                               int games, std::string& error, RULES rules = kDefaultRules);

// Plays games [first, last) of the run, in index order in the result whatever the threads.
std::vector<GameRecord> PlayGames(const RunInfo& run, int first, int last, int threads,
                                  const std::function<void(int done)>& progress = {});

// Games [first, last) of one run, a part of a batch.
struct BatchPart {
    const RunInfo* run = nullptr;
    int first = 0, last = 0;
};
// Plays the games of many runs (a report's levels and players) on one pool of workers: the k-th
// game of the whole batch goes to worker k mod n, so every worker has a like share of cheap and
// dear games and none waits at the end of each run. The records of each part come back in index
// order. `allSteps` false keeps the swaps of failed games only (the replays a report prints),
// which spares passing every game's swaps between the processes.
std::vector<std::vector<GameRecord>> PlayBatch(const std::vector<BatchPart>& parts, int threads,
                                               const std::function<void(int done)>& progress = {},
                                               bool allSteps = true);

// The cores this machine offers (at least 1).
int DefaultThreads();

// A one-line progress bar on standard error, drawn only when it is a terminal.
class ProgressBar {
public:
    ProgressBar(std::string what, int total);
    ~ProgressBar();
    void Update(int done);

private:
    std::string what_;
    int total_;
    bool tty_;
    int shown_ = -1;
};

// Reads "K/N" (1 <= K <= N).
bool ParseShard(const std::string& text, int& k, int& n);

}  // namespace crumble::leveltool::sim
