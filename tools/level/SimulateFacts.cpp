// Reads a level's mechanics, tutorial and signature from its board as the game builds it.
#include "SimulateFacts.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "PlayDriver.h"
#include "core/Cage.h"
#include "core/Item.h"
#include "core/Node.h"
#include "core/Tile.h"
#include "core/Waffle.h"
#include "goals/Booster.h"
#include "tutorial/Help.h"

namespace crumble::leveltool::sim {

namespace {

// Gives nullptr for a target type it doesn't name, and ReadFacts then adds nothing. Gingerbread
// and collectible targets also end here as nullptr, because ReadFacts names those two itself.
const char* TargetMechanic(TARGET_TYPE t) {
    switch (t) {
        case TARGET_TYPE::COLUMN_ROW_BREAKER:
            return "striped-cookie target";
        case TARGET_TYPE::BOMB_BREAKER:
            return "bomb target";
        case TARGET_TYPE::X_BREAKER:
            return "X-cookie target";
        case TARGET_TYPE::RAINBOW:
            return "rainbow target";
        case TARGET_TYPE::SCORE:
            return "score target";
        default:
            return nullptr;
    }
}

}  // namespace

// Builds a real play session and reads two sources: the live board for mechanics and piece counts,
// and the loader's layers for colours, signature, shape and cells.
LevelFacts ReadFacts(const LevelSetup& setup) {
    LevelFacts facts;
    // The seed is fixed at 1, so repeated reads of one level start from the same seed and their
    // counts can be compared.
    play::PlaySession session(setup.json, 1, setup.path);
    session.loader->level = setup.level;
    // A failed load returns with loaded false and all lists empty. Two such results have equal
    // shapes and cells, so CellsApart would give 0 for them: test loaded first.
    if (!session.loaded) return facts;
    facts.loaded = true;
    facts.tutorial = Help::IsPlayTutorialLevel(setup.level);
    session.WaitReady();
    const LevelLoader& loader = *session.loader;
    // A set, because many nodes and targets add the same name. It also leaves the mechanics unique
    // and in alphabetical order.
    std::set<std::string> found;
    for (const Ref<Node>& n : session.board->nodes) {
        if (!n) continue;
        ++facts.nodes;
        if (n->tile && n->tile->type == TILE_TYPE::PASS_THROUGH) found.insert("pass-through column");
        // One name per waffle: type 2 or more counts as layered, anything lower as plain. A level
        // with both kinds lists both.
        if (n->waffle) found.insert(ToInt(n->waffle->type) >= 2 ? "layered waffle" : "waffle");
        if (n->cage && n->cage->type != CAGE_TYPE::NONE) found.insert("cage");
        Item* item = n->item.get();
        if (!item) continue;
        if (item->Movable()) ++facts.movablePieces;
        const ITEM_TYPE t = item->type;
        // An obstacle (a kind a clearing beside it hurts) shows as its family, "deep" when it
        // takes three hits or more.
        if (const ItemKind& kind = KindOf(t);
            kind.hurtBy == HURT_BY::BESIDE || kind.hurtBy == HURT_BY::OWN_COLOR_BESIDE)
            found.insert((HitsToClear(t) >= 3 ? "deep " : "") + std::string(FamilyName(kind.family)));
        if (IsCollectible(t)) found.insert("collectible");
        if (IsXBreaker(t)) found.insert("X cookie on the board");
    }
    for (TARGET_TYPE t : {loader.target1Type, loader.target2Type, loader.target3Type, loader.target4Type}) {
        if (const char* name = TargetMechanic(t)) found.insert(name);
        if (t == TARGET_TYPE::GINGERBREAD) found.insert("gingerbread");
        if (t == TARGET_TYPE::COLLECTIBLE) found.insert("collectible");
    }
    if (!loader.collectibleCollectNodeMarkers.empty()) found.insert("collectible exit on a node");
    // Joins the dealt colours with those of cookies placed on the item layer. Dealing 1, 2 and 3
    // with a placed cookie of colour 5 gives 1, 2, 3, 5. Items whose colour is 0 or less add none.
    std::set<int> colours(loader.usingColors.begin(), loader.usingColors.end());
    for (ITEM_TYPE t : loader.itemLayerData)
        if (const int c = CookieColor(t); c > 0) colours.insert(c);
    facts.colours.assign(colours.begin(), colours.end());
    // Counts dealt colours only, so five dealt plus a sixth placed by hand still reads "five
    // colours".
    const int dealt = static_cast<int>(loader.usingColors.size());
    if (dealt >= 5) found.insert(dealt >= 6 ? "six colours" : "five colours");
    // Depends on the level number alone, not on the board: a booster is listed from its unlock
    // level onward.
    for (auto [booster, name] : {std::pair{BOOSTER_TYPE::SINGLE_BREAKER, "single booster"},
                                 std::pair{BOOSTER_TYPE::ROW_BREAKER, "row booster"},
                                 std::pair{BOOSTER_TYPE::COLUMN_BREAKER, "column booster"},
                                 std::pair{BOOSTER_TYPE::RAINBOW_BREAKER, "rainbow booster"},
                                 std::pair{BOOSTER_TYPE::OVEN_BREAKER, "oven booster"}})
        if (setup.level >= Booster::UnlockLevel(booster)) found.insert(name);
    facts.mechanics.assign(found.begin(), found.end());
    // The board as built and the targets: moves and star scores may differ between copies.
    nlohmann::json key;
    // Turns layers of enum values into plain integers that JSON can hold.
    auto ints = [](const auto& v) {
        std::vector<int> out;
        for (const auto& e : v) out.push_back(static_cast<int>(e));
        return out;
    };
    key["size"] = {loader.row, loader.column};
    key["tiles"] = ints(loader.tileLayerData);
    key["items"] = ints(loader.itemLayerData);
    key["waffles"] = ints(loader.waffleLayerData);
    key["cages"] = ints(loader.cageLayerData);
    key["colours"] = loader.usingColors;
    // Amounts and colours are part of the signature, so asking for 20 instead of 25 makes a
    // different level here, while shape below stays equal.
    key["targets"] = {ToInt(loader.target1Type), loader.target1Amount, loader.target1Color,
                      ToInt(loader.target2Type), loader.target2Amount, loader.target2Color,
                      ToInt(loader.target3Type), loader.target3Amount, loader.target3Color,
                      ToInt(loader.target4Type), loader.target4Amount, loader.target4Color};
    // The JSON object keeps its keys sorted, so the order of the assignments above does not affect
    // the text.
    facts.signature = key.dump();
    facts.shape = {loader.row,
                   loader.column,
                   ToInt(loader.target1Type),
                   ToInt(loader.target2Type),
                   ToInt(loader.target3Type),
                   ToInt(loader.target4Type)};
    // The tile layer sets the number of cells. The other layers are read at the same index.
    for (std::size_t k = 0; k < loader.tileLayerData.size(); ++k) {
        // A layer shorter than the tile layer reads as 0 past its end instead of out of bounds.
        auto at = [k](const auto& layer) { return k < layer.size() ? static_cast<int>(layer[k]) : 0; };
        const ITEM_TYPE item = k < loader.itemLayerData.size() ? loader.itemLayerData[k] : ITEM_TYPE{};
        // By family: a random cookie is a cookie of some colour, and an obstacle's layers are
        // its strength, a knob like the moves.
        ITEM_FAMILY family = FamilyOf(item);
        if (family == ITEM_FAMILY::PLACEHOLDER) family = ITEM_FAMILY::COOKIE;
        // Waffle and cage are cut to 0 or 1, so waffle values 1 and 2 compare as equal.
        facts.cells.push_back({at(loader.tileLayerData), ToInt(family), at(loader.waffleLayerData) > 0 ? 1 : 0,
                               at(loader.cageLayerData) > 0 ? 1 : 0});
    }
    return facts;
}

std::optional<int> CellsApart(const LevelFacts& a, const LevelFacts& b) {
    // Cells are compared by index, which only means the same place when both boards have the same
    // size. Nullopt says "not comparable", unlike 0, which says "no cell differs".
    if (a.shape != b.shape || a.cells.size() != b.cells.size()) return std::nullopt;
    int apart = 0;
    // Each unequal cell adds 1, however many of its four values differ: a cell with another tile
    // and a new cage counts once.
    for (std::size_t k = 0; k < a.cells.size(); ++k) apart += a.cells[k] != b.cells[k];
    return apart;
}

}  // namespace crumble::leveltool::sim
