// A cultivator's possessions on the whole game: buy on the market, see the
// goods in the bag and sell a stack, learn and craft pills and a piece of
// equipment in the workshop, put the piece on through the equipment list,
// devour a spare one into the natal equipment; the saved slot keeps it all.
#include "engine/app/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "game/Game.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/ui/BenmingEqmUI.h"
#include "game/items/BagItemData.h"
#include "game/items/EqmData.h"
#include "game/items/ItemManager.h"
#include "game/items/ui/BagListUI.h"
#include "game/items/ui/EqmListUI.h"
#include "game/items/ui/FangShiListUI.h"
#include "game/items/ui/LianZhiUI.h"
#include "game/shell/LvlExpTrack.h"
#include "game/shell/TextTable.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListView.h"
#include "game/state/GameData.h"
#include "game/items/EqmManager.h"
#include "tests/support/JourneyHarness.h"
#include "tests/support/LookCheck.h"
#include "tests/support/SeededDraw.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lingtai {
namespace {

using test::kPanels;

// Plays market, bag, workshop, equipment and natal equipment as one chain on a single new
// character, then looks at the same five panels filled to a busy state. The helpers only build
// node paths and bring buttons into view; taps go through the harness and results are read back
// from the live game data. In the first test each stage feeds the next: the goods bought are the
// goods sold, and the two weapons forged become the one worn and the one devoured. The alchemy and
// forging stages use one workshop panel in two modes. The second test skips play, writes the state
// directly and opens each panel for LookWhole.
class PossessionsJourney : public test::JourneyTest {
protected:
    static std::string Main(const std::string& child) { return std::string(kPanels) + "MainFunUI/" + child; }
    // An empty child gives the row node itself with no trailing slash: Row("LianZhiUI", "grades",
    // 1, "") ends in "LianZhiUI/grades/Viewport/Content/row_1". The index counts rows as the list
    // orders them, which need not match a grade or an id.
    static std::string Row(const char* panel, const char* list, int i, const std::string& child) {
        return std::string(kPanels) + panel + "/" + list + "/Viewport/Content/row_" + std::to_string(i) +
               (child.empty() ? "" : "/" + child);
    }
    // Taps a main-screen button of the scrolled page, dragging it into view first.
    std::string TapScrolled(const std::string& child) {
        // At most eight drags, so a path that never shows ends in a failed tap and not an endless
        // loop. Dragging goes one way only.
        for (int i = 0; i < 8 && !Shows(Main(child)); ++i) DragUp(300.f);
        std::string err = Tap(Main(child));
        // A button can count as shown and still refuse the tap, so dragging goes on until a tap is
        // accepted or eight more tries are spent.
        for (int i = 0; i < 8 && !err.empty(); ++i) {
            DragUp(300.f);
            err = Tap(Main(child));
        }
        // Empty on success; otherwise the error of the last attempt, which the caller's ASSERT_EQ
        // then prints.
        return err;
    }
};

// Taps are asserted, not just expected, because a stage that did not happen leaves the later ones
// without their goods or weapons.
TEST_F(PossessionsJourney, MarketBagWorkshopEquipmentAndNatalEquipment) {
    ASSERT_NO_FATAL_FAILURE(StartNewCharacter(eng::SystemLanguage::Other));
    auto player = data().GetPlayer();
    ASSERT_TRUE(player);
    player->SetLvl(1, 1);  // forging opens at the second realm
    // 2^40, about 1.1 trillion, so no price on the way decides the outcome. The int64_t is needed
    // because shifting a 32-bit 1 by 40 is undefined.
    player->SetMoney(CurrencyType::lingshi, BigNum::FromLong(int64_t{1} << 40));
    ItemManager& bag = data().itemManager;

    // The market: a good of the buy board, bought whole.
    ASSERT_EQ(Tap(Main("bottom/fangshi")), "");
    auto& market = gm().GetPanelAs<FangShiListUI>(PanelId::fangshilistui);
    ASSERT_TRUE(market.IsOpen());
    // The first good is overwritten in place so that item and count are known whatever the board
    // held. The board must have at least one good, and the panel is already open, hence the
    // Refresh.
    auto good = bag.GetBoard(FangShiKind::buy).MutableGoods().front();
    good->SetKey(ItemManager::GetItemKey(ItemId::stuff_2, 0));
    good->SetCount(6);
    market.Refresh();
    ASSERT_EQ(Tap(Row("FangShiListUI", "list", 0, FangShiListUI::kCellGoods)), "");
    EXPECT_EQ(bag.GetItemCount(ItemId::stuff_2, 0), 6);
    ASSERT_EQ(Tap(std::string(kPanels) + "FangShiListUI/" + FangShiListUI::kBackPath), "");

    // The bag shows the goods; the stack is sold whole.
    ASSERT_EQ(Tap(Main("bottom/bag")), "");
    auto& bagPanel = gm().GetPanelAs<BagListUI>(PanelId::baglistui);
    ASSERT_TRUE(bagPanel.IsOpen());
    // Selling acts on the selection, and nothing has been tapped in the bag yet, so the panel must
    // have picked the goods by itself on opening.
    ASSERT_TRUE(bagPanel.GetSelected());
    EXPECT_EQ(bagPanel.GetSelected()->GetKey(), ItemManager::GetItemKey(ItemId::stuff_2, 0));
    // Taken after the purchase, so the comparison sees only the sale. The exact price is left
    // open.
    const BigNum beforeSale = player->GetMoney(CurrencyType::lingshi);
    ASSERT_EQ(Tap(std::string(kPanels) + "BagListUI/" + BagListUI::kSellPath), "");
    EXPECT_EQ(bag.GetItemCount(ItemId::stuff_2, 0), 0);
    EXPECT_GT(player->GetMoney(CurrencyType::lingshi), beforeSale);
    ASSERT_EQ(Tap(std::string(kPanels) + "BagListUI/" + BagListUI::kBackPath), "");

    // Alchemy: learn the first pill of the second realm and craft it.
    ASSERT_EQ(TapScrolled("scroll/Viewport/Content/gifts/alchemy"), "");
    auto& shop = gm().GetPanelAs<LianZhiUI>(PanelId::lianzhiui);
    ASSERT_TRUE(shop.IsOpen());
    ASSERT_EQ(shop.GetMode(), LianZhiMode::liandan);
    // Grade 1 follows from the big level set above. Ingredients, recipe and finished pill all use
    // this one value.
    const int32_t g = shop.GetSelectedGrade();
    ASSERT_EQ(g, 1);
    const ItemId pill = ItemId::dy_qg;
    // Exactly one craft's worth: v1 is the item, v2 the amount.
    for (const Data_3& in : ItemManager::GetPeiFang(pill, g).inlist) bag.AddItem(static_cast<ItemId>(in.v1), g, in.v2);
    ASSERT_EQ(Tap(Row("LianZhiUI", "list", 0, LianZhiUI::kCellLearn)), "");
    EXPECT_TRUE(bag.HasLearned(pill, g));
    player->GetCounter(TrackType::liandan).SetLvl(2);  // a seasoned alchemist never fails
    ASSERT_EQ(Tap(Row("LianZhiUI", "list", 0, LianZhiUI::kCellCraft)), "");
    EXPECT_EQ(bag.GetItemCount(pill, g), 1);
    ASSERT_EQ(Tap(std::string(kPanels) + "LianZhiUI/" + LianZhiUI::kBackPath), "");

    // Forging: two weapons of the first grade, which a higher rank makes perfect in quality.
    ASSERT_EQ(TapScrolled("scroll/Viewport/Content/eqm/forge"), "");
    ASSERT_TRUE(shop.IsOpen());
    ASSERT_EQ(shop.GetMode(), LianZhiMode::lianqi);
    // Row 1 holds grade 0, as the next check confirms; the grade rows do not start from the
    // lowest.
    ASSERT_EQ(Tap(Row("LianZhiUI", "grades", 1, "")), "");
    ASSERT_EQ(shop.GetSelectedGrade(), 0);
    // One tap raises the batch to two, so the ingredients below are doubled and a single craft tap
    // must yield both weapons.
    ASSERT_EQ(Tap(std::string(kPanels) + "LianZhiUI/" + LianZhiUI::kCraftCountPath), "");
    for (const Data_3& in : ItemManager::GetPeiFang(ItemId::eqm_wuqi, 0).inlist)
        bag.AddItem(static_cast<ItemId>(in.v1), 0, in.v2 * 2);
    // The natal stage devours through the best-quality button, so it depends on the quality this
    // rank gives.
    player->GetCounter(TrackType::lianqi).SetLvl(1);
    ASSERT_EQ(Tap(Row("LianZhiUI", "list", 0, LianZhiUI::kCellLearn)), "");
    ASSERT_EQ(Tap(Row("LianZhiUI", "list", 0, LianZhiUI::kCellCraft)), "");
    std::vector<std::shared_ptr<EqmData>> weapons;
    player->FindOwnedEqm(0, EqmSlot::wuqi, &weapons, false);
    ASSERT_EQ(weapons.size(), 2u);
    ASSERT_EQ(Tap(std::string(kPanels) + "LianZhiUI/" + LianZhiUI::kBackPath), "");

    // The weapon slot's pick: the list hands the tapped piece to the main screen, which puts it on.
    auto& list = gm().GetPanelAs<EqmListUI>(PanelId::eqmlistui);
    list.OpenEqmList(TextTable::Format(Txt::EqmPickTitle, "x"), 0, 1, EqmSlot::wuqi, -1);
    // The handler captures the local player by reference, so it must not run once this test has
    // returned.
    list.onEqmSelEvent = [&](const EqmListUI::EqmList& chosen) {
        player->EquipEqm(static_cast<int32_t>(EqmSlot::wuqi), chosen.front()->GetId());
        return 0;
    };
    loop->RunFrames(1);
    // Read before the tap, which closes the list. Taking the id from row 0 avoids assuming which
    // of the two weapons is sorted first. The cast holds because this list's rows are EqmData.
    const int32_t worn = std::static_pointer_cast<EqmData>(list.GetListView()->Rows().front())->GetId();
    ASSERT_EQ(Tap(Row("EqmListUI", "list", 0, "")), "");
    EXPECT_FALSE(list.IsOpen());
    ASSERT_TRUE(player->GetEquippedEqm(static_cast<int32_t>(EqmSlot::wuqi)));
    EXPECT_EQ(player->GetEquippedEqm(static_cast<int32_t>(EqmSlot::wuqi))->GetId(), worn);

    // The natal equipment devours the spare weapon, of the best quality.
    ASSERT_EQ(TapScrolled("scroll/Viewport/Content/eqm/benmingEqm"), "");
    ASSERT_TRUE(gm().GetPanel(PanelId::benmingeqm).IsOpen());
    // With one weapon worn, just one is spare: experience goes from 0 to 1 and owned pieces from 2
    // to 1. The worn one must survive.
    ASSERT_EQ(Tap(Row("BenmingEqmUI", "list", 0, BenmingEqmUI::kCellBest)), "");
    EXPECT_EQ(player->GetEqmDevourTrack(EqmSlot::wuqi).GetExp(), 1);
    EXPECT_EQ(player->GetOwnedEqmIds().size(), 1u);
    ASSERT_EQ(Tap(std::string(kPanels) + "BenmingEqmUI/" + BenmingEqmUI::kBackPath), "");

    // Leaving the foreground saves; the slot holds all of it.
    canvas().Background();
    loop->RunFrames(1);
    // A separate GameData reads the slot back, so the checks below test what was written and not
    // what is still in memory. The slot index must be set before loading; 0 means success.
    GameData saved;
    saved.slotIndex = 0;
    ASSERT_EQ(saved.LoadSlot(), 0);
    auto kept = saved.GetPlayer();
    ASSERT_TRUE(kept);
    EXPECT_EQ(saved.itemManager.GetItemCount(pill, g), 1);
    EXPECT_EQ(saved.itemManager.GetItemCount(ItemId::stuff_2, 0), 0);
    EXPECT_TRUE(saved.itemManager.HasLearned(pill, g));
    EXPECT_TRUE(saved.itemManager.HasLearned(ItemId::eqm_wuqi, 0));
    ASSERT_TRUE(kept->GetEquippedEqm(static_cast<int32_t>(EqmSlot::wuqi)));
    EXPECT_EQ(kept->GetEquippedEqm(static_cast<int32_t>(EqmSlot::wuqi))->GetId(), worn);
    EXPECT_EQ(kept->GetOwnedEqmIds().size(), 1u);
    EXPECT_EQ(kept->GetEqmDevourTrack(EqmSlot::wuqi).GetExp(), 1);
    EXPECT_GT(kept->GetCounter(TrackType::liandan).GetExp(), 0);
}

// The five panels in busy states: every text whole. With LINGTAI_SCREENSHOT_DIR
// set, each is also saved there as a picture (scripts/panel_screenshots.sh).
TEST_F(PossessionsJourney, PanelsShowEveryTextWhole) {
    ASSERT_NO_FATAL_FAILURE(StartNewCharacter(eng::SystemLanguage::Other));
    PeoInfo& p = *data().GetPlayer();
    ItemManager& bag = data().itemManager;
    EqmManager& eqms = data().eqmManager;
    // Big level 6 sets the grade used for the goods and recipes below; the long amounts that
    // follow strain the width of the money texts.
    p.SetLvl(6, 3);
    p.SetMoney(CurrencyType::lingshi, BigNum::FromLong(987654321));
    p.SetMoney(CurrencyType::xianyu, BigNum::FromLong(12345));
    // Slot, grade and quality cycle together: piece 7 gets slot 1, grade 3, quality 4. Every slot
    // and grade pair occurs twice, and pieces 0, 5, 10, 15 and 20 are perfect. Piece 3 is worn, so
    // the lists also show an equipped one.
    for (int i = 0; i < 24; ++i) {
        auto piece = eqms.CreateEqm(true);
        piece->SetSlot(static_cast<EqmSlot>(i % 3));
        piece->SetGrade(6 - i % 4);
        piece->SetQuality(1 + i % 4);
        piece->SetPerfect(i % 5 == 0);
        p.AddOwnedEqm(piece->GetId());
        if (i == 3) p.EquipEqm(static_cast<int32_t>(piece->GetSlot()), piece->GetId());
    }
    bag.AddItem(ItemId::stuff_eqmqh, 0, 2400);
    for (ItemId item : ItemManager::AllItemIds()) {
        const auto v = static_cast<int32_t>(item);
        // Equipment ids are left out, since pieces were created one by one above. Counts run from
        // 1000 to 1096 and vary with the id: id 100 would get 1003.
        if (v > 0 && v < static_cast<int32_t>(ItemId::eqm_wuqi) && ItemManager::IsKnownItem(v))
            bag.AddItem(item, 6, 1000 + v % 97);
    }

    auto& list = gm().GetPanelAs<EqmListUI>(PanelId::eqmlistui);
    list.OpenEqmList("", 0, 1, EqmSlot::count, -1);
    LookWhole(list, "EqmListUI");
    list.OpenEqmList(TextTable::Format(Txt::BenmingEqmPickTitle, EqmManager::GetGradeSlotText(6, EqmSlot::wuqi)), 1,
                     3, EqmSlot::wuqi, -1);
    // Marks unworn pieces of quality 1 or 2 directly on the row data, without taps.
    for (const auto& r : list.GetListView()->Rows()) {
        auto piece = std::static_pointer_cast<EqmData>(r);
        if (!p.IsEqmEquipped(piece->GetId()) && piece->GetQuality() < 3) piece->SetSelected(true);
    }
    // The marks changed only the data, so the cells on screen must be redrawn before the look.
    list.GetListView()->RefreshVisibleCells();
    LookWhole(list, "EqmListUI_select");
    list.Close();

    auto& bagPanel = gm().GetPanelAs<BagListUI>(PanelId::baglistui);
    bagPanel.Open();
    LookWhole(bagPanel, "BagListUI");
    bagPanel.Close();

    auto& market = gm().GetPanelAs<FangShiListUI>(PanelId::fangshilistui);
    market.Open();
    LookWhole(market, "FangShiListUI");
    market.SelectTab(1);
    LookWhole(market, "FangShiListUI_sell");
    market.Close();

    auto& shop = gm().GetPanelAs<LianZhiUI>(PanelId::lianzhiui);
    // One recipe for each mode is learned before the panel opens, at the grade matching the
    // character's level.
    bag.Learn(ItemId::dy_qg, 6);
    bag.Learn(ItemId::eqm_wuqi, 6);
    shop.OpenLianZhi(LianZhiMode::liandan);
    LookWhole(shop, "LianZhiUI_liandan");
    shop.OpenLianZhi(LianZhiMode::lianqi);
    LookWhole(shop, "LianZhiUI_lianqi");
    shop.Close();

    auto& natal = gm().GetPanelAs<BenmingEqmUI>(PanelId::benmingeqm);
    // Set before opening, so the panel shows a track already under way.
    p.GetEqmDevourTrack(EqmSlot::wuqi).SetExp(2);
    natal.Open();
    LookWhole(natal, "BenmingEqmUI");
    natal.Close();
}

}  // namespace
}  // namespace lingtai
