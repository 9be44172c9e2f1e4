/*
 * Lets the player choose the clock's speed level from a set of toggles. A tap goes to
 * SelectSpeedLevel, which checks the realm requirement and hands the level to the tick manager;
 * Refresh then repaints every toggle from what the tick manager reports. The panel stores no
 * choice of its own, so a refused tap is undone simply by repainting.
 */
#include "game/screens/ui/GameBeiSuUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/ui/GameManager.h"
#include "game/state/GameData.h"

#include <algorithm>

namespace lingtai {

// Levels 0 and 1 sit in the free group and the rest in the scrolled one: level 1 gives
// box/free/speed_1, level 2 gives box/list/Viewport/Content/levels/speed_2.
std::string GameBeiSuUI::TogglePath(int32_t level) {
    return std::string(level < 2 ? kFreeGroupPath : kLevelGroupPath) + "/" +
           TextTable::FormatWith(kToggleNameFormat, level);
}

void GameBeiSuUI::Init() {
    BindCloseButton(kClosePath);
    extraButton = BindButton(kExtraPath, [this] { OnExtraClick(); });
    extraCaption = Bind<eng::Text>(extraButton->node(), kButtonLabelChild);
    infoText = Bind<eng::Text>(kInfoPath);
    for (int32_t k = 0; k < kRowCount; ++k) {
        LevelToggle& t = toggles[static_cast<size_t>(k)];
        t.toggle = Bind<eng::Toggle>(TogglePath(k));
        t.label = Bind<eng::Text>(t.toggle->node(), kButtonLabelChild);
        t.lock = Bind<eng::Text>(t.toggle->node(), kLockChild);
        t.toggle->SetIsOnWithoutNotify(false);
        // The new toggle state is ignored, so tapping the level that is already on also counts as
        // choosing it. The level is captured by value because each listener needs its own.
        t.toggle->onValueChanged.AddListener([this, k](bool) { SelectSpeedLevel(k); });
    }
    Close();
}

void GameBeiSuUI::Open() {
    Refresh();
    BaseUI::Open();
}

int32_t GameBeiSuUI::ReachedBigLvl() {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player) return 0;
    // The reincarnation record is a total level, so its big level is split off first to compare
    // like with like. A player at big level 3 with a record of big level 5 counts as 5.
    return std::max(player->GetBigLvl(), PeoManager::SplitTotalLvl(player->GetLunhuiLvl()).first);
}

std::string GameBeiSuUI::RealmLockText(int32_t requiredBig) {
    return TextTable::Format(Txt::RealmLock, PeoManager::GetJingjieName(requiredBig),
                             TextTable::GetText(Txt::UnlocksSuffix));
}

void GameBeiSuUI::Refresh() {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    // Keeps exactly one toggle lit even for a level outside the table: -1 lights the first, 60 the
    // last.
    const int32_t cur = std::clamp(data.tickManager.GetSpeedLevel(), 0, kRowCount - 1);
    const int32_t reached = ReachedBigLvl();
    const int32_t multiplier = data.tickManager.GetTickSpeed(false).second;
    for (int32_t k = 0; k < kRowCount; ++k) SetToggle(k, k == cur, reached, multiplier);
    extraButton->SetInteractable(true);
    extraCaption->SetText(TextTable::Format(Txt::SpeedExtraCaption, TextTable::GetText(Txt::SpeedUp)));
    // The player is optional here; without one the two tianjie figures read 0 and the rest is
    // still shown.
    auto player = data.GetPlayer();
    infoText->SetText(TextTable::Format(Txt::SpeedInfo, data.tickManager.GetTickSpeed(true).first,
                                        GetSpeedRow(cur).speed, data.tickManager.GetTickSpeed(false).second,
                                        player ? player->GetTianjieStageTotal() : 0,
                                        player ? player->GetLunhuiTianjie() : 0));
}

void GameBeiSuUI::SetToggle(int32_t level, bool on, int32_t reachedBig, int32_t multiplier) {
    LevelToggle& t = toggles[static_cast<size_t>(level)];
    // Must not notify: the listener calls SelectSpeedLevel, which refreshes and would come
    // straight back here.
    t.toggle->SetIsOnWithoutNotify(on);
    const SpeedRow row = GetSpeedRow(level);
    t.label->SetText(TextTable::Format(Txt::SpeedLabel, row.speed, multiplier, TextTable::GetText(Txt::SpeedUnit)));
    // A locked level only gets a text and stays tappable, so that a tap can explain the
    // requirement. An empty text clears a lock that has since been met.
    t.lock->SetText(reachedBig < row.requiredBig ? RealmLockText(row.requiredBig) : std::string());
}

void GameBeiSuUI::SelectSpeedLevel(int32_t level) {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    if (!gm) return;
    TickManager& clock = gm->GetGameData().tickManager;
    const SpeedRow row = GetSpeedRow(level);
    // Choosing the current level skips the realm check and the clock, leaving just the repaint.
    if (level != clock.GetSpeedLevel()) {
        if (ReachedBigLvl() < row.requiredBig)
            ShowNotice(RealmLockText(row.requiredBig), kNoticeSeconds);
        else
            clock.SetSpeedLevel(level);
    }
    // The tap flipped the toggle; paint all fifty from the clock again.
    Refresh();
}

// Leaves the speed level alone: a tap shows the notice and adds one step to the ads achievement,
// the latter only when a game manager exists.
void GameBeiSuUI::OnExtraClick() {
    PlaySound(SoundId::btn);
    ShowNotice(TextTable::Format(Txt::SpeedExtraNotice, TextTable::GetText(Txt::SpeedUp)), kNoticeSeconds);
    if (auto* gm = GameManager::Instance()) gm->GetGameData().achieveManager.AddAchieveProgress(AchieveType::ads, 1);
}

}  // namespace lingtai
