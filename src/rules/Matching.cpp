// Runs of three or more, the matching pass and the rules that mark the breakers a run leaves.
#include "rules/Play.h"

namespace crumble::rules::detail {

bool Play::Joinable(int k) const {
    const Cell& c = s.at(k);
    return !c.Empty() && destroying[static_cast<std::size_t>(k)] == 0 && Matchable(c.type);
}

// The start, then outwards towards the top (left), then towards the bottom (right).
void Play::RunThrough(int k, FIND_DIRECTION direction, Run& run) const {
    run.Clear();
    if (!Joinable(k)) return;
    const int color = s.at(k).color;
    const int i = Row(k), j = Col(k);
    auto add = [&](int di, int dj) {
        if (run.Contains(k)) return;
        run.Add(k);
        for (int way : {-1, 1})
            for (int r = i + way * di, c = j + way * dj; s.Inside(r, c); r += way * di, c += way * dj) {
                const int m = s.Index(r, c);
                if (!Joinable(m) || s.at(m).color != color || run.Contains(m)) break;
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

void Play::GetMatches(FIND_DIRECTION direction, Runs& runs) const {
    runs.Clear();
    Run run;
    for (int k = 0; k < s.Cells(); ++k) {
        RunThrough(k, direction, run);
        if (run.count < 3) continue;
        runs.first[static_cast<std::size_t>(runs.count)] = static_cast<std::int16_t>(runs.used);
        runs.length[static_cast<std::size_t>(runs.count)] = static_cast<std::int8_t>(run.count);
        for (int m : run) runs.cells[static_cast<std::size_t>(runs.used++)] = static_cast<std::int16_t>(m);
        runs.count += 1;
    }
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
    for (int r = 0; r < lists.count; ++r) {
        const Run run = RunOf(lists, r);
        if (run.count == 3 && lists.count >= 4) {
            Runs rows;
            GetMatches(FIND_DIRECTION::ROW, rows);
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
