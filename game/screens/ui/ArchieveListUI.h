#pragma once
// The achievements. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class ArchieveListUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::archievelistui; }
    void Init() override;
};

}  // namespace lingtai
