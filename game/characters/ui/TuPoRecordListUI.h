#pragma once
// The player's log of breakthroughs and ladder places, oldest first, under a
// summary of the attempts. It is rebuilt on every opening and never repainted
// while open, since nothing on it changes the log.
#include "game/shell/ui/ListPanel.h"

#include <cstdint>

namespace eng {
class Text;
}

namespace lingtai {

class ListCell;
class ListItemData;
class ListView;

class TuPoRecordListUI : public ListPanel {
public:
    static constexpr const char* kBackPath = "box/back";
    static constexpr const char* kSummaryPath = "box/summary";
    static constexpr const char* kListPath = "box/list";
    static constexpr const char* kRowPath = "box/row";
    static constexpr const char* kRowTextPath = "text";
    static constexpr int32_t kRowGap = 15;

    PanelId GetPanelId() override { return PanelId::tuporecordlistui; }
    void Init() override;
    void Open() override;
    // While this panel is the newest open one, the panels under it are not refreshed.
    bool RefreshOnTick() override { return true; }

    void Refresh(bool scrollToTop);
    void OnBackClick();
    void BindRow(ListCell& cell) override;
    void OnUpdateRow(ListCell& cell, ListItemData& row) override;
    void OnRowClick(ListCell& cell, ListItemData& row, int32_t type) override;

    eng::Text* GetSummaryText() const { return summaryText; }
    ListView* GetListView() const { return listView; }

private:
    eng::Text* summaryText = nullptr;
    ListView* listView = nullptr;
};

}  // namespace lingtai
