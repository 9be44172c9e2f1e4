#pragma once
// The sect hall. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class SectDaDianUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::sect_dadian; }
    void Init() override;
};

}  // namespace lingtai
