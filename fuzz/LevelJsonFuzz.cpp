// Fuzz target: a level source (JSON) through the loader's reader and the readable layout.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "RangeChecks.h"
#include "level/LevelFormat.h"
#include "level/LevelLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    crumble::fuzz::SetUpOnce();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = crumble::LevelLoader::Parse(text, {});
    if (parsed) {
        crumble::fuzz::RequireLevelInRange(parsed->data);
    } else {
        crumble::fuzz::Require(parsed.error().size() < 400, "a short message: " + parsed.error().substr(0, 80));
    }
    // The designer's layout of any JSON document reads back as the same document.
    if (auto doc = crumble::ParseLevelJson(text)) {
        auto again = crumble::ParseLevelJson(crumble::FormatLevelDocument(*doc));
        crumble::fuzz::Require(again.ok() && *again == *doc, "the readable layout changes the document");
    }
    return 0;
}
