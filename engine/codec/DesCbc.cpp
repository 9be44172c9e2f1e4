/*
 * Encrypts and decrypts strings with mbedtls. Both directions copy the input into a string that
 * Crypt transforms in place; Encrypt pads it before, Decrypt checks and strips the padding after.
 * Key and IV sizes must be checked before Crypt, which copies 8 bytes from each without looking at
 * their length.
 */
#include "engine/codec/DesCbc.h"

#include <mbedtls/des.h>

#include <cstring>

namespace eng {
namespace {

constexpr size_t kBlock = 8;

class DesContext {
public:
    DesContext() { mbedtls_des_init(&ctx_); }
    ~DesContext() { mbedtls_des_free(&ctx_); }
    DesContext(const DesContext&) = delete;
    DesContext& operator=(const DesContext&) = delete;
    mbedtls_des_context* get() { return &ctx_; }

private:
    mbedtls_des_context ctx_;
};

bool Crypt(int mode, std::string_view key8, std::string_view iv8, std::string& data) {
    DesContext ctx;
    unsigned char key[kBlock];
    std::memcpy(key, key8.data(), kBlock);
    const int rc = mode == MBEDTLS_DES_ENCRYPT ? mbedtls_des_setkey_enc(ctx.get(), key) : mbedtls_des_setkey_dec(ctx.get(), key);
    if (rc != 0) return false;
    // mbedtls overwrites the IV as it chains the blocks, so it gets a copy.
    unsigned char iv[kBlock];
    std::memcpy(iv, iv8.data(), kBlock);
    auto* p = reinterpret_cast<unsigned char*>(data.data());
    return mbedtls_des_crypt_cbc(ctx.get(), mode, data.size(), iv, p, p) == 0;
}

}  // namespace

std::optional<std::string> DesCbc::Encrypt(std::string_view plain, std::string_view key8, std::string_view iv8) {
    if (key8.size() != kBlock || iv8.size() != kBlock) return std::nullopt;
    // The pad is 1 to 8 bytes, never 0: 5 bytes of text get three bytes of value 3, and 8 bytes
    // get a whole block of 8s, so Decrypt has a pad to remove either way.
    const size_t pad = kBlock - plain.size() % kBlock;
    std::string data(plain);
    data.append(pad, static_cast<char>(pad));
    if (!Crypt(MBEDTLS_DES_ENCRYPT, key8, iv8, data)) return std::nullopt;
    return data;
}

std::optional<std::string> DesCbc::Decrypt(std::string_view cipher, std::string_view key8, std::string_view iv8) {
    if (key8.size() != kBlock || iv8.size() != kBlock) return std::nullopt;
    if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    std::string data(cipher);
    if (!Crypt(MBEDTLS_DES_DECRYPT, key8, iv8, data)) return std::nullopt;
    const auto pad = static_cast<unsigned char>(data.back());
    // With a pad of 1 to 8 and at least one full block of data, the subtraction below can't go
    // under zero.
    if (pad == 0 || pad > kBlock) return std::nullopt;
    for (size_t i = data.size() - pad; i < data.size(); ++i) {
        if (static_cast<unsigned char>(data[i]) != pad) return std::nullopt;
    }
    data.erase(data.size() - pad);
    return data;
}

}  // namespace eng
