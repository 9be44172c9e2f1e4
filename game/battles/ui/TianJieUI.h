#pragma once
// The tribulation panel. Not built yet: a titled page with a close button.
#include "game/characters/PeoManager.h"
#include "game/shell/ui/BaseUI.h"

#include <cstdint>
#include <utility>

namespace lingtai {

class TianJieUI : public BaseUI {
public:
    // The body-tempering need of a level, (one part, all eight), from the
    // character rules.
    static std::pair<int32_t, int32_t> GetCuiTiNeed(int32_t lvl) { return PeoManager::GetCuiTiNeed(lvl); }

    PanelId GetPanelId() override { return PanelId::tianjieui; }
    void Init() override;
    bool RefreshOnTick() override { return false; }
};

}  // namespace lingtai
