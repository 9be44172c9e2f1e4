/*
 * Runs a two-column panel in which the grade column decides what the technique list shows and the
 * list's row buttons act on single techniques. RefreshItems reads the owned techniques of the
 * selected grade again, sorts them and feeds the list, while RefreshCells only redraws visible
 * cells, so a change of ownership or sort order needs the first and a change of text or counts the
 * second. Tick marks and their order live in the shared GfData objects, not in the cells. Sales,
 * merges and enhancements that ask first do their work in a tips box callback holding shared
 * pointers to the techniques.
 */
#include "game/items/ui/GfListUI.h"

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/characters/ResAddRateConfig.h"
#include "game/items/GfData.h"
#include "game/items/GfManager.h"
#include "game/items/ItemManager.h"
#include "game/items/ItemTypes.h"
#include "game/items/ui/GfXiLianUI.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/BigNum.h"
#include "game/shell/ListItemData.h"
#include "game/shell/TextTable.h"
#include "game/shell/TipsBoxInfo.h"
#include "game/shell/Util.h"
#include "game/shell/ui/CurrentPlayer.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/InputNumUI.h"
#include "game/shell/ui/ListView.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/state/GameData.h"

#include <algorithm>
#include <cmath>

namespace lingtai {

namespace {

// Packs the sort rules into one number. The equipped weight is twice the self-created one, so a
// studied technique of quality 3 (200000003) stands above a self-created one of quality 4
// (100000004), and one that is both scores over 300000000. Quality has to stay far below 100000000
// or it would spill into the flags.
int64_t SortKey(const PeoInfo& player, const GfData& gf) {
    return (gf.IsZiChuang() ? 100000000 : 0) + (player.IsGfEquipped(gf.GetId()) ? 200000000 : 0) + gf.GetQuality();
}

}  // namespace

// ---- text rules --------------------------------------------------------------------

std::string GfListUI::FormatPerfectName(std::string_view name) {
    return TextTable::Format(Txt::GfPerfectName, name);
}

std::string GfListUI::ShownName(const GfData& gf) {
    return gf.IsPerfect() ? FormatPerfectName(gf.GetName()) : gf.GetName();
}

// The rolls are read by index 0 to 2, and each is turned into text by GfManager before the three
// are joined.
std::string GfListUI::GetGfAttrsText(const GfData& gf) {
    const AddEffectList& rolls = gf.GetRolls();
    auto line = [&rolls](int k) {
        const auto [attr, value] = rolls.Get(k);
        return GfManager::GetAttrText(attr, value);
    };
    return TextTable::Format(Txt::GfAttrsLine, line(0), line(1), line(2));
}

LvlUpCost GfListUI::GetEnhanceCost(int32_t grade) {
    return {ItemId::stuff_gfqh, 0, GfManager::GetGfqhCost(grade)};
}

// The price is ten times the lingshi_set_an rate of the realm that matches the grade and quality,
// so a change to the rate table also moves sale prices.
double GfListUI::GetSellPrice(int32_t grade, int32_t quality) {
    return 10 * PeoManager::GetResAddRate(PeoManager::GetJingjieInfo(grade, quality)).lingshi_set_an;
}

// Tied to the reroll cost: the second value of CalcXiLianCost plus a tenth, rounded up. A value of
// 15 gives 16.5 and so a price of 17. The other two values are not used.
int64_t GfListUI::GetBuyPrice(int32_t grade) {
    const auto [currency, p, p2] = GfXiLianUI::CalcXiLianCost(grade);
    return Util::SaturateToLong(std::ceil(static_cast<float>(p) * 1.1f));
}

std::string GfListUI::GetGfDes(const GfData& gf) {
    return TextTable::FormatWith(
        kDesFormat, Label(TextTable::GetText(Txt::GfElementsLabel), gf.GetElementText()), GetGfAttrsText(gf),
        TextTable::Format(Txt::GfStudyRealm, PeoManager::GetJingjieName(GfManager::GetStudyBigLvl(gf.GetGrade()))));
}

// Equal keys fall back to the id, which gives std::sort a strict order and keeps equal techniques
// from swapping places between refreshes.
bool GfListUI::CompareGf(const PeoInfo& player, const GfData& a, const GfData& b) {
    const int64_t ka = SortKey(player, a);
    const int64_t kb = SortKey(player, b);
    if (ka != kb) return ka > kb;
    return a.GetId() > b.GetId();
}

// ---- set-up ------------------------------------------------------------------------

void GfListUI::Init() {
    headerText = Bind<eng::Text>(kHeaderPath);
    buyBtn = BindButton(kBuyPath, [this] { BuyGfPrompt(); });
    buyLabel = Bind<eng::Text>(buyBtn->node(), kButtonLabelChild);
    confirmBtn = BindButton(kConfirmPath, [this] { ConfirmSelection(); });
    confirmLabel = Bind<eng::Text>(confirmBtn->node(), kButtonLabelChild);
    BindButton(kMergePath, [this] { MergePrompt(); });
    eng::Button* sellAll = BindButton(kSellAllPath, [this] { SellAllPrompt(); });
    sellAllLabel = Bind<eng::Text>(sellAll->node(), kButtonLabelChild);
    BindButton(kBackPath, [this] { OnCloseClick(); });

    // The grade column answers through its own handlers; the technique list
    // through the panel's row slots.
    ListCell& gradeTmpl = RowTemplateFromLayout(kGradeRowLayout);
    gradeList = &Bind<eng::ScrollRect>(kGradeListPath)->node().AddComponent<ListView>();
    gradeList->SetTemplate(&gradeTmpl);
    gradeList->Setup();
    gradeList->SetRowGap(kRowGap);
    // The template gets its parts directly, because onCellMade is hooked up only on the next line.
    // Cells made later are bound through that hook, and UpdateGradeRow relies on the parts being
    // there.
    BindGradeRow(gradeTmpl);
    gradeList->onCellMade = [this](ListCell& c) { BindGradeRow(c); };
    gradeList->onUpdateEvent = [this](ListCell& c, ListItemData& r) { UpdateGradeRow(c, r); };
    gradeList->onClickEvent = [this](ListCell&, ListItemData& r, int32_t) { OnGradeRowClick(r); };

    gfList = &AddListView(*Bind<eng::ScrollRect>(kGfListPath), RowTemplateFromLayout(kGfRowLayout), kRowGap);
    // Everything is bound first, then the panel is put in its closed state until OpenGfList shows
    // it.
    Close();
}

void GfListUI::Open() {
    RefreshCells();
    BaseUI::Open();
}

// Without a player it returns before touching anything, so the earlier title, mode and callback
// stay as they were.
void GfListUI::OpenGfList(std::string_view title, bool select, int32_t maxSel, int32_t grade) {
    auto player = CurrentPlayer();
    if (!player) return;
    confirmBtn->node().SetActive(false);
    // A callback left from an earlier use must not receive picks made in this one.
    onGfSelEvent = nullptr;
    // Tick order restarts at 0 for each opening; the rows show it plus one.
    selectCounter = 0;
    const std::string& head = TextTable::GetText(Txt::GfListHeader);
    headerText->SetText(title.empty() ? head : TextTable::FormatWith(kHeaderFormat, head, title));
    selectMode = select;
    maxSelect = maxSel;

    // With -1 the rows run from the player's big level down, so the front row is the highest
    // grade. Otherwise the range holds just the one grade.
    gradeRows = grade == -1 ? IdRows(player->GetBigLvl(), 0) : IdRows(grade, grade);
    // The order matters: RefreshItems asks GetSelectedGrade which grade to load, so the row has to
    // be marked first. The grade column gets its data after that and draws with the mark already
    // set.
    SelectGrade(static_cast<int32_t>(gradeRows.front()->GetId()));
    RefreshItems(true, true);
    gradeList->SetData(gradeRows, true);
    Open();
}

// ---- rows --------------------------------------------------------------------------

int32_t GfListUI::GetSelectedGrade() const {
    for (const auto& row : gradeRows)
        if (row->IsSelected()) return static_cast<int32_t>(row->GetId());
    return gradeRows.empty() ? 0 : static_cast<int32_t>(gradeRows.front()->GetId());
}

// Marks the matching row and unmarks the others in one pass, which keeps the column to a single
// selected grade. It changes data and button titles only; the caller still has to reload the items
// and redraw the cells.
void GfListUI::SelectGrade(int32_t grade) {
    for (const auto& row : gradeRows) row->SetSelected(row->GetId() == grade);
    ShowGradeTitles();
}

void GfListUI::ShowGradeTitles() {
    const std::string name = GfManager::GetGradeName(GetSelectedGrade());
    buyLabel->SetText(TextTable::Format(Txt::GfBuyGrade, name));
    sellAllLabel->SetText(TextTable::Format(Txt::GfSellAllGrade, name));
}

// Reloads the technique list for the selected grade. The top flag goes to SetData with the rows,
// and clearSelection drops the old ticks.
void GfListUI::RefreshItems(bool top, bool clearSelection) {
    auto player = CurrentPlayer();
    if (!player) return;
    GfList list;
    player->FindOwnedGf(GetSelectedGrade(), &list, false);
    // The ticks sit on the techniques and outlive the list, so a fresh use has to wipe them here.
    // Only the grade being loaded is wiped; another grade's leftovers go when that grade is loaded
    // with this flag.
    if (clearSelection) {
        for (const auto& gf : list) {
            gf->SetSelected(false);
            gf->SetSelectOrder(0);
        }
    }
    const PeoInfo& p = *player;
    std::sort(list.begin(), list.end(), [&p](const auto& a, const auto& b) { return CompareGf(p, *a, *b); });
    gfList->SetData(ListView::RowList(list.begin(), list.end()), top);
    // Has to follow SetData, since the button counts the ticks among the rows now in the list.
    UpdateConfirmButton();
}

void GfListUI::RefreshCells() {
    gradeList->RefreshVisibleCells();
    gfList->RefreshVisibleCells();
}

// Looks only at the rows in the list, so ticks left on techniques of other grades don't count.
GfListUI::GfList GfListUI::SelectedGfs() const {
    GfList out;
    for (const auto& row : gfList->Rows()) {
        auto gf = std::dynamic_pointer_cast<GfData>(row);
        if (gf && gf->IsSelected()) out.push_back(std::move(gf));
    }
    return out;
}

// Turns the plain reference a cell hands over into a shared pointer. The match is by address, not
// id, and a technique that is no longer listed gives null.
std::shared_ptr<GfData> GfListUI::FindListed(const GfData& gf) const {
    for (const auto& row : gfList->Rows())
        if (row.get() == &gf) return std::dynamic_pointer_cast<GfData>(row);
    return nullptr;
}

void GfListUI::BindGradeRow(ListCell& cell) {
    auto& row = cell.MakeParts<GradeRow>();
    eng::Node& root = cell.node();
    row.name = Bind<eng::Text>(root, kGradeName);
    row.count = Bind<eng::Text>(root, kGradeCount);
    row.selected = Bind(root, kGradeSelected);
}

void GfListUI::UpdateGradeRow(ListCell& cell, ListItemData& row) {
    auto player = CurrentPlayer();
    if (!player) return;
    auto& r = cell.GetParts<GradeRow>();
    const auto grade = static_cast<int32_t>(row.GetId());
    r.name->SetText(GfManager::GetGradeName(grade));
    r.selected->SetActive(row.IsSelected());
    // Passing null for the list asks FindOwnedGf for the count alone.
    r.count->SetText(TextTable::FormatWith(kCountFormat, player->FindOwnedGf(grade, nullptr, false)));
}

void GfListUI::BindRow(ListCell& cell) {
    auto& row = cell.MakeParts<GfRow>();
    eng::Node& root = cell.node();
    row.name = Bind<eng::Text>(root, kCellName);
    row.grade = Bind<eng::Text>(root, kCellGrade);
    row.des = Bind<eng::Text>(root, kCellDes);
    row.studied = Bind(root, kCellStudied);
    row.zichuang = Bind(root, kCellZiChuang);
    row.selected = Bind(root, kCellSelected);
    row.order = Bind<eng::Text>(root, kCellOrder);
    row.enhanceBtn = Bind<eng::Button>(root, kCellEnhance);
    row.enhance = &row.enhanceBtn->node();
    row.enhanceCaption = Bind<eng::Text>(root, kCellEnhanceCaption);
}

// The list holds plain ListItemData rows; one that is not a technique is passed over.
void GfListUI::OnUpdateRow(ListCell& cell, ListItemData& row) {
    if (auto* gf = dynamic_cast<GfData*>(&row)) UpdateGfRow(cell, *gf);
}

void GfListUI::UpdateGfRow(ListCell& cell, GfData& gf) {
    auto* gm = GameManager::Instance();
    auto player = CurrentPlayer();
    if (!player) return;
    auto& r = cell.GetParts<GfRow>();
    const int32_t grade = gf.GetGrade();
    r.name->SetText(ShownName(gf));
    r.grade->SetText(TextTable::FormatWith(kGradeLineFormat, GfManager::GetGradeQualityText(grade, gf.GetQuality())));
    r.des->SetText(GetGfDes(gf));
    r.studied->SetActive(player->IsGfEquipped(gf.GetId()));
    // The flag alone is not enough: a tick left over from an earlier select use must not show
    // while browsing.
    r.selected->SetActive(selectMode && gf.IsSelected());
    // The stored order counts from 0, so the first tick shows 1. The text is a child of the
    // selected mark and is hidden along with it.
    r.order->SetText(TextTable::FormatWith(kOrderFormat, gf.GetSelectOrder() + 1));
    r.zichuang->SetActive(gf.IsZiChuang());
    r.enhance->SetActive(!gf.IsPerfect());
    // A perfect technique can't be enhanced again, so its button is hidden and the cost is not
    // looked up. For the others the caption shows held against needed, and the button works only
    // once the bag covers the whole cost.
    if (!gf.IsPerfect()) {
        const LvlUpCost cost = GetEnhanceCost(grade);
        const int64_t have = gm->GetGameData().itemManager.GetItemCount(cost.item, cost.lvl);
        r.enhanceCaption->SetText(TextTable::FormatWith(
            kEnhanceFormat, ItemManager::GetItemConfig(cost.item, cost.lvl).GetName(),
            TextTable::FormatHaveNeed(static_cast<double>(have), static_cast<double>(cost.count))));
        r.enhanceBtn->SetInteractable(have >= cost.count);
    }
}

// Has to be called after each change of ticks or rows. The button is hidden while browsing or with
// nothing ticked; with 2 ticks and a maximum of 5 the caption ends in (2/5).
void GfListUI::UpdateConfirmButton() {
    int32_t n = 0;
    for (const auto& row : gfList->Rows())
        if (row->IsSelected()) ++n;
    if (!selectMode || n == 0) {
        confirmBtn->node().SetActive(false);
        return;
    }
    confirmBtn->node().SetActive(true);
    confirmLabel->SetText(TextTable::FormatWith(kConfirmFormat, TextTable::GetText(Txt::ButtonConfirm), n, maxSelect));
}

// ---- handlers ----------------------------------------------------------------------

void GfListUI::OnCloseClick() { CloseAndRefreshBelow(); }

void GfListUI::OnGradeRowClick(ListItemData& row) {
    // A click on the grade already shown only makes the sound, so ticks and scroll position stay.
    // Another grade starts with no ticks, which keeps a selection within one grade.
    if (!row.IsSelected()) {
        SelectGrade(static_cast<int32_t>(row.GetId()));
        RefreshItems(true, true);
        RefreshCells();
    }
    PlaySound(SoundId::btn);
}

void GfListUI::OnRowClick(ListCell& cell, ListItemData& row, int32_t type) {
    if (auto* gf = dynamic_cast<GfData*>(&row)) OnGfCellClick(cell, *gf, type);
}

// The common entry for a technique row and its buttons; action is one of the kClick values, and
// others do nothing.
void GfListUI::OnGfCellClick(ListCell&, GfData& technique, int32_t action) {
    // The shared pointer keeps the technique alive through the whole action, even when a sale
    // takes it out of the list and the registry.
    std::shared_ptr<GfData> gf = FindListed(technique);
    if (!gf) return;
    curGf = gf;
    auto* gm = BeginAction();
    if (!gm) return;
    auto player = gm->GetGameData().GetPlayer();
    if (!player) return;
    switch (action) {
        case kClickRow:
            if (selectMode) {
                SelectRow(*gf);
            } else if (onGfSelEvent) {
                // In the single pick use the technique goes to the callback as a list of one. A
                // result of 0 drops the callback and closes the panel; otherwise the player can
                // pick again. Plain browsing has no callback, so a row click does nothing.
                if (onGfSelEvent(GfList{gf}) == 0) {
                    onGfSelEvent = nullptr;
                    Close();
                }
            }
            break;
        case kClickXiLian: {
            auto& xilian = gm->GetPanelAs<GfXiLianUI>(PanelId::gfxilianui);
            xilian.OpenFor(gf);
            // The reroll panel works on the same GfData, so redrawing the visible cells is enough
            // to show its result when it closes.
            xilian.onCloseCallBack = [this](int) { RefreshCells(); };
            break;
        }
        case kClickSell:
            if (player->IsGfEquipped(gf->GetId()))
                Notice(TextTable::GetText(Txt::GfStudiedNoSell));
            else
                SellGfs({gf});
            break;
        case kClickEnhance:
            EnhancePrompt(gf);
            break;
        default:
            break;
    }
}

// Toggles one tick. Studied techniques are refused before the limit is looked at, so the player is
// told the reason that applies.
void GfListUI::SelectRow(GfData& gf) {
    auto player = CurrentPlayer();
    if (!player) return;
    if (player->IsGfEquipped(gf.GetId())) {
        Notice(TextTable::GetText(Txt::GfStudiedNoSelect));
        return;
    }
    int32_t selected = 0;
    for (const auto& row : gfList->Rows())
        if (row->IsSelected()) ++selected;
    // The limit blocks new ticks only. With a maximum of 3 and 3 ticked, a fourth row is refused,
    // but a ticked one can still be cleared.
    if (selected >= maxSelect && !gf.IsSelected()) {
        Notice(TextTable::Format(Txt::GfSelectLimit, maxSelect));
        return;
    }
    if (gf.IsSelected()) {
        gf.SetSelected(false);
        gf.SetSelectOrder(0);
    } else {
        gf.SetSelected(true);
        // The counter only goes up, so later ticks rank after earlier ones. Ticking A and B,
        // clearing A and ticking C leaves B with 1 and C with 2.
        gf.SetSelectOrder(selectCounter++);
    }
    gfList->RefreshVisibleCells();
    UpdateConfirmButton();
}

// Hands the ticked techniques to the callback in row order; the order of ticking has to be read
// from each technique's select order.
void GfListUI::ConfirmSelection() {
    PlaySound(SoundId::btn);
    auto player = CurrentPlayer();
    if (!player) return;
    GfList list;
    // Studied techniques are filtered out once more, so the callback never gets one even if it was
    // equipped after being ticked.
    for (auto& gf : SelectedGfs())
        if (!player->IsGfEquipped(gf->GetId())) list.push_back(gf);
    // Nothing usable is left, so the ticks are wiped and the list is loaded again without calling
    // the callback.
    if (list.empty()) {
        RefreshItems(true, true);
        return;
    }
    if (!onGfSelEvent) return;
    // A result other than 0 means the panel stays for another round. The callback may have used up
    // techniques, so the list is reloaded without ticks and the grade counts are redrawn.
    if (onGfSelEvent(list) != 0) {
        RefreshItems(false, true);
        gradeList->RefreshVisibleCells();
    } else {
        onGfSelEvent = nullptr;
        Close();
    }
}

// Both places must let go of the technique: the player's list goes by id, the registry by the
// object. Callers still have to refresh the list, whose rows hold shared pointers of their own.
void GfListUI::RemoveGf(PeoInfo& player, const std::shared_ptr<GfData>& gf) {
    player.RemoveOwnedGf(gf->GetId());
    if (auto* gm = GameManager::Instance()) gm->GetGameData().gfManager.RemoveGf(gf);
}

void GfListUI::SellGfs(const GfList& list) {
    auto player = CurrentPlayer();
    if (!player) return;
    // All techniques are checked before the first is removed, so a sale goes through as a whole or
    // not at all.
    for (const auto& gf : list) {
        if (player->IsGfEquipped(gf->GetId())) {
            Notice(TextTable::GetText(Txt::GfStudiedNoSell));
            return;
        }
    }
    // The prices are added up as a double and paid in one go, with one notice for the whole batch.
    double sum = 0;
    for (const auto& gf : list) {
        sum += GetSellPrice(gf->GetGrade(), gf->GetQuality());
        RemoveGf(*player, gf);
    }
    player->AddMoney(CurrencyType::lingshi, Util::ToBigNum(sum));
    Notice(TextTable::FormatWith(kSaleFormat, TextTable::GetCurrencyName(CurrencyType::lingshi),
                                 Util::FormatDouble(sum)));
    // Reloaded without clearing the ticks, so those on the remaining techniques survive;
    // RefreshCells then updates the counts in the grade column.
    RefreshItems(false, false);
    RefreshCells();
}

void GfListUI::SellAllPrompt() {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    auto player = CurrentPlayer();
    if (!player || !gm->GetTipsBox()) return;
    const int32_t grade = GetSelectedGrade();
    GfList all;
    player->FindOwnedGf(grade, &all, true);
    if (all.empty()) {
        Notice(TextTable::GetText(Txt::GfNothingToSell));
        return;
    }
    GfList low;
    // The first button sells quality 3 and below only, so the better techniques can be kept.
    for (const auto& gf : all)
        if (gf->GetQuality() <= 3) low.push_back(gf);
    TipsBoxInfo info;
    info.des = TextTable::Format(Txt::GfSellAllQuestion, GfManager::GetGradeName(grade));
    info.btnTitle[0] = TextTable::Format(Txt::GfSellLowButton, static_cast<int64_t>(low.size()));
    info.btnTitle[1] = TextTable::Format(Txt::GfSellAllButton, static_cast<int64_t>(all.size()));
    info.btnTitle[2] = TextTable::GetText(Txt::ButtonCancel);
    // The lists are copied into the callback, so what gets sold is what the buttons counted,
    // whatever grade is selected by then. SellGfs still checks each technique for being studied.
    // Any button but the first two cancels.
    info.onClickEvent = [this, low, all](int32_t button) {
        if (button == 0) SellGfs(low);
        else if (button == 1) SellGfs(all);
        return 0;
    };
    gm->GetTipsBox()->ShowTips(info);
}

// Only asks; the material is taken in OnEnhanceConfirm. It returns without a notice when the bag
// is short, since the row button is already disabled in that case.
void GfListUI::EnhancePrompt(const std::shared_ptr<GfData>& gf) {
    auto* gm = GameManager::Instance();
    if (gf->IsPerfect() || !gm->GetTipsBox()) return;
    const LvlUpCost cost = GetEnhanceCost(gf->GetGrade());
    if (gm->GetGameData().itemManager.GetItemCount(cost.item, cost.lvl) < cost.count) return;
    TipsBoxInfo info;
    info.des = TextTable::Format(Txt::EnhanceQuestion, gf->GetName());
    info.btnTitle[0] = TextTable::GetText(Txt::ButtonConfirm);
    info.btnTitle[1] = TextTable::GetText(Txt::ButtonCancel);
    info.onClickEvent = [this, gf](int32_t button) {
        if (button == 0) OnEnhanceConfirm(gf);
        return 0;
    };
    gm->GetTipsBox()->ShowTips(info);
}

void GfListUI::OnEnhanceConfirm(const std::shared_ptr<GfData>& gf) {
    auto* gm = GameManager::Instance();
    // Tested again at confirmation, so an already perfect technique does not cost material a
    // second time.
    if (!gm || gf->IsPerfect()) return;
    GameData& data = gm->GetGameData();
    const LvlUpCost cost = GetEnhanceCost(gf->GetGrade());
    // The bag is checked again: the stones may have gone while the box was open.
    if (data.itemManager.GetItemCount(cost.item, cost.lvl) < cost.count) return;
    gf->SetPerfect(true);
    data.itemManager.TakeItem(cost.item, cost.lvl, cost.count);
    // Being perfect is not part of the sort key, so redrawing the cells is enough and the list
    // need not be sorted again.
    RefreshCells();
    Notice(TextTable::GetText(Txt::EnhanceDone));
    // Only enhancing a quality 4 technique counts towards this achievement.
    if (gf->GetQuality() == 4) data.achieveManager.AddAchieveProgress(AchieveType::qh_gf, 1);
}

// Works out a merge for the selected grade: each quality 4 technique to be marked self-created
// uses up two of quality 3 or less.
void GfListUI::MergePrompt() {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    auto player = CurrentPlayer();
    if (!player || !gm->GetTipsBox()) return;
    if (player->GetBigLvl() < kMergeBigLvl) {
        Notice(TextTable::Format(Txt::UnlocksAtRealm, PeoManager::GetJingjieName(kMergeBigLvl)));
        return;
    }
    const int32_t grade = GetSelectedGrade();
    GfList all;
    player->FindOwnedGf(grade, &all, true);
    GfList top;
    GfList fodder;
    for (const auto& gf : all) {
        // Quality 4 techniques that are already self-created land in neither list, so a merge
        // neither upgrades nor consumes them.
        if (gf->GetQuality() == 4 && !gf->IsZiChuang()) top.push_back(gf);
        else if (gf->GetQuality() <= 3) fodder.push_back(gf);
    }
    // Limited by both lists. With 5 top techniques and 7 of lower quality, 7 / 2 gives 3, so 3 are
    // upgraded, 6 are used up and one is left over.
    const auto n = static_cast<int32_t>(std::min(top.size(), fodder.size() / 2));
    TipsBoxInfo info;
    info.des = TextTable::Format(Txt::GfMergeQuestion, GfManager::GetGradeName(grade), static_cast<int64_t>(top.size()),
                                 static_cast<int64_t>(fodder.size()), n);
    info.btnTitle[0] = TextTable::GetText(Txt::ButtonConfirm);
    info.btnTitle[1] = TextTable::GetText(Txt::ButtonCancel);
    info.onClickEvent = [this, top, fodder, n, grade](int32_t button) {
        if (button == 0) OnMergeConfirm(top, fodder, n, grade);
        return 0;
    };
    gm->GetTipsBox()->ShowTips(info);
}

void GfListUI::OnMergeConfirm(const GfList& top, const GfList& fodder, int32_t n, int32_t grade) {
    auto* gm = GameManager::Instance();
    auto player = CurrentPlayer();
    if (!player) return;
    // Both loops stay in range because MergePrompt chose n no larger than the top list and no
    // larger than half the fodder list. A caller with other numbers has to keep to that.
    for (int32_t k = 0; k < n; ++k) top[static_cast<size_t>(k)]->SetZiChuang(true);
    for (int32_t k = 0; k < 2 * n; ++k) RemoveGf(*player, fodder[static_cast<size_t>(k)]);
    Notice(TextTable::Format(Txt::GfMergeDone, GfManager::GetGradeName(grade), n));
    // The self-created mark moves techniques up the order, so the list has to be read and sorted
    // again, not just redrawn.
    RefreshItems(false, false);
    RefreshCells();
    if (n > 0) gm->GetGameData().achieveManager.AddAchieveProgress(AchieveType::zc_gf, n);
}

void GfListUI::BuyGfPrompt() {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    if (!gm) return;
    const int32_t grade = GetSelectedGrade();
    const std::string title = TextTable::FormatWith(GfManager::kAttrTextFormat, GfManager::GetGradeName(grade),
                                                    TextTable::GetText(Txt::GfWord));
    auto& dialog = gm->GetPanelAs<InputNumUI>(PanelId::inputnumui);
    dialog.OpenInputNum(GetBuyPrice(grade), title);
    // The grade is fixed when the dialog opens, so the purchase matches the price and title shown
    // there even if another row is selected later.
    dialog.onBuyEvent = [this, grade](int32_t count) { OnBuy(grade, count); };
}

void GfListUI::OnBuy(int32_t grade, int32_t count) {
    auto* gm = GameManager::Instance();
    auto player = CurrentPlayer();
    if (!player) return;
    GfManager& registry = gm->GetGameData().gfManager;
    // Each technique is created in the registry first, then given its quality, and only then added
    // to the player by id.
    for (int32_t k = 0; k < count; ++k) {
        auto gf = registry.CreateGf(grade);
        if (!gf) continue;
        // A draw below 80 gives quality 4, any other quality 3, so bought techniques have no other
        // quality.
        gf->SetQuality(eng::Random::Range(0, 100) < 80 ? 4 : 3);
        player->AddOwnedGf(gf->GetId());
    }
    RefreshItems(false, false);
    RefreshCells();
}

}  // namespace lingtai
