#pragma once
// The newbie help page: static help text, a version line and a back button.
// The clock's batches stop while it is open.
#include "game/shell/ui/ListPanel.h"

namespace eng {
class Text;
}

namespace lingtai {

class XinShouHelpUI : public ListPanel {
public:
    static constexpr const char* kBackPath = "box/back";
    static constexpr const char* kVersionPath = "box/version";

    void OnBack();
    void RefreshVersion(bool unused);

    // Asking the id also marks the page as pausing the tick.
    PanelId GetPanelId() override {
        SetPausesTick(true);
        return PanelId::xinshouhelpui;
    }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override { return true; }

private:
    eng::Text* versionText = nullptr;
};

}  // namespace lingtai
