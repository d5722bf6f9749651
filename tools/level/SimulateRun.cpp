// Loads a level for a batch of simulated games and plays the batch, on several worker processes
// when asked.
#include "SimulateRun.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <thread>

#include "Command.h"
#include "PlayDriver.h"
#include "level/RulesLevel.h"

namespace crumble::leveltool::sim {

std::optional<RULES> ParseRules(const std::string& name) {
    if (name == "core") return RULES::CORE;
    if (name == "engine") return RULES::ENGINE;
    return std::nullopt;
}

rules::Config RulesConfigFrom(const Configure& c) {
    rules::Config r;
    r.swapTime = c.swapTime;
    r.destroyTime = c.destroyTime;
    r.dropTime = c.dropTime;
    r.changingTime = c.changingTime;
    r.hintDelay = c.hintDelay;
    r.scoreItem = c.scoreItem;
    r.finishedScoreItem = c.finishedScoreItem;
    r.encouragingPopup = c.encouragingPopup;
    r.calmCascadeAfter = c.calmCascadeAfter;
    r.plusMoves = c.plusMoves;
    r.checkSwap = c.checkSwap;
    r.showHint = c.showHint;
    return r;
}

std::optional<RunInfo> LoadRun(const std::string& path, std::optional<int> level, PLAYER player, std::uint64_t seed,
                               int games, std::string& error, RULES rules) {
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
    run.setup.onCore = rules == RULES::CORE;
    if (rules == RULES::CORE)
        run.setup.rules = std::make_shared<const rules::State>(
            RulesStateFor(*probe.loader, run.setup.level, RulesConfigFrom(*probe.config)));
    run.moves = probe.loader->moves;
    run.starScores[0] = probe.loader->score1Star;
    run.starScores[1] = probe.loader->score2Star;
    run.starScores[2] = probe.loader->score3Star;
    return run;
}

namespace {

// Worker w of n plays games first + w, first + w + n, ... and writes each as a JSON line.
[[noreturn]] void RunWorker(const RunInfo& run, int first, int last, int w, int n, int fd) {
    for (int g = first + w; g < last; g += n) {
        std::string line = GameJson(PlayGame(run.setup, g, GameSeed(run.seed, g))).dump() + "\n";
        for (std::size_t at = 0; at < line.size();) {
            const ssize_t wrote = write(fd, line.data() + at, line.size() - at);
            if (wrote <= 0) _exit(1);
            at += static_cast<std::size_t>(wrote);
        }
    }
    close(fd);
    _exit(0);  // no destructors or exit hooks of the parent's copy run here
}

}  // namespace

std::vector<GameRecord> PlayGames(const RunInfo& run, int first, int last, int threads,
                                  const std::function<void(int done)>& progress) {
    const int count = std::max(0, last - first);
    std::vector<GameRecord> out(static_cast<std::size_t>(count));
    const int workers = std::min(threads, count);
    if (workers <= 1) {
        for (int g = first; g < last; ++g) {
            out[static_cast<std::size_t>(g - first)] = PlayGame(run.setup, g, GameSeed(run.seed, g));
            if (progress) progress(g - first + 1);
        }
        return out;
    }
    // Each game is independent and seeded by its number, so worker processes (each with its own
    // engine) give the same records as one process, in whatever order they finish.
    std::fflush(stdout);
    std::fflush(stderr);
    std::cout.flush();
    std::cerr.flush();
    struct Worker {
        pid_t pid = -1;
        int fd = -1;
        std::string buffer;
    };
    std::vector<Worker> pool(static_cast<std::size_t>(workers));
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (pipe(fds) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            for (int k = 0; k < w; ++k) close(pool[static_cast<std::size_t>(k)].fd);
            RunWorker(run, first, last, w, workers, fds[1]);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            break;
        }
        pool[static_cast<std::size_t>(w)] = {pid, fds[0], {}};
    }
    std::vector<char> have(static_cast<std::size_t>(count), 0);
    int done = 0;
    std::vector<pollfd> polls;
    for (;;) {
        polls.clear();
        for (const Worker& w : pool)
            if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
        if (polls.empty()) break;
        if (poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (Worker& w : pool) {
            if (w.fd < 0) continue;
            const auto it = std::find_if(polls.begin(), polls.end(), [&](const pollfd& p) { return p.fd == w.fd; });
            if (it == polls.end() || !(it->revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char chunk[65536];
            const ssize_t got = read(w.fd, chunk, sizeof chunk);
            if (got <= 0) {
                close(w.fd);
                w.fd = -1;
                continue;
            }
            w.buffer.append(chunk, static_cast<std::size_t>(got));
            for (std::size_t nl; (nl = w.buffer.find('\n')) != std::string::npos;) {
                std::string error;
                auto game = GameFromJson(nlohmann::json::parse(w.buffer.substr(0, nl), nullptr, false), error);
                w.buffer.erase(0, nl + 1);
                if (!game || game->index < first || game->index >= last) continue;
                const auto k = static_cast<std::size_t>(game->index - first);
                if (!have[k]) ++done;
                have[k] = 1;
                out[k] = std::move(*game);
                if (progress) progress(done);
            }
        }
    }
    for (const Worker& w : pool)
        if (w.pid > 0) waitpid(w.pid, nullptr, 0);
    // A game whose worker ended before reporting it crashed the game: a broken game, not a gap.
    for (int k = 0; k < count; ++k)
        if (!have[static_cast<std::size_t>(k)]) {
            GameRecord& g = out[static_cast<std::size_t>(k)];
            g.index = first + k;
            g.seed = GameSeed(run.seed, g.index);
            g.outcome = OUTCOME::BROKEN;
            g.fault = "the game ended its process (a crash): replay it alone";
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
