#pragma once
// The roster of one save slot; the player is id 0. Only persisted characters
// are advanced and saved.
#include "game/characters/PeoInfo.h"
#include "game/shell/IdRegistry.h"

#include <memory>
#include <optional>
#include <string>

namespace pugi {
class xml_node;
}

namespace lingtai {

class PeoManager : public IdRegistry<PeoInfo> {
public:
    static constexpr const char* kTag = "peos";

    // A new character under the next id, with the given persisted flag.
    std::shared_ptr<PeoInfo> CreatePeo(bool persist);
    // Advances every persisted character, in id order.
    void TickTime(int64_t ticks);
    void OnNewGame() {}
    int32_t GetNextId() const { return nextId; }
    int32_t GetCount() const { return static_cast<int32_t>(items.size()); }

    std::string GetTag() const { return kTag; }
};

}  // namespace lingtai
