/*
 * Runs a paid rename without knowing what is renamed: the caller opens the dialog with a price and
 * the current name, then supplies the handler that receives the result. Typed text passes through
 * the filter when editing ends and again on confirming. The name is checked before jade is taken,
 * and the handler runs only after payment.
 */
#include "game/shell/ui/InputNameUI.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/screens/ui/InitPeoInfoUI.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"

namespace lingtai {

void InputNameUI::Init() {
    BindDialog(kSurePath, [this] { OnSure(); }, [this] { OnCancel(); });
    nameInput = Widget<eng::InputField>(kNameInputPath);
    nameInput->onEndEdit.AddListener([this](const std::string&) { OnNameEdited(); });
    SetPausesTick(true);
    Close();
}

void InputNameUI::Open() {
    BaseUI::Open();
    Refresh();
}

// Price and old name are stored before Open, whose Refresh paints them. Dropping the handler keeps
// an earlier caller from receiving this name.
void InputNameUI::OpenInputName(int64_t newPrice, std::string_view currentName) {
    onSureEvent = nullptr;
    price = newPrice;
    oldName = std::string(currentName);
    nameInput->SetText("");
    Open();
}

std::string InputNameUI::GetInputText() const { return nameInput->GetText(); }

std::string InputNameUI::CleanName(std::string_view typed) {
    std::string filtered;
    // FilterName returning true means the whole text is replaced; otherwise its filtered output is
    // used.
    if (InitPeoInfoUI::FilterName(typed, filtered)) return TextTable::GetText(Txt::Nameless);
    return filtered;
}

void InputNameUI::OnNameEdited() {
    nameInput->SetText(CleanName(nameInput->GetText()));
    Refresh();
}

void InputNameUI::OnSure() {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    if (gm && gm->CheckPlayerDead(true)) return;
    if (onSureEvent) {
        // Confirm what the filter leaves, even when the edit never ended.
        const std::string cleaned = CleanName(GetInputText());
        // Written back so that the player sees the very text being judged, also when it is
        // refused.
        nameInput->SetText(cleaned);
        std::string name;
        if (const auto fault = InitPeoInfoUI::CheckName(cleaned, name); fault != InitPeoInfoUI::NameFault::none) {
            Notice(InitPeoInfoUI::NameFaultNotice(fault));
            return;
        }
        // A price below 1 or a failed payment leaves the dialog open and the handler uncalled.
        if (price < 1 || !PayJade(BigNum::FromLong(price))) return;
        // The handler may open the dialog again; keep this one alive.
        auto handler = onSureEvent;
        handler(name);
        Notice(TextTable::GetText(Txt::RenameDone));
    }
    Close();
}

void InputNameUI::OnCancel() { CloseAndRefreshBelow(); }

void InputNameUI::Refresh() {
    const BigNum money = ShowJade();
    // The price counts as affordable when the jade equals it: 50 held is enough for a price of 50.
    ShowPrice(TextTable::FormatWith(TextTable::GetLabelFormat(), TextTable::GetCurrencyName(CurrencyType::xianyu),
                                    Util::FormatLongText(price)),
              !(money < BigNum::FromLong(price)));
    titleText->SetText(TextTable::Format(Txt::RenameTitle, oldName));
}

}  // namespace lingtai
