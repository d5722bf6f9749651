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

// The board's cells for one scan. Nothing changes the board during a scan, so its size is read
// once, and a cell costs a bounds check and a lookup (Board::GetNode reads the size each time).
class Cells {
public:
    explicit Cells(const Board* board) : nodes_(board ? &board->nodes : nullptr) { Board::LevelSize(rows_, columns_); }
    Node* At(int row, int column) const {
        if (!nodes_ || row < 0 || column < 0 || row >= rows_ || column >= columns_) return nullptr;
        const auto index = static_cast<std::size_t>(columns_ * row + column);
        return index < nodes_->size() ? (*nodes_)[index].get() : nullptr;
    }
    int Order(const Node& n) const { return columns_ * n.i + n.j; }  // Node::OrderOnBoard

private:
    const std::vector<Ref<Node>>* nodes_;
    int rows_ = 0, columns_ = 0;
};

// Whether the item on a node extends a run of `color` (FindMoreMatches' test).
bool Extends(const Item* it, int color, const CountedNodes& counted) {
    return it && !it->destroying && it->color == color && !Holds(counted, it) && it->Matchable() && it->node;
}

// The run of `color` through `start` along (di, dj), appended in the order FindMoreMatches
// visits it: the start, then outwards towards the top or left, then towards the bottom or right.
void AddRun(const Cells& cells, Node& start, int color, CountedNodes& counted, int di, int dj) {
    Item* first = start.item.get();
    if (!Extends(first, color, counted)) return;
    counted.emplace_back(cells.Order(start), first);
    for (int way : {-1, 1})
        for (Node* n = cells.At(start.i + way * di, start.j + way * dj); n;
             n = cells.At(n->i + way * di, n->j + way * dj)) {
            Item* it = n->item.get();
            if (!Extends(it, color, counted)) break;
            counted.emplace_back(cells.Order(*n), it);
        }
}

// Node::FindMatches on a scan's cells, collecting into `counted` (a buffer the caller reuses).
ItemList RunThrough(const Cells& cells, Node& node, FIND_DIRECTION direction, int matches, CountedNodes& counted) {
    Item* it = node.item.get();
    if (!it || !it->Matchable()) return {};
    counted.clear();
    const auto need = static_cast<std::size_t>(std::max(matches, 0));
    if (direction != FIND_DIRECTION::COLUMN) {
        AddRun(cells, node, it->color, counted, 0, 1);
        if (counted.size() < need) counted.clear();
    }
    if (direction != FIND_DIRECTION::ROW) {
        AddRun(cells, node, it->color, counted, 1, 0);
        if (counted.size() < need) counted.clear();
    }
    ItemList out;
    out.reserve(counted.size());
    for (auto& entry : counted) out.push_back(entry.second);
    return out;
}
// The scan of every node at once: each cell's node, whether its item may join a run and its
// colour are read once (not once per run that passes it), then the runs are walked on arrays.
// The runs and their order are those of Node::FindMatches on each node.
class BoardScan {
public:
    // This thread's scan of the board as it stands now.
    static const BoardScan& Of(const Board& board) {
        static thread_local BoardScan scan;
        scan.Read(board);
        return scan;
    }
    // The cell at (row, column); -1 outside the board or where there is no node.
    int At(int row, int column) const {
        if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return -1;
        const auto index = static_cast<std::size_t>(columns_ * row + column);
        return index < cells_.size() && cells_[index].present ? static_cast<int>(index) : -1;
    }
    ItemList RunThrough(int k, FIND_DIRECTION direction, int matches, CountedNodes& counted) const {
        if (!cells_[static_cast<std::size_t>(k)].joinable) return {};
        counted.clear();
        const auto need = static_cast<std::size_t>(std::max(matches, 0));
        if (direction != FIND_DIRECTION::COLUMN) {
            AddRun(k, counted, 0, 1);
            if (counted.size() < need) counted.clear();
        }
        if (direction != FIND_DIRECTION::ROW) {
            AddRun(k, counted, 1, 0);
            if (counted.size() < need) counted.clear();
        }
        ItemList out;
        out.reserve(counted.size());
        for (auto& entry : counted) out.push_back(entry.second);
        return out;
    }

private:
    struct Cell {
        Item* joinable = nullptr;  // the item, when it may join a run (FindMoreMatches' test but the colour)
        int color = 0;
        int i = 0, j = 0;  // the node's own place, which its neighbours are found from
        bool present = false;
    };

    void Read(const Board& board) {
        Board::LevelSize(rows_, columns_);
        const std::size_t count =
            std::min(board.nodes.size(), static_cast<std::size_t>(std::max(0, rows_) * std::max(0, columns_)));
        cells_.assign(count, Cell{});
        for (std::size_t k = 0; k < count; ++k) {
            Node* n = board.nodes[k].get();
            if (!n) continue;
            Cell& c = cells_[k];
            c.present = true;
            c.i = n->i;
            c.j = n->j;
            Item* it = n->item.get();
            if (it && !it->destroying && it->Matchable() && it->node) {
                c.joinable = it;
                c.color = it->color;
            }
        }
    }

    const Cell& CellAt(int k) const { return cells_[static_cast<std::size_t>(k)]; }

    // AddRun on the arrays: the start, then outwards towards the top or left, then the other way.
    void AddRun(int start, CountedNodes& counted, int di, int dj) const {
        const Cell& first = CellAt(start);
        if (Holds(counted, first.joinable)) return;
        counted.emplace_back(columns_ * first.i + first.j, first.joinable);
        for (int way : {-1, 1})
            for (int m = At(first.i + way * di, first.j + way * dj); m >= 0;
                 m = At(CellAt(m).i + way * di, CellAt(m).j + way * dj)) {
                const Cell& c = CellAt(m);
                if (!c.joinable || c.color != first.color || Holds(counted, c.joinable)) break;
                counted.emplace_back(columns_ * c.i + c.j, c.joinable);
            }
    }

    std::vector<Cell> cells_;
    int rows_ = 0, columns_ = 0;
};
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
    static thread_local CountedNodes counted;  // kept between calls: a run search allocates nothing
    return RunThrough(Cells(board.get()), *this, direction, matches, counted);
}

std::vector<ItemList> Board::GetMatches(FIND_DIRECTION direction, int matches) {
    std::vector<ItemList> lists;
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return lists;
    const BoardScan& scan = BoardScan::Of(*this);
    static thread_local CountedNodes counted;
    for (int i = 0; i < loader->row; ++i)
        for (int j = 0; j < loader->column; ++j) {
            const int k = scan.At(i, j);
            if (k < 0) continue;
            ItemList run = scan.RunThrough(k, direction, matches, counted);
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
