#pragma once
// DES in CBC mode with PKCS7 padding.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class DesCbc {
public:
    // nullopt when the key or IV is not 8 bytes.
    static std::optional<std::string> Encrypt(std::string_view plain, std::string_view key8, std::string_view iv8);
    // nullopt on a bad key/IV size, a length that is not a positive multiple
    // of 8, or bad padding.
    static std::optional<std::string> Decrypt(std::string_view cipher, std::string_view key8, std::string_view iv8);
};

}  // namespace eng
