// Reading what Tiled saves: tile lists with ids, property lists, and the level project's class
// values, rewritten into the plain level form.
#include "level/TiledForm.h"

#include <array>

#include <nlohmann/json.hpp>

#include "core/Vocabulary.h"

namespace crumble {
namespace {

using nlohmann::json;

// A name from the file in quotes; a long one is cut, so a message never prints the file.
std::string Quoted(const std::string& s) {
    // Rewrites a level saved by the Tiled editor, in place, into the plain form the loader reads.
    // ToPlainLevelForm handles the first tileset, then checks how the layers are stored, then
    // converts the properties; the first fault text ends the work. TilesToObject and
    // PropertiesToObject turn lists into objects keyed by id or name, and ClassValueText sends
    // class values to ColourList or TargetText for their comma text. Steps already done are not
    // undone, so after a fault the document may be half converted.
    constexpr std::size_t kLongest = 60;
    return "\"" + (s.size() <= kLongest ? s : s.substr(0, kLongest) + "...") + "\"";
}

// A member value too long to repeat whole is cut, so a report stays one readable line.
std::string Shown(const json& v) {
    std::string text = v.dump();
    // 37 characters and three dots make 40, so a cut text is no longer than the longest uncut one.
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

std::optional<std::string> TilesToObject(json& tileset) {
    auto tiles = tileset.find("tiles");
    if (tiles == tileset.end()) {
        // With no tiles inside, a "source" text means the tileset lives in its own file, which
        // gets a message saying how to embed it.
        if (tileset.contains("source") && tileset["source"].is_string())
            return "\"tilesets\"[0] is the separate tileset file " + Quoted(tileset["source"].get<std::string>()) +
                   "; a level keeps its tileset inside (in Tiled: Embed Tileset)";
        return std::nullopt;  // the loader reports the missing tiles
    }
    // An object here is the plain form already, so it stays as it is.
    if (!tiles->is_array()) return std::nullopt;
    json byId = json::object();
    for (std::size_t i = 0; i < tiles->size(); ++i) {
        json& tile = (*tiles)[i];
        // The order of these tests matters: indexing a non-object or reading a non-number as an
        // integer makes the json library throw, and each test shields the next.
        if (!tile.is_object() || !tile.contains("id") || !tile["id"].is_number_integer() ||
            tile["id"].get<std::int64_t>() < 0)
            return "tile " + std::to_string(i) + " of \"tilesets\"[0].\"tiles\" has no \"id\" of 0 or more";
        const std::string id = std::to_string(tile["id"].get<std::int64_t>());
        // Without this check the second tile would silently replace the first in the object.
        if (byId.contains(id)) return "\"tilesets\"[0].\"tiles\" lists tile id " + id + " twice";
        // The tile is moved out of the list, so if a later tile is at fault the list is left with
        // emptied entries.
        byId[id] = std::move(tile);
    }
    *tiles = std::move(byId);
    return std::nullopt;
}

// Colour members of a colour set or weights, in colour order: blue, green, orange, purple, red, yellow.
std::optional<std::string> ColourList(const std::string& property, const json& value, bool flags, std::string& out) {
    // Starts at zero, so colours not named count as 0: blue and red set to true give
    // "1,0,0,0,1,0".
    std::array<std::int64_t, 6> pieces{};
    for (const auto& [member, v] : value.items()) {
        const int colour = ColorFromName(member);
        if (!colour)
            return "property " + Quoted(property) + " has the member " + Quoted(member) +
                   "; its members are the colours blue, green, orange, purple, red and yellow";
        // True and false are accepted only for colour sets; for weights they fall through to the
        // fault below. Whole numbers pass unchanged in both cases, with no range check here.
        if (flags && v.is_boolean()) {
            pieces[static_cast<std::size_t>(colour - 1)] = v.get<bool>() ? 1 : 0;
        } else if (v.is_number_integer()) {
            pieces[static_cast<std::size_t>(colour - 1)] = v.get<std::int64_t>();
        } else {
            return "property " + Quoted(property) + ", member " + Quoted(member) + " must be " +
                   (flags ? "true, false or a whole number" : "a whole number") + ", not " + Shown(v);
        }
    }
    out.clear();
    for (std::size_t k = 0; k < pieces.size(); ++k) out += (k ? "," : "") + std::to_string(pieces[k]);
    return std::nullopt;
}

// A target: "type,amount", with ",colour" or ",collectible" when one is given.
std::optional<std::string> TargetText(const std::string& property, const json& value, std::string& out) {
    // Members not given stay 0. Type 2, amount 10 and colour 1 become "2,10,1"; without the colour
    // the text is "2,10".
    std::int64_t type = 0, amount = 0, colour = 0, collectible = 0;
    for (const auto& [member, v] : value.items()) {
        std::int64_t* slot = member == "type"          ? &type
                             : member == "amount"      ? &amount
                             : member == "colour"      ? &colour
                             : member == "collectible" ? &collectible
                                                       : nullptr;
        if (!slot)
            return "property " + Quoted(property) + " has the member " + Quoted(member) +
                   "; a target has type, amount, colour and collectible";
        if (!v.is_number_integer())
            return "property " + Quoted(property) + ", member " + Quoted(member) + " must be a whole number, not " +
                   Shown(v);
        *slot = v.get<std::int64_t>();
    }
    // Zero counts as not given, so colour 0 beside collectible 3 is accepted and 3 becomes the
    // third number.
    if (colour && collectible)
        return "property " + Quoted(property) + " gives both a colour and a collectible; a target has one of them";
    out = std::to_string(type) + "," + std::to_string(amount);
    if (colour || collectible) out += "," + std::to_string(colour ? colour : collectible);
    return std::nullopt;
}

std::optional<std::string> ClassValueText(const std::string& name, const json& value, std::string& out) {
    if (name == "cookies" || name == "gingerbread") return ColourList(name, value, true, out);
    if (name == "cookies_weight" || name == "gingerbread_weight") return ColourList(name, value, false, out);
    // The length test comes first so that name[7] exists; it also refuses "target_10".
    if (name.size() == 8 && name.rfind("target_", 0) == 0 && name[7] >= '1' && name[7] <= '4')
        return TargetText(name, value, out);
    return "property " + Quoted(name) + " cannot hold a class value";
}

std::optional<std::string> PropertiesToObject(json& doc) {
    auto props = doc.find("properties");
    // Missing properties, or properties that are already an object, need no work.
    if (props == doc.end() || !props->is_array()) return std::nullopt;
    json byName = json::object();
    for (std::size_t i = 0; i < props->size(); ++i) {
        json& p = (*props)[i];
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value"))
            return "property " + std::to_string(i) + " of \"properties\" has no \"name\" and \"value\"";
        const std::string name = p["name"].get<std::string>();
        // An object holds one value per name, so a repeated name would otherwise lose its first
        // value.
        if (byName.contains(name)) return "property " + Quoted(name) + " is given twice";
        json& value = p["value"];
        if (value.is_object()) {
            std::string text;
            if (auto fault = ClassValueText(name, value, text)) return fault;
            byName[name] = text;
        } else {
            // Plain values keep their json type: a number stays a number and does not become text.
            byName[name] = std::move(value);
        }
    }
    *props = std::move(byName);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ToPlainLevelForm(json& doc) {
    if (!doc.is_object()) return std::nullopt;
    auto sets = doc.find("tilesets");
    // Only the first tileset is looked at. A missing, empty or oddly shaped member passes through
    // untouched.
    if (sets != doc.end() && sets->is_array() && !sets->empty() && (*sets)[0].is_object()) {
        json& tileset = (*sets)[0];
        // Layer values are tile id + 1, which is what Tiled means only when the tileset starts at 1.
        if (tileset.contains("firstgid") && tileset["firstgid"] != 1)
            return "\"tilesets\"[0].\"firstgid\" must be 1, not " + Shown(tileset["firstgid"]);
        if (auto fault = TilesToObject(tileset)) return fault;
    }
    if (auto layers = doc.find("layers"); layers != doc.end() && layers->is_array()) {
        for (const auto& layer : *layers) {
            // A layer that names no encoding, or names csv, is accepted. The contains test must
            // come before the lookup, since the layer is const and a const json lookup needs the
            // key to exist.
            if (!layer.is_object() || !layer.contains("encoding") || layer["encoding"] == "csv") continue;
            const std::string name = layer.contains("name") ? Shown(layer["name"]) : "?";
            return "layer " + name + " is stored as " + Shown(layer["encoding"]) +
                   "; a level keeps its layers as lists of numbers (in Tiled: Tile Layer Format CSV)";
        }
    }
    return PropertiesToObject(doc);
}

}  // namespace crumble
