// A character's tick and its gain rates.
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoLinks.h"
#include "game/characters/PeoManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"

#include <cmath>

namespace lingtai {

// The order matters: rates are refreshed before they are paid out, and age moves on before it is
// compared with the lifespan.
void PeoInfo::TickTime(int64_t ticks) {
    if (IsDead()) return;

    // With 5 left and 10 ticks the value falls to -5, the clock halts, the panel opens and the
    // value is set to 0, so the next tick skips this block.
    if (tianjieCountdown >= 1) {
        tianjieCountdown -= ticks;
        if (tianjieCountdown <= 0) {
            Links().HaltClock();
            Links().OpenTianjiePanel();
            tianjieCountdown = 0;
        }
    }

    // Forced, since a cached result would miss changes made after the previous tick. r refers to
    // the member that this call has just filled.
    CalcResAddRate(true);
    const ResAddRateConfig& r = rates;
    // Gains count whole tens of ticks only.
    const double f = static_cast<double>(ticks / Util::GetBaseTickRate());
    // With 25 ticks f is 2 and the remaining 5 earn nothing; below 10 ticks f is 0 and the money
    // step is skipped.
    tracks[2].AddExp(r.xiuwei_cur_an * f);
    tracks[3].AddExp(r.battleexp_cur_an * f);
    if (f > 0) AddMoney(CurrencyType::lingshi, Util::ToBigNum(r.lingshi_cur_an * f));

    GameData::AdvanceCalendar(day, age, ticks);

    // Reaching the lifespan exactly is enough to die. In the tribulation stage age does not kill.
    if (!IsTianjieStage() && age >= lifespan) {
        RecordDeath();
        Links().HaltClock();
        Links().QueueMessage(TextTable::GetText(Txt::DeathByAge));
    }

    // The shared pointers keep the techniques alive during the loop even if practice changes what
    // is equipped.
    std::vector<std::shared_ptr<GfData>> gfs;
    GetEquippedGfs(gfs);
    for (const auto& gf : gfs) PeoLinks::GfPractice(*gf, ticks, *this);

    // Both tracks have to be full. Remembering the level gives one notice per level instead of one
    // per tick, and testing for a difference rather than an increase lets a return to a lower
    // level be announced again.
    const int32_t small = tracks[2].GetLvl();
    if (small != noticedLvl && tracks[2].IsExpFull() && tracks[3].IsExpFull()) {
        if (GetBigLvl() == 0) Links().QueueMessage(TextTable::GetText(Txt::BreakthroughReady));
        else Links().ShowNotice(TextTable::GetText(Txt::BreakthroughReady), 5.0f);
        noticedLvl = small;
    }

    if (auto sect = GetSect()) PeoLinks::SectTickSalary(*sect, ticks, *this);
}

ResAddRateConfig PeoInfo::CalcResAddRate(bool force) {
    if (ratesReady && !force) return rates;
    // Set before the work starts, so a nested request for cached rates during the collection
    // returns the previous values instead of recursing without end.
    ratesReady = true;
    bonusSets.clear();
    attrTotals.clear();

    // The reference values come from the character's own realm, while the base gains and the
    // spirit root efficiency below follow the realm of the current dungeon.
    const ResAddRateConfig ref = PeoManager::GetResAddRate(GetJingjie());
    const DungeonView dungeon = Links().GetCurDungeon(GetBigLvl());
    const DungeonRates cfg = PeoLinks::GetDungeonConfig(dungeon.bigLvl);
    const int64_t step = PeoLinks::GetLayerStep(dungeon.trialLayer, cfg.ll_layers - 1);
    const float eff = PeoManager::GetLinggenEfficiency(dungeon.bigLvl, GetLinggenTotal().second);
    PeoManager::CollectAttrBonus(*this, bonusSets, attrTotals);
    const LunhuiRates lh = GetLunhuiRates();
    const double bonus = Links().GetLingshiRateBonus();

    const double A_ls = attrTotals.Get(AttrType::lingshidudu);
    const double A_xw = attrTotals.Get(AttrType::xiuweisudu);
    const double A_be = attrTotals.Get(AttrType::battleexpsudu);
    const double L = lh.sum;
    const double e = static_cast<double>(eff);

    ResAddRateConfig r;
    r.lg_xiaolv = eff;
    r.ll_layer_step = step;
    r.card_addlingshirate = bonus;
    r.lh_lvlrate = lh.lvlRate;
    r.lh_agerate = lh.ageRate;
    r.lh_addrate = L;
    r.xiuwei_rate = A_xw;
    r.xiuwei_init_an = cfg.addxiuwei;
    r.xiuwei_set_an = ref.xiuwei_set_an;
    r.xiuwei_set_sn = ref.xiuwei_set_sn;
    // With base 10, step 2, A_xw 0.5, e 0.5 and L 0.5 this is 12 * 1.5 * 0.5 * 1.5 = 13.5, rounded
    // up to 14.
    r.xiuwei_cur_an = std::ceil((L + 1) * ((static_cast<double>(cfg.addxiuwei + step) * (A_xw + 1)) * e));
    r.battleexp_rate = A_be;
    r.battleexp_init_an = cfg.addbattleexp;
    r.battleexp_set_an = ref.battleexp_set_an;
    r.battleexp_set_sn = ref.battleexp_set_sn;
    r.battleexp_cur_an = std::ceil((L + 1) * ((static_cast<double>(cfg.addbattleexp + step) * (A_be + 1)) * e));
    r.lingshi_rate = A_ls;
    r.lingshi_init_an = cfg.addlingshi;
    r.lingshi_set_an = ref.lingshi_set_an;
    r.lingshi_set_sn = ref.lingshi_set_sn;
    // Lingshi leaves out the efficiency e and has the extra bonus factor instead.
    r.lingshi_cur_an =
        std::ceil((bonus + 1) * ((L + 1) * (static_cast<double>(cfg.addlingshi + step) * (A_ls + 1))));
    rates = r;
    return rates;
}

const ResAddRateConfig& PeoInfo::CachedRates() {
    if (!ratesReady) CalcResAddRate(false);
    return rates;
}

// Reads attrTotals without refreshing them, so CalcResAddRate has to come first, as it does in
// TickTime. Efficiency is taken at the character's own realm here, not the dungeon's.
ResAddRateConfig PeoInfo::CalcGfRate(const GfData& technique) const {
    double init = 0, setAn = 0, setSn = 0;
    PeoLinks::GfCalcLvlRow(PeoLinks::GfGrade(technique), PeoLinks::GfProficiencyLvl(technique), init, setAn, setSn);
    const float eff = PeoManager::GetLinggenEfficiency(GetBigLvl(), GetLinggenTotal().second);
    std::vector<ElementType> elements;
    PeoLinks::GfGetElements(technique, elements);
    double S = 0;
    for (ElementType el : elements) S += attrTotals.Get(PeoManager::GetElementGfSpeed(el));
    const double G = attrTotals.Get(AttrType::gf_sudu);
    const double zc = PeoLinks::GfIsZiChuang(technique) ? PeoLinks::GfZiChuangRateBonus() : 0.0;
    const LunhuiRates lh = GetLunhuiRates();
    // zc is added to the inherited factor, not multiplied: sums of 0.5 and 0.25 give 1.75. The
    // result is rounded to the nearest whole number, by default with ties to even, so 2.5 becomes
    // 2.
    const double m = (init * ((S + G) + 1)) * static_cast<double>(eff) * ((lh.sum + 1) + zc);

    ResAddRateConfig r;
    r.lg_xiaolv = eff;
    r.lh_lvlrate = lh.lvlRate;
    r.lh_agerate = lh.ageRate;
    r.lh_addrate = lh.sum;
    r.gf_rate = S + G;
    r.gf_init_an = init;
    r.gf_set_an = setAn;
    r.gf_set_sn = setSn;
    r.gf_cur_an = std::nearbyint(m);
    r.zcrate = zc;
    return r;
}

// The level is ignored: each level gets the same row, built from the cached rates.
LvlTableRow PeoInfo::GetXiuweiLvlTable(int32_t) {
    const ResAddRateConfig& r = CachedRates();
    return {r.xiuwei_cur_an, r.xiuwei_set_sn, PeoManager::GetJingjieCount()};
}

LvlTableRow PeoInfo::GetBattleExpLvlTable(int32_t) {
    const ResAddRateConfig& r = CachedRates();
    return {r.battleexp_cur_an, r.battleexp_set_sn, 9999};
}

}  // namespace lingtai
