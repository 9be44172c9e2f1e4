#pragma once
// The breakthrough panel. Not built yet: a titled page with a close button.
#include "game/shell/BaseUI.h"

namespace lingtai {

class TuPoUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::tupoui; }
    void Init() override;
    bool RefreshOnTick() override { return false; }
};

}  // namespace lingtai
