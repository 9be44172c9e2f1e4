#pragma once
// The list of the player's techniques. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class GfListUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::gflistui; }
    void Init() override;
};

}  // namespace lingtai
