#pragma once
// Standard Base64 alphabet with '=' padding.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Base64 {
public:
    static std::string Encode(std::string_view data);
    // Strict: length a multiple of 4, alphabet only, padding only at the end,
    // no whitespace. nullopt otherwise.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace eng
