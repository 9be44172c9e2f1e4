#pragma once
// The reincarnation panel. Not built yet: a titled page with a close button.
#include "game/shell/BaseUI.h"

namespace lingtai {

class LunHuiUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::lunhuiui; }
    void Init() override;
    bool RefreshOnTick() override { return false; }
};

}  // namespace lingtai
