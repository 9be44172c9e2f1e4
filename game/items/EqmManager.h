#pragma once
// The equipment pieces of one save slot (a registry); the equipment rules fill it in.
#include <string>

namespace lingtai {

class EqmManager {
public:
    static constexpr const char* kTag = "equipments";

    EqmManager();
    std::string GetTag() const { return kTag; }
};

}  // namespace lingtai
