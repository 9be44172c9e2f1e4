#pragma once
// The detail of one studied technique. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class GfSetUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::gfsetui; }
    void Init() override;
    bool RefreshOnTick() override { return false; }
};

}  // namespace lingtai
