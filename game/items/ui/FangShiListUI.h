#pragma once
// The market boards. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class FangShiListUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::fangshilistui; }
    void Init() override;
};

}  // namespace lingtai
