#include "game/shell/ui/JadeDialogUI.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/characters/PeoInfo.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/ui/FloatTips.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"

namespace lingtai {

namespace {

std::shared_ptr<PeoInfo> Player() {
    auto* gm = GameManager::Instance();
    return gm ? gm->GetGameData().GetPlayer() : nullptr;
}

}  // namespace

void JadeDialogUI::LogMissing(const char* path) const {
    eng::LogError("panel {}: no widget '{}'", node().Name(), path);
}

void JadeDialogUI::BindDialog(const char* confirmPath, std::function<void()> onConfirm,
                              std::function<void()> onCancel) {
    content = FindChild(kContentPath);
    titleText = Widget<eng::Text>(kTitlePath);
    confirmBtn = MainFunUI::BindButton(content, confirmPath, std::move(onConfirm));
    confirmBtnText = confirmBtn ? confirmBtn->Label() : nullptr;
    if (confirmBtn && !confirmBtnText) eng::LogError("panel {}: '{}' has no label", node().Name(), confirmPath);
    MainFunUI::BindButton(content, kCancelPath, std::move(onCancel));
    moneyText = Widget<eng::Text>(kMoneyPath);
    versionText = Widget<eng::Text>(kVersionPath);
}

BigNum JadeDialogUI::ShowJade() {
    if (versionText) versionText->SetText(TipsBoxUI::VersionSlotLine());
    auto player = Player();
    BigNum money = player ? player->GetMoney(CurrencyType::xianyu) : BigNum();
    if (moneyText)
        moneyText->SetText(TextTable::FormatWith(TextTable::GetLabelFormat(),
                                                 TextTable::GetCurrencyName(CurrencyType::xianyu),
                                                 Util::FormatBigNumText(money)));
    return money;
}

void JadeDialogUI::ShowPrice(std::string label, bool payable) {
    if (!payable) label = TextTable::Emphasize(label);
    if (confirmBtn) confirmBtn->SetInteractable(payable);
    if (confirmBtnText) confirmBtnText->SetText(label);
}

bool JadeDialogUI::PayJade(const BigNum& cost) {
    auto player = Player();
    if (!player) return false;
    if (player->GetMoney(CurrencyType::xianyu) < cost) return false;
    return player->SpendMoney(CurrencyType::xianyu, cost, true);
}

void JadeDialogUI::ShowNotice(std::string_view text) const {
    auto* gm = GameManager::Instance();
    if (FloatTips* tips = gm ? gm->GetFloatTips() : nullptr) tips->ShowFloatTips(text, kNoticeSeconds);
}

}  // namespace lingtai
