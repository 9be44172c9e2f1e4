// The workshop: opening in each mode, the craft counts, learning, crafting
// with its chances and experience, buying, and the rank-up with its guards.
#include "engine/core/Random.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/items/EqmData.h"
#include "game/items/EqmManager.h"
#include "game/items/ItemManager.h"
#include "game/items/ui/LianZhiUI.h"
#include "game/screens/AchieveData.h"
#include "game/shell/LvlExpTrack.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace lingtai {
namespace {

// Drives the workshop panel through its click handlers and reads the results from the player, the
// bag, the notices and the achievement counters. The helpers change player state directly, behind
// the panel's back, so tests call Refresh() before they look at a button.
class LianZhiPanel : public test::PanelTest<LianZhiUI, PanelId::lianzhiui> {
protected:
    // Returns a reference into the player's own track, so a test can set rank level and experience
    // without crafting.
    LvlExpTrack& rank(LianZhiMode m) { return LianZhiUI::GetRankTrack(player(), m); }
    // Adds the ingredients for the given number of crafts of one recipe. They are added at the
    // recipe's own grade, and a recipe without inputs adds nothing.
    void Stock(ItemId p, int32_t g, int64_t times) {
        for (const Data_3& in : ItemManager::GetPeiFang(p, g).inlist)
            bag().AddItem(static_cast<ItemId>(in.v1), g, in.v2 * times);
    }
    // 2 to the 50th is about 1.1e15, enough that money never decides the outcome, and still within
    // the int64_t that Lingshi() parses.
    void Rich() { player().SetMoney(CurrencyType::lingshi, BigNum::FromLong(int64_t{1} << 50)); }
    int64_t Lingshi() { return std::stoll(player().GetMoney(CurrencyType::lingshi).ToString()); }
    // Clicks the row of the wanted grade. A grade that is not listed is ignored without a failure,
    // and the earlier selection stays.
    void SelectGrade(int32_t g) {
        for (const auto& r : panel().GetGradeListView()->Rows())
            if (r->GetId() == g) panel().OnGradeClick(*r);
    }
    // Counts exact matches only; a notice that merely contains the text does not count.
    size_t CountNotices(const std::string& text) {
        size_t n = 0;
        for (const auto& s : Notices()) n += s == text;
        return n;
    }
};

TEST_F(LianZhiPanel, OpeningListsTheGradesDownFromTheRealmAndTheirRecipes) {
    player().SetLvl(3, 2);
    panel().OpenLianZhi(LianZhiMode::lianqi);
    EXPECT_EQ(RowIds().size(), 8u);
    std::vector<int64_t> grades;
    for (const auto& r : panel().GetGradeListView()->Rows()) grades.push_back(r->GetId());
    // Big level 3 lists grades 3 to 0, highest first, and opening selects the top one. Tests that
    // need grade 0 at a higher realm must therefore select it themselves.
    EXPECT_EQ(grades, (std::vector<int64_t>{3, 2, 1, 0}));
    EXPECT_EQ(panel().GetSelectedGrade(), 3);
    EXPECT_EQ(RowIds().front(), static_cast<int64_t>(ItemId::eqm_wuqi));
    EXPECT_EQ(TextOf(LianZhiUI::kTitlePath), TextTable::GetText(Txt::LianZhiTitleLianQi));
    SelectGrade(1);
    EXPECT_EQ(panel().GetSelectedGrade(), 1);

    // Opening again in the other mode replaces the rows and the title on the same panel.
    panel().OpenLianZhi(LianZhiMode::liandan);
    EXPECT_EQ(RowIds().front(), static_cast<int64_t>(ItemId::dy_qg));
    EXPECT_EQ(TextOf(LianZhiUI::kTitlePath), TextTable::GetText(Txt::LianZhiTitleLianDan));
}

TEST_F(LianZhiPanel, TheCraftCountCyclesSeparatelyForEachMode) {
    panel().OpenLianZhi(LianZhiMode::liandan);
    std::vector<int32_t> seen;
    // There are six counts, so the seventh reading is back at 1. The seventh click then moves on
    // to index 1, which is why the label below shows ×2.
    for (int i = 0; i < 7; ++i) {
        seen.push_back(LianZhiUI::GetCraftCount(panel().GetCraftCountIndex(LianZhiMode::liandan)));
        panel().OnCraftCountClick();
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 5, 10, 50, 100, 1}));
    EXPECT_EQ(TextOf(std::string(LianZhiUI::kCraftCountPath) + "/Label"), "×2");
    player().SetLvl(1, 1);
    panel().OpenLianZhi(LianZhiMode::lianqi);
    EXPECT_EQ(TextOf(std::string(LianZhiUI::kCraftCountPath) + "/Label"), "×1");
    panel().OpenLianZhi(LianZhiMode::liandan);
    // The index survives a visit to the other mode, which started at its own first count.
    EXPECT_EQ(panel().GetCraftCountIndex(LianZhiMode::liandan), 1);
}

TEST_F(LianZhiPanel, LearningPaysOnceAndShowsTheRecipe) {
    panel().OpenLianZhi(LianZhiMode::liandan);
    const double realm = h.data().peoManager.GetRealmLingshi(0);
    const BigNum cost = LianZhiUI::GetLearnCost(0);
    // One hundredth of the realm's figure, but never less than 100.
    EXPECT_EQ(cost.ToString(), Util::ToBigNum(std::max(realm * 0.01, 100.0)).ToString());
    // The 50 left over is below the minimum cost of 100, so the second recipe further down cannot
    // be paid for.
    player().SetMoney(CurrencyType::lingshi, cost + BigNum::FromLong(50));
    ListCell* row = Cell(static_cast<int64_t>(ItemId::dy_qg));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->node().Find(LianZhiUI::kCellLearnBox)->ActiveSelf());
    ClickRow(static_cast<int64_t>(ItemId::dy_qg), LianZhiUI::kClickLearn);
    EXPECT_TRUE(bag().HasLearned(ItemId::dy_qg, 0));
    EXPECT_EQ(Lingshi(), 50);
    EXPECT_EQ(LastNotice(),
              TextTable::Format(Txt::LianZhiLearned, ItemManager::GetItemConfig(ItemId::dy_qg, 0).GetName()));
    // The cell is fetched again so that the check reads the row as it is after the click.
    EXPECT_FALSE(Cell(static_cast<int64_t>(ItemId::dy_qg))->node().Find(LianZhiUI::kCellLearnBox)->ActiveSelf());
    ClickRow(static_cast<int64_t>(ItemId::dy_qg), LianZhiUI::kClickLearn);
    EXPECT_EQ(Lingshi(), 50) << "learned already: nothing";
    // Refused for lack of money: the recipe stays unlearned and the notice names the currency.
    ClickRow(static_cast<int64_t>(ItemId::dy_ss), LianZhiUI::kClickLearn);
    EXPECT_FALSE(bag().HasLearned(ItemId::dy_ss, 0));
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::ShortOfNotice, TextTable::GetCurrencyName(CurrencyType::lingshi)));
}

// The gap between rank and recipe decides both results. Equal levels give the base chance and full
// experience; one rank above multiplies the chance by 1.3, capped at 1, and cuts 50 experience to
// 9; two above is certain but teaches nothing. One below halves the chance and raises the
// experience to 60, and two below offers 70 at chance 0.
TEST_F(LianZhiPanel, TheChanceTableFollowsTheRankAgainstTheRecipe) {
    struct Case {
        int32_t recipe, rankLvl;
        float chance;
        double exp;
    };
    const float base = 0.9f;
    for (const Case& c : {Case{0, 0, 0.9f, 50}, Case{0, 1, std::min(1.3f * base, 1.f), 9}, Case{0, 2, 1.f, 0},
                          Case{1, 0, 0.5f * base, 60}, Case{2, 0, 0.f, 70}}) {
        const CraftChance got = LianZhiUI::GetCraftChance(c.recipe, c.rankLvl, base, 50);
        EXPECT_FLOAT_EQ(got.chance, c.chance) << c.recipe << " vs " << c.rankLvl;
        EXPECT_EQ(got.exp, c.exp) << c.recipe << " vs " << c.rankLvl;
        // The explanation text is filled in for all these gaps, including the one that can never
        // succeed.
        EXPECT_FALSE(got.info.empty());
    }
}

TEST_F(LianZhiPanel, ARankFarBelowTheRecipeFailsEveryAttempt) {
    // The rank stays at 0 while the top grade becomes 2, which is the gap of two where the chance
    // is 0.
    player().SetLvl(2, 1);
    Rich();
    panel().OpenLianZhi(LianZhiMode::liandan);
    ASSERT_EQ(panel().GetSelectedGrade(), 2);
    // Learned directly in the bag, so no learning cost is involved.
    bag().Learn(ItemId::dy_qg, 2);
    panel().OnCraftCountClick();
    panel().OnCraftCountClick();  // 5 at once
    Stock(ItemId::dy_qg, 2, 5);
    panel().Refresh();
    // A chance of 0 does not disable the button; the player may still spend the ingredients.
    EXPECT_TRUE(Interactable(&Cell(static_cast<int64_t>(ItemId::dy_qg))->node(), LianZhiUI::kCellCraft));
    SeedSuccess();  // even the luckiest draw fails at chance 0
    ClickRow(static_cast<int64_t>(ItemId::dy_qg), LianZhiUI::kClickCraft);
    // Each failed attempt gives its own notice and counts once for the achievement. The summary
    // follows them, so it is the last notice.
    EXPECT_EQ(CountNotices(TextTable::GetText(Txt::LianZhiFailed)), 5u);
    EXPECT_EQ(h.data().achieveManager.GetProgress(AchieveType::liandan_fail), 5);
    EXPECT_EQ(bag().GetItemCount(ItemId::dy_qg, 2), 0);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::LianZhiCraftResult, 0, 5, "0", ""));
    for (const Data_3& in : ItemManager::GetPeiFang(ItemId::dy_qg, 2).inlist)
        EXPECT_EQ(bag().GetItemCount(static_cast<ItemId>(in.v1), 2), 0) << "the ingredients are spent";
}

TEST_F(LianZhiPanel, CraftingChecksTheIngredientsBeforeItPays) {
    // With plenty of money, the ingredients are the only thing that can stop the craft.
    Rich();
    panel().OpenLianZhi(LianZhiMode::liandan);
    bag().Learn(ItemId::dy_qg, 0);
    Stock(ItemId::dy_qg, 0, 1);
    const auto& inputs = ItemManager::GetPeiFang(ItemId::dy_qg, 0).inlist;
    // front() on an empty vector is undefined, so the test has to stop here if the recipe has no
    // inputs.
    ASSERT_FALSE(inputs.empty());
    // The grade 0 recipe needs 10 of its main ingredient, so taking one away leaves 9, just short.
    bag().TakeItem(static_cast<ItemId>(inputs.front().v1), 0, 1);
    const int64_t before = Lingshi();
    ClickRow(static_cast<int64_t>(ItemId::dy_qg), LianZhiUI::kClickCraft);
    EXPECT_EQ(Lingshi(), before);
    EXPECT_EQ(bag().GetItemCount(ItemId::dy_qg, 0), 0);
    // The count must not go negative, which would mean the craft took what was not there.
    EXPECT_GE(bag().GetItemCount(static_cast<ItemId>(inputs.front().v1), 0), 0);
}

TEST_F(LianZhiPanel, ASuccessGivesTheProductAndExperienceAtTheRankLevel) {
    Rich();
    panel().OpenLianZhi(LianZhiMode::liandan);
    bag().Learn(ItemId::dy_qg, 0);
    Stock(ItemId::dy_qg, 0, 1);
    const int64_t before = Lingshi();
    const BigNum cost = LianZhiUI::GetCraftCost(LianZhiMode::liandan, 0, 1);
    // Rank and recipe are equal, so the chance is only the base rate and the draw has to be
    // seeded.
    SeedSuccess();
    ClickRow(static_cast<int64_t>(ItemId::dy_qg), LianZhiUI::kClickCraft);
    EXPECT_EQ(bag().GetItemCount(ItemId::dy_qg, 0), 1);
    EXPECT_EQ(before - Lingshi(), std::stoll(cost.ToString()));
    // The gain varies around the rate from draw to draw, so the test accepts a range and not an
    // exact figure.
    const double exp = rank(LianZhiMode::liandan).GetExp();
    EXPECT_GE(exp, 45);
    EXPECT_LE(exp, 55) << "the rate of 50, give or take a tenth";
    EXPECT_EQ(h.data().achieveManager.GetProgress(AchieveType::liandannum), 1);
}

TEST_F(LianZhiPanel, ForgingAboveTheRecipeMakesTopPieces) {
    player().SetLvl(1, 1);
    Rich();
    // Rank 1 against a grade 0 recipe is a gap of one. With the level 0 base rate of 0.95, 1.3 *
    // 0.95 = 1.235 is capped at 1, so no seed is needed.
    rank(LianZhiMode::lianqi).SetLvl(1);
    panel().OpenLianZhi(LianZhiMode::lianqi);
    // Opening at big level 1 selects grade 1, which would close the gap.
    SelectGrade(0);
    bag().Learn(ItemId::eqm_hujia, 0);
    Stock(ItemId::eqm_hujia, 0, 2);
    panel().OnCraftCountClick();  // 2
    ClickRow(static_cast<int64_t>(ItemId::eqm_hujia), LianZhiUI::kClickCraft);
    std::vector<std::shared_ptr<EqmData>> made;
    // Forged pieces are separate objects owned by the player, so they are looked up by grade and
    // slot instead of being counted in the bag.
    player().FindOwnedEqm(0, EqmSlot::hujia, &made, false);
    ASSERT_EQ(made.size(), 2u) << "one level above: chance 1.3 times the base, at most 1";
    for (const auto& p : made) EXPECT_EQ(p->GetQuality(), 4);
    EXPECT_EQ(h.data().achieveManager.GetProgress(AchieveType::lianqinum), 2);
    // The forge summary is only part of the notice, hence the search for a substring.
    EXPECT_NE(LastNotice().find(TextTable::Format(Txt::LianZhiForgeSummary, EqmManager::GetQualityName(4), 2)),
              std::string::npos);
}

TEST_F(LianZhiPanel, BoughtProductsCostJadeByTheGradeTable) {
    const std::vector<int64_t> pills = {200, 300, 400, 500, 600, 700, 800, 1000, 1200};
    for (size_t g = 0; g < pills.size(); ++g)
        EXPECT_EQ(LianZhiUI::GetBuyPrice(LianZhiMode::liandan, static_cast<int32_t>(g)), pills[g]) << g;
    const std::vector<int64_t> pieces = {500, 800, 1000, 5000, 10000, 20000, 30000, 40000, 60000, 80000, 100000, 120000};
    for (size_t g = 0; g < pieces.size(); ++g)
        EXPECT_EQ(LianZhiUI::GetBuyPrice(LianZhiMode::lianqi, static_cast<int32_t>(g)), pieces[g]) << g;

    player().SetLvl(1, 1);
    // Exactly three pieces at the grade 0 price of 500, so the purchase must leave 0.
    SetJade(1500);
    panel().OpenLianZhi(LianZhiMode::lianqi);
    SelectGrade(0);
    ClickRow(static_cast<int64_t>(ItemId::eqm_wuqi), LianZhiUI::kClickBuy);
    ASSERT_EQ(BuyInDialog(3), "");
    EXPECT_EQ(Jade(), 0);
    std::vector<std::shared_ptr<EqmData>> made;
    player().FindOwnedEqm(0, EqmSlot::wuqi, &made, false);
    ASSERT_EQ(made.size(), 3u);
    // Nothing is seeded here, so either of the two qualities may come up for each piece.
    for (const auto& p : made) EXPECT_TRUE(p->GetQuality() == 3 || p->GetQuality() == 4);
    EXPECT_EQ(rank(LianZhiMode::lianqi).GetExp(), 0) << "bought pieces teach nothing";
}

TEST_F(LianZhiPanel, TheRankRisesOnlyWithFullExperienceTheRealmAndThePrice) {
    panel().OpenLianZhi(LianZhiMode::liandan);
    LvlExpTrack& track = rank(LianZhiMode::liandan);
    // Money is granted first, so that the missing experience alone blocks the first click.
    Rich();
    panel().OnRankUpClick();  // experience not full
    EXPECT_EQ(track.GetLvl(), 0);
    track.SetExp(track.GetLvlNeed().need);
    panel().Refresh();
    EXPECT_FALSE(Interactable(LianZhiUI::kRankUpPath)) << "big level 0 is below the next rank";
    // The handler is called directly, past the disabled button, so it has to check the realm
    // itself.
    panel().OnRankUpClick();
    EXPECT_EQ(track.GetLvl(), 0);

    // Big level 1 lifts the last obstacle; the experience set above is still full.
    player().SetLvl(1, 1);
    const int64_t before = Lingshi();
    panel().Refresh();
    EXPECT_TRUE(Interactable(LianZhiUI::kRankUpPath));
    panel().OnRankUpClick();
    EXPECT_EQ(track.GetLvl(), 1);
    // The cost is looked up by the rank being reached, 1, not by the rank being left.
    EXPECT_EQ(before - Lingshi(), std::stoll(LianZhiUI::GetRankUpCost(1).ToString()));
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::LianZhiRankUpDone));
    EXPECT_EQ(h.data().achieveManager.GetProgress(AchieveType::lianyaoshilvl), 1);

    // Ranks count from 0, so maxLvl - 1 is the last one. There the button is hidden altogether,
    // unlike the unmet realm condition, which only disables it.
    track.SetLvl(track.GetLvlNeed().maxLvl - 1);
    panel().Refresh();
    EXPECT_FALSE(Active(LianZhiUI::kRankUpPath)) << "hidden at the last rank";
}

}  // namespace
}  // namespace lingtai
