#pragma once
// The reincarnation panel: opening it raises the install-wide records of the
// best level, age and tribulation total to this life's, saving when one rose,
// and shows what this life inherited beside what the next one will.
#include "game/shell/ui/ListPanel.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace eng {
class Text;
}

namespace lingtai {

class LunHuiUI : public ListPanel {
public:
    static constexpr int kRows = 3;

    // Child names of the layout.
    static constexpr const char* kBackPath = "box/back";
    static constexpr const char* kSummaryPath = "box/summary";
    static constexpr const char* kRowPaths[kRows] = {"box/rows/lvl", "box/rows/age", "box/rows/tianjie"};
    static constexpr const char* kThisLifeChild = "cur";
    static constexpr const char* kNextLifeChild = "next";
    static constexpr const char* kLabelChild = "label";

    PanelId GetPanelId() override { return PanelId::lunhuiui; }
    void Init() override;
    void Open() override;
    // Shows the state of its opening; the walk goes on beneath it.
    bool RefreshOnTick() override { return false; }

    void OnBackClick();
    void Refresh();
    void ShowRow(int row, std::string_view thisLife, std::string_view nextLife, std::string_view label);

private:
    struct Row {
        eng::Text* cur = nullptr;
        eng::Text* next = nullptr;
        eng::Text* label = nullptr;
    };
    std::array<Row, kRows> rows{};
    eng::Text* summaryText = nullptr;
};

}  // namespace lingtai
