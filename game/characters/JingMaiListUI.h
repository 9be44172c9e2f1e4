#pragma once
// The meridians panel. Not built yet: a titled page with a close button.
#include "game/shell/BaseUI.h"

namespace lingtai {

class JingMaiListUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::jingmailistui; }
    void Init() override;
};

}  // namespace lingtai
