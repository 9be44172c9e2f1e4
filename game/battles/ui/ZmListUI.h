#pragma once
// The list of sects. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class ZmListUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::zmlistui; }
    void Init() override;
};

}  // namespace lingtai
