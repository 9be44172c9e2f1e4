#pragma once
// The idle settings. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class GuaJiSetUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::guajisetui; }
    void Init() override;
};

}  // namespace lingtai
