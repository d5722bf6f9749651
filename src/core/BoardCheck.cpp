// Consistency check of a board at rest (see BoardCheck.h).
#include "core/BoardCheck.h"

#include "core/Board.h"

namespace crumble {

// Goes through the nodes, then the counters and the lock, gathering every fault found instead of
// stopping at the first. A board in mid-move would be reported too, since busy items and running
// counters count as faults.
std::vector<std::string> CheckBoardConsistency(const Board& board) {
    std::vector<std::string> faults;
    auto at = [](const Node& n) { return "(" + std::to_string(n.i) + "," + std::to_string(n.j) + ")"; };
    for (std::size_t k = 0; k < board.nodes.size(); ++k) {
        const Node* node = board.nodes[k].get();
        if (!node) {
            faults.push_back("node " + std::to_string(k) + " is missing");
            continue;
        }
        // Looks the node up by its own coordinates: with 9 columns, the node holding (1, 1) must
        // sit at index 10. Coordinates off the board give nullptr and so are reported as well.
        if (board.GetNode(node->i, node->j) != node) faults.push_back("node " + at(*node) + " is out of order");
        const Item* item = node->item.get();
        // An empty cell is no fault, even where an item could stand.
        if (!item) continue;
        // The link must hold both ways: the node names the item and the item names the node.
        if (item->node != node) faults.push_back("item on " + at(*node) + " names another node");
        if (!node->CanStoreItem()) faults.push_back("item on " + at(*node) + ", which cannot store one");
        if (item->destroying || item->dropping) faults.push_back("item on " + at(*node) + " is still busy");
        if (item->gameObject().destroyPending()) faults.push_back("item on " + at(*node) + " is being removed");
    }
    auto counter = [&](const char* name, int value) {
        // Negative values are reported too, so a counter lowered once too often shows up.
        if (value != 0) faults.push_back(std::string(name) + " is " + std::to_string(value));
    };
    counter("destroyingItems", board.destroyingItems);
    counter("droppingItems", board.droppingItems);
    counter("flyingItems", board.flyingItems);
    counter("matching", board.matching);
    if (board.lockSwap) faults.push_back("lockSwap is still set");
    return faults;
}

}  // namespace crumble
