#pragma once
// The tribulation panel. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class TianJieUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::tianjieui; }
    void Init() override;
    bool RefreshOnTick() override { return false; }
};

}  // namespace lingtai
