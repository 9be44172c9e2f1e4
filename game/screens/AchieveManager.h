#pragma once
// The achievement records of one save slot, made on demand; the achievement rules fill it in.
#include <string>

namespace lingtai {

class AchieveManager {
public:
    static constexpr const char* kTag = "achieves";

    AchieveManager();
    std::string GetTag() const { return kTag; }
};

}  // namespace lingtai
