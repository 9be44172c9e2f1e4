#pragma once
// The sect shop. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class SectWuZiUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::sect_wuzi; }
    void Init() override;
};

}  // namespace lingtai
