/*
 * Shows the player's item stacks as a grid, keeps one of them selected and sells that stack whole.
 * LoadBag is the full repaint: it lists the stacks afresh from the item manager, selects the first
 * and refills the detail box and the total. A click on another row only moves the selection and
 * repaints the visible cells. The selection is held twice, as a flag on each row and as the
 * `selected` pointer, and both have to change together because the detail box and the sale check
 * the two of them.
 */
#include "game/items/ui/BagListUI.h"

#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/characters/PeoInfo.h"
#include "game/items/BagItemData.h"
#include "game/items/EqmData.h"
#include "game/items/EqmManager.h"
#include "game/items/GfManager.h"
#include "game/items/ItemManager.h"
#include "game/shell/ListItemData.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListView.h"
#include "game/state/GameData.h"

namespace lingtai {

// ---- static texts ----------------------------------------------------------------

std::string BagListUI::FormatRange(std::string_view name, double low, double high) {
    return TextTable::FormatWith(kRangeFormat, name, GfManager::FormatAttrValue(low, true),
                                 GfManager::FormatAttrValue(high, true));
}

// The two ends come from different qualities: the low end of quality 1 and the high end of the
// best quality, so the span covers every quality a piece of this grade can have.
std::string BagListUI::RecipeAttrRangeText(ItemId item, int32_t grade) {
    const EqmSlot slot = ItemManager::GetEqmSlot(item);
    const double low = EqmData::GetAttrRange(grade, slot, 1).first;
    const double high = EqmData::GetAttrRange(grade, slot, EqmManager::GetMaxQuality()).second;
    const AttrType attr = EqmData::GetMainAttr(slot);
    return TextTable::FormatWith(kRangeLineFormat,
                                 Label(TextTable::GetText(Txt::EqmMainAttr),
                                       FormatRange(GfManager::GetAttrName(attr), low, high)));
}

// The test is an inclusive range over the enum's numeric values, so it depends on the order of
// ItemId: an item declared between the two ends becomes unsellable without any change here.
bool BagListUI::IsUnsellable(ItemId item) {
    const auto v = static_cast<int32_t>(item);
    return v >= static_cast<int32_t>(ItemId::stuff_tf_uplvl) && v <= static_cast<int32_t>(ItemId::stuff_eqmqh);
}

// ---- set-up ----------------------------------------------------------------------

void BagListUI::Init() {
    total = Bind<eng::Text>(kTotalPath);
    empty = Bind(kEmptyPath);
    detail = Bind(kDetailPath);
    detailText = Bind<eng::Text>(kDetailTextPath);
    BindButton(kSellPath, [this] { SellStack(); });
    BindButton(kBackPath, [this] { OnCloseClick(); });
    listView = &AddListView(*Bind<eng::ScrollRect>(kListPath), RowTemplateFromChild(kRowPath), kRowGap);
    listView->SetColumns(kColumns);
    Close();
}

// The rows are loaded before the base class opens the panel, so no rows or selection from an
// earlier visit are carried over.
void BagListUI::Open() {
    LoadBag(true);
    BaseUI::Open();
}

void BagListUI::BindRow(ListCell& cell) {
    auto& c = cell.MakeParts<Cell>();
    eng::Node& root = cell.node();
    c.name = Bind<eng::Text>(root, kCellName);
    c.count = Bind<eng::Text>(root, kCellCount);
    c.selected = Bind(root, kCellSelected);
}

// ---- repaint ---------------------------------------------------------------------

void BagListUI::LoadBag(bool scrollToTop) {
    auto* gm = GameManager::Instance();
    ListView::RowList rows;
    if (gm) gm->GetGameData().itemManager.ListBagStacks(rows);
    listView->SetData(rows, scrollToTop);
    // SelectIndex works on the rows held by the list view, so they must be set before it runs;
    // they are handed over again afterwards with their selection flags in place.
    SelectIndex(0);
    listView->SetData(rows, scrollToTop);
    empty->SetActive(rows.empty());
    ShowDetail();
    ShowTotal();
}

// Sets the flag on every row, which clears the previous choice as well. An index past the end,
// such as 0 in an empty bag, leaves `selected` null.
void BagListUI::SelectIndex(size_t i) {
    const auto& rows = listView->Rows();
    selected = nullptr;
    for (size_t k = 0; k < rows.size(); ++k) {
        rows[k]->SetSelected(k == i);
        if (k == i) selected = std::static_pointer_cast<BagItemData>(rows[k]);
    }
}

void BagListUI::SelectRow(const std::shared_ptr<BagItemData>& stack) {
    for (const auto& r : listView->Rows()) r->SetSelected(r == stack);
    selected = stack;
}

// The box is hidden first and shown again only once its text is filled, so each early return
// leaves it hidden. Its sell button lies inside the box and disappears with it.
void BagListUI::ShowDetail() {
    detail->SetActive(false);
    if (!selected || !selected->IsSelected() || selected->GetCount() <= 0) return;
    const auto [item, lvl] = selected->GetItem();
    const ItemConfigInfo config = ItemManager::GetItemConfig(item, lvl);
    detailText->SetText(TextTable::FormatWith(kDetailFormat, config.GetName(), config.GetDes()));
    detail->SetActive(true);
}

void BagListUI::ShowTotal() {
    int64_t sum = 0;
    // The addition saturates, so very large stacks cannot wrap the total round to a negative
    // number.
    for (const auto& r : listView->Rows()) sum = Util::SatAdd(sum, std::static_pointer_cast<BagItemData>(r)->GetCount());
    total->SetText(Label(TextTable::GetText(Txt::ItemCount), Util::FormatNum(static_cast<double>(sum))));
}

void BagListUI::OnUpdateRow(ListCell& cell, ListItemData& row) {
    auto& stack = static_cast<BagItemData&>(row);
    auto& c = cell.GetParts<Cell>();
    c.name->SetText(stack.GetName());
    c.count->SetText(TextTable::FormatWith(kCountFormat, Util::FormatNum(static_cast<double>(stack.GetCount()))));
    c.selected->SetActive(stack.IsSelected());
}

// ---- handlers --------------------------------------------------------------------

void BagListUI::OnRowClick(ListCell& cell, ListItemData& row, int32_t) {
    auto stack = std::static_pointer_cast<BagItemData>(cell.GetRow());
    // Only a change of selection needs a repaint; a click on the selected row just points
    // `selected` at the same stack again.
    if (!row.IsSelected()) {
        SelectRow(stack);
        listView->RefreshVisibleCells();
        ShowDetail();
    } else {
        selected = stack;
    }
    PlaySound(SoundId::btn);
}

// A sale, or a click with nothing to sell, ends in a reload that keeps the scroll position. An
// unsellable item returns early instead, so its stack stays selected.
void BagListUI::SellStack() {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (player && selected && selected->IsSelected() && selected->GetCount() > 0) {
        PlaySound(SoundId::btn);
        const auto [item, lvl] = selected->GetItem();
        if (IsUnsellable(item)) {
            Notice(TextTable::GetText(Txt::BagNotForSale));
            return;
        }
        ItemManager& items = gm->GetGameData().itemManager;
        // The count is read before TakeItem, since the price, the notice and the amount taken must
        // all refer to the same number: 5 items are removed, paid as 5 times the unit price and
        // reported as 5.
        const int64_t c = selected->GetCount();
        items.TakeItem(item, lvl, c);
        const BigNum value = items.GetItemPrice(item, lvl) * BigNum::FromLong(c);
        player->AddMoney(CurrencyType::lingshi, value);
        Notice(TextTable::Format(Txt::BagSaleNotice, ItemManager::GetItemConfig(item, lvl).GetName(),
                                 Util::FormatNum(static_cast<double>(c)), Util::FormatBigNumText(value)));
    }
    LoadBag(false);
}

void BagListUI::OnCloseClick() { CloseAndRefreshBelow(); }

}  // namespace lingtai
