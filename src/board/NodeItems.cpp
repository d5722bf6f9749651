// Creating items on a node: the template of each kind, the colour rule and the random kinds.
#include "config/Configure.h"
#include "core/Board.h"
#include "core/ItemTemplates.h"
#include "level/LevelLoader.h"
#include "platform/Templates.h"

namespace crumble {

std::string ItemTemplatePath(ITEM_TYPE type) {
    // The same paths as the catalogue of Configure, computed from the kind's number.
    const int v = ToInt(type);
    auto numbered = [](const char* prefix, int n) { return std::string(prefix) + std::to_string(n); };
    if (v >= 3 && v <= 26) {
        static const char* const kSuffix[] = {"", "_column_breaker", "_row_breaker", "_bomb_breaker"};
        return "Prefabs/Cookies/" + std::string(ColorName((v - 3) / 4 + 1)) + kSuffix[(v - 3) % 4];
    }
    if (v >= 48 && v <= 53) return "Prefabs/Cookies/" + std::string(ColorName(v - 47)) + "_x_breaker";
    if (type == ITEM_TYPE::COOKIE_RAINBOW) return Configure::CookieRainbow();
    if (type == ITEM_TYPE::MARSHMALLOW) return Configure::Marshmallow();
    if (v >= 29 && v <= 34) return numbered("Prefabs/Items/gingerbread_", v - 28);
    if (v >= 35 && v <= 40) return numbered("Prefabs/Items/chocolate_", v - 34);
    if (v >= 42 && v <= 47) return numbered("Prefabs/Items/rock_candy_", v - 41);
    if (v >= 54 && v <= 73) return numbered("Prefabs/Items/collectible_", v - 53);
    return {};
}

int ItemColor(ITEM_TYPE type) {
    const int v = ToInt(type);
    if (v >= 3 && v <= 26) return (v - 3) / 4 + 1;
    if (v >= 48 && v <= 53) return v - 47;
    if (v >= 29 && v <= 34) return v - 28;
    if (v >= 42 && v <= 47) return v - 41;
    if (v >= 54 && v <= 73) return v - 53;
    return 0;
}

Item* Node::InstantiateItem(ITEM_TYPE type) {
    const std::string path = ItemTemplatePath(type);
    if (path.empty()) return nullptr;
    GameObject* object = Templates::Instantiate(path, &transform());
    if (!object) return nullptr;
    object->name = "Item";
    Board* owner = board.get();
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
    if (LevelLoader* loader = LevelLoader::instance.get())
        InstantiateItem(GingerbreadOfColor(CookieColor(loader->RandomCookie())));
}

void Node::GenerateRandomRockCandy() {
    if (LevelLoader* loader = LevelLoader::instance.get())
        InstantiateItem(RockCandyOfColor(CookieColor(loader->RandomCookie())));
}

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
    const int v = ToInt(type);
    if (v >= 2 && v <= 73) InstantiateItem(type);
}

}  // namespace crumble
