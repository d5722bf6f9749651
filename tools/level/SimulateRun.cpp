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

// Loads a level into a RunInfo, then plays ranges of its games in this process or on forked
// workers. The parts of a batch are laid end to end in one order; a worker takes each n-th game of
// it and sends the records back through a pipe as JSON lines, which the parent files by part and
// game index. Once the pipes have closed, the parent reaps the workers, plays the games of those
// that never started and marks games still unreported as broken. A progress bar and the reader of
// shard arguments complete the batch tools.
std::optional<RULES> ParseRules(const std::string& name) {
    if (name == "core") return RULES::CORE;
    if (name == "engine") return RULES::ENGINE;
    return std::nullopt;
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
    // The probe lives for this call alone: it shows whether the text loads, then supplies the
    // rules state, the moves and the star scores.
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

// The batch's games in one line: game k of the batch is game `index` of part `part`.
struct BatchGame {
    std::size_t part;
    int index;
};

// Parts [0, 3) and [5, 7) give (0,0) (0,1) (0,2) (1,5) (1,6). A part whose last is not above its
// first adds nothing.
std::vector<BatchGame> BatchOrder(const std::vector<BatchPart>& parts) {
    std::vector<BatchGame> order;
    for (std::size_t p = 0; p < parts.size(); ++p)
        for (int g = parts[p].first; g < parts[p].last; ++g) order.push_back({p, g});
    return order;
}

GameRecord PlayOne(const BatchPart& part, int index, bool allSteps) {
    GameRecord game = PlayGame(part.run->setup, index, GameSeed(part.run->seed, index));
    if (!allSteps && !game.Failed()) game.steps.clear();
    return game;
}

// Worker w of n plays games w, w + n, ... of the batch and writes each as a JSON line with its part.
[[noreturn]] void RunWorker(const std::vector<BatchPart>& parts, const std::vector<BatchGame>& order, int w, int n,
                            bool allSteps, int fd) {
    // With three workers, worker 1 plays entries 1, 4, 7 and so on. The parent finds an entry's
    // worker by k modulo the pool size, so both sides must keep this rule.
    for (std::size_t k = static_cast<std::size_t>(w); k < order.size(); k += static_cast<std::size_t>(n)) {
        nlohmann::ordered_json row = GameJson(PlayOne(parts[order[k].part], order[k].index, allSteps));
        // Two parts may hold the same game index, so the index alone would not tell the parent
        // where the record belongs.
        row["part"] = order[k].part;
        std::string line = row.dump() + "\n";
        // A pipe may take just a piece of a long line, so writing goes on from where it stopped.
        // On an error the worker leaves, and its unreported games become broken records in the
        // parent.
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
    // A reversed range is turned into an empty one. PlayBatch returns one list per part, so
    // front() exists here.
    auto parts = PlayBatch({{&run, first, std::max(first, last)}}, threads, progress);
    return std::move(parts.front());
}

std::vector<std::vector<GameRecord>> PlayBatch(const std::vector<BatchPart>& parts, int threads,
                                               const std::function<void(int done)>& progress, bool allSteps) {
    const std::vector<BatchGame> order = BatchOrder(parts);
    const int count = static_cast<int>(order.size());
    std::vector<std::vector<GameRecord>> out(parts.size());
    for (std::size_t p = 0; p < parts.size(); ++p)
        out[p].resize(static_cast<std::size_t>(std::max(0, parts[p].last - parts[p].first)));
    auto slot = [&](std::size_t p, int index) -> GameRecord& {
        return out[p][static_cast<std::size_t>(index - parts[p].first)];
    };
    // Eight threads for three games make three workers; one thread, or a batch of at most one
    // game, is played right here without a fork.
    const int workers = std::min(threads, count);
    if (workers <= 1) {
        int done = 0;
        for (const BatchGame& g : order) {
            slot(g.part, g.index) = PlayOne(parts[g.part], g.index, allSteps);
            if (progress) progress(++done);
        }
        return out;
    }
    // Each game is independent and seeded by its number, so worker processes (each with its own
    // engine) give the same records as one process, in whatever order they finish.
    std::fflush(stdout);
    // Text still buffered at the fork would be copied into each child and could be printed twice,
    // so the C and C++ streams are emptied first.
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
        // When a pipe or fork fails, no more workers are tried. The rest of the pool keeps pid -1,
        // which marks their games for the parent to play.
        if (pipe(fds) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            // The child inherited the read ends of earlier workers' pipes. Holding them open would
            // hide from those workers that the parent had stopped reading.
            for (int k = 0; k < w; ++k) close(pool[static_cast<std::size_t>(k)].fd);
            RunWorker(parts, order, w, workers, allSteps, fds[1]);
        }
        // A read reports the end of a pipe once no write end is open, so the parent must drop its
        // own copy or it would wait for ever.
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            break;
        }
        pool[static_cast<std::size_t>(w)] = {pid, fds[0], {}};
    }
    std::vector<std::vector<char>> have(parts.size());
    for (std::size_t p = 0; p < parts.size(); ++p) have[p].assign(out[p].size(), 0);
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
            // A hang-up or error must lead to a read as well: data may still be waiting, and the
            // read that returns nothing is what closes the descriptor and lets the loop end.
            if (it == polls.end() || !(it->revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char chunk[65536];
            const ssize_t got = read(w.fd, chunk, sizeof chunk);
            if (got <= 0) {
                close(w.fd);
                w.fd = -1;
                continue;
            }
            w.buffer.append(chunk, static_cast<std::size_t>(got));
            // A chunk can hold several lines and end inside one. For "A\nB\nC" the loop handles A
            // and B, and C stays in the buffer for the next read.
            std::size_t from = 0;
            for (std::size_t nl; (nl = w.buffer.find('\n', from)) != std::string::npos; from = nl + 1) {
                std::string error;
                const auto row =
                    nlohmann::json::parse(w.buffer.begin() + static_cast<std::ptrdiff_t>(from),
                                          w.buffer.begin() + static_cast<std::ptrdiff_t>(nl), nullptr, false);
                // The parser is told not to throw; bad text gives a value that GameFromJson
                // refuses, and the line is skipped.
                auto game = GameFromJson(row, error);
                if (!game || !row.contains("part")) continue;
                const auto p = row["part"].get<std::size_t>();
                if (p >= parts.size() || game->index < parts[p].first || game->index >= parts[p].last) continue;
                const auto k = static_cast<std::size_t>(game->index - parts[p].first);
                // A game counts towards progress once, even if its record came again.
                if (!have[p][k]) ++done;
                have[p][k] = 1;
                out[p][k] = std::move(*game);
                if (progress) progress(done);
            }
            w.buffer.erase(0, from);
        }
    }
    for (const Worker& w : pool)
        if (w.pid > 0) waitpid(w.pid, nullptr, 0);
    // The games of a worker the system would not start (no process or pipe to spare) are played
    // here: a game never played is no crash.
    for (std::size_t k = 0; k < order.size(); ++k) {
        // If the third of four workers failed to start, the entries with k % 4 equal to 2 or 3 are
        // played here.
        if (pool[k % pool.size()].pid > 0) continue;
        const BatchGame& g = order[k];
        slot(g.part, g.index) = PlayOne(parts[g.part], g.index, allSteps);
        have[g.part][static_cast<std::size_t>(g.index - parts[g.part].first)] = 1;
        if (progress) progress(++done);
    }
    // A game whose worker ended before reporting it crashed the game: a broken game, not a gap.
    for (std::size_t p = 0; p < parts.size(); ++p)
        for (std::size_t k = 0; k < out[p].size(); ++k)
            if (!have[p][k]) {
                GameRecord& g = out[p][k];
                g.index = parts[p].first + static_cast<int>(k);
                g.seed = GameSeed(parts[p].run->seed, g.index);
                g.outcome = OUTCOME::BROKEN;
                g.fault = "the game ended its process (a crash): replay it alone";
            }
    return out;
}

// The library may report 0 when it cannot tell the number of cores.
int DefaultThreads() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

ProgressBar::ProgressBar(std::string what, int total)
    : what_(std::move(what)), total_(std::max(1, total)), tty_(isatty(STDERR_FILENO) != 0) {}

ProgressBar::~ProgressBar() {
    if (tty_ && shown_ >= 0) std::fprintf(stderr, "\r%*s\r", static_cast<int>(what_.size()) + 60, "");
}

void ProgressBar::Update(int done) {
    if (!tty_) return;
    const int width = 40;
    // With 25 of 200 games done, 25 * 40 / 200 fills 5 cells. The count must stay within 0 to
    // total_, or the blank part would get a negative width.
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
        // The number must fill its whole side of the slash, so "2x/4" is refused; an empty or
        // overflowing number throws and is refused below. The outputs may have changed even when
        // the result is false.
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
