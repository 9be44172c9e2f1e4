#pragma once
// One item stack: a bag stack, and also a good on a market board (there the
// amount is the price of the whole stack).
#include "game/items/ItemTypes.h"
#include "game/shell/BigNum.h"
#include "game/shell/ListItemData.h"

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <utility>

namespace lingtai {

class BagItemData : public ListItemData {
public:
    BagItemData() = default;
    BagItemData(int64_t key, int64_t count, BigNum amount = BigNum()) : key_(key), count_(count), amount_(std::move(amount)) {}

    int64_t GetKey() const { return key_; }
    void SetKey(int64_t v) { key_ = v; }
    int64_t GetCount() const { return count_; }
    void SetCount(int64_t v) { count_ = v; }
    // Both stick at the 64-bit limits.
    void AddCount(int64_t n);
    void SubCount(int64_t n);
    bool IsEmpty() const { return count_ <= 0; }
    const BigNum& GetAmount() const { return amount_; }
    void SetAmount(BigNum v) { amount_ = std::move(v); }

    // (item, level) of the key.
    std::pair<ItemId, int32_t> GetItem() const;
    ItemConfigInfo GetConfig() const;
    std::string GetName() const override;
    virtual std::string GetDes() const;

    std::string GetTag() const { return kTag; }
    // Appends the stack's element to a parent element.
    void WriteXml(pugi::xml_node parent) const;
    // False when the key, count or amount is not a decimal number.
    bool LoadXml(const pugi::xml_node& element);

    static constexpr const char* kTag = "item";
    static constexpr const char* kAttrKey = "id";  // same name as an owned object's id
    static constexpr const char* kAttrCount = "count";
    static constexpr const char* kAttrAmount = "amount";

private:
    int64_t key_ = 0;
    int64_t count_ = 0;
    BigNum amount_;
};

}  // namespace lingtai
