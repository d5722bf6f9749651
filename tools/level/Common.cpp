// Reading level files (sources or encrypted) and checking them as the game would.
#include <fstream>
#include <sstream>

#include "Command.h"
#include "level/TiledForm.h"
#include "level/Tileset.h"
#include "platform/Crypto.h"
#include "platform/JsonLimits.h"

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
    return CompareWithCanonical(doc->at("tilesets")[0]["tiles"]);
}

}  // namespace crumble::leveltool
