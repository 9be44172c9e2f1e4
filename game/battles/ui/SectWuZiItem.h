#pragma once
// One goods row of the sect shop: a pill at an item level, its price in
// contribution and the purchases allowed while the member holds the office.
#include "game/items/ItemTypes.h"

#include <cstdint>

namespace lingtai {

struct SectWuZiItem {
    ItemId item = ItemId::NULL_;
    int32_t level = 0;
    int64_t price = 0;
    int64_t limit = 0;

    SectWuZiItem() = default;
    SectWuZiItem(ItemId _item, int32_t _level, int64_t _price, int64_t _limit)
        : item(_item), level(_level), price(_price), limit(_limit) {}
};

}  // namespace lingtai
