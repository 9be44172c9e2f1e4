#pragma once
#include <string>
#include <string_view>

namespace eng {

class Md5 {
public:
    // Lower-case hex digest, 32 characters.
    static std::string HexDigest(std::string_view data);
};

}  // namespace eng
