#pragma once
// The items of the game: the item table, bag keys, recipes, prices and the
// demand figures of a grade, and the player's possessions: the bag, the
// learned recipes and the two market boards. The table and recipes are built
// in code and have no state; the price table is a cache filled on the first
// price request.
#include "game/items/BagItemData.h"
#include "game/items/FangShiMarket.h"
#include "game/items/ItemTypes.h"
#include "game/shell/BigNum.h"

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace lingtai {

class GameData;
class ListItemData;

class ItemManager {
public:
    using RowList = std::vector<std::shared_ptr<ListItemData>>;

    ItemManager() = default;
    ItemManager(const ItemManager&) = delete;
    ItemManager& operator=(const ItemManager&) = delete;

    // The game state this bag belongs to (player, dungeon record, clock);
    // null for a bag on its own.
    void Bind(GameData& owner) { owner_ = &owner; }
    GameData* Owner() const { return owner_; }

    // ---- bag ----
    // Adds n units to the stack of the item at the level, making the stack
    // when there is none. Counts stick at the 64-bit limits.
    void AddItem(ItemId item, int32_t lvl, int64_t n);
    // Lowers an existing stack by n (unchecked: callers check the count).
    void TakeItem(ItemId item, int32_t lvl, int64_t n);
    int64_t GetItemCount(ItemId item, int32_t lvl) const;
    std::shared_ptr<BagItemData> GetStack(ItemId item, int32_t lvl) const;
    // Appends every stack with a key and units, in bag order; the units in all.
    int64_t ListBagStacks(RowList& list) const;
    const std::vector<std::shared_ptr<BagItemData>>& BagStacks() const { return bag_; }

    // ---- learned recipes ----
    bool HasLearned(ItemId item, int32_t lvl) const;
    void Learn(ItemId item, int32_t lvl);
    const std::vector<int64_t>& LearnedKeys() const { return learned_; }

    // ---- market boards ----
    // The board of the kind, made on first request.
    FangShiMarket& GetBoard(FangShiKind kind);
    bool HasBoard(FangShiKind kind) const;
    FangShiRow BuyBoardRow(int32_t level) const;
    FangShiRow SellBoardRow(int32_t level) const;
    void RefillBuyBoard(int32_t level, FangShiMarket::Goods& goods);
    void RefillSellBoard(int32_t level, FangShiMarket::Goods& goods);
    // Appends `count` goods of the player's realm level to the list.
    void MakeGoods(FangShiKind kind, int32_t count, FangShiMarket::Goods& list);
    // The level row of both boards for board level L and the player's big level B.
    static FangShiRow MarketRow(int32_t boardLevel, int32_t bigLvl);

    // ---- game state ----
    // Empties the bag and puts the 999 units of NULL_ into it.
    void OnNewGame();
    // The boards' share of a tick batch.
    void Tick(int64_t n);
    std::string GetTag() const { return kTag; }
    void WriteXml(pugi::xml_node parent) const;
    // Replaces the bag and the learned recipes (the boards are read into);
    // false when a value is malformed or a key repeats.
    bool LoadXml(const pugi::xml_node& element);

    static constexpr const char* kTag = "items";
    static constexpr const char* kBagTag = FangShiMarket::kListTag;
    static constexpr const char* kLearnedTag = "learned";
    static constexpr const char* kBuyBoardTag = FangShiMarket::kBuyTag;
    static constexpr const char* kSellBoardTag = FangShiMarket::kSellTag;
    static constexpr int64_t kNewGameNullUnits = 999;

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
    int32_t PlayerBigLvl() const;
    BagItemData* FindStack(int64_t key) const;
    bool InsertStack(std::shared_ptr<BagItemData> stack);
    std::unique_ptr<FangShiMarket> MakeBoard(FangShiKind kind);

    std::map<ItemId, double> priceTable_;
    GameData* owner_ = nullptr;
    // Bag in the order the stacks were first added, with a key index.
    std::vector<std::shared_ptr<BagItemData>> bag_;
    std::unordered_map<int64_t, size_t> bagIndex_;
    std::vector<int64_t> learned_;
    std::unordered_set<int64_t> learnedSet_;
    std::unique_ptr<FangShiMarket> buyBoard_;
    std::unique_ptr<FangShiMarket> sellBoard_;
};

}  // namespace lingtai
