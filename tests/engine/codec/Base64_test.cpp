/*
 * Checks Base64 both ways: known pairs, a round trip over all byte values, and damaged text that
 * Decode must answer with nullopt.
 */
#include "engine/codec/Base64.h"

#include <gtest/gtest.h>

namespace {

using eng::Base64;

TEST(Base64, Rfc4648Vectors) {
    // The pairs cover each padding case: "foo" fills a group of four, "fo" needs one '=' and "f"
    // needs two.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(Base64::Decode(encoded), plain) << encoded;
    }
}

TEST(Base64, RoundTripsEveryByte) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    EXPECT_EQ(Base64::Encode(all).find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
}

TEST(Base64, RejectsMalformedText) {
    // Wrong lengths, misplaced padding, text after the padding, white space and the URL-safe
    // characters '-' and '_' are all refused.
    for (const char* bad : {"Zg", "Zg=", "Z===", "====", "=Zm9", "Zm=v", "Zg==Zg==", "Zm9v\n", "Zm 9", "Zm9v!abc",
                            "Zm9-", "Zm9_"}) {
        EXPECT_EQ(Base64::Decode(bad), std::nullopt) << bad;
    }
    // The explicit length keeps the zero byte, so the text has four characters and must fail for
    // its content, not its length.
    EXPECT_EQ(Base64::Decode(std::string("Zm\0v", 4)), std::nullopt);
}

}  // namespace
