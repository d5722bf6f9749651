// `crumble-level soak`: plays every level of a folder with the random and the greedy player,
// game after game, on the play screen headless or on the rules core, checking the board after
// every move and that memory stays flat.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "PlayDriver.h"
#include "SimulatePlayers.h"
#include "SimulateRun.h"
#include "core/BoardCheck.h"
#include "goals/LevelEnd.h"
#include "level/RulesLevel.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/TextFile.h"
#include "rules/Rules.h"

namespace crumble::leveltool {
namespace {

// Parses the flags, gathers the numbered level files and plays each of them in every round with
// both player kinds, through PlayOneCore or PlayOne. Both functions return a fault text or
// nothing, and hand back the swap count, the outcome and the steps through references. The first
// fault ends the run, and the steps gathered so far become the replay line. The data folder must
// be redirected before a level is loaded or a session made. Memory is read at the start, after
// games 10 and 1000 and at the end; only the growth from game 10 to the end is held against the
// bound.
int RunSoak(const Args& args);
const Command kSoak{"soak", "soak [DIR] [--games N] [--seed S] [--memory-bound MB] [--rules core|engine]",
                    "play every level in DIR (default: the shipped levels) N times (default 1) with the random and "
                    "the greedy player, checking the board after every move and that memory stays flat; exits 1 "
                    "on the first fault with the command that replays it; the rules core by default, --rules engine "
                    "the play screen headless",
                    &RunSoak};
CRUMBLE_LEVEL_COMMAND(kSoak);

// Resident and peak memory of this process in kB, from the kernel's own account.
struct Memory {
    long rss = 0, peak = 0;
};
// A field stays 0 when its line is not found, and the callers take an rss of 0 as no reading.
Memory ReadMemory() {
    Memory m;
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        // The offset 6 is the length of the label; atol skips the blanks after it and stops at the
        // unit, so "VmRSS:   5120 kB" gives 5120.
        if (line.rfind("VmRSS:", 0) == 0) m.rss = std::atol(line.c_str() + 6);
        if (line.rfind("VmHWM:", 0) == 0) m.peak = std::atol(line.c_str() + 6);
    }
    return m;
}

// A game without a fault adds to one of won, lost or unfinished. Lost means ended without a win;
// unfinished means that the loop stopped before the game reached its end.
struct Totals {
    long games = 0, moves = 0, won = 0, lost = 0, unfinished = 0;
};

// One game: the fault, or nothing. `moves` counts the swaps played.
std::optional<std::string> PlayOne(const std::string& json, int level, sim::PLAYER kind, std::uint64_t seed,
                                   long& moves, bool& won, bool& finished, std::vector<std::string>& steps) {
    play::PlaySession session(json, seed, "soak");
    if (!session.loaded) return "does not load: " + session.loader->lastError;
    session.loader->level = level;
    Board& board = *session.board;
    // Won and lost games both end in this state, so it only tells that play is over;
    // IsLevelCompleted tells the two apart at the end.
    auto over = [&] { return board.state == GAME_STATE::OPENING_POPUP; };
    if (!session.WaitReady() && !over()) return std::string("the board was never ready");
    // The player's seed differs from the board's, since the constant is not zero, yet follows from
    // it: one game seed fixes both. PlayOneCore derives it the same way.
    auto player = sim::MakePlayer(kind, seed ^ 0x9e3779b97f4a7c15ULL);
    // Bounds the loop even if the player keeps choosing swaps that are refused: 20 moves give 120
    // passes, and refused swaps and waits use them up too. The idle count is not reset by a swap,
    // so the ninth time in a game that no swap is found ends it as unfinished.
    int budget = 4 * board.moveLeft + 40, idle = 0;
    std::vector<sim::Swap> refused;  // turned down on the board as it stands
    while (!over() && budget-- > 0) {
        auto swap = player->Choose(sim::Seen{nullptr, &session}, refused);
        if (!swap) {
            // No swap in sight: the board reshuffles itself once its hint timer runs out.
            if (++idle > 8) break;
            session.engine->RunFor(8.0);
            // The end of the game is accepted as well as a ready board; waiting for Ready alone
            // would report a fault if the level ended meanwhile.
            if (!session.engine->RunUntil([&] { return over() || session.Ready(); }, play::PlaySession::kRestLimit))
                return std::string("the board did not come back after a wait for a reshuffle");
            continue;
        }
        const auto [r, c, di, dj] = *swap;
        // Recorded before the swap is played, so a swap that causes a fault is in the replay line.
        // di runs along the rows and dj along the columns: (3, 4, 0, -1) is written "3,4,left".
        steps.push_back(std::to_string(r) + "," + std::to_string(c) + "," +
                        (di > 0   ? "down"
                         : di < 0 ? "up"
                         : dj > 0 ? "right"
                                  : "left"));
        const play::MoveResult move = session.Swap(r, c, di, dj);
        ++moves;
        // An accepted swap changes the board, so earlier refusals say nothing about it any more. A
        // refused one is remembered, and the next Choose is told of it.
        if (move.accepted)
            refused.clear();
        else
            refused.push_back(*swap);
        const std::string at = "after swap " + std::to_string(steps.size()) + ": ";
        if (move.timedOut) return at + "the board did not come to rest";
        // The checks below need a board at rest: bonus play still running would have them read a
        // state halfway through a change.
        if (!session.engine->RunUntil([&] { return !goals::PreWinRunning(board) && session.AtRest(); }, 600))
            return at + "the bonus play did not end";
        for (int left : {board.target1Left, board.target2Left, board.target3Left, board.target4Left})
            if (left < 0) return at + "a target count is negative (" + std::to_string(left) + ")";
        if (board.moveLeft < 0) return at + "moves left is negative";
        // Only the first inconsistency is reported, as one is enough to stop the run.
        if (auto faults = CheckBoardConsistency(board); !faults.empty()) return at + faults.front();
    }
    finished = over();
    won = finished && board.IsLevelCompleted();
    return std::nullopt;
}

// What cannot be true of the rules core's state after an input: the fault, or nothing.
std::optional<std::string> CoreFault(const rules::State& s) {
    if (s.moveLeft < 0) return std::string("moves left is negative");
    if (s.score < 0) return std::string("the score is negative");
    for (const rules::Target& t : s.targets)
        if (t.left < 0) return "a target count is negative (" + std::to_string(t.left) + ")";
    // Cells are numbered row by row: with 9 columns, k = 20 is reported as cell (2,2).
    for (int k = 0; k < s.Cells(); ++k) {
        const rules::Cell& c = s.at(k);
        const std::string at =
            "cell (" + std::to_string(k / s.level.columns) + "," + std::to_string(k % s.level.columns) + ")";
        // The range comes first, so that the kind tests below only meet a type between 0 and
        // kLastItemType.
        if (ToInt(c.type) < 0 || ToInt(c.type) > ToInt(kLastItemType)) return at + " holds no kind";
        if (!c.Empty() && !c.Stores()) return at + " holds a piece but cannot";
        if (c.type == ITEM_TYPE::COOKIE_RAMDOM) return at + " holds an undrawn random piece";
        // The colour is compared for cookies and breakers only; a mismatch in another kind is not
        // reported.
        if ((IsCookie(c.type) || IsBreaker(c.type)) && c.color != KindOf(c.type).color)
            return at + " has a colour its kind does not";
    }
    return std::nullopt;
}

// One game on the rules core: the fault, or nothing.
std::optional<std::string> PlayOneCore(const rules::State& level, sim::PLAYER kind, std::uint64_t seed, long& moves,
                                       bool& won, bool& finished, std::vector<std::string>& steps) {
    // Played on a copy, so that the loaded level stays unchanged for the next player and round.
    rules::State s = level;
    rules::Events events;
    rules::Start(s, seed, {}, events);
    // Checked before any swap, so a fault in the starting board is not blamed on the first move.
    if (auto fault = CoreFault(s)) return "at the start: " + *fault;
    auto player = sim::MakePlayer(kind, seed ^ 0x9e3779b97f4a7c15ULL);
    // Points at s itself, so each Choose sees the state as the last swap left it.
    const sim::Seen seen{&s, nullptr};
    int budget = 4 * s.moveLeft + 40;
    std::vector<sim::Swap> refused;
    // With no moves left the loop ends even if the state still counts as playing; such a game
    // comes out as unfinished.
    while (s.Playing() && s.moveLeft > 0 && budget-- > 0) {
        auto swap = player->Choose(seen, refused);
        // Unlike on the play screen there is no timer to wait for, so finding no swap ends the
        // game at once.
        if (!swap) break;
        const auto [r, c, di, dj] = *swap;
        steps.push_back(std::to_string(r) + "," + std::to_string(c) + "," +
                        (di > 0   ? "down"
                         : di < 0 ? "up"
                         : dj > 0 ? "right"
                                  : "left"));
        ++moves;
        if (rules::Swap(s, r, c, di, dj, events))
            refused.clear();
        else
            refused.push_back(*swap);
        if (auto fault = CoreFault(s)) return "after swap " + std::to_string(steps.size()) + ": " + *fault;
    }
    finished = !s.Playing();
    won = s.phase == rules::PHASE::WON;
    return std::nullopt;
}

int RunSoak(const Args& args) {
    std::filesystem::path dir = std::filesystem::path(CRUMBLE_SOURCE_DIR) / "assets" / "levels";
    int games = 1;
    std::uint64_t seed = 1;
    long boundMb = 64;
    sim::RULES rules = sim::kDefaultRules;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        // Handled apart from the other flags because its value is a word, which the number parsing
        // below would turn down.
        if (a == "--rules" && k + 1 < args.size()) {
            auto r = sim::ParseRules(args[++k]);
            if (!r) return UsageError(kSoak);
            rules = *r;
            continue;
        }
        // Stays empty when the value is missing or is not a whole number; the flag then matches no
        // branch below and ends in the usage error. So does a number out of range, such as --games
        // 0. A folder is taken only as the first argument.
        std::optional<long> n;
        if ((a == "--games" || a == "--seed" || a == "--memory-bound") && k + 1 < args.size())
            n = WholeNumber<long>(args[++k]);
        if (a == "--games" && n && *n > 0)
            games = static_cast<int>(*n);
        else if (a == "--seed" && n && *n >= 0)
            seed = static_cast<std::uint64_t>(*n);
        else if (a == "--memory-bound" && n && *n > 0)
            boundMb = *n;
        else if (a.rfind("--", 0) != 0 && k == 0)
            dir = a;
        else
            return UsageError(kSoak);
    }
    std::vector<std::pair<int, std::filesystem::path>> levels;
    std::error_code ec;
    // With the error code, a folder that cannot be opened yields no entries instead of throwing,
    // and ends in the message below.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        // The level number is the file name without its extension: 12.json is level 12, while
        // notes.json is passed over.
        const auto number = WholeNumber<int>(entry.path().stem().string());
        if (entry.path().extension() == ".json" && number && *number > 0) levels.emplace_back(*number, entry.path());
    }
    if (levels.empty()) {
        std::cerr << "crumble-level soak: " << dir.string() << ": no numbered level sources (N.json)\n";
        return 1;
    }
    // Directory order is unspecified. Sorting by number puts 2 before 10 and makes runs over the
    // same files play in the same order.
    std::sort(levels.begin(), levels.end());

    // The runs write saves and settings: into a folder of their own, removed after.
    std::string pattern = (std::filesystem::temp_directory_path() / "crumble-soak-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on pattern holds the real path of the new
    // folder.
    if (!::mkdtemp(pattern.data())) {
        std::cerr << "crumble-level soak: cannot make a temporary data folder\n";
        return 1;
    }
    DataFolder::SetPath(pattern);
    Log::SetEcho(false);
    // A destructor does the removal so that each return below, including those on a fault, leaves
    // no folder behind. The error code keeps a failed removal from throwing.
    struct Cleanup {
        std::string path;
        ~Cleanup() {
            std::error_code e;
            std::filesystem::remove_all(path, e);
        }
    } cleanup{pattern};

    // Kept at the same index as levels, like states below, since the game loop uses one index for
    // all three.
    std::vector<std::string> texts;
    for (const auto& [number, path] : levels) texts.push_back(ReadWholeFile(path));
    // On the core, each level is loaded once, as the play screen would, and its state copied per game.
    std::vector<rules::State> states;
    if (rules == sim::RULES::CORE)
        for (std::size_t l = 0; l < levels.size(); ++l) {
            std::string error;
            // Only the rules state is taken from this run; the player and seed given here do not
            // matter, as every game brings its own.
            auto run = sim::LoadRun(levels[l].second.string(), levels[l].first, sim::PLAYER::GREEDY, seed, 1, error,
                                    sim::RULES::CORE);
            if (!run) {
                std::cerr << "crumble-level soak: " << error << "\n";
                return 1;
            }
            states.push_back(*run->setup.rules);
        }
    Totals totals;
    Memory early{}, thousand{}, start = ReadMemory();
    const auto began = std::chrono::steady_clock::now();
    for (int round = 0; round < games; ++round) {
        for (std::size_t l = 0; l < levels.size(); ++l) {
            for (sim::PLAYER kind : {sim::PLAYER::RANDOM, sim::PLAYER::GREEDY}) {
                // Depends on seed, round and level alone, not on the games played before, so a
                // single game can be replayed by its seed. Seed 1, round 2, level 5 give 1000003 +
                // 15838 + 5 = 1015846. Both players get the same seed.
                const std::uint64_t gameSeed = seed * 1000003ULL + static_cast<std::uint64_t>(round) * 7919ULL +
                                               static_cast<std::uint64_t>(levels[l].first);
                long moves = 0;
                bool won = false, finished = false;
                std::vector<std::string> steps;
                auto fault = rules == sim::RULES::CORE
                                 ? PlayOneCore(states[l], kind, gameSeed, moves, won, finished, steps)
                                 : PlayOne(texts[l], levels[l].first, kind, gameSeed, moves, won, finished, steps);
                ++totals.games;
                totals.moves += moves;
                if (fault) {
                    std::cerr << "crumble-level soak: level " << levels[l].first << ", " << sim::PlayerName(kind)
                              << " player, seed " << gameSeed << ": " << *fault << "\n  replay: crumble-level play "
                              << levels[l].second.string() << " --seed " << gameSeed << " --swap";
                    for (const auto& s : steps) std::cerr << " " << s;
                    // play runs the play screen: on the core the same swaps are the fault's input.
                    std::cerr << (rules == sim::RULES::CORE ? "  (the swaps as the rules core played them)\n" : "\n");
                    return 1;
                }
                totals.won += won;
                totals.lost += finished && !won;
                totals.unfinished += !finished;
                // The baseline is taken after ten games, so that what the first games load and
                // keep does not count as growth.
                if (totals.games == 10) early = ReadMemory();
                if (totals.games == 1000) thousand = ReadMemory();
            }
        }
    }
    const Memory end = ReadMemory();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // With fewer than ten games there is no baseline; taking the end reading makes the growth 0,
    // so the bound cannot fail.
    if (early.rss == 0) early = end;
    // In kB: a leak of a few bytes a game shows over thousands of games only below a megabyte.
    std::printf(
        "soak: %zu levels, %ld games (%ld won, %ld lost, %ld unfinished), %ld swaps in %.0f s; memory (RSS) %ld kB "
        "at start, %ld kB after game 10, ",
        levels.size(), totals.games, totals.won, totals.lost, totals.unfinished, totals.moves, seconds, start.rss,
        early.rss);
    if (thousand.rss) std::printf("%ld kB after game 1000, ", thousand.rss);
    std::printf("%ld kB at the end, peak %ld kB\n", end.rss, end.peak);
    // AddressSanitizer keeps freed memory in quarantine and its own caches, so the resident size
    // grows whatever the game does; the invariants still hold there, the bound does not.
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool kMemoryMeasurable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    // The inner #if stands on its own because a preprocessor without __has_feature could not parse
    // the call, even behind a defined() test in the same condition.
    constexpr bool kMemoryMeasurable = false;
#else
    constexpr bool kMemoryMeasurable = true;
#endif
#else
    constexpr bool kMemoryMeasurable = true;
#endif
    if (!kMemoryMeasurable) {
        std::printf("soak: memory bound not checked under AddressSanitizer\n");
        return 0;
    }
    // The bound is turned from MB into kB: 64 allows 65536 kB, so from 50000 kB an end of 115536
    // kB passes and 115537 kB fails. Shrinking passes, and the peak is printed but not judged.
    if (end.rss - early.rss > boundMb * 1024) {
        std::fprintf(stderr, "crumble-level soak: memory grew by %ld MB after game 10 (bound %ld MB)\n",
                     (end.rss - early.rss) / 1024, boundMb);
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace crumble::leveltool
