#pragma once
// The detail of one studied technique: name, grade and quality, elements,
// rolls, the proficiency bar with the time to the next level and what the
// technique gives now. From here the player buys the rest of the current
// level with immortal jade, renames the technique, rerolls it, stops
// studying it and reads how its practice rate is made.
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/ui/ListPanel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Button;
class Node;
class Text;
}  // namespace eng

namespace lingtai {

class AttrDict;
class GfData;

class GfSetUI : public ListPanel {
public:
    static constexpr int32_t kLastLvl = 9;
    // Child names of the layout.
    static constexpr const char* kCloseTopPath = "box/closeTop";
    static constexpr const char* kJadePath = "box/jade";
    static constexpr const char* kNamePath = "box/name";
    static constexpr const char* kZiChuangPath = "box/zichuang";
    static constexpr const char* kGradePath = "box/grade";
    static constexpr const char* kDesPath = "box/des";
    static constexpr const char* kBarPath = "box/bar";
    static constexpr const char* kHelpPath = "box/bar/help";
    static constexpr const char* kTimePath = "box/time";
    static constexpr const char* kAttrPath = "box/attrBox/attr";
    static constexpr const char* kBuyLevelPath = "box/buyLevel";
    static constexpr const char* kBuyLevelCostChild = "cost";
    static constexpr const char* kXiLianPath = "box/xilian";
    static constexpr const char* kRenamePath = "box/rename";
    static constexpr const char* kUnequipPath = "box/unequip";
    // Fixed formats.
    static constexpr std::string_view kNameLineFormat = "{0}  {1}";
    static constexpr std::string_view kGradeLineFormat = "[{0}]";
    static constexpr std::string_view kDesFormat = "{0}\n{1}\n{2}";
    static constexpr std::string_view kAttrPairFormat = "{0}    {1}";
    static constexpr std::string_view kAttrLineFormat = "{0}\n{1}";
    static constexpr std::string_view kTimeLineFormat = "{0} {1}";

    PanelId GetPanelId() override { return PanelId::gfsetui; }
    void Init() override;
    void Open() override;
    // Repaints and lets the walk go on to older panels.
    bool RefreshOnTick() override;

    void OpenFor(std::shared_ptr<GfData> gf);
    void SetGf(std::shared_ptr<GfData> gf) { this->gf = std::move(gf); }
    const std::shared_ptr<GfData>& GetGf() const { return gf; }
    void Refresh();

    // Handlers.
    void OnCloseClick();
    void BuyLevel();
    void Rename();
    void OnRenamed(const std::string& name);
    void OpenXiLian();
    void OnXiLianClosed();
    void UnequipPrompt();
    void HelpCLick();

    // The jade price of completing the current level.
    static int64_t CalcBuyLevelCost(int32_t grade, int32_t level);
    // The price of renaming a technique of the grade.
    static int64_t GetRenameCost(int32_t grade) { return int64_t{grade} * 5 + 5; }
    // The attribute lines of the dictionary, two to a line.
    static std::string FormatAttrLines(const AttrDict& attrs);
    // Game days to fill the level at the rate; empty when the rate is not positive.
    static std::string FormatTimeToLevel(double need, double exp, double rate);

private:
    std::shared_ptr<GfData> gf;
    eng::Text* jadeText = nullptr;
    eng::Text* nameText = nullptr;
    eng::Node* zichuangMark = nullptr;
    eng::Text* gradeText = nullptr;
    eng::Text* desText = nullptr;
    MainFunUI::ProgressBar bar;
    eng::Text* timeText = nullptr;
    eng::Text* attrText = nullptr;
    eng::Button* buyLevelBtn = nullptr;
    eng::Text* buyLevelCost = nullptr;
};

}  // namespace lingtai
