// Runs of three or more, the matching pass and the rules that mark the breakers a run leaves.
#include <bit>
#include <utility>

#include "rules/Play.h"

namespace crumble::rules::detail {

bool Play::Joinable(int k) const {
    const Cell& c = s.at(k);
    return !c.Empty() && destroying[static_cast<std::size_t>(k)] == 0 && (FlagsOf(c.type) & kMatchable) != 0;
}

namespace {
// Each cell's colour when its piece may join a run, -1 when it may not; a row of -1 past the
// board, so the look at the cell below needs no bound.
using JoinColors = std::array<std::int8_t, kMaxCells + kMaxColumns>;

void ReadJoinColors(const Play& p, JoinColors& colors) {
    // Read through locals: a store to a byte array may alias anything, so members would be read again.
    const int n = p.s.Cells();
    const Cell* cells = p.s.cells.data();
    const std::uint8_t* destroying = p.destroying.data();
    std::int8_t* out = colors.data();
    for (int k = 0; k < n; ++k) {
        const Cell& c = cells[k];
        out[k] = !c.Empty() && destroying[k] == 0 && (FlagsOf(c.type) & kMatchable) != 0 ? c.color : -1;
    }
    for (int k = n; k < n + kMaxColumns; ++k) out[k] = -1;
}

// Cells as bits, in node order, with the shifts that move every cell by a fixed step.
struct CellBits {
    std::array<std::uint64_t, (kMaxCells + 63) / 64> w{};
    void Set(int k) { w[static_cast<std::size_t>(k / 64)] |= std::uint64_t{1} << (k % 64); }
    bool Has(int k) const { return ((w[static_cast<std::size_t>(k / 64)] >> (k % 64)) & 1) != 0; }
    bool Any() const { return (w[0] | w[1] | w[2]) != 0; }
    // Bit k of the result is bit k + n (Down) or k - n (Up) of this; 0 < n < 64.
    CellBits Down(int n) const {
        CellBits r;
        r.w[0] = (w[0] >> n) | (w[1] << (64 - n));
        r.w[1] = (w[1] >> n) | (w[2] << (64 - n));
        r.w[2] = w[2] >> n;
        return r;
    }
    CellBits Up(int n) const {
        CellBits r;
        r.w[2] = (w[2] << n) | (w[1] >> (64 - n));
        r.w[1] = (w[1] << n) | (w[0] >> (64 - n));
        r.w[0] = w[0] << n;
        return r;
    }
    CellBits operator&(const CellBits& o) const {
        CellBits r;
        for (std::size_t i = 0; i < w.size(); ++i) r.w[i] = w[i] & o.w[i];
        return r;
    }
    CellBits operator|(const CellBits& o) const {
        CellBits r;
        for (std::size_t i = 0; i < w.size(); ++i) r.w[i] = w[i] | o.w[i];
        return r;
    }
};
static_assert(kMaxCells <= 3 * 64, "the board fits three words");

// The cells in a line of three or more, given `same` (bit k: cell k and the next one along the
// line, `step` on, join with the same colour): a cell starts three in a line when it and the next
// are both the same as their next.
CellBits InLines(const CellBits& same, int step) {
    const CellBits starts = same & same.Down(step);
    return starts | starts.Up(step) | starts.Up(2 * step);
}
}  // namespace

// A run is the line along the row through k when it holds three or more, otherwise the line along
// the column: k first, then outwards towards the top (left), then towards the bottom (right).
void Play::RunThrough(int k, FIND_DIRECTION direction, Run& run) const {
    run.Clear();
    auto colorOf = [&](int m) { return Joinable(m) ? s.at(m).color : -1; };
    const int color = colorOf(k);
    if (color < 0) return;
    const int i = Row(k), j = Col(k);
    auto line = [&](int di, int dj) {
        run.Add(k);
        for (int way : {-1, 1})
            for (int r = i + way * di, c = j + way * dj; s.Inside(r, c); r += way * di, c += way * dj) {
                const int m = s.Index(r, c);
                if (colorOf(m) != color) break;
                run.Add(m);
            }
    };
    if (direction != FIND_DIRECTION::COLUMN) {
        line(0, 1);
        if (run.count >= 3) return;
        run.Clear();
    }
    if (direction != FIND_DIRECTION::ROW) {
        line(1, 0);
        if (run.count < 3) run.Clear();
    }
}

void Play::GetMatches(FIND_DIRECTION direction, Runs& runs) const {
    runs.Clear();
    const int rows = s.level.rows, columns = s.level.columns;
    JoinColors colors;
    ReadJoinColors(*this, colors);
    // Which cells join their right-hand and their lower neighbour: the lines follow by shifts,
    // and a board without a run (most looks for one) is done here.
    // Built without a branch a cell: whether two neighbours share a colour is a coin toss that
    // a predicted branch mostly gets wrong.
    CellBits sameRight, sameBelow;
    for (int i = 0, k = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j, ++k) {
            const std::int8_t color = colors[static_cast<std::size_t>(k)];
            const bool joins = color >= 0;
            const bool right = joins & (j + 1 < columns) & (colors[static_cast<std::size_t>(k + 1)] == color);
            const bool below = joins & (colors[static_cast<std::size_t>(k + columns)] == color);
            const auto word = static_cast<std::size_t>(k / 64);
            sameRight.w[word] |= std::uint64_t{right} << (k % 64);
            sameBelow.w[word] |= std::uint64_t{below} << (k % 64);
        }
    CellBits inRow, inCol;
    if (direction != FIND_DIRECTION::COLUMN) inRow = InLines(sameRight, 1);
    if (direction != FIND_DIRECTION::ROW) inCol = InLines(sameBelow, columns);
    if (!inRow.Any() && !inCol.Any()) return;
    auto list = [&](int k, int step, const CellBits& same) {
        // The line's ends: along it while each cell joins the next.
        int from = k, to = k;
        while (from - step >= 0 && same.Has(from - step)) from -= step;
        while (same.Has(to)) to += step;
        runs.first[static_cast<std::size_t>(runs.count)] = static_cast<std::int16_t>(runs.used);
        runs.length[static_cast<std::size_t>(runs.count)] = static_cast<std::int8_t>((to - from) / step + 1);
        auto add = [&](int m) { runs.cells[static_cast<std::size_t>(runs.used++)] = static_cast<std::int16_t>(m); };
        add(k);
        for (int m = k - step; m >= from; m -= step) add(m);
        for (int m = k + step; m <= to; m += step) add(m);
        runs.count += 1;
    };
    // Each cell in a line lists its run, in node order: the row's line when it has one.
    const CellBits any = inRow | inCol;
    for (std::size_t w = 0; w < any.w.size(); ++w)
        for (std::uint64_t bits = any.w[w]; bits != 0; bits &= bits - 1) {
            const int k = static_cast<int>(w * 64) + std::countr_zero(bits);
            if (inRow.Has(k))
                list(k, 1, sameRight);
            else
                list(k, columns, sameBelow);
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
    MatchingPass(lists);
}

void Play::MatchingPass(const Runs& lists) {
    // The row runs are read again only where a piece of one of them has gone since the last read:
    // a piece outside every row run that goes can neither end nor join one, and a row's runs
    // are its own (a run is listed once per member, and its later entries destroy nothing new).
    RowLines rows;
    ColumnLines columns;
    bool rowsRead = false;
    for (int r = 0; r < lists.count; ++r) {
        const Run run = RunOf(lists, r);
        if (run.count == 3 && lists.count >= 4) {
            if (!rowsRead) {
                for (int i = 0; i < s.level.rows; ++i) ReadRowLines(i, rows);
                columns.readAt.fill(~0u);
                rowsRead = true;
            } else {
                for (int i = 0; i < s.level.rows; ++i)
                    if (rows.stale[static_cast<std::size_t>(i)]) ReadRowLines(i, rows);
            }
            SetBombBreakerOrXBreakerCombine(rows, columns);
        } else if (run.count == 4) {
            SetColRowBreakerCombine(run);
        } else if (run.count >= 5) {
            SetRainbowCombine(run);
        }
        for (int k : run) {
            const std::uint32_t before = destroyEpoch;
            Destroy(k, WHY::MATCH);
            if (rowsRead && destroyEpoch != before && rows.from[static_cast<std::size_t>(k)] >= 0)
                rows.stale[static_cast<std::size_t>(Row(k))] = true;
        }
    }
}

void Play::ReadRowLines(int row, RowLines& rows) const {
    const int columns = s.level.columns, first = row * columns;
    auto colorOf = [&](int j) { return Joinable(first + j) ? s.at(first + j).color : -1; };
    bool any = false;
    for (int a = 0; a < columns;) {
        const int color = colorOf(a);
        int b = a + 1;
        while (b < columns && colorOf(b) == color) ++b;
        const bool line = color >= 0 && b - a >= 3;
        any = any || line;
        for (int m = a; m < b; ++m) {
            rows.from[static_cast<std::size_t>(first + m)] = static_cast<std::int8_t>(line ? a : -1);
            rows.to[static_cast<std::size_t>(first + m)] = static_cast<std::int8_t>(line ? b - 1 : -1);
        }
        a = b;
    }
    rows.stale[static_cast<std::size_t>(row)] = false;
    rows.any[static_cast<std::size_t>(row)] = any;
}

std::pair<int, int> Play::ColumnLineOf(int k, ColumnLines& columns) const {
    const auto at = static_cast<std::size_t>(k);
    if (columns.readAt[at] != destroyEpoch) {
        Run col;
        RunThrough(k, FIND_DIRECTION::COLUMN, col);
        int from = Row(k), to = Row(k);
        for (int m : col) {
            from = Row(m) < from ? Row(m) : from;
            to = Row(m) > to ? Row(m) : to;
        }
        if (col.count < 3) from = to + 1;
        columns.readAt[at] = destroyEpoch;
        columns.from[at] = static_cast<std::int8_t>(from);
        columns.to[at] = static_cast<std::int8_t>(to);
    }
    return {columns.from[at], columns.to[at]};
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

void Play::SetBombBreakerOrXBreakerCombine(const RowLines& rows, ColumnLines& columns) {
    auto mark = [&](int k, ITEM_TYPE kind) {
        C(k).next = kind;
        Emit(EVENT::MARKED, k, kind, WHY::MATCH);
    };
    // Every row run as GetMatches lists it: one entry per member in node order, the member first,
    // then the line towards the left, then towards the right.
    // A cell can take a mark when it holds an unmarked piece with a column line through it.
    auto open = [&](int k) {
        if (C(k).Empty() || C(k).next != ITEM_TYPE::NONE) return false;
        const auto [colFrom, colTo] = ColumnLineOf(k, columns);
        return colTo - colFrom >= 2;
    };
    for (int first = 0; first < s.Cells(); ++first) {
        if (Col(first) == 0 && !rows.any[static_cast<std::size_t>(Row(first))]) {
            first += s.level.columns - 1;
            continue;
        }
        const int lineFrom = rows.from[static_cast<std::size_t>(first)];
        if (lineFrom < 0) continue;
        const int lineTo = rows.to[static_cast<std::size_t>(first)];
        const int here = Col(first);
        // A line's entries follow each other; when none of its cells can take a mark, none of
        // its entries does anything.
        if (here == lineFrom) {
            bool any = false;
            for (int m = lineFrom; m <= lineTo && !any; ++m) any = open(first + m - here);
            if (!any) {
                first += lineTo - lineFrom;
                continue;
            }
        }
        Run combine;
        combine.Add(first);
        for (int m = here - 1; m >= lineFrom; --m) combine.Add(first + m - here);
        for (int m = here + 1; m <= lineTo; ++m) combine.Add(first + m - here);
        for (int k : combine) {
            if (C(k).Empty() || C(k).next != ITEM_TYPE::NONE) continue;
            // Plain names, not a structured binding: the browser's compiler cannot capture those.
            const std::pair<int, int> colLine = ColumnLineOf(k, columns);
            const int colFrom = colLine.first, colTo = colLine.second;
            if (colTo - colFrom < 2) continue;
            const int i = Row(k), j = Col(k);
            const int top = At(i - 1, j), bottom = At(i + 1, j);
            if (top < 0 || bottom < 0) {
                mark(k, GetBombBreaker(C(k).type));
                continue;
            }
            // Cells of k's column line (all in column j).
            auto inCol = [&](int m) { return m >= 0 && !C(m).Empty() && Row(m) >= colFrom && Row(m) <= colTo; };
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
