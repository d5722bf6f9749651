// Run search on a node, the board scan, the matching pass and the rules that mark breakers.
#include <algorithm>

#include "core/Board.h"
#include "core/Item.h"
#include "core/Node.h"
#include "level/LevelLoader.h"

namespace crumble {

namespace {
bool Holds(const CountedNodes& counted, const Item* item) {
    return std::any_of(counted.begin(), counted.end(), [item](const auto& e) { return e.second == item; });
}
bool Contains(const ItemList& list, const Item* item) {
    return item && std::find(list.begin(), list.end(), item) != list.end();
}
bool AnyMarked(const ItemList& combine) {
    return std::any_of(combine.begin(), combine.end(),
                       [](const Item* it) { return it && it->next != ITEM_TYPE::NONE; });
}
// The item on the smallest node order: leftmost of a row run, topmost of a column run.
Item* Candidate(const ItemList& combine) {
    Item* best = nullptr;
    for (Item* it : combine)
        if (it && it->node && (!best || it->node->OrderOnBoard() < best->node->OrderOnBoard())) best = it;
    return best;
}
Item* ItemOn(Node* n) { return n ? n->item.get() : nullptr; }
}  // namespace

CountedNodes& Node::FindMoreMatches(int color, CountedNodes& countedNodes, FIND_DIRECTION direction) {
    Item* it = item.get();
    if (!it || it->destroying || it->color != color || Holds(countedNodes, it) || !it->Matchable() || !it->node)
        return countedNodes;
    countedNodes.emplace_back(OrderOnBoard(), it);
    if (direction == FIND_DIRECTION::COLUMN) {
        if (Node* up = TopNeighbor()) up->FindMoreMatches(color, countedNodes, direction);
        if (Node* down = BottomNeighbor()) down->FindMoreMatches(color, countedNodes, direction);
    } else if (direction == FIND_DIRECTION::ROW) {
        if (Node* left = LeftNeighbor()) left->FindMoreMatches(color, countedNodes, direction);
        if (Node* right = RightNeighbor()) right->FindMoreMatches(color, countedNodes, direction);
    }
    return countedNodes;
}

ItemList Node::FindMatches(FIND_DIRECTION direction, int matches) {
    Item* it = item.get();
    if (!it || !it->Matchable()) return {};
    CountedNodes counted;
    const auto need = static_cast<std::size_t>(std::max(matches, 0));
    if (direction != FIND_DIRECTION::COLUMN) {
        FindMoreMatches(it->color, counted, FIND_DIRECTION::ROW);
        if (counted.size() < need) counted.clear();
    }
    if (direction != FIND_DIRECTION::ROW) {
        FindMoreMatches(it->color, counted, FIND_DIRECTION::COLUMN);
        if (counted.size() < need) counted.clear();
    }
    ItemList out;
    out.reserve(counted.size());
    for (auto& entry : counted) out.push_back(entry.second);
    return out;
}

std::vector<ItemList> Board::GetMatches(FIND_DIRECTION direction, int matches) {
    std::vector<ItemList> lists;
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return lists;
    for (int i = 0; i < loader->row; ++i)
        for (int j = 0; j < loader->column; ++j) {
            Node* n = GetNode(i, j);
            if (!n) continue;
            ItemList run = n->FindMatches(direction, matches);
            if (!run.empty() && static_cast<int>(run.size()) >= matches) lists.push_back(std::move(run));
        }
    return lists;
}

void Board::RunMatchingPass() {
    std::vector<ItemList> lists = GetMatches(FIND_DIRECTION::NONE, 3);
    for (const ItemList& run : lists) {
        if (run.size() == 3 && lists.size() >= 4)
            SetBombBreakerOrXBreakerCombine(GetMatches(FIND_DIRECTION::ROW, 3));
        else if (run.size() == 4)
            SetColRowBreakerCombine(run);
        else if (run.size() >= 5)
            SetRainbowCombine(run);
        // Destruction only starts here (the shrink runs on later frames), so every item of the
        // pass stays alive until the pass ends.
        for (Item* it : run)
            if (it) it->Destroy(false);
    }
}

void Board::SetColRowBreakerCombine(const ItemList& combine) {
    if (AnyMarked(combine)) return;
    Item* candidate = Candidate(combine);
    if (!candidate) return;
    Node* right = candidate->node->RightNeighbor();
    Node* below = candidate->node->BottomNeighbor();
    for (Item* it : combine) {
        if (!it) continue;
        if (right && it->node == right) {
            candidate->next = Item::GetColumnBreaker(candidate->type);
            return;
        }
        if (below && it->node == below) {
            candidate->next = Item::GetRowBreaker(candidate->type);
            return;
        }
    }
}

void Board::SetRainbowCombine(const ItemList& combine) {
    if (AnyMarked(combine)) return;
    Item* candidate = Candidate(combine);
    if (!candidate) return;
    Node* right = candidate->node->RightNeighbor();
    Node* below = candidate->node->BottomNeighbor();
    for (Item* it : combine) {
        if (!it) continue;
        if (right && it->node == right) {
            if (combine.size() > 2 && combine[2]) combine[2]->next = ITEM_TYPE::COOKIE_RAINBOW;
            return;
        }
        if (below && it->node == below) {
            candidate->next = ITEM_TYPE::COOKIE_RAINBOW;
            return;
        }
    }
}

void Board::SetBombBreakerOrXBreakerCombine(const std::vector<ItemList>& lists) {
    for (const ItemList& combine : lists) {
        for (Item* it : combine) {
            if (!it || !it->node) continue;
            Node* n = it->node.get();
            ItemList col = n->FindMatches(FIND_DIRECTION::COLUMN, 3);
            if (col.size() < 3 || it->next != ITEM_TYPE::NONE) continue;
            Node* top = n->TopNeighbor();
            Node* bottom = n->BottomNeighbor();
            if (!top || !bottom) {
                // A crossing in the top or bottom row of the board.
                it->next = Item::GetBombBreaker(it->type);
                continue;
            }
            if (Contains(col, ItemOn(top)) && Contains(col, ItemOn(bottom))) {
                it->next = Item::GetXBreaker(it->type);
                return;
            }
            Node* left = n->LeftNeighbor();
            Node* right = n->RightNeighbor();
            const bool insideRow = left && right && Contains(combine, ItemOn(left)) && Contains(combine, ItemOn(right));
            Node* aboveTop = top->TopNeighbor();
            if (aboveTop && Contains(col, ItemOn(top)) && Contains(col, ItemOn(aboveTop)) && insideRow) {
                it->next = Item::GetXBreaker(it->type);
                return;
            }
            Node* belowBottom = bottom->BottomNeighbor();
            if (belowBottom && Contains(col, ItemOn(bottom)) && Contains(col, ItemOn(belowBottom)) && insideRow) {
                it->next = Item::GetXBreaker(it->type);
                return;
            }
            it->next = Item::GetBombBreaker(it->type);
        }
    }
}

}  // namespace crumble
