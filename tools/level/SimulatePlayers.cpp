// The simulated players. Greedy judges a swap by its own runs with hand weights; random takes any
// swap that greedy would make; lookahead resolves each swap (on a copy of the rules core's state,
// or on the model of the engine's board) and scores it for the level's targets.
#include "SimulatePlayers.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "SimulateRun.h"
#include "core/BoardRules.h"
#include "level/RulesLevel.h"
#include "rules/Rules.h"

namespace crumble::leveltool::sim {
namespace {

// Chooses moves for simulated games in three ways behind one interface, with MakePlayer picking
// the kind. Each player takes the session's candidate swaps, drops the refused ones and works on
// its own picture of the board, which is rebuilt at the start of every call. Greedy scores the
// runs a swap makes at once; random draws evenly from the swaps greedy scores above zero;
// lookahead resolves swaps and booster touches on the board model and weighs the gain against what
// the targets still need. An empty result means the player sees no swap worth making.
bool Contains(const std::vector<Swap>& swaps, const Swap& swap) {
    return std::find(swaps.begin(), swaps.end(), swap) != swaps.end();
}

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

// One target slot: what it asks for and how much of it is still wanted.
struct TargetLeft {
    TARGET_TYPE type = TARGET_TYPE::NONE;
    int color = 0;
    int left = 0;
};

std::array<TargetLeft, 4> TargetsOf(const Seen& seen) {
    std::array<TargetLeft, 4> out{};
    if (seen.state) {
        for (std::size_t k = 0; k < 4; ++k)
            out[k] = {seen.state->targets[k].type, seen.state->targets[k].color, seen.state->targets[k].left};
        return out;
    }
    const Board& board = *seen.session->board;
    const LevelLoader& loader = *seen.session->loader;
    out[0] = {loader.target1Type, loader.target1Color, board.target1Left};
    out[1] = {loader.target2Type, loader.target2Color, board.target2Left};
    out[2] = {loader.target3Type, loader.target3Color, board.target3Left};
    out[3] = {loader.target4Type, loader.target4Color, board.target4Left};
    return out;
}

struct Targets {
    std::array<int, 7> cookieLeft{};  // by colour
    bool waffle = false, cage = false, marshmallow = false, chocolate = false, rockCandy = false;
    bool gingerbread = false, collectible = false, breakers = false, rainbow = false;
    // Target types the player has no rule of its own for (a new obstacle's): wanted or not.
    std::array<bool, kTargetKinds.size()> other{};
};

Targets ReadTargets(const Seen& seen) {
    Targets t;
    for (const TargetLeft& slot : TargetsOf(seen)) {
        if (slot.left <= 0) continue;
        switch (slot.type) {
            case TARGET_TYPE::COOKIE:
                if (slot.color >= 1 && slot.color <= 6) t.cookieLeft[static_cast<std::size_t>(slot.color)] += slot.left;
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
                if (slot.type != TARGET_TYPE::SCORE && ToInt(slot.type) > 0 && slot.type <= kLastTargetType)
                    t.other[static_cast<std::size_t>(slot.type)] = true;
                break;
        }
    }
    return t;
}

class GreedyPlayer : public Player {
public:
    explicit GreedyPlayer(std::uint64_t seed) : rng_(seed) {}

    std::optional<Swap> Choose(const Seen& seen, const std::vector<Swap>& refused) override {
        Snapshot(seen);
        const Targets targets = ReadTargets(seen);
        std::uniform_real_distribution<double> tie(0.0, 1.0);
        std::optional<std::array<int, 4>> best;
        double bestValue = 0;
        for (const auto& swap : seen.CandidateSwaps()) {
            if (Contains(refused, swap)) continue;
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

    // Choose on the rules core's state without building lists: the same swap, drawing the same tie
    // numbers, as Choose; what a search plays its rollouts with, game after game on one buffer.
    std::optional<Swap> ChooseOn(const rules::State& s, const Swap* refused, int refusedCount) {
        Snapshot(Seen{&s, nullptr});
        const Targets targets = ReadTargets(Seen{&s, nullptr});
        std::uniform_real_distribution<double> tie(0.0, 1.0);
        std::optional<Swap> best;
        double bestValue = 0;
        for (int i = 0; i < s.level.rows; ++i)
            for (int j = 0; j < s.level.columns; ++j) {
                if (!s.at(s.Index(i, j)).Movable()) continue;
                for (auto [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
                    if (!s.Inside(i + di, j + dj) || !s.at(s.Index(i + di, j + dj)).Movable()) continue;
                    const Swap swap{i, j, di, dj};
                    if (std::find(refused, refused + refusedCount, swap) != refused + refusedCount) continue;
                    const double value = Value(swap, targets);
                    if (value <= 0) continue;
                    const double withTie = value + tie(rng_);
                    if (!best || withTie > bestValue) {
                        best = swap;
                        bestValue = withTie;
                    }
                }
            }
        return best;
    }

    // Every swap this player sees making something.
    std::vector<Swap> Making(const Seen& seen, const std::vector<Swap>& refused) {
        Snapshot(seen);
        const Targets targets = ReadTargets(seen);
        std::vector<Swap> out;
        for (const auto& swap : seen.CandidateSwaps())
            if (!Contains(refused, swap) && Value(swap, targets) > 0) out.push_back(swap);
        return out;
    }

private:
    Cell& At(int i, int j) { return grid_[static_cast<std::size_t>(i * cols_ + j)]; }
    bool Inside(int i, int j) const { return i >= 0 && j >= 0 && i < rows_ && j < cols_; }
    int ColorAt(int i, int j) { return Inside(i, j) && At(i, j).exists ? At(i, j).color : 0; }

    void Snapshot(const Seen& seen) {
        if (seen.state) {
            const rules::State& st = *seen.state;
            rows_ = st.level.rows;
            cols_ = st.level.columns;
            grid_.assign(static_cast<std::size_t>(rows_ * cols_), Cell{});
            for (int k = 0; k < rows_ * cols_; ++k) {
                const rules::Cell& from = st.at(k);
                if (from.tile == TILE_TYPE::NONE) continue;
                Cell& c = grid_[static_cast<std::size_t>(k)];
                c.exists = true;
                c.waffle = from.waffle != WAFFLE_TYPE::NONE;
                c.caged = from.cage;
                if (!from.Empty()) {
                    c.type = from.type;
                    c.color = Matchable(from.type) ? from.color : 0;
                    c.ownColor = from.color;
                    c.movable = from.Movable();
                }
            }
            return;
        }
        s_ = seen.session;
        rows_ = s_->loader->row;
        cols_ = s_->loader->column;
        grid_.assign(static_cast<std::size_t>(rows_ * cols_), Cell{});
        for (int i = 0; i < rows_; ++i)
            for (int j = 0; j < cols_; ++j) {
                Node* n = s_->board->GetNode(i, j);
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
        // Needed for more than speed: ColorAt gives 0 outside the board, so with colour 0 the
        // loops below would never stop at an edge.
        if (color == 0) return;
        int left = j, right = j, up = i, down = i;
        while (ColorAt(i, left - 1) == color) --left;
        while (ColorAt(i, right + 1) == color) ++right;
        while (ColorAt(up - 1, j) == color) --up;
        while (ColorAt(down + 1, j) == color) ++down;
        // Both lengths include the cell itself: columns 2 to 5 give 4, and a piece alone gives 1.
        // Only lengths of 3 or more add cells.
        horizontal = right - left + 1;
        vertical = down - up + 1;
        if (horizontal >= 3)
            for (int c = left; c <= right; ++c) cells.emplace_back(i, c);
        if (vertical >= 3)
            for (int r = up; r <= down; ++r) cells.emplace_back(r, j);
    }

    // Exchanges the pieces of two cells; waffles and cages belong to the cell and stay.
    void SwapPieces(int i1, int j1, int i2, int j2) {
        // Applying it twice with the same cells restores the grid, which is how Value undoes its
        // trial.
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
        std::vector<std::pair<int, int>>& cells = cells_;
        cells.clear();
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
                // An obstacle of a target with no rule above, hurt by this clearing beside it.
                const ItemKind& nearKind = KindOf(n);
                if (t.other[static_cast<std::size_t>(TargetKindOf(nearKind.target).type)] &&
                    (nearKind.hurtBy == HURT_BY::BESIDE ||
                     (nearKind.hurtBy == HURT_BY::OWN_COLOR_BESIDE && near.ownColor == c.color)))
                    value += 5;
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

    play::PlaySession* s_ = nullptr;
    std::mt19937_64 rng_;
    int rows_ = 0, cols_ = 0;
    std::vector<Cell> grid_;
    std::vector<std::pair<int, int>> cells_;  // the runs of the swap being judged (kept between calls)
};

// Any swap the greedy player would consider, picked uniformly: the floor a designer compares with.
class RandomPlayer : public Player {
public:
    explicit RandomPlayer(std::uint64_t seed) : rng_(seed), judge_(seed) {}
    std::optional<Swap> Choose(const Seen& seen, const std::vector<Swap>& refused) override {
        std::vector<Swap> matching;
        for (const Swap& swap : judge_.Making(seen, refused)) matching.push_back(swap);
        if (matching.empty()) return std::nullopt;
        std::uniform_int_distribution<std::size_t> pick(0, matching.size() - 1);
        return matching[pick(rng_)];
    }

private:
    std::mt19937_64 rng_;
    GreedyPlayer judge_;
};

// What the level still asks for, by kind.
struct Wanted {
    std::array<int, 7> cookies{};
    int waffle = 0, cage = 0, marshmallow = 0, chocolate = 0, rockCandy = 0, gingerbread = 0, collectible = 0;
    int lines = 0, bombs = 0, xs = 0, rainbows = 0;
    int other = 0;  // target types with no rule of their own (a new obstacle's)
    int total = 0;
};

Wanted ReadWanted(const Seen& seen) {
    Wanted w;
    for (const TargetLeft& slot : TargetsOf(seen)) {
        const int n = std::max(0, slot.left);
        if (n == 0) continue;
        w.total += n;
        switch (slot.type) {
            case TARGET_TYPE::COOKIE:
                if (slot.color >= 1 && slot.color <= 6) w.cookies[static_cast<std::size_t>(slot.color)] += n;
                break;
            case TARGET_TYPE::WAFFLE:
                w.waffle += n;
                break;
            case TARGET_TYPE::CAGE:
                w.cage += n;
                break;
            case TARGET_TYPE::MARSHMALLOW:
                w.marshmallow += n;
                break;
            case TARGET_TYPE::CHOCOLATE:
                w.chocolate += n;
                break;
            case TARGET_TYPE::ROCK_CANDY:
                w.rockCandy += n;
                break;
            case TARGET_TYPE::GINGERBREAD:
                w.gingerbread += n;
                break;
            case TARGET_TYPE::COLLECTIBLE:
                w.collectible += n;
                break;
            case TARGET_TYPE::COLUMN_ROW_BREAKER:
                w.lines += n;
                break;
            case TARGET_TYPE::BOMB_BREAKER:
                w.bombs += n;
                break;
            case TARGET_TYPE::X_BREAKER:
                w.xs += n;
                break;
            case TARGET_TYPE::RAINBOW:
                w.rainbows += n;
                break;
            case TARGET_TYPE::SCORE:
            case TARGET_TYPE::NONE:
                w.total -= n;  // a score target never counts down
                break;
            default:
                w.other += n;
                break;
        }
    }
    return w;
}

// What one input gained, counted as the targets count it.
struct Gain {
    bool valid = false;            // the input was played (a refused swap gains nothing)
    std::array<int, 7> cookies{};  // by colour, for the cookie targets
    int waffles = 0, cages = 0, marshmallows = 0, chocolateHits = 0, chocolates = 0, rockCandies = 0;
    int gingerbread = 0, collectibles = 0;
    int lines = 0, bombs = 0, xs = 0, rainbows = 0;  // special pieces made (or counted by a target)
    int cleared = 0, passes = 0;
    int collectibleDrop = 0;  // rows the collectibles came down
    int other = 0;            // counted by target types with no rule of their own
};

// What one input did on a copy of the rules core's state, counted as the model counts it: the
// targets' progress slot by slot, the specials made, what was cleared and how the collectibles came
// down.
Gain CoreGain(const rules::State& before, const rules::State& after, const rules::Events& events) {
    Gain g;
    g.valid = true;
    for (std::size_t k = 0; k < before.targets.size(); ++k) {
        const rules::Target& t = before.targets[k];
        const int gained = std::max(0, t.left) - std::max(0, after.targets[k].left);
        if (gained <= 0) continue;
        switch (t.type) {
            case TARGET_TYPE::COOKIE:
                if (t.color >= 1 && t.color <= 6) g.cookies[static_cast<std::size_t>(t.color)] += gained;
                break;
            case TARGET_TYPE::WAFFLE:
                g.waffles += gained;
                break;
            case TARGET_TYPE::CAGE:
                g.cages += gained;
                break;
            case TARGET_TYPE::MARSHMALLOW:
                g.marshmallows += gained;
                break;
            case TARGET_TYPE::CHOCOLATE:
                g.chocolates += gained;
                break;
            case TARGET_TYPE::ROCK_CANDY:
                g.rockCandies += gained;
                break;
            case TARGET_TYPE::GINGERBREAD:
                g.gingerbread += gained;
                break;
            case TARGET_TYPE::COLLECTIBLE:
                g.collectibles += gained;
                break;
            case TARGET_TYPE::COLUMN_ROW_BREAKER:
                g.lines += gained;
                break;
            case TARGET_TYPE::BOMB_BREAKER:
                g.bombs += gained;
                break;
            case TARGET_TYPE::X_BREAKER:
                g.xs += gained;
                break;
            case TARGET_TYPE::RAINBOW:
                g.rainbows += gained;
                break;
            case TARGET_TYPE::SCORE:
            case TARGET_TYPE::NONE:
                break;
            default:
                g.other += gained;
                break;
        }
    }
    int lines = 0, bombs = 0, xs = 0, rainbows = 0;
    const int columns = std::max(1, before.level.columns);
    for (const rules::Event& e : events) {
        switch (e.type) {
            case rules::EVENT::DESTROYED:
                g.cleared += 1;
                if (IsChocolate(e.kind)) g.chocolateHits += 1;
                break;
            case rules::EVENT::CREATED:
            case rules::EVENT::CHANGED:
                if (e.why == rules::WHY::LAYER) g.chocolateHits += 1;
                if (e.why == rules::WHY::MARK && e.kind == ITEM_TYPE::COOKIE_RAINBOW) rainbows += 1;
                break;
            case rules::EVENT::MARKED:
                if (e.kind == ITEM_TYPE::COOKIE_RAINBOW)
                    rainbows += 1;
                else if (IsBombBreaker(e.kind))
                    bombs += 1;
                else if (IsXBreaker(e.kind))
                    xs += 1;
                else if (IsBreaker(e.kind))
                    lines += 1;
                break;
            case rules::EVENT::CASCADE:
                g.passes += 1;
                break;
            case rules::EVENT::MOVED:
                if (IsCollectible(e.kind) && e.cell >= 0 && e.other >= 0)
                    g.collectibleDrop += e.other / columns - e.cell / columns;
                break;
            default:
                break;
        }
    }
    g.passes += 1;
    g.lines = std::max(g.lines, lines);
    g.bombs = std::max(g.bombs, bombs);
    g.xs = std::max(g.xs, xs);
    g.rainbows = std::max(g.rainbows, rainbows);
    return g;
}

// The rules core's state of the engine's live board at rest: the level as loaded, with the pieces,
// layers, targets, moves and score as they stand now.
void ReadBoard(const play::PlaySession& session, rules::State& s) {
    const Board& board = *session.board;
    const LevelLoader& loader = *session.loader;
    s = RulesStateFor(loader, loader.level, RulesConfigFrom(*session.config));
    CopyBoardInto(board, s);
}

// Resolves every swap and takes the one whose outcome does most for the targets. Each swap plays
// on a copy of the rules core's state (the engine's live board read into one first): the real
// rules, with refills drawn from the player's own stream, as a player cannot know what falls next.
class LookaheadPlayer : public Player {
public:
    explicit LookaheadPlayer(std::uint64_t seed) : rng_(seed) {}
    std::optional<Swap> Choose(const Seen& given, const std::vector<Swap>& refused) override {
        const Seen seen = Look(given);
        rows_ = seen.state->level.rows;
        const Wanted wanted = ReadWanted(seen);
        std::uniform_real_distribution<double> tie(0.0, 0.01);
        std::optional<Swap> best;
        double bestValue = 0;
        for (const Swap& swap : seen.CandidateSwaps()) {
            if (Contains(refused, swap)) continue;
            const Gain gain = Try(seen, swap);
            if (!gain.valid) continue;
            const double value = Value(gain, wanted, std::max(swap[0], swap[0] + swap[2])) + tie(rng_);
            if (!best || value > bestValue) {
                best = swap;
                bestValue = value;
            }
        }
        return best;
    }

    // A booster is worth its stock when it wins the level at once, or on the last move when it
    // gains more than any swap.
    BoosterUse ChooseBooster(const Seen& given, const std::array<int, 4>& stock) override {
        const Seen seen = Look(given);
        rows_ = seen.state->level.rows;
        const int columns = seen.state->level.columns;
        const Wanted wanted = ReadWanted(seen);
        if (wanted.total <= 0) return {};
        double bestSwap = 0;
        if (seen.MovesLeft() <= 1)
            for (const Swap& swap : seen.CandidateSwaps())
                if (const Gain g = Try(seen, swap); g.valid) bestSwap = std::max(bestSwap, Value(g, wanted, 0));
        BoosterUse best;
        double bestValue = 0;
        for (BOOST kind : {BOOST::SINGLE, BOOST::ROW, BOOST::COLUMN}) {
            if (stock[static_cast<std::size_t>(kind)] <= 0) continue;
            for (int i = 0; i < rows_; ++i)
                for (int j = 0; j < columns; ++j) {
                    const Gain g = Touch(seen, kind, i, j);
                    if (!g.valid) continue;
                    const double value = Value(g, wanted, 0);
                    if (value > bestValue) {
                        bestValue = value;
                        best = {kind, i, j};
                    }
                }
        }
        const bool wins = bestValue >= 10000;
        const bool lastMove = seen.MovesLeft() <= 1 && bestValue > bestSwap + 5;
        return wins || lastMove ? best : BoosterUse{};
    }

    // The one-ply value of each swap on the state (a swap the rules refuse: below every other), all
    // tried on one stream of refills: the search player's first guess at which swaps are worth
    // playing out.
    void Judge(const rules::State& s, const std::vector<Swap>& swaps, std::vector<double>& values) {
        const Seen seen = Look(Seen{&s, nullptr});
        rows_ = s.level.rows;
        const Wanted wanted = ReadWanted(seen);
        values.clear();
        for (const Swap& swap : swaps) {
            const Gain gain = Try(seen, swap);
            values.push_back(gain.valid ? Value(gain, wanted, std::max(swap[0], swap[0] + swap[2])) : -1);
        }
    }

private:
    // The state to try moves on (the live board read into one), and one stream of refills for
    // every try of this turn, so the swaps are compared on the same luck.
    Seen Look(const Seen& given) {
        guess_ = rules::Rng::Seeded(rng_());
        if (given.state) return given;
        ReadBoard(*given.session, board_);
        return Seen{&board_, nullptr};
    }

    Gain Try(const Seen& seen, const Swap& swap) {
        copy_ = *seen.state;
        copy_.rng = guess_;
        if (!rules::Swap(copy_, swap[0], swap[1], swap[2], swap[3], events_)) return {};
        return CoreGain(*seen.state, copy_, events_);
    }

    Gain Touch(const Seen& seen, BOOST kind, int i, int j) {
        const rules::Cell& c = seen.state->at(seen.state->Index(i, j));
        if (c.Empty() || IsCollectible(c.type)) return {};
        copy_ = *seen.state;
        copy_.rng = guess_;
        const BOOSTER_TYPE type = kind == BOOST::SINGLE ? BOOSTER_TYPE::SINGLE_BREAKER
                                  : kind == BOOST::ROW  ? BOOSTER_TYPE::ROW_BREAKER
                                                        : BOOSTER_TYPE::COLUMN_BREAKER;
        if (!rules::UseBooster(copy_, type, i, j, events_)) return {};
        return CoreGain(*seen.state, copy_, events_);
    }

private:
    double Value(const Gain& g, const Wanted& w, int lowestRow) const {
        auto part = [](int gained, int wanted) { return static_cast<double>(std::min(gained, wanted)); };
        double done = 0;
        for (std::size_t c = 1; c <= 6; ++c) done += part(g.cookies[c], w.cookies[c]);
        done += part(g.waffles, w.waffle) + part(g.cages, w.cage) + part(g.marshmallows, w.marshmallow);
        done += part(g.chocolates, w.chocolate) + part(g.rockCandies, w.rockCandy);
        done += part(g.gingerbread, w.gingerbread) + part(g.collectibles, w.collectible);
        done += part(g.lines, w.lines) + part(g.bombs, w.bombs) + part(g.xs, w.xs) + part(g.rainbows, w.rainbows);
        done += part(g.other, w.other);
        double value = 0;
        // A swap that finishes the level beats everything; otherwise progress, weighted by how rare
        // each kind of progress is.
        if (w.total > 0 && done >= w.total) value += 10000;
        for (std::size_t c = 1; c <= 6; ++c) value += 3 * part(g.cookies[c], w.cookies[c]);
        value += 8 * part(g.waffles, w.waffle) + 8 * part(g.cages, w.cage) + 8 * part(g.marshmallows, w.marshmallow);
        value += 8 * part(g.chocolates, w.chocolate) + (w.chocolate ? 3 * g.chocolateHits : 0);
        value += 10 * part(g.rockCandies, w.rockCandy);
        value += 8 * part(g.other, w.other);
        if (w.gingerbread) value += 14 * g.gingerbread;
        if (w.collectible) value += 40 * part(g.collectibles, w.collectible) + 4 * g.collectibleDrop;
        value +=
            25 * (part(g.lines, w.lines) + part(g.bombs, w.bombs) + part(g.xs, w.xs) + part(g.rainbows, w.rainbows));
        // Special pieces and long cascades pay later; low swaps shake more of the board loose.
        value += 6 * g.lines + 9 * g.bombs + 9 * g.xs + 14 * g.rainbows;
        value += 0.6 * g.cleared + 2 * std::max(0, g.passes - 1);
        value += 1.5 * lowestRow / std::max(1, rows_);
        return value;
    }

    std::mt19937_64 rng_;
    rules::State board_;  // the engine's board, read at the start of a turn
    rules::State copy_;
    rules::Events events_;
    rules::Rng guess_;
    int rows_ = 0;
};

// Flat Monte Carlo over the rules core: every swap the rules would play is tried on copies of the
// state and played out to the end of the game by the greedy policy, and the swap with the best mean
// outcome is taken. What falls in is drawn from the player's own stream, never the game's (a player
// cannot know it), and the k-th rollout of every swap draws the same refills, so the swaps are
// compared on the same luck. The budget (rollouts per move) goes to the swaps by sequential
// halving: each round plays every remaining swap alike and keeps the better half, so the budget
// ends on the few swaps worth telling apart. One state copy per rollout, into a buffer kept for the
// whole game: nothing is allocated once the first move has been chosen.
class SearchPlayer : public Player {
public:
    SearchPlayer(std::uint64_t seed, int budget)
        : rng_(seed), policy_(seed ^ 0x5bd1e995ULL), booster_(seed ^ 0x27d4eb2fULL), budget_(std::max(1, budget)) {}

    std::optional<Swap> Choose(const Seen& given, const std::vector<Swap>& refused) override {
        const rules::State& root = Look(given);
        swaps_.clear();
        for (int i = 0; i < root.level.rows; ++i)
            for (int j = 0; j < root.level.columns; ++j)
                for (auto [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
                    const Swap swap{i, j, di, dj};
                    if (!root.Inside(i + di, j + dj) || Contains(refused, swap)) continue;
                    if (!root.at(root.Index(i, j)).Movable() || !root.at(root.Index(i + di, j + dj)).Movable())
                        continue;
                    if (rules::SwapMakesSomething(root, i, j, di, dj)) swaps_.push_back({swap, 0, 0, 0});
                }
        const std::uint64_t turn = rng_();
        if (swaps_.empty()) return std::nullopt;
        if (swaps_.size() == 1) return swaps_.front().swap;
        // The lookahead player's one-ply value orders the swaps, and only the best few are played
        // out: a small budget spread over every swap tells none of them apart.
        plain_.clear();
        for (const Candidate& c : swaps_) plain_.push_back(c.swap);
        booster_.Judge(root, plain_, prior_);
        for (std::size_t k = 0; k < swaps_.size(); ++k) swaps_[k].prior = prior_[k];
        std::stable_sort(swaps_.begin(), swaps_.end(),
                         [](const Candidate& a, const Candidate& b) { return a.prior > b.prior; });
        int alive = std::min(static_cast<int>(swaps_.size()), std::max(2, budget_ / kRolloutsPerSwap));
        int rounds = 0;
        for (int n = alive; n > 1; n = (n + 1) / 2) ++rounds;
        int played = 0;  // rollouts each remaining swap has had
        while (alive > 1) {
            const int each = std::max(1, budget_ / (alive * rounds));
            for (int k = 0; k < alive; ++k) {
                Candidate& c = swaps_[static_cast<std::size_t>(k)];
                for (int r = played; r < played + each; ++r)
                    c.total += Rollout(root, c.swap, Mix(turn + static_cast<std::uint64_t>(r)));
                c.samples += each;
            }
            played += each;
            // The better half stays; a stable sort keeps cell order among equals, so a seed gives one game.
            std::stable_sort(swaps_.begin(), swaps_.begin() + alive, [](const Candidate& a, const Candidate& b) {
                return a.total / a.samples > b.total / b.samples;
            });
            alive = (alive + 1) / 2;
        }
        return swaps_.front().swap;
    }

    BoosterUse ChooseBooster(const Seen& seen, const std::array<int, 4>& stock) override {
        return booster_.ChooseBooster(seen, stock);
    }

private:
    struct Candidate {
        Swap swap;
        double total;
        int samples;
        double prior;  // the lookahead player's one-ply value
    };
    // Rollouts the budget gives each swap it plays out, at the least.
    static constexpr int kRolloutsPerSwap = 8;

    static std::uint64_t Mix(std::uint64_t z) {
        z += 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    const rules::State& Look(const Seen& given) {
        if (given.state) return *given.state;
        ReadBoard(*given.session, board_);
        return board_;
    }

    // Plays the swap on a copy and the greedy policy after it until the game ends: 1 and more for a
    // win (more the fewer moves it took), under 0.5 for a loss by how far the targets came.
    double Rollout(const rules::State& root, const Swap& first, std::uint64_t refills) {
        rules::State& s = sim_;
        s = root;
        s.rng = rules::Rng::Seeded(refills);
        if (!rules::Swap(s, first[0], first[1], first[2], first[3], events_)) return 0;
        int spent = 1;
        std::array<Swap, 8> refused{};
        int refusedCount = 0;
        while (s.Playing() && s.moveLeft > 0) {
            std::optional<Swap> swap = policy_.ChooseOn(s, refused.data(), refusedCount);
            if (!swap) swap = AnyPlayable(s);
            if (!swap) break;
            if (rules::Swap(s, (*swap)[0], (*swap)[1], (*swap)[2], (*swap)[3], events_)) {
                ++spent;
                refusedCount = 0;
            } else if (refusedCount < static_cast<int>(refused.size())) {
                refused[static_cast<std::size_t>(refusedCount++)] = *swap;
            } else {
                break;
            }
        }
        if (s.phase == rules::PHASE::WON) return 1 + 0.5 * (1 - static_cast<double>(spent) / (root.moveLeft + 1));
        return 0.45 * Progress(s);
    }

    // The first swap the rules would play, when the policy sees none (the rules may see a move the
    // policy's judgement misses).
    static std::optional<Swap> AnyPlayable(const rules::State& s) {
        for (int i = 0; i < s.level.rows; ++i)
            for (int j = 0; j < s.level.columns; ++j)
                for (auto [di, dj] : {std::pair{0, 1}, std::pair{1, 0}})
                    if (s.Inside(i + di, j + dj) && rules::SwapMakesSomething(s, i, j, di, dj))
                        return Swap{i, j, di, dj};
        return std::nullopt;
    }

    // How far the targets came, 0 to 1: the mean of each target's share done and the least one's, so
    // a target left far behind weighs (every target must be met to win).
    static double Progress(const rules::State& end) {
        double sum = 0, least = 1;
        int counted = 0;
        for (std::size_t k = 0; k < end.targets.size(); ++k) {
            const rules::Target& t = end.targets[k];
            if (t.amount <= 0) continue;
            const double share = 1 - static_cast<double>(std::max(0, t.left)) / t.amount;
            sum += share;
            least = std::min(least, share);
            ++counted;
        }
        return counted ? 0.5 * (sum / counted + least) : 0;
    }

    std::mt19937_64 rng_;
    GreedyPlayer policy_;
    LookaheadPlayer booster_;  // the one-ply judge, and boosters are chosen as it chooses them
    int budget_;
    std::vector<Candidate> swaps_;
    std::vector<Swap> plain_;
    std::vector<double> prior_;
    rules::State board_;  // the engine's board, read at the start of a turn
    rules::State sim_;    // the rollout in play
    rules::Events events_;
};

}  // namespace

std::vector<Swap> Seen::CandidateSwaps() const {
    if (session) return session->CandidateSwaps();
    std::vector<Swap> swaps;
    const rules::State& s = *state;
    for (int i = 0; i < s.level.rows; ++i)
        for (int j = 0; j < s.level.columns; ++j) {
            if (!s.at(s.Index(i, j)).Movable()) continue;
            for (auto [di, dj] : {std::pair{0, 1}, std::pair{1, 0}})
                if (s.Inside(i + di, j + dj) && s.at(s.Index(i + di, j + dj)).Movable())
                    swaps.push_back({i, j, di, dj});
        }
    return swaps;
}

int Seen::MovesLeft() const { return state ? state->moveLeft : session->board->moveLeft; }

std::unique_ptr<Player> MakePlayer(PLAYER kind, std::uint64_t seed, int budget) {
    switch (kind) {
        case PLAYER::SEARCH:
            return std::make_unique<SearchPlayer>(seed, budget > 0 ? budget : kDefaultBudget);
        case PLAYER::RANDOM:
            return std::make_unique<RandomPlayer>(seed);
        case PLAYER::LOOKAHEAD:
            return std::make_unique<LookaheadPlayer>(seed);
        default:
            return std::make_unique<GreedyPlayer>(seed);
    }
}

}  // namespace crumble::leveltool::sim
