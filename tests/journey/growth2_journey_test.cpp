// Growth panels on the whole game: a new character trains a meridian with
// spirit stones from the main screen's meridians button, and the
// reincarnation button below its realm shows the realm guard instead of
// opening the panel.
#include "engine/app/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "game/Game.h"
#include "game/characters/ui/JingMaiListUI.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/shell/BigNum.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/TextTable.h"
#include "game/state/GameData.h"
#include "tests/support/JourneyHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace lingtai {
namespace {

using test::kPanels;
constexpr const char* kMain = "Game/uiRoot/panels/MainFunUI/";

using Growth2Journey = test::JourneyTest;

TEST_F(Growth2Journey, TrainAMeridianThenMeetTheReincarnationGuard) {
    ASSERT_NO_FATAL_FAILURE(StartNewCharacter(eng::SystemLanguage::Other));
    auto player = gm().GetGameData().GetPlayer();
    ASSERT_TRUE(player);

    // The player lets time run until the spirit stones pay for one training.
    const BigNum price = JingMaiListUI::TrainPrice(CurrencyType::lingshi, 0, gm().GetGameData().peoManager);
    // Notices that come meanwhile (such as the breakthrough being ready) are closed.
    for (int i = 0; i < 60 && player->GetMoney(CurrencyType::lingshi) < price; ++i) {
        loop->RunFrames(30);
        if (gm().GetPanel(PanelId::tipsboxui).IsOpen()) {
            ASSERT_EQ(Tap(std::string(kPanels) + "TipsBoxUI/box/btns/0"), "");
        }
    }
    ASSERT_GE(player->GetMoney(CurrencyType::lingshi), price);

    // Meridians: the first row's training is paid in spirit stones.
    DragUp(static_cast<float>(canvas().ScreenHeight()) * 0.3f);
    ASSERT_EQ(Tap(std::string(kMain) + "scroll/Viewport/Content/gifts/jingmai"), "");
    auto& meridians = gm().GetPanelAs<JingMaiListUI>(PanelId::jingmailistui);
    ASSERT_TRUE(meridians.IsOpen());
    EXPECT_EQ(meridians.GetCurrency(), CurrencyType::lingshi);
    const BigNum before = player->GetMoney(CurrencyType::lingshi);
    ASSERT_GE(before, price);
    ASSERT_EQ(Tap(std::string(kPanels) + "JingMaiListUI/box/list/Viewport/Content/row_0/train"), "");
    const LvlExpTrack& first = player->GetJingMaiTrack(JingMaiType::jm_0);
    EXPECT_EQ(first.GetExp(), 50);
    EXPECT_EQ(player->GetMoney(CurrencyType::lingshi), before - price);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::JingMaiTrainNotice,
                                              JingjieInfo::GetJingMaiName(JingMaiType::jm_0), "50"));
    ASSERT_EQ(Tap(std::string(kPanels) + "JingMaiListUI/box/back"), "");
    EXPECT_FALSE(meridians.IsOpen());

    // Reincarnation below big level 5: the guard names realm 5 and nothing opens.
    ASSERT_LT(player->GetBigLvl(), PeoManager::GetLunhuiStartLvl());
    ASSERT_EQ(Tap(std::string(kMain) + "scroll/Viewport/Content/gifts/lunhui"), "");
    EXPECT_FALSE(gm().GetPanel(PanelId::lunhuiui).IsOpen());
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::UnlocksAtRealm, PeoManager::GetJingjieName(5)));
}

}  // namespace
}  // namespace lingtai
