// Fuzz target: the save file, both as container bytes and as the JSON text inside.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "RangeChecks.h"
#include "config/Configure.h"
#include "progress/SaveFile.h"
#include "progress/SaveRecord.h"

namespace {

// A record that loads writes a text that loads to the same record.
void CheckRecord(std::string_view json) {
    auto record = crumble::SaveRecord::FromJson(json);
    if (!record) return;
    const std::string written = record->ToJson();
    auto again = crumble::SaveRecord::FromJson(written);
    crumble::fuzz::Require(again.ok(), "a loaded save writes a text that does not load: " + again.error());
    crumble::fuzz::Require(again->ToJson() == written, "the save text changes on a second round");
    crumble::fuzz::Require(again->openedLevel >= 1, "opened level below 1");
    // What the game keeps once it has loaded the record.
    crumble::SaveRecord kept = *record;
    kept.Clamp(crumble::Configure::kDefaultMaxLevel);
    crumble::fuzz::RequireSaveInRange(kept, crumble::Configure::kDefaultMaxLevel);
    crumble::fuzz::Require(kept.Clamp(crumble::Configure::kDefaultMaxLevel).empty(), "a clamp that does not hold");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    crumble::fuzz::SetUpOnce();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The first byte picks the layer: the container as stored, or the JSON text inside it.
    if (!bytes.empty() && bytes[0] == '{') {
        CheckRecord(bytes);
        return 0;
    }
    auto text = crumble::SaveFile::Decode(bytes);
    if (text) CheckRecord(*text);
    return 0;
}
