/*
 * Checks DES in CBC mode with padding to whole 8-byte blocks. A published vector fixes the cipher
 * bytes, round trips cover the padding lengths, and damaged input must give nullopt. The tests
 * share one key and one start vector, both decoded from hex when the program starts.
 */
#include "engine/codec/DesCbc.h"

#include <gtest/gtest.h>

namespace {

using eng::DesCbc;

// Turns each pair of digits into one byte, so the 16 digits of the key give the 8 bytes DES needs.
// An odd last digit is dropped.
std::string Hex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

const std::string kKey = Hex("0123456789abcdef");
const std::string kIv = Hex("1234567890abcdef");

TEST(DesCbc, Fips81Vector) {
    const std::string plain = "Now is the time for all ";
    const auto cipher = DesCbc::Encrypt(plain, kKey, kIv);
    ASSERT_TRUE(cipher.has_value());
    ASSERT_EQ(cipher->size(), 32u);  // three blocks and a full padding block
    // Only the three text blocks are compared, as the fourth holds nothing but padding.
    EXPECT_EQ(cipher->substr(0, 24), Hex("e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6"));
    EXPECT_EQ(DesCbc::Decrypt(*cipher, kKey, kIv), plain);
}

TEST(DesCbc, RoundTripsEveryPaddingLength) {
    for (size_t n = 0; n <= 17; ++n) {
        const std::string plain(n, static_cast<char>('a' + n));
        const auto cipher = DesCbc::Encrypt(plain, kKey, kIv);
        ASSERT_TRUE(cipher.has_value());
        // Padding is always added, even to whole blocks: 7 bytes give 8, 8 give 16 and 17 give 24.
        EXPECT_EQ(cipher->size(), (n / 8 + 1) * 8);
        EXPECT_EQ(DesCbc::Decrypt(*cipher, kKey, kIv), plain) << n;
    }
}

TEST(DesCbc, BadInputFailsCleanly) {
    const std::string plain = "灵台方寸";  // 12 bytes: 4 bytes of padding
    const std::string cipher = *DesCbc::Encrypt(plain, kKey, kIv);
    // Key and start vector must be exactly 8 bytes; these have 5 and 9.
    EXPECT_EQ(DesCbc::Encrypt("x", "short", kIv), std::nullopt);
    EXPECT_EQ(DesCbc::Encrypt("x", kKey, "123456789"), std::nullopt);
    EXPECT_EQ(DesCbc::Decrypt(cipher, "", kIv), std::nullopt);
    EXPECT_EQ(DesCbc::Decrypt("", kKey, kIv), std::nullopt);
    EXPECT_EQ(DesCbc::Decrypt(cipher.substr(0, cipher.size() - 1), kKey, kIv), std::nullopt);
    EXPECT_EQ(DesCbc::Decrypt(cipher + "x", kKey, kIv), std::nullopt);

    // In CBC a flipped byte of the second-last block flips the same byte of the
    // last plain block, so these make a known bad padding.
    const size_t n = cipher.size();
    // 12 % 8 is 4, so the last plain block ends in four bytes of value 4. With n = 16, n - 9 is
    // byte 7, which acts on the last plain byte: 4 ^ 4 gives 0, and 4 ^ (4 ^ 9) gives 9.
    const auto lastPad = static_cast<unsigned char>(8 - plain.size() % 8);
    ASSERT_EQ(DesCbc::Decrypt(cipher, kKey, kIv), plain);
    for (auto [pos, mask] : {std::pair{n - 9, static_cast<unsigned char>(lastPad)},        // pad byte 0
                             std::pair{n - 9, static_cast<unsigned char>(lastPad ^ 9)},    // pad byte 9
                             std::pair{n - 10, static_cast<unsigned char>(0x40)}}) {       // pad bytes differ
        std::string bad = cipher;
        bad[pos] = static_cast<char>(bad[pos] ^ mask);
        EXPECT_EQ(DesCbc::Decrypt(bad, kKey, kIv), std::nullopt) << pos;
    }
}

}  // namespace
