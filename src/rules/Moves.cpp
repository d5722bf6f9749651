// The inputs: starting a level, the player's swap and tap, two specials swapped together with the
// rainbow's routines, keep playing and skip.
#include <utility>

#include "rules/Play.h"
#include "rules/Rules.h"

namespace crumble::rules {

using detail::Play;

namespace detail {

namespace {
bool IsLine(ITEM_TYPE t) { return IsColumnBreaker(t) || IsRowBreaker(t); }
// Recolouring one run can create another, so the rounds in Start are capped; a board that still
// has runs after 100 rounds is played as it is.
constexpr int kMaxRecolourRounds = 100;
}  // namespace

// Carries out the rule for two specials already swapped, `moved` being the cell where the player's
// piece now lies. False means no rule fits and nothing was changed. The refill after it is left to
// the caller's cascade, except where DestroyChangingList drops pieces itself.
bool Play::Combine(int moved, int other) {
    Cell& a = C(moved);
    Cell& b = C(other);
    // Copies, because the branches below rewrite types in the cells and still have to choose by
    // the original pair.
    const ITEM_TYPE ta = a.type, tb = b.type;
    auto emit = [&] { Emit(EVENT::COMBINED, moved, ta, WHY::COMBINATION, ToInt(tb), other); };
    // A rainbow with a cookie, a breaker or another rainbow (never a collectible).
    if (!IsCollectible(ta) && !IsCollectible(tb) &&
        (ta == ITEM_TYPE::COOKIE_RAINBOW || tb == ITEM_TYPE::COOKIE_RAINBOW)) {
        // With two rainbows, `moved` counts as the rainbow and `other` as its partner, which leads
        // to the whole-board branch.
        const int rainbow = ta == ITEM_TYPE::COOKIE_RAINBOW ? moved : other;
        const int partner = rainbow == moved ? other : moved;
        const ITEM_TYPE pt = C(partner).type;
        if (IsCookie(pt)) {
            emit();
            DestroyItemsSameColor(C(partner).color);
            Destroy(rainbow, WHY::COMBINATION);
            Settle();
            return true;
        }
        if (IsBreaker(pt)) {
            emit();
            // The order matters: the colour's cookies become breakers and are listed, the rainbow
            // goes and the board settles, and only then does DestroyChangingList set off the
            // listed pieces.
            ChangeItemsType(C(partner).color, pt);
            Destroy(rainbow, WHY::COMBINATION);
            Settle();
            DestroyChangingList();
            return true;
        }
        if (pt == ITEM_TYPE::COOKIE_RAINBOW) {
            emit();
            DestroyWholeBoard(moved, other);
            return true;
        }
        return false;
    }
    auto destroyBoth = [&] {
        Destroy(moved, WHY::COMBINATION);
        Destroy(other, WHY::COMBINATION);
        MatchingPass();
    };
    if (IsLine(ta) && IsLine(tb)) {
        emit();
        // The moved piece carries the cross for both, and the other is set to NONE. Effects must
        // be in place before destroyBoth.
        a.effect = BREAKER_EFFECT::CROSS;
        b.effect = BREAKER_EFFECT::NONE;
        destroyBoth();
        return true;
    }
    if (IsBombBreaker(ta) && IsBombBreaker(tb)) {
        emit();
        destroyBoth();
        return true;
    }
    if (IsXBreaker(ta) && IsXBreaker(tb)) {
        emit();
        destroyBoth();
        return true;
    }
    if ((IsLine(ta) && IsBombBreaker(tb)) || (IsLine(tb) && IsBombBreaker(ta))) {
        emit();
        // Sorts out which cell holds which, so the result is the same whichever piece the player
        // moved. The wide blast follows the line breaker's own direction.
        const int line = IsLine(ta) ? moved : other;
        const int bomb = line == moved ? other : moved;
        C(line).effect =
            IsRowBreaker(C(line).type) ? BREAKER_EFFECT::BIG_ROW_BREAKER : BREAKER_EFFECT::BIG_COLUMN_BREAKER;
        // The bomb becomes a plain cookie of its kind before the blast, so the pair goes off
        // through the line alone.
        C(bomb).type = GetCookie(C(bomb).type);
        Emit(EVENT::CHANGED, bomb, C(bomb).type, WHY::DEFUSED);
        // The line grows, then goes with its wide blast; the board's runs are looked for after.
        Destroy(line, WHY::COMBINATION);
        MatchingPass();
        return true;
    }
    if ((IsLine(ta) && IsXBreaker(tb)) || (IsXBreaker(ta) && IsLine(tb)) || (IsBombBreaker(ta) && IsXBreaker(tb)) ||
        (IsXBreaker(ta) && IsBombBreaker(tb))) {
        emit();
        // The effect goes on the moved piece whatever its kind; the other turns into a cookie
        // first, so only one special of the pair goes off.
        a.effect =
            IsBombBreaker(ta) || IsBombBreaker(tb) ? BREAKER_EFFECT::BOMB_X_BREAKER : BREAKER_EFFECT::CROSS_X_BREAKER;
        b.type = GetCookie(b.type);
        Emit(EVENT::CHANGED, other, b.type, WHY::DEFUSED);
        destroyBoth();
        return true;
    }
    return false;
}

// Gives the piece at k a random level colour that differs from `except` and from the pieces above,
// left and right. The cell below is not looked at. A level without colours leaves the piece as it
// is.
void Play::GenerateColor(int k, int except) {
    const int n = s.level.usingColors.count;
    if (n == 0) return;
    // Four slots are exactly enough: `except` and three neighbours. Only the first e entries are
    // compared.
    int excluded[4] = {except, -1, -1, -1};
    int e = 1;
    for (int side : {At(Row(k) - 1, Col(k)), At(Row(k), Col(k) - 1), At(Row(k), Col(k) + 1)})
        if (side >= 0 && !C(side).Empty()) excluded[e++] = C(side).color;
    auto isExcluded = [&](int c) {
        for (int q = 0; q < e; ++q)
            if (excluded[q] == c) return true;
        return false;
    };
    int candidates[kMaxListed];
    int count = 0;
    for (int c : s.level.usingColors)
        if (!isExcluded(c)) candidates[count++] = c;
    int chosen;
    if (count > 0) {
        // With level colours 1 to 4, `except` 2 and neighbours 1 and 3, only 4 is left to draw.
        chosen = candidates[s.rng.Range(0, count)];
    } else {
        // No colour avoids every neighbour: any level colour, but never `except` when there is another.
        int others[kMaxListed];
        int m = 0;
        for (int c : s.level.usingColors)
            if (c != except) others[m++] = c;
        // With colours 1 and 2, `except` 1 and a neighbour of 2, the neighbour is ignored and 2 is
        // chosen. If `except` is the only level colour, it is drawn again.
        chosen = m > 0 ? others[s.rng.Range(0, m)] : s.level.usingColors[s.rng.Range(0, n)];
    }
    Cell& c = C(k);
    c.color = static_cast<std::int8_t>(chosen);
    if (const ITEM_TYPE cookie = CookieOfColor(chosen); cookie != ITEM_TYPE::NONE) c.type = cookie;
    Emit(EVENT::CHANGED, k, c.type, WHY::RECOLOR);
}

// Turns each plain cookie of the colour into a breaker of changeTo's kind and fills changingIds
// for DestroyChangingList. For a line breaker the direction is drawn anew per piece, in cell
// order, so another order would give a different board from the same seed.
void Play::ChangeItemsType(int color, ITEM_TYPE changeTo) {
    changingCount = 0;
    for (int k = 0; k < s.Cells(); ++k) {
        Cell& c = C(k);
        if (c.Empty() || c.color != color || !IsCookie(c.type)) continue;
        if (IsLine(changeTo))
            c.type = s.rng.Range(0, 2) == 1 ? GetRowBreaker(c.type) : GetColumnBreaker(c.type);
        else if (IsBombBreaker(changeTo))
            c.type = GetBombBreaker(c.type);
        else if (IsXBreaker(changeTo))
            c.type = GetXBreaker(c.type);
        Emit(EVENT::CHANGED, k, c.type, WHY::RAINBOW);
        // Ids are kept instead of cells because the refills in DestroyChangingList move pieces
        // about.
        changingIds[static_cast<std::size_t>(changingCount++)] = c.id;
    }
}

void Play::DestroyChangingList() {
    // One at a time, each followed by a refill; pieces an earlier blast took are passed over.
    for (int q = 0; q < changingCount; ++q) {
        const std::uint16_t id = changingIds[static_cast<std::size_t>(q)];
        for (int k = 0; k < s.Cells(); ++k)
            if (!C(k).Empty() && C(k).id == id) {
                // The piece is struck wherever it lies now, which may be far from the cell where
                // it was changed.
                Destroy(k, WHY::RAINBOW);
                break;
            }
        Settle();
        Drop();
    }
    changingCount = 0;
    // The refills may have lined up new runs, so the board is matched once the list is done.
    MatchingPass();
}

void Play::DestroyWholeBoard(int first, int second) {
    // Column by column, every piece that can go.
    for (int j = 0; j < s.level.columns; ++j) {
        for (int i = 0; i < s.level.rows; ++i) {
            const int k = s.Index(i, j);
            if (!C(k).Empty() && Destroyable(C(k).type)) Destroy(k, WHY::WHOLE_BOARD);
        }
        if (j == 0) {
            // The two rainbows go right after the first column.
            Destroy(first, WHY::COMBINATION);
            Destroy(second, WHY::COMBINATION);
        }
        // Each column's blasts spread before the next column goes.
        DrawFlights();
        while (pendingStarts.count > 0) {
            StartGeneration();
            DrawFlights();
        }
    }
    Settle();
    MatchingPass();
}

}  // namespace detail

// ---- Start ----

void Start(State& s, std::uint64_t seed, const BeginBoosters& begin, Events& out) {
    Start(s, Rng::Seeded(seed), begin, out);
}

// The order is part of the result: the generator is set before anything draws from it, the board
// is filled, begin boosters change pieces, and ready runs are recoloured last. The same level,
// generator and boosters therefore give the same start.
void Start(State& s, const Rng& rng, const BeginBoosters& begin, Events& out) {
    out.Clear();
    s.rng = rng;
    s.phase = PHASE::PLAYING;
    s.moveLeft = s.level.moves;
    s.score = 0;
    s.star = 0;
    s.dropTime = 0;
    for (Target& t : s.targets) t.left = t.amount;
    Play p(s, out);
    for (int k = 0; k < s.Cells(); ++k) {
        Cell& c = s.at(k);
        p.Place(k, ITEM_TYPE::NONE);
        if (c.Stores()) p.Generate(k, c.origin, WHY::NONE);
    }
    // Begin boosters: a random movable plain cookie each.
    auto candidate = [&]() -> int {
        // The board is read afresh on each call, so the second booster sees what the first one
        // changed. With no candidate it returns -1 and draws nothing, and the booster is passed
        // over.
        int cells[kMaxCells];
        int n = 0;
        for (int k = 0; k < s.Cells(); ++k)
            if (IsCookie(s.at(k).type) && s.at(k).Movable()) cells[n++] = k;
        return n == 0 ? -1 : cells[s.rng.Range(0, n)];
    };
    if (begin.fiveMoves) {
        s.moveLeft += s.config.plusMoves;
        p.Emit(EVENT::MOVES_ADDED, -1, ITEM_TYPE::NONE, WHY::BEGIN, s.config.plusMoves);
    }
    if (begin.rainbow)
        if (const int k = candidate(); k >= 0) {
            s.at(k).type = ITEM_TYPE::COOKIE_RAINBOW;
            s.at(k).color = 0;
            p.Emit(EVENT::CHANGED, k, ITEM_TYPE::COOKIE_RAINBOW, WHY::BEGIN);
        }
    if (begin.bombBreaker)
        if (const int k = candidate(); k >= 0) {
            s.at(k).type = GetBombBreaker(s.at(k).type);
            p.Emit(EVENT::CHANGED, k, s.at(k).type, WHY::BEGIN);
        }
    // Recolour the cells the level left to chance until no ready match is left.
    detail::Runs runs;
    p.GetMatches(FIND_DIRECTION::NONE, runs);
    for (int round = 0; runs.count > 0 && round < detail::kMaxRecolourRounds; ++round) {
        for (int r = 0; r < runs.count; ++r) {
            int k = 0;
            for (int m = 0; m < runs.Length(r); ++m) {
                const int cell = runs.Cell(r, m);
                // Pieces the level fixed keep their colour, so a run made only of them stays and
                // the loop ends at its cap.
                if (s.at(cell).origin != ITEM_TYPE::COOKIE_RAMDOM) continue;
                // k counts the cells recoloured so far in this run, shifting the colour to avoid:
                // in an untouched run of colour 3, the first cell avoids 3, the second 4 and the
                // third 5.
                p.GenerateColor(cell, s.at(cell).color + k);
                k += 1;
            }
        }
        p.GetMatches(FIND_DIRECTION::NONE, runs);
    }
    // The first look for a move, after the target popup.
    p.CheckHint();
}

}  // namespace crumble::rules
