/*
 * Builds an enemy by collecting bonuses in an AttrDict and turning them into a BattleUnit.
 * MakeStageEnemy derives the step, seed and rate from a stage and hands them to MakeEnemy, which
 * runs both bonus steps.
 */
#include "game/characters/EnemyGenerator.h"

#include "game/characters/PeoLinks.h"
#include "game/characters/PeoManager.h"
#include "game/shell/Util.h"

#include <algorithm>
#include <cmath>

namespace lingtai {

namespace {

// Seeds are mixed in 64 bits and kept to their low 32 bits.
int32_t Seed(int64_t v) { return static_cast<int32_t>(v); }

}  // namespace

BattleUnit EnemyGenerator::MakeStageEnemy(int32_t b, int32_t n, int32_t stage) {
    const float fs = static_cast<float>(stage);
    // Runs from 1 at stage 0 to 10 at stage n. For n = 10, stage 5 gives 5.5, which rounds to the
    // even 6.
    int32_t s = static_cast<int32_t>(std::nearbyint(Util::Lerp(0, 1, static_cast<float>(n), 10, fs)));
    if (s < 1) s = 1;
    const float r = std::min(Util::Lerp(0, 0.75f, 11, 0.95f, static_cast<float>(b)), 1.0f);
    const float addrate = Util::Lerp(0, 0.05f, static_cast<float>(n - 1), r, fs);
    // b = 2 and s = 3 give seed 21500. Stages that round to the same s share it and differ only in
    // addrate.
    return MakeEnemy(b, s, Seed(int64_t{b} * 10000 + int64_t{s} * 500), addrate);
}

BattleUnit EnemyGenerator::MakeEnemy(int32_t b, int32_t s, int32_t seed, float addrate) {
    // AttrDict sums in first-added order, so reordering the steps can shift rounding.
    AttrDict attrs;
    AddEnemyAttrBonus(attrs, b, s, seed, addrate);
    AddEnemyRealmBonus(attrs, b, s, addrate);
    const LunhuiRates lh = b < 15 ? PeoManager::GetEnemyLunhuiRates(b - 1, s) : PeoManager::GetEnemyLunhuiRates(b, s);
    BattleUnit unit = PeoManager::MakeEnemyUnit(b, s, lh.lvlRate, lh.ageRate, attrs);
    unit.side = BattleSide::right;
    unit.maxHp = unit.hp;
    // Must stay after the last seeded step.
    Util::ReseedRandom();
    return unit;
}

void EnemyGenerator::AddEnemyAttrBonus(AttrDict& attrs, int32_t b, int32_t s, int32_t seed, float addrate) {
    const float fs = static_cast<float>(s);
    auto [af, ac] = PeoManager::GetAptitudeRange(b);
    // s = 1 gives af and s = 10 gives ac; a range of 10 to 20 at s = 4 gives 13.33, cut to 13.
    const int32_t A = static_cast<int32_t>(
        std::trunc(Util::Lerp(1, static_cast<float>(af), 10, static_cast<float>(ac), fs)));
    auto [lf, lc] = PeoManager::GetLinggenRange(b);
    const int32_t B = static_cast<int32_t>(
        std::trunc(Util::Lerp(1, static_cast<float>(lf), 10, static_cast<float>(lc), fs)));
    PeoManager::AddTianfuAttrs(b, attrs, {A, A, A, A, A});
    PeoManager::AddLinggenAttrs(b, attrs, {B, B, B, B, B, B, B, B});
    // Widening to 64 bits first keeps the product from overflowing int32_t.
    PeoLinks::AddEnemyBenmingGfAttrs(b, s, Seed(int64_t{seed} * 2), addrate, attrs);
    PeoLinks::AddEnemyBenmingEqmAttrs(b, s, Seed(int64_t{seed} * 5), addrate, attrs);
    PeoLinks::AddEnemyGfAttrs(b, s, seed, attrs);
    PeoLinks::AddEnemyEqmAttrs(b, s, Seed(int64_t{seed} + 10), attrs);
    PeoManager::AddLinghuanRefAttrs(b, s, addrate, attrs);
    if (b >= 2) PeoLinks::AddSectAttrBonus(b, s, AttrType::count, Seed(int64_t{seed} * 10), attrs);
    if (b >= 3) PeoManager::AddXianbangRefAttrs(b, s, Seed(int64_t{seed} + 500), attrs);
    if (b >= 8) PeoManager::AddTianjieRecordRefAttrs(b, fs, attrs);
}

void EnemyGenerator::AddEnemyRealmBonus(AttrDict& attrs, int32_t b, int32_t s, float addrate) {
    const float fs = static_cast<float>(s);
    PeoManager::AddJingMaiRefAttrs(b, fs, addrate, attrs);
    PeoManager::AddCuiTiRefAttrs(b, fs, addrate, attrs);
    PeoManager::AddTianjieRecordRefAttrs(b, fs, attrs);
}

}  // namespace lingtai
