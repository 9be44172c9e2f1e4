/*
 * Compares SHA-256 hex digests with known values.
 */
#include "engine/codec/Sha256.h"

#include <gtest/gtest.h>

namespace {

TEST(Sha256, KnownDigests) {
    // The longest input has 56 bytes, which with the padding no longer fits one 64-byte block, so
    // a second block is hashed too.
    const std::pair<std::string, const char*> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const auto& [input, digest] : cases) EXPECT_EQ(eng::Sha256::HexDigest(input), digest) << input;
    // Hashing must not stop at a zero byte.
    EXPECT_NE(eng::Sha256::HexDigest(std::string("a\0b", 3)), eng::Sha256::HexDigest("a"));
}

}  // namespace
