// Creating items on a node from the kind table, and the random kinds.
#include "core/Board.h"
#include "core/ItemTemplates.h"
#include "level/LevelLoader.h"
#include "platform/Log.h"
#include "platform/Templates.h"

namespace crumble {

// The path is empty for a kind that has no template; InstantiateItem and GenerateItem both test
// for that.
std::string ItemTemplatePath(ITEM_TYPE type) { return std::string(KindOf(type).templatePath); }

int ItemColor(ITEM_TYPE type) { return KindOf(type).color; }

// Builds the piece and links it both ways with this node. The node's item pointer is simply
// overwritten and an earlier piece is not destroyed here, so callers deal with that one first.
// Returns null, with item unchanged, when nothing could be built.
Item* Node::InstantiateItem(ITEM_TYPE type) {
    const std::string path = ItemTemplatePath(type);
    if (path.empty()) {
        Log::Line("Node (" + std::to_string(i) + "," + std::to_string(j) + "): the kind " +
                  std::to_string(ToInt(type)) + " has no template to build");
        return nullptr;
    }
    GameObject* object = Templates::Instantiate(path, &transform());
    if (!object) return nullptr;
    object->name = "Item";
    Board* owner = board.get();
    // Without a board the piece keeps its template position, and its board reference is set to
    // null below.
    if (owner) object->transform().localPosition = owner->NodeLocalPosition(i, j);
    Item* created = object->GetComponent<Item>();
    if (!created) created = object->AddComponent<Item>();
    created->node = this;
    created->board = owner;
    created->type = type;
    created->color = ItemColor(type);
    item = created;
    return created;
}

void Node::GenerateRandomCookie() {
    if (LevelLoader* loader = LevelLoader::instance.get()) InstantiateItem(loader->RandomCookie());
}

void Node::GenerateRandomGingerbread() {
    // The level's random cookie supplies the colour, so gingerbread follows the same colour draw
    // as cookies. Rock candy does likewise.
    if (LevelLoader* loader = LevelLoader::instance.get())
        InstantiateItem(GingerbreadOfColor(CookieColor(loader->RandomCookie())));
}

void Node::GenerateRandomRockCandy() {
    if (LevelLoader* loader = LevelLoader::instance.get())
        InstantiateItem(RockCandyOfColor(CookieColor(loader->RandomCookie())));
}

// Turns the three random kinds into a concrete piece; other kinds are built as given.
void Node::GenerateItem(ITEM_TYPE type) {
    switch (type) {
        case ITEM_TYPE::COOKIE_RAMDOM:
            GenerateRandomCookie();
            return;
        case ITEM_TYPE::GINGERBREAD_RANDOM:
            GenerateRandomGingerbread();
            return;
        case ITEM_TYPE::ROCK_CANDY_RANDOM:
            GenerateRandomRockCandy();
            return;
        default:
            break;
    }
    // Kinds without a template are skipped quietly here, which keeps the log line in
    // InstantiateItem for direct requests.
    if (!KindOf(type).templatePath.empty()) InstantiateItem(type);
}

}  // namespace crumble
