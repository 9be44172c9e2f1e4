#pragma once
// The natal equipment panel. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class BenmingEqmUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::benmingeqm; }
    void Init() override;
};

}  // namespace lingtai
