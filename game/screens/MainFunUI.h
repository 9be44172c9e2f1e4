#pragma once
// The main screen, opened when the game is entered. Not built yet: a titled
// page; its repaint lets the panels beneath repaint too.
#include "game/shell/BaseUI.h"

namespace lingtai {

// Red-dot badges of main-screen buttons.
enum class BadgeId : int { archive = 0, fansghi = 1, ads_ls = 2, ads_xy = 3, boss = 4 };

class MainFunUI : public BaseUI {
public:
    PanelId GetPanelId() override { return PanelId::mainfunui; }
    void Init() override;
    bool RefreshOnTick() override { return false; }

    // The badges come with the main screen's buttons.
    void SetBadge(BadgeId id, bool on);
    void RefreshBadges() {}
};

}  // namespace lingtai
