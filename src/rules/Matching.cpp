// Runs of three or more, the matching pass and the rules that mark the breakers a run leaves.
#include <utility>

#include "rules/Play.h"

namespace crumble::rules::detail {

bool Play::Joinable(int k) const {
    const Cell& c = s.at(k);
    return !c.Empty() && destroying[static_cast<std::size_t>(k)] == 0 && Matchable(c.type);
}

namespace {
// Each cell's colour when its piece may join a run, -1 when it may not.
using JoinColors = std::array<std::int8_t, kMaxCells>;

void ReadJoinColors(const Play& p, JoinColors& colors) {
    for (int k = 0; k < p.s.Cells(); ++k) colors[static_cast<std::size_t>(k)] = p.Joinable(k) ? p.s.at(k).color : -1;
}

// The start, then outwards towards the top (left), then towards the bottom (right).
void RunOn(const State& s, const JoinColors& colors, int k, FIND_DIRECTION direction, Run& run) {
    run.Clear();
    const int color = colors[static_cast<std::size_t>(k)];
    if (color < 0) return;
    const int i = k / s.level.columns, j = k % s.level.columns;
    auto add = [&](int di, int dj) {
        if (run.Contains(k)) return;
        run.Add(k);
        for (int way : {-1, 1})
            for (int r = i + way * di, c = j + way * dj; s.Inside(r, c); r += way * di, c += way * dj) {
                const int m = s.Index(r, c);
                if (colors[static_cast<std::size_t>(m)] != color || run.Contains(m)) break;
                run.Add(m);
            }
    };
    if (direction != FIND_DIRECTION::COLUMN) {
        add(0, 1);
        if (run.count < 3) run.Clear();
    }
    if (direction != FIND_DIRECTION::ROW) {
        add(1, 0);
        if (run.count < 3) run.Clear();
    }
}
}  // namespace

void Play::RunThrough(int k, FIND_DIRECTION direction, Run& run) const {
    JoinColors colors;
    // Only the lines through k are read.
    for (int r = 0; r < s.level.rows; ++r) colors[static_cast<std::size_t>(s.Index(r, Col(k)))] = -1;
    for (int r = 0; r < s.level.rows; ++r) {
        const int m = s.Index(r, Col(k));
        colors[static_cast<std::size_t>(m)] = Joinable(m) ? s.at(m).color : -1;
    }
    for (int c = 0; c < s.level.columns; ++c) {
        const int m = s.Index(Row(k), c);
        colors[static_cast<std::size_t>(m)] = Joinable(m) ? s.at(m).color : -1;
    }
    RunOn(s, colors, k, direction, run);
}

void Play::GetMatches(FIND_DIRECTION direction, Runs& runs) const {
    runs.Clear();
    JoinColors colors;
    ReadJoinColors(*this, colors);
    Run run;
    for (int k = 0; k < s.Cells(); ++k) {
        RunOn(s, colors, k, direction, run);
        if (run.count < 3) continue;
        runs.first[static_cast<std::size_t>(runs.count)] = static_cast<std::int16_t>(runs.used);
        runs.length[static_cast<std::size_t>(runs.count)] = static_cast<std::int8_t>(run.count);
        for (int m : run) runs.cells[static_cast<std::size_t>(runs.used++)] = static_cast<std::int16_t>(m);
        runs.count += 1;
    }
}

bool Play::StartsRun(int k, int color) const {
    auto same = [&](int r, int c) {
        const int m = At(r, c);
        return m >= 0 && Joinable(m) && s.at(m).color == color;
    };
    for (auto [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
        int length = 1;
        for (int r = Row(k) + di, c = Col(k) + dj; same(r, c); r += di, c += dj) ++length;
        for (int r = Row(k) - di, c = Col(k) - dj; same(r, c); r -= di, c -= dj) ++length;
        if (length >= 3) return true;
    }
    return false;
}

int Play::RunSize(int k) const {
    Run run;
    RunThrough(k, FIND_DIRECTION::NONE, run);
    return run.count;
}

namespace {
Run RunOf(const Runs& runs, int r) {
    Run run;
    for (int k = 0; k < runs.Length(r); ++k) run.Add(runs.Cell(r, k));
    return run;
}
}  // namespace

void Play::MatchingPass() {
    Runs lists;
    GetMatches(FIND_DIRECTION::NONE, lists);
    // The row runs are read again only when a piece has gone since the last read (a run is
    // listed once per member, and its later entries destroy nothing new).
    Runs rows;
    std::uint32_t rowsRead = ~0u;
    for (int r = 0; r < lists.count; ++r) {
        const Run run = RunOf(lists, r);
        if (run.count == 3 && lists.count >= 4) {
            if (rowsRead != destroyEpoch) {
                GetMatches(FIND_DIRECTION::ROW, rows);
                rowsRead = destroyEpoch;
            }
            SetBombBreakerOrXBreakerCombine(rows);
        } else if (run.count == 4) {
            SetColRowBreakerCombine(run);
        } else if (run.count >= 5) {
            SetRainbowCombine(run);
        }
        for (int k : run) Destroy(k, WHY::MATCH);
    }
}

namespace {
bool AnyMarked(const State& s, const Run& combine) {
    for (int k : combine)
        if (s.at(k).next != ITEM_TYPE::NONE) return true;
    return false;
}
int Smallest(const Run& combine) {
    int best = -1;
    for (int k : combine)
        if (best < 0 || k < best) best = k;
    return best;
}
}  // namespace

void Play::Emit(EVENT type, int cell, ITEM_TYPE kind, WHY why, int value, int other) {
    Event e;
    e.type = type;
    e.why = why;
    e.kind = kind;
    e.cell = static_cast<std::int16_t>(cell);
    e.other = static_cast<std::int16_t>(other);
    e.value = value;
    out.Add(e);
}

void Play::SetColRowBreakerCombine(const Run& combine) {
    if (AnyMarked(s, combine)) return;
    const int candidate = Smallest(combine);
    if (candidate < 0) return;
    const int right = At(Row(candidate), Col(candidate) + 1);
    const int below = At(Row(candidate) + 1, Col(candidate));
    for (int k : combine) {
        if (right >= 0 && k == right) {
            C(candidate).next = GetColumnBreaker(C(candidate).type);
            Emit(EVENT::MARKED, candidate, C(candidate).next, WHY::MATCH);
            return;
        }
        if (below >= 0 && k == below) {
            C(candidate).next = GetRowBreaker(C(candidate).type);
            Emit(EVENT::MARKED, candidate, C(candidate).next, WHY::MATCH);
            return;
        }
    }
}

void Play::SetRainbowCombine(const Run& combine) {
    if (AnyMarked(s, combine)) return;
    const int candidate = Smallest(combine);
    if (candidate < 0) return;
    const int right = At(Row(candidate), Col(candidate) + 1);
    const int below = At(Row(candidate) + 1, Col(candidate));
    for (int k : combine) {
        if (right >= 0 && k == right) {
            if (combine.count > 2) {
                C(combine[2]).next = ITEM_TYPE::COOKIE_RAINBOW;
                Emit(EVENT::MARKED, combine[2], ITEM_TYPE::COOKIE_RAINBOW, WHY::MATCH);
            }
            return;
        }
        if (below >= 0 && k == below) {
            C(candidate).next = ITEM_TYPE::COOKIE_RAINBOW;
            Emit(EVENT::MARKED, candidate, ITEM_TYPE::COOKIE_RAINBOW, WHY::MATCH);
            return;
        }
    }
}

void Play::SetBombBreakerOrXBreakerCombine(const Runs& rows) {
    auto mark = [&](int k, ITEM_TYPE kind) {
        C(k).next = kind;
        Emit(EVENT::MARKED, k, kind, WHY::MATCH);
    };
    for (int r = 0; r < rows.count; ++r) {
        const Run combine = RunOf(rows, r);
        for (int k : combine) {
            if (C(k).Empty()) continue;
            Run col;
            RunThrough(k, FIND_DIRECTION::COLUMN, col);
            if (col.count < 3 || C(k).next != ITEM_TYPE::NONE) continue;
            const int i = Row(k), j = Col(k);
            const int top = At(i - 1, j), bottom = At(i + 1, j);
            if (top < 0 || bottom < 0) {
                mark(k, GetBombBreaker(C(k).type));
                continue;
            }
            auto inCol = [&](int m) { return m >= 0 && !C(m).Empty() && col.Contains(m); };
            auto inRow = [&](int m) { return m >= 0 && !C(m).Empty() && combine.Contains(m); };
            if (inCol(top) && inCol(bottom)) {
                mark(k, GetXBreaker(C(k).type));
                return;
            }
            const bool insideRow = inRow(At(i, j - 1)) && inRow(At(i, j + 1));
            const int aboveTop = At(i - 2, j);
            if (aboveTop >= 0 && inCol(top) && inCol(aboveTop) && insideRow) {
                mark(k, GetXBreaker(C(k).type));
                return;
            }
            const int belowBottom = At(i + 2, j);
            if (belowBottom >= 0 && inCol(bottom) && inCol(belowBottom) && insideRow) {
                mark(k, GetXBreaker(C(k).type));
                return;
            }
            mark(k, GetBombBreaker(C(k).type));
        }
    }
}

}  // namespace crumble::rules::detail
