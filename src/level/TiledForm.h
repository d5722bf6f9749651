// The form the Tiled map editor saves a level in, turned into the plain form the loader reads.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace crumble {

// Tiled (since 1.2) saves a tileset's tiles as a list of {"id", "image"} and the map's properties
// as a list of {"name", "type", "value"}; the level project's class types (a colour set, colour
// weights, a target) come back as objects. This rewrites those members of `doc` in place into the
// plain form: "tiles" an object keyed by the decimal id, "properties" an object of texts and
// numbers, each class value as its comma text ("1,1,1,1,0,0", "2,10,1"). Members already plain
// are left alone, so it is harmless on a plain document. Returns the reason when a member of the
// Tiled form cannot be read.
std::optional<std::string> ToPlainLevelForm(nlohmann::json& doc);

}  // namespace crumble
