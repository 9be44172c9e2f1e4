#pragma once
// The bonus list. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class BuffListUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::bufflistui; }
    void Init() override;
};

}  // namespace lingtai
