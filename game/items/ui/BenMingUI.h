#pragma once
// The natal technique panel. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class BenMingUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::benmingui; }
    void Init() override;
};

}  // namespace lingtai
