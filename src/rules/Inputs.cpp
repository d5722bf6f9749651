// The player's inputs on a level in play: swap, tap, the in-play boosters, keep playing and skip.
#include "rules/Play.h"
#include "rules/Rules.h"

namespace crumble::rules {

using detail::Play;

namespace {

// Returns true when the input must stop, with the REFUSED event already emitted, so a caller only
// has to return false. The phase is tested before the moves, so an ended level with 0 moves left
// reports ENDED. Passing it also guarantees at least one move, which lets PlaySwap subtract
// without going below zero.
bool RefuseIfNotPlaying(const State& s, Play& p) {
    if (!s.Playing()) {
        p.Emit(EVENT::REFUSED, -1, ITEM_TYPE::NONE, WHY::NONE, ToInt(REFUSAL::ENDED));
        return true;
    }
    if (s.moveLeft <= 0) {
        p.Emit(EVENT::REFUSED, -1, ITEM_TYPE::NONE, WHY::NONE, ToInt(REFUSAL::NO_MOVES_LEFT));
        return true;
    }
    return false;
}

// Pairs that combine instead of matching.
bool SpecialPair(ITEM_TYPE a, ITEM_TYPE b) {
    // Only these partners combine with a rainbow. Beside any other piece a rainbow is judged like
    // an ordinary swap, by the runs it makes.
    auto rainbowPartner = [](ITEM_TYPE x) { return IsCookie(x) || IsBreaker(x) || x == ITEM_TYPE::COOKIE_RAINBOW; };
    if (a == ITEM_TYPE::COOKIE_RAINBOW && rainbowPartner(b)) return true;
    if (b == ITEM_TYPE::COOKIE_RAINBOW && rainbowPartner(a)) return true;
    return IsBreaker(a) && IsBreaker(b);
}

// The swap itself, once both pieces are known to move.
bool PlaySwap(State& s, Play& p, int from, int to) {
    // Callers have checked the phase, the moves left and that both cells hold movable pieces. The
    // pieces are exchanged first because the runs are measured on the changed board. True means a
    // move was spent, false that the pieces went back.
    s.dropTime = 1;
    s.hintCount = 0;
    s.selected = -1;
    p.SwapPieces(from, to);
    p.Emit(EVENT::SWAPPED, from, s.at(to).type, WHY::NONE, 0, to);
    const int size = p.RunSize(to);  // the moved piece, now at `to`
    const int n = p.RunSize(from);
    const bool special = SpecialPair(s.at(to).type, s.at(from).type);
    // With checkSwap off, a swap that makes nothing stands and still costs a move. With it on, the
    // pieces return before moveLeft is touched.
    if (!special && size <= 0 && n <= 0 && s.config.checkSwap) {
        p.SwapPieces(from, to);
        p.Emit(EVENT::SWAPPED_BACK, from, s.at(from).type, WHY::NONE, 0, to);
        return false;
    }
    s.moveLeft -= 1;
    s.swapsPlayed += 1;
    p.Emit(EVENT::MOVE_SPENT, to, ITEM_TYPE::NONE, WHY::NONE, s.moveLeft);
    if (special) {
        // The moved piece lies at `to` by now, so `to` goes first: Combine puts the joint effect
        // on its first cell.
        p.Combine(to, from);
    } else {
        // The breaker a move makes lands on one of the two swapped pieces; a swap along a row
        // makes a row breaker, along a column a column breaker.
        const bool alongRow = p.Row(from) == p.Row(to);
        auto line = [alongRow](ITEM_TYPE t) { return alongRow ? GetRowBreaker(t) : GetColumnBreaker(t); };
        auto mark = [&](int k, ITEM_TYPE kind) {
            // The mark has to be set before the matching pass, which leaves a run alone when one
            // of its cells is already marked.
            s.at(k).next = kind;
            p.Emit(EVENT::MARKED, k, kind, WHY::MATCH);
        };
        // At most one mark is made, and a run of exactly four on either side comes before a longer
        // one. With size 5 and n 4, `from` gets the line breaker here and the five is left to the
        // matching pass.
        if (size == 4)
            mark(to, line(s.at(to).type));
        else if (n == 4)
            mark(from, line(s.at(from).type));
        else if (size >= 5)
            mark(to, ITEM_TYPE::COOKIE_RAINBOW);
        else if (n >= 5)
            mark(from, ITEM_TYPE::COOKIE_RAINBOW);
        p.MatchingPass();
    }
    p.Cascade();
    p.EndOfMove();
    return true;
}

}  // namespace

// Reaching a threshold exactly earns its star: with 100, 200 and 300, a score of 200 gives 2 and
// 199 gives 1. The tests rely on the thresholds rising.
int StarsFor(const State& s, int score) {
    if (score < s.level.score1Star) return 0;
    if (score < s.level.score2Star) return 1;
    if (score < s.level.score3Star) return 2;
    return 3;
}

bool Swap(State& s, int row, int col, int di, int dj, Events& out) {
    out.Clear();
    Play p(s, out);
    if (RefuseIfNotPlaying(s, p)) return false;
    const int from = p.At(row, col);
    if (from < 0 || !s.at(from).Movable()) {
        p.Emit(EVENT::REFUSED, from, ITEM_TYPE::NONE, WHY::NONE, ToInt(REFUSAL::NOT_MOVABLE));
        return false;
    }
    // A press on a movable piece starts a new move for the gingerbread men.
    s.movingGingerbread = s.generatingGingerbread = s.skipGenerateGingerbread = false;
    const int to = p.At(row + di, col + dj);
    // The first test wants exactly one of di and dj to be nonzero, so (0, 0) and (1, 1) are both
    // refused. `to < 0` must stay ahead of s.at(to), which would otherwise be given a negative
    // index.
    if ((di != 0) == (dj != 0) || di < -1 || di > 1 || dj < -1 || dj > 1 || to < 0 || !s.at(to).Movable()) {
        p.Emit(EVENT::REFUSED, from, ITEM_TYPE::NONE, WHY::NONE, ToInt(REFUSAL::NOT_MOVABLE), to);
        return false;
    }
    return PlaySwap(s, p, from, to);
}

// Two taps make a swap: the first stores the cell in s.selected, and the second on a direct
// neighbour plays it. Only a swap that stands returns true; choosing or letting go returns false
// with no event emitted.
bool Tap(State& s, int row, int col, Events& out) {
    out.Clear();
    Play p(s, out);
    if (RefuseIfNotPlaying(s, p)) return false;
    const int k = p.At(row, col);
    const int chosen = s.selected;
    if (chosen >= 0 && k >= 0 && k != chosen && s.at(k).Movable() && s.at(chosen).Movable()) {
        // One difference must be 0 and the other 1 or -1. From row 2, column 3 to row 2, column 4
        // gives dr 0 and dc 1, a swap; a diagonal gives 1 and 1 and only moves the choice.
        const int dr = p.Row(k) - p.Row(chosen), dc = p.Col(k) - p.Col(chosen);
        if ((dr == 0 && (dc == 1 || dc == -1)) || (dc == 0 && (dr == 1 || dr == -1))) {
            s.selected = -1;
            s.movingGingerbread = s.generatingGingerbread = s.skipGenerateGingerbread = false;
            return PlaySwap(s, p, chosen, k);
        }
    }
    // Any other tap moves the choice there, or lets the chosen piece go.
    s.selected = k >= 0 && k != chosen && s.at(k).Movable() ? k : -1;
    if (s.selected >= 0) s.movingGingerbread = s.generatingGingerbread = s.skipGenerateGingerbread = false;
    return false;
}

// Each booster checks its own target before it emits BOOSTER_USED, so a refused one never reports
// a use. Nothing is taken from moveLeft here, though at least one move must be left. row2 and col2
// are read by OVEN_BREAKER alone.
bool UseBooster(State& s, BOOSTER_TYPE booster, int row, int col, Events& out, int row2, int col2) {
    out.Clear();
    Play p(s, out);
    if (RefuseIfNotPlaying(s, p)) return false;
    const int k = p.At(row, col);
    auto refuse = [&] {
        p.Emit(EVENT::REFUSED, k, ITEM_TYPE::NONE, WHY::NONE, ToInt(REFUSAL::NOT_A_TARGET));
        return false;
    };
    if (k < 0 || s.at(k).Empty()) return refuse();
    s.dropTime = booster == BOOSTER_TYPE::OVEN_BREAKER ? 0 : 1;
    s.selected = -1;
    s.hintCount = 0;
    // A rainbow hit by a booster takes one random colour of the level with it.
    auto hit = [&](int cell) {
        // The type is read while the piece is still in its cell, so this test has to come before
        // Destroy.
        if (s.at(cell).type == ITEM_TYPE::COOKIE_RAINBOW) p.DestroyItemsSameColor(p.RandomColor());
        p.Destroy(cell, WHY::BOOSTER);
    };
    switch (booster) {
        case BOOSTER_TYPE::SINGLE_BREAKER:
            if (!Destroyable(s.at(k).type)) return refuse();
            p.Emit(EVENT::BOOSTER_USED, k, ITEM_TYPE::NONE, WHY::BOOSTER, ToInt(booster));
            hit(k);
            p.MatchingPass();
            break;
        case BOOSTER_TYPE::ROW_BREAKER:
        case BOOSTER_TYPE::COLUMN_BREAKER: {
            if (!Destroyable(s.at(k).type)) return refuse();
            p.Emit(EVENT::BOOSTER_USED, k, ITEM_TYPE::NONE, WHY::BOOSTER, ToInt(booster));
            detail::CellList<kMaxCells> line;
            if (booster == BOOSTER_TYPE::ROW_BREAKER)
                p.RowCells(p.Row(k), line);
            else
                p.ColumnCells(p.Col(k), line);
            std::uint16_t ids[kMaxCells];
            // The ids are noted before the first hit, so the loop strikes only pieces that stood
            // in the line at the start. If the blast of the first piece takes the fourth, the
            // fourth turn finds its cell empty and passes on.
            for (int q = 0; q < line.count; ++q) ids[q] = s.at(line[q]).id;
            // One piece after another, each one's blast spreading before the next goes.
            for (int q = 0; q < line.count; ++q) {
                const int cell = line[q];
                if (s.at(cell).Empty() || s.at(cell).id != ids[q]) continue;
                hit(cell);
                p.DrawFlights();
                // Drawing flights can queue further starts, so the two steps alternate until the
                // queue is empty.
                while (p.pendingStarts.count > 0) {
                    p.StartGeneration();
                    p.DrawFlights();
                }
            }
            p.Settle();
            p.MatchingPass();
            break;
        }
        case BOOSTER_TYPE::RAINBOW_BREAKER:
            // The colour to clear comes from the target, so only a cookie will do.
            if (!IsCookie(s.at(k).type)) return refuse();
            p.Emit(EVENT::BOOSTER_USED, k, ITEM_TYPE::NONE, WHY::BOOSTER, ToInt(booster));
            p.DestroyItemsSameColor(s.at(k).color);
            break;
        case BOOSTER_TYPE::OVEN_BREAKER: {
            const int other = p.At(row2, col2);
            // The two cells must differ and be movable but need not be neighbours. Unlike a
            // player's swap, this exchange is never undone when it makes no run.
            if (!s.at(k).Movable() || other < 0 || other == k || !s.at(other).Movable()) return refuse();
            p.Emit(EVENT::BOOSTER_USED, k, ITEM_TYPE::NONE, WHY::BOOSTER, ToInt(booster), other);
            p.SwapPieces(k, other);
            p.Emit(EVENT::SWAPPED, k, s.at(other).type, WHY::BOOSTER, 0, other);
            p.MatchingPass();
            break;
        }
        default:
            return refuse();
    }
    // Every booster that took effect ends as a swap does: the cascade runs out first, then the
    // move is closed.
    p.Cascade();
    p.EndOfMove();
    return true;
}

// Works from LOST alone. The moves are set, not added, and the phase returns to PLAYING before
// CheckHint looks at the board.
bool KeepPlaying(State& s, Events& out) {
    out.Clear();
    Play p(s, out);
    if (s.phase != PHASE::LOST) {
        p.Emit(EVENT::REFUSED, -1, ITEM_TYPE::NONE, WHY::NONE, ToInt(REFUSAL::ENDED));
        return false;
    }
    s.phase = PHASE::PLAYING;
    s.moveLeft = s.config.keepPlayingMoves;
    p.Emit(EVENT::MOVES_ADDED, -1, ITEM_TYPE::NONE, WHY::NONE, s.config.keepPlayingMoves);
    p.CheckHint();
    return true;
}

// The stars come from the score as it stands. Leaving LOST makes this final: a second skip, or
// KeepPlaying afterwards, is refused.
bool SkipLevel(State& s, Events& out) {
    out.Clear();
    Play p(s, out);
    if (s.phase != PHASE::LOST) {
        p.Emit(EVENT::REFUSED, -1, ITEM_TYPE::NONE, WHY::NONE, ToInt(REFUSAL::ENDED));
        return false;
    }
    s.star = StarsFor(s, s.score);
    s.phase = PHASE::LEFT;
    p.Emit(EVENT::LEFT_LEVEL, -1, ITEM_TYPE::NONE, WHY::NONE, s.star);
    return true;
}

// Answers without changing the state or emitting events, by the same test PlaySwap applies: a
// special pair, or a run through either exchanged piece.
bool SwapMakesSomething(const State& s, int row, int col, int di, int dj) {
    if (!AcceptsInput(s) || !s.Inside(row, col) || !s.Inside(row + di, col + dj)) return false;
    const int from = s.Index(row, col), to = s.Index(row + di, col + dj);
    if (!s.at(from).Movable() || !s.at(to).Movable()) return false;
    if (SpecialPair(s.at(from).type, s.at(to).type)) return true;
    // The board with the two pieces exchanged, read in place: a run of three through either.
    auto colorAt = [&](int r, int c) -> int {
        if (!s.Inside(r, c)) return -1;
        int k = s.Index(r, c);
        // Exchanges the two cells on reading: asking for `from` gives the piece at `to` and the
        // reverse, while every other cell reads as itself.
        k = k == from ? to : k == to ? from : k;
        const Cell& cell = s.at(k);
        return cell.Empty() || !Matchable(cell.type) ? -1 : cell.color;
    };
    auto runs = [&](int k) {
        const int i = k / s.level.columns, j = k % s.level.columns;
        const int color = colorAt(i, j);
        // This exit is needed for the loops below to end: cells off the board also read as -1, so
        // a colour of -1 would go on matching past the edge.
        if (color < 0) return false;
        for (auto [di2, dj2] : {std::pair{0, 1}, std::pair{1, 0}}) {
            // The cell itself counts as one. One equal neighbour to the left and one to the right
            // make 3, a run, even though neither side has two.
            int n = 1;
            for (int r = i + di2, c = j + dj2; colorAt(r, c) == color; r += di2, c += dj2) ++n;
            for (int r = i - di2, c = j - dj2; colorAt(r, c) == color; r -= di2, c -= dj2) ++n;
            if (n >= 3) return true;
        }
        return false;
    };
    return runs(to) || runs(from);
}

}  // namespace crumble::rules
