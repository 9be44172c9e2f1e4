#pragma once
// The idle settings: which limits end an offline idle (two of them always
// apply), the longest time that will be granted, and the start button that
// arms idling, saves, counts down and quits. The time away is granted when the
// slot is next loaded. While the panel is open no game time passes.
#include "engine/core/Routine.h"
#include "game/shell/TickManager.h"
#include "game/shell/ui/ListPanel.h"

#include <array>
#include <cstdint>
#include <utility>

namespace eng {
class Text;
class Toggle;
}  // namespace eng

namespace lingtai {

class GuaJiSetUI : public ListPanel {
public:
    static constexpr const char* kOptionsPath = "box/options";
    static constexpr const char* kToggleNameFormat = "opt_{0}";
    static constexpr const char* kToggleLabelChild = "label";
    static constexpr const char* kStartPath = "box/start";
    static constexpr const char* kCapPath = "box/cap";
    static constexpr const char* kPickedPath = "box/picked";
    static constexpr const char* kOverlayPath = "overlay";
    static constexpr const char* kCountdownPath = "overlay/box/countdown";
    static constexpr int32_t kOptionCount = 5;
    static constexpr int32_t kCountdownFrom = 3;

    // (text id, locked) of an option; a locked option is always on.
    static std::pair<int, bool> GetOptionRow(GuaJiOption option);
    static std::string TogglePath(int32_t option);

    PanelId GetPanelId() override { return PanelId::guajisetui; }
    void Init() override;
    void Open() override;
    // The refresh walk stops here: nothing below moves while idling is set up.
    bool RefreshOnTick() override { return true; }

    void Refresh();
    // Paints an option's toggle and label; count < 0 shows no count.
    void SetOptionToggle(int32_t option, bool on, bool locked, int64_t count);
    void ToggleOption(int32_t option);
    void StartGuaJi();

    // Once the countdown runs there is no way back: the key does nothing.
    bool OnBackKey() override;
    bool IsCountingDown() const { return countingDown; }

private:
    eng::Routine BeginGuaJi();

    // The first open of a run turns automatic buying back on.
    bool firstOpen = true;
    bool countingDown = false;
    std::array<eng::Toggle*, kOptionCount> toggles{};
    std::array<eng::Text*, kOptionCount> labels{};
    eng::Text* capText = nullptr;
    eng::Text* pickedText = nullptr;
    eng::Node* overlay = nullptr;
    eng::Text* countdownText = nullptr;
};

}  // namespace lingtai
