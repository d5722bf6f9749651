// The canonical tileset and tile-name rules.
#include "level/Tileset.h"

#include <nlohmann/json.hpp>

#include "core/Vocabulary.h"

namespace crumble {

// Built once, on the first call, and shared by reference for the rest of the run. Each tile's id
// equals its index, which CompareWithCanonical relies on. Ids follow the order of the add calls,
// so inserting or moving one renumbers the tiles after it and changes what saved layer values
// mean.
const std::vector<CanonicalTile>& CanonicalTileset() {
    static const std::vector<CanonicalTile> tiles = [] {
        std::vector<CanonicalTile> out;
        auto add = [&out](std::string folder, std::string_view name) {
            const int id = static_cast<int>(out.size());
            out.push_back({id, folder + "/" + std::string(name) + ".png", std::string(name)});
        };
        add("tiles", "light_tile");
        add("items", "random_item");
        add("items", "blue");
        add("tiles", "dark_tile");
        add("tiles", "pass_through_tile");
        add("tiles", "none_tile");
        // The six tiles above take ids 0 to 5, so the waffles get 6, 7 and 8.
        for (int w = 1; w <= 3; ++w) add("waffles", WaffleName(static_cast<WAFFLE_TYPE>(w)));
        // The cage gets id 9 and the item kinds start at 10. The loop below leaves out the two
        // cookies added near the top, which would otherwise be listed twice.
        add("cages", CageName(CAGE_TYPE::CAGE_1));
        // Then every other item kind, in the kind table's order.
        for (const ItemKind& kind : kItemKinds)
            if (kind.type != ITEM_TYPE::NONE && kind.type != ITEM_TYPE::COOKIE_RAMDOM &&
                kind.type != ITEM_TYPE::COOKIE_1)
                add("items", kind.name);
        return out;
    }();
    return tiles;
}

// Searches by exact name. "blue" has id 2 and so gives 3; the result is never 0.
std::optional<int> CanonicalValue(std::string_view name) {
    for (const auto& t : CanonicalTileset())
        if (t.name == name) return t.id + 1;
    return std::nullopt;
}

// Gives the plain form, with "tiles" as an object keyed by decimal id, inside a list holding one
// tileset.
nlohmann::json CanonicalTilesetJson() {
    nlohmann::json tiles = nlohmann::json::object();
    for (const auto& t : CanonicalTileset()) tiles[std::to_string(t.id)] = {{"image", t.image}};
    return nlohmann::json::array({{{"tiles", tiles}}});
}

std::string TileNameFromImage(std::string_view image) {
    const auto slash = image.rfind('/');
    if (slash != std::string_view::npos) image.remove_prefix(slash + 1);
    // Without a "." the whole remainder is kept, and "blue.v2.png" gives "blue".
    return std::string(image.substr(0, image.find('.')));
}

// Walks the ids present in `tiles`, so a canonical id that is absent is not reported.
std::vector<std::string> CompareWithCanonical(const nlohmann::json& tiles) {
    std::vector<std::string> problems;
    if (!tiles.is_object()) return {"the tileset has no \"tiles\" object"};
    const auto& canonical = CanonicalTileset();
    for (const auto& [id, tile] : tiles.items()) {
        // A missing or non-text image becomes an empty text, which then shows up as a name
        // mismatch instead of throwing.
        const std::string image = tile.is_object() && tile.contains("image") && tile["image"].is_string()
                                      ? tile["image"].get<std::string>()
                                      : std::string{};
        std::size_t index = 0;
        // Digits only, and at most five of them, so std::stoul can neither throw nor overflow.
        bool numeric = !id.empty() && id.size() < 6 && id.find_first_not_of("0123456789") == std::string::npos;
        if (numeric) index = std::stoul(id);
        if (!numeric || index >= canonical.size()) {
            problems.push_back("tile id " + id + " is not in the canonical tileset");
        } else if (TileNameFromImage(image) != canonical[index].name) {
            problems.push_back("tile id " + id + " is \"" + image + "\" but the canonical tileset has \"" +
                               canonical[index].image + "\"");
        }
    }
    return problems;
}

}  // namespace crumble
