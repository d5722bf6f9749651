// Loads a level for a batch of simulated games and plays the batch.
#include "SimulateRun.h"

#include <unistd.h>

#include <cstdio>
#include <thread>

#include "Command.h"
#include "PlayDriver.h"

namespace crumble::leveltool::sim {

std::optional<RunInfo> LoadRun(const std::string& path, std::optional<int> level, PLAYER player, std::uint64_t seed,
                               int games, std::string& error) {
    auto file = ReadLevelFile(path);
    if (!file) {
        error = path + ": " + file.error();
        return std::nullopt;
    }
    RunInfo run;
    run.setup.path = path;
    run.setup.json = file->text;
    run.setup.level = LevelNumberFor(path, level);
    run.setup.player = player;
    run.seed = seed;
    run.games = games;
    play::PlaySession probe(file->text, seed, path);
    if (!probe.loaded) {
        error = path + ": " + probe.loader->lastError;
        return std::nullopt;
    }
    run.moves = probe.loader->moves;
    return run;
}

std::vector<GameRecord> PlayGames(const RunInfo& run, int first, int last, int /*threads*/,
                                  const std::function<void(int done)>& progress) {
    std::vector<GameRecord> out;
    out.reserve(static_cast<std::size_t>(std::max(0, last - first)));
    for (int g = first; g < last; ++g) {
        out.push_back(PlayGame(run.setup, g, GameSeed(run.seed, g)));
        if (progress) progress(g - first + 1);
    }
    return out;
}

int DefaultThreads() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

ProgressBar::ProgressBar(std::string what, int total)
    : what_(std::move(what)), total_(std::max(1, total)), tty_(isatty(STDERR_FILENO) != 0) {}

ProgressBar::~ProgressBar() {
    if (tty_ && shown_ >= 0) std::fprintf(stderr, "\r%*s\r", static_cast<int>(what_.size()) + 60, "");
}

void ProgressBar::Update(int done) {
    if (!tty_) return;
    const int width = 40;
    const int filled = done * width / total_;
    if (filled == shown_ && done != total_) return;
    shown_ = filled;
    std::fprintf(stderr, "\r%s [%s%s] %d/%d", what_.c_str(), std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(width - filled), ' ').c_str(), done, total_);
    std::fflush(stderr);
}

bool ParseShard(const std::string& text, int& k, int& n) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) return false;
    try {
        std::size_t used = 0;
        k = std::stoi(text.substr(0, slash), &used);
        if (used != slash) return false;
        const std::string rest = text.substr(slash + 1);
        n = std::stoi(rest, &used);
        if (used != rest.size()) return false;
    } catch (...) {
        return false;
    }
    return n >= 1 && k >= 1 && k <= n;
}

}  // namespace crumble::leveltool::sim
