#pragma once
// The spirit-root panel. Not built yet: a titled page with a close button.
#include "game/shell/BaseUI.h"

namespace lingtai {

class AddLinggenListUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::addlingggenlistui; }
    void Init() override;
};

}  // namespace lingtai
