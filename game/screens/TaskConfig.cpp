/*
 * Finds a ladder's stages by clamped index or by progress, scanning from the top.
 */
#include "game/screens/TaskConfig.h"

#include <algorithm>

namespace lingtai {

std::tuple<int64_t, RewardType, int64_t> TaskConfig::GetStage(int i) const {
    const int idx = std::clamp(i, 0, kStageCount - 1);
    if (idx >= static_cast<int>(processlist.size())) return {0, rewardtype, 0};
    const Data_2& s = processlist[static_cast<size_t>(idx)];
    return {s.v1, rewardtype, s.v2};
}

int TaskConfig::GetReachedStage(int64_t progress) const {
    // Going downwards makes the first match the highest: thresholds 10, 50, 100 with progress 60
    // give 1.
    for (int i = static_cast<int>(processlist.size()) - 1; i >= 0; --i)
        if (processlist[static_cast<size_t>(i)].v1 <= progress) return i;
    return -1;
}

}  // namespace lingtai
