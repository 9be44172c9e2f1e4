#include "game/battles/DungeonManager.h"

namespace lingtai {

void DungeonManager::Tick(int64_t ticks, int32_t bigLvl) {
    lastTicks_ = ticks;
    lastBigLvl_ = bigLvl;
}

}  // namespace lingtai
