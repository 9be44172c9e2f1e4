#pragma once
// The talent panel: aptitudes and talent level. Not built yet: a titled page with a close button.
#include "game/shell/BaseUI.h"

namespace lingtai {

class AddTianfuListUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::addtianfulistui; }
    void Init() override;
};

}  // namespace lingtai
