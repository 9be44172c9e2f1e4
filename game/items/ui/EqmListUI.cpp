/*
 * Lists the player's equipment by slot and lets pieces be chosen for a caller, enhanced or sold.
 * The slot list on one side decides what the piece list holds: a slot is selected, RefreshItems
 * fetches and sorts its pieces, and RefreshCells repaints both lists. In select mode clicks toggle
 * pieces up to a limit and the confirm button hands them over; otherwise one click hands over one
 * piece. Both paths go through Deliver to `onEqmSelEvent`, which the caller must assign after
 * OpenEqmList, because opening clears it. Selection flags live on the pieces themselves, so they
 * outlast a repaint until something clears them.
 */
#include "game/items/ui/EqmListUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/EqmData.h"
#include "game/items/EqmManager.h"
#include "game/items/GfManager.h"
#include "game/items/ItemManager.h"
#include "game/items/ui/GfListUI.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/ListItemData.h"
#include "game/shell/TextTable.h"
#include "game/shell/TipsBoxInfo.h"
#include "game/shell/Util.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "game/state/GameData.h"

#include <algorithm>

namespace lingtai {

namespace {

EqmData& PieceOf(ListItemData& row) { return static_cast<EqmData&>(row); }

// Takes the shared pointer from the cell, because handlers that keep a piece past the click need
// ownership and not just the row reference.
std::shared_ptr<EqmData> SharedPiece(const ListCell& cell) {
    return std::static_pointer_cast<EqmData>(cell.GetRow());
}

}  // namespace

// ---- static rules and texts ------------------------------------------------------

std::string EqmListUI::GetEqmAttrsText(const EqmData& piece) {
    const AddEffectList& rolls = piece.GetRolls();
    const auto line = [&rolls](int i) {
        const auto [attr, value] = rolls.Get(i);
        return attr == AttrType::count ? std::string() : GfManager::GetAttrText(attr, value);
    };
    return TextTable::FormatWith(kAttrsFormat, Label(TextTable::GetText(Txt::EqmMainAttr), line(0)),
                                 Label(TextTable::GetText(Txt::EqmSubAttrs),
                                       TextTable::FormatWith(kSubAttrsFormat, line(1), line(2))));
}

// The piece's grade is used as the level of the material, so a grade 3 piece needs level 3
// material and a stock of another level does not count.
EqmEnhanceCost EqmListUI::GetEnhanceCost(int32_t grade) {
    return {ItemId::stuff_eqmqh, grade, EqmManager::GetEnhanceNeed(grade)};
}

// Sorts the best first: grade, then quality, then main roll, then the higher id. The factor 10000
// keeps quality from outweighing grade: grade 3 quality 4 gives 30004, below grade 4 quality 1
// with 40001. The final id comparison gives equal pieces a fixed order, so they do not swap places
// between refreshes.
bool EqmListUI::CompareEqm(const std::shared_ptr<EqmData>& a, const std::shared_ptr<EqmData>& b) {
    const int64_t ka = int64_t{a->GetGrade()} * 10000 + a->GetQuality();
    const int64_t kb = int64_t{b->GetGrade()} * 10000 + b->GetQuality();
    if (ka != kb) return ka > kb;
    const double ra = a->GetRolls().Get(0).second;
    const double rb = b->GetRolls().Get(0).second;
    if (ra != rb) return ra > rb;
    return a->GetId() > b->GetId();
}

// ---- set-up ----------------------------------------------------------------------

void EqmListUI::Init() {
    header = Bind<eng::Text>(kHeaderPath);
    empty = Bind(kEmptyPath);
    sellAll = BindButton(kSellAllPath, [this] { SellAllPrompt(); });
    sellAllLabel = Bind<eng::Text>(*Bind(kSellAllPath), kButtonLabelChild);
    confirm = BindButton(kConfirmPath, [this] { ConfirmSelection(); });
    confirmLabel = Bind<eng::Text>(*Bind(kConfirmPath), kButtonLabelChild);
    BindButton(kBackPath, [this] { OnCloseClick(); });
    // Each list gets its own three callbacks for binding, painting and clicks, because slot rows
    // and piece rows have different parts and one shared override could not serve both.
    slotList = &AddListView(
        *Bind<eng::ScrollRect>(kSlotListPath), RowTemplateFromChild(kSlotRowPath), kRowGap,
        [this](ListCell& c) { BindSlotRow(c); }, [this](ListCell& c, ListItemData& r) { OnUpdateSlotRow(c, r); },
        [this](ListCell&, ListItemData& r, int32_t) { OnSlotRowClick(r); });
    eqmList = &AddListView(
        *Bind<eng::ScrollRect>(kListPath), RowTemplateFromChild(kRowPath), kRowGap,
        [this](ListCell& c) { BindEqmRow(c); }, [this](ListCell& c, ListItemData& r) { OnUpdateEqmRow(c, r); },
        [this](ListCell& c, ListItemData& r, int32_t type) { OnEqmCellClick(c, PieceOf(r), type); });
    Close();
}

void EqmListUI::Close() {
    // Dropping the handler on every close keeps a former caller from receiving picks made in a
    // later visit.
    onEqmSelEvent = nullptr;
    BaseUI::Close();
}

void EqmListUI::BindSlotRow(ListCell& cell) {
    auto& r = cell.MakeParts<SlotRow>();
    eng::Node& root = cell.node();
    r.name = Bind<eng::Text>(root, kSlotName);
    r.count = Bind<eng::Text>(root, kSlotCount);
    r.selected = Bind(root, kSlotSelected);
}

void EqmListUI::BindEqmRow(ListCell& cell) {
    auto& r = cell.MakeParts<EqmRow>();
    eng::Node& root = cell.node();
    r.name = Bind<eng::Text>(root, kCellName);
    r.grade = Bind<eng::Text>(root, kCellGrade);
    r.attrs = Bind<eng::Text>(root, kCellAttrs);
    r.equipped = Bind(root, kCellEquipped);
    r.selected = Bind(root, kCellSelected);
    r.sell = Bind<eng::Button>(root, kCellSell);
    r.enhance = Bind<eng::Button>(root, kCellEnhance);
    r.enhanceCaption = Bind<eng::Text>(root, kCellEnhanceCaption);
}

// ---- opening ---------------------------------------------------------------------

void EqmListUI::OpenEqmList(std::string_view title, int mode, int maximum, EqmSlot slot, int gradeFilter) {
    // Clears the handler of the previous caller; one assigned before this call would be lost.
    onEqmSelEvent = nullptr;
    const std::string& head = TextTable::GetText(Txt::EqmListTitle);
    header->SetText(title.empty() ? head : TextTable::FormatWith(kHeaderFormat, head, title));
    selectMode = mode != 0;
    maxSelect = maximum;
    grade = gradeFilter;
    current = nullptr;

    // EqmSlot::count means no particular slot and lists them all; any other value narrows the slot
    // list to that single row.
    const int first = slot == EqmSlot::count ? 0 : static_cast<int>(slot);
    const int last = slot == EqmSlot::count ? EqmManager::GetSlotCount() - 1 : first;
    const ListView::RowList rows = IdRows(first, last);
    // SelectSlot runs while the slot list still holds its old rows: it clears their flags and
    // marks the first new one. `selectedSlot` must be set before RefreshItems, which takes the
    // slot to fetch from it.
    SelectSlot(*rows.front());
    selectedSlot = rows.front();
    RefreshItems(true, true);
    slotList->SetData(rows, true);
    RefreshCells();
    BaseUI::Open();
}

// Row ids of the slot list are slot numbers. Until a slot has been selected, wuqi is the fallback.
EqmSlot EqmListUI::GetSelectedSlot() const {
    return selectedSlot ? static_cast<EqmSlot>(selectedSlot->GetId()) : EqmSlot::wuqi;
}

// Moves the flag and renames the sell-all button after the slot, but does not touch `selectedSlot`
// or the piece list; callers do both themselves.
void EqmListUI::SelectSlot(ListItemData& row) {
    for (const auto& r : slotList->Rows()) r->SetSelected(false);
    row.SetSelected(true);
    sellAllLabel->SetText(
        TextTable::Format(Txt::EqmSellAllLabel, EqmManager::GetSlotName(static_cast<EqmSlot>(row.GetId()))));
}

// `top` scrolls back to the start and `clearSelection` drops the flags on the fetched pieces.
// Opening and changing slot ask for both, while a sale asks for neither, so the other picks and
// the scroll position remain.
void EqmListUI::RefreshItems(bool top, bool clearSelection) {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    EqmList pieces;
    if (player) player->FindOwnedEqm(grade, GetSelectedSlot(), &pieces, false);
    if (clearSelection)
        for (const auto& p : pieces) p->SetSelected(false);
    std::sort(pieces.begin(), pieces.end(), CompareEqm);
    eqmList->SetData(ListView::RowList(pieces.begin(), pieces.end()), top);
    empty->SetActive(pieces.empty());
    // The button's number is counted from the list's rows, so this has to come after SetData.
    UpdateConfirmButton();
}

void EqmListUI::RefreshCells() {
    slotList->RefreshVisibleCells();
    eqmList->RefreshVisibleCells();
}

// Counts only pieces in the list at the moment. Flags left on pieces of another slot play no part,
// and they are cleared when that slot is shown again.
int32_t EqmListUI::SelectedCount() const {
    return static_cast<int32_t>(
        std::count_if(eqmList->Rows().begin(), eqmList->Rows().end(), [](const auto& r) { return r->IsSelected(); }));
}

void EqmListUI::UpdateConfirmButton() {
    const int32_t n = SelectedCount();
    // The button appears only in select mode with at least one pick, so an empty choice cannot
    // normally be confirmed.
    confirm->node().SetActive(selectMode && n > 0);
    confirmLabel->SetText(
        TextTable::FormatWith(kConfirmFormat, TextTable::GetText(Txt::ButtonConfirm), n, maxSelect));
}

// ---- painting --------------------------------------------------------------------

void EqmListUI::OnUpdateSlotRow(ListCell& cell, ListItemData& row) {
    const auto slot = static_cast<EqmSlot>(row.GetId());
    auto& r = cell.GetParts<SlotRow>();
    r.name->SetText(EqmManager::GetSlotName(slot));
    r.selected->SetActive(row.IsSelected());
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    // With a null output list the lookup is used only for its count. It applies the same grade
    // filter as the piece list, so the number matches the rows the slot will show.
    r.count->SetText(TextTable::FormatWith(kCountFormat, player ? player->FindOwnedEqm(grade, slot, nullptr, false) : 0));
}

void EqmListUI::OnUpdateEqmRow(ListCell& cell, ListItemData& row) {
    const EqmData& piece = PieceOf(row);
    auto& r = cell.GetParts<EqmRow>();
    r.name->SetText(piece.IsPerfect() ? GfListUI::FormatPerfectName(piece.GetName()) : piece.GetName());
    r.grade->SetText(EqmManager::GetGradeQualityText(piece.GetGrade(), piece.GetQuality()));
    r.attrs->SetText(GetEqmAttrsText(piece));
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    // One piece is worn per slot, so the mark is found by comparing the id of the piece worn in
    // this slot with the id of the row's piece.
    const auto worn = player ? player->GetEquippedEqm(static_cast<int32_t>(piece.GetSlot())) : nullptr;
    r.equipped->SetActive(worn && worn->GetId() == piece.GetId());
    r.selected->SetActive(selectMode && piece.IsSelected());
    // A perfect piece cannot be enhanced again, so its button is hidden and the cost is not worked
    // out.
    r.enhance->node().SetActive(!piece.IsPerfect());
    if (!piece.IsPerfect()) {
        const EqmEnhanceCost cost = GetEnhanceCost(piece.GetGrade());
        const int64_t have = gm ? gm->GetGameData().itemManager.GetItemCount(cost.item, cost.lvl) : 0;
        r.enhanceCaption->SetText(TextTable::FormatWith(
            kEnhanceFormat, ItemManager::GetItemConfig(cost.item, cost.lvl).GetName(),
            TextTable::FormatHaveNeed(static_cast<double>(have), static_cast<double>(cost.count))));
        r.enhance->SetInteractable(have >= cost.count);
    }
}

// ---- handlers --------------------------------------------------------------------

void EqmListUI::OnCloseClick() { CloseAndRefreshBelow(); }

void EqmListUI::OnSlotRowClick(ListItemData& row) {
    if (!row.IsSelected()) {
        // The handler receives a plain reference, so the loop finds the shared pointer that owns
        // this row; `selectedSlot` must hold it before the pieces are fetched.
        for (const auto& r : slotList->Rows())
            if (r.get() == &row) selectedSlot = r;
        SelectSlot(row);
        RefreshItems(true, true);
        RefreshCells();
    }
    PlaySound(SoundId::btn);
}

// The handler's result decides what happens next: 0 ends the choice and closes the list, anything
// else leaves the list open with its handler. A handler that opens this list again must therefore
// return something other than 0, or the new visit is closed at once. Without a handler the click
// does nothing.
void EqmListUI::Deliver(const EqmList& chosen) {
    if (!onEqmSelEvent) return;
    // The callback may reopen this list with a callback of its own; keep ours alive meanwhile.
    const SelectFn callback = onEqmSelEvent;
    if (callback(chosen) == 0) {
        onEqmSelEvent = nullptr;
        Close();
    }
}

void EqmListUI::OnEqmCellClick(ListCell& cell, EqmData&, int32_t type) {
    // A copy of the shared pointer, not a reference into the cell: a sale rebuilds the rows during
    // this call, and the piece must outlive that.
    std::shared_ptr<EqmData> piece = SharedPiece(cell);
    current = piece;
    auto* gm = BeginAction();
    if (!gm || !piece) return;
    auto player = gm->GetGameData().GetPlayer();
    if (!player) return;
    switch (type) {
        case kClickRow:
            if (!selectMode) {
                Deliver({piece});
            } else if (player->IsEqmEquipped(piece->GetId())) {
                Notice(TextTable::GetText(Txt::EqmSelectEquipped));
            } else if (SelectedCount() < maxSelect || piece->IsSelected()) {
                piece->SetSelected(!piece->IsSelected());
                eqmList->RefreshCell(cell);
                UpdateConfirmButton();
            } else {
                Notice(TextTable::Format(Txt::EqmSelectMax, maxSelect));
            }
            return;
        case kClickSell:
            if (player->IsEqmEquipped(piece->GetId()))
                Notice(TextTable::GetText(Txt::EqmSellEquipped));
            else
                SellEqms({piece});
            return;
        case kClickEnhance: EnhancePrompt(piece); return;
        default: return;
    }
}

// Asks before enhancing. A piece that is already perfect or a shortage of material ends the call
// silently, since the button is hidden or disabled in those cases.
void EqmListUI::EnhancePrompt(const std::shared_ptr<EqmData>& piece) {
    auto* gm = GameManager::Instance();
    if (!gm || piece->IsPerfect()) return;
    const EqmEnhanceCost cost = GetEnhanceCost(piece->GetGrade());
    if (gm->GetGameData().itemManager.GetItemCount(cost.item, cost.lvl) < cost.count) return;
    TipsBoxInfo info;
    info.des = TextTable::Format(Txt::EnhanceQuestion, piece->GetName());
    info.btnTitle[0] = TextTable::GetText(Txt::ButtonConfirm);
    info.btnTitle[1] = TextTable::GetText(Txt::ButtonCancel);
    // The piece and the cost are captured by value, so both stay valid after this function has
    // returned and the list has been refreshed or closed. Only button 0, the confirm button, goes
    // on.
    info.onClickEvent = [this, piece, cost](int32_t button) {
        auto* g = GameManager::Instance();
        if (button != 0 || !g) return 0;
        GameData& data = g->GetGameData();
        // The box may stay up while the bag changes elsewhere: look again before paying.
        if (piece->IsPerfect() || data.itemManager.GetItemCount(cost.item, cost.lvl) < cost.count) return 0;
        piece->SetPerfect(true);
        data.itemManager.TakeItem(cost.item, cost.lvl, cost.count);
        RefreshCells();
        Notice(TextTable::GetText(Txt::EnhanceDone));
        // Every enhancement marks the piece perfect, but only pieces of the best quality count
        // towards the achievement.
        if (piece->GetQuality() == EqmManager::GetMaxQuality())
            data.achieveManager.AddAchieveProgress(AchieveType::qh_eqm, 1);
        return 0;
    };
    gm->ShowMessageBox(info);
}

void EqmListUI::ConfirmSelection() {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    EqmList chosen;
    for (const auto& row : eqmList->Rows()) {
        auto piece = std::static_pointer_cast<EqmData>(row);
        // Equipped pieces are filtered out again here, because a piece may have been put on after
        // it was selected.
        if (piece->IsSelected() && !(player && player->IsEqmEquipped(piece->GetId()))) chosen.push_back(piece);
    }
    // If nothing usable is left, the list is fetched again with its flags cleared and stays open,
    // and the handler is not called.
    if (chosen.empty()) {
        RefreshItems(true, true);
        return;
    }
    Deliver(chosen);
}

// All or nothing: the whole list is checked for equipped pieces before the first one is removed,
// so a refusal leaves every piece and the money as they were.
void EqmListUI::SellEqms(const EqmList& list) {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player) return;
    for (const auto& piece : list) {
        if (player->IsEqmEquipped(piece->GetId())) {
            Notice(TextTable::GetText(Txt::EqmSellEquipped));
            return;
        }
    }
    GameData& data = gm->GetGameData();
    double sum = 0;
    for (const auto& piece : list) {
        const double price = GfListUI::GetSellPrice(piece->GetGrade(), piece->GetQuality());
        // The piece must leave both the player's owned list and the equipment registry. The
        // caller's list still holds it, so it stays valid until the loop has finished.
        player->RemoveOwnedEqm(piece->GetId());
        data.eqmManager.RemoveEqm(piece);
        sum += price;
    }
    // The prices are added up first and paid once, so one conversion and one notice cover the
    // whole sale.
    player->AddMoney(CurrencyType::lingshi, Util::ToBigNum(sum));
    Notice(TextTable::FormatWith(kSaleFormat, TextTable::GetText(Txt::CurrencyLingshi), Util::FormatDouble(sum)));
    current = nullptr;
    // Keeps the scroll position and the flags of the remaining pieces. The repaint that follows
    // also updates the slot counts, which the sale has changed.
    RefreshItems(false, false);
    RefreshCells();
}

void EqmListUI::SellAllPrompt() {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player) return;
    const EqmSlot slot = GetSelectedSlot();
    EqmList all;
    player->FindOwnedEqm(grade, slot, &all, true);
    if (all.empty()) {
        Notice(TextTable::GetText(Txt::EqmSellAllNone));
        return;
    }
    // `low` is the part of `all` up to the quality limit, so the two buttons offer overlapping
    // choices: with 10 pieces, 6 of them low, the captions carry 6 and 10.
    EqmList low;
    for (const auto& p : all)
        if (p->GetQuality() <= kSellAllLowQuality) low.push_back(p);
    TipsBoxInfo info;
    info.des = TextTable::Format(Txt::EqmSellAllQuestion, EqmManager::GetSlotName(slot));
    info.btnTitle[0] = TextTable::Format(Txt::EqmSellAllLow, static_cast<int64_t>(low.size()));
    info.btnTitle[1] = TextTable::Format(Txt::EqmSellAllEvery, static_cast<int64_t>(all.size()));
    info.btnTitle[2] = TextTable::GetText(Txt::ButtonCancel);
    // Both lists are captured as they were when the question was asked, so the sale covers the
    // pieces counted in the captions. If one of them has been equipped meanwhile, SellEqms refuses
    // the whole batch. Button 2 matches neither branch and sells nothing.
    info.onClickEvent = [this, low, all](int32_t button) {
        if (button == 0) SellEqms(low);
        else if (button == 1) SellEqms(all);
        return 0;
    };
    gm->ShowMessageBox(info);
}

}  // namespace lingtai
