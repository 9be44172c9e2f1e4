/*
 * Hashes the bytes with mbedtls's MD5 and returns the 16-byte digest as text through ToHex.
 */
#include "engine/codec/Md5.h"

#include "engine/codec/Hex.h"

#include <mbedtls/md5.h>

namespace eng {

std::string Md5::HexDigest(std::string_view data) {
    unsigned char digest[16];
    mbedtls_md5_ret(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
    return ToHex(digest, sizeof digest);
}

}  // namespace eng
