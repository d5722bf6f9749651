// The hint: one possible move (a rainbow that can swap, two breakers side by side, or three of a
// colour one swap from a line); and the reshuffle of a board that has none.
#include <limits>
#include <utility>

#include "rules/Play.h"

namespace crumble::rules::detail {

namespace {
constexpr int kRecolourRounds = 100;
constexpr int kFreshFillRounds = 100;
}  // namespace

bool Play::GetHintByRainbowItem() {
    for (int k = 0; k < s.Cells(); ++k) {
        if (!C(k).Movable() || C(k).type != ITEM_TYPE::COOKIE_RAINBOW) continue;
        const int i = Row(k), j = Col(k);
        for (int side : {At(i, j - 1), At(i, j + 1), At(i - 1, j), At(i + 1, j)}) {
            if (side < 0 || !C(side).Movable()) continue;
            const ITEM_TYPE t = C(side).type;
            if (IsCookie(t) || IsBreaker(t) || t == ITEM_TYPE::COOKIE_RAINBOW) {
                s.hint[0] = static_cast<std::int16_t>(k);
                s.hintCount = 1;
                return true;
            }
        }
    }
    return false;
}

bool Play::GetHintByBreaker() {
    auto breaker = [&](int k) { return k >= 0 && C(k).Movable() && IsBreaker(C(k).type); };
    for (int k = 0; k < s.Cells(); ++k) {
        if (!breaker(k)) continue;
        const int i = Row(k), j = Col(k);
        for (int side : {At(i, j - 1), At(i, j + 1), At(i - 1, j), At(i + 1, j)})
            if (breaker(side)) {
                s.hint[0] = static_cast<std::int16_t>(side);
                s.hint[1] = static_cast<std::int16_t>(k);
                s.hintCount = 2;
                return true;
            }
    }
    return false;
}

bool Play::GetHintByColor() {
    // The level's colours in a fresh random order (a copy: the level's list stays paired with
    // its weights).
    int colors[kMaxListed];
    const int n = s.level.usingColors.count;
    for (int c = 0; c < n; ++c) colors[c] = s.level.usingColors[c];
    for (int m = n; m >= 2; --m) std::swap(colors[s.rng.Range(0, m)], colors[m - 1]);

    // (row, column) offsets: the piece moved into N first, then the two already in line.
    static constexpr int kPatterns[12][3][2] = {
        {{1, 0}, {0, -1}, {0, -2}},  {{-1, 0}, {0, -1}, {0, -2}}, {{1, 0}, {0, 1}, {0, 2}},
        {{-1, 0}, {0, 1}, {0, 2}},   {{0, 1}, {-1, 0}, {-2, 0}},  {{0, 1}, {1, 0}, {2, 0}},
        {{0, -1}, {-1, 0}, {-2, 0}}, {{0, -1}, {1, 0}, {2, 0}},   {{0, -1}, {0, 1}, {0, 2}},
        {{0, 1}, {0, -1}, {0, -2}},  {{-1, 0}, {1, 0}, {2, 0}},   {{1, 0}, {-1, 0}, {-2, 0}},
    };
    // The board read once into a grid with a border of two empty cells, so every pattern's cell
    // is a plain offset: the colour a piece matches with (kNoColor: none), and whether it moves.
    constexpr int kBorder = 2;
    const int rows = s.level.rows, columns = s.level.columns, width = columns + 2 * kBorder;
    std::array<std::int8_t, (kMaxRows + 2 * kBorder) * (kMaxColumns + 2 * kBorder)> colorAt;
    std::array<bool, (kMaxRows + 2 * kBorder) * (kMaxColumns + 2 * kBorder)> movesAt{};
    constexpr std::int8_t kNoColor = std::numeric_limits<std::int8_t>::min();  // no level colour is this low
    colorAt.fill(kNoColor);
    auto place = [&](int i, int j) { return (i + kBorder) * width + j + kBorder; };
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            const Cell& c = C(s.Index(i, j));
            const auto at = static_cast<std::size_t>(place(i, j));
            if (!c.Empty() && (FlagsOf(c.type) & kMatchable) != 0) colorAt[at] = c.color;
            movesAt[at] = c.Movable();
        }
    int offsets[12][3];
    for (int q = 0; q < 12; ++q)
        for (int m = 0; m < 3; ++m) offsets[q][m] = kPatterns[q][m][0] * width + kPatterns[q][m][1];
    auto cellOf = [&](int at) { return s.Index(at / width - kBorder, at % width - kBorder); };
    auto fits = [&](int at, int color, bool needMove) {
        return colorAt[static_cast<std::size_t>(at)] == color && (!needMove || movesAt[static_cast<std::size_t>(at)]);
    };
    auto hintOf = [&](int x, int y, int z) {
        s.hint = {static_cast<std::int16_t>(cellOf(x)), static_cast<std::int16_t>(cellOf(y)),
                  static_cast<std::int16_t>(cellOf(z))};
        s.hintCount = 3;
        return true;
    };
    for (int ci = 0; ci < n; ++ci) {
        const int c = colors[ci];
        for (int j = 0; j < columns; ++j)
            for (int i = 0; i < rows; ++i) {
                const int at = place(i, j);
                if (!movesAt[static_cast<std::size_t>(at)]) continue;
                // A gap in a line: N's neighbours of colour c on both sides of it.
                const int sides[4] = {at - 1, at + 1, at - width, at + width};
                // Every pattern moves a neighbour of colour c in, and a gap needs three of them.
                if (!fits(sides[0], c, false) && !fits(sides[1], c, false) && !fits(sides[2], c, false) &&
                    !fits(sides[3], c, false))
                    continue;
                for (const auto& p : offsets)
                    if (fits(at + p[0], c, true) && fits(at + p[1], c, false) && fits(at + p[2], c, false))
                        return hintOf(at + p[0], at + p[1], at + p[2]);
                int found[4] = {-1, -1, -1, -1};
                int list[4];
                int count = 0, h = 0, v = 0;
                for (int q = 0; q < 4; ++q) {
                    if (!fits(sides[q], c, false)) continue;
                    found[q] = sides[q];
                    list[count++] = sides[q];
                    (q < 2 ? h : v) += 1;
                }
                auto moves = [&](int x) { return movesAt[static_cast<std::size_t>(x)]; };
                if (count == 3 && h < v && moves(list[0])) return hintOf(list[0], list[1], list[2]);
                if (count == 3 && v < h && moves(list[2])) return hintOf(list[0], list[1], list[2]);
                if (count == 4) {
                    const int left = found[0], right = found[1], top = found[2], bottom = found[3];
                    if (moves(left)) return hintOf(left, top, bottom);
                    if (moves(right)) return hintOf(right, top, bottom);
                    if (moves(top)) return hintOf(left, right, top);
                    if (moves(bottom)) return hintOf(left, right, bottom);
                }
            }
    }
    s.hintCount = 0;
    return false;
}

bool Play::HintSearch() {
    s.hintCount = 0;
    return GetHintByRainbowItem() || GetHintByBreaker() || GetHintByColor();
}

void Play::NoMoveRegenerate() {
    for (int k = 0; k < s.Cells(); ++k) {
        if (!C(k).Movable() || !IsCookie(C(k).type)) continue;
        const int color = RandomColor();
        if (color == 0) continue;
        C(k).color = static_cast<std::int8_t>(color);
        C(k).type = CookieOfColor(color);
    }
}

bool Play::FreshFill() {
    const int n = s.level.usingColors.count;
    if (n == 0) return false;
    bool any = false;
    for (int k = 0; k < s.Cells(); ++k) {
        if (!C(k).Movable() || !IsCookie(C(k).type)) continue;
        const int color = s.level.usingColors[s.rng.Range(0, n)];
        C(k).color = static_cast<std::int8_t>(color);
        C(k).type = CookieOfColor(color);
        any = true;
    }
    return any;
}

void Play::CheckHint() {
    if (!s.config.showHint || s.moveLeft < 1 || !s.Playing()) return;
    if (HintSearch()) {
        Emit(EVENT::HINT, s.hint[0], ITEM_TYPE::NONE, WHY::NONE, s.hintCount, s.hintCount > 1 ? s.hint[1] : -1);
        return;
    }
    // No move: recolour the movable plain cookies until a colour move exists; a board that no
    // recolouring can unlock ends the level.
    Emit(EVENT::NO_MOVES);
    NoMoveRegenerate();
    bool found = GetHintByColor();
    for (int round = 1; !found && round < kRecolourRounds; ++round) {
        NoMoveRegenerate();
        found = GetHintByColor();
    }
    for (int round = 0; !found && round < kFreshFillRounds; ++round) {
        if (!FreshFill()) break;
        found = GetHintByColor();
    }
    s.hintCount = 0;
    for (int k = 0; k < s.Cells(); ++k)
        if (IsCookie(C(k).type) && C(k).Movable()) Emit(EVENT::CHANGED, k, C(k).type, WHY::RECOLOR);
    if (!found) {
        LoseLevel(1);
        return;
    }
    Emit(EVENT::RESHUFFLED);
    // The recoloured board's lines go as a cascade of the last move, which then decides again.
    MatchingPass();
    Cascade();
    if (depth < 8) EndOfMove();
}

}  // namespace crumble::rules::detail
