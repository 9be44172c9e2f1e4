/*
 * Runs the market panel, where goods change hands for lingshi while xianyu pays for early
 * refreshes and new slots. The lit tab decides which board is shown: LoadTab reads the tab, points
 * the shared board at it and hands its rows to the list, and Refresh then paints the header and
 * the visible rows from that board. So LoadTab has to run before Refresh whenever the tab or the
 * set of rows may have changed. The trading handlers take payment or goods first, change the board
 * next and repaint last, so a refused payment leaves everything as it was.
 */
#include "game/items/ui/FangShiListUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/characters/PeoInfo.h"
#include "game/items/BagItemData.h"
#include "game/items/ItemManager.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/ListItemData.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListView.h"
#include "game/state/GameData.h"

#include <string>

namespace lingtai {

namespace {

// A tab's index is its child name and, through the cast in LoadTab, its FangShiKind, so names,
// labels and enum values must keep the same order.
const char* const kTabNames[FangShiListUI::kTabCount] = {"0", "1"};

}  // namespace

// ---- set-up ----------------------------------------------------------------------

void FangShiListUI::Init() {
    currency = Bind<eng::Text>(kCurrencyPath);
    tabBar = Bind<eng::GridLayoutGroup>(kTabsPath);
    eng::Node& bar = *Bind(kTabsPath);
    const std::string* labels[kTabCount] = {&TextTable::GetText(Txt::Buy), &TextTable::GetText(Txt::Sell)};
    for (int i = 0; i < kTabCount; ++i) {
        eng::Toggle* t = Bind<eng::Toggle>(bar, kTabNames[i]);
        tabs[static_cast<size_t>(i)] = t;
        // Set silently and before the listener is added, so set-up plays no sound and loads no
        // board.
        t->SetIsOnWithoutNotify(i == 0);
        Bind<eng::Text>(t->node(), kButtonLabelChild)->SetText(*labels[i]);
        // Every tap, on or off, comes here; the choice then puts the pair right.
        t->onValueChanged.AddListener([this, i](bool) { SelectTab(i); });
    }
    refresh = BindButton(kRefreshPath, [this] { RefreshGoods(); });
    refreshCost = Bind<eng::Text>(kRefreshCostPath);
    refreshTimer = Bind<eng::Text>(kRefreshTimerPath);
    // Kept as a node because Refresh shows or hides the whole button by tab.
    buyAll = &BindButton(kBuyAllPath, [this] { BuyAll(); })->node();
    BindButton(kBackPath, [this] { OnCloseClick(); });
    listView = &AddListView(*Bind<eng::ScrollRect>(kListPath), RowTemplateFromChild(kRowPath), kRowGap);
    Close();
}

// LoadTab comes first because Refresh returns without painting while board is still null.
void FangShiListUI::Open() {
    LoadTab();
    Refresh();
    BaseUI::Open();
    MainFunUI::FitGridCellWidth(*tabBar);
}

// Reloads the rows as well as the texts, so an open panel follows changes to the board and its
// countdown.
bool FangShiListUI::RefreshOnTick() {
    LoadTab();
    Refresh();
    return true;
}

void FangShiListUI::BindRow(ListCell& cell) {
    auto& r = cell.MakeParts<Row>();
    eng::Node& root = cell.node();
    r.name = Bind<eng::Text>(root, kCellName);
    r.count = Bind<eng::Text>(root, kCellCount);
    r.price = Bind<eng::Text>(root, kCellPrice);
    r.owned = Bind<eng::Text>(root, kCellOwned);
    r.goods = Bind<eng::Button>(root, kCellGoods);
    r.goodsLabel = Bind<eng::Text>(root, kCellGoodsLabel);
    r.overlay = Bind(root, kCellOverlay);
    r.sold = Bind(root, kCellSold);
    r.unlock = Bind<eng::Button>(root, kCellUnlock);
    r.unlockCaption = Bind<eng::Text>(root, kCellUnlockCaption);
}

// ---- tabs ------------------------------------------------------------------------

int FangShiListUI::GetTab() const {
    // The first lit toggle wins; with none lit the answer falls back to tab 0.
    for (int i = 0; i < kTabCount; ++i)
        if (tabs[static_cast<size_t>(i)]->IsOn()) return i;
    return 0;
}

// Must stay silent: a notifying setter would call SelectTab from its own listener again. Tapping
// the lit tab 1 switches it off, and this call lights it again and keeps tab 0 dark.
void FangShiListUI::SetTabs(int i) {
    for (int k = 0; k < kTabCount; ++k) tabs[static_cast<size_t>(k)]->SetIsOnWithoutNotify(k == i);
}

// The toggles are put right before LoadTab, which learns the chosen board only from them.
void FangShiListUI::SelectTab(int i) {
    PlaySound(SoundId::btn);
    SetTabs(i);
    LoadTab();
    Refresh();
}

// ---- repaint ---------------------------------------------------------------------

void FangShiListUI::LoadTab() {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    // Points into the game data, which owns the board; the panel never frees it and fetches it
    // anew on each load.
    board = &gm->GetGameData().itemManager.GetBoard(static_cast<FangShiKind>(GetTab()));
    FangShiMarket::RowList rows;
    board->GetCells(rows);
    listView->SetData(rows, false);
}

// Repaints the rows the list already holds and fetches no new ones. That is enough after a trade,
// which only changes a row's count; an unlock or a refill needs LoadTab first.
void FangShiListUI::Refresh() {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player || !board) return;
    const BigNum& lingshi = player->GetMoney(CurrencyType::lingshi);
    const BigNum& xianyu = player->GetMoney(CurrencyType::xianyu);
    currency->SetText(TextTable::FormatWith(
        kCurrencyFormat, Label(TextTable::GetCurrencyName(CurrencyType::lingshi), Util::FormatBigNum(lingshi)),
        Label(TextTable::GetCurrencyName(CurrencyType::xianyu), Util::FormatBigNumText(xianyu))));
    const BigNum cost = BigNum::FromLong(board->GetMarketRow().refreshcost);
    refreshCost->SetText(TextTable::FormatCost(CurrencyType::xianyu, cost, xianyu));
    const YearDay left = Util::SplitYearDay(board->GetCountdown());
    refreshTimer->SetText(TextTable::Format(Txt::MarketRefreshTimer, TextTable::FormatYearDay(left.year, left.day)));
    // An exact balance is enough: with a cost of 50, a balance of 50 enables the button and 49
    // disables it.
    refresh->SetInteractable(xianyu >= cost);
    listView->RefreshVisibleCells();
    buyAll->SetActive(GetTab() == static_cast<int>(FangShiKind::buy));
}

// Paints one of three states: a locked slot (item NULL_), a good on offer (count above 0) or a
// traded good (count 0).
void FangShiListUI::OnUpdateRow(ListCell& cell, ListItemData& row) {
    auto& good = static_cast<BagItemData&>(row);
    auto& r = cell.GetParts<Row>();
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player || !board) return;
    const auto [item, lvl] = good.GetItem();
    const bool isGood = item != ItemId::NULL_;
    // The sold mark and the unlock button are children of the overlay. The sold mark is active for
    // every good, yet shows only once the count reaches 0 and brings the overlay up.
    r.overlay->SetActive(!isGood || good.GetCount() == 0);
    r.sold->SetActive(isGood);
    r.unlock->node().SetActive(!isGood);
    r.goods->node().SetActive(isGood);
    r.name->SetText(isGood ? ItemManager::GetItemConfig(item, lvl).GetName() : std::string());
    r.count->SetText(isGood ? TextTable::FormatWith(kCountFormat, Util::FormatNum(static_cast<double>(good.GetCount())))
                            : std::string());
    const BigNum& xianyu = player->GetMoney(CurrencyType::xianyu);
    // A locked slot has no price or stock, so texts left in the cell by an earlier good are
    // cleared here.
    if (!isGood) {
        const BigNum cost = BigNum::FromLong(board->GetMarketRow().unlockcost);
        r.unlockCaption->SetText(TextTable::FormatWith(kUnlockFormat, TextTable::GetText(Txt::MarketUnlock),
                                                       TextTable::FormatCost(CurrencyType::xianyu, cost, xianyu)));
        r.unlock->SetInteractable(xianyu >= cost);
        r.price->SetText("");
        r.owned->SetText("");
        r.goods->SetInteractable(false);
        return;
    }
    const int64_t owned = gm->GetGameData().itemManager.GetItemCount(item, lvl);
    const BigNum& lingshi = player->GetMoney(CurrencyType::lingshi);
    const bool sellTab = board->GetKind() == FangShiKind::sell;
    r.goodsLabel->SetText(sellTab ? TextTable::GetText(Txt::Sell) : TextTable::GetText(Txt::Buy));
    // Selling depends on stock, buying on lingshi. With 5 units asked and 3 owned, the button is
    // off and the owned number gets the shortage style; the price is income here, so it never
    // does.
    if (sellTab) {
        r.price->SetText(Label(TextTable::GetCurrencyName(CurrencyType::lingshi), TextTable::FormatBigNumStyled(good.GetAmount(), false)));
        r.goods->SetInteractable(owned >= good.GetCount());
        r.owned->SetText(Label(TextTable::GetText(Txt::MarketOwned), TextTable::FormatLongStyled(owned, owned < good.GetCount())));
    } else {
        r.goods->SetInteractable(lingshi >= good.GetAmount());
        r.price->SetText(Label(TextTable::GetCurrencyName(CurrencyType::lingshi), TextTable::FormatBigNumStyled(good.GetAmount(), lingshi < good.GetAmount())));
        r.owned->SetText(Label(TextTable::GetText(Txt::MarketOwned), TextTable::FormatLongStyled(owned, false)));
    }
}

// ---- handlers --------------------------------------------------------------------

void FangShiListUI::OnRowClick(ListCell& cell, ListItemData&, int32_t type) {
    // Taken from the cell as a shared pointer, so the row outlives a LoadTab that gives the list
    // new rows.
    clicked = std::static_pointer_cast<BagItemData>(cell.GetRow());
    auto* gm = BeginAction();
    if (!gm || !clicked || !board) return;
    auto player = gm->GetGameData().GetPlayer();
    if (!player) return;
    ItemManager& items = gm->GetGameData().itemManager;
    const auto [item, lvl] = clicked->GetItem();
    // The count check stops a second trade of the same good, since the row stays in the list after
    // the first.
    if (type == kClickGoods && item != ItemId::NULL_ && clicked->GetCount() > 0) {
        // Copied before the count is zeroed, because the notice still needs the traded amount.
        const int64_t count = clicked->GetCount();
        const std::string* done = &TextTable::GetText(Txt::Buy);
        if (board->GetKind() == FangShiKind::sell) {
            if (items.GetItemCount(item, lvl) < count) return;
            items.TakeItem(item, lvl, count);
            player->AddMoney(CurrencyType::lingshi, clicked->GetAmount());
            done = &TextTable::GetText(Txt::Sell);
        } else {
            if (!player->SpendMoney(CurrencyType::lingshi, clicked->GetAmount(), true)) return;
            items.AddItem(item, lvl, count);
        }
        // Zero is the traded mark that OnUpdateRow turns into the overlay.
        clicked->SetCount(0);
        Refresh();
        Notice(TextTable::FormatWith(kTradeNoticeFormat, *done,
                                     ItemManager::GetItemConfig(item, lvl).GetName(),
                                     Util::FormatNum(static_cast<double>(count))));
    } else if (type == kClickUnlock && item == ItemId::NULL_) {
        if (!player->SpendMoney(CurrencyType::xianyu, BigNum::FromLong(board->GetMarketRow().unlockcost), true))
            return;
        // Both calls alter the board, so the rows are loaded again before the repaint.
        board->LevelUp();
        board->AddOneGoods(board->GetKind());
        LoadTab();
        Refresh();
        Notice(TextTable::GetText(Txt::MarketUnlocked));
    }
}

// Buys in board order and skips what the remaining lingshi can't cover instead of stopping there.
// With 100 lingshi and prices 60, 50 and 30, it buys the first, skips the second with 40 left,
// buys the third and ends with 10.
void FangShiListUI::BuyAll() {
    auto* gm = BeginAction();
    if (!gm || !board || board->GetKind() != FangShiKind::buy) return;
    auto player = gm->GetGameData().GetPlayer();
    if (!player) return;
    ItemManager& items = gm->GetGameData().itemManager;
    FangShiMarket::RowList rows;
    board->GetCells(rows);
    for (const auto& row : rows) {
        auto good = std::static_pointer_cast<BagItemData>(row);
        const auto [item, lvl] = good->GetItem();
        if (item == ItemId::NULL_ || good->GetCount() <= 0) continue;
        // The balance is read again for each good, as every purchase lowers it.
        if (good->GetAmount() > player->GetMoney(CurrencyType::lingshi)) continue;
        if (!player->SpendMoney(CurrencyType::lingshi, good->GetAmount(), true)) continue;
        items.AddItem(item, lvl, good->GetCount());
        good->SetCount(0);
    }
    Refresh();
}

void FangShiListUI::RefreshGoods() {
    auto* gm = BeginAction();
    if (!gm || !board) return;
    auto player = gm->GetGameData().GetPlayer();
    if (!player) return;
    // Charges the price of the board on show, and only that board is refilled.
    if (!player->SpendMoney(CurrencyType::xianyu, BigNum::FromLong(board->GetMarketRow().refreshcost), true)) return;
    board->RefillGoods();
    LoadTab();
    Refresh();
    Notice(TextTable::GetText(Txt::RefreshDone));
}

// The badge is cleared before the top panels are refreshed, so they repaint without it. The panel
// closes even when there is no game manager.
void FangShiListUI::OnCloseClick() {
    PlaySound(SoundId::back);
    Close();
    if (auto* gm = GameManager::Instance()) {
        gm->SetBadge(BadgeId::fansghi, false);
        gm->RefreshTopPanels();
    }
}

}  // namespace lingtai
