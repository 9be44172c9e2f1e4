#pragma once
// The techniques of one save slot (a registry); the technique rules fill it in.
#include <string>

namespace lingtai {

class GfManager {
public:
    static constexpr const char* kTag = "gongfas";

    GfManager();
    std::string GetTag() const { return kTag; }
};

}  // namespace lingtai
