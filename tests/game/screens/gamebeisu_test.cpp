// The speed-up panel: levels open by realm or by the reincarnation record, a
// locked level refused with its realm, and the extra button.
#include "engine/ui/Toggle.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoManager.h"
#include "game/screens/AchieveManager.h"
#include "game/screens/ui/GameBeiSuUI.h"
#include "game/shell/SoundManager.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <string>

namespace lingtai {
namespace {

// Taps the level toggles of the speed panel and reads the result back from the TickManager. A pick
// has two results that must agree, the clock's level and the toggle that is on; OnLevel reads the
// second. The constructor opens the panel, so tests that then change the realm, the record or the
// stored speed call Refresh before going on. In the cases checked here, a level from 3 up needs
// the realm two below its number: 3 needs 1, 23 needs 21 and 49 needs 47.
class SpeedUp : public test::PanelTest<GameBeiSuUI, PanelId::gamebeisuui> {
protected:
    SpeedUp() { panel().Open(); }
    TickManager& clock() { return h.data().tickManager; }
    eng::Toggle& Toggle(int level) {
        return *panel().node().Find(GameBeiSuUI::TogglePath(level))->GetComponent<eng::Toggle>();
    }
    // Taps the level's toggle as a player does (the list scrolled to it).
    void Pick(int level) { Toggle(level).OnPointerClick({}); }
    std::string LockOf(int level) { return TextOf(GameBeiSuUI::TogglePath(level) + "/lock"); }
    // One text serves two places: the lock line on the row and the notice after a refused tap.
    static std::string Lock(int big) {
        return TextTable::Format(Txt::RealmLock, PeoManager::GetJingjieName(big), TextTable::GetText(Txt::UnlocksSuffix));
    }
    // Gives -1 when no toggle is on. It visits every row even after a hit, so that a second lit
    // toggle is reported as a failure.
    int OnLevel() {
        int on = -1;
        for (int k = 0; k < GameBeiSuUI::kRowCount; ++k)
            if (Toggle(k).IsOn()) {
                EXPECT_EQ(on, -1) << "two toggles on";
                on = k;
            }
        return on;
    }
};

TEST_F(SpeedUp, ANewCharacterMayPickTheFirstThreeLevels) {
    EXPECT_EQ(OnLevel(), 0);
    for (int level : {1, 2}) {
        Pick(level);
        EXPECT_EQ(clock().GetSpeedLevel(), level);
        EXPECT_EQ(OnLevel(), level);
        EXPECT_EQ(LockOf(level), "");
    }
    // A refused pick must leave both the clock and the lit toggle on level 2.
    Pick(3);
    EXPECT_EQ(clock().GetSpeedLevel(), 2);
    EXPECT_EQ(OnLevel(), 2);
    EXPECT_EQ(LastNotice(), Lock(1));
    EXPECT_EQ(LockOf(3), Lock(1));
    EXPECT_EQ(LockOf(49), Lock(47));
    EXPECT_EQ(TextOf(GameBeiSuUI::TogglePath(2) + "/Label"),
              TextTable::Format(Txt::SpeedLabel, 30, TickManager::kTickMultiplier, TextTable::GetText(Txt::SpeedUnit)));
}

TEST_F(SpeedUp, TheReincarnationRecordOpensLevelsBeyondTheRealm) {
    player().SetBigLvl(5);
    // The record is stored as a total level, here made from realm 20 and stage 1. Realm 5 alone
    // would open levels up to 7; the record moves the limit to 22, since 22 - 2 = 20.
    player().SetLunhuiLvl(JingjieInfo::ToTotalLvl(20, 1));
    panel().Refresh();
    Pick(22);
    EXPECT_EQ(clock().GetSpeedLevel(), 22);
    EXPECT_EQ(LockOf(22), "");
    Pick(23);
    EXPECT_EQ(clock().GetSpeedLevel(), 22);
    EXPECT_EQ(LockOf(23), Lock(21));
    // Without the record only the realm counts.
    player().SetLunhuiLvl(0);
    panel().Refresh();
    // Level 8 needs realm 6 and is refused at realm 5, while 22 stays chosen although the record
    // that opened it is gone. Level 7 needs exactly realm 5 and is accepted.
    Pick(8);
    EXPECT_EQ(clock().GetSpeedLevel(), 22);
    Pick(7);
    EXPECT_EQ(clock().GetSpeedLevel(), 7);
}

TEST_F(SpeedUp, PickingTheChosenLevelOnlySoundsAndAStoredLevelAboveTheTableShowsTheLast) {
    // Drops the sounds made so far, so that the last sound can only come from this pick.
    h.audio->ClearCalls();
    Pick(0);
    EXPECT_EQ(clock().GetSpeedLevel(), 0);
    EXPECT_EQ(OnLevel(), 0);
    EXPECT_EQ(LastSound(), SoundManager::ClipPath(SoundId::btn));
    EXPECT_TRUE(Notices().empty());

    // Set on the clock directly, 70 does not pass through a pick. The panel must fall back to its
    // last row, 49, and GetSpeedRow(60) likewise gives the realm 47 of that row.
    clock().SetSpeedLevel(70);
    panel().Refresh();
    EXPECT_EQ(OnLevel(), 49);
    EXPECT_EQ(GameBeiSuUI::GetSpeedRow(60).speed, 2640);
    EXPECT_EQ(GameBeiSuUI::GetSpeedRow(60).requiredBig, 47);
}

TEST_F(SpeedUp, TheExtraButtonCountsTowardTheAdvertAchievement) {
    // Taken first so that the check is on the increase of one and not on a fixed total.
    const int64_t before = h.data().achieveManager.GetProgress(AchieveType::ads);
    EXPECT_TRUE(Interactable(GameBeiSuUI::kExtraPath));
    ASSERT_EQ(Tap(GameBeiSuUI::kExtraPath), "");
    EXPECT_EQ(h.data().achieveManager.GetProgress(AchieveType::ads), before + 1);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::SpeedExtraNotice, TextTable::GetText(Txt::SpeedUp)));
}

TEST_F(SpeedUp, InfoShowsTheRateWithTheTribulationBonus) {
    player().SetLunhuiTianjie(20);
    clock().SetSpeedLevel(1);
    panel().Refresh();
    EXPECT_EQ(TextOf(GameBeiSuUI::kInfoPath),
              TextTable::Format(Txt::SpeedInfo, clock().GetTickSpeed(true).first, 20, TickManager::kTickMultiplier,
                                player().GetTianjieStageTotal(), 20));
    // The expected text above uses the same GetTickSpeed(true), so it would match even if the
    // bonus added nothing; this shows that it raises the speed.
    EXPECT_GT(clock().GetTickSpeed(true).first, clock().GetTickSpeed(false).first);
}

}  // namespace
}  // namespace lingtai
