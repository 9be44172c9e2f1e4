/*
 * Applies the player's settings, redeems gift codes and saves on request. The sound and number
 * format handlers write to the SoundManager and then call Refresh, which reads the values back and
 * sets the toggles, so the panel keeps no copy of a setting. Redeeming runs from the typed text
 * through its digest to an index in the code table, and that index is also what the game data uses
 * to remember a spent code.
 */
#include "game/screens/ui/GameSetUI.h"

#include "engine/codec/Sha256.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/characters/PeoInfo.h"
#include "game/shell/BigNum.h"
#include "game/shell/SoundManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/GameManager.h"
#include "game/state/GameData.h"

namespace lingtai {

namespace {
// Shares its order with formatPaths in Init and with the index picked in Refresh; reorder all
// three together or a toggle will set one format and show another.
constexpr NumberFormat kFormats[3] = {NumberFormat::kxjs, NumberFormat::yi, NumberFormat::nohandle};
}  // namespace

const std::array<GameSetUI::GiftCode, GameSetUI::kGiftCodeCount>& GameSetUI::GiftCodes() {
    // A code is known by its position, since used codes are marked by index. Inserting or
    // reordering entries would shift those marks onto other codes, so add new ones at the end and
    // raise kGiftCodeCount.
    static const std::array<GiftCode, kGiftCodeCount> codes{{
        {"4a00444dcdf2db7283e0ad4b0cb716d679efd819f635ac88da656e2fe64a1e77", CurrencyType::lingshi, 888888},
        {"197fa440af769a52394acbc9164ef107184ba6fda603bfe8eb21894fef640c9d", CurrencyType::xianyu, 150000},
        {"3b54f378fa0691b0c5b6d6162accc72bbb2ea6b213b765175c04b52d03fe3b0c", CurrencyType::lingshi, 1000000},
        {"e2bbc127df4b5e0b73b32e7f0fc373b0ea80efdedfee99007f795ed0925a6c5b", CurrencyType::xianyu, 200000},
        {"6f34fac414f2a011c07106fab38ee28b3b021894863b94a34669a9ec3cf14c0f", CurrencyType::lingshi, 5000000},
        {"422faff3b58ab6b9678f1f83c6827b63a6edbbceb7088bc807df1ff73d3fb673", CurrencyType::xianyu, 250000},
        {"50756bbd4064c83ac8d3421b9490b7d295dc36d4e1e424a87ba1f337fd1edb8d", CurrencyType::xianyu, 500000},
    }};
    return codes;
}

int32_t GameSetUI::FindGiftCode(std::string_view text) {
    // The text is hashed as typed, with no trimming or change of case, so a trailing space already
    // gives a different digest and -1.
    const std::string digest = eng::Sha256::HexDigest(text);
    const auto& codes = GiftCodes();
    for (int32_t i = 0; i < kGiftCodeCount; ++i)
        if (codes[static_cast<size_t>(i)].digest == digest) return i;
    return -1;
}

void GameSetUI::Init() {
    BindCloseButton(kClosePath);
    soundOn = Bind<eng::Toggle>(kSoundOnPath);
    soundOff = Bind<eng::Toggle>(kSoundOffPath);
    // The toggle's own new value is ignored: a tap on the "on" toggle means on even if it just
    // flipped itself off, and the repaint in SetSoundOn lights it again.
    soundOn->onValueChanged.AddListener([this](bool) { SetSoundOn(true); });
    soundOff->onValueChanged.AddListener([this](bool) { SetSoundOn(false); });
    const char* formatPaths[3] = {kKxjsPath, kYiPath, kNoHandlePath};
    for (size_t k = 0; k < 3; ++k) {
        formatToggles[k] = Bind<eng::Toggle>(formatPaths[k]);
        // Every tap, on or off, lands here; the repaint puts the three right.
        formatToggles[k]->onValueChanged.AddListener([this, k](bool) { SetNumberFormat(kFormats[k]); });
    }
    giftRow = Bind(kGiftRowPath);
    codeInput = Bind<eng::InputField>(kCodePath);
    BindButton(kRedeemPath, [this] { RedeemGiftCode(); });
    BindButton(kSavePath, [this] { OnSaveClick(); });
    infoText = Bind<eng::Text>(kInfoPath);
    versionText = Bind<eng::Text>(kVersionPath);
    Close();
}

void GameSetUI::Open() {
    Refresh();
    BaseUI::Open();
}

void GameSetUI::Refresh() {
    const SoundManager* sound = SoundManager::Instance();
    // Without a sound manager the sound is shown as off.
    const bool on = sound && sound->IsSoundOn();
    // Setting these with notification would run the listeners, which play a sound, change the
    // setting and call Refresh again.
    soundOn->SetIsOnWithoutNotify(on);
    soundOff->SetIsOnWithoutNotify(!on);

    const NumberFormat format = SoundManager::GetNumberFormat();
    // Whatever is neither kxjs nor yi lights the third toggle, so one of the three is always on.
    const size_t picked = format == NumberFormat::kxjs ? 0 : format == NumberFormat::yi ? 1 : 2;
    for (size_t k = 0; k < 3; ++k) formatToggles[k]->SetIsOnWithoutNotify(k == picked);

    infoText->SetText(TextTable::Format(Txt::SetInfo, Util::PickWeightedText()));
    std::string slot;
    // With no game manager the slot part of the version line stays empty.
    if (auto* gm = GameManager::Instance()) slot = gm->GetGameData().GetSlotText();
    versionText->SetText(TextTable::Format(Txt::VersionLine, Util::GetVersionText(), slot));
    giftRow->SetActive(true);
}

void GameSetUI::SetSoundOn(bool on) {
    // The sound of the tap follows the setting it is leaving.
    PlaySound(SoundId::btn);
    if (auto* sound = SoundManager::Instance()) sound->SetSoundOn(on);
    Refresh();
}

void GameSetUI::SetNumberFormat(NumberFormat format) {
    PlaySound(SoundId::btn);
    SoundManager::SetNumberFormat(format);
    Refresh();
}

// Every check comes before the payment, so each refusal leaves both the money and the code's mark
// untouched.
void GameSetUI::RedeemGiftCode() {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    const int32_t index = FindGiftCode(codeInput->GetText());
    // Has to come before the index is used, because -1 would reach the used-mark lookup and the
    // table below.
    if (index < 0) {
        ShowNotice(TextTable::GetText(Txt::GiftCodeInvalid), kNoticeSeconds);
        return;
    }
    if (data.IsGiftCodeUsed(index)) {
        ShowNotice(TextTable::GetText(Txt::GiftCodeUsed), kNoticeSeconds);
        return;
    }
    auto player = data.GetPlayer();
    // Without a player nothing is paid, and leaving here keeps the code unspent.
    if (!player) return;
    const GiftCode& code = GiftCodes()[static_cast<size_t>(index)];
    player->AddMoney(code.currency, BigNum::FromLong(code.amount));
    ShowNotice(TextTable::Format(Txt::GiftCodeNotice, TextTable::GetText(Txt::GiftCodeRedeemed),
                                 TextTable::GetCurrencyName(code.currency), Util::FormatLongText(code.amount)),
               kNoticeSeconds);
    // Reached only after the currency was added, which is what makes a second try end at the used
    // notice above.
    data.MarkGiftCodeUsed(index);
}

void GameSetUI::OnSaveClick() {
    auto* gm = GameManager::Instance();
    // A failed save tells the player itself; only a save that went through
    // says so here.
    const bool saved = gm && gm->GetGameData().Save();
    PlaySound(SoundId::btn);
    if (saved) ShowNotice(TextTable::GetText(Txt::SetSaved), kNoticeSeconds);
}

}  // namespace lingtai
