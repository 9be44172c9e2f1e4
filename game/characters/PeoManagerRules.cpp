// Reference cultivator, level requirements, attribute bonuses by source and
// breakthrough rules.
#include "game/characters/EnemyGenerator.h"
#include "game/characters/PeoLinks.h"
#include "game/characters/PeoManager.h"
#include "game/items/ItemManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

namespace lingtai {

namespace {

// Works out what a level demands and what a character's bonuses are worth: the reference
// cultivator, experience rows, attribute bonuses by source and breakthrough odds and conditions.
// The reference is built by adding the bonuses of an idealised character into one AttrDict,
// turning them into gain rates and multiplying these by the level's duration. Results per level
// are cached for the life of the process, and realm sums are cached in the manager. The Add
// functions accumulate into the dictionary they are given. Asking for a reference from realm 1 up
// reseeds the shared generator, so a seed set beforehand is lost.
constexpr float kLvlShareWeights[11] = {1, 1, 2, 4, 6, 8, 10, 12, 14, 18, 20};

int32_t CeilToInt(float v) { return Util::SaturateToInt(std::ceil(v)); }

// Both caches key on the whole level, so no two levels share an entry.
std::map<std::pair<int32_t, int32_t>, int64_t>& CumulativeYearsCache() {
    static std::map<std::pair<int32_t, int32_t>, int64_t> cache;
    return cache;
}

std::map<std::tuple<int32_t, int32_t, int32_t>, ResAddRateConfig>& ResAddRateCache() {
    static std::map<std::tuple<int32_t, int32_t, int32_t>, ResAddRateConfig> cache;
    return cache;
}

// The reference config of a level, without the cache.
ResAddRateConfig BuildResAddRate(int32_t b, int32_t s, int32_t L) {
    const DungeonRates c = PeoLinks::GetDungeonConfig(b);
    const int64_t Y = JingjieInfo::GetJingjieRow(b).realmYears;

    // Small level s takes s parts of 1 + 2 + ... + L, so the shares of one realm add up to 1. With
    // L = 10, level 10 takes 10/55. The 64-bit product keeps a large L from overflowing.
    const float q = static_cast<float>(s) / static_cast<float>(int64_t{L} * (int64_t{L} + 1) / 2);
    // m counts steps of 1/36 year, rounded up. A realm of 100 years at s = L = 10 gives 654.5, so
    // 655 steps, and the time below becomes 18.19 years.
    const double m = static_cast<double>(std::ceil(q * static_cast<float>(Util::SatMul(Y, 36))));

    ResAddRateConfig r;
    r.time = PeoManager::RoundTo(m / 36, 2);

    auto [aptFloor, aptCap] = PeoManager::GetAptitudeRange(b);
    // A floor of 0 is replaced by a fifth of the cap, so the reference starts above nothing: cap
    // 100 gives 20 at small level 1, rising to 100 at level L.
    const int32_t aptF0 = aptFloor == 0 ? aptCap / 5 : aptFloor;
    const int32_t A = CeilToInt(Util::Lerp(1, static_cast<float>(aptF0), static_cast<float>(L),
                                           static_cast<float>(aptCap), static_cast<float>(s)));
    auto [lgFloor, lgCap] = PeoManager::GetLinggenRange(b);
    const int32_t lgF0 = lgFloor == 0 ? lgCap / 8 : lgFloor;
    const int32_t B = CeilToInt(Util::Lerp(1, static_cast<float>(lgF0), static_cast<float>(L),
                                           static_cast<float>(lgCap), static_cast<float>(s)));

    AttrDict dict;
    // The reference has the same value in all five aptitudes, and likewise in all eight elements
    // below.
    PeoManager::AddTianfuAttrs(b, dict, {A, A, A, A, A});
    PeoManager::AddLinggenAttrs(b, dict, {B, B, B, B, B, B, B, B});
    const float fb = static_cast<float>(b);
    // The share of this source grows from 0.5 at realm 0 to 1 at realm 9, and the min holds it at
    // 1 from there on.
    PeoManager::AddJingMaiRefAttrs(b, static_cast<float>(s), std::min(Util::Lerp(0, 0.5f, 9, 1, fb), 1.0f), dict);
    PeoManager::AddLinghuanRefAttrs(b, s, std::min(Util::Lerp(0, 0.1f, 8, 1, fb), 1.0f), dict);
    if (b >= 1) PeoLinks::AddSectAttrBonus(b, s, AttrType::count, Util::ClampToInt(int64_t{b} * 100), dict);
    if (b >= 2) PeoManager::AddLingMaiRefAttrs(b, s, std::min(Util::Lerp(0, 0.1f, 10, 1, fb), 1.0f), dict);
    // The seed depends on the realm alone, so the small levels of a realm draw the same
    // attributes.
    if (b >= 3) PeoManager::AddXianbangRefAttrs(b, s, Util::ClampToInt(int64_t{b} * 1239), dict);

    static constexpr int32_t kRefElements[6] = {6, 5, 4, 3, 2, 1};
    // The count falls from 6 at realm 0 to 1 at realm 5; realms outside the table use 1 as well.
    const int32_t n = b >= 0 && b < 6 ? kRefElements[b] : 1;
    const float eff = PeoManager::GetLinggenEfficiency(b, n);

    // Below realm 14 the reference carries the lunhui rates of the realm before its own. Realm 0
    // thus asks for realm -1, for which both rates are 0.
    const LunhuiRates lh = b < 14 ? PeoManager::GetEnemyLunhuiRates(Util::ClampToInt(int64_t{b} - 1), s)
                                  : PeoManager::GetEnemyLunhuiRates(b, s);

    const int32_t D = c.ll_layers - 1;
    // Runs from layer 0 at small level 1 to layer D at level L, rounded up: D = 4, L = 10 and s =
    // 2 give 0.44, so layer 1.
    const int32_t stage =
        CeilToInt(Util::Lerp(1, 0, static_cast<float>(L), static_cast<float>(D), static_cast<float>(s)));
    const int64_t step = PeoLinks::GetLayerStep(stage, D);

    // Rounded to whole numbers before use, so a rate of 2.4 counts as 2 and multiplies the gain by
    // 3.
    const double xr = std::nearbyint(dict.Get(AttrType::xiuweisudu));
    const double br = std::nearbyint(dict.Get(AttrType::battleexpsudu));
    const double lr = std::nearbyint(dict.Get(AttrType::lingshidudu));
    const double e = static_cast<double>(eff);

    r.lg_xiaolv = eff;
    r.ll_layer_step = step;
    r.lh_lvlrate = lh.lvlRate;
    r.lh_agerate = lh.ageRate;
    r.lh_addrate = lh.sum;
    r.xiuwei_rate = xr;
    r.battleexp_rate = br;
    r.lingshi_rate = lr;
    r.xiuwei_init_an = c.addxiuwei;
    r.battleexp_init_an = c.addbattleexp;
    r.lingshi_init_an = c.addlingshi;
    // Rounded up once, after all factors. Base 10, step 5, rate 2, efficiency 0.5 and lunhui sum
    // 0.1 give 15 × 3 × 0.5 × 1.1 = 24.75, so 25.
    r.xiuwei_set_an = std::ceil((1 + lh.sum) * (static_cast<double>(Util::SatAdd(c.addxiuwei, step)) * (xr + 1) * e));
    r.battleexp_set_an =
        std::ceil((1 + lh.sum) * (static_cast<double>(Util::SatAdd(c.addbattleexp, step)) * (br + 1) * e));
    // Unlike the two gains above, this one leaves out the spirit-root efficiency.
    r.lingshi_set_an = std::ceil((1 + lh.sum) * (static_cast<double>(Util::SatAdd(c.addlingshi, step)) * (lr + 1)));
    // The need is the reference gain times the level's steps, so a character gaining at exactly
    // this rate fills it in r.time years: 25 per step over 655 steps is 16375.
    r.xiuwei_set_sn = r.xiuwei_set_an * m;
    r.battleexp_set_sn = r.battleexp_set_an * m;
    r.lingshi_set_sn = r.lingshi_set_an * m;
    return r;
}

// c × ln(1 + d) ÷ ln(1 + n): the boost curve of the breakthrough items. The
// shared curve computes its base (1 + n)^(1/c) in single precision, which
// overflows when c is small (success chances near 1); the closed form then
// gives the same value without the overflow.
float BoostCurve(int32_t n, float c, float d) {
    const float v = Util::LogCurve(1, static_cast<float>(n), c, d);
    if (std::isfinite(v)) {
        // A finite v is not proof enough, since a logarithm to an infinite base comes out as 0.
        // The base is therefore computed again in double and tested as a float. With c = 0.0204
        // and n = 10 it is about 11^49, far past the float range.
        const float base = static_cast<float>(std::pow(1.0 + n, 1.0 / c));
        if (std::isfinite(base)) return v;
    }
    // ln(1 + 0) is 0, so n = 0 would divide by zero in the closed form.
    if (n <= 0) return 0;
    return static_cast<float>(static_cast<double>(c) * std::log(1.0 + d) / std::log(1.0 + n));
}

}  // namespace

double PeoManager::RoundTo(double v, int digits) {
    double p = 1;
    for (int i = 0; i < digits; ++i) p *= 10;
    // Halves go to the even neighbour in the default rounding mode: 0.125 at two digits becomes
    // 0.12.
    return std::nearbyint(v * p) / p;
}

// ---------------------------------------------------------------------------
// Reference cultivator and level requirements

ResAddRateConfig PeoManager::GetResAddRate(const JingjieInfo& info) {
    // The small-level limit belongs in the key because it changes the level's share of the realm
    // years and the interpolation of its aptitudes.
    const auto key = std::make_tuple(info.biglvl, info.smalllvl, info.smalllimit);
    auto& cache = ResAddRateCache();
    auto it = cache.find(key);
    if (it == cache.end()) {
        it = cache.emplace(key, BuildResAddRate(info.biglvl, info.smalllvl, info.smalllimit)).first;
    } else if (info.biglvl >= 1) {
        // The computation leaves the shared generator reseeded from the clock.
        Util::ReseedRandom();
    }
    return it->second;
}

double PeoManager::GetRealmLingshi(int32_t big) {
    if (auto it = realmLingshiCache.find(big); it != realmLingshiCache.end()) return it->second;
    double sum = 0;
    // Adds the stone needs of small levels 1 to 10. On a cache miss this can build ten references,
    // with the reseeding that brings.
    for (int32_t s = 1; s <= 10; ++s) sum += GetResAddRate(GetJingjieInfo(big, s)).lingshi_set_sn;
    realmLingshiCache[big] = sum;
    return sum;
}

int64_t PeoManager::GetCumulativeYears(int32_t big, int32_t small) {
    // Small levels below 1 count as 1, which also lets them share one cache entry.
    const int32_t s = std::max(small, 1);
    const auto key = std::make_pair(big, s);
    auto& cache = CumulativeYearsCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    int64_t sum = 0;
    // Once the sum sticks at the limit no later realm changes it.
    for (int32_t k = 0; k < big && sum != std::numeric_limits<int64_t>::max(); ++k)
        sum = Util::SatAdd(sum, JingjieInfo::GetJingjieRow(k).realmYears);
    // The part of the current realm's years reached by the end of small level s: 15/55 at s = 5
    // and the whole realm at s = 10. A negative realm has no years, so its total is 0.
    const float f = static_cast<float>(int64_t{s} * (int64_t{s} + 1) / 2) / 55.0f;
    const int64_t Y = big >= 0 ? JingjieInfo::GetJingjieRow(big).realmYears : 0;
    const int64_t part = Util::SaturateToLong(static_cast<double>(f * static_cast<float>(Y)));
    const int64_t result = Util::SatAdd(sum, part);
    cache.emplace(key, result);
    return result;
}

double PeoManager::CalcLvlRateAt(int32_t b, int32_t s) {
    if (b < 5) return 0;
    // One realm is worth 0.3 and one small level 0.03, so the rate climbs evenly across realm
    // borders: (7, 6) gives 0.9 + 0.15 = 1.05, (7, 10) gives 1.17 and (8, 1) gives 1.2.
    double r = (b - 4) * 0.3 + (s - 1) * 0.3 / 10;
    if (b >= 39) {
        // Years are counted in whole millions, and those up to the end of realm 38 are taken off.
        // With 75 against 50 million, 7.5 - 5 = 2.5 is cut to an extra 2.
        const int64_t cy = GetCumulativeYears(b, s) / 1000000;
        const int64_t cy38 = GetCumulativeYears(38, 10) / 1000000;
        r += std::trunc(static_cast<double>(cy) * 0.1 - static_cast<double>(cy38) * 0.1);
    }
    return r;
}

double PeoManager::CalcLunhuiLvlRate(int32_t t) {
    if (t <= 0) return 0;
    auto [b, s] = SplitTotalLvl(t);
    return CalcLvlRateAt(b, s);
}

double PeoManager::CalcLunhuiAgeRate(int64_t a) {
    if (a < 0) return 0;
    // Grows by 0.1 per unit and stops at 270, reached at a = 2700.
    return std::min(2700 * 0.1, static_cast<double>(a) * 0.1);
}

LunhuiRates PeoManager::GetEnemyLunhuiRates(int32_t b, int32_t s) {
    LunhuiRates r;
    r.lvlRate = CalcLvlRateAt(b, s);
    // Starts at realm 13 and, unlike CalcLunhuiAgeRate, has no upper limit. The integer division
    // drops part millions: 25.9 million years count as 25 and give 2.5.
    r.ageRate = b >= 13 ? static_cast<double>(GetCumulativeYears(b, s) / 1000000) * 0.1 : 0.0;
    r.sum = r.lvlRate + r.ageRate;
    return r;
}

float PeoManager::GetLvlShare(int32_t n, int32_t i) {
    if (i < 0 || i > 10) {
        eng::LogError("level share of index {} asked", i);
        return 0;
    }
    n = std::clamp(n, 0, 10);
    float sum = 0;
    // Weight 0 is left out of the sum. For n = 4 the sum is 1 + 2 + 4 + 6 = 13, so i = 3 gets
    // 4/13.
    for (int32_t k = 1; k <= n; ++k) sum += kLvlShareWeights[k];
    return kLvlShareWeights[i] / sum;
}

LvlTableRow PeoManager::GetLianDanLvlRow(int32_t a) {
    const int32_t rate = 50 * a * a + 50 * a + 50;
    const auto d = ItemManager::GetPillDemand(a, 1);
    const int32_t D = d[0] + d[1] + d[2];
    // The factor reaches its limit of 0.85 at a = 47.
    const double factor = std::min(0.15 + 0.015 * a, 0.85);
    const int32_t t = static_cast<int32_t>(std::trunc(factor * D));
    // For a = 2 the rate is 350; a demand of 105 gives 0.18 × 105 = 18.9, cut to 18, and a need of
    // 18 × 350 = 6300. The product is widened because it can pass 32 bits before the rate does.
    return {static_cast<double>(rate), static_cast<double>(static_cast<int64_t>(t) * rate), 48};
}

LvlTableRow PeoManager::GetLianQiLvlRow(int32_t a) {
    const int32_t rate = 50 * a * a + 50 * a + 50;
    const int32_t E = ItemManager::GetEqmDemand(a);
    const double factor = std::min(0.15 + 0.015 * a, 0.85);
    // The same scheme as the pill row, with the demand taken eight times: E = 10 at a = 2 gives
    // 14.4, cut to 14, and a need of 4900.
    const int32_t t = static_cast<int32_t>(std::trunc(factor * 8 * E));
    return {static_cast<double>(rate), static_cast<double>(static_cast<int64_t>(t) * rate), 48};
}

LvlTableRow PeoManager::GetJingMaiLvlRow(int32_t a) {
    const int64_t rate = 50 * static_cast<int64_t>(a) + 50;
    // The level takes 10a + 10 gains of its own rate: a = 3 has rate 200 and needs 40 × 200 =
    // 8000.
    const int64_t need = (10 * static_cast<int64_t>(a) + 10) * rate;
    return {static_cast<double>(rate), static_cast<double>(need), 48};
}

LvlTableRow PeoManager::GetGfDevourLvlRow(int32_t a) { return {1, static_cast<double>(PeoLinks::GfDevourNeed(a)), 48}; }

LvlTableRow PeoManager::GetEqmDevourLvlRow(int32_t a) {
    return {1, static_cast<double>(PeoLinks::EqmDevourNeed(a)), 48};
}

// GetCuiTiNeed reads the pair as the first term and the step of an arithmetic series over the
// stages. Two realms past the start it is {120, 1}.
std::pair<int32_t, int32_t> PeoManager::GetStageStoneReward(int32_t lvl) {
    if (lvl < JingjieInfo::kTianjieStartLvl) return {1, 1};
    return {(lvl - JingjieInfo::kTianjieStartLvl) * 20 + 80, 1};
}

// Returns the cost of one part and of all eight. Before the tribulation stage, level 3 gives {20,
// 160}; a negative level is treated as 0 and gives {5, 40}.
std::pair<int32_t, int32_t> PeoManager::GetCuiTiNeed(int32_t lvl) {
    if (lvl < JingjieInfo::kTianjieStartLvl) {
        const int32_t n = 5 * std::max(lvl, 0) + 5;
        return {n, 8 * n};
    }
    // From the tribulation stage on, one level of all eight parts costs the
    // stones of the realm's stages plus a few more, starting at stage 0.
    static const std::vector<float> kExtraStages = {3, 10, 15, 20, 25, 30, 35};
    const int64_t k = JingjieInfo::GetJingjieRow(lvl).stages;
    const int64_t x = static_cast<int64_t>(Util::LookupExtended(lvl - JingjieInfo::kTianjieStartLvl, 10.0f, kExtraStages));
    const int64_t s = x + k;
    const auto [base, step] = GetStageStoneReward(lvl);
    // Sum of s terms starting at base: s = 10 with base 80 and step 1 gives 800 + 45 = 845.
    const int64_t t = s * base + s * step * (s - 1) / 2;
    // Split over eight parts and rounded up, so 845 becomes 106 each and 848 together. The limit
    // keeps 8 × n within 32 bits.
    const int64_t n = std::min<int64_t>(t / 8 + (t % 8 != 0 ? 1 : 0), std::numeric_limits<int32_t>::max() / 8);
    return {static_cast<int32_t>(n), static_cast<int32_t>(8 * n)};
}

LvlTableRow PeoManager::GetCuiTiLvlRow(int32_t a) { return {1, static_cast<double>(GetCuiTiNeed(a).first), 48}; }

// ---------------------------------------------------------------------------
// Attribute bonuses

const std::vector<std::pair<AttrType, double>>& PeoManager::GetAptitudeWeights(AptitudeType a) {
    static const std::vector<std::pair<AttrType, double>> kWeights[5] = {
        {{AttrType::hp, 1}, {AttrType::xiuweisudu, 0.5}, {AttrType::gf_sudu, 0.5}},
        {{AttrType::atk, 1}, {AttrType::battleexpsudu, 0.5}},
        {{AttrType::def, 1}, {AttrType::lingshidudu, 0.5}},
        {{AttrType::battleexpsudu, 0.5}, {AttrType::gf_sudu, 0.5}},
        {{AttrType::xiuweisudu, 0.5}, {AttrType::lingshidudu, 0.5}},
    };
    static const std::vector<std::pair<AttrType, double>> kNone;
    const int i = static_cast<int>(a);
    return i >= 0 && i < 5 ? kWeights[i] : kNone;
}

AttrType PeoManager::GetElementGfSpeed(ElementType e) {
    const int i = static_cast<int>(e);
    if (i < 0 || i >= 8) return AttrType::count;
    // Relies on the eight gfsudu attributes following gfsudu_jin in the order of ElementType;
    // reordering either enum would pair elements with the wrong speed.
    return static_cast<AttrType>(static_cast<int>(AttrType::gfsudu_jin) + i);
}

const std::vector<std::pair<AttrType, float>>& PeoManager::GetElementWeights(ElementType e) {
    static const auto kWeights = [] {
        std::array<std::vector<std::pair<AttrType, float>>, 8> w;
        // The eight shares of 0.125 add up to 1, so equal elements raise xiuweisudu by one full
        // factor, the same as each element's own speed.
        for (int i = 0; i < 8; ++i)
            w[static_cast<size_t>(i)] = {{AttrType::xiuweisudu, 0.125f},
                                         {GetElementGfSpeed(static_cast<ElementType>(i)), 1.0f}};
        return w;
    }();
    static const std::vector<std::pair<AttrType, float>> kNone;
    const int i = static_cast<int>(e);
    return i >= 0 && i < 8 ? kWeights[static_cast<size_t>(i)] : kNone;
}

AttrType PeoManager::GetJingMaiAttr(int32_t k) {
    // Entries 5 and 6 both feed lingshidudu, so filling all eight raises it twice. An index
    // outside the table yields count.
    static constexpr AttrType kAttrs[8] = {AttrType::hp,         AttrType::atk,           AttrType::def,
                                           AttrType::xiuweisudu, AttrType::battleexpsudu, AttrType::lingshidudu,
                                           AttrType::lingshidudu, AttrType::gf_sudu};
    return k >= 0 && k < 8 ? kAttrs[k] : AttrType::count;
}

// Casts the index directly, so it depends on the first eight values of AttrType keeping their
// order.
AttrType PeoManager::GetCuiTiAttr(int32_t k) { return k >= 0 && k < 8 ? static_cast<AttrType>(k) : AttrType::count; }

const std::array<AttrType, 7>& PeoManager::GetLinghuanAttrs() {
    static constexpr std::array<AttrType, 7> kAttrs = {AttrType::hp,         AttrType::atk,
                                                       AttrType::def,        AttrType::xiuweisudu,
                                                       AttrType::battleexpsudu, AttrType::gf_sudu,
                                                       AttrType::lingshidudu};
    return kAttrs;
}

void PeoManager::AddTianfuAttrs(int32_t l, AttrDict& dict, const std::array<int32_t, 5>& values) {
    const double gv = GetGradeValue(l);
    const int32_t cap = GetAptitudeRange(l).second;
    for (int i = 0; i < 5; ++i) {
        const int32_t v = values[static_cast<size_t>(i)];
        // At the cap an aptitude is worth the full grade value: grade 200, value 30 and cap 120
        // give 50, and a weight of 0.5 adds 25. Zero or negative values add nothing.
        const double factor = v > 0 ? gv * v / cap : 0.0;
        for (const auto& [attr, w] : GetAptitudeWeights(static_cast<AptitudeType>(i))) dict.Add(attr, factor * w);
    }
}

void PeoManager::AddLinggenAttrs(int32_t l, AttrDict& dict, const std::array<int32_t, 8>& values) {
    const double gv = GetGradeValue(l);
    const int32_t cap = GetLinggenRange(l).second;
    for (int i = 0; i < 8; ++i) {
        const int32_t v = values[static_cast<size_t>(i)];
        const double factor = v > 0 ? gv * v / cap : 0.0;
        for (const auto& [attr, w] : GetElementWeights(static_cast<ElementType>(i)))
            dict.Add(attr, factor * static_cast<double>(w));
    }
}

std::pair<AttrType, double> PeoManager::GetJingMaiBonus(int32_t k, int32_t lvl, double cur, double need) {
    // cur / need is the progress within the level, so need must not be 0.
    double v = 2 * LerpGradeValue(lvl, cur / need);
    // Values from 10 up to 100 keep one decimal and the rest are whole: 12.34 becomes 12.3, 7.6
    // becomes 8 and 123.4 becomes 123.
    v = v >= 10 && v < 100 ? RoundTo(v, 1) : std::nearbyint(v);
    return {GetJingMaiAttr(k), v};
}

std::pair<AttrType, double> PeoManager::GetCuiTiBonus(int32_t k, int32_t lvl, double cur, double need) {
    // Uses the same progress as GetJingMaiBonus, but without doubling and with whole results
    // throughout.
    return {GetCuiTiAttr(k), std::nearbyint(LerpGradeValue(lvl, cur / need))};
}

double PeoManager::GetLinghuanBonus(int32_t big, int64_t fill) {
    auto [lo, hi] = GetLinghuanRange(big);
    const int64_t d = Util::SatSub(hi, lo) / 100;
    double t;
    if (fill >= hi) t = 1;
    else if (d <= 0) t = 0;  // a ring narrower than a hundred steps only counts when full
    else t = static_cast<double>(Util::SatSub(fill, lo) / d) * 0.01;
    return 0.1 * LerpGradeValue(big, t);
}

double PeoManager::GetLingMaiBonus(int32_t veins) {
    if (veins <= 0) return 0;
    // Reads the number of veins as a total level, so its bonus follows the same grade curve as a
    // level would.
    auto [b, s] = SplitTotalLvl(veins);
    return 0.2 * LerpGradeValue(b, s * 0.1);
}

double PeoManager::GetTianjieRecordBonus(int32_t big, int32_t n) {
    if (n <= 0) return 0;
    const int32_t stages = JingjieInfo::GetJingjieRow(big).stages;
    if (stages <= 0) return 0;
    // Clearing as many stages as the realm has gives a fifth of its grade value. Grade 1000, 10
    // stages and n = 7 give 20 × 7 = 140. n may exceed the stage count, and the bonus then keeps
    // growing.
    return std::nearbyint(GetGradeValue(big) / (int64_t{stages} * 5) * n);
}

// Adds the same value to the first eight attributes and returns that single value, not their sum;
// 0 means nothing was added.
double PeoManager::AddTianjieRecordAttrs(int32_t big, int32_t n, AttrDict& dict) {
    if (big < GetTianjieStartLvl() || n <= 0) return 0;
    const double v = GetTianjieRecordBonus(big, n);
    for (int k = 0; k < 8; ++k) dict.Add(static_cast<AttrType>(k), v);
    return v;
}

void PeoManager::AddJingMaiRefAttrs(int32_t b, float s, float scale, AttrDict& dict) {
    for (int k = 0; k < 8; ++k) {
        auto [attr, v] = GetJingMaiBonus(k, b, s, 10);
        dict.Add(attr, scale * v);
    }
}

void PeoManager::AddLinghuanRefAttrs(int32_t b, int32_t s, float scale, AttrDict& dict) {
    const float t = Util::Lerp(1, 0, 10, 1, static_cast<float>(s));
    double sum = 0;
    // Rings of the realms already passed count as full.
    for (int32_t k = 0; k < JingjieInfo::WalkLimit(b); ++k) sum += GetLinghuanBonus(k, GetLinghuanRange(k).second);
    auto [lo, hi] = GetLinghuanRange(b);
    const double g = GetLinghuanBonus(b, lo);
    // The current ring goes from its lower bound at small level 1 to full at level 10.
    sum += g + (GetLinghuanBonus(b, hi) - g) * t;
    for (AttrType a : GetLinghuanAttrs()) dict.Add(a, sum * scale);
}

void PeoManager::AddLingMaiRefAttrs(int32_t b, int32_t s, float scale, AttrDict& dict) {
    dict.Add(AttrType::lingshidudu, GetLingMaiBonus(ToTotalLvl(b, s)) * scale);
}

void PeoManager::AddXianbangRefAttrs(int32_t b, int32_t s, int32_t seed, AttrDict& dict) {
    eng::Random::InitState(seed);
    const int32_t walked = JingjieInfo::WalkLimit(b);
    for (int32_t k = 0; k <= walked; ++k) {
        const int32_t c = eng::Random::Range(0, 8);
        // Passed realms are taken as complete, while the last turn uses the progress s / 10 in
        // realm b itself. One draw per turn keeps the picks the same for the same seed.
        auto [attr, v] = k < walked ? GetJingMaiBonus(c, k, 1, 1) : GetJingMaiBonus(c, b, s, 10);
        dict.Add(attr, v);
    }
    // Without this, later draws elsewhere would continue the fixed sequence and repeat from run to
    // run.
    Util::ReseedRandom();
}

void PeoManager::AddCuiTiRefAttrs(int32_t b, float s, float scale, AttrDict& dict) {
    if (b < GetTianjieStartLvl()) return;
    for (int k = 0; k < 8; ++k) {
        auto [attr, v] = GetCuiTiBonus(k, b, s, 10);
        dict.Add(attr, scale * v);
    }
}

void PeoManager::AddTianjieRecordRefAttrs(int32_t b, float s, AttrDict& dict) {
    const float stages = static_cast<float>(JingjieInfo::GetJingjieRow(b).stages);
    // Part stages round up: s = 3 with 12 stages gives 3.6, so 4.
    const int32_t n = static_cast<int32_t>(std::ceil(s * 0.1f * stages));
    AddTianjieStageAttrsTo(b, n, dict);
}

void PeoManager::AddTianjieStageAttrsTo(int32_t b, int32_t n, AttrDict& dict) {
    const int32_t walked = JingjieInfo::WalkLimit(b);
    for (int32_t k = GetTianjieStartLvl(); k <= walked; ++k) {
        // n applies to the last realm of the walk; earlier ones are credited with all their
        // stages.
        int32_t record = n;
        if (k < walked) {
            record = JingjieInfo::GetJingjieRow(k).stages;
            if (b >= 20)
                record += std::max(20, static_cast<int32_t>(std::trunc(
                                           Util::Lerp(8, 160, 25, 20, static_cast<float>(k)))));
        }
        AddTianjieRecordAttrs(k, record, dict);
    }
}

void PeoManager::CollectAttrBonus(const PeoInfo& peo, std::map<BonusSource, AttrBonusSet>& sets, AttrDict& totals) {
    // Indexing creates the entry, so a source appears in the map even when it adds nothing. Since
    // values accumulate, callers should pass an empty map and empty totals, as MakeBattleUnit
    // does.
    auto set = [&sets](BonusSource src) -> AttrDict& { return sets[src].attrs; };
    peo.AddAptitudeAttrs(set(BonusSource::tf));
    peo.AddElementAttrs(set(BonusSource::lg));
    peo.AddJingMaiAttrs(set(BonusSource::jm));
    peo.AddLinghuanAttrs(set(BonusSource::linghuan));
    peo.AddLingMaiAttrs(set(BonusSource::kuangmai));
    peo.AddGfAttrs(set(BonusSource::gf));
    peo.AddEqmAttrs(set(BonusSource::eqm));
    peo.AddXianbangAttrs(set(BonusSource::rank));
    peo.AddSectAttrs(set(BonusSource::sect));
    peo.AddGfDevourAttrs(set(BonusSource::bmgf));
    peo.AddEqmDevourAttrs(set(BonusSource::bmeqm));
    peo.AddCuiTiAttrs(set(BonusSource::tjct));
    peo.AddTianjieRecordAttrs(set(BonusSource::tjrank));
    for (const auto& [source, set] : sets) {
        // count is the key of the grand total written below, not a source; adding it here would
        // count bonuses twice.
        if (source == BonusSource::count) continue;
        for (const auto& [attr, v] : set.attrs) totals.Add(attr, v);
    }
    AttrBonusSet& all = sets[BonusSource::count];
    for (const auto& [attr, v] : totals) all.attrs.Add(attr, v);
}

// ---------------------------------------------------------------------------
// Breakthrough rules

TupoRates PeoManager::GetTupoRates(int32_t b, int32_t s, int32_t b0, int32_t b1, int32_t b2) {
    // Each row holds the success and loss chance at small level 1 of a realm. Realms from 22 up
    // share the last row.
    static constexpr float kRows[23][2] = {
        {0.98f, 0.1f},  {0.9f, 0.2f},   {0.8f, 0.3f},   {0.7f, 0.35f},  {0.6f, 0.4f},   {0.55f, 0.45f},
        {0.45f, 0.5f},  {0.4f, 0.55f},  {0.35f, 0.6f},  {0.3f, 0.65f},  {0.25f, 0.7f},  {0.2f, 0.72f},
        {0.15f, 0.74f}, {0.14f, 0.75f}, {0.13f, 0.76f}, {0.12f, 0.77f}, {0.11f, 0.78f}, {0.09f, 0.79f},
        {0.08f, 0.8f},  {0.05f, 0.85f}, {0.04f, 0.9f},  {0.02f, 0.95f}, {0.01f, 0.99f}};
    if (b < 0) {
        eng::LogError("breakthrough odds of big level {} asked; level 0 used", b);
        b = 0;
    }
    const float S = kRows[std::min(b, 22)][0];
    const float L = kRows[std::min(b, 22)][1];
    TupoRates r;
    // Each further small level moves both chances by 0.01: realm 2 at s = 5 has success 0.8 - 0.04
    // = 0.76 and loss 0.3 + 0.04 = 0.34. The floor of 0.01 also keeps 1 / base finite below.
    float base = S - static_cast<float>(int64_t{s} - 1) * 0.01f;
    if (base < 0.01f) base = 0.01f;
    float loss0 = static_cast<float>(int64_t{s} - 1) * 0.01f + L;
    if (loss0 >= 0.999f) loss0 = 0.99f;
    // The item count at which the curves reach their full height, 20 for realm 1 at s = 10. With
    // b0 = n, g0 equals 1 / base - 1, which lifts the success to 1; with b1 = n, g1 is 1 and the
    // loss falls to 0.
    const int32_t n = Util::ClampToInt(int64_t{s} * (int64_t{b} + 1));
    const float g0 = BoostCurve(n, 1.0f / base - 1.0f, static_cast<float>(b0));
    const float g1 = BoostCurve(n, 1.0f, static_cast<float>(b1));
    r.baseSuccess = base;
    r.baseLoss = loss0;
    r.failBonus = 0.05f * static_cast<float>(b2);
    // Both gains scale the base chance instead of adding to it: base 0.5 with b2 = 4 and no items
    // gives 0.5 × 1.2 = 0.6.
    r.finalSuccess = std::min(base * (r.failBonus + (g0 + 1.0f)), 1.0f);
    r.finalLoss = std::max(loss0 * (1.0f - g1), 0.0f);
    r.successGain = g0;
    r.lossCut = g1;
    return r;
}

// Appends the conditions of the character's level to the list and then counts the whole list, so
// entries already in it would be counted too.
DuJieTermCounts PeoManager::GetDujieTerms(std::vector<DuJieTermInfo>& list, PeoInfo& peo) {
    const ResAddRateConfig rates = peo.CalcResAddRate(true);
    auto [b, s] = peo.GetLvlPair();

    DuJieTermInfo lvl{DuJieTermType::lvlexp, peo.GetXiuweiTrack().GetExp(), rates.xiuwei_set_sn, false, false};
    lvl.isfinish = lvl.needv <= lvl.curv;
    list.push_back(lvl);
    DuJieTermInfo be{DuJieTermType::battleexp, peo.GetBattleExpTrack().GetExp(), rates.battleexp_set_sn, false, false};
    be.isfinish = be.needv <= be.curv;
    list.push_back(be);

    // The strength condition applies at small level 10, and from realm 32 also at 4 and 8.
    if (s == 10 || (b >= 32 && (s == 4 || s == 8))) {
        const float addrate = std::min(Util::Lerp(0, 0.3f, 11, 0.8f, static_cast<float>(b)), 0.8f);
        BattleUnit enemy = EnemyGenerator::MakeEnemy(b, s, s + b * 1379, addrate);
        enemy.zdl = CalcZdl(enemy.maxHp, enemy.attack, enemy.defense);
        DuJieTermInfo zdl{DuJieTermType::zdl, peo.GetOwnZdl(), enemy.zdl, false, false};
        zdl.isfinish = zdl.needv <= zdl.curv;
        list.push_back(zdl);
    }
    if (s == 10) {
        if (b == 4) {
            // Indexed by the character's element count, clamped to the table: 3 elements need 10 ×
            // 17 = 170 items, while 0 needs none and is met at once.
            static constexpr int32_t kNeeds[9] = {0, 22, 18, 17, 13, 10, 8, 6, 4};
            const int32_t n = std::clamp(peo.GetLinggenTotal().second, 0, 8);
            DuJieTermInfo w{DuJieTermType::wulinggen,
                            static_cast<double>(PeoLinks(peo.GetGame()).GetItemCount(ItemId::dy_other_wxly, 0)),
                            10.0 * kNeeds[n], false, false};
            w.isfinish = w.needv <= w.curv;
            list.push_back(w);
        }
        auto [lo, hi] = GetLinghuanRange(b);
        const int64_t fill = peo.GetLinghuanFill(b);
        // The upper bound is given as the need, yet reaching the lower bound is enough. That is
        // why isfinish is not derived from curv and needv here.
        list.push_back({DuJieTermType::linghuan, static_cast<double>(fill), static_cast<double>(hi), fill >= lo, false});
        const int32_t best = peo.GetXianbangBest(b);
        // The one optional condition: it is counted apart from the required ones, and a result of
        // 0 or more meets it.
        list.push_back({DuJieTermType::xianbang, static_cast<double>(best), 0, best >= 0, true});
    }

    DuJieTermCounts c;
    for (const DuJieTermInfo& t : list) {
        if (t.iskexuan) {
            ++c.optional;
            if (t.isfinish) ++c.optionalMet;
        } else {
            ++c.required;
            if (t.isfinish) ++c.requiredMet;
        }
    }
    return c;
}

// Stages count from 0 internally and from 1 in the text.
std::string PeoManager::GetTianjieStageText(int32_t stage) { return TextTable::Format(Txt::TianjieStage, stage + 1); }

}  // namespace lingtai
