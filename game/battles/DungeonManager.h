#pragma once
// The dungeon records of one save slot, one per big realm. The dungeon rules
// fill in the records; the simulation step already reaches them here.
#include <cstdint>
#include <string>

namespace lingtai {

class DungeonManager {
public:
    static constexpr const char* kTag = "dungeons";

    void OnNewGame() {}
    // Advances the entry countdown of the record of the player's realm.
    void Tick(int64_t ticks, int32_t bigLvl);
    std::string GetTag() const { return kTag; }

    // Ticks seen by the last step and its realm (until the records exist).
    int64_t LastTicks() const { return lastTicks_; }
    int32_t LastBigLvl() const { return lastBigLvl_; }

private:
    int64_t lastTicks_ = 0;
    int32_t lastBigLvl_ = -1;
};

}  // namespace lingtai
