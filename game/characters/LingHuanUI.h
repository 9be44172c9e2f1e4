#pragma once
// The spirit rings panel. Not built yet: a titled page with a close button.
#include "game/shell/BaseUI.h"

namespace lingtai {

class LingHuanUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::linghuanui; }
    void Init() override;
};

}  // namespace lingtai
