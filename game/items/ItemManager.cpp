/*
 * Holds the fixed item table and everything derived from it: names, recipes, prices and the keys
 * under which stacks lie in the bag. An item and a level are folded into one key, and the bag, the
 * learned recipes and the market goods all use that key. The bag is a list in insertion order with
 * an index from key to position, and both must change together. Market boards are created on first
 * request and call back into the manager for their costs and goods. Saving writes the bag, the
 * learned keys and the existing boards; loading rebuilds the first two from empty.
 */
#include "game/items/ItemManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/battles/DungeonManager.h"
#include "game/characters/JingjieInfo.h"
#include "game/state/GameData.h"
#include "game/state/SaveXml.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"

#include <algorithm>
#include <cmath>

namespace lingtai {

namespace {

// One fixed row of the item table. A price of 0 marks an item whose price BuildPriceTable derives
// from its recipe. isaddlvl marks an item bound to a realm: its level becomes part of the bag key
// and of the shown name.
struct ItemRow {
    ItemId item;
    Txt nameid;
    Txt desid;
    int64_t price;
    bool isaddlvl;
};

// One row per ItemId, in ascending order of the values.
constexpr ItemRow kItemRows[] = {
    {ItemId::NULL_, Txt::None, Txt::None, 1, false},
    {ItemId::stuff_1, Txt::ItemStuff1Name, Txt::ItemStuff1Des, 100, false},
    {ItemId::stuff_2, Txt::ItemStuff2Name, Txt::ItemStuff2Des, 100, false},
    {ItemId::stuff_3, Txt::ItemStuff3Name, Txt::ItemStuff3Des, 100, false},
    {ItemId::stuff_4, Txt::ItemStuff4Name, Txt::ItemStuff4Des, 100, false},
    {ItemId::stuff_5, Txt::ItemStuff5Name, Txt::ItemStuff5Des, 100, false},
    {ItemId::stuff_6, Txt::ItemStuff6Name, Txt::ItemStuff6Des, 100, false},
    {ItemId::stuff_7, Txt::ItemStuff7Name, Txt::ItemStuff7Des, 10, false},
    {ItemId::stuff_8, Txt::ItemStuff8Name, Txt::ItemStuff8Des, 10, false},
    {ItemId::stuff_9, Txt::ItemStuff9Name, Txt::ItemStuff9Des, 10, false},
    {ItemId::stuff_19_1, Txt::ItemStuff19_1Name, Txt::ItemStuff19_1Des, 1000, false},
    {ItemId::stuff_19_2, Txt::ItemStuff19_2Name, Txt::ItemStuff19_2Des, 1000, false},
    {ItemId::stuff_19_3, Txt::ItemStuff19_3Name, Txt::ItemStuff19_3Des, 1000, false},
    {ItemId::stuff_19_4, Txt::ItemStuff19_4Name, Txt::ItemStuff19_4Des, 1000, false},
    {ItemId::stuff_19_5, Txt::ItemStuff19_5Name, Txt::ItemStuff19_5Des, 1000, false},
    {ItemId::stuff_19_6, Txt::ItemStuff19_6Name, Txt::ItemStuff19_6Des, 1000, false},
    {ItemId::stuff_19_7, Txt::ItemStuff19_7Name, Txt::ItemStuff19_7Des, 1000, false},
    {ItemId::stuff_19_8, Txt::ItemStuff19_8Name, Txt::ItemStuff19_8Des, 1000, false},
    {ItemId::stuff_19_01, Txt::ItemStuff19_01Name, Txt::ItemStuff19_01Des, 10, false},
    {ItemId::stuff_19_02, Txt::ItemStuff19_02Name, Txt::ItemStuff19_02Des, 10, false},
    {ItemId::stuff_19_03, Txt::ItemStuff19_03Name, Txt::ItemStuff19_03Des, 10, false},
    {ItemId::stuff_20, Txt::ItemStuff20Name, Txt::ItemStuff20Des, 100, false},
    {ItemId::stuff_21, Txt::ItemStuff21Name, Txt::ItemStuff21Des, 100, false},
    {ItemId::stuff_tf_uplvl, Txt::ItemStuffTfUplvlName, Txt::ItemStuffTfUplvlDes, 1000, false},
    {ItemId::stuff_lg_uplvl, Txt::ItemStuffLgUplvlName, Txt::ItemStuffLgUplvlDes, 1000, false},
    {ItemId::stuff_jm_uplvl, Txt::ItemStuffJmUplvlName, Txt::ItemStuffJmUplvlDes, 1000, false},
    {ItemId::stuff_tjct, Txt::ItemStuffTjctName, Txt::ItemStuffTjctDes, 1000, false},
    {ItemId::stuff_gfqh, Txt::ItemStuffGfqhName, Txt::ItemStuffGfqhDes, 1000, false},
    {ItemId::stuff_eqmqh, Txt::ItemStuffEqmqhName, Txt::ItemStuffEqmqhDes, 1000, false},
    {ItemId::stuff_addage, Txt::ItemStuffAddageName, Txt::ItemStuffAddageDes, 1000, false},
    {ItemId::stuff_end, Txt::None, Txt::None, 1, false},
    {ItemId::dy_qg, Txt::ItemDyQgName, Txt::ItemDyQgDes, 0, true},
    {ItemId::dy_ss, Txt::ItemDySsName, Txt::ItemDySsDes, 0, true},
    {ItemId::dy_gg, Txt::ItemDyGgName, Txt::ItemDyGgDes, 0, true},
    {ItemId::dy_wx, Txt::ItemDyWxName, Txt::ItemDyWxDes, 0, true},
    {ItemId::dy_jy, Txt::ItemDyJyName, Txt::ItemDyJyDes, 0, true},
    {ItemId::dy_lg, Txt::ItemDyLgName, Txt::ItemDyLgDes, 0, true},
    {ItemId::dy_dj, Txt::ItemDyDjName, Txt::ItemDyDjDes, 0, true},
    {ItemId::dy_jh, Txt::ItemDyJhName, Txt::ItemDyJhDes, 0, true},
    {ItemId::dy_tj_hp, Txt::ItemDyTjHpName, Txt::ItemDyTjHpDes, 1, true},
    {ItemId::dy_tj_att, Txt::ItemDyTjAttName, Txt::ItemDyTjAttDes, 1, true},
    {ItemId::dy_tj_def, Txt::ItemDyTjDefName, Txt::ItemDyTjDefDes, 1, true},
    {ItemId::dy_tj_sudu, Txt::ItemDyTjSuduName, Txt::ItemDyTjSuduDes, 1, true},
    {ItemId::dy_tj_baoji, Txt::ItemDyTjBaojiName, Txt::ItemDyTjBaojiDes, 1, true},
    {ItemId::dy_tj_rx, Txt::ItemDyTjRxName, Txt::ItemDyTjRxDes, 1, true},
    {ItemId::dy_tj_sb, Txt::ItemDyTjSbName, Txt::ItemDyTjSbDes, 1, true},
    {ItemId::dy_tj_mz, Txt::ItemDyTjMzName, Txt::ItemDyTjMzDes, 1, true},
    {ItemId::dy_end, Txt::None, Txt::None, 1, true},
    {ItemId::dy_other_begin, Txt::None, Txt::None, 1, false},
    {ItemId::dy_other_wxly, Txt::ItemDyOtherWxlyName, Txt::ItemDyOtherWxlyDes, 10000, false},
    {ItemId::dy_other_xiuwei, Txt::ItemDyOtherXiuweiName, Txt::ItemDyOtherXiuweiDes, 10000, false},
    {ItemId::dy_other_battleexp, Txt::ItemDyOtherBattleexpName, Txt::ItemDyOtherBattleexpDes, 10000, false},
    {ItemId::dy_other_end, Txt::None, Txt::None, 1, false},
    {ItemId::eqm_wuqi, Txt::EqmWuqi, Txt::None, 0, true},
    {ItemId::eqm_hujia, Txt::EqmHujia, Txt::None, 0, true},
    {ItemId::eqm_toukui, Txt::EqmToukui, Txt::None, 0, true},
    {ItemId::eqm_yaodai, Txt::EqmYaodai, Txt::None, 0, true},
    {ItemId::eqm_xiezi, Txt::EqmXiezi, Txt::None, 0, true},
    {ItemId::eqm_xiangliang, Txt::EqmXiangliang, Txt::None, 0, true},
    {ItemId::eqm_jiezhi, Txt::EqmJiezhi, Txt::None, 0, true},
    {ItemId::eqm_shouhuan, Txt::EqmShouhuan, Txt::None, 0, true},
    {ItemId::eqm_end, Txt::None, Txt::None, 1, true},
};
constexpr size_t kItemRowCount = sizeof(kItemRows) / sizeof(kItemRows[0]);
// Adding or removing an item means changing this number as well, so a row can't vanish unnoticed.
static_assert(kItemRowCount == 62);

// FindRow searches by halving, which works only on sorted rows. The comparison is strict, so it
// also rules out two rows with the same id.
constexpr bool RowsAscending() {
    for (size_t i = 1; i < kItemRowCount; ++i)
        if (ToInt(kItemRows[i - 1].item) >= ToInt(kItemRows[i].item)) return false;
    return true;
}
static_assert(RowsAscending(), "item rows must be in ascending order of their ids");

// Names are plain texts; a description takes the realm name in its one slot
// only on a row of an item bound to a realm.
constexpr bool RowTextsFit() {
    // A text with a slot on a row without a realm would have nothing to fill it, so such a row
    // stops the build.
    for (const ItemRow& r : kItemRows) {
        if (!TxtId<0>::Of(r.nameid)) return false;
        if (!TxtId<0>::Of(r.desid) && !(r.isaddlvl && TxtId<1>::Of(r.desid))) return false;
    }
    return true;
}
static_assert(RowTextsFit(), "an item's name or description has the wrong slots");

// Takes a raw number so that values which may not be items can be tested too. The search stops at
// the first row not below the value, and the equality test then rejects numbers that fall in a gap
// between ids.
const ItemRow* FindRow(int32_t value) {
    const ItemRow* end = kItemRows + kItemRowCount;
    const ItemRow* it = std::lower_bound(kItemRows, end, value, [](const ItemRow& r, int32_t v) {
        return ToInt(r.item) < v;
    });
    return (it != end && ToInt(it->item) == value) ? it : nullptr;
}

ItemConfigInfo ToConfig(const ItemRow& row) {
    return ItemConfigInfo(row.nameid, row.desid, row.isaddlvl, row.price);
}

// Main ingredients of the three pills that are not made from stuff_1..stuff_5.
constexpr ItemId kSpecialPillMains[] = {ItemId::stuff_6, ItemId::stuff_20, ItemId::stuff_21};

// Amount of every ingredient at a level: 10, 220, 630, 1240, ...
int64_t RecipeAmount(int32_t lvl) {
    // Widened to 64 bits first, so that l * 100 + 10 and l + 1 can't overflow for a large level.
    const int64_t l = lvl;
    return Util::SatMul(l * 100 + 10, l + 1);
}

bool IsLevelPillRange(int32_t v) { return v >= 20000 && v <= 28998; }
bool IsEqmRange(int32_t v) { return v / 8 == 3750; }  // 30000..30007

// Refresh cost of a board by the player's big level, in thousands of xianyu.
const std::vector<float> kRefreshCosts = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.8f, 1.0f, 1.2f, 1.4f,
                                          1.6f, 1.8f, 2.0f, 2.2f, 2.4f, 2.6f, 2.8f, 3.0f, 4.0f};
constexpr int32_t kBoardSlotLimit = 30;

constexpr float kCraftBaseRates[] = {0.95f, 0.94f, 0.93f, 0.90f, 0.89f, 0.88f, 0.87f, 0.86f,
                                     0.85f, 0.84f, 0.83f, 0.83f, 0.80f, 0.79f, 0.78f, 0.77f,
                                     0.76f, 0.75f, 0.74f, 0.73f, 0.72f, 0.71f};

}  // namespace

// ---- ItemConfigInfo / PeiFangInfo ----

std::string ItemConfigInfo::GetName() const {
    // Falls back to the default text when the name id is not a plain text. A negative level means
    // no realm is known, so the bare item name is returned even for a realm item.
    const std::optional<TxtId<0>> name = TxtId<0>::Of(nameid);
    if (!name) return std::string(TextTable::kDefaultText);
    if (!isaddlvl || biglvl < 0) return TextTable::GetText(*name);
    return TextTable::FormatWith(kLevelNameFormat, JingjieInfo::GetJingjieName(biglvl), TextTable::GetText(*name));
}

std::string ItemConfigInfo::GetDes() const {
    // The form with a slot is tried first. Without a realm to fill it, the unfilled format is
    // returned, so callers should set a level on realm items.
    if (const std::optional<TxtId<1>> levelled = TxtId<1>::Of(desid)) {
        if (!isaddlvl || biglvl < 0) return TextTable::GetFormat(*levelled);
        return TextTable::Format(*levelled, JingjieInfo::GetJingjieName(biglvl));
    }
    const std::optional<TxtId<0>> plain = TxtId<0>::Of(desid);
    return plain ? TextTable::GetText(*plain) : std::string(TextTable::kDefaultText);
}

void PeiFangInfo::AddInput(ItemId item, int64_t amount, bool main) {
    // The three fields are item id, amount per craft and a main flag of 1 or 0. BuildPriceTable
    // reads the first two.
    inlist.emplace_back(ToInt(item), amount, main ? 1 : 0);
}

// ---- item table ----

ItemConfigInfo ItemManager::GetItemConfig(ItemId item, int32_t lvl) {
    const ItemRow* row = FindRow(ToInt(item));
    if (row == nullptr) {
        eng::LogError("item {} has no row in the item table", ToInt(item));
        // An unknown item borrows the first row, so callers always get a usable config. That row
        // is not bound to a realm, so GetItemKey leaves the level out for such an item.
        row = &kItemRows[0];
    }
    ItemConfigInfo info = ToConfig(*row);
    info.biglvl = lvl;
    return info;
}

// Built once, in table order. The list includes the range markers such as stuff_end, so callers
// that want real items must filter them.
const std::vector<ItemId>& ItemManager::AllItemIds() {
    static const std::vector<ItemId> ids = [] {
        std::vector<ItemId> v;
        v.reserve(kItemRowCount);
        for (const ItemRow& r : kItemRows) v.push_back(r.item);
        return v;
    }();
    return ids;
}

bool ItemManager::IsKnownItem(int32_t value) { return FindRow(value) != nullptr; }

// ---- bag keys ----

int64_t ItemManager::GetItemKey(ItemId item, int32_t lvl) {
    // Stacks of a realm item are kept apart by level. For other items the level is dropped, so
    // adding the same item at levels 1 and 5 lands in one stack.
    if (GetItemConfig(item, lvl).isaddlvl) return int64_t{lvl} * kLevelKeyFactor + ToInt(item);
    return ToInt(item);
}

// Undoes GetItemKey by remainder and quotient, which needs item ids below the factor and a level
// that is not negative. An item that is not bound to a realm comes back with level 0, whatever
// level it was added at.
std::pair<ItemId, int32_t> ItemManager::SplitItemKey(int64_t key) {
    return {static_cast<ItemId>(static_cast<int32_t>(key % kLevelKeyFactor)),
            static_cast<int32_t>(key / kLevelKeyFactor)};
}

// ---- recipes ----

PeiFangInfo ItemManager::GetPeiFang(ItemId item, int32_t lvl) {
    // Items outside the pill and equipment ranges leave with no ingredients, which is what
    // HasInputs tells BuildPriceTable.
    PeiFangInfo recipe(item);
    const int32_t v = ToInt(item);
    const int64_t amount = RecipeAmount(lvl);
    if (IsLevelPillRange(v)) {
        recipe.unlockbiglvl = lvl;
        recipe.unlocksmalllvl = 1;
        recipe.lianzhilvl = lvl;
        ItemId mainItem = ItemId::NULL_;
        if (v >= ToInt(ItemId::dy_qg) && v <= ToInt(ItemId::dy_jy)) {
            // Consecutive pill ids map to consecutive material ids: 20000 would map to 1 and 20001
            // to 2. Renumbering either block breaks the pairing.
            mainItem = static_cast<ItemId>(v - 19999);
        } else if (v >= ToInt(ItemId::dy_lg) && v <= ToInt(ItemId::dy_jh)) {
            // The offset from dy_lg picks the entry, so the order of kSpecialPillMains must follow
            // the ids from dy_lg to dy_jh.
            mainItem = kSpecialPillMains[v - ToInt(ItemId::dy_lg)];
        } else {
            return recipe;  // tribulation pills and range markers: no ingredients
        }
        // All four ingredients use the same amount, so at level 0 a pill takes 10 of each and at
        // level 1 it takes 220.
        recipe.AddInput(mainItem, amount, true);
        recipe.AddInput(ItemId::stuff_7, amount, false);
        recipe.AddInput(ItemId::stuff_8, amount, false);
        recipe.AddInput(ItemId::stuff_9, amount, false);
    } else if (IsEqmRange(v)) {
        recipe.unlockbiglvl = lvl;
        recipe.unlocksmalllvl = 1;
        recipe.lianzhilvl = lvl;
        // Equipment ids 30000 to 30007 map to materials 10 to 17, one main material per slot.
        recipe.AddInput(static_cast<ItemId>(v - 29990), amount, true);
        recipe.AddInput(ItemId::stuff_19_01, amount, false);
        recipe.AddInput(ItemId::stuff_19_02, amount, false);
        recipe.AddInput(ItemId::stuff_19_03, amount, false);
    }
    return recipe;
}

// Appends to the list without clearing it, and lists the same pills for every level since the
// first argument is unused. The loop counts through raw numbers, so the ids from dy_qg to dy_jh
// must have no gaps.
void ItemManager::GetPillRecipeIds(int32_t, std::vector<ItemId>& list) {
    for (int32_t v = ToInt(ItemId::dy_qg); v <= ToInt(ItemId::dy_jh); ++v)
        list.push_back(static_cast<ItemId>(v));
}

void ItemManager::GetEqmRecipeIds(int32_t, std::vector<ItemId>& list) {
    for (int32_t v = ToInt(ItemId::eqm_wuqi); v <= ToInt(ItemId::eqm_shouhuan); ++v)
        list.push_back(static_cast<ItemId>(v));
}

void ItemManager::GetTjPillIds(int32_t grade, std::vector<ItemId>& list) {
    // Below this grade the list is left as it came in.
    if (grade < JingjieInfo::kTianjieStartLvl) return;
    for (int32_t v = ToInt(ItemId::dy_tj_hp); v <= ToInt(ItemId::dy_tj_mz); ++v)
        list.push_back(static_cast<ItemId>(v));
}

// Slot values are offsets from eqm_wuqi, so EqmSlot and the equipment ids must keep the same
// order. GetEqmSlot is the inverse and expects an equipment id, as it does no range check.
ItemId ItemManager::GetEqmItemId(EqmSlot slot) {
    return static_cast<ItemId>(ToInt(ItemId::eqm_wuqi) + static_cast<int32_t>(slot));
}

EqmSlot ItemManager::GetEqmSlot(ItemId item) {
    return static_cast<EqmSlot>(ToInt(item) - ToInt(ItemId::eqm_wuqi));
}

// ---- prices ----

void ItemManager::BuildPriceTable() {
    // The table is filled once and then reused. Level 0 prices are enough because GetItemPrice
    // scales them by level.
    if (!priceTable_.empty()) return;
    for (ItemId id : AllItemIds()) priceTable_[id] = static_cast<double>(GetItemConfig(id, 0).price);

    // Each pass prices the items whose ingredients were priced before it, so recipes built on
    // other crafted items resolve one layer per pass. The pass limit ends the loop when an item
    // can't be priced at all.
    for (int pass = 0; pass < kMaxPricePasses; ++pass) {
        std::vector<std::pair<ItemId, double>> priced;
        bool unpriced = false;
        for (const auto& [id, price] : priceTable_) {
            if (price > 0.1) continue;
            unpriced = true;
            const PeiFangInfo recipe = GetPeiFang(id, 0);
            if (!recipe.HasInputs()) {
                // Logged in the first pass only, since the same item would turn up again in each
                // later one.
                if (pass == 0) eng::LogError("item {} has no base price and no recipe", ToInt(id));
                continue;
            }
            double sum = 0;
            bool waiting = false;
            for (const Data_3& in : recipe.inlist) {
                const auto it = priceTable_.find(static_cast<ItemId>(in.v1));
                const double p = it == priceTable_.end() ? 0.0 : it->second;
                // An ingredient without a price yet postpones the whole item; a sum taken now
                // would be too low and would then count as final.
                if (p == 0) {
                    waiting = true;
                    break;
                }
                sum += p * static_cast<double>(in.v2);
            }
            // At level 0 the pill dy_lg takes 10 each of stuff_6 at 100 and stuff_7, stuff_8 and
            // stuff_9 at 10, so its price is 1000 + 300 = 1300.
            if (!waiting) priced.emplace_back(id, std::floor(sum));
        }
        // Written back only after the scan, so a pass works with the prices it started from and
        // the result does not depend on the order of the table.
        for (const auto& [id, price] : priced) priceTable_[id] = price;
        if (!unpriced) break;
        bool anyLeft = false;
        for (const auto& entry : priceTable_)
            if (entry.second <= 0.1) anyLeft = true;
        if (!anyLeft) break;
    }
}

BigNum ItemManager::GetItemPrice(ItemId item, int32_t lvl) {
    BuildPriceTable();
    const auto it = priceTable_.find(item);
    if (it == priceTable_.end()) {
        eng::LogError("item {} has no price (the price table holds {} entries)", ToInt(item),
                      priceTable_.size());
        return BigNum::FromInt(0);
    }
    // The price grows in step with the level: a base of 1300 costs 1300 at level 0 and 3900 at
    // level 2. Adding 1 in double avoids overflow at the largest level.
    return Util::ToBigNum(it->second * (static_cast<double>(lvl) + 1.0));
}

// ---- demand figures ----

std::array<int32_t, 5> ItemManager::GetPillDemand(int32_t grade, int32_t n) {
    const float r = JingjieInfo::GetTianfuPillRate(grade);
    const auto [aptFloor, aptCap] = JingjieInfo::GetAptitudeRange(grade);
    const auto [lgFloor, lgCap] = JingjieInfo::GetLinggenRange(grade);
    const float wa = static_cast<float>(aptCap - aptFloor);
    const float wl = static_cast<float>(lgCap - lgFloor);
    int64_t smallSum = 0;
    // Adds up k times (grade + 1) over the small levels. With 10 small levels at grade 2 that is
    // 55 * 3 = 165.
    for (int k = 1; k <= JingjieInfo::GetSmallLvlCount(grade); ++k) smallSum += int64_t{k} * (int64_t{grade} + 1);
    const auto clamp32 = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    // The first two figures divide the width of the realm's range by the pill rate and drop the
    // fraction. The third and fourth are equal, and the last depends only on n and the grade.
    return {static_cast<int32_t>(wa / r * 5.0f), static_cast<int32_t>(wl / r * 8.0f), clamp32(smallSum),
            clamp32(smallSum), clamp32(int64_t{n} * (int64_t{grade} + 1))};
}

int32_t ItemManager::GetEqmDemand(int32_t grade) {
    const int64_t g = grade;
    // Grade 0 gives 10 and grade 3 gives 3 * 13 + 10 = 49. The 64-bit product is clamped, so a
    // huge grade can't wrap to a negative demand.
    return static_cast<int32_t>(std::clamp<int64_t>(g * (g + 10) + 10, INT32_MIN, INT32_MAX));
}

float ItemManager::GetCraftBaseRate(LianZhiMode, int32_t lvl) {
    static const std::vector<float> table(std::begin(kCraftBaseRates), std::end(kCraftBaseRates));
    // The mode has no influence on the rate. Negative levels count as level 0.
    return Util::LookupExtended(std::max(lvl, 0), 0.0f, table);
}

// ---- owner ----

int32_t ItemManager::PlayerBigLvl() const {
    GameData* g = Owner();
    auto p = g ? g->GetPlayer() : nullptr;
    // Without a game or a player the level is 0, so market costs can still be computed.
    return p ? p->GetBigLvl() : 0;
}

// ---- bag ----

BagItemData* ItemManager::FindStack(int64_t key) const {
    // The index holds positions in bag_, which stay valid because stacks are appended or cleared
    // all at once and never removed singly. Removing one stack from the middle would require
    // renumbering the index.
    const auto it = bagIndex_.find(key);
    return it == bagIndex_.end() ? nullptr : bag_[it->second].get();
}

bool ItemManager::InsertStack(std::shared_ptr<BagItemData> stack) {
    const int64_t key = stack->GetKey();
    // The size before the push is the position the new stack will get. A key already present is
    // refused before bag_ is touched, so list and index stay in step.
    if (!bagIndex_.emplace(key, bag_.size()).second) return false;
    bag_.push_back(std::move(stack));
    return true;
}

void ItemManager::AddItem(ItemId item, int32_t lvl, int64_t n) {
    const int64_t key = GetItemKey(item, lvl);
    // An existing stack is raised in place, so pointers handed out by GetStack see the new count.
    if (BagItemData* s = FindStack(key)) {
        s->AddCount(n);
        return;
    }
    InsertStack(std::make_shared<BagItemData>(key, n));
}

void ItemManager::TakeItem(ItemId item, int32_t lvl, int64_t n) {
    // A missing stack is ignored without a result, so callers that must know whether the item was
    // there should ask GetItemCount first. The stack stays in the bag even when it is used up.
    if (BagItemData* s = FindStack(GetItemKey(item, lvl))) s->SubCount(n);
}

int64_t ItemManager::GetItemCount(ItemId item, int32_t lvl) const {
    const BagItemData* s = FindStack(GetItemKey(item, lvl));
    return s ? s->GetCount() : 0;
}

std::shared_ptr<BagItemData> ItemManager::GetStack(ItemId item, int32_t lvl) const {
    const auto it = bagIndex_.find(GetItemKey(item, lvl));
    return it == bagIndex_.end() ? nullptr : bag_[it->second];
}

int64_t ItemManager::ListBagStacks(RowList& list) const {
    int64_t total = 0;
    for (const auto& s : bag_) {
        // Used-up stacks remain in the bag, so they are filtered here along with key 0. The
        // returned total covers just the rows that were listed.
        if (s->GetKey() == 0 || s->GetCount() <= 0) continue;
        list.push_back(s);
        total = Util::SatAdd(total, s->GetCount());
    }
    return total;
}

bool ItemManager::HasLearned(ItemId item, int32_t lvl) const { return learnedSet_.count(GetItemKey(item, lvl)) != 0; }

void ItemManager::Learn(ItemId item, int32_t lvl) {
    const int64_t key = GetItemKey(item, lvl);
    // The set answers HasLearned quickly and the list keeps the order for saving. Learning a
    // recipe twice changes nothing, so the saved list has no duplicates, which LoadXml would
    // reject.
    if (learnedSet_.insert(key).second) learned_.push_back(key);
}

// ---- market boards ----

FangShiRow ItemManager::MarketRow(int32_t boardLevel, int32_t bigLvl) {
    FangShiRow row;
    const int64_t n = int64_t{boardLevel} - 5;
    // The division n / 5 is in whole numbers, so the cost jumps every five levels: board level 5
    // costs 500, level 9 costs 4500 and level 10 costs (5 + 0.5 + 5) * 1000 = 10500.
    const float unlock = (static_cast<float>(n) + 0.5f + 5.0f * static_cast<float>(n / 5)) * 1000.0f;
    row.unlockcost = Util::SaturateToLong(static_cast<double>(unlock));
    const float refresh = Util::LookupExtended(bigLvl, 1.0f, kRefreshCosts) * 1000.0f;
    row.refreshcost = Util::SaturateToLong(static_cast<double>(refresh));
    // Boards refresh twice in the time the dungeon value of the same big level covers.
    row.refreshinterval = DungeonManager::GetDungeonConfig(bigLvl).mj_opencd / 2;
    row.slotlimit = kBoardSlotLimit;
    return row;
}

FangShiRow ItemManager::BuyBoardRow(int32_t level) const { return MarketRow(level, PlayerBigLvl()); }

FangShiRow ItemManager::SellBoardRow(int32_t level) const { return MarketRow(level, PlayerBigLvl()); }

void ItemManager::RefillBuyBoard(int32_t level, FangShiMarket::Goods& goods) {
    // Old goods go first because MakeGoods only appends.
    goods.clear();
    MakeGoods(FangShiKind::buy, level, goods);
}

void ItemManager::RefillSellBoard(int32_t level, FangShiMarket::Goods& goods) {
    goods.clear();
    MakeGoods(FangShiKind::sell, level, goods);
}

void ItemManager::MakeGoods(FangShiKind, int32_t count, FangShiMarket::Goods& list) {
    GameData* owner = Owner();
    // Goods follow the current dungeon, not the player's level; the player's level is used only
    // without an owner, where it comes out as 0.
    const int32_t g = owner ? owner->dungeonManager.GetCurDungeon().GetDungeonId() : PlayerBigLvl();
    std::vector<ItemId> ids;
    const auto [unused, a] = DungeonManager::RollStuffDrop(g, nullptr, std::max(count, 0), &ids);
    (void)unused;
    // The quantity of each good is drawn between a and ten times a, so an a of 5 gives 5 to 50.
    // The lower bound is at least 1.
    const float lo = std::max(static_cast<float>(a), 1.0f);
    const float hi = static_cast<float>(a) * 10.0f;
    for (ItemId id : ids) {
        const float r = eng::Random::Range(lo, hi);
        const int64_t n = Util::SaturateToLong(static_cast<double>(r));
        // The amount is for the whole lot: the price of one item at level g times the quantity.
        BigNum amount = GetItemPrice(id, g) * BigNum::FromLong(n);
        list.push_back(std::make_shared<BagItemData>(GetItemKey(id, g), n, std::move(amount)));
    }
}

std::unique_ptr<FangShiMarket> ItemManager::MakeBoard(FangShiKind kind) {
    const bool buy = kind == FangShiKind::buy;
    // Both callbacks hold this manager's address, so a board must not outlive the manager, and the
    // manager must not be moved once a board exists.
    FangShiMarket::RowFn row = [this, buy](int32_t level) { return buy ? BuyBoardRow(level) : SellBoardRow(level); };
    FangShiMarket::RefillFn refill = [this, buy](int32_t level, FangShiMarket::Goods& goods) {
        if (buy)
            RefillBuyBoard(level, goods);
        else
            RefillSellBoard(level, goods);
    };
    return std::make_unique<FangShiMarket>(kind, FangShiMarket::kStartLevel, std::move(row), std::move(refill), this);
}

FangShiMarket& ItemManager::GetBoard(FangShiKind kind) {
    // A reference to the member itself, so the assignment below stores the new board in the
    // manager. Later calls return that same board.
    auto& board = kind == FangShiKind::buy ? buyBoard_ : sellBoard_;
    if (!board) board = MakeBoard(kind);
    return *board;
}

bool ItemManager::HasBoard(FangShiKind kind) const {
    // Only looks, while GetBoard would create the missing board.
    return (kind == FangShiKind::buy ? buyBoard_ : sellBoard_) != nullptr;
}

// ---- game state ----

void ItemManager::OnNewGame() {
    bag_.clear();
    bagIndex_.clear();
    // Runs after both containers are empty, so it creates a fresh first stack. Learned recipes and
    // boards are not touched here.
    AddItem(ItemId::NULL_, 0, kNewGameNullUnits);
}

void ItemManager::Tick(int64_t n) {
    // Time passes only for boards that exist; ticks before the first GetBoard are not made up
    // later.
    if (buyBoard_) buyBoard_->TickMarket(n);
    if (sellBoard_) sellBoard_->TickMarket(n);
}

void ItemManager::WriteXml(pugi::xml_node parent) const {
    pugi::xml_node root = parent.append_child(kTag);
    // An empty bag writes no element, and a board that was never opened writes none either, so
    // loading does not create it. Used-up stacks are written like the others.
    if (!bag_.empty()) {
        pugi::xml_node list = root.append_child(kBagTag);
        for (const auto& s : bag_) s->WriteXml(list);
    }
    SaveXml::WriteLongList(root, kLearnedTag, learned_);
    if (buyBoard_) buyBoard_->WriteXml(root);
    if (sellBoard_) sellBoard_->WriteXml(root);
}

bool ItemManager::LoadXml(const pugi::xml_node& element) {
    // Cleared before the element is checked, so a missing element also leaves the bag and the
    // learned recipes empty. List and index are cleared as pairs because each lookup relies on
    // both.
    bag_.clear();
    bagIndex_.clear();
    learned_.clear();
    learnedSet_.clear();
    if (!element) return false;
    // Unknown attributes are logged and passed over, so a save with extra data still loads.
    for (const pugi::xml_attribute& attr : element.attributes())
        eng::LogInfo("<{}>: unknown attribute \"{}\" skipped", element.name(), attr.name());
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = child.name();
        if (name == kBagTag) {
            for (const pugi::xml_node& e : child.children()) {
                if (e.type() != pugi::node_element) continue;
                auto stack = std::make_shared<BagItemData>();
                // A damaged stack fails the whole load. What was read before it stays in the
                // manager, so callers must not go on with the contents after false.
                if (!stack->LoadXml(e)) return false;
                // Read before the move, since the pointer is empty by the time the error message
                // needs the key.
                const int64_t key = stack->GetKey();
                if (!InsertStack(std::move(stack))) {
                    eng::LogError("<{}>: item key {} is listed twice", element.name(), key);
                    return false;
                }
            }
        } else if (name == kLearnedTag) {
            std::vector<int64_t> keys;
            if (!SaveXml::ReadLongList(child, keys)) {
                eng::LogError("<{}>: the learned recipes are not a list of whole numbers", element.name());
                return false;
            }
            for (int64_t key : keys) {
                // The set detects the duplicate, and the list is extended only after that, so both
                // hold the same keys.
                if (!learnedSet_.insert(key).second) {
                    eng::LogError("<{}>: learned recipe {} is listed twice", element.name(), key);
                    return false;
                }
                learned_.push_back(key);
            }
        } else if (name == kBuyBoardTag || name == kSellBoardTag) {
            // GetBoard creates the board when it does not exist yet, so a saved board is restored
            // into an object that already has its callbacks.
            if (!GetBoard(name == kBuyBoardTag ? FangShiKind::buy : FangShiKind::sell).LoadXml(child)) return false;
        } else {
            eng::LogInfo("<{}>: unknown child <{}> skipped", element.name(), child.name());
        }
    }
    return true;
}

}  // namespace lingtai
