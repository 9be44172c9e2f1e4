#pragma once
// The rename dialog: the player types a new name, which the name filter
// cleans; confirming pays the caller's price in immortal jade and hands the
// name over. The tick batches stop while it is open.
#include "game/shell/ui/JadeDialogUI.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng {
class Button;
class InputField;
class Text;
}  // namespace eng

namespace lingtai {

class InputNameUI : public JadeDialogUI {
public:
    // Child names of the layout.
    static constexpr const char* kNameInputPath = "name";
    static constexpr const char* kSurePath = "sure";

    PanelId GetPanelId() override { return PanelId::inputnameui; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override { return true; }

    // Clears the handler and opens the dialog with a blank field; the caller
    // then sets onSureEvent.
    void OpenInputName(int64_t price, std::string_view currentName);
    std::string GetInputText() const;
    void OnNameEdited();
    void OnSure();
    void OnCancel();
    void Refresh();

    // The field's text as the filter leaves it: masked words, or the
    // replacement name when a banned word was found.
    static std::string CleanName(std::string_view typed);

    std::function<void(const std::string&)> onSureEvent;

    eng::InputField* GetNameInput() const { return nameInput; }
    eng::Button* GetSureBtn() const { return confirmBtn; }
    eng::Text* GetSureBtnText() const { return confirmBtnText; }
    int64_t GetPrice() const { return price; }

private:
    eng::InputField* nameInput = nullptr;
    std::string oldName;
    int64_t price = 0;
};

}  // namespace lingtai
