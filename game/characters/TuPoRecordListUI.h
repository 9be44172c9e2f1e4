#pragma once
// The log of breakthroughs and ladder places. Not built yet: a titled page with a close button.
#include "game/shell/BaseUI.h"

namespace lingtai {

class TuPoRecordListUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::tuporecordlistui; }
    void Init() override;
};

}  // namespace lingtai
