#pragma once
// The world boss. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class BossUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::bossui; }
    void Init() override;
};

}  // namespace lingtai
