// The whole game on the headless frame loop: a temporary data folder and a
// time server on the loopback address. Agreement, title, the clock in game,
// saving when sent to the background, the network time.
#include "engine/app/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/Game.h"
#include "game/shell/ui/BaseUI.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/NetClock.h"
#include "game/state/GameData.h"
#include "tests/support/JourneyHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace lingtai {
namespace {

class BootJourney : public test::JourneyTest {
protected:
    bool Open(PanelId id) { return gm().GetPanel(id).IsOpen(); }
    std::string TapAgreement(const std::string& child) {
        return canvas().Tap(std::string(test::kPanels) + "InitBaseSdkUI/" + child);
    }
};

TEST_F(BootJourney, ChineseDeviceAgreesOnceThenSeesTheTitle) {
    Boot(eng::SystemLanguage::ChineseSimplified);
    loop->RunFrames(3);
    ASSERT_TRUE(Open(PanelId::initbasesdkui));
    EXPECT_FALSE(Open(PanelId::mainui));
    EXPECT_EQ(TapAgreement("box/toggle"), "");
    loop->RunFrames(2);
    EXPECT_EQ(TapAgreement("box/agree"), "");
    loop->RunFrames(2);
    EXPECT_FALSE(Open(PanelId::initbasesdkui));
    EXPECT_TRUE(Open(PanelId::mainui));

    // The next start of the app remembers the consent.
    Shutdown();
    Boot(eng::SystemLanguage::ChineseSimplified);
    loop->RunFrames(2);
    EXPECT_FALSE(Open(PanelId::initbasesdkui));
    EXPECT_TRUE(Open(PanelId::mainui));
}

TEST_F(BootJourney, OtherDeviceGoesStraightToTheTitle) {
    Boot(eng::SystemLanguage::Other);
    loop->RunFrames(2);
    EXPECT_FALSE(Open(PanelId::initbasesdkui));
    EXPECT_TRUE(Open(PanelId::mainui));
}

TEST_F(BootJourney, InGameTheCalendarRunsAndTheBackgroundSaves) {
    Boot(eng::SystemLanguage::Other);
    loop->RunFrames(2);
    std::vector<std::string> log;
    auto saves = [&] {
        int n = 0;
        for (const auto& l : log) n += l.find("saving slot") != std::string::npos;
        return n;
    };
    eng::Log::SetCapture(&log);
    loop->Background();
    loop->Foreground();
    EXPECT_EQ(saves(), 0);  // on the title screen nothing is written

    GameData& data = gm().GetGameData();
    auto player = data.peoManager.CreatePeo(false);
    player->SetLvl(0, 1);
    player->SetAge(18);
    player->SetLifespan(100);
    data.StartNewGame();
    data.tickManager.AnchorRealTime();
    gm().EnterGame();
    loop->RunFrames(30);
    EXPECT_EQ(data.GetDay(), 220);
    EXPECT_EQ(data.GetYear(), 0);
    loop->Background();
    EXPECT_EQ(saves(), 1);
    eng::Log::SetCapture(nullptr);
}

TEST_F(BootJourney, NetworkTimeComesFromTheLoopbackServer) {
    Boot(eng::SystemLanguage::Other);
    NetClock* clock = GameManager::GetNetClock();
    ASSERT_NE(clock, nullptr);
    ASSERT_EQ(clock->Endpoints(), std::vector<std::string>{server.Url()});
    // The title screen asks for the time as it opens; its one attempt reaches
    // the loopback server. The answer comes in real time, which headless
    // frames outrun: the wait is on the clock, not a count of frames.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!clock->GotTime() && std::chrono::steady_clock::now() < until) {
        loop->RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(clock->GotTime());
    EXPECT_EQ(FormatDateTime(clock->GetTime()), "2025-01-02 00:30:00");
    EXPECT_EQ(server.Served(), 1);
}

}  // namespace
}  // namespace lingtai
