// A second game state beside the running game: its rules act on it alone and
// tell only its own screen, while the running game goes on untouched.
#include "engine/ui/Node.h"
#include "game/battles/SectMemberData.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/GameEvent.h"
#include "game/shell/TextTable.h"
#include "game/shell/ui/FloatTips.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RecordingPort.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lingtai {
namespace {

class TwoStates : public ::testing::Test {
protected:
    void SetUp() override {
        live.EnterNewGame();
        other.SetPort(&port);
        auto p = other.peoManager.CreatePeo(false);
        p->SetLvl(0, 1);
        p->SetAge(18);
        p->SetLifespan(19);
        other.StartNewGame();
    }
    size_t LiveNotices() { return live.gm().GetFloatTips()->node().ChildCount(); }

    test::GameHarness live;
    test::RecordingPort port;
    GameData other;
};

TEST_F(TwoStates, ADeathHaltsItsOwnClockAndQueuesItsMessageThere) {
    const int32_t liveQueued = live.data().eventManager.GetCount();
    other.AdvanceTicks(2 * 360);

    ASSERT_TRUE(other.GetPlayer()->IsDead());
    EXPECT_TRUE(other.tickManager.halted);
    ASSERT_EQ(other.eventManager.GetCount(), 1);
    auto* message = dynamic_cast<const TextTipsEvent*>(other.eventManager.Queue()[0].get());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetMessage(), TextTable::GetText(Txt::DeathByAge));
    // Its clock shows the message on its own screen and stays stopped.
    EXPECT_TRUE(other.tickManager.IsTickBlocked());
    EXPECT_EQ(port.messages, std::vector<std::string>{TextTable::GetText(Txt::DeathByAge)});
    EXPECT_TRUE(other.tickManager.IsTickHalted());

    // The running game saw nothing of it and its calendar moves on.
    EXPECT_FALSE(live.data().GetPlayer()->IsDead());
    EXPECT_FALSE(live.data().tickManager.halted);
    EXPECT_FALSE(live.gm().IsTickHalted());
    EXPECT_EQ(live.data().eventManager.GetCount(), liveQueued);
    const int64_t liveDay = live.data().GetAbsDay();
    live.Frames(30);
    EXPECT_GT(live.data().GetAbsDay(), liveDay);
    EXPECT_FALSE(live.gm().GetTipsBox()->IsOpen());
}

TEST_F(TwoStates, NoticesBadgesAndPanelsGoToTheStatesOwnScreen) {
    auto p = other.GetPlayer();
    // A due tribulation stops its clock and asks for the tribulation panel.
    p->SetTianjieCountdown(5);
    other.AdvanceTicks(10);
    EXPECT_TRUE(other.tickManager.halted);
    EXPECT_EQ(port.opened, std::vector<PanelId>{PanelId::tianjieui});
    EXPECT_FALSE(live.gm().GetPanel(PanelId::tianjieui).IsOpen());
    EXPECT_FALSE(live.data().tickManager.halted);

    // A refused payment, a refused sect fee, a claimed reward.
    EXPECT_FALSE(p->SpendMoney(CurrencyType::xianyu, BigNum::FromInt(1), true));
    other.sectManager.JoinSect(0);
    EXPECT_FALSE(other.sectManager.GetPlayerSect()->SpendGongxian(1, true));
    other.achieveManager.SetAchieveProgress(AchieveType::playerlvl, 1000);
    AchieveManager::GrantCurrency(RewardType::xianyu, 40, true, other);
    ASSERT_EQ(port.notices.size(), 3u);
    EXPECT_EQ(port.notices[0], TextTable::Format(Txt::ShortOfNotice, TextTable::GetCurrencyName(CurrencyType::xianyu)));
    EXPECT_EQ(port.notices[1], TextTable::GetText(Txt::SectGongxianShort));
    EXPECT_EQ(p->GetMoney(CurrencyType::xianyu), BigNum::FromInt(40));
    EXPECT_EQ(port.badges, (std::vector<std::pair<BadgeId, bool>>{{BadgeId::archive, true}}));

    // The running game's screen shows none of it.
    EXPECT_EQ(LiveNotices(), 0u);
    EXPECT_FALSE(live.gm().GetMainFun()->node().Find("bottom/achieve/badge")->ActiveSelf());
    EXPECT_EQ(live.data().GetPlayer()->GetMoney(CurrencyType::xianyu), BigNum::FromInt(0));

    // Names follow the language of the state's own screen.
    p->SetSurname("李");
    p->SetGivenName("四");
    EXPECT_EQ(p->GetName(), "李四");
    port.language = LanguageId::en;
    EXPECT_EQ(p->GetName(), "四 李");
}

}  // namespace
}  // namespace lingtai
