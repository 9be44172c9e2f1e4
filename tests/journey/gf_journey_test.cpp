// The techniques on the whole game: the list opened from the main screen, a
// technique studied in a slot, shown in its detail, bought a level, renamed
// and rerolled; three fused into a self-created one and one devoured into the
// natal technique; the slot saved when the app leaves the foreground holds
// all of it. A second journey looks at every technique panel in a busy state.
#include "engine/app/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"
#include "game/Game.h"
#include "game/characters/PeoInfo.h"
#include "game/items/GfData.h"
#include "game/items/GfManager.h"
#include "game/items/ItemManager.h"
#include "game/items/ui/BenMingUI.h"
#include "game/items/ui/GfListUI.h"
#include "game/items/ui/GfSetUI.h"
#include "game/items/ui/GfXiLianUI.h"
#include "game/items/ui/StudyGfUI.h"
#include "game/items/ui/ZiChuangGfUI.h"
#include "game/shell/TextTable.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListView.h"
#include "game/shell/ui/InputNameUI.h"
#include "game/state/GameData.h"
#include "tests/support/JourneyHarness.h"
#include "tests/support/LookCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lingtai {
namespace {

using test::kPanels;

class GfJourney : public test::JourneyTest {
protected:
    std::shared_ptr<GfData> Gf(int32_t grade, int32_t quality) {
        auto gf = data().gfManager.CreateGf(grade);
        gf->SetQuality(quality);
        data().GetPlayer()->AddOwnedGf(gf->GetId());
        return gf;
    }
    // A main-screen button further down: the screen is dragged up until the tap goes through.
    std::string TapMain(const char* button) {
        const std::string path = std::string(kPanels) + "MainFunUI/scroll/Viewport/Content/gf/" + button;
        std::string error;
        for (int i = 0; i < 10; ++i) {
            error = Tap(path);
            if (error.empty()) return error;
            DragUp(static_cast<float>(canvas().ScreenHeight()) * 0.3f);
        }
        return error;
    }
    std::string Panel(const char* panel, const std::string& child) { return std::string(kPanels) + panel + "/" + child; }
    std::string ListRow(int k, const char* child = "main") {
        return Panel("GfListUI", "list/Viewport/Content/row_" + std::to_string(k) + "/" + child);
    }
};

TEST_F(GfJourney, StudyEnhanceRenameRerollFuseAndDevourAndTheSlotKeepsIt) {
    ASSERT_NO_FATAL_FAILURE(StartNewCharacter(eng::SystemLanguage::Other));
    auto player = data().GetPlayer();
    ASSERT_TRUE(player);
    // A cultivator of the second realm with every spirit root, jade and a few
    // techniques, as the dungeons and the market leave them.
    player->SetLvl(2, 1);
    for (int e = 0; e < static_cast<int>(ElementType::count); ++e)
        player->SetLinggenPoint(static_cast<ElementType>(e), 5);
    player->SetMoney(CurrencyType::xianyu, BigNum::FromLong(5000));
    auto studied = Gf(1, 3);
    std::vector<std::shared_ptr<GfData>> fodder = {Gf(0, 2), Gf(0, 3), Gf(0, 1), Gf(0, 4)};
    loop->RunFrames(1);

    // The list from the main screen, in browse mode over every grade.
    ASSERT_EQ(TapMain("gfList"), "");
    auto& list = gm().GetPanelAs<GfListUI>(PanelId::gflistui);
    ASSERT_TRUE(list.IsOpen());
    EXPECT_FALSE(list.IsSelectMode());
    EXPECT_EQ(list.GetGradeListView()->Rows().size(), 3u);
    ASSERT_EQ(Tap(Panel("GfListUI", GfListUI::kBackPath)), "");
    EXPECT_FALSE(list.IsOpen());

    // The study slots: the third slot opens at the second realm; the grade-1 technique goes in.
    ASSERT_EQ(TapMain("studyGf"), "");
    auto& study = gm().GetPanelAs<StudyGfUI>(PanelId::studygfui);
    ASSERT_TRUE(study.IsOpen());
    const std::string slot2 = Panel("StudyGfUI", std::string(StudyGfUI::kGridPath) + "/slot_2");
    ASSERT_EQ(Tap(slot2), "");
    ASSERT_TRUE(list.IsOpen());
    ASSERT_EQ(Tap(Panel("GfListUI", "grades/Viewport/Content/row_1")), "");  // grade 1
    ASSERT_EQ(Tap(ListRow(0)), "");
    EXPECT_FALSE(list.IsOpen());
    EXPECT_EQ(player->GetEquippedGf(2), studied);

    // Its detail: a level bought, a new name, a reroll of the attributes.
    ASSERT_EQ(Tap(slot2), "");
    auto& detail = gm().GetPanelAs<GfSetUI>(PanelId::gfsetui);
    ASSERT_TRUE(detail.IsOpen());
    ASSERT_EQ(Tap(Panel("GfSetUI", GfSetUI::kBuyLevelPath)), "");
    EXPECT_EQ(studied->GetProficiency().GetLvl(), 1);
    ASSERT_EQ(Tap(Panel("GfSetUI", GfSetUI::kRenamePath)), "");
    ASSERT_EQ(canvas().Type(Panel("InputNameUI", "box/name"), "Mingyue"), "");
    ASSERT_EQ(Tap(Panel("InputNameUI", "box/sure")), "");
    EXPECT_EQ(studied->GetName(), "Mingyue");
    const int32_t seed = studied->GetSeed();
    ASSERT_EQ(Tap(Panel("GfSetUI", GfSetUI::kXiLianPath)), "");
    ASSERT_EQ(Tap(Panel("GfXiLianUI", GfXiLianUI::kAttrsPath)), "");
    EXPECT_NE(studied->GetSeed(), seed);
    ASSERT_EQ(Tap(Panel("GfXiLianUI", BaseUI::kClosePath)), "");
    EXPECT_TRUE(Shows(Panel("GfSetUI", GfSetUI::kNamePath)));
    ASSERT_EQ(Tap(Panel("GfSetUI", BaseUI::kClosePath)), "");
    ASSERT_EQ(Tap(Panel("StudyGfUI", StudyGfUI::kBackPath)), "");

    // Three grade-0 techniques fused: the first picked becomes self-created.
    ASSERT_EQ(TapMain("zichuangGf"), "");
    ASSERT_TRUE(gm().GetPanel(PanelId::zichuanggfui).IsOpen());
    ASSERT_EQ(Tap(Panel("ZiChuangGfUI", "list/Viewport/Content/row_2/main")), "");  // grade 0
    ASSERT_TRUE(list.IsSelectMode());
    // Rows by quality: 4, 3, 2, 1.
    ASSERT_EQ(Tap(ListRow(0)), "");
    ASSERT_EQ(Tap(ListRow(1)), "");
    ASSERT_EQ(Tap(ListRow(2)), "");
    ASSERT_EQ(Tap(Panel("GfListUI", GfListUI::kConfirmPath)), "");
    EXPECT_TRUE(fodder[3]->IsZiChuang());
    EXPECT_EQ(data().gfManager.Get(fodder[1]->GetId()), nullptr);
    EXPECT_EQ(data().gfManager.Get(fodder[0]->GetId()), nullptr);
    ASSERT_EQ(Tap(Panel("GfListUI", GfListUI::kBackPath)), "");
    ASSERT_EQ(Tap(Panel("ZiChuangGfUI", ZiChuangGfUI::kBackPath)), "");

    // The last one devoured into the natal technique.
    ASSERT_EQ(TapMain("benmingGf"), "");
    ASSERT_TRUE(gm().GetPanel(PanelId::benmingui).IsOpen());
    ASSERT_EQ(Tap(Panel("BenMingUI", std::string(BenMingUI::kDetailPath) + "/" + BenMingUI::kPickPath)), "");
    ASSERT_TRUE(list.IsSelectMode());
    ASSERT_EQ(Tap(ListRow(1)), "");  // below the self-created one
    ASSERT_EQ(Tap(Panel("GfListUI", GfListUI::kConfirmPath)), "");
    EXPECT_FALSE(list.IsOpen());
    EXPECT_EQ(data().gfManager.Get(fodder[2]->GetId()), nullptr);
    EXPECT_EQ(player->GetGfDevourTrack().GetExp(), 1);
    ASSERT_EQ(Tap(Panel("BenMingUI", BenMingUI::kBackPath)), "");

    // Leaving the foreground saves; the slot holds every change.
    canvas().Background();
    loop->RunFrames(1);
    GameData saved;
    saved.slotIndex = 0;
    ASSERT_EQ(saved.LoadSlot(), 0);
    auto kept = saved.GetPlayer();
    ASSERT_TRUE(kept);
    auto inSlot = kept->GetEquippedGf(2);
    ASSERT_TRUE(inSlot);
    EXPECT_EQ(inSlot->GetId(), studied->GetId());
    EXPECT_EQ(inSlot->GetName(), "Mingyue");
    EXPECT_EQ(inSlot->GetSeed(), studied->GetSeed());
    EXPECT_EQ(inSlot->GetProficiency().GetLvl(), 1);
    auto fused = saved.gfManager.Get(fodder[3]->GetId());
    ASSERT_TRUE(fused);
    EXPECT_TRUE(fused->IsZiChuang());
    for (size_t k : {0u, 1u, 2u}) EXPECT_EQ(saved.gfManager.Get(fodder[k]->GetId()), nullptr) << k;
    EXPECT_EQ(kept->GetOwnedGfIds().size(), 2u);
    EXPECT_EQ(kept->GetGfDevourTrack().GetExp(), 1);
    EXPECT_FALSE(kept->GetGfDevourSums().empty());
}

// Every technique panel in a busy state: every text whole. With
// LINGTAI_SCREENSHOT_DIR set, each is also saved there as a picture
// (scripts/panel_screenshots.sh).
TEST_F(GfJourney, PanelsShowEveryTextWhole) {
    ASSERT_NO_FATAL_FAILURE(StartNewCharacter(eng::SystemLanguage::ChineseSimplified));
    PeoInfo& p = *data().GetPlayer();
    p.SetLvl(9, 4);
    for (int e = 0; e < static_cast<int>(ElementType::count); ++e) p.SetLinggenPoint(static_cast<ElementType>(e), 30);
    p.SetMoney(CurrencyType::xianyu, BigNum::FromLong(12345));
    p.SetMoney(CurrencyType::lingshi, BigNum::FromLong(987654321));
    data().itemManager.AddItem(ItemId::stuff_gfqh, 0, 1500);
    std::vector<std::shared_ptr<GfData>> gfs;
    for (int k = 0; k < 14; ++k) {
        auto gf = Gf(9 - k % 3, 1 + k % 4);
        gf->SetPerfect(k % 5 == 0);
        gf->SetZiChuang(k % 4 == 3);
        gfs.push_back(gf);
    }
    gfs[0]->SetCustomName("太虚凌霄剑典");
    p.EquipGf(0, gfs[0]->GetId());
    p.EquipGf(3, gfs[3]->GetId());
    gfs[0]->GetProficiency().SetLvl(6);
    gfs[0]->GetProficiency().SetExp(gfs[0]->GetProficiency().GetLvlNeed().need * 0.4);
    p.GetGfDevourTrack().SetLvl(9);
    p.GetGfDevourTrack().SetExp(3);

    auto& list = gm().GetPanelAs<GfListUI>(PanelId::gflistui);
    list.OpenGfList("", false, 1, -1);
    LookWhole(list, "GfListUI", 2);
    list.OpenGfList(TextTable::GetText(Txt::BenMingPickTitle), true, 3, 9);
    for (int k = 0; k < 3; ++k) ASSERT_EQ(Tap(std::string(kPanels) + "GfListUI/list/Viewport/Content/row_" +
                                                  std::to_string(k) + "/main"), "");
    LookWhole(list, "GfListUI_select", 2);
    list.Close();

    auto& study = gm().GetPanelAs<StudyGfUI>(PanelId::studygfui);
    study.Open();
    LookWhole(study, "StudyGfUI", 2);
    auto& detail = gm().GetPanelAs<GfSetUI>(PanelId::gfsetui);
    detail.OpenFor(gfs[0]);
    LookWhole(detail, "GfSetUI", 2);
    auto& xilian = gm().GetPanelAs<GfXiLianUI>(PanelId::gfxilianui);
    xilian.OpenFor(gfs[0]);
    LookWhole(xilian, "GfXiLianUI", 2);
    xilian.Close();
    detail.Close();
    study.Close();

    auto& zichuang = gm().GetPanel(PanelId::zichuanggfui);
    zichuang.Open();
    LookWhole(zichuang, "ZiChuangGfUI", 2);
    zichuang.Close();
    auto& benming = gm().GetPanel(PanelId::benmingui);
    benming.Open();
    LookWhole(benming, "BenMingUI", 2);
}

}  // namespace
}  // namespace lingtai
