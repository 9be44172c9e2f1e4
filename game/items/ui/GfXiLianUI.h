#pragma once
// Rerolling a technique. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class GfXiLianUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::gfxilianui; }
    void Init() override;
};

}  // namespace lingtai
