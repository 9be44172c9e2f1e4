#pragma once
// The message box: title, version line, body and up to eight buttons. While
// it is open the tick batches stop.
#include "game/shell/ui/ListPanel.h"
#include "game/shell/TipsBoxInfo.h"

#include <array>
#include <string>

namespace eng {
class Button;
class GridLayoutGroup;
class Text;
}  // namespace eng

namespace lingtai {

class TipsBoxUI : public ListPanel {
public:
    static constexpr float kNarrowCellWidth = 450.f;
    static constexpr float kWideCellWidth = 950.f;
    // Child names of the layout.
    static constexpr const char* kTitlePath = "box/title";
    static constexpr const char* kVersionPath = "box/version";
    static constexpr const char* kBodyPath = "box/body/text";
    static constexpr const char* kGridPath = "box/btns";

    // The version line followed by the slot text (in game) .
    static std::string VersionSlotLine();

    void ShowTips(const TipsBoxInfo& info);
    void SetTipsText(const std::string& text);
    void OnTipsButton(int32_t index);

    PanelId GetPanelId() override { return PanelId::tipsboxui; }
    void Init() override;
    bool RefreshOnTick() override { return true; }

    const TipsBoxInfo& GetTipsInfo() const { return tipsInfo; }
    eng::Button* GetButton(int32_t index) const;
    eng::GridLayoutGroup* GetGrid() const { return btnGrid; }
    eng::Text* GetDesText() const { return desText; }
    eng::Text* GetVersionText() const { return versionText; }
    eng::Text* GetTitleText() const { return titleText; }

private:
    eng::Text* titleText = nullptr;
    eng::Text* versionText = nullptr;
    eng::Text* desText = nullptr;
    eng::GridLayoutGroup* btnGrid = nullptr;
    std::array<eng::Button*, TipsBoxInfo::btnSize> btns{};
    std::array<eng::Text*, TipsBoxInfo::btnSize> btnLabels{};
    TipsBoxInfo tipsInfo;
};

}  // namespace lingtai
