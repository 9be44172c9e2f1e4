// A cultivator of the tribulation stage, headless, with a temporary data
// folder and a time server on the loopback address: time runs until the
// tribulation is due, its panel opens by itself and time stands still; a pill
// is taken, the stage is fought and won on the battle panel, the countdown
// restarts and time runs again. Body tempering buys a step; the tower, the
// world boss, the ranking ladder and the spirit veins are each fought once
// from the main screen; the slot read back holds all of it.
#include "engine/app/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/battles/ui/BattleUI.h"
#include "game/battles/ui/BossUI.h"
#include "game/battles/ui/ShiJianTaUI.h"
#include "game/battles/ui/TianJieCuiTiUI.h"
#include "game/battles/ui/TianJieRecordUI.h"
#include "game/battles/ui/TianJieUI.h"
#include "game/battles/ui/XianBangListUI.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/ui/LingMaiUI.h"
#include "game/items/ItemManager.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/state/GameData.h"
#include "tests/support/Champion.h"
#include "tests/support/JourneyHarness.h"
#include "tests/support/LookCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace lingtai {
namespace {

using test::kPanels;

class ChallengesJourney : public test::JourneyTest {
protected:
    static std::string P(const char* panel, const std::string& child) { return std::string(kPanels) + panel + "/" + child; }
    BattleUI& battle() { return gm().GetPanelAs<BattleUI>(PanelId::battleui); }
    // Plays the fight out as a player watches it and closes the battle panel.
    void WatchAndCloseBattle() {
        ASSERT_TRUE(battle().IsOpen());
        const std::string close = P("BattleUI", BattleUI::kClosePath);
        for (int i = 0; i < 30 * 600 && !Shows(close); ++i) loop->RunFrames(1);
        ASSERT_TRUE(Shows(close));
        ASSERT_EQ(Tap(close), "");
        EXPECT_FALSE(battle().IsOpen());
    }
    void ConfirmBox() {
        TipsBoxUI& box = *gm().GetTipsBox();
        ASSERT_TRUE(box.IsOpen());
        ASSERT_EQ(canvas().TapText(box.GetButton(0)->Label()->GetText()), "");
        loop->RunFrames(1);
        EXPECT_FALSE(box.IsOpen());
    }
    std::string Main(const std::string& child) { return P("MainFunUI", child); }
};

TEST_F(ChallengesJourney, TribulationThenEveryChallengeOnceAndTheSlotKeepsIt) {
    ASSERT_NO_FATAL_FAILURE(StartNewCharacter(eng::SystemLanguage::ChineseSimplified));
    auto player = data().GetPlayer();
    ASSERT_TRUE(player);
    player->SetLvl(8, 1);
    test::MakeChampion(*player);
    // The first body part (hit points) is still untempered, for the tempering below.
    player->GetCuiTiTrack(CuiTiType::tj_0).SetLvl(0);
    player->GetCuiTiTrack(CuiTiType::tj_0).SetExp(0);
    player->SetTianjieCountdown(3);
    player->SetMoney(CurrencyType::lingshi, BigNum::FromLong(1'000'000'000'000'000LL));
    data().itemManager.AddItem(ItemId::dy_tj_hp, 8, 1);

    // Time runs until the tribulation is due; its panel opens by itself.
    auto& tianjie = gm().GetPanelAs<TianJieUI>(PanelId::tianjieui);
    for (int i = 0; i < 30 * 60 && !tianjie.IsOpen(); ++i) loop->RunFrames(1);
    ASSERT_TRUE(tianjie.IsOpen());
    EXPECT_TRUE(gm().IsTickHalted());
    const int64_t day = data().GetAbsDay();
    loop->RunFrames(90);
    EXPECT_EQ(data().GetAbsDay(), day) << "time stays halted while the tribulation is due";

    ASSERT_EQ(Tap(P("TianJieUI", "box/items/item_0")), "");
    EXPECT_EQ(player->GetTianjieItemUses(0), 1);
    ASSERT_EQ(Tap(P("TianJieUI", TianJieUI::kChallengePath)), "");
    ASSERT_NO_FATAL_FAILURE(WatchAndCloseBattle());
    EXPECT_FALSE(player->IsDead());
    EXPECT_EQ(player->GetTianjieStage(), 1);
    EXPECT_EQ(player->GetTianjieCountdown(), player->GetTianjiePeriod());
    EXPECT_EQ(player->GetTianjieItemUses(0), 0);
    ASSERT_NO_FATAL_FAILURE(ConfirmBox());  // the first stage's reward and gift
    const int64_t stones = data().itemManager.GetItemCount(ItemId::stuff_tjct, 0);
    EXPECT_EQ(stones, 80 + 1440);
    ASSERT_EQ(Tap(P("TianJieUI", TianJieUI::kBackPath)), "");

    // The player starts time again on the main screen.
    ASSERT_EQ(Tap(Main(MainFunUI::kPausePath)), "");
    loop->RunFrames(90);
    EXPECT_GT(data().GetAbsDay(), day);
    EXPECT_LT(player->GetTianjieCountdown(), player->GetTianjiePeriod());

    // Body tempering: one step of the first part.
    const std::string cuitiButton = Main("scroll/Viewport/Content/gifts/cuiti");
    for (int i = 0; i < 8 && Tap(cuitiButton) != ""; ++i) DragUp(300);
    ASSERT_TRUE(gm().GetPanel(PanelId::tianjiecuitiui).IsOpen());
    ASSERT_EQ(Tap(P("TianJieCuiTiUI", "box/list/Viewport/Content/row_0/up")), "");
    EXPECT_EQ(player->GetCuiTiTrack(CuiTiType::tj_0).GetExp(), 1);
    EXPECT_EQ(data().itemManager.GetItemCount(ItemId::stuff_tjct, 0), stones - 1);
    ASSERT_EQ(Tap(P("TianJieCuiTiUI", TianJieCuiTiUI::kBackPath)), "");

    // The trial tower's first floor.
    ASSERT_EQ(Tap(Main("bottom/shijianta")), "");
    ASSERT_TRUE(gm().GetPanel(PanelId::shijianta).IsOpen());
    ASSERT_EQ(Tap(P("ShiJianTaUI", "box/list/Viewport/Content/row_0")), "");
    ASSERT_NO_FATAL_FAILURE(WatchAndCloseBattle());
    EXPECT_EQ(player->GetShiJianTaFloor(), 1);
    ASSERT_NO_FATAL_FAILURE(ConfirmBox());
    ASSERT_EQ(Tap(P("ShiJianTaUI", ShiJianTaUI::kBackPath)), "");

    // One fight with the world boss.
    ASSERT_EQ(Tap(Main("bottom/boss")), "");
    ASSERT_TRUE(gm().GetPanel(PanelId::bossui).IsOpen());
    const BigNum jade = player->GetMoney(CurrencyType::xianyu);
    ASSERT_EQ(Tap(P("BossUI", BossUI::kFightPath)), "");
    ASSERT_NO_FATAL_FAILURE(WatchAndCloseBattle());
    EXPECT_EQ(data().GetBossCount(), 1);
    ASSERT_NO_FATAL_FAILURE(ConfirmBox());
    EXPECT_GT(player->GetMoney(CurrencyType::xianyu), jade);
    ASSERT_EQ(Tap(P("BossUI", BossUI::kBackPath)), "");

    // The ladder of the player's realm: its rank 10.
    ASSERT_EQ(Tap(Main("bottom/xianbang")), "");
    ASSERT_TRUE(gm().GetPanel(PanelId::xianbanglistui).IsOpen());
    ASSERT_EQ(Tap(P("XianBangListUI", "box/opponents/Viewport/Content/row_0")), "");
    ASSERT_NO_FATAL_FAILURE(WatchAndCloseBattle());
    EXPECT_EQ(player->GetXianbangBest(8), 0);
    ASSERT_EQ(Tap(P("XianBangListUI", XianBangListUI::kBackPath)), "");

    // The first spirit vein.
    ASSERT_EQ(Tap(Main("bottom/lingmai")), "");
    ASSERT_TRUE(gm().GetPanel(PanelId::lingmaiui).IsOpen());
    ASSERT_EQ(Tap(P("LingMaiUI", "box/list/Viewport/Content/row_0/challenge")), "");
    ASSERT_NO_FATAL_FAILURE(WatchAndCloseBattle());
    EXPECT_EQ(player->GetLingMaiCount(), 1);
    ASSERT_EQ(Tap(P("LingMaiUI", LingMaiUI::kBackPath)), "");

    // Leaving the app saves; the slot read back holds every result.
    loop->Background();
    GameData saved;
    saved.slotIndex = 0;
    ASSERT_EQ(saved.LoadSlot(), 0);
    auto kept = saved.GetPlayer();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetTianjieStage(), 1);
    EXPECT_EQ(kept->GetTianjieStageOf(8), 1);
    EXPECT_EQ(kept->GetCuiTiTrack(CuiTiType::tj_0).GetExp(), 1);
    EXPECT_EQ(kept->GetShiJianTaFloor(), 1);
    EXPECT_EQ(saved.GetBossCount(), 1);
    EXPECT_EQ(kept->GetXianbangBest(8), 0);
    EXPECT_EQ(kept->GetLingMaiCount(), 1);
    EXPECT_EQ(saved.itemManager.GetItemCount(ItemId::stuff_tjct, 0), stones - 1);
}

// The panels in busy states: every text whole. With LINGTAI_SCREENSHOT_DIR
// set, each is also saved there as a picture (scripts/panel_screenshots.sh).
TEST_F(ChallengesJourney, PanelsShowEveryTextWhole) {
    ASSERT_NO_FATAL_FAILURE(StartNewCharacter(eng::SystemLanguage::ChineseSimplified));
    PeoInfo& p = *data().GetPlayer();
    ItemManager& bag = data().itemManager;
    p.SetLvl(10, 3);
    p.SetLunhuiLvl(60);
    p.SetMoney(CurrencyType::lingshi, BigNum::FromLong(987'654'321'000LL));
    p.SetMoney(CurrencyType::xianyu, BigNum::FromLong(123'456));
    p.SetTianjieCountdown(456);
    for (int i = 0; i < 12; ++i) p.AddTianjieStage();
    p.RecordTianjieStage();
    bag.AddItem(ItemId::dy_tj_hp, 10, 2);
    bag.AddItem(ItemId::dy_tj_sudu, 10, 1);
    bag.AddItem(ItemId::stuff_tjct, 0, 777);
    p.UseTianjieItem(3);
    bag.TakeItem(ItemId::dy_tj_sudu, 10, 1);

    auto& tianjie = gm().GetPanelAs<TianJieUI>(PanelId::tianjieui);
    tianjie.Open();
    LookWhole(tianjie, "TianJieUI");
    tianjie.Close();

    auto& records = gm().GetPanelAs<TianJieRecordUI>(PanelId::tianjie_record);
    records.Open();
    LookWhole(records, "TianJieRecordUI");
    records.Close();

    for (int k = 0; k < 8; ++k) {
        LvlExpTrack& t = p.GetCuiTiTrack(static_cast<CuiTiType>(k));
        t.SetLvl(3);
        t.SetExp(k % 3 == 0 ? t.GetLvlNeed().need : k);
    }
    auto& cuiti = gm().GetPanelAs<TianJieCuiTiUI>(PanelId::tianjiecuitiui);
    cuiti.Open();
    LookWhole(cuiti, "TianJieCuiTiUI");
    cuiti.Close();

    for (int i = 0; i < 205; ++i) p.PassShiJianTaFloor(p.GetShiJianTaFloor() + 1);
    auto& tower = gm().GetPanelAs<ShiJianTaUI>(PanelId::shijianta);
    tower.Open();
    LookWhole(tower, "ShiJianTaUI");
    tower.Close();

    for (int i = 0; i < 7; ++i) data().AddBossCount();
    auto& boss = gm().GetPanelAs<BossUI>(PanelId::bossui);
    boss.Open();
    LookWhole(boss, "BossUI");
    boss.Close();

    for (int pos = 0; pos < 3; ++pos) p.SetXianbangBest(10, pos);
    p.SetXianbangBest(9, 9);
    p.SetXianbangBonus(9, 2);
    p.SetXianbangBonus(10, 5);
    auto& ladder = gm().GetPanelAs<XianBangListUI>(PanelId::xianbanglistui);
    ladder.Open();
    LookWhole(ladder, "XianBangListUI");
    ladder.Close();

    for (int i = 0; i < 57; ++i) p.PassLingMai(p.GetLingMaiCount() + 1);
    auto& veins = gm().GetPanelAs<LingMaiUI>(PanelId::lingmaiui);
    veins.Open();
    LookWhole(veins, "LingMaiUI");
    veins.Close();
}

}  // namespace
}  // namespace lingtai
