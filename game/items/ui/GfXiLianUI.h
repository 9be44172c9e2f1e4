#pragma once
// Rerolling (xilian) a technique for immortal jade: one button draws a new
// quality and new attributes, the dearer one keeps the quality and draws the
// attributes only. The technique's grade, elements, flags, name and
// proficiency stay as they are.
#include "game/shell/ShellTypes.h"
#include "game/shell/ui/ListPanel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <tuple>

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace lingtai {

class GfData;

class GfXiLianUI : public ListPanel {
public:
    // Child names of the layout.
    static constexpr const char* kJadePath = "box/jade";
    static constexpr const char* kNamePath = "box/name";
    static constexpr const char* kRangePath = "box/range";
    static constexpr const char* kDetailPath = "box/detailBox/detail";
    static constexpr const char* kQualityPath = "box/quality";
    static constexpr const char* kAttrsPath = "box/attrs";
    static constexpr const char* kCostChild = "cost";
    // Fixed formats.
    static constexpr std::string_view kDetailFormat = "{0}\n{1}";
    static constexpr std::string_view kGradeLineFormat = "[{0}]";

    PanelId GetPanelId() override { return PanelId::gfxilianui; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override { return true; }

    // Shows the technique and opens; the opener then sets onCloseCallBack.
    void OpenFor(std::shared_ptr<GfData> gf);
    void SetGf(std::shared_ptr<GfData> gf) { this->gf = std::move(gf); }
    const std::shared_ptr<GfData>& GetGf() const { return gf; }
    void Refresh();

    // Handlers: kind 0 rerolls quality and attributes, kind 1 the attributes only.
    void XiLian(int kind);
    void OnXiLianQualityClick() { XiLian(0); }
    void OnXiLianAttrsClick() { XiLian(1); }
    void OnCloseClick();

    // (currency, price of a full reroll, price of an attribute reroll).
    static std::tuple<CurrencyType, int64_t, int64_t> CalcXiLianCost(int32_t grade);

    // Called once with 0 when the panel closes through its close button.
    std::function<void(int)> onCloseCallBack;

private:
    struct CostButton {
        eng::Button* button = nullptr;
        eng::Text* cost = nullptr;
    };
    void ShowCostButton(const CostButton& b, int64_t price);

    std::shared_ptr<GfData> gf;
    eng::Text* jadeText = nullptr;
    eng::Text* nameText = nullptr;
    eng::Text* rangeText = nullptr;
    eng::Text* detailText = nullptr;
    CostButton qualityBtn;
    CostButton attrsBtn;
};

}  // namespace lingtai
