// The sects on the whole game: from the main screen's sect button a seasoned
// character joins a sect, draws salaries at once in the hall, clears the
// first competition tier bout by bout on the battle panel, wins the
// promotion duel, buys a pill in the shop and fights in the new tier; the
// slot saved on leaving the foreground keeps all of it, and leaving the sect
// is kept the same way.
#include "engine/app/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "game/Game.h"
#include "game/battles/SectManager.h"
#include "game/battles/SectMemberData.h"
#include "game/battles/ui/BattleUI.h"
#include "game/battles/ui/SectDaBiUI.h"
#include "game/battles/ui/SectDaDianUI.h"
#include "game/battles/ui/SectWuZiUI.h"
#include "game/battles/ui/ZmListUI.h"
#include "game/characters/PeoInfo.h"
#include "game/items/ItemManager.h"
#include "game/shell/BigNum.h"
#include "game/shell/TextTable.h"
#include "game/shell/ui/GameManager.h"
#include "game/state/GameData.h"
#include "tests/support/JourneyHarness.h"
#include "tests/support/LookCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <functional>
#include <string>
#include <vector>

namespace lingtai {
namespace {

using test::kPanels;

const std::string kList = std::string(kPanels) + "ZmListUI/";
const std::string kHall = std::string(kPanels) + "SectDaDianUI/";
const std::string kArena = std::string(kPanels) + "SectDaBiUI/";
const std::string kShop = std::string(kPanels) + "SectWuZiUI/";
const std::string kBattle = std::string(kPanels) + "BattleUI/";

class SectJourney : public test::JourneyTest {
protected:
    SectMemberData& member() { return *data().sectManager.GetPlayerSect(); }
    // A message box that game time brought up meanwhile is answered.
    void CloseMessages() {
        if (gm().GetPanel(PanelId::tipsboxui).IsOpen()) {
            ASSERT_EQ(Tap(std::string(kPanels) + "TipsBoxUI/box/btns/0"), "");
        }
    }
    // Lets the bout on the battle panel play to its end, then closes it; the
    // duels it won.
    int64_t FightToEnd() {
        auto& battle = gm().GetPanelAs<BattleUI>(PanelId::battleui);
        EXPECT_TRUE(battle.IsOpen());
        for (int i = 0; i < 300 && !Shows(kBattle + BattleUI::kClosePath); ++i) loop->RunFrames(10);
        const int64_t wins = battle.GetWinCount();
        EXPECT_EQ(Tap(kBattle + BattleUI::kClosePath), "");
        EXPECT_FALSE(battle.IsOpen());
        return wins;
    }
    // Instant salaries in the hall until the free contribution reaches `free`.
    void DrawSalariesUntil(int64_t free) {
        for (int i = 0; i < 200 && member().GetFreeGongxian() < free; ++i) {
            ASSERT_EQ(Tap(kHall + SectDaDianUI::kSalaryPath), "");
        }
        ASSERT_GE(member().GetFreeGongxian(), free);
    }
    // The slot as a later start of the game reads it.
    void ExpectSaved(const std::function<void(GameData&)>& check) {
        canvas().Background();
        loop->RunFrames(1);
        GameData saved;
        saved.slotIndex = 0;
        ASSERT_EQ(saved.LoadSlot(), 0);
        check(saved);
    }
};

TEST_F(SectJourney, JoinRiseBuyFightThenLeaveAndTheSlotKeepsEachStep) {
    ASSERT_NO_FATAL_FAILURE(StartNewCharacter(eng::SystemLanguage::Other));
    auto player = data().GetPlayer();
    ASSERT_TRUE(player);
    // A character some realms up, with the jade it has put by.
    player->SetLvl(6, 5);
    player->SetMoney(CurrencyType::xianyu, BigNum::FromLong(3000));
    loop->RunFrames(1);

    // Join the third sect from the main screen's sect button.
    ASSERT_EQ(Tap(std::string(kPanels) + "MainFunUI/bottom/sect"), "");
    ASSERT_TRUE(gm().GetPanel(PanelId::zmlistui).IsOpen());
    EXPECT_FALSE(Shows(kList + ZmListUI::kBuildingsPath));
    ASSERT_EQ(Tap(kList + "box/list/Viewport/Content/row_2/" + ZmListUI::kCellJoin), "");
    ASSERT_TRUE(data().sectManager.GetPlayerSect());
    EXPECT_EQ(member().GetSectId(), 2);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::SectJoined, SectManager::GetSectConfig(2).GetName()));
    EXPECT_TRUE(Shows(kList + ZmListUI::kBuildingsPath));

    // The hall: salaries at once, enough for the promotion and the fees.
    ASSERT_EQ(Tap(kList + ZmListUI::BuildingPath(0)), "");
    ASSERT_TRUE(gm().GetPanel(PanelId::sect_dadian).IsOpen());
    const int64_t feeTotal = 10 * SectDaBiUI::GetDaBiFee(0);
    ASSERT_NO_FATAL_FAILURE(DrawSalariesUntil(SectManager::GetGongxianNeed(1) + feeTotal));
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::SectQuickSalaryDone, "100"));
    // The promotion waits for the competition.
    EXPECT_NE(Tap(kHall + "box/list/Viewport/Content/row_0/" + SectDaDianUI::kCellPromote), "");
    ASSERT_EQ(Tap(kHall + SectDaDianUI::kClosePath), "");

    // The competition: all ten of the first tier, one bout each.
    ASSERT_EQ(Tap(kList + ZmListUI::BuildingPath(1)), "");
    ASSERT_TRUE(gm().GetPanel(PanelId::sect_dabi).IsOpen());
    for (int k = 0; k < 10; ++k) {
        CloseMessages();
        const int64_t before = member().GetFreeGongxian();
        ASSERT_EQ(Tap(kArena + SectDaBiUI::SlotPath(k)), "") << k;
        EXPECT_EQ(member().GetFreeGongxian(), before - SectDaBiUI::GetDaBiFee(0)) << k;
        ASSERT_EQ(FightToEnd(), 1) << "bout " << k;
        EXPECT_TRUE(member().HasWon(0, k)) << k;
        EXPECT_TRUE(Shows(kArena + SectDaBiUI::SlotPath(k) + "/" + SectDaBiUI::kSlotBeaten)) << k;
    }
    EXPECT_TRUE(member().IsTierCleared(0));
    EXPECT_EQ(data().itemManager.GetItemCount(ItemId::dy_other_xiuwei, 0), 10);
    // A beaten opponent is not fought again.
    ASSERT_EQ(Tap(kArena + SectDaBiUI::SlotPath(0)), "");
    EXPECT_FALSE(gm().GetPanel(PanelId::battleui).IsOpen());
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::SectDaBiBeaten, SectDaBiUI::MakeDaBiOpponent(2, 0, 0).GetName()));
    ASSERT_EQ(Tap(kArena + SectDaBiUI::kClosePath), "");

    // The promotion duel on the battle panel.
    ASSERT_EQ(Tap(kList + ZmListUI::BuildingPath(0)), "");
    CloseMessages();
    ASSERT_EQ(Tap(kHall + "box/list/Viewport/Content/row_0/" + SectDaDianUI::kCellPromote), "");
    ASSERT_EQ(FightToEnd(), 1);
    EXPECT_EQ(member().GetOffice(), 1);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::BattleWon));
    EXPECT_TRUE(gm().GetPanel(PanelId::sect_dadian).IsOpen());

    // The shop of office 1: one pill for contribution.
    std::vector<SectWuZiItem> goods;
    SectWuZiUI::MakeWuZiGoods(1, goods);
    ASSERT_NO_FATAL_FAILURE(DrawSalariesUntil(goods[0].price + SectDaBiUI::GetDaBiFee(1)));
    ASSERT_EQ(Tap(kHall + SectDaDianUI::kClosePath), "");
    ASSERT_EQ(Tap(kList + ZmListUI::BuildingPath(2)), "");
    ASSERT_TRUE(gm().GetPanel(PanelId::sect_wuzi).IsOpen());
    const int64_t free = member().GetFreeGongxian();
    ASSERT_EQ(Tap(kShop + "box/list/Viewport/Content/row_0/" + SectWuZiUI::kCellBuy), "");
    EXPECT_EQ(member().GetFreeGongxian(), free - goods[0].price);
    EXPECT_EQ(data().itemManager.GetItemCount(goods[0].item, 1), 1);
    ASSERT_EQ(Tap(kShop + SectWuZiUI::kClosePath), "");

    // A bout of the new tier, against its least advanced opponent.
    int slot = 0;
    for (int k = 1; k < 10; ++k)
        if (SectDaBiUI::MakeDaBiOpponent(2, 1, k).GetSmallLvl() < SectDaBiUI::MakeDaBiOpponent(2, 1, slot).GetSmallLvl())
            slot = k;
    ASSERT_EQ(Tap(kList + ZmListUI::BuildingPath(1)), "");
    CloseMessages();
    ASSERT_EQ(Tap(kArena + SectDaBiUI::SlotPath(slot)), "");
    ASSERT_EQ(FightToEnd(), 1);
    EXPECT_TRUE(member().HasWon(1, slot));
    ASSERT_EQ(Tap(kArena + SectDaBiUI::kClosePath), "");

    const int64_t earned = member().GetEarnedGongxian();
    const int64_t spent = member().GetSpentGongxian();
    ASSERT_NO_FATAL_FAILURE(ExpectSaved([&](GameData& saved) {
        auto m = saved.sectManager.GetPlayerSect();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->GetSectId(), 2);
        EXPECT_EQ(m->GetOffice(), 1);
        EXPECT_GE(m->GetEarnedGongxian(), earned);
        EXPECT_EQ(m->GetSpentGongxian(), spent);
        EXPECT_TRUE(m->IsTierCleared(0));
        EXPECT_TRUE(m->HasWon(1, slot));
        EXPECT_EQ(m->GetPurchaseCount(SectGoodsKind::item, 0), 1);
        EXPECT_EQ(saved.itemManager.GetItemCount(goods[0].item, 1), 1);
    }));

    // Leaving, after the question.
    loop->RunFrames(1);
    CloseMessages();
    ASSERT_EQ(Tap(kList + ZmListUI::kLeavePath), "");
    ASSERT_TRUE(gm().GetPanel(PanelId::tipsboxui).IsOpen());
    ASSERT_EQ(Tap(std::string(kPanels) + "TipsBoxUI/box/btns/0"), "");
    EXPECT_FALSE(data().sectManager.GetPlayerSect());
    EXPECT_FALSE(Shows(kList + ZmListUI::kBuildingsPath));
    ASSERT_EQ(Tap(kList + ZmListUI::kClosePath), "");
    EXPECT_TRUE(gm().GetPanel(PanelId::mainfunui).IsOpen());

    ASSERT_NO_FATAL_FAILURE(ExpectSaved([&](GameData& saved) {
        EXPECT_FALSE(saved.sectManager.GetPlayerSect());
        EXPECT_EQ(saved.sectManager.GetCount(), 1);
        // What the sect gave stays in the bag.
        EXPECT_EQ(saved.itemManager.GetItemCount(goods[0].item, 1), 1);
    }));
}

// The four sect panels in busy states: every text whole. With
// LINGTAI_SCREENSHOT_DIR set, each is also saved there as a picture
// (scripts/panel_screenshots.sh).
TEST_F(SectJourney, PanelsShowEveryTextWhole) {
    ASSERT_NO_FATAL_FAILURE(StartNewCharacter(eng::SystemLanguage::Other));
    auto player = data().GetPlayer();
    player->SetLvl(9, 3);
    player->SetMoney(CurrencyType::xianyu, BigNum::FromLong(123456));
    // An elder of long standing: contribution, bouts won, purchases made.
    data().sectManager.JoinSect(9);
    SectMemberData& m = member();
    m.SetOffice(9);
    m.PaySalary(98);
    m.SpendGongxian(4123400, false);
    m.SetSalaryCountdown(51234);
    for (int k : {0, 3, 4, 8}) m.AddWin(9, k);
    m.AddPurchase(SectGoodsKind::item, 0);
    m.AddPurchase(SectGoodsKind::item, 9);
    ASSERT_TRUE(data().sectManager.GetPlayerSect());

    auto& list = gm().GetPanelAs<ZmListUI>(PanelId::zmlistui);
    list.Open();
    LookWhole(list, "ZmListUI");
    auto& hall = gm().GetPanelAs<SectDaDianUI>(PanelId::sect_dadian);
    hall.Open();
    LookWhole(hall, "SectDaDianUI");
    hall.Close();
    auto& arena = gm().GetPanelAs<SectDaBiUI>(PanelId::sect_dabi);
    arena.Open();
    LookWhole(arena, "SectDaBiUI");
    arena.Close();
    auto& shop = gm().GetPanelAs<SectWuZiUI>(PanelId::sect_wuzi);
    shop.Open();
    LookWhole(shop, "SectWuZiUI");
    // Too little left for any row, one row bought up.
    m.SpendGongxian(m.GetFreeGongxian() - 1000, false);
    for (int n = 0; n < 12; ++n) m.AddPurchase(SectGoodsKind::item, 1);
    shop.Open();
    LookWhole(shop, "SectWuZiUI-short");
}

}  // namespace
}  // namespace lingtai
