#pragma once
// The speed-up panel: fifty speed levels, each open once the player's realm,
// or the realm of the inherited reincarnation record, reaches the level's
// requirement. The clock keeps the chosen level and sizes its batches from the
// speed table; the panel only chooses.
#include "game/shell/TickManager.h"
#include "game/shell/ui/ListPanel.h"

#include <array>
#include <cstdint>

namespace eng {
class Button;
class Text;
class Toggle;
}  // namespace eng

namespace lingtai {

class GameBeiSuUI : public ListPanel {
public:
    static constexpr int32_t kRowCount = TickManager::kSpeedRowCount;
    static constexpr const char* kFreeGroupPath = "box/free";
    static constexpr const char* kLevelGroupPath = "box/list/Viewport/Content/levels";
    static constexpr const char* kToggleNameFormat = "speed_{0}";
    static constexpr const char* kLockChild = "lock";
    static constexpr const char* kExtraPath = "box/extra";
    static constexpr const char* kInfoPath = "box/info";

    // The clock's speed table: row min(level, 49), a negative level reads row 0.
    static SpeedRow GetSpeedRow(int32_t level) { return TickManager::GetSpeedRow(level); }
    // The path of a level's toggle under the panel.
    static std::string TogglePath(int32_t level);

    PanelId GetPanelId() override { return PanelId::gamebeisuui; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override {
        Refresh();
        return false;
    }

    void Refresh();
    // Paints level toggle `level`; `reachedBig` and `multiplier` are the same for all fifty.
    void SetToggle(int32_t level, bool on, int32_t reachedBig, int32_t multiplier);
    void SelectSpeedLevel(int32_t level);
    void OnExtraClick();

private:
    struct LevelToggle {
        eng::Toggle* toggle = nullptr;
        eng::Text* label = nullptr;
        eng::Text* lock = nullptr;
    };
    // The better of the player's realm and the reincarnation record's.
    static int32_t ReachedBigLvl();
    static std::string RealmLockText(int32_t requiredBig);

    std::array<LevelToggle, kRowCount> toggles{};
    eng::Button* extraButton = nullptr;
    eng::Text* extraCaption = nullptr;
    eng::Text* infoText = nullptr;
};

}  // namespace lingtai
