#pragma once
// Generated opponents: a realm level, a seed and an added rate that scales
// the bonuses a character of that level would carry. The same arguments give
// the same opponent; the shared generator is reseeded from the clock after.
#include "game/characters/AttrBonusSet.h"
#include "game/characters/BattleUnit.h"

#include <cstdint>

namespace lingtai {

class EnemyGenerator {
public:
    EnemyGenerator() = delete;

    // The opponent of trial stage `stage` (from 1) of `stages` in realm `big`.
    static BattleUnit MakeStageEnemy(int32_t big, int32_t stages, int32_t stage);
    static BattleUnit MakeEnemy(int32_t big, int32_t small, int32_t seed, float addrate);
    static void AddEnemyAttrBonus(AttrDict& attrs, int32_t big, int32_t small, int32_t seed, float addrate);
    static void AddEnemyRealmBonus(AttrDict& attrs, int32_t big, int32_t small, float addrate);
};

}  // namespace lingtai
