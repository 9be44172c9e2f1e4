#pragma once
// The items of the game: the item table, bag keys, recipes, prices and the
// demand figures of a grade. The table and recipes are built in code and have
// no state; the price table is a cache filled on the first price request.
#include "game/items/ItemTypes.h"
#include "game/shell/BigNum.h"

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace lingtai {

class ItemManager {
public:
    ItemManager() = default;

    // ---- item table ----
    // The row of the item with biglvl set to lvl. An unknown item gives the
    // row of NULL_ and an error line.
    static ItemConfigInfo GetItemConfig(ItemId item, int32_t lvl);
    // Every item id in ascending order (one row each).
    static const std::vector<ItemId>& AllItemIds();
    static bool IsKnownItem(int32_t value);

    // ---- bag keys ----
    // lvl * 100000 + item for items that exist per level, else the item.
    static int64_t GetItemKey(ItemId item, int32_t lvl);
    // (item, lvl) of a bag key.
    static std::pair<ItemId, int32_t> SplitItemKey(int64_t key);

    // ---- recipes ----
    static PeiFangInfo GetPeiFang(ItemId item, int32_t lvl);
    static void GetPillRecipeIds(int32_t grade, std::vector<ItemId>& list);
    static void GetEqmRecipeIds(int32_t grade, std::vector<ItemId>& list);
    // The tribulation pills, from the tribulation stage on.
    static void GetTjPillIds(int32_t grade, std::vector<ItemId>& list);
    static ItemId GetEqmItemId(EqmSlot slot);
    static EqmSlot GetEqmSlot(ItemId item);

    // ---- prices ----
    // Price of one unit at the level; 0 with a log line for an item without
    // a table entry.
    BigNum GetItemPrice(ItemId item, int32_t lvl);
    // Fills the price table once: base prices, then crafted items from their
    // ingredients.
    void BuildPriceTable();
    const std::map<ItemId, double>& PriceTable() const { return priceTable_; }

    // ---- demand figures of a grade ----
    // Aptitude pills, spirit-root pills, the two small-level sums and n * (g + 1).
    static std::array<int32_t, 5> GetPillDemand(int32_t grade, int32_t n);
    static int32_t GetEqmDemand(int32_t grade);
    static float GetCraftBaseRate(LianZhiMode mode, int32_t lvl);

    static constexpr int64_t kLevelKeyFactor = 100000;
    static constexpr int kMaxPricePasses = 100;

private:
    std::map<ItemId, double> priceTable_;
};

}  // namespace lingtai
