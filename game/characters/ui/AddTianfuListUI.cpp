/*
 * Runs the aptitude panel and supplies the parts it shares with the spirit-root panel: the pill
 * row, the level-up need and the description texts. Each aptitude has a row, whose id is its
 * number, and its own pill. A click goes through UsePill, which checks the cap and the stock,
 * takes a pill and rolls for one point. The level-up checks completeness and the big level before
 * it pays. Rows read the player afresh through GetAptitudeInfo, and a handler that changes
 * something repaints with Refresh.
 */
#include "game/characters/ui/AddTianfuListUI.h"

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/battles/DungeonManager.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/GfManager.h"
#include "game/items/ItemManager.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ListItemData.h"
#include "game/shell/ui/ListView.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"

#include <algorithm>
#include <array>
#include <memory>

namespace lingtai {

namespace {

// Takes any range of attribute and weight pairs and joins the names only. The weights are not
// shown.
template <typename Weights>
std::string AttrNames(const Weights& weights) {
    std::string out;
    for (const auto& [attr, weight] : weights) {
        const std::string name = GfManager::GetAttrName(attr);
        // The first name stands alone. Later ones wrap the text so far, so a, b, c becomes
        // join(join(a, b), c), and an empty range gives an empty string.
        out = out.empty() ? name : TextTable::Format(Txt::ListJoin, out, name);
    }
    return out;
}

// Indexed by AptitudeType, so the order must follow that enum; a swapped pair would make a row use
// another aptitude's pill.
constexpr std::array<ItemId, AddTianfuListUI::kAptitudeCount> kPills = {ItemId::dy_qg, ItemId::dy_ss, ItemId::dy_gg,
                                                                       ItemId::dy_wx, ItemId::dy_jy};

}  // namespace

// ---- rules -----------------------------------------------------------------------

std::pair<ItemId, int32_t> AddTianfuListUI::GetAptitudePill(AptitudeType k, int32_t level) {
    const auto i = static_cast<size_t>(k);
    // A negative k turns into a huge size_t, so this one test catches both ends and gives NULL_
    // instead of reading past the array.
    return {i < kPills.size() ? kPills[i] : ItemId::NULL_, level};
}

// The spirit-root panel uses this need as well, so a change here alters the price of both
// level-ups.
int64_t AddTianfuListUI::GetLvlUpItemNeed(int32_t lvl) {
    // Capped at 1, so the need does not grow past the stage's stuff total however high the level.
    const float factor = std::min(Util::Lerp(0.f, 0.7f, 20.f, 0.8f, static_cast<float>(lvl)), 1.f);
    const float need = factor * static_cast<float>(DungeonManager::GetStageStuffTotal(lvl));
    // A level far beyond the realm table would not fit; hold it at the largest count.
    if (!(need < 9.2e18f)) return need > 0.f ? INT64_MAX : 0;
    // Drops the fraction, so 37.9 becomes 37. The negated test above also catches NaN, which gives
    // 0, as casting NaN or a value beyond int64_t would be undefined.
    return static_cast<int64_t>(need);
}

LvlUpCost AddTianfuListUI::GetLvlUpCost(int32_t lvl) {
    return {ItemId::stuff_tf_uplvl, 0, GetLvlUpItemNeed(lvl)};
}

std::string AddTianfuListUI::AttrText(AttrType attr, const AttrDict& dict) {
    return GfManager::GetAttrText(attr, dict.Get(attr));
}

void AddTianfuListUI::ShowGrowthAttrs(eng::Text& first, eng::Text& second, std::string_view fourFormat,
                                      std::string_view threeFormat, const AttrDict& attrs) {
    // The formats come from the caller and must offer four and three places, filled in the order
    // given here.
    first.SetText(TextTable::FormatWith(fourFormat, AttrText(AttrType::hp, attrs), AttrText(AttrType::atk, attrs),
                                        AttrText(AttrType::def, attrs), AttrText(AttrType::xiuweisudu, attrs)));
    second.SetText(TextTable::FormatWith(threeFormat, AttrText(AttrType::battleexpsudu, attrs),
                                         AttrText(AttrType::lingshidudu, attrs), AttrText(AttrType::gf_sudu, attrs)));
}

std::string AddTianfuListUI::GetAptitudeDes(AptitudeType k) {
    return TextTable::Format(Txt::LabelFormat, TextTable::GetText(Txt::PillRaises),
                             AttrNames(PeoManager::GetAptitudeWeights(k)));
}

std::string AddTianfuListUI::GetElementDes(ElementType e) {
    return TextTable::Format(Txt::LabelFormat, JingjieInfo::GetElementDesHead(e),
                             AttrNames(PeoManager::GetElementWeights(e)));
}

// Shared with AddLinggenListUI, whose row layout must therefore use the same child names. It must
// run before OnUpdateRow, which fetches the PillRow made here.
void AddTianfuListUI::BindPillRow(BaseUI& panel, ListCell& cell) {
    auto& row = cell.MakeParts<PillRow>();
    eng::Node& root = cell.node();
    row.title = panel.Bind<eng::Text>(root, kCellTitle);
    row.des = panel.Bind<eng::Text>(root, kCellDes);
    row.rate = panel.Bind<eng::Text>(root, kCellRate);
    row.pill = panel.Bind<eng::Button>(root, kCellPill);
    row.caption = panel.Bind<eng::Text>(root, kCellPillCaption);
}

AddTianfuListUI::AptitudeInfo AddTianfuListUI::GetAptitudeInfo(AptitudeType k) const {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    // Zeros make value >= cap true, so without a player UsePill refuses and a row paints as
    // capped.
    if (!player) return {};
    const int32_t lvl = player->GetTianfuLvl();
    // The cap is the upper end of the range for the aptitude level, so a level-up is what can
    // raise it.
    return {player->GetAptitude(k), PeoManager::GetAptitudeRange(lvl).second, lvl};
}

// ---- set-up ----------------------------------------------------------------------

void AddTianfuListUI::Init() {
    lvlText = Bind<eng::Text>(kLvlPath);
    attr0Text = Bind<eng::Text>(kAttr0Path);
    attr1Text = Bind<eng::Text>(kAttr1Path);
    lvlUpBlock.Bind(*this, [this] { LvlUp(); }, [this] { BuyLvlUpItem(); });
    BindButton(kUseAllPath, [this] { UseAllPills(); });
    BindButton(kBackPath, [this] { OnBack(); });
    listView = &AddListView(*Bind<eng::ScrollRect>(kListPath), RowTemplateFromLayout(kRowLayout), kRowGap);
    Close();
}

void AddTianfuListUI::Open() {
    // Filled before it is shown, and scrolled back to the top on each opening.
    Refresh(true);
    BaseUI::Open();
}

// ---- repaint ---------------------------------------------------------------------

void AddTianfuListUI::Refresh(bool scrollToTop) {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player) return;
    const PeoInfo& p = *player;
    const ItemManager& bag = gm->GetGameData().itemManager;

    ListView::RowList rows;
    // Unlike the spirit roots, an aptitude gets its row whatever its value.
    for (int k = 0; k < kAptitudeCount; ++k) {
        auto row = std::make_shared<ListItemData>();
        row->SetId(k);
        rows.push_back(std::move(row));
    }
    listView->SetData(rows, scrollToTop);

    const int32_t lvl = p.GetTianfuLvl();
    const int32_t big = p.GetJingjie().biglvl;
    lvlText->SetText(Label(TextTable::GetText(Txt::TianfuLvl), PeoManager::GetJingjieName(lvl)));
    // Completeness, the aptitude level and the big level go in together, the same values LvlUp
    // tests before it pays.
    lvlUpBlock.Show(GetLvlUpCost(lvl), p.GetTianfuLvlInfo().complete, lvl, big, bag,
                    TextTable::Format(Txt::TianfuLvlUp, PeoManager::GetJingjieName(lvl),
                                      PeoManager::GetJingjieName(Util::ClampToInt(int64_t{lvl} + 1))),
                    TextTable::GetText(Txt::TianfuLvlUpNeed));

    AttrDict attrs;
    // The values are matched by position, so they must stay in the order qg, ss, gg, wx, jy.
    PeoManager::AddTianfuAttrs(lvl, attrs,
                               {p.GetAptitude(AptitudeType::qg), p.GetAptitude(AptitudeType::ss),
                                p.GetAptitude(AptitudeType::gg), p.GetAptitude(AptitudeType::wx),
                                p.GetAptitude(AptitudeType::jy)});
    ShowGrowthAttrs(*attr0Text, *attr1Text, kAttr4Format, kAttr3Format, attrs);
}

void AddTianfuListUI::BindRow(ListCell& cell) { BindPillRow(*this, cell); }

void AddTianfuListUI::OnUpdateRow(ListCell& cell, ListItemData& row) {
    const auto k = static_cast<AptitudeType>(row.GetId());
    const AptitudeInfo info = GetAptitudeInfo(k);
    auto* gm = GameManager::Instance();
    const int64_t have =
        gm ? gm->GetGameData().itemManager.GetItemCount(GetAptitudePill(k, info.lvl).first, info.lvl) : 0;
    PillRow& r = cell.GetParts<PillRow>();
    r.des->SetText(GetAptitudeDes(k));
    r.title->SetText(TextTable::FormatWith(kRowTitleFormat, JingjieInfo::GetAptitudeName(k), info.value, info.cap));
    // Written before the cap test, so a capped row still shows the rate, and a reused cell cannot
    // keep another row's.
    r.rate->SetText(Label(TextTable::GetText(Txt::PillSuccessRate),
                          TextTable::FormatPercent(PeoManager::GetTianfuPillRate(info.lvl))));
    // The cap is per aptitude: with a cap of 30, one at 30 is disabled while one at 29 still takes
    // pills.
    if (info.value >= info.cap) {
        r.pill->SetInteractable(false);
        r.caption->SetText(TextTable::Format(Txt::TianfuPillCapped, PeoManager::GetJingjieName(Util::ClampToInt(int64_t{info.lvl} + 1))));
    } else {
        const auto [item, itemLvl] = GetAptitudePill(k, info.lvl);
        r.caption->SetText(TextTable::FormatWith(kPillCaptionFormat, ItemManager::GetItemConfig(item, itemLvl).GetName(),
                                                 TextTable::FormatHaveNeed(static_cast<double>(have), 1)));
        // Set in both branches, because a reused cell may come from a row with the other state.
        r.pill->SetInteractable(have > 0);
    }
}

// ---- handlers --------------------------------------------------------------------

void AddTianfuListUI::OnBack() { CloseAndRefreshBelow(); }

// Returns kPillRefused before anything is spent, when the aptitude is capped, the player is absent
// or no pill of this level is in the bag. After that a pill is gone whatever the roll gives, and a
// success adds exactly one point.
int AddTianfuListUI::UsePill(AptitudeType k, bool notify) {
    // Read anew on each call, so the loops in OnRowClick and UseAllPills notice when a point
    // reaches the cap.
    const AptitudeInfo info = GetAptitudeInfo(k);
    if (info.value >= info.cap) return kPillRefused;
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player) return kPillRefused;
    ItemManager& bag = gm->GetGameData().itemManager;
    const auto [pill, lvl] = GetAptitudePill(k, info.lvl);
    if (bag.GetItemCount(pill, lvl) <= 0) return kPillRefused;
    const float p = PeoManager::GetTianfuPillRate(lvl);
    // Must come before the roll: the failure path returns without touching the bag again.
    bag.TakeItem(pill, lvl, 1);
    const float r = eng::Random::Value();
    if (r < p) {
        player->AddAptitude(k, 1);
        if (notify)
            Notice(TextTable::Format(Txt::PillGainNotice, TextTable::GetText(Txt::PillTaken),
                                     JingjieInfo::GetAptitudeName(k),
                                     1));
        return kPillSuccess;
    }
    if (notify) Notice(TextTable::GetText(Txt::PillFailed));
    return kPillFailure;
}

void AddTianfuListUI::OnRowClick(ListCell&, ListItemData& row, int32_t type) {
    auto* gm = BeginAction();
    if (!gm) return;
    const auto k = static_cast<AptitudeType>(row.GetId());
    if (type == 0) {
        UsePill(k, true);
    } else if (type == 1) {
        PillTally tally;
        // With 3 pills and room for 2 more points, two successes in a row end the loop with one
        // pill left; after a failure the third is used too.
        while (tally.Count(UsePill(k, false))) {
        }
        Notice(TextTable::Format(Txt::PillTally, tally.successes, tally.failures));
    }
    Refresh(false);
}

void AddTianfuListUI::UseAllPills() {
    auto* gm = BeginAction();
    if (!gm) return;
    PillTally tally;
    for (int k = 0; k < kAptitudeCount; ++k) {
        // A refusal ends only this aptitude's turn. The tally runs on over all of them, so one
        // notice reports the sum.
        while (tally.Count(UsePill(static_cast<AptitudeType>(k), false))) {
        }
    }
    Refresh(false);
    Notice(TextTable::Format(Txt::PillTally, tally.successes, tally.failures));
}

void AddTianfuListUI::LvlUp() {
    auto* gm = BeginAction();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    auto player = data.GetPlayer();
    if (!player) return;
    const int32_t lvl = player->GetTianfuLvl();
    // Strictly below the big level: at big level 5, aptitude level 4 may rise to 5 and then has to
    // wait.
    if (player->GetTianfuLvlInfo().complete && lvl < player->GetJingjie().biglvl) {
        // Pay gets the cost of the level being left, so it must run before TianfuLvlUp.
        if (TierLvlUpBlock::Pay(data.itemManager, GetLvlUpCost(lvl))) {
            player->TianfuLvlUp();
            Refresh(false);
            Notice(TextTable::GetText(Txt::TianfuLvlUpDone));
            // Progress is the new level itself, not a step of one, so it is read after the raise.
            data.achieveManager.SetAchieveProgress(AchieveType::tf_lvl, player->GetTianfuLvl());
            return;
        }
    }
    // Reached when a condition or the payment fails; the repaint brings the block back in line
    // with the bag and the player.
    Refresh(false);
}

void AddTianfuListUI::BuyLvlUpItem() {
    PlaySound(SoundId::btn);
    const LvlUpCost cost = GetLvlUpCost(0);
    // The repaint is handed over as a callback, so the new stock can show once the dialog calls
    // it.
    TierLvlUpBlock::BuyThroughDialog(cost.item, cost.lvl, kLvlUpItemPrice, [this] { Refresh(false); });
}

}  // namespace lingtai
