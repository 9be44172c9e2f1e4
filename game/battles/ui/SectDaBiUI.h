#pragma once
// The sect competition. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class SectDaBiUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::sect_dabi; }
    void Init() override;
};

}  // namespace lingtai
