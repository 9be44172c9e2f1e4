#pragma once
// The help popup: one text in a box. Not built yet beyond showing the text.
#include "game/shell/ui/BaseUI.h"

#include <string_view>

namespace eng {
class Text;
}

namespace lingtai {

class HelpUI : public BaseUI {
public:
    static constexpr const char* kTextPath = "box/text";

    PanelId GetPanelId() override { return PanelId::helpui; }
    void Init() override;
    bool RefreshOnTick() override { return false; }

    // Opens the popup showing the text.
    void ShowHelp(std::string_view text);

private:
    eng::Text* helpText = nullptr;
};

}  // namespace lingtai
