// The level and save-file wrapping: AES-256-ECB with PKCS#7 under Base64, and its failures.
#include <gtest/gtest.h>

#include "platform/Crypto.h"

namespace crumble {
namespace {

// Checks the encrypt and decrypt pair through its results alone: one fixed ciphertext, round
// trips, the Base64 layer by itself, and a table of bad inputs. Decrypt hands back either the text
// or an error, so each test looks at the result before it reads the value or the message.
TEST(Crypto, KnownVectorUnderTheDefaultKey) {
    EXPECT_EQ(Crypto::Encrypt("hello"), "DWOvQ8zhvM12XVkHrcmE4A==");
    auto back = Crypto::Decrypt("DWOvQ8zhvM12XVkHrcmE4A==");
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, "hello");
}

TEST(Crypto, RoundTripsTextOfEveryLengthAroundABlock) {
    std::string text;
    // The text grows after the check, so lengths 0 to 33 are covered, including 16 and 32, where
    // PKCS#7 adds a whole block of padding.
    for (int n = 0; n <= 33; ++n) {
        auto back = Crypto::Decrypt(Crypto::Encrypt(text));
        ASSERT_TRUE(back) << n << ": " << back.error();
        EXPECT_EQ(*back, text);
        text += static_cast<char>(n % 2 ? 'a' + n : 0xC3);  // ASCII and high bytes
    }
}

TEST(Crypto, Base64MatchesTheStandardAlphabetWithPadding) {
    EXPECT_EQ(Crypto::Base64Encode(""), "");
    EXPECT_EQ(Crypto::Base64Encode("f"), "Zg==");
    EXPECT_EQ(Crypto::Base64Encode("fo"), "Zm8=");
    EXPECT_EQ(Crypto::Base64Encode("foo"), "Zm9v");
    EXPECT_EQ(Crypto::Base64Encode("\xfb\xff"), "+/8=");
    EXPECT_EQ(*Crypto::Base64Decode("+/8="), "\xfb\xff");
}

TEST(Crypto, DamagedInputIsAnErrorNotACrash) {
    const std::string good = Crypto::Encrypt("some level text that spans blocks");
    struct Case {
        const char* what;
        std::string text;
        std::string key;
        const char* reason;
    };
    // Each reason pins the stage that refuses. The 33-byte text pads to 48 bytes, or 64 Base64
    // characters; cutting 8 leaves 56, still valid Base64 but 42 bytes, so the block length is at
    // fault.
    const Case cases[] = {
        {"character outside the alphabet", "DWOvQ8zhvM12XVkHrcm*4A==", "", "Base64"},
        {"length not a multiple of four", "DWOvQ8zhvM12XVkHrcmE4A=", "", "Base64"},
        {"padding in the middle", "DW=vQ8zhvM12XVkHrcmE4A==", "", "Base64"},
        {"truncated ciphertext", good.substr(0, good.size() - 8), "", "length"},
        {"empty", "", "", "length"},
        {"wrong key", good, "00000000000000000000000000000000", "padding"},
        {"short key", good, "short", "key"},
    };
    for (const auto& c : cases) {
        auto r = Crypto::Decrypt(c.text, c.key);
        EXPECT_FALSE(r) << c.what;
        EXPECT_NE(r.error().find(c.reason), std::string::npos) << c.what << ": " << r.error();
    }
}

}  // namespace
}  // namespace crumble
