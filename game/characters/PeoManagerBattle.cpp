// Battle units and the two duel simulations.
#include "game/characters/PeoManager.h"
#include "game/shell/TextTable.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace lingtai {

namespace {

// Builds battle units from a level, lunhui rates and attribute totals, then lets two of them
// strike in turn. Characters and enemies go through the same CalcBattleRates step, so
// MakeBattleUnit just collects the character's bonuses and relabels the unit it gets back. Both
// simulations roll damage with RollAttack, lower hp in the units passed in and append one HurtInfo
// per attack, so a second fight needs fresh units. Draws come from the shared generator, and their
// order shapes the result under a given seed.
struct AttackRoll {
    double raw = 0;
    bool critical = false;
};

// The raw damage and the critical roll of one attack.
AttackRoll RollAttack(const BattleUnit& a, const BattleUnit& d) {
    AttackRoll r;
    // Negative when defense exceeds attack; the simulations clamp it to 0 afterwards.
    r.raw = a.attack - d.defense;
    const double p = a.baoji / (a.baoji + d.renxing);
    const float r1 = eng::Random::Range(0.0f, 1.0f);
    if (p > static_cast<double>(r1)) {
        r.critical = true;
        // Drawn on a critical alone, so an attack uses one or two draws here. A raw 101 with
        // multiplier 1.75 gives 176.75, cut to 176.
        const float m = eng::Random::Range(1.5f, 2.0f);
        r.raw = std::trunc(r.raw * static_cast<double>(m));
    }
    return r;
}

}  // namespace

double PeoManager::GetLvlBattleRate(int32_t b, int32_t s) { return std::trunc(LerpGradeValue(b, s / 10.0)); }

BattleAddRateInfo PeoManager::CalcBattleRates(int32_t b, int32_t s, double x, double y, const AttrDict& attrs) {
    BattleAddRateInfo r;
    r.lvl_hprate = r.lvl_attackrate = r.lvl_defenserate = GetLvlBattleRate(b, s);
    r.other_hprate = attrs.Get(AttrType::hp);
    r.other_attackrate = attrs.Get(AttrType::atk);
    r.other_defenserate = attrs.Get(AttrType::def);
    r.other_sudu = attrs.Get(AttrType::sudu);
    r.other_baoji = attrs.Get(AttrType::baoji);
    r.other_renxing = attrs.Get(AttrType::rengxing);
    r.other_shanbi = attrs.Get(AttrType::shanbi);
    r.other_mingzhong = attrs.Get(AttrType::mingzhong);
    r.lh_lvlrate = x;
    r.lh_agerate = y;
    r.CalcBattleAttrs();
    return r;
}

BattleUnit PeoManager::MakeEnemyUnit(int32_t b, int32_t s, double x, double y, const AttrDict& attrs) {
    const BattleAddRateInfo r = CalcBattleRates(b, s, x, y, attrs);
    BattleUnit u;
    u.side = BattleSide::right;
    u.name = kEnemyName;
    u.realmName = GetEnemyRealmLabel(b);
    u.hp = u.maxHp = r.hp;
    u.attack = r.attack;
    u.defense = r.defense;
    u.sudu = r.sudu;
    u.baoji = r.baoji;
    u.renxing = r.renxing;
    u.shanbi = r.shanbi;
    u.mingzhong = r.mingzhong;
    return u;
}

BattleUnit PeoManager::MakeBattleUnit(const PeoInfo& peo) {
    std::map<BonusSource, AttrBonusSet> sets;
    AttrDict totals;
    CollectAttrBonus(peo, sets, totals);
    const JingjieInfo info = peo.GetJingjie();
    const LunhuiRates lh = peo.GetLunhuiRates();
    BattleUnit u = MakeEnemyUnit(info.biglvl, info.smalllvl, lh.lvlRate, lh.ageRate, totals);
    u.side = BattleSide::left;
    u.name = peo.GetName();
    u.realmName = info.name;
    return u;
}

double PeoManager::CalcZdl(double hp, double attack, double defense) {
    // A unit with 100 hp, 20 attack and 10 defense scores 0. With 300, 50 and 20 it scores 200 +
    // 300 + 200 = 700.
    return std::max(0.0, (hp - 100) + (attack - 20) * 10 + (defense - 10) * 20);
}

std::string PeoManager::GetEnemyRealmLabel(int32_t b) {
    return TextTable::FormatWith(kEnemyRealmFormat, int64_t{b} + 1, TextTable::GetText(Txt::EnemyRealmRank),
                                 TextTable::GetText(Txt::EnemyRealmBeast));
}

bool PeoManager::SimulateDuel(BattleUnit& left, BattleUnit& right, std::vector<HurtInfo>& hits) {
    bool leftTurn;
    if (left.sudu != right.sudu) leftTurn = left.sudu > right.sudu;
    else leftTurn = eng::Random::Range(0, 2) == 0;
    bool death = false;
    for (int attacks = 0;;) {
        BattleUnit& a = leftTurn ? left : right;
        BattleUnit& d = leftTurn ? right : left;
        const AttackRoll roll = RollAttack(a, d);
        const double q = a.mingzhong / (a.mingzhong + d.shanbi);
        // Drawn after the attack roll and on every attack, so a miss can still be recorded as
        // critical.
        const float r2 = eng::Random::Range(0.0f, 1.0f);
        const bool missed = q <= static_cast<double>(r2);
        const double harm = std::max(roll.raw, 0.0);
        if (!missed) {
            d.hp -= harm;
            if (d.hp < 0) d.hp = 0;
        }
        // A miss keeps its rolled harm in the record while hp stays as it was, so readers must
        // check the missed flag.
        hits.push_back({d.side, roll.critical, missed, harm, d.hp});
        if (d.hp <= 0) {
            death = true;
            break;
        }
        if (++attacks >= kMaxDuelAttacks) break;
        leftTurn = !leftTurn;
    }
    // Reaching the attack limit without a death counts as a loss for left, whatever hp remains.
    return left.hp > 0 && death;
}

TimedDuelResult PeoManager::SimulateTimedDuel(BattleUnit& left, BattleUnit& right, std::vector<HurtInfo>& hits) {
    TimedDuelResult result;
    bool leftTurn = true;
    int rightAttacks = 0;
    bool death = false;
    for (int attacks = 0; attacks < kMaxTimedAttacks; ++attacks) {
        BattleUnit& a = leftTurn ? left : right;
        BattleUnit& d = leftTurn ? right : left;
        // Makes the raw damage equal left's maxHp: defense 50 and maxHp 1000 set attack to 1050.
        // The raised attack stays in the unit after the fight.
        if (!leftTurn && ++rightAttacks >= kBossLethalAttack) right.attack = left.defense + left.maxHp;
        const AttackRoll roll = RollAttack(a, d);
        const double harm = std::max(roll.raw, 0.0);
        d.hp = std::max(d.hp - harm, 0.0);
        hits.push_back({d.side, roll.critical, false, harm, d.hp});
        // Counts the full harm, even beyond the hp left: a hit of 100 on 30 hp adds 100.
        if (leftTurn) result.total += harm;
        if (d.hp <= 0) {
            death = true;
            break;
        }
        leftTurn = !leftTurn;
    }
    result.killed = left.hp > 0 && death;
    return result;
}

}  // namespace lingtai
