#pragma once
// Fighters of the simulated duels, the record of one hit, and the battle
// arithmetic that turns rates into battle values.
#include <string>

namespace lingtai {

enum class BattleSide : int { left = 0, right = 1 };

class BattleUnit {
public:
    BattleSide side = BattleSide::left;
    std::string name;
    std::string realmName;
    double hp = 0;
    double maxHp = 0;
    double attack = 0;
    double defense = 0;
    double sudu = 0;
    double baoji = 0;
    double renxing = 0;
    double shanbi = 0;
    double mingzhong = 0;
    double zdl = 0;  // combat power; set only for a breakthrough condition's opponent
};

// One attack of a duel.
struct HurtInfo {
    BattleSide side = BattleSide::left;  // the side that is hit
    bool isbaoji = false;
    bool isshanbi = false;  // missed
    double harm = 0;
    double leavehp = 0;
};

// Base values of a fighter before rates.
struct BaseBattleInfo {
    double hp = 100;
    double attack = 20;
    double defense = 10;
    double sudu = 100;
    double baoji = 100;
    double renxing = 100;
    double shanbi = 20;
    double mingzhong = 100;
};

struct BattleAddRateInfo {
    double lvl_hprate = 0;
    double lvl_attackrate = 0;
    double lvl_defenserate = 0;
    double other_hprate = 0;
    double other_attackrate = 0;
    double other_defenserate = 0;
    double other_sudu = 0;
    double other_baoji = 0;
    double other_renxing = 0;
    double other_shanbi = 0;
    double other_mingzhong = 0;
    double lh_lvlrate = 0;
    double lh_agerate = 0;

    double hp = 0;
    double attack = 0;
    double defense = 0;
    double sudu = 0;
    double baoji = 0;
    double renxing = 0;
    double shanbi = 0;
    double mingzhong = 0;

    // Fills the eight battle values from the rates (each cut toward zero).
    void CalcBattleAttrs();
};

}  // namespace lingtai
