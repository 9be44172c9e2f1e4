// The talent panel on the whole game: a new character opens it from the main
// screen's aptitude card, eats an aptitude pill it holds, goes back, and the
// slot saved when the app leaves the foreground keeps the raised aptitude.
#include "engine/app/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "game/Game.h"
#include "game/characters/ui/AddTianfuListUI.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/items/ItemManager.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/TextTable.h"
#include "game/state/GameData.h"
#include "tests/support/JourneyHarness.h"
#include "tests/support/SeededDraw.h"

#include <gtest/gtest.h>

#include <string>

namespace lingtai {
namespace {

using test::kPanels;

using Growth1Journey = test::JourneyTest;

TEST_F(Growth1Journey, ATalentPillRaisesAnAptitudeAndTheSlotKeepsIt) {
    ASSERT_NO_FATAL_FAILURE(StartNewCharacter(eng::SystemLanguage::Other));
    auto player = gm().GetGameData().GetPlayer();
    ASSERT_TRUE(player);

    // The weakest aptitude of the new character is the one to raise.
    AptitudeType k = AptitudeType::qg;
    for (int a = 1; a < 5; ++a) {
        const auto other = static_cast<AptitudeType>(a);
        if (player->GetAptitude(other) < player->GetAptitude(k)) k = other;
    }
    const int32_t before = player->GetAptitude(k);
    ASSERT_LT(before, 40);
    // One pill of the first talent level in the bag, as the market sells it.
    const auto [pill, lvl] = AddTianfuListUI::GetAptitudePill(k, 0);
    ItemManager& bag = gm().GetGameData().itemManager;
    bag.AddItem(pill, lvl, 1);

    ASSERT_EQ(Tap(std::string(kPanels) + "MainFunUI/scroll/Viewport/Content/aptitude"), "");
    auto& panel = gm().GetPanelAs<AddTianfuListUI>(PanelId::addtianfulistui);
    ASSERT_TRUE(panel.IsOpen());

    // Rows further down are scrolled into view first.
    if (static_cast<int>(k) >= 2) DragUp(static_cast<float>(canvas().ScreenHeight()) * 0.3f);
    const std::string row = std::string(kPanels) + "AddTianfuListUI/list/Viewport/Content/row_" +
                            std::to_string(static_cast<int>(k)) + "/";
    // The shared generator seeded so that the pill (95 in 100) takes.
    test::SeedNextDraw([](float r) { return r < 0.5f; });
    ASSERT_EQ(canvas().Tap(row + AddTianfuListUI::kCellPill), "");
    EXPECT_EQ(player->GetAptitude(k), before + 1);
    EXPECT_EQ(bag.GetItemCount(pill, lvl), 0);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::PillGainNotice, TextTable::GetText(Txt::PillTaken),
                                              JingjieInfo::GetAptitudeName(k), 1));
    loop->RunFrames(1);
    // Without pills the row's button waits for more.
    EXPECT_NE(canvas().Tap(row + AddTianfuListUI::kCellPill), "");

    ASSERT_EQ(Tap(std::string(kPanels) + "AddTianfuListUI/" + AddTianfuListUI::kBackPath), "");
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_TRUE(gm().GetPanel(PanelId::mainfunui).IsOpen());

    // Leaving the foreground saves; the slot holds the raised aptitude.
    canvas().Background();
    loop->RunFrames(1);
    GameData saved;
    saved.slotIndex = 0;
    ASSERT_EQ(saved.LoadSlot(), 0);
    auto kept = saved.GetPlayer();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetAptitude(k), before + 1);
    EXPECT_EQ(saved.itemManager.GetItemCount(pill, lvl), 0);
}

}  // namespace
}  // namespace lingtai
