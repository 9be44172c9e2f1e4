#pragma once
// The battle panel that plays back simulated duels. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class BattleUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::battleui; }
    void Init() override;
};

}  // namespace lingtai
