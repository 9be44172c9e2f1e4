#pragma once
// The trial tower. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class ShiJianTaUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::shijianta; }
    void Init() override;
};

}  // namespace lingtai
