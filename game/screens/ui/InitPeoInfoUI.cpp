/*
 * Builds one new character, rolls its aptitudes and spirit roots, and starts the game with it once
 * both names pass. Open creates the character if there is none and then repaints, and the repaint
 * rolls the attributes anew. Rolls go straight into the character, while edited names and the
 * picked gender stay in the fields and toggles until OnConfirm copies them over. The reroll count
 * is spent by the reroll button and raised by the advert reward.
 */
#include "game/screens/ui/InitPeoInfoUI.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/TextLayout.h"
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
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/LinggenBar.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/TipsBoxUI.h"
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


// Takes the weight table of an aptitude or of an element and joins the attribute names; the
// weights are not shown. An empty table gives an empty text.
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
    surnameField = Bind<eng::InputField>(kSurnamePath);
    givenNameField = Bind<eng::InputField>(kGivenNamePath);
    for (int i = 0; i < 2; ++i) genderToggles[i] = Bind<eng::Toggle>(kGenderPaths[i]);
    radar = Bind<AptitudeRadar>(kRadarPath);
    linggenBar = Bind<LinggenBar>(kLinggenPath);
    qualityText = Bind<eng::Text>(kQualityPath);
    lunhuiText = Bind<eng::Text>(kLunhuiPath);
    desText = Bind<eng::Text>(kDesPath);
    headerText = Bind<eng::Text>(kHeaderPath);
    rerollButton = BindButton(kRerollPath, [this] { OnRandomClick(2); });
    rerollCaption = Bind<eng::Text>(rerollButton->node(), kButtonLabelChild);
    adsButton = BindButton(kAdsPath, [this] { WatchRerollAd(); });
    adsCaption = Bind<eng::Text>(adsButton->node(), kButtonLabelChild);
    singleButton = BindButton(kSinglePath, [this] { OnSingleRollClick(); });

    BindCloseButton(kClosePath);
    surnameField->onEndEdit.AddListener([this](const std::string&) { EndSurNameEdit(); });
    BindButton(kSurnameRandomPath, [this] { OnRandomClick(0); });
    givenNameField->onEndEdit.AddListener([this](const std::string&) { OnGivenNameEdit(); });
    BindButton(kGivenNameRandomPath, [this] { OnRandomClick(1); });
    // The new value is ignored: pressing the toggle that is already on would switch it off, and
    // SetGender puts it back on, so one of the two stays chosen.
    for (int i = 0; i < 2; ++i) genderToggles[i]->onValueChanged.AddListener([this, i](bool) { SetGender(i == 1); });
    BindButton(kConfirmPath, [this] { OnConfirm(); });
    radar->Setup();
    linggenBar->Setup();
    Close();
}

void InitPeoInfoUI::Open() {
    CreatePlayer();
    Refresh();
    BaseUI::Open();
}

// A character made earlier is kept, with its remaining rerolls. Without a game manager none is
// made, and Refresh and OnConfirm then return early.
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
    // The global count is 64 bits wide and is cast to 32 here, so it is clamped first:
    // 3,000,000,000 becomes 2,147,483,647 instead of a wrapped value.
    player->SetLunhuiTianjie(static_cast<int32_t>(
        std::clamp<int64_t>(global.GetLhTianjie(), 0, std::numeric_limits<int32_t>::max())));
    player->SetSurname(TextTable::GetSurname(TextTable::RandomSurname()));
    player->SetGender(r < 50);
    player->SetGivenName(TextTable::GetGivenName(player->GetGender(), TextTable::RandomGivenName(player->GetGender())));
    player->SetLvl(0, 1);
    player->SetAge(kStartAge);
    player->SetLifespan(JingjieInfo::GetJingjieRow(0).lifespan);
    player->SetMoney(CurrencyType::lingshi, BigNum::FromInt(kStartLingshi));
    surnameField->SetText(player->GetSurname());
    givenNameField->SetText(player->GetGivenName());
    SetGender(player->GetGender());
    rerollsLeft = kStartRerolls;
}

void InitPeoInfoUI::Refresh() {
    if (!player) return;
    auto* gm = GameManager::Instance();
    if (gm)
        headerText->SetText(TipsBoxUI::VersionSlotLine());
    RollAttributes(false);
    std::string elements[kElementCount];
    for (int e = 0; e < kElementCount; ++e) elements[e] = DescribeElement(static_cast<ElementType>(e));
    std::string aptitudes[kAptitudeCount];
    for (int a = 0; a < kAptitudeCount; ++a) aptitudes[a] = DescribeAptitude(static_cast<AptitudeType>(a));
    // The blocks name indices 0 to 7 and 0 to 4 by hand, so an entry added to either enum appears
    // here once the arguments and the format text are extended too.
    const std::string elementBlock = TextTable::Format(Txt::InitLinggenBlock, elements[0], elements[1], elements[2],
                                                       elements[3],
                                                       elements[4], elements[5], elements[6], elements[7]);
    const std::string aptitudeBlock =
        TextTable::Format(Txt::InitAptitudeBlock, aptitudes[0], aptitudes[1], aptitudes[2], aptitudes[3], aptitudes[4]);
    desText->SetText(TextTable::FormatWith(kDesFormat, elementBlock, TextTable::GetText(Txt::LinggenHelp),
                                           aptitudeBlock));
    ShowRerolls();
    singleButton->node().SetActive(true);
    const int32_t l = player->GetLunhuiLvl();
    // Level 0 shows the none text in all three places; other levels are split into big and small
    // to find the realm's name.
    if (l == 0) {
        lunhuiText->SetText(TextTable::Format(Txt::InitLunhuiLine, TextTable::GetText(Txt::None),
                                              TextTable::GetText(Txt::None), TextTable::GetText(Txt::None)));
    } else {
        auto [big, small] = PeoManager::SplitTotalLvl(l);
        lunhuiText->SetText(TextTable::Format(Txt::InitLunhuiLine, PeoManager::GetJingjieInfo(big, small).name,
                                              player->GetLunhuiLvlRate(), player->GetLunhuiAgeRate()));
    }
}

// Rolls the aptitudes as well as the spirit roots, also when a single element is asked for. Both
// spreads are given the same cap, the upper end of the aptitude range at level 0.
void InitPeoInfoUI::RollAttributes(bool single) {
    if (!player) return;
    const int cap = PeoManager::GetAptitudeRange(0).second;
    if (auto spread = Util::SpreadPoints(cap, kAptitudeCount, cap))
        for (int a = 0; a < kAptitudeCount; ++a) player->SetAptitude(static_cast<AptitudeType>(a), (*spread)[a]);

    std::array<bool, kElementCount> present{};
    int k = 0;
    for (int e = 0; e < kElementCount; ++e) {
        // Each element is present with a chance of 70 in 100, on its own roll, and k counts those
        // present.
        present[e] = eng::Random::Range(0, 100) >= 30;
        k += present[e];
    }
    // A roll that leaves no element falls back to a single one, so there is always one to take the
    // points.
    if (k == 0 || single) {
        int pick = 0;
        // Draws again until the element differs from the last single one. The start value -1
        // matches no element, so the first draw stands. The enum needs at least two elements, or a
        // later call would loop forever.
        do {
            pick = eng::Random::Range(0, kElementCount);
        } while (pick == lastSingleElement);
        lastSingleElement = pick;
        present.fill(false);
        present[pick] = true;
        k = 1;
    }
    const auto points = Util::SpreadPoints(cap, k, 9999);
    // next walks the points while e walks the elements: with 1, 4 and 6 present they take points
    // 0, 1 and 2. The others are set to 0, which wipes the previous roll.
    size_t next = 0;
    for (int e = 0; e < kElementCount; ++e) {
        int v = 0;
        if (present[e] && points && next < points->size()) v = (*points)[next++];
        player->SetLinggenPoint(static_cast<ElementType>(e), v);
    }

    radar->ShowAptitudes(*player, player->GetTianfuLvl());
    std::vector<int32_t> list;
    const int32_t c = player->GetLinggenPoints(list);
    linggenBar->ShowPoints(list, JingjieInfo::GetLinggenTotalCap(0));
    qualityText->SetText(TextTable::Format(Txt::InitLinggenQuality, JingjieInfo::GetLinggenQualityText(0, c)));
}

void InitPeoInfoUI::ShowRerolls() {
    adsCaption->SetText(TextTable::FormatWith(kAdsCaptionFormat, TextTable::GetText(Txt::AdRerollCaption), kAdRerolls));
    rerollCaption->SetText(TextTable::Format(Txt::RerollCaption, rerollsLeft));
}

// Sets both toggles without notifying, since their listeners call this method. false is the first
// toggle, male, and true the second; the character itself is not changed here.
void InitPeoInfoUI::SetGender(bool gender) {
    PlaySound(SoundId::btn);
    genderToggles[0]->SetIsOnWithoutNotify(!gender);
    genderToggles[1]->SetIsOnWithoutNotify(gender);
}

void InitPeoInfoUI::OnRandomClick(int what) {
    PlaySound(SoundId::btn);
    switch (what) {
        case 0:
            surnameField->SetText(TextTable::GetSurname(TextTable::RandomSurname()));
            break;
        case 1: {
            const bool g = !genderToggles[0]->IsOn();
            givenNameField->SetText(TextTable::GetGivenName(g, TextTable::RandomGivenName(g)));
            break;
        }
        case 2:
            // Tested before the decrement, so the count stops at 0: from the starting 6, the sixth
            // reroll leaves 0 and the seventh press shows the notice.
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

void InitPeoInfoUI::Notice(TxtId<0> textId) const { ShowNotice(TextTable::GetText(textId), kNoticeSeconds); }

void InitPeoInfoUI::OnSingleRollClick() {
    PlaySound(SoundId::btn);
    RollAttributes(true);
}

void InitPeoInfoUI::WatchRerollAd() {
    PlaySound(SoundId::btn);
    // The reward callback holds this panel's pointer, so the panel must still exist when the
    // reward arrives.
    if (auto* ads = AdsManager::Instance())
        ads->PlayRewardAd([this] { OnRerollAdReward(); });
    else
        eng::LogError("character creation: no ad service for more rerolls");
}

void InitPeoInfoUI::OnRerollAdReward() {
    // Saturates instead of wrapping: 2 left become 101, and a sum past the 64-bit limit stops
    // there. The reward adds tries but does not roll.
    rerollsLeft = Util::SatAdd(rerollsLeft, kAdRerolls);
    ShowRerolls();
}

std::string InitPeoInfoUI::StripNameChars(std::string_view name) {
    std::string out(name);
    for (std::string_view part : kStrippedNameParts) {
        // The replacement is empty, so the search goes on at the cut and also finds a part formed
        // by the join. The order of the parts matters: "a</b" becomes "ab", while cutting "<"
        // first would leave "a/b".
        for (size_t at = out.find(part); at != std::string::npos; at = out.find(part, at)) {
            out.replace(at, part.size(), kStrippedNameReplacement);
            at += kStrippedNameReplacement.size();
        }
    }
    return out;
}

bool InitPeoInfoUI::FilterName(std::string_view name, std::string& filtered) {
    // Stripping comes first, so a word split by a dropped character is whole again when it is
    // filtered.
    return SecurityUtil::FilterWords(StripNameChars(name), filtered, kNameGap, false, false, kNameMask);
}

InitPeoInfoUI::NameFault InitPeoInfoUI::CheckName(std::string_view name, std::string& kept) {
    kept = SecurityUtil::TrimSpaces(name);
    if (kept.empty()) return NameFault::blank;
    if (!eng::Fonts::CanDraw(kept)) return NameFault::undrawable;
    return NameFault::none;
}

std::string InitPeoInfoUI::NameFaultNotice(NameFault fault) {
    switch (fault) {
        case NameFault::blank: return TextTable::GetText(Txt::NameBlank);
        case NameFault::undrawable: return TextTable::GetText(Txt::NameUndrawable);
        case NameFault::none: break;
    }
    return {};
}

void InitPeoInfoUI::EndSurNameEdit() {
    std::string filtered;
    FilterName(surnameField->GetText(), filtered);
    surnameField->SetText(filtered);
    CheckFullName();
}

void InitPeoInfoUI::OnGivenNameEdit() {
    std::string filtered;
    FilterName(givenNameField->GetText(), filtered);
    givenNameField->SetText(filtered);
    CheckFullName();
}

void InitPeoInfoUI::CheckFullName() {
    std::string ignored;
    // Two names can pass alone and still form a banned word when joined. The masked text is
    // dropped; the given name is replaced and the surname stays.
    if (FilterName(surnameField->GetText() + givenNameField->GetText(), ignored))
        givenNameField->SetText(TextTable::GetText(Txt::Nameless));
}

void InitPeoInfoUI::OnConfirm() {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    if (!gm || !player) return;
    std::string surname;
    std::string givenName;
    const NameFault surnameFault = CheckName(surnameField->GetText(), surname);
    const NameFault givenFault = CheckName(givenNameField->GetText(), givenName);
    // Blank names are reported before undrawable ones, surname first, one notice per press. The
    // character is not written to until both names have passed.
    if (surnameFault == NameFault::blank) {
        Notice(Txt::EnterSurname);
        return;
    }
    if (givenFault == NameFault::blank) {
        Notice(Txt::EnterGivenName);
        return;
    }
    if (surnameFault != NameFault::none || givenFault != NameFault::none) {
        Notice(Txt::NameUndrawable);
        return;
    }
    player->SetSurname(surname);
    player->SetGivenName(givenName);
    player->SetGender(!genderToggles[0]->IsOn());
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
