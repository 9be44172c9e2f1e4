/*
 * Paints and runs a panel with one row per equipment slot, each backed by a LvlExpTrack read from
 * the player. Open fills the list with slot ids, which come back in OnUpdateRow and OnRowClick and
 * are cast to EqmSlot. Pieces chosen in EqmListUI and best pieces gathered here both end in
 * DevourEqms, followed by Refresh. The panel keeps widgets but no copy of tracks or money, so a
 * repaint always starts from the player's present state.
 */
#include "game/characters/ui/BenmingEqmUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/characters/AttrBonusSet.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/characters/ui/AddTianfuListUI.h"
#include "game/items/EqmData.h"
#include "game/items/EqmManager.h"
#include "game/items/ui/EqmListUI.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/LvlExpTrack.h"
#include "game/shell/ListItemData.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/CurrentPlayer.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListView.h"
#include "game/state/GameData.h"

#include <algorithm>

namespace lingtai {

// The price is a share of the realm's lingshi figure. The share runs from 0.1 at level 0 to 0.5 at
// level 20, so level 10 takes 0.3 of it. Callers pass the level to be reached, not the current
// one.
std::pair<CurrencyType, BigNum> BenmingEqmUI::CalcLevelUpCost(int32_t level) {
    auto* gm = GameManager::Instance();
    const double realm = gm ? gm->GetGameData().peoManager.GetRealmLingshi(level) : 0.0;
    const float factor = Util::Lerp(0.f, 0.1f, 20.f, 0.5f, static_cast<float>(level));
    return {CurrencyType::lingshi, Util::ToBigNum(realm * static_cast<double>(factor))};
}

// ---- set-up ----------------------------------------------------------------------

void BenmingEqmUI::Init() {
    currency = Bind<eng::Text>(kCurrencyPath);
    lvlText = Bind<eng::Text>(kLvlPath);
    attr0 = Bind<eng::Text>(kAttr0Path);
    attr1 = Bind<eng::Text>(kAttr1Path);
    lvlUp = BindButton(kLvlUpPath, [this] { LevelUp(); });
    lvlUpCaption = Bind<eng::Text>(kLvlUpCaptionPath);
    lvlUpCost = Bind<eng::Text>(kLvlUpCostPath);
    BindButton(kBackPath, [this] { OnBack(); });
    listView = &AddListView(*Bind<eng::ScrollRect>(kListPath), RowTemplateFromChild(kRowPath), kRowGap);
    Close();
}

void BenmingEqmUI::Open() {
    // Row ids run from 0 to the slot count minus 1 and double as EqmSlot values. The rows are set
    // before Refresh, which repaints the visible cells.
    listView->SetData(IdRows(0, EqmManager::GetSlotCount() - 1), true);
    Refresh();
    BaseUI::Open();
}

void BenmingEqmUI::BindRow(ListCell& cell) {
    // OnUpdateRow fetches these parts again with GetParts<Row>, so both places must name the same
    // type.
    auto& r = cell.MakeParts<Row>();
    eng::Node& root = cell.node();
    r.name = Bind<eng::Text>(root, kCellName);
    r.devour = Bind<eng::Button>(root, kCellDevour);
    r.devourCaption = Bind<eng::Text>(root, kCellDevourCaption);
    r.devourCount = Bind<eng::Text>(root, kCellDevourCount);
    r.bestCount = Bind<eng::Text>(root, kCellBestCount);
    r.bar = MainFunUI::BindProgressBar(*this, root, kCellBar);
}

// ---- repaint ---------------------------------------------------------------------

void BenmingEqmUI::Refresh() {
    listView->RefreshVisibleCells();
    auto player = CurrentPlayer();
    if (!player) return;
    const BigNum& lingshi = player->GetMoney(CurrencyType::lingshi);
    currency->SetText(TextTable::FormatWith(
        kCurrencyFormat, Label(TextTable::GetCurrencyName(CurrencyType::lingshi), Util::FormatBigNum(lingshi)),
        Label(TextTable::GetCurrencyName(CurrencyType::xianyu),
              Util::FormatBigNumText(player->GetMoney(CurrencyType::xianyu)))));
    const TierInfo tier = player->GetBenmingLvl();
    const int32_t L = tier.lvl;
    lvlText->SetText(
        TextTable::FormatWith(kLvlFormat, Label(TextTable::GetText(Txt::BenMingLvl), EqmManager::GetGradeName(L))));
    lvlUpCaption->SetText(
        TextTable::Format(Txt::BenmingEqmLvlUp, EqmManager::GetGradeName(L), EqmManager::GetGradeName(L + 1)));
    // The cases are tested in order: tracks not all full, realm too low, ready to pay. At L = 3
    // the second holds while biglvl is below 4, and the third shows CalcLevelUpCost(4). A price
    // therefore appears only when nothing but money can be missing.
    if (!tier.complete) {
        lvlUpCost->SetText(TextTable::GetText(Txt::BenMingNotFull));
        lvlUp->SetInteractable(false);
    } else if (player->GetJingjie().biglvl < L + 1) {
        lvlUpCost->SetText(TextTable::Format(Txt::UnlocksAtRealm, PeoManager::GetJingjieName(L + 1)));
        lvlUp->SetInteractable(false);
    } else {
        const BigNum price = CalcLevelUpCost(L + 1).second;
        lvlUpCost->SetText(TextTable::FormatCost(CurrencyType::lingshi, price, lingshi));
        lvlUp->SetInteractable(lingshi >= price);
    }
    // The bonuses are gathered into a fresh dictionary on each repaint, so nothing is added twice.
    AttrDict attrs;
    player->AddEqmDevourAttrs(attrs);
    const auto text = [&attrs](AttrType a) { return AddTianfuListUI::AttrText(a, attrs); };
    attr0->SetText(TextTable::FormatWith(kAttrFormat, text(AttrType::hp), text(AttrType::atk), text(AttrType::def),
                                         text(AttrType::sudu)));
    attr1->SetText(TextTable::FormatWith(kAttrFormat, text(AttrType::baoji), text(AttrType::rengxing),
                                         text(AttrType::shanbi), text(AttrType::mingzhong)));
}

void BenmingEqmUI::OnUpdateRow(ListCell& cell, ListItemData& row) {
    auto player = CurrentPlayer();
    if (!player) return;
    const auto s = static_cast<EqmSlot>(row.GetId());
    const LvlExpTrack& track = player->GetEqmDevourTrack(s);
    const int32_t L = track.GetLvl();
    EqmList pieces;
    // Candidates are looked up at the track's current level, so both counts change when that level
    // rises. The best pieces are counted within this same set and never exceed its size.
    player->FindOwnedEqm(L, s, &pieces, true);
    const auto best = std::count_if(pieces.begin(), pieces.end(),
                                    [](const auto& p) { return p->GetQuality() == kBestQuality; });
    auto& r = cell.GetParts<Row>();
    r.name->SetText(EqmManager::GetSlotName(s));
    r.devourCaption->SetText(TextTable::Format(Txt::BenMingPick, EqmManager::GetGradeSlotText(L, s)));
    r.devourCount->SetText(TextTable::FormatWith(kCountFormat, TextTable::GetText(Txt::BenMingCandidates),
                                                 static_cast<int64_t>(pieces.size())));
    r.bestCount->SetText(
        TextTable::FormatWith(kCountFormat, EqmManager::GetQualityName(kBestQuality), static_cast<int64_t>(best)));
    const double need = track.GetLvlNeed().need;
    MainFunUI::SetProgressBar(r.bar, Txt::BenMingProgress, track.GetExp(), need);
    // OnRowClick tests the track again, so its result does not hang on this button state.
    r.devour->SetInteractable(track.GetExp() < need);
}

// ---- handlers --------------------------------------------------------------------

void BenmingEqmUI::OnBack() { CloseAndRefreshBelow(); }

// Both click types share the tests down to m, the number of pieces the track still takes. After
// that one hands over to the equipment list and the other devours at once.
void BenmingEqmUI::OnRowClick(ListCell&, ListItemData& row, int32_t type) {
    PlaySound(SoundId::btn);
    if (type != kClickPick && type != kClickBest) return;
    auto* gm = GameManager::Instance();
    if (!gm || gm->CheckPlayerDead(true)) return;
    auto player = gm->GetGameData().GetPlayer();
    if (!player) return;
    const auto s = static_cast<EqmSlot>(row.GetId());
    const LvlExpTrack& track = player->GetEqmDevourTrack(s);
    if (track.IsExpFull()) return;
    const double missing = track.GetLvlNeed().need - track.GetExp();
    // A piece is worth one point, so missing points are a number of pieces: need 100 with 97
    // gathered gives m = 3. The cap of 1e9 keeps the cast within int32_t, and less than one
    // missing point becomes 0 and ends the click.
    const auto m = static_cast<int32_t>(std::min(missing, 1e9));
    if (m <= 0) return;
    const int32_t L = track.GetLvl();
    if (type == kClickPick) {
        auto& list = gm->GetPanelAs<EqmListUI>(PanelId::eqmlistui);
        list.OpenEqmList(TextTable::Format(Txt::BenmingEqmPickTitle, EqmManager::GetGradeSlotText(L, s)), 1, m, s, L);
        // The choice arrives through this callback after the handler has returned. The lambda
        // holds a bare pointer to the panel, which must still exist when the event is raised.
        list.onEqmSelEvent = [this](const EqmListUI::EqmList& picked) { return OnDevourPicked(picked); };
        return;
    }
    EqmList pieces;
    player->FindOwnedEqm(L, s, &pieces, true);
    EqmList taken;
    for (const auto& p : pieces) {
        // Stops at the room left in the track: with m = 3 and five best pieces, two are not
        // offered.
        if (static_cast<int32_t>(taken.size()) >= m) break;
        if (p->GetQuality() == kBestQuality) taken.push_back(p);
    }
    if (taken.empty()) {
        Notice(TextTable::GetText(Txt::BenmingEqmNoBest));
        return;
    }
    DevourEqms(taken);
    Refresh();
}

// The result is 0 however many pieces DevourEqms accepted; refusals show only in the count of its
// notice.
int BenmingEqmUI::OnDevourPicked(const EqmList& pieces) {
    DevourEqms(pieces);
    Refresh();
    return 0;
}

// A piece is offered to the player first, and only an accepted one leaves the player's equipment
// and the manager. The vector holds shared pointers, so the piece stays valid through both
// removals. The notice gives the number accepted, even when it is 0.
void BenmingEqmUI::DevourEqms(const EqmList& pieces) {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player) return;
    GameData& data = gm->GetGameData();
    int64_t n = 0;
    for (const auto& piece : pieces) {
        // A refused devour (a full track, a piece of another level) keeps the piece.
        if (!player->DevourEqm(*piece)) continue;
        player->RemoveOwnedEqm(piece->GetId());
        data.eqmManager.RemoveEqm(piece);
        data.achieveManager.AddAchieveProgress(AchieveType::tunshi_eqm, 1);
        ++n;
    }
    Notice(TextTable::Format(Txt::BenmingEqmDevoured, n));
}

void BenmingEqmUI::LevelUp() {
    auto* gm = BeginAction();
    if (!gm) return;
    auto player = gm->GetGameData().GetPlayer();
    if (!player) return;
    // Tier and realm are tested here again, and a failed test only repaints. Payment comes before
    // BenmingLvlUp, so a refused payment leaves the level as it was. The price is the one Refresh
    // shows, for tier.lvl + 1.
    const TierInfo tier = player->GetBenmingLvl();
    if (!tier.complete || player->GetJingjie().biglvl < tier.lvl + 1) {
        Refresh();
        return;
    }
    if (!player->SpendMoney(CurrencyType::lingshi, CalcLevelUpCost(tier.lvl + 1).second, true)) return;
    player->BenmingLvlUp();
    Refresh();
    Notice(TextTable::GetText(Txt::BenmingEqmLvlUpDone));
}

}  // namespace lingtai
