#include "game/screens/ui/GameBeiSuUI.h"

#include <algorithm>

namespace lingtai {

SpeedRow GameBeiSuUI::GetSpeedRow(int32_t level) {
    const int32_t k = std::clamp(level, 0, kRowCount - 1);
    if (k <= 1) return {10 * (k + 1), 0};
    if (k <= 9) return {30 * (k - 1), k - 2};
    return {300 + 60 * (k - 10), k - 2};
}

void GameBeiSuUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
