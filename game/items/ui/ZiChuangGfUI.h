#pragma once
// The self-created technique. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class ZiChuangGfUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::zichuanggfui; }
    void Init() override;
};

}  // namespace lingtai
