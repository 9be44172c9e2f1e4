/*
 * Prices pills by the member's office and sells them for contribution. Opening the panel builds
 * the goods list, and the row ids are indexes into it; the cells, the click handler and the
 * member's purchase counts all go by that index. Ticks and purchases repaint the visible cells
 * from the current contribution and counts, without building the list again.
 */
#include "game/battles/ui/SectWuZiUI.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/battles/SectManager.h"
#include "game/battles/SectMemberData.h"
#include "game/battles/ui/SectDaBiUI.h"
#include "game/characters/JingjieInfo.h"
#include "game/items/ItemManager.h"
#include "game/shell/ListItemData.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "game/state/GameData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace lingtai {

namespace {

// The widgets of one cell, looked up once in BindRow and written on each repaint by OnUpdateRow.
struct GoodsRow : ListCell::Parts {
    eng::Text* name = nullptr;
    eng::Text* des = nullptr;
    eng::Button* buy = nullptr;
    eng::Text* price = nullptr;
    eng::Text* count = nullptr;
};

// Purchases allowed for a demand figure: cut to an even number, at least 2.
int64_t EvenLimit(int64_t v) { return std::max<int64_t>(v - v % 2, 2); }

}  // namespace

// ---- goods -----------------------------------------------------------------------

int64_t SectWuZiUI::FloorToStep(int64_t a, int64_t step) {
    // A step of zero or less returns a unchanged, which also avoids dividing by zero. With step
    // 1000, 2500 becomes 2000 and 300 is raised to 1000.
    if (step <= 0) return a;
    return std::max(a / step * step, step);
}

void SectWuZiUI::MakeWuZiGoods(int32_t a, std::vector<SectWuZiItem>& goods) {
    goods.clear();
    const int64_t P = SectManager::GetBasePrice(a);
    const int64_t Y = JingjieInfo::GetJingjieRow(a).realmYears;
    // The product saturates instead of overflowing. As a float it is exact only up to about 16.7
    // million, so large prices are approximate until they are cut to a step below.
    const auto X = static_cast<float>(Util::SatMul(Y, P));
    const std::array<int32_t, 5> demand = ItemManager::GetPillDemand(a, 1);
    const int64_t d1 = demand[0];
    const int64_t d2 = demand[1];
    const int64_t d3 = demand[2];
    const float fa = static_cast<float>(a);

    const int64_t x = Util::SaturateToLong(Util::Lerp(0, 0.75f, 30, 1, fa) * X);
    // A grade whose demand is nearly nothing still divides by at least 1.
    const int32_t q = std::max(Util::SaturateToInt(std::trunc(static_cast<float>(d1 + d2 + d3) * 0.1f)), 1);
    // The value is spread over a tenth of the total demand, then cut to a multiple of the base
    // price. All the pills of this loop share the result.
    const int64_t p1 = FloorToStep(x / q, P);

    // The share of demand on sale grows with office. At a = 10 it is 0.25, so a first demand of
    // 110 gives 27 after truncation, a fifth of that is 5, and EvenLimit makes it 4 for each of
    // the first five pills.
    const float A = fa * 0.015f + 0.1f;
    const auto scaled = [A](int64_t d) { return Util::SaturateToLong(std::trunc(A * static_cast<float>(d))); };
    std::vector<ItemId> pills;
    ItemManager::GetPillRecipeIds(a, pills);
    // The position in the recipe list picks the demand figure, and it becomes the row index under
    // which purchases are counted. A change of order would move both limits and past purchases to
    // other pills.
    for (size_t k = 0; k < pills.size(); ++k) {
        int64_t limit = 0;
        if (k <= 4) limit = EvenLimit(scaled(d1) / 5);
        else if (k == 5) limit = EvenLimit(scaled(d2));
        else limit = EvenLimit(scaled(d3));
        goods.emplace_back(pills[k], a, p1, limit);
    }

    if (a >= JingjieInfo::kTianjieStartLvl) {
        const int64_t y = Util::SaturateToLong(Util::Lerp(8, 1, 30, 1.5f, fa) * X);
        // An eighth of y, cut to whole thousands and never below 1000: 20000 gives 2500, then
        // 2000.
        const int64_t p2 = std::max<int64_t>(y / 8 / 1000 * 1000, 1000);
        std::vector<ItemId> tj;
        ItemManager::GetTjPillIds(a, tj);
        // The limit rises by one with each office, so a = 8 allows 3 of each.
        for (ItemId item : tj) goods.emplace_back(item, a, p2, int64_t{a} - 5);
    }
}

SectWuZiItem SectWuZiUI::GetGoods(int32_t i) const {
    if (i >= 0 && static_cast<size_t>(i) < goods.size()) return goods[static_cast<size_t>(i)];
    // The limit of 0 leaves no purchases, so the button is disabled and the click handler turns
    // the row down.
    return {ItemId::NULL_, 0, 999, 0};
}

// ---- set-up ----------------------------------------------------------------------

void SectWuZiUI::Init() {
    BindButton(kClosePath, [this] { OnCloseClick(); });
    BindSummary();
    listView = &AddListView(*Bind<eng::ScrollRect>(kListPath), RowTemplateFromChild(kRowPath), kRowGap);
    Close();
}

void SectWuZiUI::Open() {
    const auto m = Member();
    // The shop stands only for members.
    if (!m) {
        eng::LogError("sect shop: opened outside a sect");
        return;
    }
    BaseUI::Open();
    MakeWuZiGoods(m->GetOffice(), goods);
    // IdRows takes an inclusive last id, so an empty list needs its own branch; it would otherwise
    // ask for 0 to -1.
    listView->SetData(goods.empty() ? ListView::RowList{} : IdRows(0, static_cast<int32_t>(goods.size()) - 1),
                      false);
    RefreshView();
}

bool SectWuZiUI::RefreshOnTick() {
    RefreshView();
    return true;
}

// ---- repaint ---------------------------------------------------------------------

void SectWuZiUI::RefreshView() {
    RefreshSummary();
    listView->RefreshVisibleCells();
}

void SectWuZiUI::BindRow(ListCell& cell) {
    auto& row = cell.MakeParts<GoodsRow>();
    eng::Node& root = cell.node();
    row.name = Bind<eng::Text>(root, kCellName);
    row.des = Bind<eng::Text>(root, kCellDes);
    row.buy = Bind<eng::Button>(root, kCellBuy);
    row.price = Bind<eng::Text>(root, kCellPrice);
    row.count = Bind<eng::Text>(root, kCellCount);
}

void SectWuZiUI::OnUpdateRow(ListCell& cell, ListItemData& row) {
    const auto m = Member();
    // Without a membership there is no contribution or count to show, so the cell keeps its last
    // texts.
    if (!m) return;
    const auto i = static_cast<int32_t>(row.GetId());
    const SectWuZiItem g = GetGoods(i);
    const int64_t left = Util::SatSub(g.limit, m->GetPurchaseCount(SectGoodsKind::item, i));
    const int64_t free = m->GetFreeGongxian();
    const ItemConfigInfo c = ItemManager::GetItemConfig(g.item, g.level);
    GoodsRow& r = cell.GetParts<GoodsRow>();
    r.name->SetText(c.GetName());
    r.des->SetText(c.GetDes());
    r.price->SetText(
        MaybeEmphasized(Label(TextTable::GetText(Txt::SectGongxian), Util::FormatLong(g.price)), free < g.price));
    r.count->SetText(MaybeEmphasized(TextTable::FormatWith(kCountFormat, left, g.limit), left <= 0));
    r.buy->SetInteractable(free >= g.price && left > 0);
}

// ---- handlers --------------------------------------------------------------------

void SectWuZiUI::OnRowClick(ListCell&, ListItemData& row, int32_t type) {
    // Buying plays no sound of its own.
    auto* gm = GameManager::Instance();
    if (type != kBuyClick || !gm || gm->CheckPlayerDead(true)) return;
    GameData* data = Data();
    const auto m = Member();
    if (!data || !m) return;
    const auto i = static_cast<int32_t>(row.GetId());
    const SectWuZiItem g = GetGoods(i);
    // The row's button shows price and limit; a tap that reaches here anyway
    // buys only when both allow it.
    if (m->GetFreeGongxian() < g.price || m->GetPurchaseCount(SectGoodsKind::item, i) >= g.limit) return;
    // Payment comes first: if it is refused, no purchase is counted and no item is handed out.
    if (!m->SpendGongxian(g.price, false)) return;
    m->AddPurchase(SectGoodsKind::item, i);
    data->itemManager.AddItem(g.item, g.level, 1);
    Notice(TextTable::Format(Txt::SectBought, Util::FormatLong(g.price),
                             ItemManager::GetItemConfig(g.item, g.level).GetName()));
    RefreshView();
}

}  // namespace lingtai
