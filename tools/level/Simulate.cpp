// `crumble-level simulate`: plays a level many times with a simple greedy player and reports how
// hard it is (win rate, stars, moves and targets left), so levels can be tuned by numbers.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "PlayDriver.h"
#include "core/BoardCheck.h"
#include "goals/LevelEnd.h"
#include "platform/Log.h"

namespace crumble::leveltool {
namespace {

int RunSimulate(const Args& args);

const Command kSimulate{"simulate", "simulate LEVEL.json [--games N] [--seed S] [--json]",
                        "play N games (default 20) with a simple greedy player on the headless backend and "
                        "report the win rate, mean stars, moves and targets left, and timeouts",
                        &RunSimulate};
CRUMBLE_LEVEL_COMMAND(kSimulate);

// What the player can see of one cell: enough to judge a swap without playing it.
struct Cell {
    bool exists = false;
    ITEM_TYPE type = ITEM_TYPE::NONE;
    int color = 0;     // 0 when the piece does not match by colour
    int ownColor = 0;  // the piece's colour even when it does not match (rock candy)
    bool movable = false;
    bool caged = false;
    bool waffle = false;
};

struct Targets {
    std::array<int, 7> cookieLeft{};  // by colour
    bool waffle = false, cage = false, marshmallow = false, chocolate = false, rockCandy = false;
    bool gingerbread = false, collectible = false, breakers = false, rainbow = false;
};

Targets ReadTargets(const Board& board, const LevelLoader& loader) {
    Targets t;
    const std::array<std::pair<TARGET_TYPE, int>, 4> types = {
        std::pair{loader.target1Type, loader.target1Color}, std::pair{loader.target2Type, loader.target2Color},
        std::pair{loader.target3Type, loader.target3Color}, std::pair{loader.target4Type, loader.target4Color}};
    const std::array<int, 4> left = {board.target1Left, board.target2Left, board.target3Left, board.target4Left};
    for (std::size_t k = 0; k < 4; ++k) {
        if (left[k] <= 0) continue;
        switch (types[k].first) {
            case TARGET_TYPE::COOKIE:
                if (types[k].second >= 1 && types[k].second <= 6)
                    t.cookieLeft[static_cast<std::size_t>(types[k].second)] += left[k];
                break;
            case TARGET_TYPE::WAFFLE:
                t.waffle = true;
                break;
            case TARGET_TYPE::CAGE:
                t.cage = true;
                break;
            case TARGET_TYPE::MARSHMALLOW:
                t.marshmallow = true;
                break;
            case TARGET_TYPE::CHOCOLATE:
                t.chocolate = true;
                break;
            case TARGET_TYPE::ROCK_CANDY:
                t.rockCandy = true;
                break;
            case TARGET_TYPE::GINGERBREAD:
                t.gingerbread = true;
                break;
            case TARGET_TYPE::COLLECTIBLE:
                t.collectible = true;
                break;
            case TARGET_TYPE::COLUMN_ROW_BREAKER:
            case TARGET_TYPE::BOMB_BREAKER:
            case TARGET_TYPE::X_BREAKER:
                t.breakers = true;
                break;
            case TARGET_TYPE::RAINBOW:
                t.rainbow = true;
                break;
            default:
                break;
        }
    }
    return t;
}

class Player {
public:
    Player(play::PlaySession& session, std::uint64_t seed) : s_(session), rng_(seed) {}

    // The swap the player makes now, or none when no swap looks like it makes anything.
    std::optional<std::array<int, 4>> Choose() {
        Snapshot();
        const Targets targets = ReadTargets(*s_.board, *s_.loader);
        std::uniform_real_distribution<double> tie(0.0, 1.0);
        std::optional<std::array<int, 4>> best;
        double bestValue = 0;
        for (const auto& swap : s_.CandidateSwaps()) {
            const double value = Value(swap, targets);
            if (value <= 0) continue;
            const double withTie = value + tie(rng_);
            if (!best || withTie > bestValue) {
                best = swap;
                bestValue = withTie;
            }
        }
        return best;
    }

private:
    Cell& At(int i, int j) { return grid_[static_cast<std::size_t>(i * cols_ + j)]; }
    bool Inside(int i, int j) const { return i >= 0 && j >= 0 && i < rows_ && j < cols_; }
    int ColorAt(int i, int j) { return Inside(i, j) && At(i, j).exists ? At(i, j).color : 0; }

    void Snapshot() {
        rows_ = s_.loader->row;
        cols_ = s_.loader->column;
        grid_.assign(static_cast<std::size_t>(rows_ * cols_), Cell{});
        for (int i = 0; i < rows_; ++i)
            for (int j = 0; j < cols_; ++j) {
                Node* n = s_.board->GetNode(i, j);
                if (!n) continue;
                Cell& c = At(i, j);
                c.exists = true;
                c.waffle = n->waffle.get() != nullptr;
                c.caged = n->cage.get() != nullptr;
                if (Item* item = n->item.get()) {
                    c.type = item->type;
                    c.color = item->Matchable() ? item->color : 0;
                    c.ownColor = item->color;
                    c.movable = item->Movable();
                }
            }
    }

    // Cells of the runs through (i, j) after the swap (the grid holds the swapped colours).
    void Runs(int i, int j, std::vector<std::pair<int, int>>& cells, int& horizontal, int& vertical) {
        const int color = ColorAt(i, j);
        horizontal = vertical = 0;
        if (color == 0) return;
        int left = j, right = j, up = i, down = i;
        while (ColorAt(i, left - 1) == color) --left;
        while (ColorAt(i, right + 1) == color) ++right;
        while (ColorAt(up - 1, j) == color) --up;
        while (ColorAt(down + 1, j) == color) ++down;
        horizontal = right - left + 1;
        vertical = down - up + 1;
        if (horizontal >= 3)
            for (int c = left; c <= right; ++c) cells.emplace_back(i, c);
        if (vertical >= 3)
            for (int r = up; r <= down; ++r) cells.emplace_back(r, j);
    }

    // Exchanges the pieces of two cells; waffles and cages belong to the cell and stay.
    void SwapPieces(int i1, int j1, int i2, int j2) {
        Cell& a = At(i1, j1);
        Cell& b = At(i2, j2);
        std::swap(a.type, b.type);
        std::swap(a.color, b.color);
        std::swap(a.ownColor, b.ownColor);
        std::swap(a.movable, b.movable);
    }

    // How much the player likes a swap: 0 for one that makes nothing.
    double Value(const std::array<int, 4>& swap, const Targets& targets) {
        const int i1 = swap[0], j1 = swap[1], i2 = swap[0] + swap[2], j2 = swap[1] + swap[3];
        const ITEM_TYPE a = At(i1, j1).type, b = At(i2, j2).type;
        const bool specialA = IsBreaker(a) || a == ITEM_TYPE::COOKIE_RAINBOW;
        const bool specialB = IsBreaker(b) || b == ITEM_TYPE::COOKIE_RAINBOW;
        double value = 0;
        // Special pieces swapped together, or a rainbow swapped with anything it takes, fire at once.
        if (specialA && specialB)
            value += 120;
        else if ((a == ITEM_TYPE::COOKIE_RAINBOW && Matchable(b)) || (b == ITEM_TYPE::COOKIE_RAINBOW && Matchable(a)))
            value += 90;
        SwapPieces(i1, j1, i2, j2);
        std::vector<std::pair<int, int>> cells;
        for (auto [i, j] : {std::pair{i1, j1}, std::pair{i2, j2}}) {
            int h = 0, v = 0;
            const std::size_t before = cells.size();
            Runs(i, j, cells, h, v);
            if (cells.size() == before) continue;
            value += 10;
            const int longest = std::max(h, v);
            if (longest >= 5)
                value += 70;  // a rainbow
            else if (h >= 3 && v >= 3)
                value += 45;  // a bomb
            else if (longest == 4)
                value += 30;  // a striped breaker
            if (IsBreaker(At(i, j).type)) value += 25;
        }
        std::sort(cells.begin(), cells.end());
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        if (!cells.empty()) value += TargetValue(cells, targets);
        SwapPieces(i1, j1, i2, j2);
        // Lower swaps shake more of the board loose.
        if (value > 0) value += 2.0 * std::max(i1, i2) / std::max(1, rows_);
        return value;
    }

    double TargetValue(const std::vector<std::pair<int, int>>& cells, const Targets& t) {
        double value = 0;
        for (auto [i, j] : cells) {
            const Cell& c = At(i, j);
            if (c.color >= 1 && c.color <= 6 && t.cookieLeft[static_cast<std::size_t>(c.color)] > 0) value += 4;
            if (t.waffle && c.waffle) value += 6;
            if (t.cage && c.caged) value += 6;
            if (t.gingerbread && IsGingerbread(c.type)) value += 10;
            if (IsBreaker(c.type) && t.breakers) value += 6;
            for (auto [di, dj] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
                if (!Inside(i + di, j + dj)) continue;
                const Cell& near = At(i + di, j + dj);
                const ITEM_TYPE n = near.type;
                if (IsMarshmallow(n)) value += t.marshmallow ? 5 : 1;
                if (IsChocolate(n)) value += t.chocolate ? 5 : 2;
                // Rock candy breaks only beside a destroyed cookie of its own colour.
                if (IsRockCandy(n) && near.ownColor == c.color) value += t.rockCandy ? 8 : 2;
            }
            // Clearing under a collectible brings it down towards an exit.
            if (t.collectible)
                for (int r = i - 1; r >= 0; --r)
                    if (IsCollectible(At(r, j).type)) {
                        value += 6;
                        break;
                    }
        }
        return value;
    }

    play::PlaySession& s_;
    std::mt19937_64 rng_;
    int rows_ = 0, cols_ = 0;
    std::vector<Cell> grid_;
};

struct Game {
    bool won = false, timedOut = false, stuck = false;
    std::vector<std::string> faults;  // the board came apart: the first move that showed it
    int stars = 0, movesLeft = 0, targetsLeft = 0, score = 0, movesPlayed = 0;
};

// The bonus play fires every piece the moves left make, cascade after cascade: it may run long.
constexpr double kBonusLimit = 600;

bool Finished(const Board& board) { return board.state == GAME_STATE::OPENING_POPUP; }

Game PlayOne(const std::string& json, const std::string& path, std::uint64_t seed) {
    Game game;
    play::PlaySession session(json, seed, path);
    Board& board = *session.board;
    if (!session.WaitReady()) {
        game.timedOut = true;
        return game;
    }
    Player player(session, seed ^ 0x9e3779b97f4a7c15ULL);
    // Every accepted swap costs a move; the budget bounds the refused ones and the waits for a reshuffle.
    int budget = 4 * board.moveLeft + 40;
    int idleWaits = 0;
    while (!Finished(board) && budget-- > 0) {
        // Out of moves yet waiting for a swap: the level failed to end (counted as stuck).
        if (board.moveLeft <= 0 && session.Ready()) break;
        auto swap = player.Choose();
        if (!swap) {
            // Nothing to swap: the board reshuffles itself once its hint timer runs out.
            if (++idleWaits > 8) {
                game.stuck = true;
                break;
            }
            session.engine->RunFor(8.0);
            if (!session.engine->RunUntil([&] { return Finished(board) || session.Ready(); },
                                          play::PlaySession::kRestLimit)) {
                game.timedOut = true;
                break;
            }
            continue;
        }
        const play::MoveResult move = session.Swap((*swap)[0], (*swap)[1], (*swap)[2], (*swap)[3]);
        if (move.timedOut) {
            game.timedOut = true;
            break;
        }
        if (move.accepted) ++game.movesPlayed;
        // A board whose items and nodes disagree cannot be played on: a fault of the game to report.
        if (auto faults = CheckBoardConsistency(board); !faults.empty()) {
            game.faults = std::move(faults);
            game.faults.insert(game.faults.begin(), "after move " + std::to_string(game.movesPlayed));
            break;
        }
        // A won level plays its bonus to the end before the result is read.
        if (!session.engine->RunUntil([&] { return !goals::PreWinRunning(board) && session.AtRest(); }, kBonusLimit)) {
            game.timedOut = true;
            break;
        }
    }
    if (!Finished(board) && !game.timedOut && game.faults.empty()) game.stuck = true;
    game.won = Finished(board) && board.IsLevelCompleted();
    game.stars = game.won ? board.star : 0;
    game.movesLeft = game.won ? std::max(0, session.loader->moves - game.movesPlayed) : 0;
    game.score = board.score;
    game.targetsLeft = std::max(0, board.target1Left) + std::max(0, board.target2Left) +
                       std::max(0, board.target3Left) + std::max(0, board.target4Left);
    return game;
}

double Percentile(std::vector<int> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double at = p * static_cast<double>(values.size() - 1);
    const auto lo = static_cast<std::size_t>(std::floor(at));
    const auto hi = static_cast<std::size_t>(std::ceil(at));
    return values[lo] + (at - static_cast<double>(lo)) * (values[hi] - values[lo]);
}

int RunSimulate(const Args& args) {
    std::string path;
    int games = 20;
    std::uint64_t seed = 1;
    bool json = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        try {
            if (a == "--json")
                json = true;
            else if (a == "--games" && k + 1 < args.size())
                games = std::stoi(args[++k]);
            else if (a == "--seed" && k + 1 < args.size())
                seed = std::stoull(args[++k]);
            else if (path.empty() && a.rfind("--", 0) != 0)
                path = a;
            else
                return UsageError(kSimulate);
        } catch (...) {
            return UsageError(kSimulate);
        }
    }
    if (path.empty() || games < 1) return UsageError(kSimulate);
    auto file = ReadLevelFile(path);
    if (!file) {
        std::cerr << "crumble-level simulate: " << path << ": " << file.error() << "\n";
        return 1;
    }
    Log::SetEcho(false);
    {
        play::PlaySession probe(file->text, seed, path);
        if (!probe.loaded) {
            std::cerr << "crumble-level simulate: " << path << ": " << probe.loader->lastError << "\n";
            return 1;
        }
    }

    int wins = 0, timeouts = 0, stuck = 0, inconsistent = 0, starSum = 0, movesLeftSum = 0, targetsLeftSum = 0;
    std::array<int, 4> starCounts{};
    std::vector<int> winScores, scores;
    for (int g = 0; g < games; ++g) {
        const Game game = PlayOne(file->text, path, seed + static_cast<std::uint64_t>(g) * 7919);
        wins += game.won;
        timeouts += game.timedOut;
        stuck += game.stuck;
        if (!game.faults.empty()) {
            ++inconsistent;
            std::cerr << "crumble-level simulate: game seed " << seed + static_cast<std::uint64_t>(g) * 7919
                      << ": board inconsistent " << game.faults[0] << ":\n";
            for (std::size_t k = 1; k < game.faults.size(); ++k) std::cerr << "  " << game.faults[k] << "\n";
        }
        starSum += game.stars;
        starCounts[static_cast<std::size_t>(std::clamp(game.stars, 0, 3))] += game.won;
        scores.push_back(game.score);
        if (game.won) {
            movesLeftSum += game.movesLeft;
            winScores.push_back(game.score);
        } else {
            targetsLeftSum += game.targetsLeft;
        }
    }
    const int losses = games - wins;
    const double winRate = static_cast<double>(wins) / games;
    const double meanStars = static_cast<double>(starSum) / games;
    const double meanMovesLeft = wins ? static_cast<double>(movesLeftSum) / wins : 0.0;
    const double meanTargetsLeft = losses ? static_cast<double>(targetsLeftSum) / losses : 0.0;
    if (json) {
        nlohmann::ordered_json out;
        out["level"] = path;
        out["games"] = games;
        out["seed"] = seed;
        out["wins"] = wins;
        out["winRate"] = winRate;
        out["meanStars"] = meanStars;
        out["stars"] = starCounts;
        out["meanMovesLeft"] = meanMovesLeft;
        out["meanTargetsLeft"] = meanTargetsLeft;
        out["timeouts"] = timeouts;
        out["stuck"] = stuck;
        out["inconsistent"] = inconsistent;
        out["medianScore"] = Percentile(scores, 0.5);
        out["winScoreP10"] = Percentile(winScores, 0.1);
        out["winScoreP50"] = Percentile(winScores, 0.5);
        out["winScoreP90"] = Percentile(winScores, 0.9);
        std::cout << out.dump() << "\n";
    } else {
        std::printf("%s: %d games (seed %llu)\n", path.c_str(), games, static_cast<unsigned long long>(seed));
        std::printf("  won %d (%.0f %%), mean stars %.2f (wins by stars 0/1/2/3: %d %d %d %d)\n", wins, 100.0 * winRate,
                    meanStars, starCounts[0], starCounts[1], starCounts[2], starCounts[3]);
        std::printf("  mean moves left on a win %.1f, mean targets left on a loss %.1f\n", meanMovesLeft,
                    meanTargetsLeft);
        std::printf("  timeouts %d, stuck %d, inconsistent boards %d\n", timeouts, stuck, inconsistent);
        std::printf("  winning scores p10 %.0f, p50 %.0f, p90 %.0f\n", Percentile(winScores, 0.1),
                    Percentile(winScores, 0.5), Percentile(winScores, 0.9));
    }
    return timeouts > 0 ? 3 : 0;
}

}  // namespace
}  // namespace crumble::leveltool
