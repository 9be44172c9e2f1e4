#pragma once
// What a challenge tells the opponent generator about the fight it starts:
// the strength rate of the opponent, from the challenge's own curve.
namespace lingtai {

struct BattleInfoConfig {
    // The flag is not read: every challenge sets its own rate after making one.
    explicit BattleInfoConfig(bool /*unused*/ = false) {}

    float addrate = 1.0f;
};

}  // namespace lingtai
