#pragma once
// Body tempering. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class TianJieCuiTiUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::tianjiecuitiui; }
    void Init() override;
};

}  // namespace lingtai
