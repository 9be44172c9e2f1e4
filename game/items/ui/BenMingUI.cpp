/*
 * Runs the panel on which the player feeds techniques to a level track and then pays lingshi to
 * raise it. Techniques come either from a pick in another list or from an automatic choice, and
 * both ways end in DevourGfs, the one place where they are consumed. The player's devour track is
 * the shared state: its level decides which techniques qualify, its free room limits how many are
 * taken, and a full bar turns devouring off and opens the way to LevelUp. The panel keeps no copy
 * of these values, so every action and every tick repaints from the player.
 */
#include "game/items/ui/BenMingUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/AttrBonusSet.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/characters/ui/AddTianfuListUI.h"
#include "game/items/GfData.h"
#include "game/items/GfManager.h"
#include "game/items/ui/GfListUI.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/BigNum.h"
#include "game/shell/LvlExpTrack.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/GameManager.h"
#include "game/state/GameData.h"

#include <cmath>
#include <functional>

namespace lingtai {

// ---- rules -------------------------------------------------------------------------

BigNum BenMingUI::CalcLevelUpCost(int32_t g, GameData& data) {
    const float r = static_cast<float>(data.peoManager.GetRealmLingshi(g));
    const float price = r * Util::Lerp(0.f, 0.1f, 20.f, 0.5f, static_cast<float>(g));
    return Util::ToBigNum(price);
}

// The fraction is dropped, so only whole points count as room: need 10 with 7.5 gained gives 2. A
// full bar gives zero or less, which callers treat as nothing to do. The const_cast only reaches
// the track accessor; the track is read, not changed.
int32_t BenMingUI::GetRoom(const PeoInfo& player) {
    const LvlExpTrack& t = const_cast<PeoInfo&>(player).GetGfDevourTrack();
    return Util::SaturateToInt(std::trunc(t.GetLvlNeed().need - t.GetExp()));
}

// The track's level serves as the grade filter, so after a level-up the same call returns a
// different set of techniques.
BenMingUI::GfList BenMingUI::GetCandidates(const PeoInfo& player) {
    GfList list;
    player.FindOwnedGf(const_cast<PeoInfo&>(player).GetGfDevourTrack().GetLvl(), &list, true);
    return list;
}

// ---- set-up ------------------------------------------------------------------------

BenMingUI::DevourButton BenMingUI::BindDevourButton(eng::Node& root, const char* path, std::function<void()> action) {
    DevourButton b;
    b.button = BindButton(root, path, std::move(action));
    b.caption = Bind<eng::Text>(b.button->node(), kCaptionChild);
    b.count = Bind<eng::Text>(b.button->node(), kCountChild);
    return b;
}

void BenMingUI::Init() {
    lingshiText = Bind<eng::Text>(kLingshiPath);
    eng::Node& detail = *Bind(kDetailPath);
    titleText = Bind<eng::Text>(detail, kTitlePath);
    lvlText = Bind<eng::Text>(detail, kLvlPath);
    devourLabel = Bind<eng::Text>(detail, kDevourLabelPath);
    bar = MainFunUI::BindProgressBar(*this, detail, kBarPath);
    pick = BindDevourButton(detail, kPickPath, [this] { PickToDevour(); });
    selfMade = BindDevourButton(detail, kSelfMadePath, [this] { OnDevourSelfMadeClick(); });
    all = BindDevourButton(detail, kAllPath, [this] { OnDevourAllClick(); });
    bonusLabel = Bind<eng::Text>(detail, kBonusLabelPath);
    bonusText = Bind<eng::Text>(detail, kBonusPath);
    lvlUpBtn = BindButton(detail, kLvlUpPath, [this] { LevelUp(); });
    lvlUpCaption = Bind<eng::Text>(lvlUpBtn->node(), kCaptionChild);
    lvlUpStatus = Bind<eng::Text>(lvlUpBtn->node(), kStatusChild);
    BindButton(kBackPath, [this] { OnCloseClick(); });
    Close();
}

void BenMingUI::Open() {
    Refresh();
    BaseUI::Open();
}

// A repaint on each tick keeps the price, the counts and the button states in step with money or
// realm changes made outside this panel.
bool BenMingUI::RefreshOnTick() {
    Refresh();
    return true;
}

// ---- repaint -----------------------------------------------------------------------

void BenMingUI::Refresh() {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player) return;
    FillDetail(*player, gm->GetGameData());
    lingshiText->SetText(Label(TextTable::GetText(Txt::CurrencyLingshi),
                               Util::FormatBigNum(player->GetMoney(CurrencyType::lingshi))));
}

// Paints everything except the lingshi line. All values are read from the player anew, and the
// level-up button's state is worked out from the same three conditions that LevelUp checks again
// when clicked.
void BenMingUI::FillDetail(PeoInfo& player, GameData& data) {
    const LvlExpTrack& track = player.GetGfDevourTrack();
    const int32_t g = track.GetLvl();
    const int32_t b = player.GetBigLvl();
    const double exp = track.GetExp();
    const double need = track.GetLvlNeed().need;
    const bool full = track.IsExpFull();

    titleText->SetText(TextTable::GetText(Txt::BenMingTitle));
    devourLabel->SetText(TextTable::GetText(Txt::BenMingDevourLabel));
    bonusLabel->SetText(TextTable::GetText(Txt::BenMingBonusLabel));
    lvlText->SetText(Label(TextTable::GetText(Txt::BenMingLvl), PeoManager::GetJingjieName(g)));

    const GfList candidates = GetCandidates(player);
    int64_t selfMadeCount = 0;
    // This matches the automatic self-made choice except for the equipped check, which only
    // DevourAuto makes; the number shown can therefore be higher than the number taken.
    for (const auto& gf : candidates)
        if (gf->IsZiChuang() && gf->GetQuality() == 4) ++selfMadeCount;
    const std::string gradeWord =
        TextTable::FormatWith(kGradeCaptionFormat, PeoManager::GetJingjieName(g), TextTable::GetText(Txt::GfWord));
    const std::string& countLabel = TextTable::GetText(Txt::BenMingCandidates);
    pick.caption->SetText(TextTable::Format(Txt::BenMingPick, gradeWord));
    pick.count->SetText(Label(countLabel, std::to_string(candidates.size())));
    selfMade.caption->SetText(TextTable::Format(
        Txt::BenMingDevourSelfMade, TextTable::GetText(Txt::GfZiChuangTag),
        TextTable::FormatWith(kGradeCaptionFormat, GfManager::GetGradeQualityText(g, 4), TextTable::GetText(Txt::GfWord))));
    selfMade.count->SetText(Label(countLabel, std::to_string(selfMadeCount)));
    all.caption->SetText(TextTable::Format(Txt::BenMingDevourAll, gradeWord));
    all.count->SetText(Label(countLabel, std::to_string(candidates.size())));

    // The check on `need` avoids a division by zero. With 7 of 10 points the slider stands at 0.7.
    bar.slider->SetValueWithoutNotify(need > 0 ? static_cast<float>(exp / need) : 0.f);
    bar.label->SetText(Label(TextTable::GetText(Txt::BenMingProgress),
                             TextTable::FormatWith(TextTable::kPairFormat, Util::FormatLong(Util::SaturateToLong(exp)),
                                                   Util::FormatLong(Util::SaturateToLong(need)))));
    // A full bar can take nothing more, so all three ways of devouring are disabled until the
    // level rises.
    for (const DevourButton* d : {&pick, &selfMade, &all}) d->button->SetInteractable(!full);

    lvlUpCaption->SetText(
        TextTable::Format(Txt::BenMingLvlUp, PeoManager::GetJingjieName(g), PeoManager::GetJingjieName(g + 1)));
    // The order of the cases decides which obstacle the player sees: first the bar that is not
    // full, then the realm, and the price only when both are met. At track level 3 the player's
    // big realm must be at least 4.
    if (!full) {
        lvlUpStatus->SetText(TextTable::Emphasize(TextTable::GetText(Txt::BenMingNotFull)));
        lvlUpBtn->SetInteractable(false);
    } else if (b < g + 1) {
        lvlUpStatus->SetText(
            TextTable::Emphasize(TextTable::Format(Txt::UnlocksAtRealm, PeoManager::GetJingjieName(g + 1))));
        lvlUpBtn->SetInteractable(false);
    } else {
        const BigNum price = CalcLevelUpCost(g, data);
        const BigNum& owned = player.GetMoney(CurrencyType::lingshi);
        lvlUpStatus->SetText(TextTable::FormatCost(CurrencyType::lingshi, price, owned));
        // Written as "not less than" so that owning exactly the price is enough.
        lvlUpBtn->SetInteractable(!(owned < price));
    }

    // The dictionary starts empty, so the lines show only what devoured techniques add and not the
    // player's full attributes.
    AttrDict bonus;
    player.AddGfDevourAttrs(bonus);
    auto line = [&bonus](AttrType a) { return AddTianfuListUI::AttrText(a, bonus); };
    bonusText->SetText(TextTable::FormatWith(kBonusFormat, line(AttrType::hp), line(AttrType::atk),
                                             line(AttrType::def), line(AttrType::sudu), line(AttrType::baoji),
                                             line(AttrType::rengxing), line(AttrType::shanbi),
                                             line(AttrType::mingzhong)));
}

// ---- handlers ----------------------------------------------------------------------

void BenMingUI::OnCloseClick() { CloseAndRefreshBelow(); }

// Each technique must first be accepted by the player; only then does it leave the owned list and
// the registry and count towards the achievement. The notice reports the number really consumed,
// which may be smaller than the list. The list's shared pointers keep each technique alive while
// it is being removed from both places.
void BenMingUI::DevourGfs(const GfList& list) {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player) return;
    GameData& data = gm->GetGameData();
    int64_t n = 0;
    for (const auto& gf : list) {
        // A full bar takes nothing more, and what it refused stays the player's.
        if (!player->DevourGf(*gf)) break;
        player->RemoveOwnedGf(gf->GetId());
        data.gfManager.RemoveGf(gf);
        data.achieveManager.AddAchieveProgress(AchieveType::tunshi_gf, 1);
        ++n;
    }
    Notice(TextTable::Format(Txt::BenMingDevoured, n));
}

// Chooses first and consumes afterwards, so the candidates are not changed while they are being
// walked. They are taken in owned order until the room is used up: with room for 3 and 5 matches,
// the first 3 go.
void BenMingUI::DevourAuto(bool devourAll) {
    auto* gm = BeginAction();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player) return;
    const int32_t m = GetRoom(*player);
    if (m <= 0) return;
    GfList taken;
    for (const auto& gf : GetCandidates(*player)) {
        // `taken` counts one point of room per technique, the amount each one adds to the bar.
        if (static_cast<int32_t>(taken.size()) >= m) break;
        // The self-made choice passes over equipped techniques here, while the choice of all takes
        // the candidates as GetCandidates returns them.
        if (devourAll || (gf->IsZiChuang() && gf->GetQuality() == 4 && !player->IsGfEquipped(gf->GetId())))
            taken.push_back(gf);
    }
    if (taken.empty()) {
        Notice(TextTable::GetText(Txt::BenMingNothingToDevour));
        return;
    }
    DevourGfs(taken);
    Refresh();
}

void BenMingUI::PickToDevour() {
    auto* gm = BeginAction();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player) return;
    // The room becomes the selection limit of the list, so the player cannot pick more than the
    // bar could take when the list was opened.
    const int32_t m = GetRoom(*player);
    if (m <= 0) return;
    auto& list = gm->GetPanelAs<GfListUI>(PanelId::gflistui);
    list.OpenGfList(TextTable::GetText(Txt::BenMingPickTitle), true, m, player->GetGfDevourTrack().GetLvl());
    list.onGfSelEvent = [this](const GfListUI::GfList& picked) { return OnDevourPicked(picked); };
}

// The bar may have changed since the list was opened; DevourGfs stops at the first refusal, so a
// pick that has become too large is consumed only in part.
int BenMingUI::OnDevourPicked(const GfList& list) {
    DevourGfs(list);
    Refresh();
    return 0;
}

// Nothing is charged until the bar, the level cap and the realm have been checked, and the level
// rises only if the payment succeeds.
void BenMingUI::LevelUp() {
    auto* gm = BeginAction();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player) return;
    LvlExpTrack& track = player->GetGfDevourTrack();
    if (!track.IsExpFull() || track.IsMaxLvl()) return;
    // The level is read before TryLvlUp, so both the realm condition and the price belong to the
    // level being left.
    const int32_t g = track.GetLvl();
    // The realm guard holds here too, not only in the button's state.
    if (player->GetBigLvl() < g + 1) {
        Notice(TextTable::Format(Txt::UnlocksAtRealm, PeoManager::GetJingjieName(g + 1)));
        return;
    }
    // SpendMoney answers false when the payment does not go through, and the track is then left as
    // it was.
    if (!player->SpendMoney(CurrencyType::lingshi, CalcLevelUpCost(g, gm->GetGameData()), true)) return;
    track.TryLvlUp();
    Notice(TextTable::GetText(Txt::BenMingLvlUpDone));
    Refresh();
}

}  // namespace lingtai
