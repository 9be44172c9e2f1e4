#pragma once
// The rename dialog. Not built yet: a titled page with a close button.
#include "game/shell/BaseUI.h"

namespace lingtai {

class InputNameUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::inputnameui; }
    void Init() override;
};

}  // namespace lingtai
