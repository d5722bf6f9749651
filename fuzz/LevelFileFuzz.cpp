// Fuzz target: a level file as the game reads it from its levels. An input that starts with '{'
// is the level's text under the encryption (the fuzzer mutates what the encryption hides, the
// seeds are the shipped levels' sources); any other input is the stored file, Base64 of AES.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "RangeChecks.h"
#include "level/LevelLoader.h"
#include "platform/Crypto.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    crumble::fuzz::SetUpOnce();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const bool plainText = !input.empty() && input[0] == '{';
    // The stored file of a plain input is what `crumble-level encode` writes.
    const std::string cipher = plainText ? crumble::Crypto::Encrypt(input) : input;
    auto plain = crumble::Crypto::Decrypt(cipher);
    if (plainText) crumble::fuzz::Require(plain.ok() && *plain == input, "encryption round trip");
    if (!plain) return 0;
    auto parsed = crumble::LevelLoader::Parse(*plain, {});
    if (!parsed) {
        crumble::fuzz::Require(parsed.error().size() < 400, "a short message");
        return 0;
    }
    crumble::fuzz::RequireLevelInRange(parsed->data);
    return 0;
}
