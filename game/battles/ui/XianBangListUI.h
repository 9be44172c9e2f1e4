#pragma once
// The ranking ladder. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class XianBangListUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::xianbanglistui; }
    void Init() override;
};

}  // namespace lingtai
