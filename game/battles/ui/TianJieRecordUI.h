#pragma once
// The tribulation records. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class TianJieRecordUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::tianjie_record; }
    void Init() override;
};

}  // namespace lingtai
