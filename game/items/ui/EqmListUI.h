#pragma once
// The list of the player's equipment pieces. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class EqmListUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::eqmlistui; }
    void Init() override;
};

}  // namespace lingtai
