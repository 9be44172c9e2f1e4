#pragma once
#include <string>
#include <string_view>

namespace eng {

class Sha256 {
public:
    // Lower-case hex digest, 64 characters.
    static std::string HexDigest(std::string_view data);
};

}  // namespace eng
