/*
 * Runs a paid rename dialog. OpenInputName stores the price and old name and shows the panel;
 * ending an edit cleans the typed name, and OnSure cleans it again, takes the payment in xianyu
 * and hands the name to onSureEvent. Init looks the widgets up once and keeps null for a missing
 * one, so later code tests them before use.
 */
#include "game/shell/InputNameUI.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/characters/PeoInfo.h"
#include "game/screens/InitPeoInfoUI.h"
#include "game/screens/MainFunUI.h"
#include "game/shell/FloatTips.h"
#include "game/shell/GameManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/TipsBoxUI.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"

namespace lingtai {

namespace {

template <typename T>
T* FindIn(const BaseUI& panel, eng::Node* root, const char* path) {
    // The path is relative to root. A missing node and a node without the component log the same
    // error and both give null.
    eng::Node* n = root ? root->Find(path) : nullptr;
    T* c = n ? n->GetComponent<T>() : nullptr;
    if (!c) eng::LogError("panel {}: no widget '{}'", panel.node().Name(), path);
    return c;
}

void PlaySound(SoundId id) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(id);
}

std::shared_ptr<PeoInfo> Player() {
    auto* gm = GameManager::Instance();
    // Null without a game manager; Refresh then shows zero money and OnSure stops before paying.
    return gm ? gm->GetGameData().GetPlayer() : nullptr;
}

}  // namespace

void InputNameUI::Init() {
    eng::Node* content = FindChild(kContentPath);
    titleText = FindIn<eng::Text>(*this, content, kTitlePath);
    nameInput = FindIn<eng::InputField>(*this, content, kNameInputPath);
    if (nameInput) nameInput->onEndEdit.AddListener([this](const std::string&) { OnNameEdited(); });
    sureBtn = MainFunUI::BindButton(content, kSurePath, [this] { OnSure(); });
    sureBtnText = sureBtn ? sureBtn->Label() : nullptr;
    if (sureBtn && !sureBtnText) eng::LogError("panel {}: '{}' has no label", node().Name(), kSurePath);
    MainFunUI::BindButton(content, kCancelPath, [this] { OnCancel(); });
    moneyText = FindIn<eng::Text>(*this, content, kMoneyPath);
    versionText = FindIn<eng::Text>(*this, content, kVersionPath);
    SetPausesTick(true);
    Close();
}

void InputNameUI::Open() {
    BaseUI::Open();
    Refresh();
}

void InputNameUI::OpenInputName(int64_t newPrice, std::string_view currentName) {
    // Drops the previous caller's handler, so a new one must be set after this call. Without one,
    // OnSure closes the dialog and charges nothing.
    onSureEvent = nullptr;
    price = newPrice;
    oldName = std::string(currentName);
    if (nameInput) nameInput->SetText("");
    // Opening comes last because Open runs Refresh, which reads the price and old name stored
    // above.
    Open();
}

std::string InputNameUI::GetInputText() const { return nameInput ? nameInput->GetText() : std::string(); }

std::string InputNameUI::CleanName(std::string_view typed) {
    std::string filtered;
    // A true result from FilterName replaces the typed text with the default given name. Otherwise
    // the filtered text is kept, and OnSure goes no further if it is empty.
    if (InitPeoInfoUI::FilterName(typed, filtered)) return std::string(InitPeoInfoUI::kDefaultGivenName);
    return filtered;
}

void InputNameUI::OnNameEdited() {
    if (nameInput) nameInput->SetText(CleanName(nameInput->GetText()));
    Refresh();
}

void InputNameUI::OnSure() {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    // This return and the ones below leave the dialog open and never reach the handler.
    if (gm && gm->CheckPlayerDead(true)) return;
    if (onSureEvent) {
        // Confirm what the filter leaves, even when the edit never ended.
        const std::string name = CleanName(GetInputText());
        if (nameInput) nameInput->SetText(name);
        if (name.empty()) return;
        auto player = Player();
        if (!player || price < 1) return;
        const BigNum cost = BigNum::FromLong(price);
        if (player->GetMoney(CurrencyType::xianyu) < cost) return;
        // Payment comes before the handler, so a refused payment renames nobody.
        if (!player->SpendMoney(CurrencyType::xianyu, cost, true)) return;
        // The handler may open the dialog again; keep this one alive.
        auto handler = onSureEvent;
        handler(name);
        if (FloatTips* tips = gm ? gm->GetFloatTips() : nullptr) tips->ShowFloatTips(TextTable::GetText(946), kNoticeSeconds);
    }
    Close();
}

void InputNameUI::OnCancel() {
    PlaySound(SoundId::back);
    Close();
    if (auto* gm = GameManager::Instance()) gm->RefreshTopPanels();
}

void InputNameUI::Refresh() {
    if (versionText) versionText->SetText(TipsBoxUI::VersionSlotLine());
    auto player = Player();
    const BigNum money = player ? player->GetMoney(CurrencyType::xianyu) : BigNum();
    const std::string& currency = TextTable::GetCurrencyName(CurrencyType::xianyu);
    if (moneyText)
        moneyText->SetText(TextTable::FormatWith(TextTable::GetLabelFormat(), currency, Util::FormatBigNumText(money)));
    std::string label = TextTable::FormatWith(TextTable::GetLabelFormat(), currency, Util::FormatLongText(price));
    // Money equal to the price is enough: at a price of 100, holding 99 emphasizes the label and
    // disables the button, while holding 100 does neither.
    const bool shortOf = money < BigNum::FromLong(price);
    if (shortOf) label = TextTable::Emphasize(label);
    if (sureBtn) sureBtn->SetInteractable(!shortOf);
    if (sureBtnText) sureBtnText->SetText(label);
    if (titleText) titleText->SetText(TextTable::Format(947, oldName));
}

}  // namespace lingtai
