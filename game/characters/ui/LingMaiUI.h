#pragma once
// The spirit veins panel. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class LingMaiUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::lingmaiui; }
    void Init() override;
};

}  // namespace lingtai
