#pragma once
// The sect memberships of one save slot (a registry); the sect rules fill it in.
#include <string>

namespace lingtai {

class SectManager {
public:
    static constexpr const char* kTag = "sects";

    SectManager();
    std::string GetTag() const { return kTag; }
};

}  // namespace lingtai
