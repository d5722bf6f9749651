// The AES-256-ECB (PKCS#7) + Base64 wrapping shared by level files and the save file.
#pragma once

#include <string>
#include <string_view>

#include "platform/Result.h"

namespace crumble::Crypto {

// Standard alphabet, with padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
Result<std::string> Base64Decode(std::string_view text);

// AES-256 in ECB mode with PKCS#7 padding; the key must be 32 bytes.
Result<std::string> AesEncrypt(std::string_view plain, std::string_view key);
Result<std::string> AesDecrypt(std::string_view cipher, std::string_view key);

// The key setting of this build (CMake cache variable CRUMBLE_AES_KEY). Never log it.
const std::string& BuildKey();

// Text -> AES -> Base64 under `key` (the build key when empty), and back. Decrypting bad
// Base64, a length that is not whole blocks, bad padding or a wrong key fails with a reason.
std::string Encrypt(std::string_view text, std::string_view key = {});
Result<std::string> Decrypt(std::string_view text, std::string_view key = {});

}  // namespace crumble::Crypto
