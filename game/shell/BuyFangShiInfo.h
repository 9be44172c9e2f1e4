#pragma once
// What the market board bought by itself during one offline advance.
#include "game/shell/BigNum.h"

#include <cstdint>

namespace lingtai {

struct BuyFangShiInfo {
    int32_t opencount = 0;  // refills of the board's goods
    int64_t totalnum = 0;   // goods offered by those refills
    int64_t buynum = 0;     // goods bought
    BigNum buycost;         // spirit stones paid

    void ResetCost() { buycost = BigNum(); }
    // Something was actually bought.
    bool HasContent() const;
};

}  // namespace lingtai
