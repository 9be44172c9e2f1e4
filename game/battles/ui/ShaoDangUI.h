#pragma once
// The dungeon sweep report. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class ShaoDangUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::shaodangui; }
    void Init() override;
};

}  // namespace lingtai
