#pragma once
// The bag: the player's item stacks. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class BagListUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::baglistui; }
    void Init() override;
};

}  // namespace lingtai
