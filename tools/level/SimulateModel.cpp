// The lookahead player's board model: reads the live board into plain cells and resolves a swap,
// its special pieces and its cascades, counting what the targets would gain.
#include "SimulateModel.h"

#include <algorithm>

#include "core/Cage.h"
#include "core/Item.h"
#include "core/Node.h"
#include "core/Tile.h"
#include "core/Waffle.h"

namespace crumble::leveltool::sim {

using KIND = ModelCell::KIND;

namespace {

// Predicts what a swap or a booster touch would gain without touching the live board. Read turns
// the board into plain cells once; each resolution then copies those cells into a Work and changes
// only the copy, so many moves can be tried after one Read. Inside a Work, Hit and Fire mark
// cells, Apply destroys the marked ones and counts them in the gain, and Drop lets the rest fall.
// FindRuns marks, applies and places new special pieces by itself, and is repeated with Drop until
// no run is left or eight passes have gone by.
bool Special(KIND k) { return k == KIND::COLUMN || k == KIND::ROW || k == KIND::BOMB || k == KIND::X; }
// The kind is tested as well as the colour because rock candy carries a colour but must never be
// part of a run.
bool Matches(const ModelCell& c) { return c.color > 0 && (c.kind == KIND::COOKIE || Special(c.kind)); }
// Chocolate and rock candy are left out, and a cage holds any piece, so none of these can be
// swapped.
bool Movable(const ModelCell& c) {
    return !c.caged && (c.kind == KIND::COOKIE || Special(c.kind) || c.kind == KIND::RAINBOW ||
                        c.kind == KIND::MARSHMALLOW || c.kind == KIND::COLLECTIBLE);
}
// Falling follows the swapping rule, so caged pieces, chocolate and rock candy stay in place and
// hold up what is above them.
bool Falls(const ModelCell& c) { return Movable(c); }

}  // namespace

void BoardModel::Read(const Board& board, const LevelLoader& loader) {
    rows = loader.row;
    cols = loader.column;
    // Every cell starts as NONE, so nothing is left from an earlier board and places without a
    // node need no further work.
    cells.assign(static_cast<std::size_t>(rows * cols), ModelCell{});
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            Node* n = board.GetNode(i, j);
            if (!n) continue;
            ModelCell& c = cells[static_cast<std::size_t>(i * cols + j)];
            // Set before the item is looked at: a node without an item, or with one that is being
            // destroyed, stays EMPTY.
            c.kind = KIND::EMPTY;
            c.passThrough = n->tile && n->tile->type == TILE_TYPE::PASS_THROUGH;
            c.waffle = n->waffle ? ToInt(n->waffle->type) : 0;
            c.caged = n->cage && n->cage->type != CAGE_TYPE::NONE;
            // Column markers make an exit only in the bottom row. Node markers below are flat
            // indices: with 9 columns, 21 means row 2, column 3.
            if (i == rows - 1)
                for (int column : loader.collectibleCollectColumnMarkers) c.exit = c.exit || column == j;
            for (int marked : loader.collectibleCollectNodeMarkers) c.exit = c.exit || marked == i * cols + j;
            Item* item = n->item.get();
            if (!item || item->destroying) continue;
            const ITEM_TYPE t = item->type;
            c.color = item->Matchable() ? item->color : 0;
            if (IsColumnBreaker(t))
                c.kind = KIND::COLUMN;
            else if (IsRowBreaker(t))
                c.kind = KIND::ROW;
            else if (IsBombBreaker(t))
                c.kind = KIND::BOMB;
            else if (IsXBreaker(t))
                c.kind = KIND::X;
            else if (t == ITEM_TYPE::COOKIE_RAINBOW)
                c.kind = KIND::RAINBOW;
            else if (IsMarshmallow(t))
                c.kind = KIND::MARSHMALLOW;
            else if (IsChocolate(t)) {
                c.kind = KIND::CHOCOLATE;
                // Relies on the chocolate types following each other in the enum: the type two
                // after CHOCOLATE_1_LAYER gives 3 layers.
                c.layers = ToInt(t) - ToInt(ITEM_TYPE::CHOCOLATE_1_LAYER) + 1;
            } else if (IsRockCandy(t)) {
                c.kind = KIND::ROCK_CANDY;
                // Overrides the 0 that a piece which does not match got above; Apply needs the
                // colour to decide which cookies break this candy.
                c.color = item->color;
            } else if (IsCollectible(t))
                c.kind = KIND::COLLECTIBLE;
            else {
                // Whatever no earlier test claimed becomes a cookie, so an item type added to the
                // game needs its own branch if it behaves otherwise.
                c.kind = KIND::COOKIE;
                c.gingerbread = IsGingerbread(t);
            }
        }
}

// One resolution in progress: the cells, what is marked for clearing, and the gain so far.
struct BoardModel::Work {
    int rows, cols;
    std::vector<ModelCell> c;
    std::vector<char> clear;    // to be destroyed in this pass
    std::vector<char> matched;  // destroyed by a match (these hurt their neighbours)
    std::vector<char> fired;    // special pieces whose effect has run in this pass
    Gain gain;

    // A fresh resolution of `cells`: nothing marked, nothing gained yet.
    static Work Of(int rows, int cols, const std::vector<ModelCell>& cells) {
        const std::vector<char> none(cells.size(), 0);
        return Work{rows, cols, cells, none, none, none, Gain{}};
    }

    bool In(int i, int j) const { return i >= 0 && j >= 0 && i < rows && j < cols; }
    // Does no range check; callers with computed positions must ask In first.
    std::size_t K(int i, int j) const { return static_cast<std::size_t>(i * cols + j); }
    ModelCell& At(int i, int j) { return c[K(i, j)]; }
    // Gives 0 outside the board and for pieces that do not match, which lets the run scan stop at
    // an edge without a test of its own.
    int ColorAt(int i, int j) const { return In(i, j) && Matches(c[K(i, j)]) ? c[K(i, j)].color : 0; }

    // Marks a cell hit by a match or an effect; special pieces hit fire in turn.
    void Hit(int i, int j) {
        // Positions off the board are ignored here, so Fire can sweep a bomb's square or an X's
        // diagonals without clipping them.
        if (!In(i, j)) return;
        ModelCell& cell = At(i, j);
        // A collectible cannot be destroyed; it leaves only through an exit, in Drop.
        if (cell.kind == KIND::NONE || cell.kind == KIND::EMPTY || cell.kind == KIND::COLLECTIBLE) return;
        // This ends the recursion: a row breaker and a column breaker that hit each other are each
        // marked once and do not call back for ever.
        if (clear[K(i, j)]) return;
        clear[K(i, j)] = 1;
        if (Special(cell.kind) && !fired[K(i, j)]) {
            fired[K(i, j)] = 1;
            Fire(i, j, cell.kind);
        }
    }
    void Fire(int i, int j, KIND kind) {
        if (kind == KIND::ROW || kind == KIND::COLUMN) {
            for (int k = 0; k < (kind == KIND::ROW ? cols : rows); ++k) kind == KIND::ROW ? Hit(i, k) : Hit(k, j);
        } else if (kind == KIND::BOMB) {
            for (int di = -1; di <= 1; ++di)
                for (int dj = -1; dj <= 1; ++dj) Hit(i + di, j + dj);
        } else if (kind == KIND::X) {
            // Each row r has two cells on the diagonals. From (4, 4), row 2 gives columns 4 - 2 =
            // 2 and 4 + 2 = 6; in the piece's own row both calls name the same cell.
            for (int r = 0; r < rows; ++r) {
                Hit(r, j - (i - r));
                Hit(r, j + (i - r));
            }
        }
    }
    // Goes through ColorAt, so rock candy of the same colour is not hit directly.
    void HitColor(int color) {
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
                if (ColorAt(i, j) == color) Hit(i, j);
    }

    // Marks every run of three or more; specials are made where runs are long or cross. The swap's
    // own cells take the specials of the first pass.
    bool FindRuns(int si, int sj, int ti, int tj, bool first, bool horizontalSwap) {
        // Rows and columns are measured separately before anything is cleared, so a cell shared by
        // two crossing runs counts in both.
        std::vector<int> h(c.size(), 0), v(c.size(), 0);
        bool any = false;
        // Each cell of a run notes the run's length: h along the rows, v down the columns.
        auto markRuns = [&](bool alongRows, std::vector<int>& length) {
            const int lines = alongRows ? rows : cols, span = alongRows ? cols : rows;
            auto colorAt = [&](int line, int k) { return alongRows ? ColorAt(line, k) : ColorAt(k, line); };
            auto key = [&](int line, int k) { return alongRows ? K(line, k) : K(k, line); };
            for (int line = 0; line < lines; ++line)
                for (int b = 0; b < span;) {
                    // For colours 2 2 2 2 5, b = 0 stops at e = 4 and four cells note length 4;
                    // the scan goes on at 4. Colour 0 never extends, so e = b + 1 and the scan
                    // still moves forward.
                    const int color = colorAt(line, b);
                    int e = b + 1;
                    while (color && colorAt(line, e) == color) ++e;
                    if (color && e - b >= 3)
                        for (int k = b; k < e; ++k) length[key(line, k)] = e - b;
                    b = e;
                }
        };
        markRuns(true, h);
        markRuns(false, v);
        struct Make {
            int i, j;
            KIND kind;
            int color;
        };
        // New pieces are only planned here, with the colour read now, because Apply wipes the
        // colours of the cells it clears.
        std::vector<Make> makes;
        // Keeps one planned piece per cell: if a row of five has claimed its middle cell for a
        // rainbow, a crossing found there later adds no bomb.
        std::vector<char> taken(c.size(), 0);
        auto make = [&](int i, int j, KIND kind) {
            makes.push_back({i, j, kind, At(i, j).color});
            taken[K(i, j)] = 1;
        };
        auto specialFor = [&](int i, int j) {
            const int hh = h[K(i, j)], vv = v[K(i, j)];
            // The order sets the rank: 5 across with 3 down is a rainbow, 4 across with 3 down is
            // a bomb, and only a lone run of 4 gives a breaker, along the direction of the swap.
            if (hh >= 5 || vv >= 5) return KIND::RAINBOW;
            if (hh >= 3 && vv >= 3) return KIND::BOMB;
            if (hh == 4 || vv == 4) return horizontalSwap ? KIND::ROW : KIND::COLUMN;
            return KIND::NONE;
        };
        if (first)
            for (auto [i, j] : {std::pair{si, sj}, std::pair{ti, tj}})
                if (In(i, j) && (h[K(i, j)] || v[K(i, j)]))
                    if (KIND k = specialFor(i, j); k != KIND::NONE) {
                        // The source cell is tried before the target, and the first that earns a
                        // special piece ends the search.
                        make(i, j, k);
                        break;
                    }
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j) {
                const std::size_t k = K(i, j);
                if (!h[k] && !v[k]) continue;
                any = true;
                matched[k] = 1;
                if (taken[k]) continue;
                // A run's first cell (leftmost or topmost) or a crossing makes the cascade's specials.
                const bool crossing = h[k] && v[k];
                // A row of five starting at column 1 gets its rainbow at column 3, its middle; a
                // row of four keeps its breaker at the first cell. Column runs place theirs at the
                // top.
                const bool rowStart = h[k] >= 4 && (j == 0 || h[K(i, j - 1)] == 0);
                const bool colStart = v[k] >= 4 && (i == 0 || v[K(i - 1, j)] == 0);
                if (crossing)
                    make(i, j, KIND::BOMB);
                else if (rowStart)
                    make(i, j + (h[k] >= 5 ? 2 : 0), h[k] >= 5 ? KIND::RAINBOW : KIND::COLUMN);
                else if (colStart)
                    make(i, j, v[k] >= 5 ? KIND::RAINBOW : KIND::ROW);
            }
        // Leaves before Apply, so the cells are unchanged and the caller's cascade loop can stop.
        if (!any) return false;
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
                if (matched[K(i, j)]) Hit(i, j);
        Apply();
        // Placed after Apply, which would otherwise destroy them with the run. A rainbow gets
        // colour 0 so that it joins no run.
        for (const Make& m : makes) {
            ModelCell& cell = At(m.i, m.j);
            cell.kind = m.kind;
            cell.color = m.kind == KIND::RAINBOW ? 0 : m.color;
            cell.gingerbread = false;
            if (m.kind == KIND::RAINBOW)
                ++gain.rainbows;
            else if (m.kind == KIND::BOMB)
                ++gain.bombs;
            else
                ++gain.lines;
        }
        return true;
    }

    // Destroys what is marked: counts it, peels waffles, breaks cages, hurts neighbours of matches.
    void Apply() {
        // Kept apart from clear so that damage does not spread: an obstacle hurt by a neighbour
        // does not hurt the next one. All marks are set before the loop below changes any kind.
        std::vector<char> neighbour(c.size(), 0);
        // Every destroyed cookie, breaker or rainbow hurts the obstacles beside it.
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j) {
                const ModelCell& self = At(i, j);
                const bool hurts = self.kind == KIND::COOKIE || Special(self.kind) || self.kind == KIND::RAINBOW;
                // A caged piece only loses its cage in this pass; as it is not destroyed, it hurts
                // nothing.
                if (!clear[K(i, j)] || !hurts || self.caged) continue;
                for (auto [di, dj] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
                    if (!In(i + di, j + dj)) continue;
                    ModelCell& n = At(i + di, j + dj);
                    const bool obstacle = n.kind == KIND::MARSHMALLOW || n.kind == KIND::CHOCOLATE ||
                                          (n.kind == KIND::ROCK_CANDY && n.color == At(i, j).color);
                    if (obstacle) neighbour[K(i + di, j + dj)] = 1;
                }
            }
        for (std::size_t k = 0; k < c.size(); ++k) {
            // Each cell is handled once however often it was hit: chocolate with 3 layers between
            // two cleared cookies goes to 2.
            if (!clear[k] && !neighbour[k]) continue;
            ModelCell& cell = c[k];
            const int i = static_cast<int>(k) / cols;
            if (cell.caged) {  // the cage breaks, the piece stays
                cell.caged = false;
                ++gain.cages;
                continue;
            }
            // The waffle wears only under a piece that is really destroyed; a broken cage has
            // already left the loop body, and gingerbread men, marshmallows and chocolate do not
            // peel it.
            if (cell.waffle > 0 && (cell.kind == KIND::COOKIE || Special(cell.kind) || cell.kind == KIND::RAINBOW) &&
                !cell.gingerbread) {
                --cell.waffle;
                ++gain.waffles;
            }
            switch (cell.kind) {
                case KIND::CHOCOLATE:
                    ++gain.chocolateHits;
                    // The continue goes on to the next cell, skipping the emptying below.
                    // Chocolate with 2 layers counts one hit, keeps 1 layer and is not yet a
                    // destroyed chocolate.
                    if (--cell.layers > 0) continue;
                    ++gain.chocolates;
                    break;
                case KIND::MARSHMALLOW:
                    ++gain.marshmallows;
                    break;
                case KIND::ROCK_CANDY:
                    ++gain.rockCandies;
                    break;
                default:
                    if (cell.gingerbread) {
                        ++gain.gingerbread;
                        // Runs from 1 in the top row towards 0 at the bottom: row 2 of 8 adds 1 -
                        // 2/8 = 0.75.
                        gain.gingerbreadUrgency += 1.0 - static_cast<double>(i) / std::max(1, rows);
                    } else if (cell.color >= 1 && cell.color <= 6) {
                        ++gain.cookies[static_cast<std::size_t>(cell.color)];
                    }
                    break;
            }
            ++gain.cleared;
            cell.kind = KIND::EMPTY;
            cell.color = 0;
            cell.gingerbread = false;
        }
        // A mark left behind would make Hit ignore that cell in the next pass.
        std::fill(clear.begin(), clear.end(), 0);
        std::fill(matched.begin(), matched.end(), 0);
    }

    // Pieces fall into the holes below them (through pass-through nodes); what would come from
    // above is unknown and left empty.
    void Drop() {
        for (int j = 0; j < cols; ++j) {
            // Resting places from the bottom up, in stretches between blockers.
            std::vector<int> stretch;
            auto settle = [&] {
                std::size_t to = 0;
                // Packs the stretch downwards: from reads each place, to is the lowest free one.
                // With rows 5, 4, 3 and row 5 empty, the pieces of rows 4 and 3 end in rows 5 and
                // 4, in the same order.
                for (std::size_t from = 0; from < stretch.size(); ++from) {
                    ModelCell& src = At(stretch[from], j);
                    if (src.kind == KIND::EMPTY) continue;
                    if (to != from) {
                        ModelCell& dst = At(stretch[to], j);
                        // Rows count downwards, so a fall from row 2 to row 5 adds 3.
                        if (src.kind == KIND::COLLECTIBLE) gain.collectibleDrop += stretch[to] - stretch[from];
                        // Only what belongs to the piece moves; waffle, cage and exit stay with
                        // the node.
                        dst.kind = src.kind;
                        dst.color = src.color;
                        dst.layers = src.layers;
                        dst.gingerbread = src.gingerbread;
                        src.kind = KIND::EMPTY;
                        src.color = 0;
                        src.gingerbread = false;
                    }
                    ++to;
                }
                stretch.clear();
            };
            for (int i = rows - 1; i >= 0; --i) {
                ModelCell& cell = At(i, j);
                // Skipped without ending the stretch, so pieces above a gap or a pass-through node
                // settle below it.
                if (cell.kind == KIND::NONE || cell.passThrough) continue;
                if (cell.kind != KIND::EMPTY && !Falls(cell)) {
                    settle();  // nothing falls past a blocker
                    continue;
                }
                stretch.push_back(i);
            }
            // Settles what lies above the column's highest blocker, or the whole column if it has
            // none.
            settle();
        }
        // Checked once every column has settled, so a collectible already standing on an exit
        // leaves as well.
        for (ModelCell& cell : c)
            if (cell.kind == KIND::COLLECTIBLE && cell.exit) {
                cell.kind = KIND::EMPTY;
                ++gain.collectibles;
            }
    }
};

Gain BoardModel::ResolveTouch(TOUCH touch, int i, int j) const {
    Work w = Work::Of(rows, cols, cells);
    if (!w.In(i, j)) return w.gain;
    if (touch == TOUCH::SINGLE) {
        const ModelCell& c = w.At(i, j);
        if (c.kind == KIND::NONE || c.kind == KIND::EMPTY || c.kind == KIND::COLLECTIBLE) return w.gain;
        w.Hit(i, j);
    } else {
        // A row or column touch works whatever the touched cell holds; only the single touch needs
        // a piece that can be destroyed.
        w.Fire(i, j, touch == TOUCH::ROW ? KIND::ROW : KIND::COLUMN);
    }
    w.gain.valid = true;
    w.Apply();
    w.Drop();
    for (int pass = 0; pass < 8; ++pass) {
        // With first false, no cell is treated as swapped, so specials come from the cascade rule
        // alone. The touch itself is not counted in passes.
        if (!w.FindRuns(i, j, i, j, false, true)) break;
        ++w.gain.passes;
        w.Drop();
    }
    return w.gain;
}

Gain BoardModel::Resolve(int i, int j, int di, int dj) const {
    Work w = Work::Of(rows, cols, cells);
    const int ti = i + di, tj = j + dj;
    if (!w.In(i, j) || !w.In(ti, tj)) return w.gain;
    ModelCell& a = w.At(i, j);
    ModelCell& b = w.At(ti, tj);
    // A refused swap returns the fresh gain, whose valid is still false.
    if (!Movable(a) || !Movable(b)) return w.gain;
    // The references stay on their cells, so from here a is the piece now at (i, j) and b the one
    // at the target.
    std::swap(a.kind, b.kind);
    std::swap(a.color, b.color);
    std::swap(a.gingerbread, b.gingerbread);
    std::swap(a.layers, b.layers);
    // Two special pieces, or a rainbow with a piece it takes, fire without a run.
    const bool rainbowA = a.kind == KIND::RAINBOW, rainbowB = b.kind == KIND::RAINBOW;
    if (rainbowA && rainbowB) {
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < cols; ++k) w.Hit(r, k);
        w.gain.valid = true;
    } else if (rainbowA || rainbowB) {
        ModelCell& other = rainbowA ? b : a;
        // A rainbow swapped with a marshmallow or a collectible takes no colour and goes on to the
        // run search like a plain swap.
        if (Matches(other)) {
            const int color = other.color;
            // The rainbow is marked by hand because its colour is 0 and HitColor cannot find it.
            w.clear[rainbowA ? w.K(i, j) : w.K(ti, tj)] = 1;
            // Rainbow with a special: every piece of that colour fires as that special; counted as
            // the whole colour going plus one special's worth.
            if (Special(other.kind)) w.Fire(ti, tj, other.kind);
            w.HitColor(color);
            w.gain.valid = true;
        }
    } else if (Special(a.kind) && Special(b.kind)) {
        // Both are marked before the joint effect runs, so Hit passes over them and neither fires
        // its own effect as well.
        w.fired[w.K(i, j)] = w.fired[w.K(ti, tj)] = 1;
        w.clear[w.K(i, j)] = w.clear[w.K(ti, tj)] = 1;
        const bool bombs = a.kind == KIND::BOMB && b.kind == KIND::BOMB;
        const bool bombLine = (a.kind == KIND::BOMB) != (b.kind == KIND::BOMB);
        // Two bombs take d from -2 to 2 and clear 5 by 5 cells; a bomb with another special takes
        // -1 to 1 for three rows and three columns; other pairs take 0 for one of each. Lines off
        // the board do nothing.
        for (int d = bombs ? -2 : bombLine ? -1 : 0; d <= (bombs ? 2 : bombLine ? 1 : 0); ++d) {
            if (bombs) {
                for (int e = -2; e <= 2; ++e) w.Hit(ti + d, tj + e);
            } else {
                w.Fire(ti + d, tj, KIND::ROW);
                w.Fire(ti, tj + d, KIND::COLUMN);
            }
        }
        if (a.kind == KIND::X) w.Fire(ti, tj, KIND::X);
        if (b.kind == KIND::X) w.Fire(ti, tj, KIND::X);
        w.gain.valid = true;
    }
    if (w.gain.valid) {
        // The joint effect is cleared and settled before runs are searched, as the fallen pieces
        // can form new ones.
        w.Apply();
        w.Drop();
        ++w.gain.passes;
    }
    for (int pass = 0; pass < 8; ++pass) {
        // The swapped cells are favoured only in the first pass of a plain swap. If that pass
        // finds no run, valid stays false and the swap counts as refused; di == 0 means the swap
        // was sideways.
        if (!w.FindRuns(i, j, ti, tj, pass == 0 && !w.gain.valid, di == 0)) break;
        w.gain.valid = true;
        ++w.gain.passes;
        w.Drop();
    }
    return w.gain;
}

}  // namespace crumble::leveltool::sim
