/*
 * Reports a purchase only when refills, goods and cost are positive.
 */
#include "game/shell/BuyFangShiInfo.h"

namespace lingtai {

bool BuyFangShiInfo::HasContent() const { return opencount > 0 && buynum > 0 && buycost > BigNum(); }

}  // namespace lingtai
