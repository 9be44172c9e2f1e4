// The meridians panel: prices, training once, until full and all eight, the
// currency choice, the tier breakthrough, buying and buying back tier items,
// and the dead player's refusals.
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/battles/DungeonManager.h"
#include "game/characters/ui/JingMaiListUI.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/GfManager.h"
#include "game/items/ItemManager.h"
#include "game/screens/AchieveData.h"
#include "game/shell/ui/InputNumUI.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "game/shell/TextTable.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/shell/Util.h"
#include "tests/support/LookCheck.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lingtai {
namespace {

// Exercises the meridians panel from its static prices up to taps on a live game with eight
// meridian tracks. A training takes money and adds experience to one track; once all eight are
// full, the tier-up takes tier items from the bag, raises every track by one level and empties it.
// Those items can be bought through the quantity dialog and sold back through the question box.
// Tests set tracks, money and bag directly and then act by tapping, by calling the panel's
// handlers or by sending a row click. A panel that is already open has to be refreshed before such
// direct changes can be read from it.
constexpr ItemId kTierItem = ItemId::stuff_jm_uplvl;

class JingMaiPanel : public test::PanelTest<JingMaiListUI, PanelId::jingmailistui> {
protected:
    LvlExpTrack& track(int k) { return player().GetJingMaiTrack(static_cast<JingMaiType>(k)); }
    void SetMoney(CurrencyType c, int64_t v) { player().SetMoney(c, BigNum::FromLong(v)); }
    // The amount goes through its text, so this serves for sums that fit 64 bits; std::stoll
    // throws on larger ones.
    int64_t Money(CurrencyType c) { return std::stoll(player().GetMoney(c).ToString()); }
    // Every meridian at level L, full or empty.
    void SetAll(int32_t lvl, bool full) {
        // The level has to be in place before the need is read, since the need grows with the
        // level.
        for (int k = 0; k < 8; ++k) {
            track(k).SetLvl(lvl);
            track(k).SetExp(full ? track(k).GetLvlNeed().need : 0);
        }
    }
    // The visible cell that shows meridian k.
    ListCell* Cell(int k) {
        // The show map pairs row indexes with cells of the pool. A row scrolled out of view has no
        // entry and gives null, so callers have to allow for that.
        ListView* list = panel().GetListView();
        for (auto [row, pool] : list->ShowMap())
            if (row == k) return list->CellPool()[static_cast<size_t>(pool)];
        return nullptr;
    }
    // A missing cell, child or text component gives a marker string, so a comparison fails with a
    // readable message instead of a crash.
    std::string CellText(int k, const char* child) {
        ListCell* c = Cell(k);
        eng::Node* n = c ? c->node().Find(child) : nullptr;
        auto* t = n ? n->GetComponent<eng::Text>() : nullptr;
        return t ? t->GetText() : "<no cell text>";
    }
    // The click goes straight to the panel's handler with a row that carries nothing but its id. A
    // disabled button therefore does not stop it, which is how the tests reach the handler's own
    // refusals. The row must be visible, and a failed assertion here leaves this helper but not
    // the calling test.
    void ClickRow(int k, int32_t type) {
        ListItemData row;
        row.SetId(k);
        ListCell* c = Cell(k);
        ASSERT_NE(c, nullptr);
        panel().OnRowClick(*c, row, type);
    }
};

// ---- prices and needs ------------------------------------------------------------

TEST(JingMaiPrices, XianyuPricesCutToTens) {
    PeoManager roster;
    // Each pair is a level and its price. Levels 0 and 1 share the price of 60, which the tests
    // below use for their sums.
    const std::vector<std::pair<int32_t, int64_t>> cases = {{0, 60},   {1, 60},   {2, 120},  {3, 150},  {4, 200},
                                                            {6, 260},  {10, 480}, {12, 570}, {20, 830}, {47, 1060}};
    for (auto [lvl, price] : cases)
        EXPECT_EQ(JingMaiListUI::TrainPrice(CurrencyType::xianyu, lvl, roster), BigNum::FromLong(price)) << lvl;
}

TEST(JingMaiPrices, LingshiPricesShareTheRealmIncomeOverTheTier) {
    PeoManager roster;
    // Filling all eight at level L (80 × (L + 1) trainings) costs the realm's
    // reference income times 0.6 at level 0 and 0.8 at level 23.
    for (auto [lvl, curve] : {std::pair{0, 0.6}, {23, 0.8}}) {
        // Eight meridians with 10 * (level + 1) trainings each make 80 at level 0 and 1920 at
        // level 23.
        const double trainings = 80.0 * (lvl + 1);
        const double one = Util::BigNumToDouble(JingMaiListUI::TrainPrice(CurrencyType::lingshi, lvl, roster));
        const double expected = roster.GetRealmLingshi(lvl) * curve;
        EXPECT_GT(one, 0) << lvl;
        // The price of one training is a whole number, so it may be off by up to one unit, and
        // that error is multiplied by the number of trainings. The small relative part covers
        // double arithmetic on large sums.
        EXPECT_NEAR(one * trainings, expected, trainings + expected * 1e-6) << lvl;
    }
}

TEST(JingMaiPrices, TierItemNeedAndHighestTier) {
    EXPECT_EQ(DungeonManager::GetStageStuffTotal(0), 207);
    // The products are 149.04 and 329.46, and the need is the whole number of items.
    EXPECT_EQ(JingMaiListUI::GetTierItemNeed(0), 149);  // 0.72 × 207
    EXPECT_EQ(JingMaiListUI::GetTierItemNeed(1), 329);  // 0.7225 × 456
    EXPECT_EQ(JingMaiListUI::GetMaxTier(), 52);
}

// ---- training --------------------------------------------------------------------

TEST_F(JingMaiPanel, AMeridianFillsAfterExactlyTenTimesItsLevelPlusOne) {
    // Enough money for all trainings of both rounds, so that the loop below ends because the track
    // is full and not because the player is poor.
    SetMoney(CurrencyType::lingshi, 1'000'000'000'000LL);
    panel().Open();
    for (int32_t lvl : {0, 2}) {
        SetAll(lvl, false);
        // Read again for each level, after SetAll, because the need changes with it.
        const double need = track(3).GetLvlNeed().need;
        int trainings = 0;
        while (panel().TrainOnce(3, false)) ++trainings;
        EXPECT_EQ(trainings, 10 * (lvl + 1)) << lvl;
        EXPECT_EQ(track(3).GetExp(), need) << "the last training does not overshoot";
        // The balance is kept to show that a refused training is turned down before any money is
        // taken.
        const BigNum before = player().GetMoney(CurrencyType::lingshi);
        EXPECT_FALSE(panel().TrainOnce(3, true));
        EXPECT_EQ(player().GetMoney(CurrencyType::lingshi), before) << "a full meridian costs nothing";
    }
}

TEST_F(JingMaiPanel, TrainOnceTapPaysShowsTheGainAndRepaintsTheRow) {
    // At 60 for a training, 100 pays for one and leaves 40, too little for a second.
    SetMoney(CurrencyType::xianyu, 100);
    panel().Open();
    // Index 1 is xianyu and 0 is lingshi. The panel opens on lingshi, so tests that count in
    // xianyu switch first.
    panel().SelectCurrency(1);
    const std::string name = JingjieInfo::GetJingMaiName(JingMaiType::jm_0);
    EXPECT_EQ(CellText(0, "name"), name);
    // The first cell of the list shows the first meridian.
    EXPECT_EQ(Tap("box/list/Viewport/Content/row_0/train"), "");
    EXPECT_EQ(track(0).GetExp(), 50);
    EXPECT_EQ(Money(CurrencyType::xianyu), 40);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::JingMaiTrainNotice, name, "50"));
    EXPECT_EQ(h.data().achieveManager.GetProgress(AchieveType::xy_cost), 60);
    // The arguments are meridian 0, level 0, the 50 points just gained and the 500 a full track
    // takes at this level, so the cell must show the bonus of a partly filled track.
    const auto [attr, value] = PeoManager::GetJingMaiBonus(0, 0, 50, 500);
    EXPECT_EQ(CellText(0, "attr"), GfManager::GetAttrText(attr, value));
    EXPECT_NE(CellText(0, "bar/label").find("50"), std::string::npos) << CellText(0, "bar/label");

    // 40 jade left: the next training is refused with the currency's shortfall.
    EXPECT_EQ(CellText(0, "train/Label"),
              TextTable::FormatCost(CurrencyType::xianyu, BigNum::FromLong(60), BigNum::FromLong(40)));
    EXPECT_FALSE(Cell(0)->node().Find("train")->GetComponent<eng::Button>()->Interactable());
    // The button is already disabled, but the click reaches the handler anyway, and it must refuse
    // for itself and name the currency.
    ClickRow(0, JingMaiListUI::kClickTrainOnce);
    EXPECT_EQ(track(0).GetExp(), 50);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::ShortOfNotice, TextTable::GetCurrencyName(CurrencyType::xianyu)));
}

TEST_F(JingMaiPanel, TrainUntilFullReportsTheTrainingsMade) {
    panel().Open();
    panel().SelectCurrency(1);
    const std::string name = JingjieInfo::GetJingMaiName(JingMaiType::jm_0);
    struct Case {
        int64_t jade;
        double startExp;
        int64_t made;
    };
    // A training gives 50 points for 60 xianyu. From 0 it takes ten to reach 500, from 300 it
    // takes four. With 239 the money ends first: three trainings cost 180 and 59 stay. With
    // nothing to spend the notice still comes and reports 0.
    for (const Case& c : {Case{10'000, 0, 10}, Case{10'000, 300, 4}, Case{3 * 60 + 59, 0, 3}, Case{0, 0, 0}}) {
        // Each case starts from empty tracks, otherwise the points of the case before would add to
        // startExp.
        SetAll(0, false);
        track(0).SetExp(c.startExp);
        SetMoney(CurrencyType::xianyu, c.jade);
        ClickRow(0, JingMaiListUI::kClickTrainFull);
        EXPECT_EQ(track(0).GetExp(), c.startExp + 50.0 * static_cast<double>(c.made)) << c.jade;
        EXPECT_EQ(Money(CurrencyType::xianyu), c.jade - 60 * c.made);
        EXPECT_EQ(LastNotice(), TextTable::Format(Txt::JingMaiTrainedTimes, name, c.made));
    }
}

TEST_F(JingMaiPanel, TrainAllGoesInOrderWhilePaidAndSkipsFullOnes) {
    panel().Open();
    panel().SelectCurrency(1);
    track(0).SetExp(track(0).GetLvlNeed().need);
    // Money for three trainings: meridian 0 is full and costs nothing, so 1, 2 and 3 get one each
    // and the rest go without.
    SetMoney(CurrencyType::xianyu, 3 * 60);
    panel().OnTrainAllClick();
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(track(k).GetExp(), 50) << k;
    for (int k = 4; k < 8; ++k) EXPECT_EQ(track(k).GetExp(), 0) << k;
    EXPECT_EQ(Money(CurrencyType::xianyu), 0);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::JingMaiTrainAllNotice, 3));
}

TEST_F(JingMaiPanel, CurrencyChoiceChangesEveryCaptionAtOnce) {
    // One currency is empty and the other plentiful, so the buttons have to change state with the
    // choice and not just their captions.
    SetMoney(CurrencyType::lingshi, 0);
    SetMoney(CurrencyType::xianyu, 1000);
    // A full meridian shows no price in either currency. Its caption names the realm to come, here
    // realm 1, and its button stays disabled.
    track(5).SetExp(track(5).GetLvlNeed().need);
    panel().Open();
    EXPECT_TRUE(panel().node().Find(JingMaiListUI::kLingshiTogglePath)->GetComponent<eng::Toggle>()->IsOn());
    const BigNum lingshi = JingMaiListUI::TrainPrice(CurrencyType::lingshi, 0, h.data().peoManager);
    EXPECT_EQ(CellText(0, "train/Label"), TextTable::FormatCost(CurrencyType::lingshi, lingshi, BigNum()));
    EXPECT_FALSE(Cell(0)->node().Find("train")->GetComponent<eng::Button>()->Interactable());

    EXPECT_EQ(Tap("box/currency/xianyu"), "");
    EXPECT_EQ(panel().GetCurrency(), CurrencyType::xianyu);
    EXPECT_FALSE(panel().node().Find(JingMaiListUI::kLingshiTogglePath)->GetComponent<eng::Toggle>()->IsOn());
    for (int k = 0; k < 8; ++k) {
        // Rows without a cell on screen have nothing to read and are passed over.
        if (!Cell(k)) continue;
        if (k == 5) {
            EXPECT_EQ(CellText(k, "train/Label"),
                      TextTable::Format(Txt::JingMaiFullAwaiting, PeoManager::GetJingjieName(1)));
            EXPECT_FALSE(Cell(k)->node().Find("train")->GetComponent<eng::Button>()->Interactable());
            continue;
        }
        EXPECT_EQ(CellText(k, "train/Label"),
                  TextTable::FormatCost(CurrencyType::xianyu, BigNum::FromLong(60), BigNum::FromLong(1000)))
            << k;
        EXPECT_TRUE(Cell(k)->node().Find("train")->GetComponent<eng::Button>()->Interactable()) << k;
    }
    // Tapping the chosen one again keeps the choice.
    EXPECT_EQ(Tap("box/currency/xianyu"), "");
    EXPECT_EQ(panel().GetCurrency(), CurrencyType::xianyu);
    EXPECT_TRUE(panel().node().Find(JingMaiListUI::kXianyuTogglePath)->GetComponent<eng::Toggle>()->IsOn());
}

// ---- tier ------------------------------------------------------------------------

TEST_F(JingMaiPanel, TierStatesOfTheRequirementLineAndButtons) {
    // On a new player the tracks are not full, so the line states the general condition and
    // neither item button is shown.
    panel().Open();
    EXPECT_EQ(TextOf(JingMaiListUI::kRequirePath), TextTable::GetText(Txt::JingMaiTierUpNeed));
    EXPECT_FALSE(Interactable(JingMaiListUI::kTierUpPath));
    EXPECT_FALSE(Active(JingMaiListUI::kBuyPath));
    EXPECT_FALSE(Active(JingMaiListUI::kRecyclePath));
    EXPECT_EQ(TextOf("box/tierUp/Label"),
              TextTable::Format(Txt::JingMaiTierUp, PeoManager::GetJingjieName(0), PeoManager::GetJingjieName(1)));

    SetAll(9, true);
    const int64_t need = JingMaiListUI::GetTierItemNeed(9);
    // One item short of the need: everything else is met, so the missing item alone keeps the
    // button disabled.
    bag().AddItem(kTierItem, 0, need - 1);
    panel().Refresh();
    EXPECT_TRUE(Active(JingMaiListUI::kBuyPath));
    EXPECT_FALSE(Active(JingMaiListUI::kRecyclePath)) << "no buy-back at tier 9";
    EXPECT_FALSE(Interactable(JingMaiListUI::kTierUpPath));
    EXPECT_EQ(TextOf(JingMaiListUI::kRequirePath),
              TextTable::FormatWith(JingMaiListUI::kRequireFormat, JingMaiListUI::GetTierItemName(),
                                    TextTable::FormatHaveNeed(static_cast<double>(need - 1), static_cast<double>(need))));
    bag().AddItem(kTierItem, 0, 1);
    panel().Refresh();
    EXPECT_TRUE(Interactable(JingMaiListUI::kTierUpPath));

    // The meridians are empty here, which shows that buying back depends on the tier and not on
    // full tracks.
    SetAll(10, false);
    panel().Refresh();
    EXPECT_TRUE(Active(JingMaiListUI::kRecyclePath)) << "buy-back from tier 10";

    // Level 52 is the highest tier. Full tracks and a million items change nothing there, and
    // calling the handler directly leaves the level as it is.
    SetAll(52, true);
    bag().AddItem(kTierItem, 0, 1'000'000);
    panel().Refresh();
    EXPECT_EQ(TextOf(JingMaiListUI::kRequirePath), TextTable::GetText(Txt::JingMaiTopTier));
    EXPECT_FALSE(Interactable(JingMaiListUI::kTierUpPath));
    EXPECT_FALSE(Active(JingMaiListUI::kBuyPath));
    panel().OnTierUpClick();
    EXPECT_EQ(track(0).GetLvl(), 52);
}

TEST_F(JingMaiPanel, TierBreakthroughTakesTheItemsAndLevelsAllEight) {
    panel().Open();
    // The first tier and the last one that can still be left, since 52 is the top.
    for (int32_t tier : {0, 51}) {
        SetAll(tier, true);
        const int64_t need = JingMaiListUI::GetTierItemNeed(tier);
        // Fills the bag up to five more than needed, whatever the round before left in it, so that
        // five must remain after the breakthrough.
        bag().AddItem(kTierItem, 0, need + 5 - bag().GetItemCount(kTierItem, 0));
        panel().OnTierUpClick();
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(track(k).GetLvl(), tier + 1) << k;
            EXPECT_EQ(track(k).GetExp(), 0) << k;
        }
        EXPECT_EQ(bag().GetItemCount(kTierItem, 0), 5);
        EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::JingMaiTierUpDone));
        // The achievement holds the level reached and not the number of breakthroughs: after the
        // second round it is 52, not 2.
        EXPECT_EQ(h.data().achieveManager.GetProgress(AchieveType::jm_lvl), tier + 1);
    }
    // Not all full: nothing is taken.
    SetAll(3, true);
    // One empty meridian out of eight is enough to block the breakthrough, even with plenty of
    // items.
    track(6).SetExp(0);
    bag().AddItem(kTierItem, 0, 100000);
    const int64_t items = bag().GetItemCount(kTierItem, 0);
    panel().OnTierUpClick();
    EXPECT_EQ(track(0).GetLvl(), 3);
    EXPECT_EQ(bag().GetItemCount(kTierItem, 0), items);
}

// ---- buying and buying back ------------------------------------------------------

TEST_F(JingMaiPanel, BuyGoesThroughTheQuantityDialog) {
    // The buy button appears once all eight are full, so the tracks are filled before the panel
    // opens.
    SetAll(0, true);
    SetMoney(CurrencyType::xianyu, 100);
    panel().Open();
    EXPECT_EQ(TextOf("box/buy/Label"),
              TextTable::FormatWith(JingMaiListUI::kBuyCaptionFormat, TextTable::GetText(Txt::Buy),
                                    JingMaiListUI::GetTierItemName()));
    EXPECT_EQ(Tap("box/buy"), "");
    auto& dialog = h.gm().GetPanelAs<InputNumUI>(PanelId::inputnumui);
    ASSERT_TRUE(dialog.IsOpen());
    // The dialog is confirmed with the quantity it opens with. That buys one item for 40 and
    // leaves 60 of the 100.
    dialog.OnBuy();
    EXPECT_EQ(bag().GetItemCount(kTierItem, 0), 1);
    EXPECT_EQ(Money(CurrencyType::xianyu), 60);
    EXPECT_EQ(h.data().achieveManager.GetProgress(AchieveType::xy_cost), 40);
    // No Refresh is called here: the purchase itself has to repaint the requirement line.
    EXPECT_NE(TextOf(JingMaiListUI::kRequirePath).find("1"), std::string::npos);
}

TEST_F(JingMaiPanel, BuyBackAsksAndPaysForWhatTheBagHoldsWhenAnswered) {
    panel().Open();
    SetMoney(CurrencyType::xianyu, 0);
    // With an empty bag the player gets a notice at once and no question is asked.
    panel().OnRecycleClick();
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::JingMaiNothingToRecycle));
    TipsBoxUI& box = *h.gm().GetTipsBox();
    EXPECT_FALSE(box.IsOpen());

    bag().AddItem(kTierItem, 0, 4);
    panel().OnRecycleClick();
    ASSERT_TRUE(box.IsOpen());
    // Button 1 is the refusal and button 0 the consent.
    box.OnTipsButton(1);
    EXPECT_FALSE(box.IsOpen());
    EXPECT_EQ(bag().GetItemCount(kTierItem, 0), 4) << "cancel keeps the items";

    panel().OnRecycleClick();
    bag().AddItem(kTierItem, 0, 2);  // the bag grew while the question was open
    // The items are counted when the answer comes and not when the question was put: all 4 + 2 = 6
    // go, at 30 each, for 180.
    box.OnTipsButton(0);
    EXPECT_FALSE(box.IsOpen());
    EXPECT_EQ(bag().GetItemCount(kTierItem, 0), 0);
    EXPECT_EQ(Money(CurrencyType::xianyu), 180);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::JingMaiRecycleNotice, "180"));
}

// ---- refusals --------------------------------------------------------------------

TEST_F(JingMaiPanel, ADeadPlayerCannotTrainOrBreakThrough) {
    // Plenty of money, so that the refusals below cannot come from a shortage.
    SetMoney(CurrencyType::lingshi, 1'000'000'000);
    panel().Open();
    player().RecordDeath();
    ClickRow(0, JingMaiListUI::kClickTrainOnce);
    ClickRow(0, JingMaiListUI::kClickTrainFull);
    panel().OnTrainAllClick();
    for (int k = 0; k < 8; ++k) EXPECT_EQ(track(k).GetExp(), 0) << k;
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::DeadNotice));

    // Full tracks and enough items meet all other conditions of the breakthrough, which leaves
    // death as the reason it fails.
    SetAll(0, true);
    bag().AddItem(kTierItem, 0, 1000);
    panel().OnTierUpClick();
    EXPECT_EQ(track(0).GetLvl(), 0);
    EXPECT_EQ(bag().GetItemCount(kTierItem, 0), 1000);
    // The currency choice still works.
    panel().SelectCurrency(1);
    EXPECT_EQ(panel().GetCurrency(), CurrencyType::xianyu);
}

TEST_F(JingMaiPanel, BackClosesAndTheRefreshPassStopsHere) {
    panel().Open();
    EXPECT_TRUE(panel().RefreshOnTick());
    EXPECT_EQ(Tap("box/back"), "");
    EXPECT_FALSE(panel().IsOpen());
    // The last recorded audio call must belong to the tap on the back button. The check for an
    // empty list comes first because back() on it is undefined.
    const auto& calls = h.audio->Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_NE(calls.back().assetPath.find("back"), std::string::npos) << calls.back().assetPath;
}

// ---- look ------------------------------------------------------------------------

TEST_F(JingMaiPanel, EveryTextFitsFromTheFirstTierToTheLast) {
    struct Case {
        int32_t tier;
        bool full;
        int currency;
        int64_t lingshi, xianyu;
        const char* shot;
    };
    // The cases take the longest and shortest captions the panel has to fit: empty and full
    // tracks, the change at tiers 9 and 51, the top tier, and an amount of lingshi close to the
    // 64-bit limit. A picture is taken where a name is given; null means none.
    const Case cases[] = {{0, false, 0, 123'456, 8'888, "jingmai"},
                          {9, true, 1, 0, 1'000'000'000, nullptr},
                          {30, false, 0, 9'000'000'000'000'000'000LL, 99, nullptr},
                          {51, true, 0, 5, 5, nullptr},
                          {52, true, 1, 5, 5, nullptr}};
    for (const Case& c : cases) {
        SetAll(c.tier, c.full);
        // A partly filled first track puts a bar with a number between empty and full on the
        // screen.
        if (!c.full) track(0).SetExp(track(0).GetLvlNeed().need * 0.4);
        SetMoney(CurrencyType::lingshi, c.lingshi);
        SetMoney(CurrencyType::xianyu, c.xianyu);
        // The bag is not emptied between cases, so the count shown grows by 1234 each time.
        bag().AddItem(kTierItem, 0, 1234);
        panel().Open();
        panel().SelectCurrency(c.currency);
        // A frame runs after the changes, so that the texts are measured as they are laid out.
        h.Frame();
        // Comparing with an empty list, and not just its size, makes a failure print the texts
        // that were cut off.
        EXPECT_EQ(test::CutOffTexts(panel().node()), std::vector<std::string>{}) << "tier " << c.tier;
        if (c.shot) test::RenderShot(*h.canvas, c.shot);
    }
}

}  // namespace
}  // namespace lingtai
