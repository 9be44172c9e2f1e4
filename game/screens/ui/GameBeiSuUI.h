#pragma once
// The speed-up panel. For now it carries the speed table that the game
// clock sizes its batches with; the panel itself is not built yet.
#include "game/shell/ui/BaseUI.h"

#include <cstdint>

namespace lingtai {

struct SpeedRow {
    int32_t speed;        // ticks per second
    int32_t requiredBig;  // big level needed to choose the row
};

class GameBeiSuUI : public BaseUI {
public:
    static constexpr int32_t kRowCount = 50;

    // Row min(level, 49) of the speed table (a negative level reads row 0).
    static SpeedRow GetSpeedRow(int32_t level);

    PanelId GetPanelId() override { return PanelId::gamebeisuui; }
    void Init() override;
    bool RefreshOnTick() override { return false; }
};

}  // namespace lingtai
