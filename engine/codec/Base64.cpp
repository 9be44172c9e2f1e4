/*
 * Turns bytes into padded Base64 text and back through mbedtls. Decode vets the text itself before
 * the library sees it, so line breaks and stray characters end in nullopt there.
 */
#include "engine/codec/Base64.h"

#include <mbedtls/base64.h>

namespace eng {
namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64::Encode(std::string_view data) {
    if (data.empty()) return {};
    // mbedtls also wants room for a closing NUL: 4 input bytes give 4 * 2 + 1 = 9, and the resize
    // below trims the string to the 8 characters written.
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    size_t written = 0;
    mbedtls_base64_encode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &written,
                          reinterpret_cast<const unsigned char*>(data.data()), data.size());
    out.resize(written);
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // At most two trailing '=' are set aside: "QQ==" leaves 2 characters to check, and a third '='
    // would fail the alphabet test.
    size_t body = text.size();
    while (body > 0 && text.size() - body < 2 && text[body - 1] == '=') --body;
    for (size_t i = 0; i < body; ++i) {
        if (!IsAlphabet(text[i])) return std::nullopt;
    }
    if (text.empty()) return std::string();
    std::string out(text.size() / 4 * 3, '\0');
    size_t written = 0;
    if (mbedtls_base64_decode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &written,
                              reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 0)
        return std::nullopt;
    out.resize(written);
    return out;
}

}  // namespace eng
