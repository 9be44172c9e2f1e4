// The advert reward panel: the quotes of both currencies, the daily limit at
// its boundary, the amount fixed at the tap, and the badge condition.
#include "engine/ads/ScriptedRewardedVideoSdk.h"
#include "game/characters/JingjieInfo.h"
#include "game/screens/AchieveManager.h"
#include "game/screens/ui/AdsManager.h"
#include "game/screens/ui/PlayAdsUI.h"
#include "game/shell/Util.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace lingtai {
namespace {

using Step = eng::ScriptedRewardedVideoSdk::PlayStep;

// Fixture for the tests below. It puts a scripted video SDK in place of a real one, so each test
// decides when a video loads, which steps it plays and when it closes.
class AdRewards : public test::PanelTest<PlayAdsUI, PanelId::playadsui> {
protected:
    // The order matters: the scripted SDK is installed before InitAdsSdk runs, the start is then
    // reported as successful, and the panel opens last, with the service already started.
    AdRewards() {
        eng::RewardedVideoSdk::SetMain(sdk);
        ads = AdsManager::Instance();
        // An AdsManager that already exists is reused, otherwise one is attached to the game's
        // root, so ads is never null when InitAdsSdk is called.
        if (!ads) ads = &h.game->Root().AddComponent<AdsManager>();
        ads->InitAdsSdk();
        sdk->ready = true;
        sdk->FinishStart(true, "ok");
        panel().Open();
    }
    // The game goes first, while the SDK is still installed, so nothing in it is torn down against
    // a missing SDK. Clearing the main SDK afterwards keeps this test's script from reaching the
    // next one.
    ~AdRewards() override {
        h.game.reset();
        eng::RewardedVideoSdk::SetMain(nullptr);
    }
    // Taps the row and watches its video to the end; the frame after pays.
    void Watch(int row) {
        auto ad = sdk->DeliverLoad();
        // A failed ASSERT in a helper returns from Watch only; the calling test runs on and fails
        // at its own checks.
        ASSERT_TRUE(ad);
        ASSERT_EQ(Tap("box/row_" + std::to_string(row)), "");
        // rewardValid has to come before close: it is the step that earns the reward, and a video
        // closed without it pays nothing.
        ad->Play({Step::show, Step::rewardValid, Step::close});
        h.Frame();
    }
    std::string Money(CurrencyType c) { return player().GetMoney(c).ToString(); }
    TickManager& clock() { return h.data().tickManager; }

    std::shared_ptr<eng::ScriptedRewardedVideoSdk> sdk = std::make_shared<eng::ScriptedRewardedVideoSdk>();
    AdsManager* ads = nullptr;
};

TEST_F(AdRewards, QuotesFollowTheRealmAndTheGains) {
    // A new player: big level 0, small level 1.
    ASSERT_EQ(player().GetJingjie().biglvl, 0);
    ASSERT_EQ(player().GetJingjie().smalllvl, 1);
    EXPECT_EQ(PlayAdsUI::GetQuote(CurrencyType::xianyu).amount.ToString(), "61");
    const double g = player().CalcResAddRate(false).lingshi_cur_an;
    ASSERT_GT(g, 0);
    ASSERT_EQ(JingjieInfo::GetJingjieRow(0).realmYears, 50);
    // The expected amount is 3 * g * (realmYears / 8000 + 120), cut to a whole number. With 50
    // years the bracket is 120.00625, so g = 1 would give trunc(360.01875) = 360. The literal 50.0
    // matters, since 50 / 8000 in integers is 0.
    EXPECT_EQ(PlayAdsUI::GetQuote(CurrencyType::lingshi).amount.ToString(),
              Util::ToBigNum(std::trunc(g * 3 * (50.0 / 8000 + 120))).ToString());
    // Row 1 carries xianyu and row 0 lingshi; the row numbers in the paths below rely on this.
    EXPECT_EQ(TextOf("box/row_1/amount"),
              Label(TextTable::GetCurrencyName(CurrencyType::xianyu), Util::FormatBigNum(BigNum::FromLong(61))));
}

TEST_F(AdRewards, AWatchedVideoPaysTheQuoteCountsTheDayAndTheAchievement) {
    // Starting from zero makes the balance after the video equal to the reward itself.
    player().SetMoney(CurrencyType::xianyu, BigNum::FromLong(0));
    Watch(1);
    EXPECT_EQ(Money(CurrencyType::xianyu), "61");
    EXPECT_EQ(clock().GetDailyCount(CurrencyType::xianyu), 1);
    EXPECT_EQ(clock().GetDailyCount(CurrencyType::lingshi), 0);
    EXPECT_EQ(h.data().achieveManager.GetProgress(AchieveType::ads), 1);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::AdsRewardNotice, TextTable::GetCurrencyName(CurrencyType::xianyu),
                                              Util::FormatBigNum(BigNum::FromLong(61))));
    EXPECT_NE(TextOf("box/row_1/status").find(TextTable::FormatLongPair(1, PlayAdsUI::kDailyLimit)), std::string::npos);
}

TEST_F(AdRewards, TheAmountPaidIsTheOneQuotedAtTheTap) {
    player().SetMoney(CurrencyType::xianyu, BigNum::FromLong(0));
    auto ad = sdk->DeliverLoad();
    ASSERT_TRUE(ad);
    ASSERT_EQ(Tap("box/row_1"), "");
    // The raise falls between the tap and the reward, so an amount computed at payment time would
    // differ from the 61 expected below.
    player().SetBigLvl(3);  // the quote grows while the video plays
    ad->Play({Step::show, Step::rewardValid, Step::close});
    h.Frame();
    EXPECT_EQ(Money(CurrencyType::xianyu), "61");
}

TEST_F(AdRewards, AVideoClosedEarlyPaysNothingAndDoesNotCount) {
    player().SetMoney(CurrencyType::lingshi, BigNum::FromLong(0));
    auto ad = sdk->DeliverLoad();
    ASSERT_EQ(Tap("box/row_0"), "");
    ad->Play({Step::show, Step::close});
    // Two frames, one more than a watched video needs to pay, so a late payment would show up too.
    h.Frames(2);
    EXPECT_EQ(Money(CurrencyType::lingshi), "0");
    EXPECT_EQ(clock().GetDailyCount(CurrencyType::lingshi), 0);
}

TEST_F(AdRewards, TheDailyLimitAllowsThe180thClaimAndRefusesThe181st) {
    // Starts one short of the limit, so that the single Watch below is the claim that reaches it.
    clock().SetDailyCount(CurrencyType::lingshi, PlayAdsUI::kDailyLimit - 1);
    EXPECT_TRUE(PlayAdsUI::CanWatchAd(CurrencyType::lingshi));
    Watch(0);
    EXPECT_EQ(clock().GetDailyCount(CurrencyType::lingshi), PlayAdsUI::kDailyLimit);
    EXPECT_FALSE(PlayAdsUI::CanWatchAd(CurrencyType::lingshi));
    EXPECT_TRUE(PlayAdsUI::CanWatchAd(CurrencyType::xianyu));  // the two count apart
    EXPECT_NE(TextOf("box/row_0/status").find(TextTable::Emphasize(TextTable::GetText(Txt::AdsDailyLimit))),
              std::string::npos);

    // Both readings are taken after the paid video, so the comparisons below cover the refused tap
    // alone.
    const std::string before = Money(CurrencyType::lingshi);
    const int loads = sdk->loadRequests;
    // An empty result means the tap was accepted. The row can still be pressed at the limit; the
    // refusal comes as a notice.
    ASSERT_EQ(Tap("box/row_0"), "");
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::AdsDailyLimit));
    h.Frames(2);
    EXPECT_EQ(Money(CurrencyType::lingshi), before);
    EXPECT_EQ(sdk->loadRequests, loads);  // no video was asked for
}

TEST_F(AdRewards, WithNoVideoReadyTheServiceSaysSoAndNothingIsPaid) {
    player().SetMoney(CurrencyType::xianyu, BigNum::FromLong(0));
    // No DeliverLoad came before this tap, so there is no loaded video to play although the SDK
    // has started.
    ASSERT_EQ(Tap("box/row_1"), "");
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::AdNoVideo));
    h.Frames(2);
    EXPECT_EQ(Money(CurrencyType::xianyu), "0");
}

}  // namespace
}  // namespace lingtai
