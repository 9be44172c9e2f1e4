#pragma once
// The settings panel and gift codes. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class GameSetUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::gamesetui; }
    void Init() override;
};

}  // namespace lingtai
