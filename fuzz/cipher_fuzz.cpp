// Cipher and padding layer of the save loader: DES-CBC with PKCS7 over
// untrusted bytes, and the save codec's decryption that hands back what it
// cannot decode.
#include "engine/codec/DesCbc.h"
#include "game/state/SecurityUtil.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using lingtai::SecurityUtil;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto& keys = SecurityUtil::Keys();

    // Raw cipher bytes: any padding outcome, never a read past the data.
    if (auto plain = eng::DesCbc::Decrypt(input, keys.slotKey, keys.iv)) {
        if (plain->size() >= size || size - plain->size() > 8) __builtin_trap();
    }
    // The file text as stored: decrypted, or given back unchanged.
    const std::string text = SecurityUtil::DesDecrypt(input, keys.slotKey);
    (void)text;
    // Anything encrypted decrypts back.
    const auto cipher = SecurityUtil::DesEncrypt(input, keys.globalKey);
    if (!cipher || SecurityUtil::DesDecrypt(*cipher, keys.globalKey) != input) __builtin_trap();
    return 0;
}
