// The readable layout of level documents: how sources are written and `decode` prints them.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Result.h"

namespace crumble {

// Level documents keep their members in the order written, so sources stay as authored.
using LevelJson = nlohmann::ordered_json;

// Parses a level document, keeping member order; the reason when it is not JSON.
Result<LevelJson> ParseLevelJson(std::string_view text);

// Two-space indentation; lists of plain values on one line, layer "data" broken into one line
// per board row; small objects of plain values (a tile's {"image": …}) on one line, and so is
// each entry of a list that holds only plain values and such objects (a tile {"id", "image", …},
// a property {"name", "type", "value"}). Ends in a newline. tools/levels/tiled_form.py writes
// sources in this same layout.
std::string FormatLevelDocument(const LevelJson& doc);

}  // namespace crumble
