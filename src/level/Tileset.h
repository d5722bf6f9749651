// The canonical tileset every shipped level uses, and how a tile's image path gives its name.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace crumble {

// Tile id (a decimal text such as "0") → tile name. The loader's run-wide map has this type.
using TileNames = std::map<std::string, std::string>;

struct CanonicalTile {
    int id;
    std::string image;  // "tiles/light_tile.png", "items/blue.png", …
    std::string name;   // the name the image gives
};

// Every tile name the game knows, each with a fixed id: the first three agree with the small
// example document the format was described with (light tile, random item, blue).
const std::vector<CanonicalTile>& CanonicalTileset();
// The layer value (id + 1) of a tile name in the canonical tileset; none if it has none.
std::optional<int> CanonicalValue(std::string_view name);
// The "tilesets" member of a level document holding the canonical tileset.
nlohmann::json CanonicalTilesetJson();

// "tiles/blue_row_breaker.png" → "blue_row_breaker": cut after the last "/" and before the
// first following ".".
std::string TileNameFromImage(std::string_view image);

// Empty when `tiles` (a document's "tilesets"[0]."tiles") gives every id its canonical name and
// defines only canonical ids; otherwise one line per disagreement.
std::vector<std::string> CompareWithCanonical(const nlohmann::json& tiles);

}  // namespace crumble
