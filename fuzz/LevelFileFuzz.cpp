// Fuzz target: an encrypted level file (Base64 of AES) as the game reads it from its levels.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "level/LevelLoader.h"
#include "platform/Crypto.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    crumble::fuzz::SetUpOnce();
    const std::string cipher(reinterpret_cast<const char*>(data), size);
    auto plain = crumble::Crypto::Decrypt(cipher);
    if (!plain) return 0;
    auto parsed = crumble::LevelLoader::Parse(*plain, {});
    if (!parsed) crumble::fuzz::Require(parsed.error().size() < 400, "a short message");
    // What the tools write, the game reads back the same.
    crumble::fuzz::Require(crumble::Crypto::Decrypt(crumble::Crypto::Encrypt(*plain)).value() == *plain,
                           "encryption round trip");
    return 0;
}
