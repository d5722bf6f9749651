// Building a level's board: nodes and their layers, the begin boosters, and recolouring until no
// ready match is left.
#include <algorithm>
#include <string>

#include "config/Configure.h"
#include "core/Board.h"
#include "level/LevelLoader.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Templates.h"

namespace crumble {

namespace {
// Rounds of recolouring before a ready match is left for the first cascade to clear: a match
// made only of fixed cells can never be broken by recolouring.
constexpr int kMaxRecolourRounds = 100;

// Instantiates `path` as a child of the node, named `name`, at the node's position plus `offset`.
GameObject* PlaceOnNode(Board& board, Node& node, const std::string& path, const char* name, Vector3 offset = {}) {
    // GenerateBoard gives the node itself no position, so each child placed here carries the
    // cell's position in its own transform. A template that cannot be made gives null, and the
    // callers decide whether the layer can do without it.
    GameObject* object = Templates::Instantiate(path, &node.transform());
    if (!object) return nullptr;
    object->name = name;
    object->transform().localPosition = board.NodeLocalPosition(node.i, node.j) + offset;
    return object;
}

// Reuses the component the template brought along and adds one only when it has none, so a bare
// object from GameObject::Create works as well as a full template. A null object gives null.
template <class T>
T* ComponentOf(GameObject* object) {
    if (!object) return nullptr;
    if (T* c = object->GetComponent<T>()) return c;
    return object->AddComponent<T>();
}

bool HasCollectibleTarget(const LevelLoader& loader) {
    for (TARGET_TYPE t : {loader.target1Type, loader.target2Type, loader.target3Type, loader.target4Type})
        if (t == TARGET_TYPE::COLLECTIBLE) return true;
    return false;
}

// Level data may be shorter than the board: an order outside the list gives T{}, the enum's zero
// value, instead of reading past the end. With 60 entries on a 9 by 9 board, orders 60 to 80 all
// read as T{}.
template <class T>
T LayerAt(const std::vector<T>& layer, int order) {
    return order >= 0 && order < static_cast<int>(layer.size()) ? layer[static_cast<std::size_t>(order)] : T{};
}

// Movable plain cookies on the board, in node order: what a begin booster may change.
ItemList BoosterCandidates(const Board& board) {
    ItemList candidates;
    for (Item* item : board.GetListItems())
        if (item && item->IsCookie() && item->Movable()) candidates.push_back(item);
    return candidates;
}
}  // namespace

// Nodes come first because every later step walks `nodes` or looks a node up, and tiles come
// before borders because the border pass works on each node's tile. Expects `nodes` to be empty,
// since new nodes are appended and nothing here clears the old ones. Without a loader no board is
// built.
void Board::GenerateBoard() {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return;
    for (int i = 0; i < loader->row; ++i) {
        for (int j = 0; j < loader->column; ++j) {
            GameObject* object = Templates::Instantiate(Configure::NodeTemplate(), &transform());
            // A missing template still yields a node, so the list keeps one entry per cell, row by
            // row.
            if (!object) object = GameObject::Create("Node", &transform());
            object->name = "Node " + std::to_string(NodeOrder(i, j));
            Node* node = ComponentOf<Node>(object);
            node->board = this;
            node->i = i;
            node->j = j;
            nodes.emplace_back(node);
        }
    }
    GenerateTileLayer();
    GenerateTileBorder();
    GenerateWaffleLayer();
    GenerateItemLayer();
    GenerateCageLayer();
    GenerateCollectibleBoxByColumn();
    GenerateCollectibleBoxByNode();
}

void Board::GenerateTileLayer() {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return;
    for (const Ref<Node>& ref : nodes) {
        Node* node = ref.get();
        if (!node) continue;
        const TILE_TYPE t = LayerAt(loader->tileLayerData, NodeOrder(node->i, node->j));
        // The default for every type other than the two below, including cells the level data does
        // not reach.
        std::string path = Configure::NoneTileTemplate();
        if (t == TILE_TYPE::LIGHT_TILE)
            path = Configure::LightTileTemplate();
        else if (t == TILE_TYPE::DARD_TILE)
            path = Configure::DarkTileTemplate();
        GameObject* object = PlaceOnNode(*this, *node, path, "Tile");
        // Unlike the waffle and cage layers, which skip a cell whose template fails, this one
        // falls back to a bare object, so each node ends up with a tile to hold its type.
        if (!object) object = GameObject::Create("Tile", &node->transform());
        Tile* tile = ComponentOf<Tile>(object);
        tile->type = t;
        tile->node = node;
        node->tile = tile;
    }
}

// A pass of its own, so all the tiles are in place before the first SetBorder runs.
void Board::GenerateTileBorder() {
    for (const Ref<Node>& ref : nodes)
        if (Node* node = ref.get(); node && node->tile) node->tile->SetBorder();
}

void Board::GenerateWaffleLayer() {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return;
    for (const Ref<Node>& ref : nodes) {
        Node* node = ref.get();
        if (!node) continue;
        const WAFFLE_TYPE w = LayerAt(loader->waffleLayerData, NodeOrder(node->i, node->j));
        // Any other value, LayerAt's default for short data included, leaves the node without a
        // waffle.
        if (w != WAFFLE_TYPE::WAFFLE_1 && w != WAFFLE_TYPE::WAFFLE_2 && w != WAFFLE_TYPE::WAFFLE_3) continue;
        GameObject* object = PlaceOnNode(*this, *node, Configure::WaffleTemplate(w), "Waffle");
        if (!object) continue;
        Waffle* waffle = ComponentOf<Waffle>(object);
        waffle->type = w;
        waffle->node = node;
        node->waffle = waffle;
    }
}

void Board::GenerateItemLayer() {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return;
    for (const Ref<Node>& ref : nodes) {
        Node* node = ref.get();
        // Cells that cannot store an item get neither a piece nor a mask.
        if (!node || !node->CanStoreItem()) continue;
        const int order = NodeOrder(node->i, node->j);
        // With the rules core deciding, the piece is the one its start drew for this cell.
        if (rulesState)
            node->GenerateItem(order < rulesState->Cells() ? rulesState->at(order).type : ITEM_TYPE::NONE);
        else
            node->GenerateItem(LayerAt(loader->itemLayerData, order));
        PlaceOnNode(*this, *node, Configure::Mask(), "Mask");
    }
}

void Board::GenerateCageLayer() {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return;
    for (const Ref<Node>& ref : nodes) {
        Node* node = ref.get();
        if (!node || LayerAt(loader->cageLayerData, NodeOrder(node->i, node->j)) != CAGE_TYPE::CAGE_1) continue;
        GameObject* object = PlaceOnNode(*this, *node, Configure::CageTemplate(CAGE_TYPE::CAGE_1), "Cage");
        if (!object) continue;
        Cage* cage = ComponentOf<Cage>(object);
        cage->type = CAGE_TYPE::CAGE_1;
        cage->node = node;
        node->cage = cage;
    }
}

void Board::GenerateCollectibleBoxByColumn() {
    LevelLoader* loader = LevelLoader::instance.get();
    // Boxes appear only when at least one of the four targets is COLLECTIBLE; otherwise the
    // level's markers are ignored.
    if (!loader || !HasCollectibleTarget(*loader)) return;
    for (int column : loader->collectibleCollectColumnMarkers) {
        // Column markers mean the bottom row: on a board of 9 rows the box goes to row index 8. A
        // column for which GetNode finds no node is passed over.
        Node* node = GetNode(loader->row - 1, column);
        if (node && node->CanStoreItem())
            PlaceOnNode(*this, *node, Configure::CollectibleBox(), "Box", Vector3(0, -0.68f, 0));
    }
}

void Board::GenerateCollectibleBoxByNode() {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader || !HasCollectibleTarget(*loader)) return;
    const auto& markers = loader->collectibleCollectNodeMarkers;
    for (const Ref<Node>& ref : nodes) {
        Node* node = ref.get();
        if (!node) continue;
        // Node markers hold NodeOrder values, so a box can sit in any row. The loop runs over
        // nodes rather than markers, so a marker listed twice still gives one box. The offset sets
        // it 0.68 units below the cell's position.
        if (std::find(markers.begin(), markers.end(), NodeOrder(node->i, node->j)) != markers.end())
            PlaceOnNode(*this, *node, Configure::CollectibleBox(), "Box", Vector3(0, -0.68f, 0));
    }
}

// Applies the boosters chosen before the level. The two that change a piece need the item layer to
// be built already, because they pick from the items on the board.
void Board::BeginBooster() {
    Configure* config = Configure::instance.get();
    if (!config) return;
    if (config->beginFiveMoves) {
        TakeBeginBooster(BOOSTER_TYPE::BEGIN_FIVE_MOVES);
        moveLeft += config->plusMoves;
    }
    if (config->beginRainbow) {
        config->beginRainbow = false;
        // No candidate: the flag is cleared and the stock kept.
        ItemList candidates = BoosterCandidates(*this);
        if (!candidates.empty()) {
            TakeBeginBooster(BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER);
            // Relies on Range leaving out its upper bound: with 12 candidates the index runs from
            // 0 to 11. The empty check above guarantees at least one choice.
            candidates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())))]
                ->ChangeToRainbow();
        }
    }
    if (config->beginBombBreaker) {
        config->beginBombBreaker = false;
        // Gathered again rather than shared with the rainbow step, because that step may just have
        // changed one of the pieces.
        ItemList candidates = BoosterCandidates(*this);
        if (!candidates.empty()) {
            TakeBeginBooster(BOOSTER_TYPE::BEGIN_BOMB_BREAKER);
            candidates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())))]
                ->ChangeToBombBreaker();
        }
    }
}

// Recolours the pieces of every run of three or more, then searches again, until a search finds
// nothing or the round limit is reached.
void Board::GenerateNoMatches() {
    std::vector<ItemList> runs = GetMatches(FIND_DIRECTION::NONE, 3);
    int rounds = 0;
    while (!runs.empty()) {
        // The count is compared before it is raised, so exactly 100 rounds recolour; if the search
        // after the last one still finds a run, the board is left as it is.
        if (rounds++ == kMaxRecolourRounds) {
            Log::Line("Ready match left for the first cascade after " + std::to_string(kMaxRecolourRounds) +
                      " recolouring rounds");
            return;
        }
        for (const ItemList& run : runs) {
            int k = 0;
            for (Item* item : run) {
                // Only pieces the level left to chance (COOKIE_RAMDOM) may change; a cookie the
                // level fixed keeps its colour.
                if (item && item->IsAlive() && item->OriginCookieType() == ITEM_TYPE::COOKIE_RAMDOM) {
                    // The step k grows only with recoloured pieces, so neighbours of one colour
                    // are handed different values: a run of three in colour 2 passes 2, 3 and 4,
                    // and with a fixed middle piece the outer two pass 2 and 3.
                    item->GenerateColor(item->color + k);
                    k += 1;
                }
            }
        }
        // The whole board is searched again because new colours can complete runs that were not
        // there before.
        runs = GetMatches(FIND_DIRECTION::NONE, 3);
    }
}

}  // namespace crumble
