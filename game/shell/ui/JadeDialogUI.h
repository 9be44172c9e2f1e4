#pragma once
// Base of the dialogs paid in immortal jade (rename, quantity): a title, a
// confirm button labelled with the price, a cancel button, the player's jade
// and the version line, and the payment itself.
#include "game/shell/ui/ListPanel.h"
#include "game/shell/BigNum.h"

#include <functional>
#include <string>
#include <string_view>

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace lingtai {

class JadeDialogUI : public ListPanel {
public:
    static constexpr const char* kContentPath = "box";
    static constexpr const char* kTitlePath = "titleBar/title";
    static constexpr const char* kCancelPath = "cancel";
    static constexpr const char* kMoneyPath = "money";
    static constexpr const char* kVersionPath = "version";

    eng::Text* GetTitleText() const { return titleText; }
    eng::Text* GetMoneyText() const { return moneyText; }

protected:
    // Binds the dialog's box and the shared widgets; the confirm button at
    // confirmPath runs onConfirm, the cancel button onCancel.
    void BindDialog(const char* confirmPath, std::function<void()> onConfirm, std::function<void()> onCancel);
    // The widget at path in the dialog's box.
    template <typename T>
    T* Widget(const char* path) {
        return Bind<T>(*content, path);
    }

    // Repaints the version line and the player's jade; the jade held.
    BigNum ShowJade();
    // The price on the confirm button, emphasised and the button shut when
    // it cannot be paid.
    void ShowPrice(std::string label, bool payable);
    // Spends `cost` jade of the player's when the player holds it all.
    static bool PayJade(const BigNum& cost);

    eng::Node* content = nullptr;
    eng::Text* titleText = nullptr;
    eng::Button* confirmBtn = nullptr;
    eng::Text* confirmBtnText = nullptr;
    eng::Text* moneyText = nullptr;
    eng::Text* versionText = nullptr;
};

}  // namespace lingtai
