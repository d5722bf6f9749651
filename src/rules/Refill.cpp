// Drop and refill: pieces fall straight down, new ones enter from the top of their column, and
// pieces slide diagonally past what does not fall; also the level's weighted draws.
#include "rules/Play.h"

namespace crumble::rules::detail {

namespace {
// One draw over the kinds a predicate allows, each as often as its weight (the loader's draw).
template <class T, class Allowed>
T WeightedDraw(Rng& rng, const Listed<T, kMaxListed>& kinds, const Listed<int, kMaxListed>& weights, Allowed allowed) {
    // Both loops must skip the same entries: the total has to equal the sum of the weights the
    // second loop subtracts, or the walk could run off the end.
    long long total = 0;
    for (int i = 0; i < kinds.count && i < weights.count; ++i)
        if (allowed(kinds[i]) && weights[i] > 0) total += weights[i];
    // Leaves before touching the generator, so a draw with nothing to choose from does not shift
    // the later numbers of the game.
    if (total <= 0) return T::NONE;
    long long pick = rng.Range(0, static_cast<int>(total < 0x7fffffff ? total : 0x7fffffff));
    // Walks the weights until pick falls inside one. With weights 3, 1, 2 the total is 6; a pick
    // of 3 is not below 3, becomes 0, and takes the second kind.
    for (int i = 0; i < kinds.count && i < weights.count; ++i) {
        if (!allowed(kinds[i]) || weights[i] <= 0) continue;
        if (pick < weights[i]) return kinds[i];
        pick -= weights[i];
    }
    return T::NONE;
}
}  // namespace

ITEM_TYPE Play::RandomCookie() {
    return WeightedDraw(s.rng, s.level.cookies, s.level.cookieWeights, [](ITEM_TYPE t) { return IsCookie(t); });
}

ITEM_TYPE Play::RandomGingerbread() {
    return WeightedDraw(s.rng, s.level.gingerbreads, s.level.gingerbreadWeights,
                        [](ITEM_TYPE t) { return IsGingerbread(t); });
}

// Colours that would start a run drop out of the total, so the others share their chance: weights
// 2, 2, 4 without the third give one half each. The predicate runs in both loops, so the board
// must not change in between.
ITEM_TYPE Play::CalmCookie(int k) {
    return WeightedDraw(s.rng, s.level.cookies, s.level.cookieWeights,
                        [&](ITEM_TYPE t) { return IsCookie(t) && !StartsRun(k, CookieColor(t)); });
}

int Play::RandomColor() {
    const ITEM_TYPE cookie = RandomCookie();
    return IsCookie(cookie) ? CookieColor(cookie) : 0;
}

// Places the piece without checking that cell k is empty; that is up to the caller. On false the
// cell is untouched, though a placeholder may already have used up a draw.
bool Play::Generate(int k, ITEM_TYPE kind, WHY why) {
    switch (kind) {
        case ITEM_TYPE::COOKIE_RAMDOM:
            kind = RandomCookie();
            break;
        case ITEM_TYPE::GINGERBREAD_RANDOM:
            // The colour comes from the cookie weights, not from the level's gingerbread weights
            // that RandomGingerbread uses.
            kind = GingerbreadOfColor(CookieColor(RandomCookie()));
            break;
        case ITEM_TYPE::ROCK_CANDY_RANDOM:
            kind = RockCandyOfColor(CookieColor(RandomCookie()));
            break;
        default:
            break;
    }
    if (kind == ITEM_TYPE::NONE || KindOf(kind).templatePath.empty()) return false;
    Place(k, kind);
    Emit(EVENT::CREATED, k, kind, why);
    return true;
}

// Overwrites the target unseen, so callers pass an empty one; with from equal to to the piece
// would be erased. The id travels along, so it remains the same piece.
void Play::MoveInto(int from, int to) {
    Cell& a = C(from);
    Cell& b = C(to);
    b.type = a.type;
    b.color = a.color;
    b.next = a.next;
    b.effect = a.effect;
    b.nextSound = a.nextSound;
    b.id = a.id;
    a.type = ITEM_TYPE::NONE;
    a.color = 0;
    a.next = ITEM_TYPE::NONE;
    a.effect = BREAKER_EFFECT::NORMAL;
    a.nextSound = true;
    a.id = 0;
    // The kind is read from the target because the source has just been cleared.
    Emit(EVENT::MOVED, from, b.type, WHY::NONE, 0, to);
}

// The counts are dropped first because pieces may have gone since the last drop. Falls come before
// the refill so that pieces already in a column close its gaps before new ones are made; slides
// then handle what neither could fill.
void Play::Drop() {
    refillCounts.collectiblesCounted = false;
    refillCounts.marshmallowsCounted = false;
    SetDropTargets();
    GenerateNewItems();
    MoveDiagonals();
}

std::uint32_t Play::ColumnsWithHoles(bool storing, int fromRow) const {
    const int rows = s.level.rows, columns = s.level.columns;
    // One bit per column: holes in columns 0 and 3 give 1 + 8 = 9.
    std::uint32_t holes = 0;
    for (int i = fromRow; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            const Cell& c = s.at(i * columns + j);
            if (c.Empty() && (storing ? c.Stores() : c.Passes())) holes |= 1u << j;
        }
    return holes;
}

void Play::SetDropTargets() {
    const int rows = s.level.rows, columns = s.level.columns;
    // A piece falls only into an empty cell below it, and falls stay in their column: a column
    // without such a cell has nothing to do.
    const std::uint32_t holes = ColumnsWithHoles(false, 1);
    // Rows go from the bottom up so that a lower piece makes room first. With pieces in rows 0 and
    // 1 above empty rows 2 and 3, row 1 falls to 3, then row 0 to 2.
    for (int j = 0; j < columns; ++j)
        for (int i = rows - 1; i >= 0 && (holes >> j & 1) != 0; --i) {
            if (i + 1 >= rows) continue;
            const int k = s.Index(i, j);
            int target = s.Index(i + 1, j);
            // The cheap look below first: most pieces stand on another.
            if (!C(target).Passes() || !C(target).Empty() || !C(k).Falls()) continue;
            for (int r = i + 2; r < rows; ++r) {
                const int n = s.Index(r, j);
                // Keeps the lowest landing place so far. It is tested before the stop below, so a
                // cell that holds a piece but lets none through can still be the last one reached.
                if (C(n).Empty() && C(n).Stores()) target = n;
                if (!C(n).Passes() || (!C(n).Empty() && !C(n).Falls())) break;
            }
            // The target may still be the cell just below, which passes pieces but might not hold
            // one; the piece then stays where it is.
            if (C(target).Empty() && C(target).Stores()) MoveInto(k, target);
        }
}

// Looks only at the cells above, not at whether k itself is empty. In row 0 there are none, so
// Stores alone decides.
bool Play::CanGenerateNewItem(int k) const {
    if (!s.at(k).Stores()) return false;
    for (int r = Row(k) - 1; r >= 0; --r) {
        const Cell& up = s.at(s.Index(r, Col(k)));
        if (!up.Passes()) return false;
        if (!up.Empty() && !up.Movable()) return false;
    }
    return true;
}

void Play::GenerateNewItems() {
    const int rows = s.level.rows, columns = s.level.columns;
    // Limits marshmallows to one per call, not per drop: MoveDiagonals calls this again after each
    // slide.
    bool marshmallowMade = false;
    // The board's collectibles (by number) and marshmallows, each counted when first asked for
    // in this drop and kept up to date with what the refill makes: only the refill changes the
    // board's pieces in a drop.
    const bool collectibleTarget = HasTarget(TARGET_TYPE::COLLECTIBLE);
    const bool marshmallowTarget = HasTarget(TARGET_TYPE::MARSHMALLOW);
    // References into the member, so the counts survive the repeated calls within one drop.
    bool& collectiblesCounted = refillCounts.collectiblesCounted;
    bool& marshmallowsCounted = refillCounts.marshmallowsCounted;
    std::array<int, 64>& collectibles = refillCounts.collectibles;
    int& collectiblesInAll = refillCounts.collectiblesInAll;
    int& marshmallows = refillCounts.marshmallows;
    auto countCollectibles = [&] {
        if (collectiblesCounted) return;
        collectiblesCounted = true;
        collectiblesInAll = 0;
        collectibles.fill(0);
        for (int k = 0; k < s.Cells(); ++k) {
            const Cell& c = s.at(k);
            if (c.Empty() || !IsCollectible(c.type)) continue;
            collectiblesInAll += 1;
            // A number outside the table still counts in the total; collectiblesOf then scans the
            // board for it.
            if (c.color >= 0 && c.color < static_cast<int>(collectibles.size()))
                collectibles[static_cast<std::size_t>(c.color)] += 1;
        }
    };
    auto countMarshmallows = [&] {
        if (marshmallowsCounted) return;
        marshmallowsCounted = true;
        marshmallows = MarshmallowOnBoard();
    };
    auto collectiblesOf = [&](int color) {
        if (color >= 0 && color < static_cast<int>(collectibles.size()))
            return collectibles[static_cast<std::size_t>(color)];
        return CollectibleOnBoard(color);
    };
    // New pieces come only into empty cells that hold one, and each fills its own cell.
    const std::uint32_t holes = ColumnsWithHoles(true, 0);
    int clearTo = -1, clearRows = 0;  // column j's cells from the top that pass and are empty or movable
    for (int j = 0; j < columns; ++j)
        for (int i = rows - 1; i >= 0 && (holes >> j & 1) != 0; --i) {
            const int k = s.Index(i, j);
            if (!C(k).Empty() || !C(k).Stores()) continue;
            // The way up is read once per column: the cells above this one are not refilled yet.
            if (clearTo != j) {
                clearTo = j;
                clearRows = 0;
                // Stops at the first blocking row, which may itself still be filled: if rows 0 to
                // 2 are clear, clearRows is 3 and row 3 qualifies, but row 4 does not.
                while (clearRows < rows && C(s.Index(clearRows, j)).Passes() &&
                       (C(s.Index(clearRows, j)).Empty() || C(s.Index(clearRows, j)).Movable()))
                    ++clearRows;
            }
            // CanGenerateNewItem: every cell above passes and is empty or movable.
            if (i > clearRows) continue;

            // Which collectibles may come in now, repeated by how many each target still misses.
            ITEM_TYPE kinds[64];
            int kindCount = 0;
            bool collectibleHere = false;
            // Collectibles enter only in the top row. The count must come before the next test,
            // which reads collectiblesInAll.
            if (i == 0 && collectibleTarget) countCollectibles();
            if (i == 0 && collectibleTarget && collectiblesInAll < s.level.collectibleMaxOnBoard) {
                for (const Target& t : s.targets) {
                    if (t.type != TARGET_TYPE::COLLECTIBLE) continue;
                    // Pieces on the board count as already on their way. One target with 3 left
                    // and 1 on the board adds two entries, another with 1 left and none there adds
                    // one, so the first is picked two times in three. A negative result adds none.
                    const int missing = t.left - (t.color == 0 ? collectiblesInAll : collectiblesOf(t.color));
                    for (int m = 0; m < missing && kindCount < 64; ++m)
                        kinds[kindCount++] = CollectibleOfNumber(t.color);
                }
                const auto& markers = s.level.collectibleGenerateMarkers;
                collectibleHere = kindCount > 0 && (markers.empty() || markers.Contains(j));
            }
            bool marshmallow = false;
            if (marshmallowTarget) {
                countMarshmallows();
                int remaining = 0;
                for (const Target& t : s.targets)
                    if (t.type == TARGET_TYPE::MARSHMALLOW) remaining += t.left;
                // With an allowance of 2 and 5 still to collect, another may come while the board
                // holds at most 6.
                marshmallow = s.level.marshmallowMoreThanTarget + remaining > marshmallows;
            }

            ITEM_TYPE kind = ITEM_TYPE::COOKIE_RAMDOM;
            // The order of these tests fixes which numbers are drawn, and so the game a seed
            // gives. The coin is tossed only when a collectible is possible, and losing it still
            // leaves the marshmallow its own toss.
            if (collectibleHere && s.rng.Range(0, 2) == 1) {
                kind = kinds[s.rng.Range(0, kindCount)];
            } else if (marshmallow && !marshmallowMade && s.rng.Range(0, 2) == 1) {
                kind = ITEM_TYPE::MARSHMALLOW;
                marshmallowMade = true;
            }
            if (kind == ITEM_TYPE::COOKIE_RAMDOM && j < kMaxColumns) {
                // A tutorial's column takes its fixed colours first.
                auto& refill = s.level.tutorialRefill[static_cast<std::size_t>(j)];
                if (refill.count > 0) {
                    const ITEM_TYPE fixed = CookieOfColor(refill[0]);
                    // Takes the front entry off the State's own queue by shifting the rest down.
                    // The entry is used up even if it names no cookie, and the piece is then drawn
                    // as usual.
                    for (int m = 1; m < refill.count; ++m) refill.at[static_cast<std::size_t>(m - 1)] = refill[m];
                    refill.count -= 1;
                    if (fixed != ITEM_TYPE::NONE) kind = fixed;
                }
            }
            // If no calm colour exists the placeholder stays, and Generate draws an ordinary
            // cookie.
            if (kind == ITEM_TYPE::COOKIE_RAMDOM && s.dropTime - calmBase > s.config.calmCascadeAfter)
                if (const ITEM_TYPE calm = CalmCookie(k); calm != ITEM_TYPE::NONE) kind = calm;
            if (Generate(k, kind, WHY::REFILL)) {
                // Reads the piece back from the cell, as Generate may have turned a placeholder
                // into a real kind. Uncounted totals are left alone: a later first count will find
                // this piece on the board.
                const Cell& made = C(k);
                if (marshmallowsCounted && made.type == ITEM_TYPE::MARSHMALLOW) marshmallows += 1;
                if (collectiblesCounted && IsCollectible(made.type)) {
                    collectiblesInAll += 1;
                    if (made.color >= 0 && made.color < static_cast<int>(collectibles.size()))
                        collectibles[static_cast<std::size_t>(made.color)] += 1;
                }
            }
        }
}

// Finds the piece that could slide into k, trying straight up, then upper left, then upper right.
// Each step goes one row up, so the recursion ends at the top, where At gives -1. A piece directly
// above is no answer, since straight falls belong to SetDropTargets.
int Play::SourceOf(int k) const {
    const int i = Row(k), j = Col(k);
    if (const int above = At(i - 1, j); above >= 0 && s.at(above).Empty() && s.at(above).Passes())
        if (const int src = SourceOf(above); src >= 0) return src;
    for (int side : {At(i - 1, j - 1), At(i - 1, j + 1)}) {
        if (side < 0) continue;
        int answer = -1;
        // An empty cell that passes pieces is looked through for a source of its own; otherwise a
        // movable piece there is the answer.
        if (s.at(side).Empty() && s.at(side).Passes())
            answer = SourceOf(side);
        else if (s.at(side).Movable())
            answer = side;
        if (answer >= 0) return answer;
    }
    return -1;
}

void Play::MoveDiagonals() {
    const int rows = s.level.rows, columns = s.level.columns;
    for (int i = rows - 1; i >= 0; --i)
        for (int j = 0; j < columns; ++j) {
            const int k = s.Index(i, j);
            // Tested at the cell's turn, because the falls and refill after an earlier slide may
            // have filled it.
            if (!C(k).Empty() || !C(k).Stores()) continue;
            const int source = SourceOf(k);
            if (source < 0 || C(source).Empty()) continue;
            MoveInto(source, k);
            // The slide left a hole higher up. Falls and refill close it now, so the next cell
            // searches a settled board.
            SetDropTargets();
            GenerateNewItems();
        }
}

}  // namespace crumble::rules::detail
