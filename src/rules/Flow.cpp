// A move's course once its first pieces go: the cascade to rest, the decision at its end
// (bonus play, gingerbread men, the hint, won or lost) and the bonus play itself.
#include <utility>

#include "rules/Play.h"
#include "rules/Rules.h"

namespace crumble::rules::detail {

namespace {
constexpr int kMaxSpecialRounds = 1000;
constexpr int kMaxCascadePasses = 1000;
}  // namespace

void Play::Cascade() {
    Settle();
    Drop();
    CascadeAfterDrop();
}

void Play::CascadeAfterDrop() {
    for (int pass = 0; pass < kMaxCascadePasses; ++pass) {
        Runs runs;
        GetMatches(FIND_DIRECTION::NONE, runs);
        if (runs.count == 0 && !CollectCollectible()) return;
        s.dropTime += 1;
        Emit(EVENT::CASCADE, -1, ITEM_TYPE::NONE, WHY::NONE, s.dropTime);
        // The runs just found are the board's as it stands (a collectible leaving joins none).
        if (runs.count > 0)
            MatchingPass(runs);
        else
            MatchingPass();
        Settle();
        Drop();
    }
}

void Play::LoseLevel(int reason) {
    s.phase = PHASE::LOST;
    Emit(EVENT::LOST, -1, ITEM_TYPE::NONE, WHY::NONE, reason);
}

void Play::WinLevel() {
    s.star = StarsFor(s, s.score);
    s.phase = PHASE::WON;
    Emit(EVENT::WON, -1, ITEM_TYPE::NONE, WHY::NONE, s.star);
}

void Play::Encourage() {
    if (s.dropTime < s.config.encouragingPopup || encouraged || !s.Playing()) return;
    encouraged = true;
    Emit(EVENT::ENCOURAGED, -1, ITEM_TYPE::NONE, WHY::NONE, s.rng.Range(0, 3));
}

void Play::EndOfMove(bool boardOpen) {
    if (!s.Playing() || preWin) return;
    depth += 1;
    const bool done = s.TargetsDone();
    // A decision made after the player's move finds the board still locked, so the hint is looked
    // for a moment later; one made by a cascade the gingerbread men started finds it open.
    if (s.moveLeft > 0 && done) {
        PreWinAutoPlay();
    } else if (s.moveLeft > 0) {
        // The men climb; the climb's runs start a cascade at once, while a new man may be made.
        const int destroyedBefore = destroyedCount;
        const bool moved = MoveGingerbread();
        bool climbCleared = false;
        if (moved) {
            MatchingPass();
            climbCleared = pendingStarts.count > 0 || flights > 0;
        }
        const bool generated = GenerateGingerbread();
        auto decideAgain = [&](bool lookForHint) {
            if (!s.Playing() || depth >= 8) return;
            destroyedSinceOpen = lookForHint ? destroyedCount - destroyedBefore + 1 : 0;
            EndOfMove(true);
        };
        if (generated && boardOpen) {
            // A moment later the first decision's look (waiting for the board to unlock) has run;
            // then the new man's runs are looked for and, the board being open, the hint at once.
            if (hintPending) {
                hintPending = false;
                CheckHint();
            }
            MatchingPass();
            CheckHint();
            Encourage();
            if (s.Playing()) Cascade();
            decideAgain(true);
        } else if (generated) {
            // The new man's runs are looked for a moment later, while the climb's cascade runs;
            // the hint after the first of them has dropped.
            Settle();
            MatchingPass();
            Encourage();
            Settle();
            Drop();
            CheckHint();
            if (s.Playing()) CascadeAfterDrop();
            decideAgain(destroyedCount > destroyedBefore);
        } else if (moved && !climbCleared) {
            // Nothing to clear: that cascade decides at once, before this decision's hint look.
            Encourage();
            hintPending = true;
            decideAgain(false);
            if (hintPending) {
                hintPending = false;
                CheckHint();
            }
        } else if (moved) {
            Encourage();
            Settle();
            CheckHint();
            if (s.Playing()) Cascade();
            decideAgain(true);
        } else if (boardOpen) {
            // A cascade that had nothing to clear decides before the first decision's hint look
            // has run, and its own look gives way to that one.
            if (!hintPending && destroyedSinceOpen > 0) CheckHint();
            Encourage();
        } else {
            Encourage();
            CheckHint();
        }
    } else if (s.moveLeft == 0 && done) {
        WinLevel();
    } else if (s.moveLeft == 0) {
        LoseLevel(0);
    }
    depth -= 1;
}

void Play::SwapPieces(int a, int b) {
    Cell& x = C(a);
    Cell& y = C(b);
    std::swap(x.type, y.type);
    std::swap(x.color, y.color);
    std::swap(x.next, y.next);
    std::swap(x.effect, y.effect);
    std::swap(x.nextSound, y.nextSound);
    std::swap(x.id, y.id);
}

// ---- Gingerbread men ----

int Play::GetUpperItem(int k) const {
    int below = k;
    for (int r = Row(k) - 1; r >= 0; --r) {
        const int up = s.Index(r, Col(k));
        const TILE_TYPE t = s.at(up).tile;
        if (t == TILE_TYPE::NONE || t == TILE_TYPE::PASS_THROUGH) {
            below = up;
            continue;
        }
        if (s.at(up).Movable()) return up;
        return s.at(below).Empty() ? -1 : below;
    }
    return -1;
}

bool Play::MoveGingerbread() {
    if (!HasTarget(TARGET_TYPE::GINGERBREAD) || s.movingGingerbread) return false;
    s.movingGingerbread = true;
    // The men in board order, each climb applied at once: a man lower down sees the result.
    std::array<std::uint16_t, kMaxCells> men{};
    int count = 0;
    for (int k = 0; k < s.Cells(); ++k)
        if (IsGingerbread(C(k).type)) men[static_cast<std::size_t>(count++)] = C(k).id;
    for (int m = 0; m < count; ++m) {
        int from = -1;
        for (int k = 0; k < s.Cells(); ++k)
            if (C(k).id == men[static_cast<std::size_t>(m)] && IsGingerbread(C(k).type)) from = k;
        if (from < 0) continue;
        const int upper = GetUpperItem(from);
        if (upper >= 0 && !IsGingerbread(C(upper).type) && !C(from).cage) {
            SwapPieces(from, upper);
            Emit(EVENT::GINGERBREAD_MOVED, from, C(upper).type, WHY::GINGERBREAD, 0, upper);
        } else if (upper < 0) {
            if (const int color = RandomColor(); color != 0) {
                C(from).color = static_cast<std::int8_t>(color);
                C(from).type = CookieOfColor(color);
                Emit(EVENT::GINGERBREAD_ESCAPED, from, C(from).type, WHY::GINGERBREAD);
            }
            s.skipGenerateGingerbread = true;
        }
    }
    return count > 0;
}

bool Play::GenerateGingerbread() {
    if (!HasTarget(TARGET_TYPE::GINGERBREAD) || s.skipGenerateGingerbread) return false;
    int remaining = 0;
    for (const Target& t : s.targets)
        if (t.type == TARGET_TYPE::GINGERBREAD) remaining += t.left;
    if (remaining < 1) return false;
    int men = 0;
    for (int k = 0; k < s.Cells(); ++k) men += IsGingerbread(C(k).type);
    if (men >= s.level.maxGingerbread) return false;
    if (s.generatingGingerbread) return false;
    // At most two skips by chance in a row: the third attempt always goes on.
    if (s.rng.Range(0, 2) == 0 && s.skipGingerbreadCount <= 1) {
        s.skipGingerbreadCount += 1;
        return false;
    }
    s.generatingGingerbread = true;
    s.skipGingerbreadCount = 0;
    const auto& markers = s.level.gingerbreadMarkers;
    if (markers.empty()) return false;
    const int column = markers[s.rng.Range(0, markers.count)];
    const int k = At(s.level.rows - 1, column);
    if (k < 0 || C(k).Empty()) return false;
    const ITEM_TYPE kind = RandomGingerbread();
    if (kind == ITEM_TYPE::NONE) return false;
    // Only plain cookies turn, and never right below another man.
    if (!IsCookie(C(k).type)) return true;
    if (const int upper = GetUpperItem(k); upper >= 0 && IsGingerbread(C(upper).type)) return true;
    C(k).color = static_cast<std::int8_t>(ToInt(kind) - ToInt(ITEM_TYPE::GINGERBREAD_1) + 1);
    C(k).effect = BREAKER_EFFECT::NORMAL;
    C(k).type = kind;
    Emit(EVENT::GINGERBREAD_MADE, k, kind, WHY::GINGERBREAD);
    return true;
}

// ---- The bonus play ----

void Play::PreWinAutoPlay() {
    s.dropTime = 1;
    preWin = true;
    Emit(EVENT::BONUS_BEGAN, -1, ITEM_TYPE::NONE, WHY::BONUS, s.moveLeft);
    // Every move left turns a distinct random plain cookie into a random breaker of its colour.
    std::array<std::uint16_t, kMaxCells> cookies{};
    int n = 0;
    for (int k = 0; k < s.Cells(); ++k)
        if (IsCookie(C(k).type)) cookies[static_cast<std::size_t>(n++)] = static_cast<std::uint16_t>(k);
    const int take = s.moveLeft < 0 ? 0 : (s.moveLeft < n ? s.moveLeft : n);
    for (int k = 0; k < take; ++k)
        std::swap(cookies[static_cast<std::size_t>(k)], cookies[static_cast<std::size_t>(s.rng.Range(k, n))]);
    for (int q = 0; q < take; ++q) {
        const int k = cookies[static_cast<std::size_t>(q)];
        if (!IsCookie(C(k).type)) continue;
        switch (s.rng.Range(0, 3)) {
            case 0:
                C(k).next = GetColumnBreaker(C(k).type);
                break;
            case 1:
                C(k).next = GetRowBreaker(C(k).type);
                break;
            default:
                C(k).next = GetBombBreaker(C(k).type);
                break;
        }
        C(k).nextSound = false;
        s.moveLeft -= 1;
        Emit(EVENT::BONUS_MOVE, k, C(k).next, WHY::BONUS, s.moveLeft);
        Destroy(k, WHY::BONUS);
        Settle();
    }
    // Fire every special, one at a time, until the cascades leave none.
    for (int round = 0; round < kMaxSpecialRounds; ++round) {
        calmBase = s.dropTime;
        int specials[kMaxCells];
        int count = 0;
        for (int k = 0; k < s.Cells(); ++k)
            if (IsBreaker(C(k).type) || C(k).type == ITEM_TYPE::COOKIE_RAINBOW) specials[count++] = k;
        if (count == 0) break;
        const int picked = specials[s.rng.Range(0, count)];
        if (C(picked).type == ITEM_TYPE::COOKIE_RAINBOW) DestroyItemsSameColor(RandomColor());
        Destroy(picked, WHY::BONUS);
        Settle();
        Drop();
        bool left = false;
        for (int k = 0; k < s.Cells() && !left; ++k)
            left = IsBreaker(C(k).type) || C(k).type == ITEM_TYPE::COOKIE_RAINBOW;
        if (!left) {
            MatchingPass();
            Cascade();
        }
    }
    preWin = false;
    WinLevel();
}

}  // namespace crumble::rules::detail
