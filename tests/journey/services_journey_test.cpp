// The services around the main screen as a player meets them: a reward
// video, a gift code, the number format, a faster speed, the bonus list and
// a help text, an achievement stage, and idling armed until the program
// quits; the next start, two hours later, loads the slot and reports the time
// away. A second road renders every service panel and checks its texts.
#include "engine/app/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/characters/PeoInfo.h"
#include "game/screens/AchieveManager.h"
#include "game/screens/ui/ArchieveListUI.h"
#include "game/screens/ui/BuffListUI.h"
#include "game/screens/ui/GameBeiSuUI.h"
#include "game/screens/ui/GameSetUI.h"
#include "game/screens/ui/GuaJiSetUI.h"
#include "game/screens/ui/HelpUI.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/screens/ui/PlayAdsUI.h"
#include "game/shell/SoundManager.h"
#include "game/shell/Util.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/state/GameData.h"
#include "tests/support/JourneyHarness.h"
#include "tests/support/LookCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace lingtai {
namespace {

using test::kPanels;

class ServicesJourney : public test::JourneyTest {
protected:
    ~ServicesJourney() override { SoundManager::ResetNumberFormatCacheForTests(); }
    void StartNewCharacter() { JourneyTest::StartNewCharacter(eng::SystemLanguage::ChineseSimplified); }
    static std::string P(const std::string& panelChild) { return std::string(kPanels) + panelChild; }
    std::string TextAt(const std::string& path) {
        eng::Node* n = canvas().Root().Find(path);
        auto* t = n ? n->GetComponent<eng::Text>() : nullptr;
        return t ? t->GetText() : "no text at " + path;
    }
    // Taps a button of the main screen's scroll view, scrolling down to it.
    void TapInScroll(const std::string& child) {
        const std::string path = P("MainFunUI/scroll/Viewport/Content/" + child);
        for (int i = 0; i < 12 && Tap(path) != ""; ++i) DragUp(static_cast<float>(canvas().ScreenHeight()) * 0.3f);
    }
    PeoInfo& player() { return *data().GetPlayer(); }
    // Game events may raise a message box while time runs; read it away.
    void DismissTips() {
        for (int i = 0; i < 4 && gm().GetPanel(PanelId::tipsboxui).IsOpen(); ++i)
            ASSERT_EQ(Tap(P(std::string("TipsBoxUI/") + TipsBoxUI::kGridPath + "/0")), "");
    }
};

TEST_F(ServicesJourney, AroundTheMainScreenThenIdleAndComeBack) {
    ASSERT_NO_FATAL_FAILURE(StartNewCharacter());
    loop->RunFrames(30);  // the videos finish loading

    // A reward video from the immortal-jade box.
    const BigNum jade = player().GetMoney(CurrencyType::xianyu);
    ASSERT_EQ(Tap(P("MainFunUI/top/xianyu/ads")), "");
    ASSERT_TRUE(gm().GetPanel(PanelId::playadsui).IsOpen());
    ASSERT_EQ(Tap(P("PlayAdsUI/box/row_1")), "");
    loop->RunFrames(30 * 5);
    EXPECT_EQ(player().GetMoney(CurrencyType::xianyu), jade + BigNum::FromLong(61));
    EXPECT_EQ(data().tickManager.GetDailyCount(CurrencyType::xianyu), 1);
    DismissTips();
    ASSERT_EQ(Tap(P("PlayAdsUI/box/close")), "");

    // A gift code in the settings, then the full-number format.
    player().SetMoney(CurrencyType::lingshi, BigNum::FromLong(123456789012));
    loop->RunFrames(16);
    const std::string shortened = TextAt(P("MainFunUI/top/lingshi/amount"));
    ASSERT_EQ(Tap(P("MainFunUI/bottom/settings")), "");
    ASSERT_EQ(canvas().Type(P(std::string("GameSetUI/") + GameSetUI::kCodePath), "xianyu500k"), "");
    ASSERT_EQ(Tap(P(std::string("GameSetUI/") + GameSetUI::kRedeemPath)), "");
    EXPECT_EQ(player().GetMoney(CurrencyType::xianyu), jade + BigNum::FromLong(500061));
    EXPECT_TRUE(data().IsGiftCodeUsed(6));
    ASSERT_EQ(Tap(P(std::string("GameSetUI/") + GameSetUI::kNoHandlePath)), "");
    EXPECT_EQ(SoundManager::GetNumberFormat(), NumberFormat::nohandle);
    ASSERT_EQ(Tap(P("GameSetUI/box/close")), "");
    loop->RunFrames(2);
    // The main screen repaints its amounts in the chosen format.
    EXPECT_NE(TextAt(P("MainFunUI/top/lingshi/amount")), shortened);
    EXPECT_NE(TextAt(P("MainFunUI/top/lingshi/amount")).find("123456789012"), std::string::npos);
    EXPECT_EQ(shortened.find("123456789012"), std::string::npos);

    // A faster speed: the batch grows; the extra button four times.
    const int32_t slow = data().tickManager.GetTickSpeed(true).first;
    ASSERT_EQ(Tap(P("MainFunUI/calendar/speed")), "");
    ASSERT_EQ(Tap(P("GameBeiSuUI/" + GameBeiSuUI::TogglePath(2))), "");
    EXPECT_EQ(data().tickManager.GetSpeedLevel(), 2);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(Tap(P(std::string("GameBeiSuUI/") + GameBeiSuUI::kExtraPath)), "");
    ASSERT_EQ(Tap(P("GameBeiSuUI/box/close")), "");
    EXPECT_EQ(data().tickManager.GetTickSpeed(true).first, slow * 3);
    const int64_t day = data().GetAbsDay();
    loop->RunFrames(31);
    DismissTips();
    EXPECT_GE(data().GetAbsDay() - day, slow * 3);

    // The bonus list and the battle help.
    TapInScroll("buffList");
    ASSERT_TRUE(gm().GetPanel(PanelId::bufflistui).IsOpen());
    ASSERT_EQ(Tap(P("BuffListUI/box/close")), "");
    TapInScroll("attrHelp");
    ASSERT_TRUE(gm().GetHelpUI().IsOpen());
    EXPECT_EQ(TextAt(P(std::string("HelpUI/") + HelpUI::kTextPath)), MainFunUI::BattleHelpText(player()));
    ASSERT_EQ(Tap(P("HelpUI/box/close")), "");

    // Five views make the first advert stage claimable.
    EXPECT_TRUE(data().achieveManager.FindRecord(AchieveType::ads)->IsClaimable());
    const BigNum beforeClaim = player().GetMoney(CurrencyType::xianyu);
    ASSERT_EQ(Tap(P("MainFunUI/bottom/achieve")), "");
    ASSERT_EQ(Tap(P("ArchieveListUI/box/list/Viewport/Content/row_0/claim")), "");
    EXPECT_EQ(player().GetMoney(CurrencyType::xianyu), beforeClaim + BigNum::FromLong(100));
    EXPECT_EQ(data().achieveManager.FindRecord(AchieveType::ads)->GetClaimed(), 1);
    ASSERT_EQ(Tap(P("ArchieveListUI/box/close")), "");

    // Idle: the realm it needs, then start; the program quits after the countdown.
    player().SetBigLvl(Util::GetGuaJiMinBigLvl());
    ASSERT_EQ(Tap(P("MainFunUI/bottom/guaji")), "");
    ASSERT_TRUE(gm().GetPanel(PanelId::guajisetui).IsOpen());
    ASSERT_EQ(Tap(P(std::string("GuaJiSetUI/") + GuaJiSetUI::kStartPath)), "");
    const int64_t year = data().GetYear();
    int frames = 0;
    while (!loop->Quitting() && frames < 30 * 10) {
        loop->RunFrames(1);
        ++frames;
    }
    EXPECT_TRUE(loop->Quitting());
    EXPECT_GE(frames, 30 * 3);
    Shutdown();
    eng::System::ClearQuit();

    // Two hours later the app starts again and the slot grants the time away.
    test::LoopbackTimeServer later{"Wed, 01 Jan 2025 18:30:00 GMT"};
    timeUrl = later.Url();
    Boot(eng::SystemLanguage::ChineseSimplified);
    WaitForSlots();
    ASSERT_EQ(canvas().Tap(std::string(test::kTitleRows) + "row_0/main"), "");
    loop->RunFrames(3);
    ASSERT_TRUE(gm().IsInGame());
    EXPECT_GT(data().GetYear(), year);
    EXPECT_FALSE(data().tickManager.idleArmed);
    EXPECT_TRUE(data().IsGiftCodeUsed(6));
    EXPECT_TRUE(gm().GetPanel(PanelId::tipsboxui).IsOpen());
    EXPECT_NE(TextAt(P(std::string("TipsBoxUI/") + TipsBoxUI::kBodyPath)).find(
                  TextTable::GetCurrencyName(CurrencyType::lingshi)),
              std::string::npos);
}

// Every service panel in a busy state: every text whole. With
// LINGTAI_SCREENSHOT_DIR set, each is also saved as a picture.
TEST_F(ServicesJourney, PanelsShowEveryTextWhole) {
    ASSERT_NO_FATAL_FAILURE(StartNewCharacter());
    player().SetBigLvl(5);
    player().SetMoney(CurrencyType::lingshi, BigNum::FromLong(123456789));
    data().achieveManager.AddAchieveProgress(AchieveType::ads, 80);
    const struct {
        PanelId id;
        const char* name;
    } panels[] = {
        {PanelId::playadsui, "PlayAdsUI"},     {PanelId::gamesetui, "GameSetUI"},
        {PanelId::gamebeisuui, "GameBeiSuUI"}, {PanelId::bufflistui, "BuffListUI"},
        {PanelId::guajisetui, "GuaJiSetUI"},   {PanelId::archievelistui, "ArchieveListUI"},
    };
    for (const auto& p : panels) {
        SCOPED_TRACE(p.name);
        BaseUI& panel = gm().GetPanel(p.id);
        panel.Open();
        LookWhole(panel, p.name);
        panel.Close();
    }
    TapInScroll("dungeonHelp");
    loop->RunFrames(1);
    ASSERT_TRUE(gm().GetHelpUI().IsOpen());
    LookWhole(gm().GetHelpUI(), "HelpUI", 0);
}

}  // namespace
}  // namespace lingtai
