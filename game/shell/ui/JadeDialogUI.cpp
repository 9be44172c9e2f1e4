/*
 * Binds the widgets shared by dialogs paid in jade, paints balance and price, and takes the
 * payment. BindDialog must run first, because ShowJade and ShowPrice write through the pointers it
 * stores without a null check. ShowJade returns the balance it painted, which a caller can compare
 * with its cost to get the payable flag for ShowPrice.
 */
#include "game/shell/ui/JadeDialogUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/characters/PeoInfo.h"
#include "game/shell/ui/CurrentPlayer.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"

namespace lingtai {

namespace {

std::shared_ptr<PeoInfo> Player() { return CurrentPlayer(); }

}  // namespace

void JadeDialogUI::BindDialog(const char* confirmPath, std::function<void()> onConfirm,
                              std::function<void()> onCancel) {
    // Bound before the rest because Widget dereferences content for each lookup.
    content = Bind(kContentPath);
    titleText = Widget<eng::Text>(kTitlePath);
    confirmBtn = BindButton(*content, confirmPath, std::move(onConfirm));
    confirmBtnText = Bind<eng::Text>(confirmBtn->node(), kButtonLabelChild);
    // Cancelling is the dialog's way back.
    SetBackButton(BindButton(*content, kCancelPath, std::move(onCancel)));
    moneyText = Widget<eng::Text>(kMoneyPath);
    versionText = Widget<eng::Text>(kVersionPath);
}

BigNum JadeDialogUI::ShowJade() {
    versionText->SetText(TipsBoxUI::VersionSlotLine());
    auto player = Player();
    BigNum money = player ? player->GetMoney(CurrencyType::xianyu) : BigNum();
    moneyText->SetText(Label(TextTable::GetCurrencyName(CurrencyType::xianyu), Util::FormatBigNumText(money)));
    return money;
}

void JadeDialogUI::ShowPrice(std::string label, bool payable) {
    if (!payable) label = TextTable::Emphasize(label);
    confirmBtn->SetInteractable(payable);
    confirmBtnText->SetText(label);
}

bool JadeDialogUI::PayJade(const BigNum& cost) {
    // The balance is read afresh, so an earlier painted price does not decide the payment. Jade
    // equal to cost is enough.
    auto player = Player();
    if (!player) return false;
    if (player->GetMoney(CurrencyType::xianyu) < cost) return false;
    return player->SpendMoney(CurrencyType::xianyu, cost, true);
}


}  // namespace lingtai
