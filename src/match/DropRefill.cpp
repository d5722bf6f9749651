// Drop and refill: decide at once where every item ends up (straight falls, new items from the
// top, diagonal slides past obstacles), then start the falls as tweens.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Board.h"
#include "level/LevelLoader.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Tween.h"

namespace crumble {

namespace {
// Height of one board row in local units. Spawn offsets and fall durations are both measured in
// it, so a fall of one row takes one drop time.
constexpr float kCell = 0.88f;

// Gives 0 when no level is loaded, so loops bounded by it do not run.
int Rows() { return LevelLoader::instance ? LevelLoader::instance->row : 0; }
int Columns() { return LevelLoader::instance ? LevelLoader::instance->column : 0; }

// Moves `item` logically into `to`: node links both ways and the scene parent; the picture
// stays where it is until the drop tween moves it.
void MoveInto(Item& item, Node& to) {
    // The old node is cleared only if it still points at this item; it may already hold another
    // one, which must not be lost.
    if (Node* from = item.node.get(); from && from->item == &item) from->item = nullptr;
    to.item = &item;
    item.node = &to;
    item.transform().SetParent(&to.transform(), true);
}

// Compares x and y separately, so the accepted area is a square, and z is ignored.
bool Near(Vector3 a, Vector3 b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// Cascade passes of one move after which refills start no run (Configure::calmCascadeAfter).
int CalmAfter() {
    return Configure::instance ? Configure::instance->calmCascadeAfter : Configure::kDefaultCalmCascadeAfter;
}

// The colours (bit 1 << colour) that would make a run of three with the pieces beside `node`.
unsigned RunColors(const Board& board, const Node& node) {
    // Gives -1 for a missing node, an empty cell, or a piece that is going or cannot match. No
    // colour tried below is -1, so a walk stops there without its own bounds check.
    auto colorAt = [&](int i, int j) {
        const Node* n = board.GetNode(i, j);
        const Item* it = n ? n->item.get() : nullptr;
        return it && !it->destroying && it->Matchable() ? it->color : -1;
    };
    unsigned mask = 0;
    // Each axis is counted on its own, starting at 1 for the piece that would stand on `node`.
    // With colour 3 directly to the left and right, the row length is 1 + 1 + 1 = 3 and bit 3
    // (value 8) is set. One such piece beside and one below gives two lengths of 2 and sets
    // nothing.
    for (int color = 1; color <= 6; ++color)
        for (auto [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
            int length = 1;
            for (int i = node.i + di, j = node.j + dj; colorAt(i, j) == color; i += di, j += dj) ++length;
            for (int i = node.i - di, j = node.j - dj; colorAt(i, j) == color; i -= di, j -= dj) ++length;
            if (length >= 3) mask |= 1u << color;
        }
    return mask;
}
}  // namespace

// The order matters. Straight falls first close the gaps, so refills go into what is still empty.
// Move then fills the cells that need a diagonal slide. DropItems comes last because the tweens
// need final nodes and paths. The log test uses equality so that it fits the first pass on which
// GenerateNewItems sees the limit exceeded, not each later one.
void Board::Drop() {
    // A move that cascades this long on few colours might never end: from here on its refills
    // take only colours that start no run, as the rules core does.
    if (dropTime - calmBase == CalmAfter() + 1)
        Log::Line("Cascade of " + std::to_string(dropTime - calmBase) + " passes: refills now start no run");
    SetDropTargets();
    GenerateNewItems(true, Vector3::zero());
    Move();
    DropItems();
}

// Works from the bottom up so that lower items leave before the ones above look for room. With
// items in rows 0 and 1 of an open five-row column, the item in row 1 goes to row 4, then the item
// in row 0 goes to row 3. Node links change here, but no tween starts.
void Board::SetDropTargets() {
    const int rows = Rows(), columns = Columns();
    for (int j = 0; j < columns; ++j) {
        for (int i = rows - 1; i >= 0; --i) {
            Node* node = GetNode(i, j);
            Item* item = node ? node->item.get() : nullptr;
            if (!item || !item->Movable()) continue;
            Node* target = GetNode(i + 1, j);
            // The cell directly below must be empty and passable, even if it cannot hold an item
            // itself.
            if (!target || !target->CanGoThrough() || target->item) continue;
            for (int k = i + 2; k < rows; ++k) {
                Node* n = GetNode(k, j);
                if (!n) break;
                // Remembers the deepest empty cell that can hold an item; cells that merely let
                // items through are skipped. This test comes before the break below, so a cell
                // that stops the fall can still be where it ends.
                if (!n->item && n->CanStoreItem()) target = n;
                if (!n->CanGoThrough() || (n->item && !n->item->Movable())) break;
            }
            // Needed because the first target was accepted without asking whether it can store an
            // item.
            if (!target->item && target->CanStoreItem()) MoveInto(*item, *target);
        }
    }
}

// Fills empty generating cells, bottom row first in each column. A zero `pos` places new items
// relative to their own cell; any other value is the top item of a column that Move has just drawn
// from, and the new item starts one cell above it.
void Board::GenerateNewItems(bool /*IsDrop*/, Vector3 pos) {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return;
    const int rows = loader->row, columns = loader->column;
    bool marshmallowMade = false;
    for (int j = 0; j < columns; ++j) {
        int lowest = -1;
        for (int i = rows - 1; i >= 0; --i) {
            Node* node = GetNode(i, j);
            if (!node || node->item || !node->CanGenerateNewItem()) continue;

            CollectibleDraw collectibles;
            bool collectibleHere = false;
            // Collectibles can enter through row 0 alone. An empty marker list allows every
            // column.
            if (i == 0) {
                collectibles = CheckGenerateCollectible();
                const auto& markers = loader->collectibleGenerateMarkers;
                collectibleHere = !collectibles.empty() &&
                                  (markers.empty() || std::find(markers.begin(), markers.end(), j) != markers.end());
            }
            // Asked again for each cell, since items made earlier in this call can change the
            // answer. `marshmallowMade` also limits one call to a single marshmallow.
            const bool marshmallow = CheckGenerateMarshmallow();

            Vector3 spawn;
            if (pos == Vector3::zero()) {
                // Rows are visited upwards, so this keeps the lowest filled row, and the whole
                // column is shifted by the same height. With rows 0 to 2 empty and no pass-through
                // tiles on top, the shift is 3 cells: the item for row 2 starts just above the
                // board and the one for row 0 two cells higher. Each leading pass-through tile
                // lowers the start by one cell.
                lowest = std::max(lowest, i);
                int passThrough = 0;
                for (int r = 0; r < rows; ++r) {
                    Node* top = GetNode(r, j);
                    if (!top || !top->tile || top->tile->type != TILE_TYPE::PASS_THROUGH) break;
                    ++passThrough;
                }
                spawn = NodeLocalPosition(i, j) + Vector3(0, kCell * static_cast<float>(lowest + 1 - passThrough), 0);
            } else {
                spawn = pos + Vector3(0, kCell, 0);
            }

            ITEM_TYPE kind = ITEM_TYPE::COOKIE_RAMDOM;
            // If this draw fails, the cell can still get a marshmallow, and after that a tutorial
            // or calm colour. Each later choice applies only while the kind is still the random
            // cookie.
            if (collectibleHere && Random::Range(0, 2) == 1) {
                kind = collectibles.Pick(Random::Range(
                    0, static_cast<int>(std::min<long long>(collectibles.total, std::numeric_limits<int>::max()))));
            } else if (marshmallow && !marshmallowMade && Random::Range(0, 2) == 1) {
                kind = ITEM_TYPE::MARSHMALLOW;
                marshmallowMade = true;
            }
            if (kind == ITEM_TYPE::COOKIE_RAMDOM)
                if (const ITEM_TYPE fixed = loader->NextTutorialRefill(j); fixed != ITEM_TYPE::NONE) kind = fixed;
            // The mask is read from the pieces on the nodes now, including refills already made in
            // this call. If no colour is offered, the random kind stays.
            if (kind == ITEM_TYPE::COOKIE_RAMDOM && dropTime - calmBase > CalmAfter())
                if (const ITEM_TYPE calm = loader->RandomCookieOutside(RunColors(*this, *node));
                    calm != ITEM_TYPE::NONE)
                    kind = calm;
            node->GenerateItem(kind);
            if (Item* created = node->item.get()) created->transform().localPosition = spawn;
        }
    }
}

// Visits empty cells from the bottom row up and pulls in an item from higher up, through a side
// cell. After each pull the source column is settled and refilled at once, so the next cell
// searched sees an up-to-date board.
void Board::Move() {
    const int rows = Rows(), columns = Columns();
    for (int i = rows - 1; i >= 0; --i) {
        for (int j = 0; j < columns; ++j) {
            Node* node = GetNode(i, j);
            if (!node || node->item || !node->CanStoreItem()) continue;
            Node* source = node->GetSourceNode();
            if (!source || !source->item) continue;
            // Position and path are read before MoveInto, because both depend on the source still
            // holding its item and this node still being empty.
            const Vector3 pos = ColumnFirstItemPosition(0, source->j);
            std::vector<Vector3> path = node->GetMovePath();
            Item* item = source->item.get();
            const Vector3 sourcePosition = NodeLocalPosition(source->i, source->j);
            // The item may have been given the source cell without having fallen there yet. Its
            // path then has to pass through that cell before the slide begins.
            if (!Near(item->transform().localPosition, sourcePosition, 0.001f)) path.push_back(sourcePosition);
            MoveInto(*item, *node);
            if (path.size() >= 2) {
                // GetMovePath lists points from the destination back to the source, while the
                // tween needs them in travel order. A single point needs no path, as Item::Drop
                // moves straight to the node.
                std::reverse(path.begin(), path.end());
                item->dropPath = std::move(path);
            }
            SetDropTargets();
            GenerateNewItems(true, pos);
        }
    }
}

void Board::DropItems() {
    const int rows = Rows(), columns = Columns();
    for (int j = 0; j < columns; ++j)
        for (int i = rows - 1; i >= 0; --i)
            if (Node* node = GetNode(i, j))
                if (Item* item = node->item.get()) item->Drop();
}

// Returns where the topmost item's picture is now, which can be above the board while it waits to
// fall. Repeated refills of one column therefore stack one cell above each other. An empty column
// gives zero, which GenerateNewItems takes as no position.
Vector3 Board::ColumnFirstItemPosition(int i, int j) const {
    for (int row = i; row < Rows(); ++row)
        if (Node* node = GetNode(row, j))
            if (Item* item = node->item.get()) return item->transform().localPosition;
    return Vector3::zero();
}

// Weighted choice: with 3 and 2 missing, indexes 0 to 2 give the first kind and 3 to 4 the second.
// An index past the total gives NONE.
ITEM_TYPE Board::CollectibleDraw::Pick(long long index) const {
    for (int k = 0; k < count; ++k) {
        if (index < missing[k]) return kinds[k];
        index -= missing[k];
    }
    return ITEM_TYPE::NONE;
}

Board::CollectibleDraw Board::CheckGenerateCollectible() {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return {};
    const TARGET_TYPE types[4] = {loader->target1Type, loader->target2Type, loader->target3Type, loader->target4Type};
    if (std::none_of(std::begin(types), std::end(types), [](TARGET_TYPE t) { return t == TARGET_TYPE::COLLECTIBLE; }))
        return {};
    // The cap on collectibles is checked before the single targets, so a full board yields an
    // empty draw.
    if (CollectibleOnBoard(0) >= loader->collectibleMaxOnBoard) return {};
    const int colors[4] = {loader->target1Color, loader->target2Color, loader->target3Color, loader->target4Color};
    const int left[4] = {target1Left, target2Left, target3Left, target4Left};
    CollectibleDraw draw;
    for (int t = 0; t < 4; ++t) {
        if (types[t] != TARGET_TYPE::COLLECTIBLE) continue;
        // Pieces already on the board count towards the target: with 3 left and 2 on the board, 1
        // more may come.
        const long long missing = static_cast<long long>(left[t]) - CollectibleOnBoard(colors[t]);
        if (missing <= 0) continue;
        draw.kinds[draw.count] = ColorToCollectible(colors[t]);
        draw.missing[draw.count++] = missing;
        draw.total += missing;
    }
    return draw;
}

bool Board::CheckGenerateMarshmallow() {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return false;
    const TARGET_TYPE types[4] = {loader->target1Type, loader->target2Type, loader->target3Type, loader->target4Type};
    const int left[4] = {target1Left, target2Left, target3Left, target4Left};
    bool any = false;
    int remaining = 0;
    for (int t = 0; t < 4; ++t) {
        if (types[t] != TARGET_TYPE::MARSHMALLOW) continue;
        any = true;
        remaining += left[t];
    }
    // With 5 left to collect and an allowance of 2, marshmallows may come while fewer than 7 are
    // on the board. Without a marshmallow target the allowance has no effect.
    return any && loader->marshmallowMoreThanTarget + remaining > MarshmallowOnBoard();
}

// Searches one row higher at each step, so the recursion ends at the top. It prefers the empty
// cell above, then upper left, then upper right. An item directly above is not taken here;
// straight falls belong to SetDropTargets.
Node* Node::GetSourceNode() {
    Board* b = board.get();
    if (!b) return nullptr;
    if (Node* above = b->GetNode(i - 1, j); above && !above->item && above->CanGoThrough())
        if (Node* s = above->GetSourceNode()) return s;
    for (Node* side : {b->GetNode(i - 1, j - 1), b->GetNode(i - 1, j + 1)}) {
        if (!side) continue;
        Node* answer = nullptr;
        if (!side->item && side->CanGoThrough())
            answer = side->GetSourceNode();
        else if (side->item && side->item->Movable())
            answer = side;
        if (answer) return answer;
    }
    return nullptr;
}

// Must make the same choices in the same order as GetSourceNode, or the item would travel by
// another route than the one from its source. For a target at (4,2) reached through (3,2) from an
// item at (2,1), the result is (4,2), (3,2).
std::vector<Vector3> Node::GetMovePath() {
    Board* b = board.get();
    std::vector<Vector3> path;
    if (!b) return path;
    path.push_back(b->NodeLocalPosition(i, j));
    auto follow = [&](Node* next) {
        std::vector<Vector3> rest = next->GetMovePath();
        path.insert(path.end(), rest.begin(), rest.end());
    };
    if (Node* above = b->GetNode(i - 1, j); above && !above->item && above->CanGoThrough() && above->GetSourceNode()) {
        follow(above);
        return path;
    }
    for (Node* side : {b->GetNode(i - 1, j - 1), b->GetNode(i - 1, j + 1)}) {
        if (!side) continue;
        if (!side->item && side->CanGoThrough()) {
            if (side->GetSourceNode()) {
                follow(side);
                return path;
            }
        } else if (side->item && side->item->Movable()) {
            // The source cell itself is left out; Move adds it when the item is not there yet.
            return path;
        }
    }
    return path;
}

// `dropping` stops a second tween from starting on an item already on its way. Each started tween
// raises `droppingItems` once, and the exits that start none clear the flag again.
void Item::Drop() {
    if (dropping) return;
    dropping = true;
    Board* b = board.get();
    Node* n = node.get();
    const float dropTime = Configure::instance ? Configure::instance->dropTime : 0.1f;
    const Vector3 at = transform().localPosition;
    if (dropPath.size() >= 2) {
        if (b) b->droppingItems += 1;
        const float lastY = dropPath.back().y;
        float h = at.y - dropPath.front().y;
        // Adds points straight above the first one, a cell apart, until the item's own height is
        // reached, so it falls down its column before sliding. A height of 1.76 adds two points;
        // the 0.1 margin absorbs rounding.
        while (h > 0.1f) {
            dropPath.insert(dropPath.begin(), dropPath.front() + Vector3(0, kCell, 0));
            h -= kCell;
        }
        // Time depends on height alone, so a diagonal step costs as much as a straight one.
        // Falling 2.64 at 0.1 seconds per cell takes 0.3 seconds.
        const double duration = std::max(0.0f, (at.y - lastY) / kCell * dropTime);
        Tween::MovePathLocal(&gameObject(), dropPath, duration)
            .SetEase(EASE::LINEAR)
            .OnStart([this] { OnStartDrop(); })
            .OnComplete([this] { OnCompleteDrop(); });
        return;
    }
    if (!b || !n) {
        dropping = false;
        return;
    }
    const Vector3 target = b->NodeLocalPosition(n->i, n->j);
    if (Near(at, target, 0.1f)) {
        dropping = false;
        return;
    }
    b->droppingItems += 1;
    const double duration = std::max(0.0f, (at.y - target.y) / kCell * dropTime);
    Tween::MoveLocal(&gameObject(), target, duration)
        .SetEase(EASE::LINEAR)
        .OnStart([this] { OnStartDrop(); })
        .OnComplete([this] { OnCompleteDrop(); });
}

void Item::OnStartDrop() {}

// The guard matters for an item destroyed in mid-fall: OnCompleteDestroy has then already lowered
// the counter and cleared the flag, and a second decrease would spoil the count.
void Item::OnCompleteDrop() {
    if (!dropping) return;
    if (AudioManager* audio = AudioManager::instance.get()) audio->DropAudio();
    dropPath.clear();
    if (Board* b = board.get()) b->droppingItems -= 1;
    dropping = false;
}

}  // namespace crumble
