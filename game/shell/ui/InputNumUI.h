#pragma once
// The quantity dialog for buying: a count from 1 to 9999 by slider or by
// typing, the total price in immortal jade, and the payment before the
// caller's handler delivers what was bought. The clock runs on meanwhile.
#include "game/shell/ui/JadeDialogUI.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class Button;
class InputField;
class Slider;
class Text;
}  // namespace eng

namespace lingtai {

class InputNumUI : public JadeDialogUI {
public:
    // Child names of the layout.
    static constexpr const char* kNumInputPath = "num";
    static constexpr const char* kSliderPath = "slider";
    static constexpr const char* kBuyPath = "buy";
    static constexpr int32_t kMinCount = 1;
    static constexpr int32_t kMaxCount = 9999;

    PanelId GetPanelId() override { return PanelId::inputnumui; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override { return true; }

    // Clears the handler and opens the dialog at count 1; the caller then
    // sets onBuyEvent.
    void OpenInputNum(int64_t unitPrice, std::string_view itemName);
    // The field read as a decimal whole number; 0 when it holds none.
    int32_t GetCount() const;
    void OnSliderChanged();
    void OnCountEdited();
    void OnBuy();
    void OnCancel();
    void Refresh();

    // unit × count, or nothing when the product does not fit in 64 bits.
    static std::optional<int64_t> TotalPrice(int64_t unit, int32_t count);
    static int32_t ClampCount(int64_t v);

    std::function<void(int32_t)> onBuyEvent;

    eng::InputField* GetNumInput() const { return numInput; }
    eng::Slider* GetNumSlider() const { return numSlider; }
    eng::Button* GetBuyBtn() const { return confirmBtn; }
    eng::Text* GetBuyBtnText() const { return confirmBtnText; }

private:
    void WriteCount(int32_t count);

    eng::InputField* numInput = nullptr;
    eng::Slider* numSlider = nullptr;
    std::string itemName;
    int64_t unitPrice = 0;
};

}  // namespace lingtai
