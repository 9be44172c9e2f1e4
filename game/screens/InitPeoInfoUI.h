#pragma once
// Character creation. Not built yet: a titled page with a close button.
#include "game/shell/BaseUI.h"

namespace lingtai {

class InitPeoInfoUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::initpeoinfo; }
    void Init() override;
};

}  // namespace lingtai
