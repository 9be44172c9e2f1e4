#pragma once
// The achievement list: one row per kind with its next stage, the stage
// marks and a bar, a claim button or the completed note. A claim pays one
// stage. Closing the list turns the main screen's achievement badge off.
#include "game/shell/ui/ListPanel.h"

#include <cstdint>
#include <memory>

namespace eng {
class Text;
}

namespace lingtai {

class AchieveData;
class ListCell;
class ListItemData;
class ListView;

class ArchieveListUI : public ListPanel {
public:
    static constexpr const char* kHeaderPath = "box/header";
    static constexpr const char* kListPath = "box/list";
    static constexpr const char* kRowPath = "box/row";
    static constexpr const char* kRowNameChild = "name";
    static constexpr const char* kRowDescChild = "desc";
    static constexpr const char* kRowRewardChild = "reward";
    static constexpr const char* kRowBarChild = "bar";
    static constexpr const char* kRowDoneChild = "done";
    static constexpr const char* kRowClaimChild = "claim";
    static constexpr const char* kStarNameFormat = "stars/star_{0}";
    static constexpr const char* kStarLitChild = "lit";
    static constexpr int32_t kStarCount = 8;
    static constexpr int32_t kRowGap = 20;

    PanelId GetPanelId() override { return PanelId::archievelistui; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override {
        RefreshHeader();
        return true;
    }

    void RefreshHeader();
    void OnCloseClick();
    void BindRow(ListCell& cell) override;
    void OnUpdateRow(ListCell& cell, ListItemData& row) override;
    void OnRowClick(ListCell& cell, ListItemData& row, int32_t type) override;
    void ShowStars(ListCell& cell, int32_t claimed);

    ListView* GetListView() const { return listView; }

private:
    eng::Text* headerText = nullptr;
    ListView* listView = nullptr;
    std::weak_ptr<ListItemData> lastClicked;
};

}  // namespace lingtai
