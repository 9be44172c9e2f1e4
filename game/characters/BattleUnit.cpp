/*
 * Turns a fighter's rates into eight whole battle values.
 */
#include "game/characters/BattleUnit.h"

#include <cmath>

namespace lingtai {

void BattleAddRateInfo::CalcBattleAttrs() {
    const BaseBattleInfo base;
    // The two lh rates are summed and scale all eight values: 0.5 and 0 give k = 1.5, so with
    // other_hprate 0.25 hp is trunc(1.5 * 125) = 187.
    const double k = (lh_lvlrate + 1) + lh_agerate;
    hp = std::trunc(k * (base.hp * (lvl_hprate + 1 + other_hprate)));
    attack = std::trunc(k * (base.attack * (lvl_attackrate + 1 + other_attackrate)));
    defense = std::trunc(k * (base.defense * (lvl_defenserate + 1 + other_defenserate)));
    sudu = std::trunc(k * (base.sudu * (other_sudu + 1)));
    baoji = std::trunc(k * (base.baoji * (other_baoji + 1)));
    renxing = std::trunc(k * (base.renxing * (other_renxing + 1)));
    shanbi = std::trunc(k * (base.shanbi * (other_shanbi + 1)));
    mingzhong = std::trunc(k * (base.mingzhong * (other_mingzhong + 1)));
}

}  // namespace lingtai
