// One cell of the board: its layers (tile, waffle, item, cage), neighbours and item creation.
#pragma once

#include <utility>
#include <vector>

#include "core/Vocabulary.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace crumble {

class Board;
class Item;
class Tile;
class Waffle;
class Cage;

// A run being collected: node order → item, kept in insertion order. Runs hold a handful of
// items, so a flat list searched linearly beats a map.
using CountedNodes = std::vector<std::pair<int, Item*>>;
// A list of items valid for the moment it was computed; entries may be empty (nullptr).
using ItemList = std::vector<Item*>;

class Node : public Component {
public:
    Ref<Board> board;
    Ref<Tile> tile;
    Ref<Waffle> waffle;
    Ref<Item> item;
    Ref<Cage> cage;
    Ref<GameObject> ovenActive;
    int i = 0;
    int j = 0;

    // Neighbours: none at the board's edge.
    Node* LeftNeighbor() const;
    Node* RightNeighbor() const;
    Node* TopNeighbor() const;
    Node* BottomNeighbor() const;
    Node* TopLeftNeighbor() const;
    Node* TopRightNeighbor() const;
    Node* BottomLeftNeighbor() const;
    Node* BottomRightNeighbor() const;

    int OrderOnBoard() const;
    bool CanStoreItem() const;
    bool CanGoThrough() const;
    bool CanGenerateNewItem() const;

    // Item creation (board/NodeItems.cpp).
    Item* InstantiateItem(ITEM_TYPE type);
    void GenerateRandomCookie();
    void GenerateRandomGingerbread();
    void GenerateRandomRockCandy();
    void GenerateItem(ITEM_TYPE type);

    // Run search (match/).
    CountedNodes& FindMoreMatches(int color, CountedNodes& countedNodes, FIND_DIRECTION direction);
    // The run through this node's item; empty when there is none or the item cannot match.
    ItemList FindMatches(FIND_DIRECTION direction, int matches);

    // Layers around the item (match/).
    void WaffleExplode();
    void CageExplode();

    // Drop and refill (match/Drop*.cpp).
    Node* GetSourceNode();
    std::vector<Vector3> GetMovePath();

    // Oven booster marker (goals/).
    void AddOvenBoosterActive();
    void RemoveOvenBoosterActive();
};

}  // namespace crumble
