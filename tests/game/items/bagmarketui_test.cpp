// The bag panel (its stacks, selection, the sale of a stack and the items
// that cannot be sold) and the market panel (the first open, unlocking,
// buying one good or all affordable ones, selling, the paid refresh).
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "game/characters/PeoInfo.h"
#include "game/items/BagItemData.h"
#include "game/items/EqmData.h"
#include "game/items/FangShiMarket.h"
#include "game/items/GfManager.h"
#include "game/items/ItemManager.h"
#include "game/items/ui/BagListUI.h"
#include "game/items/ui/FangShiListUI.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lingtai {
namespace {

// Goes through the text form, and std::stoll throws when the number does not fit int64_t, so the
// tests must keep their sums within that range.
int64_t Money(PeoInfo& p, CurrencyType c) { return std::stoll(p.GetMoney(c).ToString()); }

// ---- bag -------------------------------------------------------------------------

class BagPanel : public test::PanelTest<BagListUI, PanelId::baglistui> {
protected:
    // The list hands out its rows by a base type. The static cast is right only as long as the
    // panel fills this list with BagItemData and nothing else.
    std::vector<int64_t> Keys() {
        std::vector<int64_t> keys;
        for (const auto& r : panel().GetListView()->Rows()) keys.push_back(std::static_pointer_cast<BagItemData>(r)->GetKey());
        return keys;
    }
    // ShowMap pairs a row with the index of the pooled cell that shows it now. A row without a
    // cell gives nullptr, and after a reload the row should be looked up again instead of keeping
    // the old pointer.
    ListCell* CellAt(int i) {
        ListView* list = panel().GetListView();
        for (auto [row, pool] : list->ShowMap())
            if (row == i) return list->CellPool()[static_cast<size_t>(pool)];
        return nullptr;
    }
};

TEST_F(BagPanel, AnEmptyBagShowsNothingAndItsSaleOnlyReloads) {
    panel().Open();
    EXPECT_TRUE(Keys().empty()) << "the placeholder stack of a new game is not listed";
    EXPECT_FALSE(Active(BagListUI::kDetailPath));
    EXPECT_EQ(TextOf(BagListUI::kTotalPath), Label(TextTable::GetText(Txt::ItemCount), "0"));
    // There is no selected stack here, so the call must return without a sale and without a
    // notice.
    panel().SellStack();
    EXPECT_TRUE(Notices().empty());
}

TEST_F(BagPanel, SellingAStackPaysItsPriceAndSelectsTheNextRow) {
    bag().AddItem(ItemId::dy_qg, 2, 5);
    bag().AddItem(ItemId::stuff_1, 0, 3);
    // The balance starts at zero so that the money afterwards is exactly the price of the sale.
    player().SetMoney(CurrencyType::lingshi, BigNum::FromLong(0));
    panel().Open();
    ASSERT_EQ(Keys().size(), 2u);
    EXPECT_TRUE(panel().GetSelected()->IsSelected());
    // Opening the panel selects the first row, which is the stack that was added first.
    EXPECT_EQ(panel().GetSelected()->GetKey(), ItemManager::GetItemKey(ItemId::dy_qg, 2));
    const ItemConfigInfo pill = ItemManager::GetItemConfig(ItemId::dy_qg, 2);
    EXPECT_EQ(TextOf(BagListUI::kDetailTextPath), pill.GetName() + "\n" + pill.GetDes());
    EXPECT_EQ(TextOf(BagListUI::kTotalPath), Label(TextTable::GetText(Txt::ItemCount), "8"));

    panel().SellStack();
    // The price covers the whole stack: 19500 for 5 units is 3900 each.
    EXPECT_EQ(Money(player(), CurrencyType::lingshi), 19500);
    EXPECT_EQ(bag().GetItemCount(ItemId::dy_qg, 2), 0);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::BagSaleNotice, pill.GetName(), "5", "19500"));
    // The sold stack has count 0 and so drops out of the rows. The selection must move to the
    // remaining stack instead of staying on the one that is gone.
    ASSERT_EQ(Keys(), std::vector<int64_t>{ItemManager::GetItemKey(ItemId::stuff_1, 0)});
    EXPECT_TRUE(panel().GetSelected()->IsSelected());
}

TEST_F(BagPanel, LevelUpMaterialsAreNotForSaleButTheLifePillIs) {
    bag().AddItem(ItemId::stuff_gfqh, 0, 4);
    panel().Open();
    // The refused stack is the selected one, as it is the only row. The refusal shows as a notice,
    // and the 4 units stay in the bag.
    panel().SellStack();
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::BagNotForSale));
    EXPECT_EQ(bag().GetItemCount(ItemId::stuff_gfqh, 0), 4);
    for (ItemId item : {ItemId::stuff_tf_uplvl, ItemId::stuff_eqmqh}) EXPECT_TRUE(BagListUI::IsUnsellable(item));
    EXPECT_FALSE(BagListUI::IsUnsellable(ItemId::stuff_addage));
    EXPECT_FALSE(BagListUI::IsUnsellable(ItemId::dy_qg));
}

TEST_F(BagPanel, TappingARowSelectsItAndTappingItAgainOnlySounds) {
    bag().AddItem(ItemId::stuff_1, 0, 3);
    bag().AddItem(ItemId::stuff_2, 0, 1);
    panel().Open();
    CellAt(1)->OnClickEvent(0);
    EXPECT_EQ(panel().GetSelected()->GetKey(), ItemManager::GetItemKey(ItemId::stuff_2, 0));
    EXPECT_TRUE(CellAt(1)->node().Find(BagListUI::kCellSelected)->ActiveSelf());
    EXPECT_FALSE(CellAt(0)->node().Find(BagListUI::kCellSelected)->ActiveSelf());
    // Counted after the first tap, so that the second tap must add exactly one sound while the
    // selection stays the same.
    const size_t sounds = Sounds().size();
    CellAt(1)->OnClickEvent(0);
    EXPECT_EQ(Sounds().size(), sounds + 1);
    EXPECT_EQ(panel().GetSelected()->GetKey(), ItemManager::GetItemKey(ItemId::stuff_2, 0));
}

TEST_F(BagPanel, TheRecipeRangeRunsFromTheLowestToTheBestQuality) {
    const auto [low, ignored] = EqmData::GetAttrRange(3, EqmSlot::hujia, 1);
    // The text joins the low end for quality 1 with the high end for quality 4, so one half of
    // each pair is dropped.
    const auto [ignored2, high] = EqmData::GetAttrRange(3, EqmSlot::hujia, 4);
    EXPECT_EQ(BagListUI::RecipeAttrRangeText(ItemId::eqm_hujia, 3),
              Label(TextTable::GetText(Txt::EqmMainAttr),
                    GfManager::GetAttrName(EqmData::GetMainAttr(EqmSlot::hujia)) + " " +
                        GfManager::FormatAttrValue(low, true) + "~" + GfManager::FormatAttrValue(high, true)));
    // Without this check a range with two equal ends would also match the text above.
    EXPECT_LT(low, high);
}

// ---- market ----------------------------------------------------------------------

class MarketPanel : public test::PanelTest<FangShiListUI, PanelId::fangshilistui> {
protected:
    // GetBoard makes the board when there is none, so a test about a missing board has to ask
    // HasBoard before it calls this.
    FangShiMarket& board(FangShiKind k) { return bag().GetBoard(k); }
    // The pointer shares ownership with the board, so it stays usable after the board's goods are
    // replaced. The index must be within the current goods.
    std::shared_ptr<BagItemData> Good(FangShiKind k, size_t i) { return board(k).MutableGoods()[i]; }
    ListCell* CellAt(int i) {
        ListView* list = panel().GetListView();
        for (auto [row, pool] : list->ShowMap())
            if (row == i) return list->CellPool()[static_cast<size_t>(pool)];
        return nullptr;
    }
    // The click goes straight to the cell's handler and passes by the button, so it also reaches
    // handlers whose button is disabled. A failed ASSERT leaves only this helper, and the calling
    // test carries on.
    void ClickAt(int i, int32_t type) {
        if (!CellAt(i)) {  // a row below the view: scroll to the end first
            // Rows out of view have no cell. The position {0, 0} is the end of the list, so this
            // helps for the last rows but not for one in the middle of a long list.
            panel().node().Find(FangShiListUI::kListPath)->GetComponent<eng::ScrollRect>()->SetNormalizedPosition({0.f, 0.f});
        }
        ListCell* c = CellAt(i);
        ASSERT_NE(c, nullptr) << "no cell " << i;
        c->OnClickEvent(type);
    }
    void SetMoney(CurrencyType c, int64_t v) { player().SetMoney(c, BigNum::FromLong(v)); }
    // Goods of fixed items and prices on the buy board.
    void SetGoods(const std::vector<int64_t>& prices) {
        // Only the board changes here; rows that the panel has already built stay until LoadTab.
        // Good i holds i + 1 units and its price is for the whole lot, so prices {100, 500, 50}
        // mean 1 unit for 100, 2 for 500 and 3 for 50.
        auto& goods = board(FangShiKind::buy).MutableGoods();
        goods.clear();
        for (size_t i = 0; i < prices.size(); ++i)
            goods.push_back(std::make_shared<BagItemData>(ItemManager::GetItemKey(ItemId::stuff_1, 0),
                                                          static_cast<int64_t>(i + 1), BigNum::FromLong(prices[i])));
    }
};

TEST_F(MarketPanel, TheFirstOpenMakesTheBuyBoardWithItsUnlockRow) {
    // This must come before any call of board(), which would make the board itself.
    EXPECT_FALSE(bag().HasBoard(FangShiKind::buy));
    SetMoney(CurrencyType::xianyu, 0);
    panel().Open();
    EXPECT_EQ(panel().GetTab(), 0);
    ASSERT_TRUE(bag().HasBoard(FangShiKind::buy));
    EXPECT_EQ(board(FangShiKind::buy).GetLevel(), 5);
    // Level 5 gives five goods, and the unlock row comes last with key 0, so it sits at index 5.
    ASSERT_EQ(panel().GetListView()->Rows().size(), 6u);
    EXPECT_EQ(std::static_pointer_cast<BagItemData>(panel().GetListView()->Rows().back())->GetKey(), 0);
    ListCell* unlock = CellAt(5);
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(TextOf(&unlock->node(), FangShiListUI::kCellUnlockCaption),
              TextTable::GetText(Txt::MarketUnlock) + "\n" +
                  TextTable::FormatCost(CurrencyType::xianyu, BigNum::FromLong(500), BigNum::FromLong(0)));
    EXPECT_FALSE(Interactable(&unlock->node(), FangShiListUI::kCellUnlock));
    EXPECT_TRUE(Active(FangShiListUI::kBuyAllPath));

    panel().SelectTab(1);
    EXPECT_EQ(panel().GetTab(), 1);
    EXPECT_EQ(panel().GetBoard()->GetKind(), FangShiKind::sell);
    EXPECT_FALSE(Active(FangShiListUI::kBuyAllPath)) << "the sell tab has no buy-all";
}

TEST_F(MarketPanel, UnlockingPaysJadeAndAddsAGoodAtOnce) {
    SetMoney(CurrencyType::xianyu, 2000);
    panel().Open();
    ClickAt(5, FangShiListUI::kClickUnlock);
    // The first unlock costs 500 and leaves 1500, which is exactly the price of the next one, so
    // the second click ends at 0 and the third has nothing to pay with.
    EXPECT_EQ(Money(player(), CurrencyType::xianyu), 1500);
    EXPECT_EQ(board(FangShiKind::buy).GetLevel(), 6);
    EXPECT_EQ(panel().GetListView()->Rows().size(), 7u);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::MarketUnlocked));
    EXPECT_EQ(board(FangShiKind::buy).GetMarketRow().unlockcost, 1500);
    // Each unlock adds a good and pushes the unlock row down by one, hence the indices 5, 6 and 7.
    ClickAt(6, FangShiListUI::kClickUnlock);
    EXPECT_EQ(Money(player(), CurrencyType::xianyu), 0);
    ClickAt(7, FangShiListUI::kClickUnlock);  // short of jade: nothing changes
    EXPECT_EQ(board(FangShiKind::buy).GetLevel(), 7);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::ShortOfNotice, TextTable::GetCurrencyName(CurrencyType::xianyu)));
}

TEST_F(MarketPanel, BuyingAGoodNeedsItsPriceAndLeavesItSoldOut) {
    panel().Open();
    SetGoods({300});
    SetMoney(CurrencyType::lingshi, 299);
    // SetGoods changed the board behind the panel's back, so the rows are built anew before the
    // cells are checked. Later only the money changes, and Refresh is enough.
    panel().LoadTab();
    panel().Refresh();
    EXPECT_FALSE(Interactable(&CellAt(0)->node(), FangShiListUI::kCellGoods));
    // The button is already disabled, but the click calls the handler directly, so the handler
    // must compare the price with the money by itself.
    ClickAt(0, FangShiListUI::kClickGoods);
    EXPECT_EQ(bag().GetItemCount(ItemId::stuff_1, 0), 0);

    SetMoney(CurrencyType::lingshi, 300);
    panel().Refresh();
    EXPECT_TRUE(Interactable(&CellAt(0)->node(), FangShiListUI::kCellGoods));
    ClickAt(0, FangShiListUI::kClickGoods);
    EXPECT_EQ(bag().GetItemCount(ItemId::stuff_1, 0), 1);
    EXPECT_EQ(Money(player(), CurrencyType::lingshi), 0);
    // A bought good is not removed: its count drops to 0, its row stays, and the overlay marks it
    // as sold out.
    EXPECT_EQ(Good(FangShiKind::buy, 0)->GetCount(), 0);
    EXPECT_TRUE(CellAt(0)->node().Find(FangShiListUI::kCellOverlay)->ActiveSelf());
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::Buy) + ItemManager::GetItemConfig(ItemId::stuff_1, 0).GetName() + "×1");
    ClickAt(0, FangShiListUI::kClickGoods);  // sold out: nothing more
    EXPECT_EQ(bag().GetItemCount(ItemId::stuff_1, 0), 1);
}

TEST_F(MarketPanel, BuyAllTakesWhatIsAffordableInBoardOrder) {
    panel().Open();
    SetGoods({100, 500, 50, 60});
    Good(FangShiKind::buy, 3)->SetCount(0);  // sold out already
    SetMoney(CurrencyType::lingshi, 200);
    panel().BuyAll();
    // The pass goes 200 - 100 = 100, skips the 500, then 100 - 50 = 50. The bag gains the lots of
    // 1 and 3 units.
    EXPECT_EQ(Money(player(), CurrencyType::lingshi), 50);
    EXPECT_EQ(Good(FangShiKind::buy, 0)->GetCount(), 0);
    EXPECT_EQ(Good(FangShiKind::buy, 1)->GetCount(), 2) << "too dear: skipped";
    EXPECT_EQ(Good(FangShiKind::buy, 2)->GetCount(), 0) << "a cheaper later good is still bought";
    EXPECT_EQ(bag().GetItemCount(ItemId::stuff_1, 0), 1 + 3);

    panel().SelectTab(1);
    SetMoney(CurrencyType::lingshi, 1000);
    panel().BuyAll();  // never on the sell board
    EXPECT_EQ(Money(player(), CurrencyType::lingshi), 1000);
}

TEST_F(MarketPanel, SellingNeedsTheAskedUnitsInTheBag) {
    panel().Open();
    panel().SelectTab(1);
    auto good = Good(FangShiKind::sell, 0);
    // The asked item is read from the board instead of being assumed, while count and price are
    // overwritten to give the test known numbers.
    const auto [item, lvl] = good->GetItem();
    good->SetCount(4);
    good->SetAmount(BigNum::FromLong(700));
    SetMoney(CurrencyType::lingshi, 0);
    bag().AddItem(item, lvl, 3);
    panel().Refresh();
    EXPECT_FALSE(Interactable(&CellAt(0)->node(), FangShiListUI::kCellGoods));
    // The bag has 3 of the 4 asked units. No partial sale takes place, so neither the bag nor the
    // money moves.
    ClickAt(0, FangShiListUI::kClickGoods);
    EXPECT_EQ(bag().GetItemCount(item, lvl), 3);
    EXPECT_EQ(Money(player(), CurrencyType::lingshi), 0);

    bag().AddItem(item, lvl, 2);
    panel().Refresh();
    ClickAt(0, FangShiListUI::kClickGoods);
    // 3 + 2 - 4 leaves 1 unit, and the 700 is paid once for the whole lot, not per unit.
    EXPECT_EQ(bag().GetItemCount(item, lvl), 1);
    EXPECT_EQ(Money(player(), CurrencyType::lingshi), 700);
    EXPECT_EQ(good->GetCount(), 0);
}

TEST_F(MarketPanel, APaidRefreshBringsNewGoodsAndAFullCountdown) {
    panel().Open();
    const int64_t cost = board(FangShiKind::buy).GetMarketRow().refreshcost;
    ASSERT_GT(cost, 0);
    // One unit short of the cost, to test the limit from below. The exact cost further down must
    // be enough and leaves 0.
    SetMoney(CurrencyType::xianyu, cost - 1);
    panel().Refresh();
    EXPECT_FALSE(Interactable(FangShiListUI::kRefreshPath));
    panel().RefreshGoods();
    EXPECT_EQ(Money(player(), CurrencyType::xianyu), cost - 1);

    SetMoney(CurrencyType::xianyu, cost);
    // One cheap good and a countdown of 3 differ from what a refresh gives, so the five goods and
    // the full interval can only come from the refresh.
    SetGoods({1});
    board(FangShiKind::buy).SetCountdown(3);
    panel().RefreshGoods();
    EXPECT_EQ(Money(player(), CurrencyType::xianyu), 0);
    EXPECT_EQ(board(FangShiKind::buy).GetCountdown(), board(FangShiKind::buy).GetMarketRow().refreshinterval);
    EXPECT_EQ(board(FangShiKind::buy).GetGoods().size(), 5u);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::RefreshDone));
}

TEST_F(MarketPanel, ClosingSwitchesTheMarketBadgeOff) {
    eng::Node* badge = h.gm().GetPanel(PanelId::mainfunui).node().Find("bottom/fangshi/badge");
    ASSERT_NE(badge, nullptr);
    h.gm().SetBadge(BadgeId::fansghi, true);
    // The badge belongs to another panel and must be lit beforehand, or finding it off after the
    // close would show nothing.
    ASSERT_TRUE(badge->ActiveSelf());
    panel().Open();
    panel().OnCloseClick();
    EXPECT_FALSE(panel().IsOpen());
    EXPECT_FALSE(badge->ActiveSelf());
}

}  // namespace
}  // namespace lingtai
