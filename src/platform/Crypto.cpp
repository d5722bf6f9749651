// AES-256-ECB (PKCS#7) and Base64 through OpenSSL's EVP interface (Mbed TLS in the browser
// build, which has no OpenSSL), plus the build key.
#include "platform/Crypto.h"

#ifdef CRUMBLE_WITH_MBEDTLS
#include <mbedtls/aes.h>
#else
#include <openssl/evp.h>
#endif

#include <memory>

namespace crumble::Crypto {
namespace {

// Turns text into AES ciphertext in Base64 and back. Encrypt passes the text through AesEncrypt,
// then Base64Encode; Decrypt undoes the steps in reverse order. Both AES calls share RunCipher, of
// which the build picks one of two bodies, so the padding and error results of the two have to
// stay alike. Failures travel up as a Result with a reason, except that Encrypt reports one as an
// empty string.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps a Base64 character back to its place in kAlphabet, so the offsets 26 and 52 must follow the
// order of that string. '=' gives -1 too; Base64Decode deals with padding before it calls this.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

#ifdef CRUMBLE_WITH_MBEDTLS
// The same cipher block by block, with the PKCS#7 padding EVP adds and checks.
Result<std::string> RunCipher(std::string_view input, std::string_view key, bool encrypt) {
    if (key.size() != 32) return Result<std::string>::Fail("the key must be 32 bytes");
    mbedtls_aes_context ctx;
    mbedtls_aes_init(&ctx);
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    // AES expands the key differently for each direction, so the schedule must match the mode
    // passed to the block calls below.
    const int keyed =
        encrypt ? mbedtls_aes_setkey_enc(&ctx, keyBytes, 256) : mbedtls_aes_setkey_dec(&ctx, keyBytes, 256);
    if (keyed != 0) {
        mbedtls_aes_free(&ctx);
        return Result<std::string>::Fail("cipher set-up failed");
    }
    std::string data(input);
    // Padding is added even to whole blocks, which lets decryption remove it without doubt: 20
    // bytes gain 12 bytes of value 12, and 16 bytes gain 16 of value 16.
    if (encrypt) data.append(16 - data.size() % 16, static_cast<char>(16 - data.size() % 16));
    std::string out(data.size(), '\0');
    for (std::size_t at = 0; at < data.size(); at += 16)
        mbedtls_aes_crypt_ecb(&ctx, encrypt ? MBEDTLS_AES_ENCRYPT : MBEDTLS_AES_DECRYPT,
                              reinterpret_cast<const unsigned char*>(data.data() + at),
                              reinterpret_cast<unsigned char*>(out.data() + at));
    mbedtls_aes_free(&ctx);
    if (!encrypt) {
        // The last byte tells how many to drop. It is read as unsigned because a plain char above
        // 127 could turn negative. Empty output gives 0, which the range test refuses.
        const std::size_t pad = out.empty() ? 0 : static_cast<unsigned char>(out.back());
        bool ok = pad >= 1 && pad <= 16 && pad <= out.size();
        // Each of the last `pad` bytes must hold the count itself; the loop ends at the first that
        // differs.
        for (std::size_t i = 0; ok && i < pad; ++i) ok = static_cast<unsigned char>(out[out.size() - 1 - i]) == pad;
        if (!ok) return Result<std::string>::Fail("bad padding (wrong key or damaged data)");
        out.resize(out.size() - pad);
    }
    return Result<std::string>::Ok(std::move(out));
}
#else
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Result<std::string> RunCipher(std::string_view input, std::string_view key, bool encrypt) {
    if (key.size() != 32) return Result<std::string>::Fail("the key must be 32 bytes");
    // The smart pointer frees the context on every return below.
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return Result<std::string>::Fail("out of memory");
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        return Result<std::string>::Fail("cipher set-up failed");
    // Leaves room for the padding, at most one block more than the input: 16 bytes encrypt to 32.
    // The real length is set at the end.
    std::string out(input.size() + 16, '\0');
    int written = 0;
    int finalLen = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return Result<std::string>::Fail("cipher failed");
    // The final step writes the padded last block when encrypting, and checks and strips the
    // padding when decrypting. It must continue right after the bytes the update wrote.
    if (EVP_CipherFinal_ex(ctx.get(), outBytes + written, &finalLen) != 1)
        return Result<std::string>::Fail("bad padding (wrong key or damaged data)");
    out.resize(static_cast<std::size_t>(written + finalLen));
    return Result<std::string>::Ok(std::move(out));
}
#endif

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // Packs three bytes into 24 bits and cuts them into four 6-bit indexes: "Man" is 0x4D616E,
        // giving 19, 22, 5, 46, or "TWFu".
        const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes remain; the missing bits count as zero and '=' fills the group up to
        // four: "M" becomes "TQ==".
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

Result<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return Result<std::string>::Fail("bad Base64: length is not a multiple of 4");
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            // '=' counts as padding only in the last two places of the final group. Elsewhere it
            // falls through to Base64Value and is refused.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            // Padding may only close the text, and nothing may follow it.
            if (pad > 0 || (v[k] = Base64Value(c)) < 0)
                return Result<std::string>::Fail("bad Base64: unexpected character at " + std::to_string(i + k));
        }
        const unsigned n = (unsigned(v[0]) << 18) | (unsigned(v[1]) << 12) | (unsigned(v[2]) << 6) | unsigned(v[3]);
        out += static_cast<char>((n >> 16) & 0xFF);
        // Each '=' stands for one byte less: "TQ==" has pad 2 and yields just "M".
        if (pad < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(n & 0xFF);
    }
    return Result<std::string>::Ok(std::move(out));
}

Result<std::string> AesEncrypt(std::string_view plain, std::string_view key) { return RunCipher(plain, key, true); }

Result<std::string> AesDecrypt(std::string_view cipher, std::string_view key) {
    // Empty input is refused as well, since padding makes even an empty text encrypt to one full
    // block.
    if (cipher.empty() || cipher.size() % 16 != 0)
        return Result<std::string>::Fail("bad cipher length " + std::to_string(cipher.size()) +
                                         " (not whole 16-byte blocks)");
    return RunCipher(cipher, key, false);
}

const std::string& BuildKey() {
    static const std::string key = CRUMBLE_AES_KEY;
    return key;
}

std::string Encrypt(std::string_view text, std::string_view key) {
    auto cipher = AesEncrypt(text, key.empty() ? std::string_view(BuildKey()) : key);
    // A successful result holds at least one block, so an empty string can only mean that
    // encryption failed, for instance on a key that is not 32 bytes.
    return cipher ? Base64Encode(*cipher) : std::string{};
}

Result<std::string> Decrypt(std::string_view text, std::string_view key) {
    auto bytes = Base64Decode(text);
    if (!bytes) return bytes;
    return AesDecrypt(*bytes, key.empty() ? std::string_view(BuildKey()) : key);
}

}  // namespace crumble::Crypto
