#pragma once
// The advert reward panel. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class PlayAdsUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::playadsui; }
    void Init() override;
    bool RefreshOnTick() override { return false; }
};

}  // namespace lingtai
