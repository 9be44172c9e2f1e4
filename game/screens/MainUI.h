#pragma once
// The title screen: loading, network time and the save slots. Not built yet: a titled page with a close button.
#include "game/shell/BaseUI.h"

namespace lingtai {

class MainUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::mainui; }
    void Init() override;
};

}  // namespace lingtai
