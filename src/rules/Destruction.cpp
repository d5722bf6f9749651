// How pieces go: a destruction's start (the waffle, the target, the neighbours, the area its row
// of the kind table names), the chain reactions it sets off, and its completion (score, the
// marked breaker or the thinner layer left behind).
#include "rules/Play.h"

namespace crumble::rules::detail {

// Only marks a piece and queues it; the effects follow when Settle reaches it through OnStart, and
// the cell changes in Complete. `forced` lets a piece go whose kind nothing hurts, which
// CollectCollectible needs.
void Play::Destroy(int k, WHY why, bool forced) {
    if (k < 0) return;
    Cell& c = C(k);
    if (c.Empty()) return;
    if (KindOf(c.type).hurtBy == HURT_BY::NOTHING && !forced) return;
    // Zero means untouched, 1 on its way out, 2 saved by its cage. Any mark stops a second hit, so
    // a piece caught by two blasts starts, counts and scores once.
    auto& flag = destroying[static_cast<std::size_t>(k)];
    if (flag != 0) return;
    flag = 1;
    destroyEpoch += 1;
    if (c.cage) {
        // The cage takes the hit; the piece stays, untouchable until this move's pass is over.
        flag = 2;
        c.cage = false;
        Emit(EVENT::LAYER_DAMAGED, k, c.type, why, 2, 0);
        Count(TARGET_TYPE::CAGE, 0, false, k);
        // Leaving before pendingStarts.Add means the caged piece gets no OnStart, sets off no
        // blast and earns no score.
        return;
    }
    whyOf[static_cast<std::size_t>(k)] = why;
    pendingStarts.Add(k);
}

void Play::DrawFlights() {
    // Each copy's flight swings out by a random amount sideways and down: two draws, made on the
    // step after it was counted.
    for (; flights > 0; --flights) {
        // The values are dropped, but the draws move the shared generator on. Leaving them out, or
        // drawing at another moment, would change every later random result.
        s.rng.Range(-2.0f, 2.0f);
        s.rng.Range(-1.0f, 0.0f);
    }
}

// Works on a copy because OnStart queues further pieces through Destroy. Those form the next
// generation, so a chain spreads in waves and not depth first.
void Play::StartGeneration() {
    CellList<4 * kMaxCells> starting = pendingStarts;
    pendingStarts.Clear();
    for (int k : starting) OnStart(k);
}

// Runs the chain until nothing is pending: flight draws first, then waiting starts, then the
// colour clearing. Pieces stay on the board with their type until the completions at the end, so
// all steps of the chain see them in place and rely on `destroying` to tell which are going.
void Play::Settle() {
    for (;;) {
        DrawFlights();
        if (pendingStarts.count > 0) {
            StartGeneration();
            continue;
        }
        // The colour clearing takes one queued piece at a time, each with its own chain.
        if (sameColorRoutine) {
            // The search goes on until a hit has really set something off. A piece whose cage took
            // the hit without counting toward a target queues no start and no flight, so the next
            // one is tried in the same pass.
            bool destroyed = false;
            for (int q = 0; q < sameColorList.count && !destroyed; ++q) {
                const int k = sameColorList[q];
                if (k < 0) continue;  // taken already
                // The list is scanned from its beginning on each pass, and -1 keeps an entry from
                // being taken twice.
                sameColorList.at[static_cast<std::size_t>(q)] = -1;
                if (C(k).Empty() || destroying[static_cast<std::size_t>(k)] != 0) continue;
                Destroy(k, WHY::SAME_COLOR);
                destroyed = pendingStarts.count > 0 || flights > 0;
            }
            if (destroyed) continue;
            // The flag and the list are cleared before the search for runs, so a colour clearing
            // set off later begins with an empty list.
            sameColorRoutine = false;
            sameColorList.Clear();
            // The routine ends by looking for runs on the board as it stands (not yet refilled).
            MatchingPass();
            if (pendingStarts.count > 0 || flights > 0) continue;
        }
        break;
    }
    // Completions run in the order the pieces started. The marks are reset only after the last
    // one, which also makes pieces saved by their cage touchable again.
    for (int k : completions) Complete(k);
    completions.Clear();
    destroying.fill(0);
}

// Order matters here: the waffle and the target are counted first, then the neighbours are hit,
// and the piece's own blast comes last. Neighbours are therefore queued ahead of the blast's
// cells, and a neighbour also inside the blast keeps BESIDE as its reason.
void Play::OnStart(int k) {
    Cell& c = C(k);
    const ItemKind& kind = KindOf(c.type);
    const WHY why = whyOf[static_cast<std::size_t>(k)];
    Emit(EVENT::DESTROYED, k, c.type, why);
    destroyedCount += 1;
    if (c.waffle != WAFFLE_TYPE::NONE && (kind.flags & kPeelsWaffle) != 0) {
        // Peeling lowers the enum's number by one, so the values of WAFFLE_TYPE must stay in order
        // of thickness with NONE just below the thinnest.
        c.waffle = static_cast<WAFFLE_TYPE>(ToInt(c.waffle) - 1);
        Emit(EVENT::LAYER_DAMAGED, k, c.type, why, 1, ToInt(c.waffle));
        Count(TARGET_TYPE::WAFFLE, 0, false, k);
    }
    // Kinds play never destroys (collectibles) count when they leave through an exit instead.
    if (kind.target != TARGET_TYPE::NONE && kind.hurtBy != HURT_BY::NOTHING)
        Count(kind.target, c.color, TargetKindOf(kind.target).colors > 0, k);
    if ((kind.flags & kHurtsNeighbours) != 0 && !preWin) {
        const int i = Row(k), j = Col(k);
        const int sides[4] = {At(i - 1, j), At(i, j + 1), At(i + 1, j), At(i, j - 1)};
        // The hits start family by family in the families' order (marshmallows, then chocolate,
        // then rock candy), and within a family above, right, below, left.
        int hit[4];
        int n = 0;
        for (int side : sides) {
            if (side < 0 || C(side).Empty()) continue;
            const ItemKind& other = KindOf(C(side).type);
            if (other.hurtBy != HURT_BY::BESIDE &&
                !(other.hurtBy == HURT_BY::OWN_COLOR_BESIDE && C(side).color == c.color))
                continue;
            // Insertion sort by family. The strict comparison keeps equal families in side order.
            // With rock candy above, chocolate on the right and a marshmallow below, the list ends
            // as below, right, above.
            int at = n++;
            for (; at > 0 && KindOf(C(hit[at - 1]).type).family > other.family; --at) hit[at] = hit[at - 1];
            hit[at] = side;
        }
        for (int h = 0; h < n; ++h) Destroy(hit[h], WHY::BESIDE);
    }
    completions.Add(k);

    CellList<kMaxCells> area;
    const int i = Row(k), j = Col(k);
    auto fired = [&] { Emit(EVENT::FIRED, k, c.type, why, ToInt(c.effect)); };
    // The cell's effect overrides the blast of its kind. NORMAL alone leaves the switch to use the
    // kind's own blast, while NONE makes the piece go without firing.
    switch (c.effect) {
        case BREAKER_EFFECT::BIG_ROW_BREAKER:
            fired();
            // Rows off the board give an empty area, so a piece in row 0 clears rows 0 and 1 only.
            for (int r = i - 1; r <= i + 1; ++r) {
                RowCells(r, area);
                DestroyArea(area, WHY::AREA);
            }
            return;
        case BREAKER_EFFECT::BIG_COLUMN_BREAKER:
            fired();
            for (int col = j - 1; col <= j + 1; ++col) {
                ColumnCells(col, area);
                DestroyArea(area, WHY::AREA);
            }
            return;
        case BREAKER_EFFECT::CROSS:
        case BREAKER_EFFECT::CROSS_X_BREAKER:
            fired();
            // The column goes before the row, which fixes the order of the next generation. The
            // firing piece lies in both areas but is already marked, so neither hits it again.
            ColumnCells(j, area);
            DestroyArea(area, WHY::AREA);
            RowCells(i, area);
            DestroyArea(area, WHY::AREA);
            if (c.effect == BREAKER_EFFECT::CROSS_X_BREAKER) {
                AreaOf(BLAST::X, k, area);
                DestroyArea(area, WHY::AREA);
            }
            return;
        case BREAKER_EFFECT::BOMB_X_BREAKER:
            fired();
            // The square and the X share the diagonal neighbours; those queued by the square are
            // ignored when the X reaches them.
            AreaOf(BLAST::BOMB, k, area);
            DestroyArea(area, WHY::AREA);
            AreaOf(BLAST::X, k, area);
            DestroyArea(area, WHY::AREA);
            return;
        case BREAKER_EFFECT::NONE:
            return;
        case BREAKER_EFFECT::NORMAL:
            break;
    }
    if (kind.blast == BLAST::NONE) return;
    fired();
    AreaOf(kind.blast, k, area);
    DestroyArea(area, WHY::AREA);
}

void Play::ColumnCells(int column, CellList<kMaxCells>& area) const {
    area.Clear();
    if (column < 0 || column >= s.level.columns) return;
    for (int r = 0; r < s.level.rows; ++r) area.Add(s.Index(r, column));
}

void Play::RowCells(int row, CellList<kMaxCells>& area) const {
    area.Clear();
    if (row < 0 || row >= s.level.rows) return;
    for (int c = 0; c < s.level.columns; ++c) area.Add(s.Index(row, c));
}

void Play::AreaOf(BLAST blast, int k, CellList<kMaxCells>& area) const {
    area.Clear();
    const int i = Row(k), j = Col(k);
    switch (blast) {
        case BLAST::COLUMN:
            ColumnCells(j, area);
            return;
        case BLAST::ROW:
            RowCells(i, area);
            return;
        case BLAST::BOMB:
            for (int r = i - 1; r <= i + 1; ++r)
                for (int c = j - 1; c <= j + 1; ++c)
                    if (s.Inside(r, c)) area.Add(s.Index(r, c));
            return;
        case BLAST::X:
            // Goes row by row, taking the two cells as far sideways as the row is away. From row
            // 3, column 4, row 1 is 2 away and gives columns 2 and 6. The piece's own row adds its
            // cell once, where both arms meet.
            for (int r = 0; r < s.level.rows; ++r) {
                if (r == i) {
                    area.Add(k);
                    continue;
                }
                const int d = r < i ? i - r : r - i;
                if (s.Inside(r, j - d)) area.Add(s.Index(r, j - d));
                if (s.Inside(r, j + d)) area.Add(s.Index(r, j + d));
            }
            return;
        case BLAST::NONE:
            return;
    }
}

void Play::DestroyArea(const CellList<kMaxCells>& area, WHY why) {
    for (int k : area) {
        if (C(k).Empty()) continue;
        // A rainbow caught in an area clears a colour drawn with the level's weights; one already
        // going (swapped, or caught by another blast) has cleared its colour and clears no other.
        if (C(k).type == ITEM_TYPE::COOKIE_RAINBOW && destroying[static_cast<std::size_t>(k)] == 0)
            if (const int color = RandomColor(); color != 0) DestroyItemsSameColor(color);
        Destroy(k, why);
    }
}

// Only fills the queue; Settle destroys the pieces one by one. A second colour cleared meanwhile
// is appended to the same list, and a piece listed twice is skipped once it is marked.
void Play::DestroyItemsSameColor(int color) {
    for (int k = 0; k < s.Cells(); ++k)
        if (!C(k).Empty() && C(k).color == color) sameColorList.Add(k);
    sameColorRoutine = true;
}

void Play::Complete(int k) {
    Cell& c = C(k);
    const int unit = preWin ? s.config.finishedScoreItem : s.config.scoreItem;
    // Each piece is worth the unit times dropTime: a unit of 20 at a dropTime of 3 adds 60.
    s.score = AddScore(s.score, unit * s.dropTime);
    Emit(EVENT::SCORED, k, c.type, WHY::NONE, unit * s.dropTime);
    const ITEM_TYPE was = c.type;
    // A marked breaker takes precedence over the thinner layer, so a cell with both receives the
    // breaker.
    if (c.next != ITEM_TYPE::NONE) {
        // Both values are copied first because Place resets `next` and `nextSound` in this same
        // cell.
        const ITEM_TYPE made = c.next;
        const bool sound = c.nextSound;
        Place(k, made);
        Emit(EVENT::CREATED, k, made, WHY::MARK, sound ? 1 : 0);
    } else if (const ITEM_TYPE after = KindOf(was).hitBecomes; after != ITEM_TYPE::NONE) {
        Place(k, after);
        Emit(EVENT::CREATED, k, after, WHY::LAYER);
    } else {
        Place(k, ITEM_TYPE::NONE);
    }
}

// Replaces the piece and everything that belongs to it, but leaves the cell's waffle, cage and
// exit alone. The NORMAL effect lets a newly made breaker fire its kind's blast.
void Play::Place(int k, ITEM_TYPE kind) {
    Cell& c = C(k);
    c.type = kind;
    c.color = static_cast<std::int8_t>(kind == ITEM_TYPE::NONE ? 0 : KindOf(kind).color);
    c.next = ITEM_TYPE::NONE;
    c.effect = BREAKER_EFFECT::NORMAL;
    c.nextSound = true;
    // Each placed piece gets the next number, so a new piece in the same cell can be told from the
    // old one; 0 marks an empty cell.
    c.id = kind == ITEM_TYPE::NONE ? 0 : ++s.pieces;
}

// ---- Targets ----

bool Play::HasTarget(TARGET_TYPE type) const {
    for (const Target& t : s.targets)
        if (t.type == type) return true;
    return false;
}

// Returns the slot counted from 1, or 0 when no target wants the piece. Finished slots are passed
// over: if the first matching slot has 0 left and the second has 4, the answer is 2.
int Play::ChooseSlot(TARGET_TYPE type, int color, bool colorMatters) const {
    if (type == TARGET_TYPE::NONE || type == TARGET_TYPE::SCORE) return 0;
    for (int k = 0; k < kTargetSlots; ++k) {
        const Target& t = s.targets[static_cast<std::size_t>(k)];
        if (t.type != type) continue;
        if (colorMatters && t.color != color) continue;
        if (t.left > 0) return k + 1;
    }
    return 0;
}

void Play::Count(TARGET_TYPE type, int color, bool colorMatters, int cell) {
    const int slot = ChooseSlot(type, color, colorMatters);
    if (slot == 0) return;
    Target& t = s.targets[static_cast<std::size_t>(slot - 1)];
    // Cannot fall below 0, since ChooseSlot only returns slots with something left.
    t.left -= 1;
    // Each counted piece owes two random draws, which DrawFlights makes on the next round of
    // Settle.
    flights += 1;
    Emit(EVENT::TARGET, cell, C(cell).type, WHY::NONE, slot, t.left);
}

// Takes at most one piece per call, the first in cell order. True means that it was counted and
// queued; it leaves the board only when Settle completes it.
bool Play::CollectCollectible() {
    if (!HasTarget(TARGET_TYPE::COLLECTIBLE)) return false;
    for (int k = 0; k < s.Cells(); ++k) {
        const Cell& c = C(k);
        if (c.Empty() || !IsCollectible(c.type) || destroying[static_cast<std::size_t>(k)] != 0 || c.cage) continue;
        if (!c.exit) continue;
        // A collectible whose colour is no longer wanted stays on the board, even on an exit.
        if (ChooseSlot(TARGET_TYPE::COLLECTIBLE, c.color, true) == 0) continue;
        Count(TARGET_TYPE::COLLECTIBLE, c.color, true, k);
        Emit(EVENT::COLLECTED, k, c.type, WHY::EXIT);
        Destroy(k, WHY::EXIT, true);
        return true;
    }
    return false;
}

// Colour 0 counts all colours. Pieces already marked for destruction still count until Complete
// changes their cell.
int Play::CollectibleOnBoard(int color) const {
    int n = 0;
    for (int k = 0; k < s.Cells(); ++k) {
        const Cell& c = s.at(k);
        n += !c.Empty() && IsCollectible(c.type) && (color == 0 || c.color == color);
    }
    return n;
}

int Play::MarshmallowOnBoard() const {
    int n = 0;
    for (int k = 0; k < s.Cells(); ++k) n += s.at(k).type == ITEM_TYPE::MARSHMALLOW;
    return n;
}

}  // namespace crumble::rules::detail
