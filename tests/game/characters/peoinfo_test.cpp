// The character record: construction, plain operations, growth, tick.
#include "engine/core/Log.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/GfManager.h"
#include "game/shell/TextTable.h"

#include <gtest/gtest.h>

#include <map>

#include <string>
#include <vector>

namespace lingtai {
namespace {

class PeoInfoTest : public ::testing::Test {
protected:
    // Fills the shared text table with made-up entries, id 5 reading "T5", so texts can be looked
    // up without the game's language data. The table is static, hence the Clear() before loading.
    // A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        std::string text;
        for (int id = 0; id <= 800; ++id) text += std::to_string(id) + "|T" + std::to_string(id) + "\n";
        TextTable::Clear();
        ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "texts", text, TextTable::Pool::texts), 0);
    }
    // A new player as character creation leaves it.
    static void MakePlayer(PeoInfo& p) {
        p.SetLvl(0, 1);
        p.SetAge(18);
        p.SetLifespan(100);
        p.SetMoney(CurrencyType::lingshi, BigNum::FromInt(2000));
        p.SetLinggenPoint(ElementType::jin, 1);
    }
};

TEST_F(PeoInfoTest, ConstructionGivesEmptyRecordWithTwentyNineTracks) {
    PeoInfo p(5);
    EXPECT_EQ(p.GetPeoId(), 5);
    EXPECT_EQ(p.GetName(), "");
    EXPECT_EQ(p.GetAge(), 0);
    EXPECT_EQ(p.GetBigLvl(), 0);
    EXPECT_TRUE(p.GetMoney(CurrencyType::lingshi).IsZero());
    for (int k = 0; k < kTrackTypeCount; ++k) {
        const LvlExpTrack& t = p.GetCounter(static_cast<TrackType>(k));
        EXPECT_EQ(t.GetLvl(), 0);
        EXPECT_EQ(t.GetExp(), 0);
        // The first four tracks carry surplus experience over under canspill; the remaining ones
        // use notspill.
        EXPECT_EQ(t.GetPolicy(), k < 4 ? OverflowPolicy::canspill : OverflowPolicy::notspill) << k;
    }
    EXPECT_EQ(PeoInfo().GetPeoId(), -1);
    // Shared tables: meridians and devouring.
    EXPECT_EQ(p.GetJingMaiTrack(JingMaiType::jm_3).GetLvlNeed().need, 500);
    EXPECT_EQ(p.GetCounter(TrackType::tunshi_gf).GetLvlNeed().maxLvl, 48);
}

TEST_F(PeoInfoTest, NamesMoneyAndSlots) {
    PeoInfo p(0);
    p.SetSurname("李");
    p.SetGivenName("青云");
    EXPECT_EQ(p.GetName(), "李青云");

    p.SetMoney(CurrencyType::lingshi, BigNum::FromInt(99));
    // A payment that the balance can't cover is refused as a whole and takes nothing: 99 stays 99.
    // Paying exactly the balance is allowed and leaves zero.
    EXPECT_FALSE(p.SpendMoney(CurrencyType::lingshi, BigNum::FromInt(100), true));
    EXPECT_EQ(p.GetMoney(CurrencyType::lingshi), BigNum::FromInt(99));
    p.AddMoney(CurrencyType::lingshi, BigNum::FromInt(1));
    EXPECT_TRUE(p.SpendMoney(CurrencyType::lingshi, BigNum::FromInt(100), true));
    EXPECT_TRUE(p.GetMoney(CurrencyType::lingshi).IsZero());

    p.EquipEqm(2, 7);
    p.EquipEqm(2, 9);
    // An occupied slot is not overwritten: item 9 is ignored while 7 sits in slot 2. The slot has
    // to be emptied first.
    EXPECT_EQ(p.GetEquippedEqmIds().at(2), 7);
    EXPECT_TRUE(p.IsEqmEquipped(7));
    EXPECT_FALSE(p.IsEqmEquipped(9));
    // UnequipEqm takes the slot number, whereas UnequipGf below takes the id of the equipped
    // entry.
    p.UnequipEqm(2);
    EXPECT_FALSE(p.IsEqmEquipped(7));

    p.EquipGf(0, 4);
    p.UnequipGf(5);  // held by no slot
    EXPECT_TRUE(p.IsGfEquipped(4));
    p.UnequipGf(4);
    EXPECT_FALSE(p.IsGfEquipped(4));

    p.AddOwnedGf(3);
    p.AddOwnedGf(3);
    p.AddOwnedGf(8);
    // Adding an id twice keeps one entry, and the list stays in the order of adding. Removing an
    // id that is not owned changes nothing.
    EXPECT_EQ(p.GetOwnedGfIds(), (std::vector<int32_t>{3, 8}));
    p.RemoveOwnedGf(3);
    p.RemoveOwnedGf(42);
    EXPECT_EQ(p.GetOwnedGfIds(), (std::vector<int32_t>{8}));
}

TEST_F(PeoInfoTest, PerRealmRecordsAndCounters) {
    PeoInfo p(0);
    // Realms without an entry answer with defaults: -1 for the best result and 8 for the bonus.
    EXPECT_EQ(p.GetXianbangBest(3), -1);
    EXPECT_EQ(p.GetXianbangBonus(3), 8);
    EXPECT_EQ(p.GetLinghuanFill(10), 0);
    EXPECT_TRUE(p.SetLinghuanFill(10, 500));
    // The return value tells whether the stored fill changed, so writing the same 500 again gives
    // false.
    EXPECT_FALSE(p.SetLinghuanFill(10, 500));
    EXPECT_TRUE(p.SetLinghuanFill(10, 600));
    EXPECT_EQ(p.GetLinghuanFill(10), 600);

    std::vector<std::string> log;
    eng::Log::SetCapture(&log);
    p.SetXianbangBonus(3, 2);
    p.SetXianbangBonus(3, 5);
    eng::Log::SetCapture(nullptr);
    EXPECT_EQ(p.GetXianbangBonus(3), 5);
    // Two writes for one realm leave a single log line, and the later value still takes effect.
    EXPECT_EQ(log.size(), 1u);

    // The argument is a floor that was passed, not the new value. Each call climbs one floor at
    // most: three calls with 10 give 3, and a call with 3 at floor 3 does nothing.
    for (int i = 0; i < 3; ++i) p.PassShiJianTaFloor(10);
    EXPECT_EQ(p.GetShiJianTaFloor(), 3);
    p.PassShiJianTaFloor(3);
    EXPECT_EQ(p.GetShiJianTaFloor(), 3);
    p.PassLingMai(1);
    p.PassLingMai(1);
    EXPECT_EQ(p.GetLingMaiCount(), 1);

    for (auto [i, v] : {std::pair{0, 10}, {1, 0}, {2, -3}, {3, 5}}) p.SetLinggenPoint(static_cast<ElementType>(i), v);
    // The total counts positive points alone: 10 + 5 = 15 from two elements, with 0 and -3 left
    // out.
    EXPECT_EQ(p.GetLinggenTotal(), std::make_pair(15, 2));
    std::vector<int32_t> points;
    EXPECT_EQ(p.GetLinggenPoints(points), 2);
    // The list holds the raw points of all eight elements, -3 included, while the return value is
    // again the number of positive ones.
    EXPECT_EQ(points, (std::vector<int32_t>{10, 0, -3, 5, 0, 0, 0, 0}));

    p.UseTianjieItem(3);
    p.UseTianjieItem(3);
    EXPECT_EQ(p.GetTianjieItemUses(3), 2);
    p.ClearTianjieItemUses();
    EXPECT_EQ(p.GetTianjieItemUses(3), 0);

    EXPECT_EQ(PeoInfo::SplitDevourKey(PeoInfo::MakeDevourKey(7, AttrType::gf_sudu)),
              std::make_pair(7, static_cast<int32_t>(AttrType::gf_sudu)));
}

TEST_F(PeoInfoTest, BreakthroughWithinAndAcrossRealms) {
    struct Case {
        int big, small;
        bool newRealm;
        int64_t lifespanAdded;
    };
    // The cases are a step within a realm, a step from small level 10 into realm 4 that adds 1000
    // to the lifespan, and entry into realm 8, which adds no lifespan but starts the countdown.
    for (const Case& c : {Case{2, 4, false, 0}, Case{3, 10, true, 1000}, Case{7, 10, true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.big << "/" << c.small);
        PeoInfo p(0);
        p.SetLvl(c.big, c.small);
        p.SetLifespan(100);
        p.SetTupoBoost(2, 3);
        p.GetXiuweiTrack().SetExp(1e18);
        p.GetBattleExpTrack().SetExp(1e18);
        EXPECT_EQ(p.Tupo(), c.newRealm);
        // However much experience is stored, one breakthrough raises the battle track by one
        // level.
        EXPECT_EQ(p.GetBattleExpTrack().GetLvl(), 1);
        EXPECT_EQ(p.GetLvlPair(), c.newRealm ? std::make_pair(c.big + 1, 1) : std::make_pair(c.big, c.small + 1));
        EXPECT_EQ(p.GetLifespan(), 100 + c.lifespanAdded);
        EXPECT_EQ(p.GetTupoBoost(2), 0);
        // The countdown begins on entering realm 8 and equals 2000 years of 360 days, 720000
        // ticks. In the other cases it stays 0.
        EXPECT_EQ(p.GetTianjieCountdown(), c.big + 1 >= 8 && c.newRealm ? 2000 * 360 : 0);
    }
}

TEST_F(PeoInfoTest, EnteringRealmFiveSpreadsTheElementPoints) {
    PeoInfo p(0);
    p.SetLvl(4, 10);
    // The 37 points are shared as 4 for each of the eight elements, 32 in all, and the remaining 5
    // go to one of them: seven fours and one nine.
    p.SetLinggenPoint(ElementType::jin, 37);
    p.Tupo();
    int fours = 0, nines = 0;
    for (int e = 0; e < 8; ++e) {
        const int v = p.GetLinggenPoint(static_cast<ElementType>(e));
        if (v == 4) ++fours;
        if (v == 9) {
            ++nines;
            // The element that gets the extra points may vary, but it must be among the first
            // five.
            EXPECT_LT(e, 5);
        }
    }
    EXPECT_EQ(fours, 7);
    EXPECT_EQ(nines, 1);
}

TEST_F(PeoInfoTest, FailedBreakthroughLosesAtLeastOne) {
    PeoInfo p(0);
    MakePlayer(p);
    // Fixed rows replace the computed level tables, so the losses below don't depend on the growth
    // formulas.
    p.GetXiuweiTrack().levelTable = [](int32_t) { return LvlTableRow{1, 1001, 48}; };
    p.GetBattleExpTrack().levelTable = [](int32_t) { return LvlTableRow{1, 1001, 9999}; };
    p.GetXiuweiTrack().SetExp(2000);
    p.GetBattleExpTrack().SetExp(2000);
    p.SetTupoBoost(0, 4);
    p.SetTupoBoost(2, 1);
    const TupoLoss half = p.TupoFailLoss(0.5f);
    // The loss follows the 1001 of the table row, not the experience held: half of the 2000 would
    // have been 1000.
    EXPECT_EQ(half.xiuwei, 500);
    EXPECT_EQ(p.GetXiuweiTrack().GetExp(), 1500);
    // Failure uses up boost 0 but leaves boost 2 in place, unlike a success, which clears boost 2.
    EXPECT_EQ(p.GetTupoBoost(0), 0);
    EXPECT_EQ(p.GetTupoBoost(2), 1);
    const TupoLoss none = p.TupoFailLoss(0.0f);
    // Even a loss rate of zero costs one point on each track. Battle experience therefore ends at
    // 2000 - 500 - 1 = 1499.
    EXPECT_EQ(none.xiuwei, 1);
    EXPECT_EQ(none.battleexp, 1);
    EXPECT_EQ(p.GetBattleExpTrack().GetExp(), 1499);
}

TEST_F(PeoInfoTest, DeathAndRevival) {
    PeoInfo p(0);
    EXPECT_EQ(p.GetReviveCost(0), ReviveCost{});
    EXPECT_FALSE(p.IsDead());
    p.RecordDeath();
    EXPECT_TRUE(p.IsDead());
    EXPECT_EQ(p.GetReviveCost(0), (ReviveCost{1, 0, 100}));
    p.Revive();
    EXPECT_FALSE(p.IsDead());
    // Reviving lifts the death but does not forget it: the last figure rises from 100 to 120.
    EXPECT_EQ(p.GetReviveCost(0), (ReviveCost{1, 1, 120}));
    // A new realm starts without deaths.
    p.SetBigLvl(1);
    EXPECT_EQ(p.GetReviveCost(1), ReviveCost{});

    p.SetLunhuiAge(7);
    p.SetAge(2500000);
    // Same sum as on the reincarnation panel: the inherited 7 plus two whole millions of age.
    EXPECT_EQ(p.GetLhAgeRecord(), 9);
}

TEST_F(PeoInfoTest, TiersOfTrackGroups) {
    PeoInfo p(0);
    p.GetJingMaiTrack(JingMaiType::jm_0).SetLvl(2);
    p.GetJingMaiTrack(JingMaiType::jm_0).SetExp(1e9);
    p.GetJingMaiTrack(JingMaiType::jm_1).SetLvl(2);
    // The tier follows the most advanced tracks, here level 2, even though six tracks are still at
    // 0. The flag stays false until all eight are level with each other and full.
    EXPECT_EQ(p.GetJingMaiTier(), (TierInfo{2, false}));
    for (int k = 0; k < 8; ++k) {
        LvlExpTrack& t = p.GetJingMaiTrack(static_cast<JingMaiType>(k));
        t.SetLvl(5);
        t.SetExp(t.GetLvlNeed().need);
    }
    EXPECT_EQ(p.GetJingMaiTier(), (TierInfo{5, true}));
    p.JingMaiTierUp();
    EXPECT_EQ(p.GetJingMaiTier(), (TierInfo{6, false}));

    for (int a = 0; a < 5; ++a) p.SetAptitude(static_cast<AptitudeType>(a), 40);
    EXPECT_EQ(p.GetTianfuLvlInfo(), (TierInfo{0, true}));
    p.TianfuLvlUp();
    // The values that were enough at tier 0 don't suffice at tier 1, so the flag drops right after
    // the step up.
    EXPECT_EQ(p.GetTianfuLvlInfo(), (TierInfo{1, false}));
    for (int e = 0; e < 8; ++e) p.SetLinggenPoint(static_cast<ElementType>(e), 25);
    EXPECT_EQ(p.GetLinggenLvlInfo(), (TierInfo{0, true}));
}

TEST_F(PeoInfoTest, GainsOfABatchCountWholeTens) {
    struct Case {
        int64_t ticks, tens;
    };
    for (const Case& c : {Case{10, 1}, Case{25, 2}, Case{9, 0}}) {
        SCOPED_TRACE(c.ticks);
        PeoInfo p(0);
        MakePlayer(p);
        p.SetLinggenPoint(ElementType::jin, 1);
        p.TickTime(c.ticks);
        // One element point adds 0.05 xiuwei speed: ceil(51 × 1.05) = 54.
        EXPECT_EQ(p.CalcResAddRate(false).xiuwei_cur_an, 54);
        EXPECT_EQ(p.CalcResAddRate(false).battleexp_cur_an, 51);
        EXPECT_EQ(p.CalcResAddRate(false).lingshi_cur_an, 102);
        EXPECT_EQ(p.GetXiuweiTrack().GetExp(), 54.0 * c.tens);
        EXPECT_EQ(p.GetBattleExpTrack().GetExp(), 51.0 * c.tens);
        // Gains are paid per full ten ticks: 25 ticks pay twice, 2 × 102 = 204 lingshi, and 9
        // ticks pay nothing. The calendar below still moves by every tick.
        EXPECT_EQ(p.GetMoney(CurrencyType::lingshi), BigNum::FromLong(2000 + 102 * c.tens));
        EXPECT_EQ(p.GetDay(), c.ticks);
    }
}

TEST_F(PeoInfoTest, SpiritRootEfficiencyWidensFromSinglePrecision) {
    PeoInfo p(0);
    MakePlayer(p);
    p.SetLinggenPoint(ElementType::jin, 1);
    p.SetLinggenPoint(ElementType::mu, 1);
    p.SetAptitude(AptitudeType::ss, 2);  // battle speed 0.25: 51 × 1.25 = 63.75
    // 63.75 × 0.8 would be 51; the single-precision 0.8 is a little more.
    EXPECT_EQ(p.CalcResAddRate(true).battleexp_cur_an, 52);
    // With points in two elements the efficiency is 0.8f. Multiplying 63.75 by that slightly
    // larger value passes 51, and rounding up gives 52.
    EXPECT_EQ(p.CalcResAddRate(true).lg_xiaolv, 0.8f);
}

TEST_F(PeoInfoTest, CalendarAndAgeing) {
    struct Case {
        int64_t day, ticks, day2, years;
    };
    // Days run up to and including 360, and the year turns only beyond that. 355 + 10 = 365
    // becomes day 5 of the next year, while 350 + 10 stays on day 360 with no year added.
    for (const Case& c : {Case{355, 10, 5, 1}, Case{350, 10, 360, 0}, Case{360, 360, 360, 1}, Case{0, 360, 360, 0},
                          Case{360, 10, 10, 1}}) {
        SCOPED_TRACE(testing::Message() << c.day << " + " << c.ticks);
        PeoInfo p(0);
        MakePlayer(p);
        p.SetDay(c.day);
        p.TickTime(c.ticks);
        EXPECT_EQ(p.GetDay(), c.day2);
        EXPECT_EQ(p.GetAge(), 18 + c.years);
    }
}

TEST_F(PeoInfoTest, LifespanEndsTheLifeButKeepsTheBatch) {
    PeoInfo p(0);
    MakePlayer(p);
    p.SetAge(99);
    p.SetDay(355);
    p.TickTime(10);
    EXPECT_EQ(p.GetAge(), 100);
    // Day 365 turns the year, age reaches the lifespan of 100, and life ends at equality, not one
    // year later. The gains of that same batch are still paid.
    EXPECT_TRUE(p.IsDead());
    EXPECT_GT(p.GetXiuweiTrack().GetExp(), 0);
    // Dead: nothing moves.
    const double exp = p.GetXiuweiTrack().GetExp();
    p.TickTime(100);
    EXPECT_EQ(p.GetDay(), 5);
    EXPECT_EQ(p.GetXiuweiTrack().GetExp(), exp);

    // In the tribulation stage age does not kill.
    PeoInfo high(0);
    MakePlayer(high);
    high.SetBigLvl(8);
    high.SetAge(5000);
    high.SetTianjieCountdown(100);
    high.TickTime(150);
    EXPECT_FALSE(high.IsDead());
    // 150 ticks against a countdown of 100 stop it at zero instead of going negative, while day
    // and experience take the full batch.
    EXPECT_EQ(high.GetTianjieCountdown(), 0);
    EXPECT_TRUE(high.IsTianjieDue());
    EXPECT_GT(high.GetXiuweiTrack().GetExp(), 0);
    EXPECT_EQ(high.GetDay(), 150);
}

TEST_F(PeoInfoTest, RatesAreCachedUntilForced) {
    PeoInfo p(0);
    MakePlayer(p);
    const double before = p.CalcResAddRate(true).battleexp_cur_an;
    p.SetAptitude(AptitudeType::ss, 40);
    // Setters don't refresh the cached rates: passing false returns the old figure, and a caller
    // that needs the new one must pass true.
    EXPECT_EQ(p.CalcResAddRate(false).battleexp_cur_an, before);
    EXPECT_GT(p.CalcResAddRate(true).battleexp_cur_an, before);
    // Every level of the cultivation track needs what the current level needs.
    EXPECT_EQ(p.GetXiuweiLvlTable(3).need, p.GetXiuweiLvlTable(7).need);
    EXPECT_EQ(p.GetXiuweiTrack().GetLvlNeed().need, p.CalcResAddRate(false).xiuwei_set_sn);
    EXPECT_EQ(p.GetBattleExpTrack().GetLvlNeed().maxLvl, 9999);
}

TEST_F(PeoInfoTest, ReadyToBreakThroughIsNoticedOncePerLevel) {
    PeoInfo p(0);
    MakePlayer(p);
    p.TickTime(10);
    EXPECT_EQ(p.GetNoticedLvl(), 0);
    p.GetXiuweiTrack().SetExp(1e12);
    p.GetBattleExpTrack().SetExp(1e12);
    p.TickTime(10);
    // The notice is stored by the tick that finds both tracks full; the earlier tick with little
    // experience left it at 0.
    EXPECT_EQ(p.GetNoticedLvl(), 1);
}

}  // namespace
}  // namespace lingtai

namespace lingtai {
namespace {

TEST(PeoDevourBonus, EachLevelUpToTheRealmScaledByItsFactor) {
    PeoInfo p(0);
    p.SetLvl(3, 1);
    p.AddGfDevourSum(PeoInfo::MakeDevourKey(0, AttrType::atk), 10.0);
    p.AddGfDevourSum(PeoInfo::MakeDevourKey(0, AttrType::hp), 4.0);
    p.AddGfDevourSum(PeoInfo::MakeDevourKey(2, AttrType::atk), 6.0);
    p.AddGfDevourSum(PeoInfo::MakeDevourKey(5, AttrType::def), 100.0);  // above the realm: left out
    AttrDict got;
    p.AddGfDevourAttrs(got);
    const double f0 = GfManager::GetDevourFactor(0), f2 = GfManager::GetDevourFactor(2);
    // Each level's share is rounded to two decimals before the shares are added. Rounding the
    // finished sum instead could give a different last digit.
    EXPECT_DOUBLE_EQ(got.Get(AttrType::atk), PeoManager::RoundTo(10.0 * f0, 2) + PeoManager::RoundTo(6.0 * f2, 2));
    EXPECT_DOUBLE_EQ(got.Get(AttrType::hp), PeoManager::RoundTo(4.0 * f0, 2));
    EXPECT_FALSE(got.Contains(AttrType::def));
    // Level 0 comes first, and within a level the attributes keep key order.
    ASSERT_EQ(got.size(), 2u);
    // The hp sum was added after atk yet comes out first, so the order is that of the keys and not
    // of the calls.
    EXPECT_EQ(got.begin()->first, AttrType::hp);
}

}  // namespace
}  // namespace lingtai
