// Reading level files (sources or encrypted) and checking them as the game would.
#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>

#include "Command.h"
#include "level/RulesLevel.h"
#include "level/TiledForm.h"
#include "level/Tileset.h"
#include "platform/Crypto.h"
#include "platform/JsonLimits.h"
#include "rules/Refillable.h"

namespace crumble::leveltool {

Result<LevelFile> ReadLevelFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<LevelFile>::Fail("cannot read the file");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    LevelFile file{path, false, buffer.str()};
    const auto first = file.text.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && file.text[first] == '{') return Result<LevelFile>::Ok(std::move(file));
    // Anything else should be an encrypted level: Base64 of AES.
    std::string cipher = file.text;
    while (!cipher.empty() && (cipher.back() == '\n' || cipher.back() == '\r' || cipher.back() == ' '))
        cipher.pop_back();
    auto plain = Crypto::Decrypt(cipher);
    if (!plain) return Result<LevelFile>::Fail("neither a JSON source nor a level file: " + plain.error());
    file.encrypted = true;
    file.text = std::move(*plain);
    return Result<LevelFile>::Ok(std::move(file));
}

std::vector<std::string> CheckLevel(const std::string& json) {
    auto parsed = LevelLoader::Parse(json, {});
    if (!parsed) return {parsed.error()};
    // Parse succeeded, so the document reads in the plain form and "tilesets"[0]."tiles" exists.
    auto doc = ParseOutsideJson(json);
    ToPlainLevelForm(doc.value());
    auto problems = CompareWithCanonical(doc->at("tilesets")[0]["tiles"]);
    // A cell the refill never reaches stays a hole for the rest of the game once it is cleared.
    const rules::State state = RulesStateFor(parsed->data);
    for (int k : rules::CellsNeverRefilled(state))
        problems.push_back("tile_layer cell (row " + std::to_string(k / state.level.columns) + ", column " +
                           std::to_string(k % state.level.columns) +
                           ") is never refilled once cleared: no piece can fall, enter or slide into it");
    return problems;
}

namespace {

// Levenshtein distance: the fewest single-letter inserts, deletes and changes between a and b.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::vector<std::string> UnknownProperties(const std::string& json) {
    auto doc = ParseOutsideJson(json);
    if (!doc) return {};
    ToPlainLevelForm(doc.value());
    const auto props = doc->find("properties");
    if (props == doc->end() || !props->is_object()) return {};
    const auto& known = LevelLoader::PropertyNames();
    std::vector<std::string> lines;
    for (const auto& [name, value] : props->items()) {
        if (std::find(known.begin(), known.end(), name) != known.end()) continue;
        std::string line = "unknown property \"" + name + "\", which the game ignores";
        std::string_view nearest;
        std::size_t best = std::max<std::size_t>(3, name.size() / 3) + 1;  // farther is no likely slip
        for (std::string_view k : known) {
            const std::size_t d = EditDistance(name, k);
            if (d < best) best = d, nearest = k;
        }
        if (!nearest.empty()) line += " (did you mean \"" + std::string(nearest) + "\"?)";
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace crumble::leveltool
