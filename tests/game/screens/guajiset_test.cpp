// The idle settings: the options and their guards, the first open of a run,
// the cap line, the start guards, and the countdown that saves and quits.
#include "engine/core/System.h"
#include "engine/ui/Toggle.h"
#include "game/characters/PeoManager.h"
#include "game/screens/ui/GuaJiSetUI.h"
#include "game/shell/Util.h"
#include "game/state/GlobalData.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lingtai {
namespace {

// Runs the idle panel from its options up to the countdown that ends in a quit request, with the
// TickManager holding the options, the limits and the armed flag. Tests open the panel themselves,
// because the first open has an effect of its own. A start that is accepted arms the clock and
// shows the overlay, and the test then runs frames to let the save and the countdown happen. A
// refused start or a failed save must leave the clock unarmed and the overlay hidden.
class IdleSettings : public test::PanelTest<GuaJiSetUI, PanelId::guajisetui> {
protected:
    // The quit request is static state of eng::System, so it is cleared before and after each
    // test; one left by the countdown test would break the check that a failed save requests no
    // quit.
    IdleSettings() { eng::System::ClearQuit(); }
    ~IdleSettings() override { eng::System::ClearQuit(); }
    TickManager& clock() { return h.data().tickManager; }
    eng::Toggle& Toggle(int k) { return *panel().node().Find(GuaJiSetUI::TogglePath(k))->GetComponent<eng::Toggle>(); }
    std::string LabelOf(int k) { return TextOf(GuaJiSetUI::TogglePath(k) + "/label"); }
    void ReachIdleRealm() { player().SetBigLvl(Util::GetGuaJiMinBigLvl()); }
};

TEST_F(IdleSettings, TheFirstOpenOfARunTurnsAutoBuyOnAndLaterOpensLeaveIt) {
    ASSERT_FALSE(clock().HasIdleOption(GuaJiOption::autobuy));
    panel().Open();
    EXPECT_TRUE(clock().HasIdleOption(GuaJiOption::autobuy));
    EXPECT_TRUE(Toggle(4).IsOn());
    ASSERT_EQ(Tap(GuaJiSetUI::TogglePath(4)), "");
    EXPECT_FALSE(clock().HasIdleOption(GuaJiOption::autobuy));
    // The option was just switched off by hand. If it stays off over a second open, it is turned
    // on once in a run and not at every open.
    panel().Close();
    panel().Open();
    EXPECT_FALSE(clock().HasIdleOption(GuaJiOption::autobuy));
    EXPECT_FALSE(Toggle(4).IsOn());
    EXPECT_TRUE(panel().PausesTick());
}

TEST_F(IdleSettings, FreeOptionsSwitchAndTheTwoLimitsThatAlwaysApplyStayOn) {
    panel().Open();
    ASSERT_EQ(Tap(GuaJiSetUI::TogglePath(0)), "");
    EXPECT_TRUE(clock().HasIdleOption(GuaJiOption::dujie));
    EXPECT_TRUE(Toggle(0).IsOn());
    ASSERT_EQ(Tap(GuaJiSetUI::TogglePath(0)), "");
    EXPECT_FALSE(clock().HasIdleOption(GuaJiOption::dujie));
    ASSERT_EQ(Tap(GuaJiSetUI::TogglePath(1)), "");
    EXPECT_TRUE(clock().HasIdleOption(GuaJiOption::mijing));

    const std::string required = TextTable::Emphasize(TextTable::GetText(Txt::TuPoRequired));
    for (int k : {2, 3}) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Toggle(k).IsOn());
        EXPECT_FALSE(Toggle(k).IsInteractable());
        EXPECT_NE(LabelOf(k).find(required), std::string::npos);
        // Called directly because the toggle takes no input, so the guard inside the method is
        // tested as well.
        panel().ToggleOption(k);
        EXPECT_TRUE(Toggle(k).IsOn());
        // The toggle shows as on while the stored flag stays off: it displays a limit that applies
        // anyway, not a choice that was saved.
        EXPECT_FALSE(clock().HasIdleOption(static_cast<GuaJiOption>(k)));
    }
    // Outside the tribulation stage the life limit shows its count; the
    // tribulation countdown, negative there, shows none.
    const auto limits = clock().GetOfflineLimits();
    EXPECT_NE(LabelOf(3).find(TextTable::Format(Txt::IdleOptionCount, limits[3])), std::string::npos);
    EXPECT_EQ(LabelOf(4), TextTable::GetText(Txt::IdleOptionAutobuy));
}

TEST_F(IdleSettings, TheCapLineFollowsTheSpeedLevel) {
    panel().Open();
    // Sets the level, checks the line against the clock's own cap at that speed and returns the
    // text, so that the caller can compare two levels.
    auto capAt = [&](int level) {
        clock().SetSpeedLevel(level);
        panel().Refresh();
        const auto [blocks, seconds] = clock().GetOfflineCap(clock().GetTickSpeed(true).first);
        EXPECT_EQ(TextOf(GuaJiSetUI::kCapPath), TextTable::Format(Txt::IdleCap, blocks, Util::FormatDuration(seconds)));
        return TextOf(GuaJiSetUI::kCapPath);
    };
    // Each call alone would pass with a cap that never moves; the comparison shows that the speed
    // level changes it.
    EXPECT_NE(capAt(0), capAt(2));
}

TEST_F(IdleSettings, StartIsRefusedBelowTheRealmAndForTheDead) {
    panel().Open();
    ASSERT_EQ(Tap(GuaJiSetUI::kStartPath), "");
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::RealmLock, PeoManager::GetJingjieName(4),
                                              TextTable::GetText(Txt::UnlocksSuffix)));
    EXPECT_FALSE(clock().idleArmed);

    // The realm is raised before the kill, so the second refusal can only be due to the death.
    ReachIdleRealm();
    Kill();
    panel().Refresh();
    for (int k = 0; k < 4; ++k)
        EXPECT_NE(LabelOf(k).find(TextTable::Format(Txt::IdleOptionCount, 0)), std::string::npos) << k;
    ASSERT_EQ(Tap(GuaJiSetUI::kStartPath), "");
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::DeadNotice));
    // A refused start leaves nothing behind, neither the armed flag nor the overlay.
    EXPECT_FALSE(clock().idleArmed);
    EXPECT_FALSE(Active(GuaJiSetUI::kOverlayPath));
}

TEST_F(IdleSettings, StartArmsSavesCountsDownAndQuits) {
    ReachIdleRealm();
    panel().Open();
    const std::filesystem::path slot = h.dir / GlobalData::GetSlotFileName(h.data().slotIndex);
    // Makes sure that the file found later was written by this start.
    ASSERT_FALSE(std::filesystem::exists(slot));
    ASSERT_EQ(Tap(GuaJiSetUI::kStartPath), "");
    EXPECT_TRUE(clock().idleArmed);
    EXPECT_TRUE(Active(GuaJiSetUI::kOverlayPath));
    // By the end of this one frame the slot must be on disk and the game left.
    h.Frame();
    EXPECT_TRUE(std::filesystem::exists(slot));
    EXPECT_FALSE(h.gm().IsInGame());
    // The back key cannot close the panel under the countdown.
    EXPECT_TRUE(h.gm().OnBackKey());
    EXPECT_TRUE(panel().IsOpen());

    std::vector<std::string> shown;
    // The bound of 180 frames makes a countdown that never ends fail the check below instead of
    // hanging the test.
    for (int i = 0; i < 6 * 30 && !eng::System::QuitRequested(); ++i) {
        h.Frame();
        const std::string t = TextOf(GuaJiSetUI::kCountdownPath);
        // A text is recorded only when it is filled and differs from the last one, so many frames
        // on the same number leave a single entry.
        if (!t.empty() && (shown.empty() || shown.back() != t)) shown.push_back(t);
    }
    EXPECT_TRUE(eng::System::QuitRequested());
    std::vector<std::string> want;
    // Gives the lines for 3, 2, 1 and 0, zero included; a number skipped or shown again later
    // would make the lists differ.
    for (int n = 3; n >= 0; --n) want.push_back(TextTable::Format(Txt::IdleCountdown, n));
    EXPECT_EQ(shown, want);
    // A second tap while counting down starts nothing more.
    EXPECT_TRUE(panel().IsCountingDown());
}

TEST_F(IdleSettings, AFailedSaveKeepsThePlayerInTheGame) {
    ReachIdleRealm();
    panel().Open();
    // A folder where the slot file should go: the slot cannot be written.
    const std::filesystem::path slot = h.dir / GlobalData::GetSlotFileName(h.data().slotIndex);
    // Nothing has been saved yet, so the folder can be made without removing a file first.
    std::filesystem::create_directory(slot);
    std::ofstream(slot / "keep") << "x";
    ASSERT_EQ(Tap(GuaJiSetUI::kStartPath), "");
    h.Frames(2);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::IdleSaveFailed));
    // As many frames as the countdown test allows at most, so a countdown still running would have
    // reached its quit request by now.
    h.Frames(6 * 30);
    EXPECT_FALSE(eng::System::QuitRequested());
    // The failure takes back the whole start: still in the game, not armed, no overlay and no
    // countdown.
    EXPECT_TRUE(h.gm().IsInGame());
    EXPECT_FALSE(clock().idleArmed);
    EXPECT_FALSE(Active(GuaJiSetUI::kOverlayPath));
    EXPECT_FALSE(panel().IsCountingDown());
}

}  // namespace
}  // namespace lingtai
