// The sect shop: goods by office, their prices and limits, buying one unit
// for contribution, rows that cannot be bought, and fresh limits after a
// promotion.
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"
#include "game/battles/ui/SectDaBiUI.h"
#include "game/battles/ui/SectDaDianUI.h"
#include "game/battles/ui/SectWuZiUI.h"
#include "game/items/ItemManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "tests/game/battles/sect_panel_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace lingtai {
namespace {

using W = SectWuZiUI;

// Covers the shop from two sides: the static list of goods for an office, and the panel that sells
// them. This helper builds the list without a panel, and the panel tests use it as their source of
// expected prices, limits and items. A row's id is its index in that list and also the key under
// which purchases are counted on the member. The panel tests set contribution before opening, buy
// by tap or by handler, and then check the bag, the member and the painted row together, since one
// purchase must change all three.
std::vector<SectWuZiItem> Goods(int32_t office) {
    std::vector<SectWuZiItem> goods;
    W::MakeWuZiGoods(office, goods);
    return goods;
}

TEST(SectWuZiGoods, OfficeZeroSellsTheEightAlchemyPillsAtOnePrice) {
    const auto goods = Goods(0);
    ASSERT_EQ(goods.size(), 8u);
    std::vector<ItemId> pills;
    // The recipe list fixes the order of the rows, so pill k must stand in row k.
    ItemManager::GetPillRecipeIds(0, pills);
    for (size_t k = 0; k < goods.size(); ++k) {
        EXPECT_EQ(goods[k].item, pills[k]) << k;
        // Goods carry the office as their level, here 0. The tests for offices 8 and 9 rely on the
        // same rule.
        EXPECT_EQ(goods[k].level, 0) << k;
        EXPECT_EQ(goods[k].price, goods[0].price) << k;
        EXPECT_GE(goods[k].limit, 2) << k;
        EXPECT_EQ(goods[k].limit % 2, 0) << k;
    }
    EXPECT_GE(goods[0].price, 100);
    // Prices are cut down to whole hundreds at this office, with 100 as the least.
    EXPECT_EQ(goods[0].price % 100, 0);
    EXPECT_EQ(goods[6].limit, 4);
    EXPECT_EQ(goods[7].limit, 4);
    // Rows 0 to 4 share the aptitude-pill demand.
    for (size_t k = 1; k <= 4; ++k) EXPECT_EQ(goods[k].limit, goods[0].limit);
}

TEST(SectWuZiGoods, TribulationPillsJoinFromOfficeEight) {
    // Office 7 is the last without tribulation pills, so the step from 8 to 16 goods is pinned on
    // both sides.
    EXPECT_EQ(Goods(7).size(), 8u);
    const auto goods = Goods(8);
    ASSERT_EQ(goods.size(), 16u);
    EXPECT_EQ(goods[6].limit, 108);
    EXPECT_EQ(goods[7].limit, 108);
    std::vector<ItemId> tj;
    ItemManager::GetTjPillIds(8, tj);
    for (size_t k = 8; k < 16; ++k) {
        // The tribulation pills follow the eight alchemy pills, so row 11 holds the pill at index
        // 3 of their own list.
        EXPECT_EQ(goods[k].item, tj[k - 8]) << k;
        EXPECT_EQ(goods[k].level, 8) << k;
        EXPECT_EQ(goods[k].price, 4500000) << k;
        EXPECT_EQ(goods[k].limit, 3) << k;
    }
    // The rounding step grows with the office: the price is a whole multiple of the base price of
    // level 8.
    EXPECT_EQ(goods[0].price % SectManager::GetBasePrice(8), 0);
    for (const SectWuZiItem& g : Goods(9)) EXPECT_EQ(g.level, 9);
}

TEST(SectWuZiGoods, FiguresStayWholeAtTheFarEndOfTheLadder) {
    // Realms far beyond the table: prices saturate instead of wrapping below zero.
    for (int32_t office : {47, 200, 100000}) {
        for (const SectWuZiItem& g : Goods(office)) {
            // A 64-bit product that wrapped could come out negative or zero, which this catches.
            EXPECT_GT(g.price, 0) << office;
            EXPECT_GE(g.limit, 2) << office;
        }
    }
    EXPECT_EQ(W::FloorToStep(1234, 100), 1200);
    // Rounding 99 down to hundreds would give 0 and make the goods free, so the result is never
    // less than one step. A negative value ends at the same floor.
    EXPECT_EQ(W::FloorToStep(99, 100), 100);
    EXPECT_EQ(W::FloorToStep(-5, 100), 100);
}

class SectWuZiPanel : public test::SectPanelTest<SectWuZiUI, PanelId::sect_wuzi> {
protected:
    // The row id is the index in the goods list, so Row(2) shows goods[2].
    eng::Node* Row(int64_t i) { return &Cell(i)->node(); }
    bool CanBuy(int64_t i) { return Interactable(Row(i), W::kCellBuy); }
    std::string Count(int64_t i) { return TextOf(Row(i), W::kCellCount); }
    std::string Price(int64_t i) { return TextOf(Row(i), W::kCellPrice); }
    std::string PriceText(int64_t price) {
        return Label(TextTable::GetText(Txt::SectGongxian), Util::FormatLong(price));
    }
    std::string CountText(int64_t left, int64_t limit) {
        return TextTable::FormatWith(W::kCountFormat, left, limit);
    }
    // A finger's press and release on the child's centre, past the script's checks.
    void Press(eng::Node* root, const std::string& child) {
        eng::Node* n = root->Find(child);
        ASSERT_NE(n, nullptr);
        // The rectangles are read right after, so the layout has to be brought up to date first or
        // the press could land beside the button.
        h.canvas->Layout();
        const eng::RectF r = n->Rect().WorldRect();
        // World rectangles count upwards from the bottom and pointer positions downwards from the
        // top, so y is flipped. On a screen 1000 high, a child at y 200 with height 100 has its
        // centre at 250 and is pressed at 750.
        const eng::Vec2 at{r.x + r.w * 0.5f, static_cast<float>(h.canvas->ScreenHeight()) - (r.y + r.h * 0.5f)};
        h.canvas->PointerDown(at);
        h.canvas->PointerUp(at);
    }
};

TEST_F(SectWuZiPanel, RowsShowNamePriceAndPurchasesLeft) {
    const auto goods = Goods(0);
    // The member owns exactly the price of one unit, which must be enough to leave the button
    // open.
    auto m = SetMember(3, 0, goods[0].price, 0);
    OpenPanel();
    ASSERT_TRUE(panel().IsOpen());
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(TextOf(W::kSummaryPath), SectDaBiUI::GetSummaryText(*m));
    const ItemConfigInfo c = ItemManager::GetItemConfig(goods[0].item, 0);
    EXPECT_EQ(TextOf(Row(0), W::kCellName), c.GetName());
    EXPECT_EQ(TextOf(Row(0), W::kCellDes), c.GetDes());
    EXPECT_EQ(Price(0), PriceText(goods[0].price));
    EXPECT_EQ(Count(0), CountText(goods[0].limit, goods[0].limit));
    EXPECT_TRUE(CanBuy(0));
}

TEST_F(SectWuZiPanel, BuyingOneUnitPaysContributionAndCountsIt) {
    const auto goods = Goods(0);
    const int64_t price = goods[0].price;
    // One and a half prices pay for one unit and leave half a price, so a second purchase must
    // fail for lack of contribution. At a price of 100 that is 150 before and 50 after.
    auto m = SetMember(3, 0, price * 3 / 2, 0);
    OpenPanel();
    // Taken before the tap, because opening the panel may already have played sounds.
    const size_t sounds = Sounds().size();
    ASSERT_EQ(Tap("box/list/Viewport/Content/row_2/" + std::string(W::kCellBuy)), "");
    EXPECT_EQ(Sounds().size(), sounds) << "buying plays no sound";
    EXPECT_EQ(bag().GetItemCount(goods[2].item, 0), 1);
    EXPECT_EQ(m->GetFreeGongxian(), price * 3 / 2 - price);
    EXPECT_EQ(m->GetPurchaseCount(SectGoodsKind::item, 2), 1);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::SectBought, Util::FormatLong(price),
                                              ItemManager::GetItemConfig(goods[2].item, 0).GetName()));
    EXPECT_EQ(Count(2), CountText(goods[2].limit - 1, goods[2].limit));
    EXPECT_EQ(TextOf(W::kSummaryPath), SectDaBiUI::GetSummaryText(*m));

    // What is left no longer pays for any row: prices shown in warning, buttons shut.
    for (int64_t i = 0; i < 4; ++i) {
        // Emphasis falls on the part that blocks the purchase: the price when contribution is
        // short, the count when the limit is used up.
        EXPECT_EQ(Price(i), TextTable::Emphasize(PriceText(price))) << i;
        EXPECT_FALSE(CanBuy(i)) << i;
    }
    // A press on the shut button, and a tap that reaches the handler anyway, buy nothing.
    Press(Row(1), W::kCellBuy);
    // The press above tests the button, this call tests the handler behind it. Both have to
    // refuse.
    ClickRow(1, W::kBuyClick);
    EXPECT_EQ(bag().GetItemCount(goods[1].item, 0), 0);
    EXPECT_EQ(m->GetPurchaseCount(SectGoodsKind::item, 1), 0);
    EXPECT_EQ(m->GetFreeGongxian(), price * 3 / 2 - price);
}

TEST_F(SectWuZiPanel, ARowWhoseLimitIsUsedUpCannotBeBought) {
    const auto goods = Goods(0);
    const int64_t limit = goods[0].limit;
    // Five units more than the limit allows are paid for, so the limit alone can close the row.
    auto m = SetMember(3, 0, goods[0].price * (limit + 5), 0);
    OpenPanel();
    for (int64_t n = 0; n < limit; ++n) ClickRow(0, W::kBuyClick);
    EXPECT_EQ(bag().GetItemCount(goods[0].item, 0), limit);
    EXPECT_EQ(Count(0), TextTable::Emphasize(CountText(0, limit)));
    // The price stays plain, because the remaining contribution would still cover it.
    EXPECT_EQ(Price(0), PriceText(goods[0].price));
    EXPECT_FALSE(CanBuy(0));
    // Limits are kept per row: using up row 0 leaves row 1 open.
    EXPECT_TRUE(CanBuy(1));

    const int64_t free = m->GetFreeGongxian();
    Press(Row(0), W::kCellBuy);
    ClickRow(0, W::kBuyClick);
    EXPECT_EQ(bag().GetItemCount(goods[0].item, 0), limit);
    EXPECT_EQ(m->GetFreeGongxian(), free);

    // Another click type, a row past the goods and a dead player buy nothing either.
    ClickRow(1, 1);
    panel().OnRowClick(*Cell(1), *panel().GetListView()->Rows()[1], W::kBuyClick);
    // The call with the buy click does buy one unit, so a count of 1 shows that the click of type
    // 1 before it bought none.
    EXPECT_EQ(bag().GetItemCount(goods[1].item, 0), 1);
    // An index outside the goods gives an empty entry, above the end as well as below zero, so
    // callers need no range check of their own.
    EXPECT_EQ(panel().GetGoods(16).item, ItemId::NULL_);
    EXPECT_EQ(panel().GetGoods(-1).limit, 0);
    // Four spare units are still paid for and row 2 is untouched, so death is the one reason left
    // to refuse.
    Kill();
    ClickRow(2, W::kBuyClick);
    EXPECT_EQ(bag().GetItemCount(goods[2].item, 0), 0);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::DeadNotice));
}

TEST_F(SectWuZiPanel, APromotionBringsTheNextOfficesGoodsWithFreshLimits) {
    auto m = SetMember(0, 8, 50'000'000, 0);
    ClearTier(*m, 8);
    OpenPanel();
    EXPECT_EQ(panel().Goods().size(), 16u);
    ClickRow(0, W::kBuyClick);
    ClickRow(1, W::kBuyClick);
    EXPECT_EQ(m->GetPurchaseCount(SectGoodsKind::item, 0), 1);
    panel().Close();

    auto& hall = h.gm().GetPanelAs<SectDaDianUI>(PanelId::sect_dadian);
    hall.Open();
    // The result of a won duel is handed to the hall directly, so the promotion happens without a
    // battle.
    hall.OnOfficeBattleEnd({m, 9}, 1, 1);
    hall.Close();
    ASSERT_EQ(m->GetOffice(), 9);

    OpenPanel();
    EXPECT_EQ(panel().Goods().size(), 16u);
    for (const SectWuZiItem& g : panel().Goods()) EXPECT_EQ(g.level, 9);
    // Counts are stored by row number and not by item. Without the wipe on promotion, the unit
    // bought in row 0 at office 8 would be charged against another level's goods.
    EXPECT_EQ(Count(0), CountText(panel().Goods()[0].limit, panel().Goods()[0].limit));
    EXPECT_EQ(m->GetPurchaseCount(SectGoodsKind::item, 1), 0);
}

}  // namespace
}  // namespace lingtai
