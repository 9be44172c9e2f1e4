#pragma once
// The ladder of one achievement kind: eight stages, each a progress threshold
// and a reward, in ascending order of threshold.
#include "game/shell/DataTypes.h"

#include <cstdint>
#include <tuple>
#include <vector>

namespace lingtai {

// Currency of a stage reward.
enum class RewardType : int32_t { lingshi = 0, xianyu = 1 };

struct TaskConfig {
    static constexpr int kStageCount = 8;

    RewardType rewardtype = RewardType::xianyu;
    std::vector<Data_2> processlist;  // v1 threshold, v2 reward

    TaskConfig() = default;
    explicit TaskConfig(RewardType type) : rewardtype(type) {}

    void AddStage(int64_t threshold, int64_t reward) { processlist.emplace_back(threshold, reward); }
    // (threshold, reward type, reward) of stage i, i clamped to 0..7; zeros
    // for a ladder without that stage.
    std::tuple<int64_t, RewardType, int64_t> GetStage(int i) const;
    // Highest stage whose threshold the progress has reached, -1 for none.
    int GetReachedStage(int64_t progress) const;
};

}  // namespace lingtai
