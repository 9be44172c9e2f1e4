// The sect competition: tiers up to the member's office, ten opponents a
// tier drawn from their seed, fees, first-victory rewards, bouts on the
// battle panel and the refusals (another tier, an opponent beaten, too
// little contribution).
#include "engine/core/Random.h"
#include "game/battles/ui/BattleUI.h"
#include "game/battles/ui/SectDaBiUI.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/ItemManager.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "tests/game/battles/sect_panel_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace lingtai {
namespace {

using B = SectDaBiUI;

// The fees fit a share of one salary payment that starts at 0.2 and grows by 0.12 a tier. Tier 3
// pays 400 * 10 = 4000 and costs 0.56 of it, 2240; tier 8 pays 900 * 100 = 90000 and costs 1.16 of
// it, 104400. Carried on to tier 20, exact arithmetic would give 27300000; the expected 27299990
// comes from single precision, so moving the formula to double would change the fee.
TEST(SectDaBiRules, FeesFollowTheOfficeSalaryInSinglePrecision) {
    struct Case {
        int32_t tier;
        int64_t fee;
    };
    for (const Case c : {Case{0, 20}, {1, 120}, {2, 660}, {3, 2240}, {4, 5100}, {8, 104400}, {20, 27299990}}) {
        EXPECT_EQ(B::GetDaBiFee(c.tier), c.fee) << c.tier;
    }
    // A tier no save should reach still costs a whole, positive fee.
    EXPECT_GT(B::GetDaBiFee(1'000'000'000), 0);
}

TEST(SectDaBiRules, OpponentsAreDrawnFromTheirSeedTheSameEveryTime) {
    const RankOpponent o = B::MakeDaBiOpponent(3, 2, 4);
    // The seed is sect * 10000 + tier * 100 + slot * 3: 30000 + 200 + 12. The highest slot adds
    // only 27, so the tiers of a sect don't run into each other. Changing any factor would give
    // every slot another person.
    EXPECT_EQ(o.GetSeed(), 30212);
    EXPECT_EQ(o.GetPosition(), 4);
    EXPECT_EQ(o.GetBigLvl(), 2);
    EXPECT_GE(o.GetSmallLvl(), 1);
    EXPECT_LE(o.GetSmallLvl(), 10);
    EXPECT_EQ(o.GetName(), o.GetSurname() + o.GetGivenName());
    EXPECT_FALSE(o.GetName().empty());
    // The same draws again, and in the order the seed gives them.
    RankOpponent again(30212, 4, 2);
    // DrawIdentity leaves the generator just behind the given name, and the small level is the
    // next number drawn. Nothing else may draw between these two lines. The upper bound is
    // exclusive, so 11 gives levels 1 to 10.
    again.DrawIdentity();
    const int small = eng::Random::Range(1, 11);
    EXPECT_EQ(again.GetName(), o.GetName());
    EXPECT_EQ(again.GetGender(), o.GetGender());
    EXPECT_EQ(small, o.GetSmallLvl());
    EXPECT_EQ(B::MakeDaBiOpponent(3, 2, 4).GetName(), o.GetName());
    // Ten slots, ten people.
    std::vector<int32_t> seeds;
    // Neighbouring slots lie 3 apart, so ten slots of one tier have ten different seeds.
    for (int k = 0; k < 10; ++k) seeds.push_back(B::MakeDaBiOpponent(3, 2, k).GetSeed());
    EXPECT_EQ(seeds, (std::vector<int32_t>{30200, 30203, 30206, 30209, 30212, 30215, 30218, 30221, 30224, 30227}));
}

TEST(SectDaBiRules, TheOpponentsFighterGrowsWithItsSmallLevel) {
    // Each small level adds 0.02: nine steps from level 1 to level 10 take 0.6 to 0.78. Far up, at
    // tier 40, the rate is 1.0.
    EXPECT_FLOAT_EQ(B::GetOpponentRate(0, 1), 0.6f);
    EXPECT_FLOAT_EQ(B::GetOpponentRate(0, 10), 0.78f);
    EXPECT_FLOAT_EQ(B::GetOpponentRate(11, 10), 0.98f);
    EXPECT_FLOAT_EQ(B::GetOpponentRate(40, 10), 1.0f);
    RankOpponent o = B::MakeDaBiOpponent(0, 3, 1);
    const BattleUnit u = B::MakeOpponentUnit(o);
    // Built from the same realm, small level, seed and rate, so the strength must match exactly.
    // The bout's unit differs in what is laid over it: the right side, the opponent's name and the
    // realm's name.
    const BattleUnit same = MainFunUI::MakeEnemy(3, o.GetSmallLvl(), o.GetSeed(), B::GetOpponentRate(3, o.GetSmallLvl()));
    EXPECT_EQ(u.side, BattleSide::right);
    EXPECT_EQ(u.name, o.GetName());
    EXPECT_EQ(u.realmName, PeoManager::GetJingjieInfo(3, o.GetSmallLvl()).name);
    EXPECT_EQ(u.hp, same.hp);
    EXPECT_EQ(u.attack, same.attack);
}

class SectDaBiPanel : public test::SectPanelTest<SectDaBiUI, PanelId::sect_dabi> {
protected:
    BattleUI& battle() { return h.gm().GetPanelAs<BattleUI>(PanelId::battleui); }
    eng::Node* Slot(int k) { return panel().node().Find(B::SlotPath(k)); }
    // Reads the marker painted on the slot, not the member's record, so a test can tell a kept win
    // from a repainted panel.
    bool Beaten(int k) { return test::ShowsChild(Slot(k), B::kSlotBeaten); }
    B::DaBiRewards Rewards(int32_t tier, std::map<ItemId, int64_t>& items) {
        return B::GetDaBiRewards(h.data().peoManager, tier, items);
    }
    // Works only while the balance prints as plain digits within 64 bits, since std::stoll stops
    // at the first other character and throws when the number is too large.
    int64_t Stones() { return std::stoll(player().GetMoney(CurrencyType::lingshi).ToString()); }
};

TEST_F(SectDaBiPanel, TiersRunFromTheOfficeDownAndShowTheirOpponents) {
    auto m = SetMember(3, 2, 5000);
    // Added before the panel opens, so the first paint already has to mark slot 4.
    m->AddWin(2, 4);
    OpenPanel();
    ASSERT_TRUE(panel().IsOpen());
    // Office 2 opens three tiers, highest first, and the office's own tier is the one selected.
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{2, 1, 0}));
    EXPECT_EQ(panel().GetSelectedTier(), 2);
    EXPECT_TRUE(test::ShowsChild(&Cell(2)->node(), B::kTierSelected));
    EXPECT_FALSE(test::ShowsChild(&Cell(1)->node(), B::kTierSelected));
    EXPECT_EQ(TextOf(&Cell(1)->node(), B::kTierName),
              TextTable::FormatWith(B::kTierFormat, TextTable::GetText(Txt::SectDaBi), SectManager::GetOfficeName(1)));
    EXPECT_EQ(TextOf(B::kSummaryPath), B::GetSummaryText(*m));
    for (int k = 0; k < 10; ++k) {
        const RankOpponent o = B::MakeDaBiOpponent(3, 2, k);
        EXPECT_EQ(TextOf(Slot(k), B::kSlotName), o.GetName()) << k;
        EXPECT_EQ(test::ShowsChild(Slot(k), B::kSlotFemalePortrait), o.GetGender()) << k;
        EXPECT_EQ(test::ShowsChild(Slot(k), B::kSlotMalePortrait), !o.GetGender()) << k;
        EXPECT_EQ(Beaten(k), k == 4) << k;
    }
    std::map<ItemId, int64_t> items;
    EXPECT_EQ(TextOf(B::kInfoPath),
              TextTable::FormatWith(B::kInfoFormat,
                                    Label(TextTable::GetText(Txt::SectDaBiFee), Util::FormatLong(660)),
                                    Label(TextTable::GetText(Txt::SectDaBiFirstWin), Rewards(2, items).text)));

    // Another tier shows its people and markers, and refuses its bouts.
    m->AddWin(1, 7);
    // The win for tier 1 was added while tier 2 was on show, so its marker can only appear once
    // this click repaints the slots.
    ClickRow(1, 0);
    EXPECT_EQ(LastSound(), "audio/btn");
    EXPECT_EQ(panel().GetSelectedTier(), 1);
    EXPECT_TRUE(test::ShowsChild(&Cell(1)->node(), B::kTierSelected));
    EXPECT_FALSE(test::ShowsChild(&Cell(2)->node(), B::kTierSelected));
    EXPECT_EQ(TextOf(Slot(0), B::kSlotName), B::MakeDaBiOpponent(3, 1, 0).GetName());
    EXPECT_TRUE(Beaten(7));
    // Slot 4 was won in tier 2. Markers belong to a tier and a slot together, so it must be
    // cleared here.
    EXPECT_FALSE(Beaten(4));
    // Slot 0 of tier 1 is unbeaten and 5000 covers the fee, so the tier is the only reason left to
    // refuse.
    ASSERT_EQ(Tap(B::SlotPath(0)), "");
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::SectDaBiWrongTier, SectManager::GetOfficeName(1)));
    EXPECT_EQ(m->GetFreeGongxian(), 5000);
    EXPECT_FALSE(battle().IsOpen());

    // Opened again, the office's tier is shown with the same people.
    panel().Close();
    OpenPanel();
    // The choice of tier 1 doesn't outlast closing: opening goes back to the tier of the current
    // office.
    EXPECT_EQ(panel().GetSelectedTier(), 2);
    EXPECT_EQ(TextOf(Slot(4), B::kSlotName), B::MakeDaBiOpponent(3, 2, 4).GetName());
}

TEST_F(SectDaBiPanel, FirstVictoryRewardsGrowWithTheTier) {
    std::map<ItemId, int64_t> items;
    const B::DaBiRewards r0 = Rewards(0, items);
    EXPECT_EQ(r0.lingshi, Util::ToBigNum(h.data().peoManager.GetRealmLingshi(0) / 100));
    EXPECT_EQ(items, (std::map<ItemId, int64_t>{{ItemId::dy_other_xiuwei, 1}, {ItemId::dy_other_battleexp, 1}}));
    const std::string line = TextTable::FormatWith(
        B::kItemLineFormat, ItemManager::GetItemConfig(ItemId::dy_other_xiuwei, 0).GetName(), 1);
    EXPECT_NE(r0.text.find(line), std::string::npos) << r0.text;
    // The text has to begin with the money line; the item lines may stand anywhere after it.
    EXPECT_EQ(r0.text.find(Label(TextTable::GetCurrencyName(CurrencyType::lingshi),
                                 Util::FormatNum(h.data().peoManager.GetRealmLingshi(0) / 100))),
              0u);

    std::map<ItemId, int64_t> items5;
    // The 25 expected below is 2500 / 100. Checking the row first makes a changed table fail here,
    // rather than look like an error in the reward rule.
    ASSERT_EQ(JingjieInfo::GetJingjieRow(5).realmYears, 2500);
    Rewards(5, items5);
    EXPECT_EQ(items5, (std::map<ItemId, int64_t>{{ItemId::dy_other_xiuwei, 25}, {ItemId::dy_other_battleexp, 25}}));
}

TEST_F(SectDaBiPanel, ABoutCostsItsFeeAndAFirstVictoryPays) {
    // Tier 0 costs 20, so 100 covers both bouts below: 80 is left after the first and 60 after the
    // second.
    auto m = SetMember(0, 0, 100);
    OpenPanel();
    ASSERT_EQ(Tap(B::SlotPath(3)), "");
    ASSERT_TRUE(battle().IsOpen());
    EXPECT_EQ(m->GetFreeGongxian(), 80) << "the fee is paid before the bout";
    EXPECT_EQ(TextOf(&battle().node(), BattleUI::kTitlePath),
              TextTable::FormatWith(B::kBoutTitleFormat, TextTable::GetText(Txt::BattleChallenge),
                                    TextTable::GetText(Txt::SectDaBi), SectManager::GetOfficeName(0)));
    ASSERT_EQ(battle().EnemyCount(), 1u);
    EXPECT_EQ(battle().GetCurrentEnemy().name, B::MakeDaBiOpponent(0, 0, 3).GetName());

    // Lost: the fee stays paid and the opponent waits for another go.
    battle().OnCloseEvent(0, 1);
    battle().Close();
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::BattleLost));
    EXPECT_FALSE(m->HasWon(0, 3));
    EXPECT_EQ(m->GetFreeGongxian(), 80);

    // Won: the victory is kept and paid once.
    const int64_t stones = Stones();
    std::map<ItemId, int64_t> items;
    const B::DaBiRewards rewards = Rewards(0, items);
    panel().OnSlotClick(3);
    ASSERT_TRUE(battle().IsOpen());
    // Trying again after a defeat costs the full fee once more.
    EXPECT_EQ(m->GetFreeGongxian(), 60);
    battle().OnCloseEvent(1, 1);
    battle().Close();
    EXPECT_TRUE(m->HasWon(0, 3));
    EXPECT_TRUE(Beaten(3));
    EXPECT_EQ(player().GetMoney(CurrencyType::lingshi), BigNum::FromLong(stones) + rewards.lingshi);
    EXPECT_EQ(bag().GetItemCount(ItemId::dy_other_xiuwei, 0), 1);
    EXPECT_EQ(bag().GetItemCount(ItemId::dy_other_battleexp, 0), 1);
    const std::vector<std::string> notices = Notices();
    // Guards the index below: with fewer than two notices, size() - 2 would wrap around, as the
    // size is unsigned.
    ASSERT_GE(notices.size(), 2u);
    // The order matters to the player: the result is announced first, then what it brought.
    EXPECT_EQ(notices[notices.size() - 2], TextTable::GetText(Txt::BattleWon));
    EXPECT_EQ(notices.back(), rewards.text);
    EXPECT_EQ(TextOf(B::kSummaryPath), B::GetSummaryText(*m));

    // The same result reported again pays nothing more.
    panel().OnDaBiBattleEnd({m, 0, 3}, 1, 1);
    // The first victory is already on record, so a second report finds nothing new and hands out
    // no items.
    EXPECT_EQ(bag().GetItemCount(ItemId::dy_other_xiuwei, 0), 1);

    // Beaten: refused by name, and no fee taken.
    panel().OnSlotClick(3);
    EXPECT_FALSE(battle().IsOpen());
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::SectDaBiBeaten, B::MakeDaBiOpponent(0, 0, 3).GetName()));
    EXPECT_EQ(m->GetFreeGongxian(), 60);
}

TEST_F(SectDaBiPanel, TooLittleContributionOrADeadPlayerFightsNobody) {
    // One short of the 660 that tier 2 costs, so the refusal is tested right at its limit.
    auto m = SetMember(0, 2, 659);
    OpenPanel();
    panel().OnSlotClick(0);
    EXPECT_FALSE(battle().IsOpen());
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::SectGongxianShort));
    EXPECT_EQ(m->GetFreeGongxian(), 659);

    // Enough for many bouts, so the refusal below can only come from the player being dead.
    auto rich = SetMember(0, 2, 10000);
    Kill();
    panel().OnSlotClick(0);
    EXPECT_FALSE(battle().IsOpen());
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::DeadNotice));
    // The check for a dead player has to come before the fee is taken.
    EXPECT_EQ(rich->GetFreeGongxian(), 10000);
}

TEST_F(SectDaBiPanel, TheTickRepaintsTheSummaryAndCloseLeaves) {
    auto m = SetMember(0, 0, 0);
    OpenPanel();
    // The salary changes the member without telling the panel, so the summary on show is out of
    // date until the tick repaints it.
    m->PaySalary(2);
    EXPECT_TRUE(panel().RefreshOnTick());
    EXPECT_EQ(TextOf(B::kSummaryPath), B::GetSummaryText(*m));
    ASSERT_EQ(Tap(B::kClosePath), "");
    EXPECT_FALSE(panel().IsOpen());
    EXPECT_EQ(LastSound(), "audio/back");
}

}  // namespace
}  // namespace lingtai
