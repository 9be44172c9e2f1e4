#include "game/screens/ui/InitPeoInfoUI.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/GfManager.h"
#include "game/screens/ui/AdsManager.h"
#include "game/shell/ui/AptitudeRadar.h"
#include "game/shell/BigNum.h"
#include "game/shell/ui/FloatTips.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/LinggenBar.h"
#include "game/shell/SoundManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"
#include "game/state/SecurityUtil.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace lingtai {

namespace {
constexpr int kAptitudeCount = static_cast<int>(AptitudeType::count);
constexpr int kElementCount = static_cast<int>(ElementType::count);

void PlayButtonSound() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundId::btn);
}

void Notice(TxtId<0> textId) {
    auto* gm = GameManager::Instance();
    if (auto* tips = gm ? gm->GetFloatTips() : nullptr)
        tips->ShowFloatTips(TextTable::GetText(textId), InitPeoInfoUI::kNoticeSeconds);
}

template <typename T>
T* ComponentAt(eng::Node* n) {
    return n ? n->GetComponent<T>() : nullptr;
}

void BindClick(eng::Button* b, std::function<void()> fn) {
    if (b) b->onClick.AddListener(std::move(fn));
}

void SetCaption(eng::Button* b, const std::string& text) {
    if (eng::Text* label = b ? b->Label() : nullptr) label->SetText(text);
}

template <typename Weights>
std::string AttrNames(const Weights& weights) {
    std::string out;
    for (const auto& [attr, weight] : weights) {
        if (!out.empty()) out += TextTable::GetText(Txt::ListSeparator);
        out += GfManager::GetAttrName(attr);
    }
    return out;
}
}  // namespace

void InitPeoInfoUI::Init() {
    surnameField = ComponentAt<eng::InputField>(FindChild(kSurnamePath));
    givenNameField = ComponentAt<eng::InputField>(FindChild(kGivenNamePath));
    for (int i = 0; i < 2; ++i) genderToggles[i] = ComponentAt<eng::Toggle>(FindChild(kGenderPaths[i]));
    radar = ComponentAt<AptitudeRadar>(FindChild(kRadarPath));
    linggenBar = ComponentAt<LinggenBar>(FindChild(kLinggenPath));
    qualityText = ComponentAt<eng::Text>(FindChild(kQualityPath));
    lunhuiText = ComponentAt<eng::Text>(FindChild(kLunhuiPath));
    desText = ComponentAt<eng::Text>(FindChild(kDesPath));
    headerText = ComponentAt<eng::Text>(FindChild(kHeaderPath));
    rerollButton = ComponentAt<eng::Button>(FindChild(kRerollPath));
    adsButton = ComponentAt<eng::Button>(FindChild(kAdsPath));
    singleButton = ComponentAt<eng::Button>(FindChild(kSinglePath));

    BindCloseButton(kClosePath);
    if (surnameField) surnameField->onEndEdit.AddListener([this](const std::string&) { EndSurNameEdit(); });
    BindClick(ComponentAt<eng::Button>(FindChild(kSurnameRandomPath)), [this] { OnRandomClick(0); });
    if (givenNameField) givenNameField->onEndEdit.AddListener([this](const std::string&) { OnGivenNameEdit(); });
    BindClick(ComponentAt<eng::Button>(FindChild(kGivenNameRandomPath)), [this] { OnRandomClick(1); });
    for (int i = 0; i < 2; ++i)
        if (genderToggles[i]) genderToggles[i]->onValueChanged.AddListener([this, i](bool) { SetGender(i == 1); });
    BindClick(rerollButton, [this] { OnRandomClick(2); });
    BindClick(adsButton, [this] { WatchRerollAd(); });
    BindClick(singleButton, [this] { OnSingleRollClick(); });
    BindClick(ComponentAt<eng::Button>(FindChild(kConfirmPath)), [this] { OnConfirm(); });
    if (radar) radar->Setup();
    if (linggenBar) linggenBar->Setup();
    if (!surnameField || !givenNameField || !genderToggles[0] || !genderToggles[1] || !radar || !linggenBar ||
        !qualityText || !lunhuiText || !desText || !headerText || !rerollButton || !adsButton || !singleButton)
        eng::LogError("character creation: its layout is incomplete");
    Close();
}

void InitPeoInfoUI::Open() {
    CreatePlayer();
    Refresh();
    BaseUI::Open();
}

void InitPeoInfoUI::CreatePlayer() {
    if (player) return;
    auto* gm = GameManager::Instance();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    player = data.peoManager.CreatePeo(false);
    const int r = eng::Random::Range(0, 100);
    const GlobalData& global = data.globalData;
    player->SetLunhuiLvl(global.GetLhLvl());
    player->SetLunhuiAge(global.GetLhAge());
    player->SetLunhuiTianjie(static_cast<int32_t>(
        std::clamp<int64_t>(global.GetLhTianjie(), 0, std::numeric_limits<int32_t>::max())));
    player->SetSurname(TextTable::GetSurname(TextTable::RandomSurname()));
    player->SetGender(r < 50);
    player->SetGivenName(TextTable::GetGivenName(player->GetGender(), TextTable::RandomGivenName(player->GetGender())));
    player->SetLvl(0, 1);
    player->SetAge(kStartAge);
    player->SetLifespan(JingjieInfo::GetJingjieRow(0).lifespan);
    player->SetMoney(CurrencyType::lingshi, BigNum::FromInt(kStartLingshi));
    if (surnameField) surnameField->SetText(player->GetSurname());
    if (givenNameField) givenNameField->SetText(player->GetGivenName());
    SetGender(player->GetGender());
    rerollsLeft = kStartRerolls;
}

void InitPeoInfoUI::Refresh() {
    if (!player) return;
    auto* gm = GameManager::Instance();
    if (headerText && gm)
        headerText->SetText(TextTable::FormatWith(kHeaderFormat, Util::GetVersionText(), gm->GetGameData().GetSlotText()));
    RollAttributes(false);
    if (desText) {
        std::string elements[kElementCount];
        for (int e = 0; e < kElementCount; ++e) elements[e] = DescribeElement(static_cast<ElementType>(e));
        std::string aptitudes[kAptitudeCount];
        for (int a = 0; a < kAptitudeCount; ++a) aptitudes[a] = DescribeAptitude(static_cast<AptitudeType>(a));
        const std::string elementBlock = TextTable::Format(Txt::InitLinggenBlock, elements[0], elements[1], elements[2],
                                                           elements[3],
                                                           elements[4], elements[5], elements[6], elements[7]);
        const std::string aptitudeBlock =
            TextTable::Format(Txt::InitAptitudeBlock, aptitudes[0], aptitudes[1], aptitudes[2], aptitudes[3],
                              aptitudes[4]);
        desText->SetText(TextTable::FormatWith(kDesFormat, elementBlock, TextTable::GetText(Txt::LinggenHelp),
                                               aptitudeBlock));
    }
    ShowRerolls();
    if (singleButton) singleButton->node().SetActive(true);
    if (lunhuiText) {
        const int32_t l = player->GetLunhuiLvl();
        if (l == 0) {
            lunhuiText->SetText(TextTable::Format(Txt::InitLunhuiLine, TextTable::GetText(Txt::None),
                                                  TextTable::GetText(Txt::None), TextTable::GetText(Txt::None)));
        } else {
            auto [big, small] = PeoManager::SplitTotalLvl(l);
            lunhuiText->SetText(TextTable::Format(Txt::InitLunhuiLine, PeoManager::GetJingjieInfo(big, small).name,
                                                  player->GetLunhuiLvlRate(), player->GetLunhuiAgeRate()));
        }
    }
}

void InitPeoInfoUI::RollAttributes(bool single) {
    if (!player) return;
    const int cap = PeoManager::GetAptitudeRange(0).second;
    if (auto spread = Util::SpreadPoints(cap, kAptitudeCount, cap))
        for (int a = 0; a < kAptitudeCount; ++a) player->SetAptitude(static_cast<AptitudeType>(a), (*spread)[a]);

    std::array<bool, kElementCount> present{};
    int k = 0;
    for (int e = 0; e < kElementCount; ++e) {
        present[e] = eng::Random::Range(0, 100) >= 30;
        k += present[e];
    }
    if (k == 0 || single) {
        int pick = 0;
        do {
            pick = eng::Random::Range(0, kElementCount);
        } while (pick == lastSingleElement);
        lastSingleElement = pick;
        present.fill(false);
        present[pick] = true;
        k = 1;
    }
    const auto points = Util::SpreadPoints(cap, k, 9999);
    size_t next = 0;
    for (int e = 0; e < kElementCount; ++e) {
        int v = 0;
        if (present[e] && points && next < points->size()) v = (*points)[next++];
        player->SetLinggenPoint(static_cast<ElementType>(e), v);
    }

    if (radar) radar->ShowAptitudes(*player, player->GetTianfuLvl());
    std::vector<int32_t> list;
    const int32_t c = player->GetLinggenPoints(list);
    if (linggenBar) linggenBar->ShowPoints(list, JingjieInfo::GetLinggenTotalCap(0));
    if (qualityText) qualityText->SetText(TextTable::Format(Txt::InitLinggenQuality,
                                                            JingjieInfo::GetLinggenQualityText(0, c)));
}

void InitPeoInfoUI::ShowRerolls() {
    SetCaption(adsButton,
               TextTable::FormatWith(kAdsCaptionFormat, TextTable::GetText(Txt::AdRerollCaption), kAdRerolls));
    SetCaption(rerollButton, TextTable::Format(Txt::RerollCaption, rerollsLeft));
}

void InitPeoInfoUI::SetGender(bool gender) {
    PlayButtonSound();
    if (genderToggles[0]) genderToggles[0]->SetIsOnWithoutNotify(!gender);
    if (genderToggles[1]) genderToggles[1]->SetIsOnWithoutNotify(gender);
}

void InitPeoInfoUI::OnRandomClick(int what) {
    PlayButtonSound();
    switch (what) {
        case 0:
            if (surnameField) surnameField->SetText(TextTable::GetSurname(TextTable::RandomSurname()));
            break;
        case 1: {
            const bool g = !(genderToggles[0] && genderToggles[0]->IsOn());
            if (givenNameField) givenNameField->SetText(TextTable::GetGivenName(g, TextTable::RandomGivenName(g)));
            break;
        }
        case 2:
            if (rerollsLeft <= 0) {
                Notice(Txt::RerollsUsedUp);
                break;
            }
            --rerollsLeft;
            RollAttributes(false);
            ShowRerolls();
            break;
        default:
            break;
    }
}

void InitPeoInfoUI::OnSingleRollClick() {
    PlayButtonSound();
    RollAttributes(true);
}

void InitPeoInfoUI::WatchRerollAd() {
    PlayButtonSound();
    if (auto* ads = AdsManager::Instance())
        ads->PlayRewardAd([this] { OnRerollAdReward(); });
    else
        eng::LogError("character creation: no ad service for more rerolls");
}

void InitPeoInfoUI::OnRerollAdReward() {
    rerollsLeft = Util::SatAdd(rerollsLeft, kAdRerolls);
    ShowRerolls();
}

std::string InitPeoInfoUI::StripNameChars(std::string_view name) {
    std::string out(name);
    for (std::string_view part : kStrippedNameParts) {
        for (size_t at = out.find(part); at != std::string::npos; at = out.find(part, at)) {
            out.replace(at, part.size(), kStrippedNameReplacement);
            at += kStrippedNameReplacement.size();
        }
    }
    return out;
}

bool InitPeoInfoUI::FilterName(std::string_view name, std::string& filtered) {
    return SecurityUtil::FilterWords(StripNameChars(name), filtered, kNameGap, false, false, kNameMask);
}

void InitPeoInfoUI::EndSurNameEdit() {
    if (!surnameField) return;
    std::string filtered;
    FilterName(surnameField->GetText(), filtered);
    surnameField->SetText(filtered);
    CheckFullName();
}

void InitPeoInfoUI::OnGivenNameEdit() {
    if (!givenNameField) return;
    std::string filtered;
    FilterName(givenNameField->GetText(), filtered);
    givenNameField->SetText(filtered);
    CheckFullName();
}

void InitPeoInfoUI::CheckFullName() {
    if (!surnameField || !givenNameField) return;
    std::string ignored;
    if (FilterName(surnameField->GetText() + givenNameField->GetText(), ignored))
        givenNameField->SetText(TextTable::GetText(Txt::Nameless));
}

void InitPeoInfoUI::OnConfirm() {
    PlayButtonSound();
    auto* gm = GameManager::Instance();
    if (!gm || !player || !surnameField || !givenNameField) return;
    if (surnameField->GetText().empty()) {
        Notice(Txt::EnterSurname);
        return;
    }
    if (givenNameField->GetText().empty()) {
        Notice(Txt::EnterGivenName);
        return;
    }
    player->SetSurname(surnameField->GetText());
    player->SetGivenName(givenNameField->GetText());
    player->SetGender(!(genderToggles[0] && genderToggles[0]->IsOn()));
    GameData& data = gm->GetGameData();
    data.StartNewGame();
    eng::LogInfo("character creation: {} starts a new game in slot {}", player->GetName(), data.slotIndex);
    Close();
    gm->GetPanel(PanelId::mainui).Close();
    data.tickManager.AnchorRealTime();
    gm->EnterGame();
}

std::string InitPeoInfoUI::DescribeAptitude(AptitudeType a) {
    const std::string des =
        TextTable::Format(Txt::LabelFormat, TextTable::GetText(Txt::PillRaises),
                          AttrNames(PeoManager::GetAptitudeWeights(a)));
    return TextTable::Format(Txt::InitDesLine, JingjieInfo::GetAptitudeName(a), des);
}

std::string InitPeoInfoUI::DescribeElement(ElementType e) {
    const std::string des = TextTable::Format(Txt::LabelFormat, JingjieInfo::GetElementDesHead(e),
                                              AttrNames(PeoManager::GetElementWeights(e)));
    return TextTable::Format(Txt::InitDesLine, JingjieInfo::GetElementName(e), des);
}

}  // namespace lingtai
