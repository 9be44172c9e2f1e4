// Balance rules that draw nothing: requirements, rates, bonus formulas,
// breakthrough odds, revival costs and tribulation periods.
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lingtai {
namespace {

// The quotient of set_sn and set_an is the number of gain steps in a level: the level's share of
// the realm's years × 36, rounded up. Realm 0 has 50 years, so level 1 takes 1/55 × 50 × 36 =
// 32.7, or 33 steps, and 33 / 36 gives the time 0.92 at two decimals.
TEST(ReferenceCultivator, GainStepsAndTimeOfALevel) {
    struct Case {
        int big, small;
        double m, time;
    };
    for (const Case& c : {Case{0, 1, 33, 0.92}, Case{0, 10, 328, 9.11}, Case{1, 1, 72, 2}}) {
        SCOPED_TRACE(testing::Message() << c.big << "/" << c.small);
        const ResAddRateConfig r = PeoManager::GetResAddRate(PeoManager::GetJingjieInfo(c.big, c.small));
        EXPECT_EQ(r.xiuwei_set_sn / r.xiuwei_set_an, c.m);
        EXPECT_EQ(r.lingshi_set_sn / r.lingshi_set_an, c.m);
        EXPECT_DOUBLE_EQ(r.time, c.time);
        // The level alone yields a config without progress: not yet initialized and with a current
        // gain of 0.
        EXPECT_FALSE(r.isinit);
        EXPECT_EQ(r.xiuwei_cur_an, 0);
    }
}

TEST(ReferenceCultivator, TopLevelStepsComeFromSinglePrecision) {
    // 10/55 of the realm's years × 36, rounded up in single precision.
    const int64_t y = JingjieInfo::GetJingjieRow(47).realmYears;
    // Every operand stays in float and in this order, because ceil turns a tiny rounding
    // difference into a whole step.
    const float single = std::ceil(static_cast<float>(10) / 55.0f * static_cast<float>(y * 36));
    const ResAddRateConfig r = PeoManager::GetResAddRate(PeoManager::GetJingjieInfo(47, 10));
    EXPECT_EQ(r.xiuwei_set_sn / r.xiuwei_set_an, static_cast<double>(single));
    // Makes sure the case tells the two precisions apart. If the realm's years changed so that
    // both gave the same count, the check above would pass with either one.
    EXPECT_NE(static_cast<double>(single), std::ceil(10.0 / 55.0 * static_cast<double>(y * 36)));
}

TEST(ReferenceCultivator, BaseGainsAndStepOfLevelZero) {
    const ResAddRateConfig r = PeoManager::GetResAddRate(PeoManager::GetJingjieInfo(0, 1));
    EXPECT_EQ(r.xiuwei_init_an, 50);
    EXPECT_EQ(r.ll_layer_step, 1);
    EXPECT_EQ(r.lg_xiaolv, 0.4f);  // six elements at realm 0
    const ResAddRateConfig top = PeoManager::GetResAddRate(PeoManager::GetJingjieInfo(3, 10));
    EXPECT_EQ(top.ll_layer_step, 3 + 19);
    EXPECT_EQ(top.xiuwei_init_an, 110);
}

TEST(ReferenceCultivator, RealmLingshiIsTheSumOfItsTenLevels) {
    PeoManager roster;
    double sum = 0;
    for (int s = 1; s <= 10; ++s) sum += PeoManager::GetResAddRate(PeoManager::GetJingjieInfo(2, s)).lingshi_set_sn;
    // Exact equality holds only if the method adds the same ten doubles without extra rounding.
    EXPECT_EQ(roster.GetRealmLingshi(2), sum);
    // A second ask on the same roster must return the same sum and not add the levels again.
    EXPECT_EQ(roster.GetRealmLingshi(2), sum);
}

TEST(ReferenceCultivator, CumulativeYears) {
    EXPECT_EQ(PeoManager::GetCumulativeYears(0, 1), 0);
    EXPECT_EQ(PeoManager::GetCumulativeYears(0, 0), 0);
    // The level shares 1/55 to 10/55 add up to the whole realm, so level 10 ends on the realm's 50
    // years, while level 1 is 0.9 years and counts as 0.
    EXPECT_EQ(PeoManager::GetCumulativeYears(0, 10), 50);
    EXPECT_EQ(PeoManager::GetCumulativeYears(1, 1), 51);
    EXPECT_EQ(PeoManager::GetCumulativeYears(2, 10), 50 + 110 + 260);
}

// Levels whose packed numbers once met share no cache entry, in either order
// of asking; a forged level far beyond the table sticks at the limit.
TEST(ReferenceCultivator, CachesKeyOnTheWholeLevel) {
    for (int round = 0; round < 2; ++round) {
        // With big × 10 + small as the key, 0/11 and 1/1 would both be 11 and the second ask would
        // return the first one's years. The second round asks again once both answers have been
        // given.
        EXPECT_EQ(PeoManager::GetCumulativeYears(0, 11), 60);
        EXPECT_EQ(PeoManager::GetCumulativeYears(1, 1), 51);
    }
    JingjieInfo ten = PeoManager::GetJingjieInfo(2, 3);
    JingjieInfo wide = ten;
    // Only smalllimit differs, by 256, so a key that kept just its low eight bits would take both
    // levels for the same one.
    wide.smalllimit = ten.smalllimit + 256;
    EXPECT_NE(PeoManager::GetResAddRate(ten).time, PeoManager::GetResAddRate(wide).time);
    EXPECT_NE(PeoManager::GetResAddRate(wide).time, PeoManager::GetResAddRate(ten).time);

    const int32_t top = std::numeric_limits<int32_t>::max();
    // The sum must saturate here: wrapping past the 64-bit range would give a small or negative
    // number of years.
    EXPECT_EQ(PeoManager::GetCumulativeYears(top, top), std::numeric_limits<int64_t>::max());
}

TEST(ReincarnationRates, LevelAndAgeRates) {
    EXPECT_EQ(PeoManager::CalcLvlRateAt(4, 10), 0);
    EXPECT_DOUBLE_EQ(PeoManager::CalcLvlRateAt(5, 1), 0.3);
    // The rate starts at realm 5 and fits 0.3 per realm plus 0.03 per level after the first: realm
    // 38 is the 34th, so 34 × 0.3 + 9 × 0.03 = 10.47, and 39/1 follows at 35 × 0.3 = 10.5.
    EXPECT_DOUBLE_EQ(PeoManager::CalcLvlRateAt(38, 10), 10.47);
    EXPECT_DOUBLE_EQ(PeoManager::CalcLvlRateAt(39, 1), 10.5);
    // The one-argument form takes the total level, so it must agree with the realm and level pair
    // checked above.
    EXPECT_DOUBLE_EQ(PeoManager::CalcLunhuiLvlRate(PeoManager::ToTotalLvl(5, 1)), 0.3);
    EXPECT_EQ(PeoManager::CalcLunhuiLvlRate(0), 0);

    EXPECT_EQ(PeoManager::GetEnemyLunhuiRates(12, 10).ageRate, 0);
    const LunhuiRates r = PeoManager::GetEnemyLunhuiRates(38, 10);
    EXPECT_DOUBLE_EQ(r.ageRate, 739 * 0.1);
    EXPECT_DOUBLE_EQ(r.sum, r.lvlRate + r.ageRate);

    EXPECT_EQ(PeoManager::CalcLunhuiAgeRate(5000), 270);
    EXPECT_EQ(PeoManager::CalcLunhuiAgeRate(100), 10);
    // A negative age gives no rate, not a negative one.
    EXPECT_EQ(PeoManager::CalcLunhuiAgeRate(-1), 0);
}

TEST(LevelRows, ShareAndTrackTables) {
    // The expected shares are divided in float because the comparison is exact; a double quotient
    // would differ in the last bits.
    EXPECT_EQ(PeoManager::GetLvlShare(10, 10), 20.0f / 95.0f);
    EXPECT_EQ(PeoManager::GetLvlShare(10, 0), 1.0f / 95.0f);

    const LvlTableRow jm0 = PeoManager::GetJingMaiLvlRow(0);
    EXPECT_EQ(jm0.rate, 50);
    EXPECT_EQ(jm0.need, 500);
    EXPECT_EQ(jm0.maxLvl, 48);
    // Both rows fit a rate of 50 × (row + 1) and a need of rate × 10 × (row + 1): row 0 needs 50 ×
    // 10 = 500, row 47 needs 2400 × 480.
    const LvlTableRow jm47 = PeoManager::GetJingMaiLvlRow(47);
    EXPECT_EQ(jm47.rate, 2400);
    EXPECT_EQ(jm47.need, 2400.0 * 480);

    // Forging at 0: trunc(0.15 × 8 × 10) × 50.
    EXPECT_EQ(PeoManager::GetLianQiLvlRow(0).need, 12 * 50);
    EXPECT_EQ(PeoManager::GetLianQiLvlRow(0).rate, 50);
}

TEST(AttrBonus, AptitudesAndElements) {
    AttrDict d;
    // The list is indexed by AptitudeType, so the 40 belongs to ss, which feeds both atk and
    // battleexpsudu.
    PeoManager::AddTianfuAttrs(0, d, {0, 40, 0, 0, 0});
    EXPECT_EQ(d.Get(AttrType::atk), 10);
    EXPECT_EQ(d.Get(AttrType::battleexpsudu), 5);
    // An aptitude of 0 still makes its entries.
    EXPECT_TRUE(d.Contains(AttrType::hp));
    EXPECT_EQ(d.Get(AttrType::hp), 0);
    EXPECT_EQ(d.begin()->first, AttrType::hp);

    AttrDict e;
    PeoManager::AddLinggenAttrs(0, e, {25, 0, -3, 0, 0, 0, 0, 0});
    // The -3 in the list takes nothing off: the speed is exactly what the single element of 25
    // brings.
    EXPECT_EQ(e.Get(AttrType::xiuweisudu), 10 * 0.125);
    EXPECT_EQ(e.Get(AttrType::gfsudu_jin), 10);
    EXPECT_EQ(e.Get(AttrType::gfsudu_shui), 0);
}

TEST(AttrBonus, SourceFormulas) {
    // The first argument picks the attribute and the last two are progress and need. Full progress
    // at level 0 gives 2 × 10 = 20, and no progress still names its attribute, with 0.
    EXPECT_EQ(PeoManager::GetJingMaiBonus(3, 0, 500, 500), std::make_pair(AttrType::xiuweisudu, 20.0));
    EXPECT_EQ(PeoManager::GetJingMaiBonus(0, 0, 0, 1), std::make_pair(AttrType::hp, 0.0));
    // 2 × 10 × 0.37 = 7.4 is below 10: whole numbers.
    EXPECT_EQ(PeoManager::GetJingMaiBonus(1, 0, 37, 100).second, 7);
    // 2 × 10 × 0.625 = 12.5 keeps one decimal.
    EXPECT_EQ(PeoManager::GetJingMaiBonus(1, 0, 5, 8).second, 12.5);
    EXPECT_EQ(PeoManager::GetCuiTiBonus(2, 0, 1, 4), std::make_pair(AttrType::def, 2.0));  // 2.5 to even

    EXPECT_DOUBLE_EQ(PeoManager::GetLinghuanBonus(0, 300), 1);
    EXPECT_DOUBLE_EQ(PeoManager::GetLinghuanBonus(0, 200), 0.5);
    EXPECT_DOUBLE_EQ(PeoManager::GetLinghuanBonus(0, 400), 1);
    // The bonus is capped at the top, where 400 gives no more than 300, but has no floor at 0: a
    // low fill costs the character something.
    EXPECT_LT(PeoManager::GetLinghuanBonus(0, 50), 0);

    EXPECT_DOUBLE_EQ(PeoManager::GetLingMaiBonus(1), 0.2);
    EXPECT_EQ(PeoManager::GetLingMaiBonus(0), 0);
    // Past level 10 the 0.2 is scaled by the grade curve and no longer stands alone.
    EXPECT_DOUBLE_EQ(PeoManager::GetLingMaiBonus(11), 0.2 * PeoManager::LerpGradeValue(1, 0.1));

    EXPECT_EQ(PeoManager::GetTianjieRecordBonus(8, 20), 1000);
    EXPECT_EQ(PeoManager::GetTianjieRecordBonus(8, 0), 0);
    AttrDict d;
    // Below realm 8 the dictionary must stay empty, unlike the aptitudes, which write entries of
    // 0. At realm 8 each record is worth 50, so 10 records give 500.
    EXPECT_EQ(PeoManager::AddTianjieRecordAttrs(7, 5, d), 0);
    EXPECT_TRUE(d.empty());
    EXPECT_EQ(PeoManager::AddTianjieRecordAttrs(8, 10, d), 500);
    EXPECT_EQ(d.size(), 8u);
    EXPECT_EQ(d.Get(AttrType::mingzhong), 500);
}

TEST(AttrBonus, CollectionMakesEverySetAndTheTotal) {
    PeoInfo peo(1);
    peo.SetAptitude(AptitudeType::ss, 40);
    peo.SetLinghuanFill(0, 300);
    std::map<BonusSource, AttrBonusSet> sets;
    AttrDict totals;
    PeoManager::CollectAttrBonus(peo, sets, totals);
    // Sources that bring nothing still get an empty set, so a reader may use at() on each of the
    // 14.
    EXPECT_EQ(sets.size(), 14u);
    EXPECT_TRUE(sets.at(BonusSource::gf).attrs.empty());
    EXPECT_TRUE(sets.at(BonusSource::tjrank).attrs.empty());
    EXPECT_EQ(sets.at(BonusSource::linghuan).attrs.Get(AttrType::atk), 1);
    // The aptitude of 40 gives 10 and the full fill gives 1. The count set repeats this total
    // beside the single sources.
    EXPECT_EQ(totals.Get(AttrType::atk), 11);
    EXPECT_EQ(sets.at(BonusSource::count).attrs.Get(AttrType::atk), 11);
    EXPECT_EQ(sets.at(BonusSource::count).attrs.size(), totals.size());
}

TEST(Breakthrough, Odds) {
    struct Case {
        int b, s, b0, b1, b2;
        float base, loss, success, finalLoss;
    };
    // At 5/5 the base chance is 0.55 - 4 × 0.01 = 0.51. The first boost raises only the success
    // and the second lowers only the loss. From 22/10 on, the chance rests at its floor of 0.01
    // and the loss at 0.99.
    const Case cases[] = {
        {0, 1, 0, 0, 0, 0.98f, 0.1f, 0.98f, 0.1f},
        {0, 10, 0, 0, 0, 0.98f - 9 * 0.01f, 9 * 0.01f + 0.1f, 0.98f - 9 * 0.01f, 9 * 0.01f + 0.1f},
        {22, 10, 0, 0, 0, 0.01f, 0.99f, 0.01f, 0.99f},
        {40, 10, 0, 0, 0, 0.01f, 0.99f, 0.01f, 0.99f},
        {5, 5, 30, 0, 0, 0.55f - 4 * 0.01f, 4 * 0.01f + 0.45f, 1.0f, 4 * 0.01f + 0.45f},
        {5, 5, 0, 30, 0, 0.55f - 4 * 0.01f, 4 * 0.01f + 0.45f, 0.55f - 4 * 0.01f, 0.0f},
        {0, 1, 0, 0, 1, 0.98f, 0.1f, 1.0f, 0.1f},
        // Boosts near a certain chance: the curve still ends at a certain attempt.
        {0, 10, 10, 0, 0, 0.98f - 9 * 0.01f, 9 * 0.01f + 0.1f, 1.0f, 9 * 0.01f + 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b << "/" << c.s << " boosts " << c.b0 << "," << c.b1 << "," << c.b2);
        const TupoRates r = PeoManager::GetTupoRates(c.b, c.s, c.b0, c.b1, c.b2);
        EXPECT_FLOAT_EQ(r.baseSuccess, c.base);
        EXPECT_FLOAT_EQ(r.baseLoss, c.loss);
        EXPECT_FLOAT_EQ(r.finalSuccess, c.success);
        EXPECT_FLOAT_EQ(r.finalLoss, c.finalLoss);
        // The bonus is reported before the cap: one failure at 0/1 adds 0.05 to 0.98, yet the
        // final chance stops at 1.
        EXPECT_FLOAT_EQ(r.failBonus, 0.05f * static_cast<float>(c.b2));
    }
    EXPECT_EQ(PeoManager::GetTupoRates(0, 1, 0, 0, 0).successGain, 0);
    // Half the boost items give more than nothing and less than certainty.
    const TupoRates half = PeoManager::GetTupoRates(0, 10, 5, 0, 0);
    // Ten boosts make 0/10 certain in the table above, so five must land strictly between the base
    // chance and 1.
    EXPECT_GT(half.finalSuccess, half.baseSuccess);
    EXPECT_LT(half.finalSuccess, 1.0f);
}

TEST(Revival, CostsAndYears) {
    struct Case {
        int big, revivals;
        int64_t cost;
    };
    // Each earlier revival adds a fifth of the base cost: 5000 × (1 + 3 × 0.2) = 8000. After 16
    // revivals 100 × 4.2 is 420 on paper but 419 here, which fits a product just short of 420 that
    // is cut, not rounded, so reordering the arithmetic can change costs.
    for (const Case& c : {Case{0, 0, 100}, Case{3, 0, 500}, Case{7, 0, 2500}, Case{9, 0, 3500},
                          Case{12, 0, 5000}, Case{12, 3, 8000}, Case{5, 8, 3899}, Case{0, 16, 419}}) {
        SCOPED_TRACE(testing::Message() << c.big << " after " << c.revivals);
        EXPECT_EQ(PeoInfo::CalcReviveCost(c.big, c.revivals), c.cost);
    }
    const int64_t years[8] = {2, 5, 13, 21, 49, 125, 225, 495};
    for (int b = 0; b < 8; ++b) {
        PeoInfo peo(0);
        peo.SetBigLvl(b);
        // Revive returns the years it grants. A new character for each realm keeps earlier grants
        // out of the lifespan.
        EXPECT_EQ(peo.Revive(), years[b]) << b;
        EXPECT_EQ(peo.GetLifespan(), years[b]);
    }
    PeoInfo high(0);
    high.SetBigLvl(9);
    high.SetLifespan(10);
    // At realm 9 a revival grants no years and leaves the existing lifespan alone.
    EXPECT_EQ(high.Revive(), 0);
    EXPECT_EQ(high.GetLifespan(), 10);
}

TEST(Tribulation, Periods) {
    EXPECT_EQ(PeoInfo::CalcTianjiePeriod(7), 0);
    EXPECT_EQ(PeoInfo::CalcTianjiePeriod(8), 2000 * 360);
    EXPECT_EQ(PeoInfo::CalcTianjiePeriod(24), 14400000);
    EXPECT_EQ(PeoInfo::CalcTianjiePeriod(47), int64_t{400000} * 360);
    // Above 1000 years the period is a whole number of centuries.
    for (int b = 8; b < 48; ++b) {
        // Periods are in days of a 360-day year, so this division brings back the years the
        // rounding rule is about.
        const int64_t years = PeoInfo::CalcTianjiePeriod(b) / 360;
        if (years > 1000) {
            EXPECT_EQ(years % 100, 0) << b;
        }
    }
}

}  // namespace
}  // namespace lingtai
