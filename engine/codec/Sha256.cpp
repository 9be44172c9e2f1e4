/*
 * Hashes the bytes with mbedtls and returns the 32-byte digest as text through ToHex.
 */
#include "engine/codec/Sha256.h"

#include "engine/codec/Hex.h"

#include <mbedtls/sha256.h>

namespace eng {

std::string Sha256::HexDigest(std::string_view data) {
    unsigned char digest[32];
    // The last argument picks SHA-256; 1 would give SHA-224.
    mbedtls_sha256_ret(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, 0);
    return ToHex(digest, sizeof digest);
}

}  // namespace eng
