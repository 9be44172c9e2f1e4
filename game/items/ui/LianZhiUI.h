#pragma once
// The alchemy and forging workshop. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class LianZhiUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::lianzhiui; }
    void Init() override;
};

}  // namespace lingtai
