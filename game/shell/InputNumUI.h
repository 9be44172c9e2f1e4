#pragma once
// The quantity dialog for buying. Not built yet: a titled page with a close button.
#include "game/shell/BaseUI.h"

namespace lingtai {

class InputNumUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::inputnumui; }
    void Init() override;
};

}  // namespace lingtai
