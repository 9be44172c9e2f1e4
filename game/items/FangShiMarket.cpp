/*
 * Runs a market board through time: ticks count down, the refill function supplies goods for the
 * board's level, and GetCells lists them for the panel. TickMarket drives the timed refills and,
 * when auto-buy is active, buys after each of them and passes a report to the clock. The owner is
 * a plain pointer that may be null; without it auto-buy and AddOneGoods do nothing. The board does
 * not keep its owner alive, so the owner must outlive it.
 */
#include "game/items/FangShiMarket.h"

#include "engine/core/Log.h"
#include "game/items/ItemManager.h"
#include "game/items/OwnedData.h"
#include "game/shell/ListItemData.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"
#include "game/state/SaveXml.h"

#include <algorithm>

namespace lingtai {

namespace {

// Hands the report to the clock, which shows it in the summary after
// offline progress.
void StoreReport(TickManager& tm, const FangShiMarket::BuyReport& r) {
    BuyFangShiInfo info;
    info.opencount = r.opencount;
    info.totalnum = r.totalnum;
    info.buynum = r.buynum;
    info.buycost = r.buycost;
    tm.SetMarketReport(info);
}

}  // namespace

FangShiMarket::FangShiMarket(FangShiKind kind, int64_t level, RowFn rowFn, RefillFn refill, ItemManager* owner)
    : level_(level), rowFn_(std::move(rowFn)), refill_(std::move(refill)), kind_(kind), owner_(owner) {}

int32_t FangShiMarket::GetLevel() const {
    return static_cast<int32_t>(std::clamp<int64_t>(level_, INT32_MIN, INT32_MAX));
}

FangShiRow FangShiMarket::GetMarketRow() const { return rowFn_ ? rowFn_(GetLevel()) : kDefaultRow; }

void FangShiMarket::RefillGoods() {
    countdown_ = GetMarketRow().refreshinterval;
    // Without a refill function just the countdown restarts and the goods stay as they are.
    if (refill_) refill_(GetLevel(), goods_);
}

void FangShiMarket::GetCells(RowList& rows) {
    if (goods_.empty()) RefillGoods();
    // The rows share the board's own stacks, so a change made through a row changes the board.
    for (const auto& g : goods_) rows.push_back(g);
    if (static_cast<int64_t>(goods_.size()) < GetMarketRow().slotlimit) rows.push_back(std::make_shared<BagItemData>());
}

void FangShiMarket::AddOneGoods(FangShiKind kind) {
    if (!owner_) return;
    // MakeGoods works on a scratch list, which keeps the present goods out of its reach. The slot
    // limit is not checked here, so the caller must see to it.
    Goods made;
    owner_->MakeGoods(kind, 1, made);
    if (!made.empty()) goods_.push_back(made.front());
}

bool FangShiMarket::AutoBuyActive() const {
    if (kind_ != FangShiKind::buy || !owner_) return false;
    GameData* g = owner_->Owner();
    return g && g->tickManager.offlineRunning && g->tickManager.HasIdleOption(GuaJiOption::autobuy);
}

void FangShiMarket::AutoBuy(BuyReport& report) {
    GameData* g = owner_ ? owner_->Owner() : nullptr;
    auto player = g ? g->GetPlayer() : nullptr;
    for (const auto& good : goods_) {
        // Counted before payment, so goods the player cannot afford are in the total. With stacks
        // of 10 and 5 and money for just the second, totalnum is 15 and buynum is 5.
        report.totalnum = Util::SatAdd(report.totalnum, good->GetCount());
        if (!player || !player->SpendMoney(CurrencyType::lingshi, good->GetAmount(), false)) continue;
        const auto [item, lvl] = good->GetItem();
        owner_->AddItem(item, lvl, good->GetCount());
        report.buynum = Util::SatAdd(report.buynum, good->GetCount());
        report.buycost += good->GetAmount();
        // A count of zero marks the stack as empty; it keeps its place in the list.
        good->SetCount(0);
    }
}

void FangShiMarket::TickMarket(int64_t n) {
    const CountdownStep step = Util::TickCountdown(countdown_, GetMarketRow().refreshinterval, n);
    if (kind_ == FangShiKind::buy && step.fired > 0) eng::LogInfo("market: {} refills", step.fired);
    const bool autoBuy = AutoBuyActive();
    BuyReport report;
    if (autoBuy) {
        // The goods of each refill are up for purchase, so here no refill can be skipped.
        for (int i = 0; i < step.fired; ++i) {
            RefillGoods();
            AutoBuy(report);
        }
    } else if (step.fired > 0) {
        // Unbought goods are replaced by the next refill unseen: one refill shows the same board.
        RefillGoods();
    }
    if (step.fired > 0 && kind_ == FangShiKind::buy) {
        GameData* g = owner_ ? owner_->Owner() : nullptr;
        // The badge is for a player who is present; refills during offline progress do not set it.
        if (g && !g->tickManager.offlineRunning) g->Port().SetBadge(BadgeId::fansghi, true);
    }
    if (autoBuy) {
        // The report covers this batch alone and replaces the one before, even when no refill
        // fired.
        report.opencount = step.fired;
        report_ = report;
        if (GameData* g = owner_->Owner()) StoreReport(g->tickManager, report_);
    }
    // Must come last, because RefillGoods has set a full interval. If the step left 60 of 100
    // ticks, this puts the 60 back in place of the 100.
    countdown_ = step.countdown;
}

// ---- save element ----

void FangShiMarket::WriteXml(pugi::xml_node parent) const {
    pugi::xml_node e = parent.append_child(GetTag());
    e.append_attribute(kAttrCountdown).set_value(static_cast<long long>(countdown_));
    // GetLevel clamps, so a level beyond 32 bits is saved as the 32-bit limit.
    e.append_attribute(kAttrLevel).set_value(GetLevel());
    if (!goods_.empty()) {
        pugi::xml_node list = e.append_child(kListTag);
        for (const auto& g : goods_) g->WriteXml(list);
    }
}

bool FangShiMarket::LoadXml(const pugi::xml_node& element) {
    // The goods go first, even for a missing element, so that loading does not add to an older
    // board. A false result can leave the countdown, the level and some goods already changed.
    goods_.clear();
    if (!element) return false;
    for (const pugi::xml_attribute& attr : element.attributes()) {
        const std::string_view name = attr.name();
        if (name != kAttrCountdown && name != kAttrLevel) {
            eng::LogInfo("<{}>: unknown attribute \"{}\" skipped", element.name(), attr.name());
            continue;
        }
        const auto v = SaveXml::ParseInt64(attr.value());
        if (!v) {
            eng::LogError("<{}>: \"{}\" is not a whole number: \"{}\"", element.name(), attr.name(), attr.value());
            return false;
        }
        (name == kAttrCountdown ? countdown_ : level_) = *v;
    }
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) != kListTag) {
            eng::LogInfo("<{}>: unknown child <{}> skipped", element.name(), child.name());
            continue;
        }
        for (const pugi::xml_node& e : child.children()) {
            if (e.type() != pugi::node_element) continue;
            auto good = std::make_shared<BagItemData>();
            if (!good->LoadXml(e)) return false;
            goods_.push_back(std::move(good));
        }
    }
    return true;
}

}  // namespace lingtai
