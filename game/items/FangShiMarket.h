#pragma once
// A market board: goods (item stacks priced as a whole) that are refilled
// when the board's countdown in game ticks runs out, and one more good per
// unlocked slot. During offline progress with auto-buy armed the buy board
// buys its goods itself after each refill and reports what it bought.
#include "game/items/BagItemData.h"

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lingtai {

class ItemManager;
class ListItemData;

enum class FangShiKind : int32_t { buy = 0, sell = 1 };

// The figures of one board level.
struct FangShiRow {
    int64_t unlockcost = 0;       // xianyu to unlock the next slot
    int64_t refreshcost = 0;      // xianyu of a paid refresh
    int64_t refreshinterval = 0;  // ticks between refills
    int32_t slotlimit = 0;        // most goods a board can hold

    bool operator==(const FangShiRow&) const = default;
};

class FangShiMarket {
public:
    using RowList = std::vector<std::shared_ptr<ListItemData>>;
    using Goods = std::vector<std::shared_ptr<BagItemData>>;
    using RowFn = std::function<FangShiRow(int32_t level)>;
    using RefillFn = std::function<void(int32_t level, Goods& goods)>;

    // What the buy board bought by itself during one offline run.
    struct BuyReport {
        int32_t opencount = 0;
        int64_t totalnum = 0;
        int64_t buynum = 0;
        BigNum buycost;
    };

    static constexpr int64_t kStartLevel = 5;
    // Row of a board without a level-row function.
    static constexpr FangShiRow kDefaultRow{999, 999, 99999, 99};

    FangShiMarket(FangShiKind kind, int64_t level, RowFn rowFn, RefillFn refill, ItemManager* owner = nullptr);

    FangShiKind GetKind() const { return kind_; }
    int32_t GetLevel() const;
    void LevelUp() { level_ = level_ + 1; }
    void SetLevel(int64_t level) { level_ = level; }
    int64_t GetCountdown() const { return countdown_; }
    void SetCountdown(int64_t v) { countdown_ = v; }
    const Goods& GetGoods() const { return goods_; }
    Goods& MutableGoods() { return goods_; }

    FangShiRow GetMarketRow() const;
    // Countdown to a full interval, then new goods.
    void RefillGoods();
    // The rows of the panel: every good, then the unlock row (key 0) while the
    // board is below its slot limit. An empty board is refilled first.
    void GetCells(RowList& rows);
    // One more good for a newly unlocked slot.
    void AddOneGoods(FangShiKind kind);
    // The board's share of a tick batch.
    void TickMarket(int64_t n);
    // Report of the last offline run with auto-buy (kept on the board too).
    const BuyReport& GetLastReport() const { return report_; }

    // The element's tag: the buy board's or the sell board's.
    const char* GetTag() const { return kind_ == FangShiKind::buy ? kBuyTag : kSellTag; }
    void WriteXml(pugi::xml_node parent) const;
    // False when a value is not a decimal number.
    bool LoadXml(const pugi::xml_node& element);

    static constexpr const char* kBuyTag = "buyboard";
    static constexpr const char* kSellTag = "sellboard";
    static constexpr const char* kAttrCountdown = "cd";
    static constexpr const char* kAttrLevel = "lvl";
    static constexpr const char* kListTag = "list";  // the bag's list tag too

private:
    bool AutoBuyActive() const;
    void AutoBuy(BuyReport& report);

    int64_t countdown_ = 0;
    int64_t level_ = kStartLevel;
    Goods goods_;
    RowFn rowFn_;
    RefillFn refill_;
    FangShiKind kind_;
    ItemManager* owner_;
    BuyReport report_;
};

}  // namespace lingtai
