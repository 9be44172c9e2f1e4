// A new player's first breakthrough, headless, with a temporary data folder
// and a time server on the loopback address: agreement, title, creation, time
// running until cultivation and battle experience are full, the breakthrough
// panel opened from the main screen, the attempt, the new realm on the main
// screen, and the slot on disk holding the new level and the success record.
#include "engine/app/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/characters/DuJieTermInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/characters/TuPoRecordData.h"
#include "game/characters/ui/TuPoUI.h"
#include "game/items/ItemManager.h"
#include "game/shell/ui/InputNameUI.h"
#include "game/shell/ui/InputNumUI.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/state/GameData.h"
#include "tests/support/JourneyHarness.h"
#include "tests/support/SeededDraw.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace lingtai {
namespace {

using test::kPanels;

class TupoJourney : public test::JourneyTest {
protected:
    std::string MainScreenDump() {
        std::string lines;
        std::istringstream in(Dump());
        for (std::string l; std::getline(in, l);)
            if (l.rfind(std::string(kPanels) + "MainFunUI/", 0) == 0) lines += l + "\n";
        return lines;
    }
    void StartNewCharacter() { JourneyTest::StartNewCharacter(eng::SystemLanguage::ChineseSimplified); }
    bool ReadyToBreakThrough() {
        std::vector<DuJieTermInfo> list;
        const DuJieTermCounts c = PeoManager::GetDujieTerms(list, *data().GetPlayer());
        return c.requiredMet >= c.required;
    }
};

TEST_F(TupoJourney, FullCultivationBreaksThroughAndTheSlotKeepsIt) {
    ASSERT_NO_FATAL_FAILURE(StartNewCharacter());
    auto player = data().GetPlayer();
    ASSERT_TRUE(player);
    ASSERT_EQ(player->GetLvlPair(), std::make_pair(0, 1));
    const std::string before = PeoManager::GetJingjieInfo(0, 1).name;
    const std::string after = PeoManager::GetJingjieInfo(0, 2).name;
    EXPECT_NE(MainScreenDump().find(before), std::string::npos);

    // Let time run until both tracks are full; the game says so in a message box.
    for (int i = 0; i < 30 * 60 && !ReadyToBreakThrough(); ++i) loop->RunFrames(1);
    ASSERT_TRUE(ReadyToBreakThrough());
    loop->RunFrames(30);
    TipsBoxUI& box = *gm().GetTipsBox();
    if (box.IsOpen()) {
        ASSERT_EQ(canvas().TapText(box.GetButton(0)->Label()->GetText()), "");
    }

    ASSERT_EQ(canvas().Tap(std::string(kPanels) + "MainFunUI/" + MainFunUI::kTupoPath), "");
    auto& panel = gm().GetPanelAs<TuPoUI>(PanelId::tupoui);
    ASSERT_TRUE(panel.IsOpen());
    const std::string tupoPath = std::string(kPanels) + "TuPoUI/" + TuPoUI::kTupoPath;
    ASSERT_TRUE(canvas().Root().Find(tupoPath)->GetComponent<eng::Button>()->Interactable());

    // The shared generator seeded so that the roll (0.98 to beat) succeeds.
    test::SeedNextDraw([](float r) { return r < 0.5f; });
    const int64_t age = player->GetAge();
    ASSERT_EQ(canvas().Tap(tupoPath), "");
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_EQ(player->GetLvlPair(), std::make_pair(0, 2));
    loop->RunFrames(1);
    const std::string screen = MainScreenDump();
    EXPECT_NE(screen.find(after), std::string::npos) << screen;
    EXPECT_EQ(screen.find(before), std::string::npos) << screen;

    // Saved by the attempt itself: the slot holds the new level and the record.
    GameData saved;
    saved.slotIndex = 0;
    ASSERT_EQ(saved.LoadSlot(), 0);
    auto kept = saved.GetPlayer();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetLvlPair(), std::make_pair(0, 2));
    ASSERT_EQ(kept->GetTuPoLog().size(), 1u);
    const TuPoRecordData& rec = *kept->GetTuPoLog()[0];
    EXPECT_EQ(rec.GetKind(), TuPoRecordType::tuposucess);
    EXPECT_EQ(rec.GetBigLvl(), 0);
    EXPECT_EQ(rec.GetSmallLvl(), 2);
    EXPECT_EQ(rec.GetTime(), age);
}

// The three panels in busy states: every text whole. With LINGTAI_SCREENSHOT_DIR
// set, each is also saved there as a picture (scripts/panel_screenshots.sh).
TEST_F(TupoJourney, PanelsShowEveryTextWhole) {
    ASSERT_NO_FATAL_FAILURE(StartNewCharacter());
    PeoInfo& p = *data().GetPlayer();
    ItemManager& bag = data().itemManager;

    // Realm 4, small 10: all six conditions, some met; pills and boost items in the bag.
    p.SetLvl(4, 10);
    p.SetLinggenPoint(ElementType::jin, 12);
    p.SetLinggenPoint(ElementType::shui, 9);
    p.SetLinghuanFill(4, 40);
    p.SetTupoBoost(0, 3);
    p.SetTupoBoost(1, 1);
    p.SetTupoBoost(2, 2);
    bag.AddItem(ItemId::dy_dj, 4, 12);
    bag.AddItem(ItemId::dy_jh, 4, 5);
    bag.AddItem(ItemId::dy_other_xiuwei, 0, 1234);
    bag.AddItem(ItemId::dy_other_wxly, 0, 60);
    {
        std::vector<DuJieTermInfo> list;
        PeoManager::GetDujieTerms(list, p);
        p.GetXiuweiTrack().SetExp(list[0].needv);
    }
    auto& tupo = gm().GetPanelAs<TuPoUI>(PanelId::tupoui);
    tupo.Open();
    tupo.CyclePillStep(0);
    tupo.CyclePillStep(0);
    tupo.CyclePillStep(1);
    tupo.CyclePillStep(1);
    tupo.CyclePillStep(1);
    tupo.CyclePillStep(1);
    tupo.CyclePillStep(1);
    LookWhole(tupo, "TuPoUI");
    tupo.Close();

    p.SetMoney(CurrencyType::xianyu, BigNum::FromLong(123456));
    auto& num = gm().GetPanelAs<InputNumUI>(PanelId::inputnumui);
    num.OpenInputNum(1200, ItemManager::GetItemConfig(ItemId::dy_dj, 4).GetName());
    num.GetNumInput()->SetText("");
    ASSERT_EQ(canvas().Type(std::string(kPanels) + "InputNumUI/box/num", "25"), "");
    ASSERT_EQ(num.GetCount(), 25);
    LookWhole(num, "InputNumUI");
    num.Close();

    auto& rename = gm().GetPanelAs<InputNameUI>(PanelId::inputnameui);
    rename.OpenInputName(200000, "青云九霄剑诀");
    ASSERT_EQ(canvas().Type(std::string(kPanels) + "InputNameUI/box/name", "太虚凌霄剑典"), "");
    LookWhole(rename, "InputNameUI");
}

}  // namespace
}  // namespace lingtai
