#pragma once
// The technique study slots. Not built yet: a titled page with a close button.
#include "game/shell/ui/BaseUI.h"

namespace lingtai {

class StudyGfUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::studygfui; }
    void Init() override;
};

}  // namespace lingtai
