#pragma once
// The speed-up panel. For now it carries the speed table that the game
// clock sizes its batches with; the panel itself is not built yet.
#include "game/shell/TickManager.h"
#include "game/shell/ui/BaseUI.h"

#include <cstdint>

namespace lingtai {

class GameBeiSuUI : public BaseUI {
public:
    static constexpr int32_t kRowCount = TickManager::kSpeedRowCount;

    // The clock's speed table: row min(level, 49), a negative level reads row 0.
    static SpeedRow GetSpeedRow(int32_t level) { return TickManager::GetSpeedRow(level); }

    PanelId GetPanelId() override { return PanelId::gamebeisuui; }
    void Init() override;
    bool RefreshOnTick() override { return false; }
};

}  // namespace lingtai
