#include "game/items/ItemManager.h"

#include "engine/core/Log.h"
#include "game/characters/JingjieInfo.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"

#include <algorithm>
#include <cmath>

namespace lingtai {

namespace {

struct ItemRow {
    ItemId item;
    int32_t nameid;
    int32_t desid;
    int64_t price;
    bool isaddlvl;
};

// One row per ItemId, in ascending order of the values.
constexpr ItemRow kItemRows[] = {
    {ItemId::NULL_, 0, 0, 1, false},
    {ItemId::stuff_1, 70, 71, 100, false},
    {ItemId::stuff_2, 72, 73, 100, false},
    {ItemId::stuff_3, 74, 75, 100, false},
    {ItemId::stuff_4, 76, 77, 100, false},
    {ItemId::stuff_5, 78, 79, 100, false},
    {ItemId::stuff_6, 80, 81, 100, false},
    {ItemId::stuff_7, 82, 83, 10, false},
    {ItemId::stuff_8, 84, 85, 10, false},
    {ItemId::stuff_9, 96, 97, 10, false},
    {ItemId::stuff_19_1, 447, 582, 1000, false},
    {ItemId::stuff_19_2, 448, 583, 1000, false},
    {ItemId::stuff_19_3, 449, 584, 1000, false},
    {ItemId::stuff_19_4, 450, 585, 1000, false},
    {ItemId::stuff_19_5, 451, 586, 1000, false},
    {ItemId::stuff_19_6, 452, 587, 1000, false},
    {ItemId::stuff_19_7, 453, 588, 1000, false},
    {ItemId::stuff_19_8, 572, 573, 1000, false},
    {ItemId::stuff_19_01, 454, 592, 10, false},
    {ItemId::stuff_19_02, 455, 593, 10, false},
    {ItemId::stuff_19_03, 456, 595, 10, false},
    {ItemId::stuff_20, 213, 214, 100, false},
    {ItemId::stuff_21, 215, 216, 100, false},
    {ItemId::stuff_tf_uplvl, 292, 589, 1000, false},
    {ItemId::stuff_lg_uplvl, 293, 590, 1000, false},
    {ItemId::stuff_jm_uplvl, 298, 591, 1000, false},
    {ItemId::stuff_tjct, 358, 359, 1000, false},
    {ItemId::stuff_gfqh, 629, 630, 1000, false},
    {ItemId::stuff_eqmqh, 631, 632, 1000, false},
    {ItemId::stuff_addage, 953, 954, 1000, false},
    {ItemId::stuff_end, 0, 0, 1, false},
    {ItemId::dy_qg, 157, 186, 0, true},
    {ItemId::dy_ss, 158, 187, 0, true},
    {ItemId::dy_gg, 159, 188, 0, true},
    {ItemId::dy_wx, 160, 189, 0, true},
    {ItemId::dy_jy, 161, 190, 0, true},
    {ItemId::dy_lg, 162, 191, 0, true},
    {ItemId::dy_dj, 163, 192, 0, true},
    {ItemId::dy_jh, 164, 193, 0, true},
    {ItemId::dy_tj_hp, 178, 194, 1, true},
    {ItemId::dy_tj_att, 179, 195, 1, true},
    {ItemId::dy_tj_def, 180, 196, 1, true},
    {ItemId::dy_tj_sudu, 181, 197, 1, true},
    {ItemId::dy_tj_baoji, 182, 217, 1, true},
    {ItemId::dy_tj_rx, 183, 218, 1, true},
    {ItemId::dy_tj_sb, 184, 219, 1, true},
    {ItemId::dy_tj_mz, 185, 220, 1, true},
    {ItemId::dy_end, 0, 0, 1, true},
    {ItemId::dy_other_begin, 0, 0, 1, false},
    {ItemId::dy_other_wxly, 490, 491, 10000, false},
    {ItemId::dy_other_xiuwei, 671, 672, 10000, false},
    {ItemId::dy_other_battleexp, 673, 674, 10000, false},
    {ItemId::dy_other_end, 0, 0, 1, false},
    {ItemId::eqm_wuqi, 647, 0, 0, true},
    {ItemId::eqm_hujia, 648, 0, 0, true},
    {ItemId::eqm_toukui, 649, 0, 0, true},
    {ItemId::eqm_yaodai, 650, 0, 0, true},
    {ItemId::eqm_xiezi, 651, 0, 0, true},
    {ItemId::eqm_xiangliang, 652, 0, 0, true},
    {ItemId::eqm_jiezhi, 653, 0, 0, true},
    {ItemId::eqm_shouhuan, 655, 0, 0, true},
    {ItemId::eqm_end, 0, 0, 1, true},
};
constexpr size_t kItemRowCount = sizeof(kItemRows) / sizeof(kItemRows[0]);
static_assert(kItemRowCount == 62);

constexpr bool RowsAscending() {
    for (size_t i = 1; i < kItemRowCount; ++i)
        if (ToInt(kItemRows[i - 1].item) >= ToInt(kItemRows[i].item)) return false;
    return true;
}
static_assert(RowsAscending(), "item rows must be in ascending order of their ids");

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
    const int64_t l = lvl;
    return (l * 100 + 10) * (l + 1);
}

bool IsLevelPillRange(int32_t v) { return v >= 20000 && v <= 28998; }
bool IsEqmRange(int32_t v) { return v / 8 == 3750; }  // 30000..30007

constexpr float kCraftBaseRates[] = {0.95f, 0.94f, 0.93f, 0.90f, 0.89f, 0.88f, 0.87f, 0.86f,
                                     0.85f, 0.84f, 0.83f, 0.83f, 0.80f, 0.79f, 0.78f, 0.77f,
                                     0.76f, 0.75f, 0.74f, 0.73f, 0.72f, 0.71f};

}  // namespace

// ---- ItemConfigInfo / PeiFangInfo ----

std::string ItemConfigInfo::GetName() const {
    if (!isaddlvl || biglvl < 0) return TextTable::GetText(nameid);
    return TextTable::FormatWith(kLevelNameFormat, JingjieInfo::GetJingjieName(biglvl),
                                 TextTable::GetText(nameid));
}

std::string ItemConfigInfo::GetDes() const {
    if (!isaddlvl || biglvl < 0) return TextTable::GetText(desid);
    return TextTable::Format(desid, JingjieInfo::GetJingjieName(biglvl));
}

void PeiFangInfo::AddInput(ItemId item, int64_t amount, bool main) {
    inlist.emplace_back(ToInt(item), amount, main ? 1 : 0);
}

// ---- item table ----

ItemConfigInfo ItemManager::GetItemConfig(ItemId item, int32_t lvl) {
    const ItemRow* row = FindRow(ToInt(item));
    if (row == nullptr) {
        eng::LogError("item {} has no row in the item table", ToInt(item));
        row = &kItemRows[0];
    }
    ItemConfigInfo info = ToConfig(*row);
    info.biglvl = lvl;
    return info;
}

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
    if (GetItemConfig(item, lvl).isaddlvl) return int64_t{lvl} * kLevelKeyFactor + ToInt(item);
    return ToInt(item);
}

std::pair<ItemId, int32_t> ItemManager::SplitItemKey(int64_t key) {
    return {static_cast<ItemId>(static_cast<int32_t>(key % kLevelKeyFactor)),
            static_cast<int32_t>(key / kLevelKeyFactor)};
}

// ---- recipes ----

PeiFangInfo ItemManager::GetPeiFang(ItemId item, int32_t lvl) {
    PeiFangInfo recipe(item);
    const int32_t v = ToInt(item);
    const int64_t amount = RecipeAmount(lvl);
    if (IsLevelPillRange(v)) {
        recipe.unlockbiglvl = lvl;
        recipe.unlocksmalllvl = 1;
        recipe.lianzhilvl = lvl;
        ItemId mainItem = ItemId::NULL_;
        if (v >= ToInt(ItemId::dy_qg) && v <= ToInt(ItemId::dy_jy)) {
            mainItem = static_cast<ItemId>(v - 19999);
        } else if (v >= ToInt(ItemId::dy_lg) && v <= ToInt(ItemId::dy_jh)) {
            mainItem = kSpecialPillMains[v - ToInt(ItemId::dy_lg)];
        } else {
            return recipe;  // tribulation pills and range markers: no ingredients
        }
        recipe.AddInput(mainItem, amount, true);
        recipe.AddInput(ItemId::stuff_7, amount, false);
        recipe.AddInput(ItemId::stuff_8, amount, false);
        recipe.AddInput(ItemId::stuff_9, amount, false);
    } else if (IsEqmRange(v)) {
        recipe.unlockbiglvl = lvl;
        recipe.unlocksmalllvl = 1;
        recipe.lianzhilvl = lvl;
        recipe.AddInput(static_cast<ItemId>(v - 29990), amount, true);
        recipe.AddInput(ItemId::stuff_19_01, amount, false);
        recipe.AddInput(ItemId::stuff_19_02, amount, false);
        recipe.AddInput(ItemId::stuff_19_03, amount, false);
    }
    return recipe;
}

void ItemManager::GetPillRecipeIds(int32_t, std::vector<ItemId>& list) {
    for (int32_t v = ToInt(ItemId::dy_qg); v <= ToInt(ItemId::dy_jh); ++v)
        list.push_back(static_cast<ItemId>(v));
}

void ItemManager::GetEqmRecipeIds(int32_t, std::vector<ItemId>& list) {
    for (int32_t v = ToInt(ItemId::eqm_wuqi); v <= ToInt(ItemId::eqm_shouhuan); ++v)
        list.push_back(static_cast<ItemId>(v));
}

void ItemManager::GetTjPillIds(int32_t grade, std::vector<ItemId>& list) {
    if (grade < JingjieInfo::kTianjieStartLvl) return;
    for (int32_t v = ToInt(ItemId::dy_tj_hp); v <= ToInt(ItemId::dy_tj_mz); ++v)
        list.push_back(static_cast<ItemId>(v));
}

ItemId ItemManager::GetEqmItemId(EqmSlot slot) {
    return static_cast<ItemId>(ToInt(ItemId::eqm_wuqi) + static_cast<int32_t>(slot));
}

EqmSlot ItemManager::GetEqmSlot(ItemId item) {
    return static_cast<EqmSlot>(ToInt(item) - ToInt(ItemId::eqm_wuqi));
}

// ---- prices ----

void ItemManager::BuildPriceTable() {
    if (!priceTable_.empty()) return;
    for (ItemId id : AllItemIds()) priceTable_[id] = static_cast<double>(GetItemConfig(id, 0).price);

    for (int pass = 0; pass < kMaxPricePasses; ++pass) {
        std::vector<std::pair<ItemId, double>> priced;
        bool unpriced = false;
        for (const auto& [id, price] : priceTable_) {
            if (price > 0.1) continue;
            unpriced = true;
            const PeiFangInfo recipe = GetPeiFang(id, 0);
            if (!recipe.HasInputs()) {
                if (pass == 0) eng::LogError("item {} has no base price and no recipe", ToInt(id));
                continue;
            }
            double sum = 0;
            bool waiting = false;
            for (const Data_3& in : recipe.inlist) {
                const auto it = priceTable_.find(static_cast<ItemId>(in.v1));
                const double p = it == priceTable_.end() ? 0.0 : it->second;
                if (p == 0) {
                    waiting = true;
                    break;
                }
                sum += p * static_cast<double>(in.v2);
            }
            if (!waiting) priced.emplace_back(id, std::floor(sum));
        }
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
    for (int k = 1; k <= JingjieInfo::GetSmallLvlCount(grade); ++k) smallSum += int64_t{k} * (int64_t{grade} + 1);
    const auto clamp32 = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    return {static_cast<int32_t>(wa / r * 5.0f), static_cast<int32_t>(wl / r * 8.0f), clamp32(smallSum),
            clamp32(smallSum), clamp32(int64_t{n} * (int64_t{grade} + 1))};
}

int32_t ItemManager::GetEqmDemand(int32_t grade) {
    const int64_t g = grade;
    return static_cast<int32_t>(std::clamp<int64_t>(g * (g + 10) + 10, INT32_MIN, INT32_MAX));
}

float ItemManager::GetCraftBaseRate(LianZhiMode, int32_t lvl) {
    static const std::vector<float> table(std::begin(kCraftBaseRates), std::end(kCraftBaseRates));
    return Util::LookupExtended(std::max(lvl, 0), 0.0f, table);
}

}  // namespace lingtai
