/*
 * Lets the player choose what happens during idle time, then saves and quits the game to start it.
 * Option taps go straight to the tick manager, and Refresh repaints the toggles from it.
 * StartGuaJi makes the checks, arms idling and starts the routine BeginGuaJi, which saves, leaves
 * the running game, counts down and quits. The flag countingDown covers that whole stretch: it
 * blocks a second start and holds back the back key.
 */
#include "game/screens/ui/GuaJiSetUI.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/GameManager.h"
#include "game/state/GameData.h"

namespace lingtai {

namespace {
// The option texts by option.
constexpr TxtId<0> kOptionTexts[GuaJiSetUI::kOptionCount] = {Txt::IdleOptionDujie, Txt::IdleOptionMijing,
                                                             Txt::IdleOptionTianjie, Txt::IdleOptionLife,
                                                             Txt::IdleOptionAutobuy};
// In the order of kOptionTexts, so the third and fourth options, Tianjie and Life, are the locked
// ones.
constexpr bool kOptionLocked[GuaJiSetUI::kOptionCount] = {false, false, true, true, false};
}  // namespace

std::pair<int, bool> GuaJiSetUI::GetOptionRow(GuaJiOption option) {
    const auto k = static_cast<size_t>(option);
    // The cast to an unsigned type turns a negative option into a huge number, so this one
    // comparison rejects both ends. An unknown option reads as unlocked with text id 0.
    if (k >= static_cast<size_t>(kOptionCount)) return {0, false};
    return {kOptionTexts[k].Value(), kOptionLocked[k]};
}

std::string GuaJiSetUI::TogglePath(int32_t option) {
    return std::string(kOptionsPath) + "/" + TextTable::FormatWith(kToggleNameFormat, option);
}

void GuaJiSetUI::Init() {
    BindCloseButton(kClosePath);
    BindButton(kStartPath, [this] { StartGuaJi(); });
    capText = Bind<eng::Text>(kCapPath);
    pickedText = Bind<eng::Text>(kPickedPath);
    overlay = Bind(kOverlayPath);
    countdownText = Bind<eng::Text>(kCountdownPath);
    for (int32_t k = 0; k < kOptionCount; ++k) {
        eng::Toggle* t = Bind<eng::Toggle>(TogglePath(k));
        toggles[static_cast<size_t>(k)] = t;
        labels[static_cast<size_t>(k)] = Bind<eng::Text>(t->node(), kToggleLabelChild);
        t->SetIsOnWithoutNotify(false);
        // The bool is dropped; ToggleOption asks the clock which way to switch.
        t->onValueChanged.AddListener([this, k](bool) { ToggleOption(k); });
    }
    Close();
    SetPausesTick(true);
}

void GuaJiSetUI::Open() {
    // Autobuy is switched on at the first opening only, so a player who turns it off does not find
    // it on again when the panel is reopened.
    if (firstOpen) {
        if (auto* gm = GameManager::Instance()) gm->GetGameData().tickManager.AddIdleOption(GuaJiOption::autobuy);
        firstOpen = false;
    }
    countdownText->SetText("");
    overlay->SetActive(false);
    Refresh();
    BaseUI::Open();
}

void GuaJiSetUI::Refresh() {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    TickManager& clock = gm->GetGameData().tickManager;
    const std::array<int64_t, 4> limits = clock.GetOfflineLimits();
    for (int32_t k = 0; k < kOptionCount; ++k) {
        const bool locked = GetOptionRow(static_cast<GuaJiOption>(k)).second;
        // A locked option is drawn as on whatever the clock holds for it.
        const bool on = locked || clock.HasIdleOption(static_cast<GuaJiOption>(k));
        // There are four limits but five options; the last, autobuy, passes -1 and so gets no
        // count and no read past the array.
        SetOptionToggle(k, on, locked, k < 4 ? limits[static_cast<size_t>(k)] : -1);
    }
    const int32_t rate = clock.GetTickSpeed(true).first;
    // The offline cap depends on the current tick rate, so it is worked out anew at each repaint.
    const auto [blocks, seconds] = clock.GetOfflineCap(rate);
    capText->SetText(TextTable::Format(Txt::IdleCap, blocks, Util::FormatDuration(seconds)));
    pickedText->SetText(TextTable::Format(Txt::IdlePicked, Util::PickWeightedText()));
}

void GuaJiSetUI::SetOptionToggle(int32_t option, bool on, bool locked, int64_t count) {
    eng::Toggle* t = toggles[static_cast<size_t>(option)];
    // Set without notification, since the listener would take the repaint for a tap and switch the
    // option over.
    t->SetIsOnWithoutNotify(on || locked);
    std::string label = TextTable::GetText(kOptionTexts[static_cast<size_t>(option)]);
    if (locked) {
        t->SetInteractable(false);
        t->SetIsOnWithoutNotify(true);
        label = TextTable::Format(Txt::IdleLockedLabel, label, TextTable::Emphasize(TextTable::GetText(Txt::TuPoRequired)));
    } else {
        t->SetInteractable(true);
    }
    // Only a negative count is left out; a limit of 0 is still written on the label.
    if (count >= 0) label = TextTable::Format(Txt::IdleCountLabel, label, TextTable::Format(Txt::IdleOptionCount, count));
    labels[static_cast<size_t>(option)]->SetText(label);
}

// During the countdown this answers true without reaching the base panel's handling of the key.
bool GuaJiSetUI::OnBackKey() { return countingDown || ListPanel::OnBackKey(); }

void GuaJiSetUI::ToggleOption(int32_t option) {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    const auto o = static_cast<GuaJiOption>(option);
    // The tap has already flipped the toggle on screen, so even a refused tap needs the repaint.
    if (!gm || GetOptionRow(o).second) {
        Refresh();
        return;
    }
    TickManager& clock = gm->GetGameData().tickManager;
    // The clock's own state decides the direction, so the result stays right even if the toggle
    // was out of step.
    if (clock.HasIdleOption(o))
        clock.RemoveIdleOption(o);
    else
        clock.AddIdleOption(o);
    Refresh();
}

void GuaJiSetUI::StartGuaJi() {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    // The overlay is up during a countdown, but this check is what keeps a second routine from
    // starting.
    if (!gm || countingDown) return;
    auto player = gm->GetGameData().GetPlayer();
    if (!player) return;
    if (player->GetBigLvl() < Util::GetGuaJiMinBigLvl()) {
        ShowNotice(TextTable::Format(Txt::RealmLock, PeoManager::GetJingjieName(Util::GetGuaJiMinBigLvl()),
                                     TextTable::GetText(Txt::UnlocksSuffix)),
                   kNoticeSeconds);
        return;
    }
    // The last of the refusals; all of them come before anything is armed, so none has to undo
    // state.
    if (gm->CheckPlayerDead(true)) return;
    overlay->SetActive(true);
    // Armed before the routine starts, because the routine's first work is the save and the flag
    // must already be set by then.
    gm->GetGameData().tickManager.idleArmed = true;
    countingDown = true;
    StartRoutine(BeginGuaJi());
}

eng::Routine GuaJiSetUI::BeginGuaJi() {
    overlay->SetActive(true);
    if (auto* gm = GameManager::Instance()) {
        GameData& data = gm->GetGameData();
        if (!data.Save()) {
            // Quitting now would lose the play since the last save and the
            // idle time with it: stay in the game and say so.
            eng::LogError("idle: the save before quitting failed; idling not started");
            // Takes back the three things StartGuaJi set, the armed flag, the overlay and
            // countingDown, so the player can go on and try again.
            data.tickManager.idleArmed = false;
            overlay->SetActive(false);
            countingDown = false;
            ShowNotice(TextTable::GetText(Txt::IdleSaveFailed), kNoticeSeconds);
            co_return;
        }
        // From here on nothing more is saved: this save is the idle's start.
        gm->SetInGame(false);
    }
    co_await eng::NextFrame();
    // Zero is included, so the wait is one second longer than the starting number: from 3 it shows
    // 3, 2, 1, 0 and takes about four seconds.
    for (int32_t n = kCountdownFrom; n >= 0; --n) {
        countdownText->SetText(TextTable::Format(Txt::IdleCountdown, n));
        co_await eng::WaitSeconds(1.0);
    }
    eng::LogInfo("idle: armed and saved; quitting");
    // countingDown stays set on this path, so no new start is accepted while the app shuts down.
    Util::QuitApp();
}

}  // namespace lingtai
