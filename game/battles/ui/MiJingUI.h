#pragma once
// The secret-realm map of one run. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class MiJingUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::mijingui; }
    void Init() override;
};

}  // namespace lingtai
