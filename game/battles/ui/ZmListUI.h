#pragma once
// The entrance to the sects: the twelve sects with the attribute each
// favours, joining one (free) or leaving the one joined, and for a member the
// doors to the sect hall, the competition and the shop.
#include "game/battles/ui/SectPanel.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {
class Node;
class Text;
}  // namespace eng

namespace lingtai {

class ListCell;
class ListItemData;
class ListView;

class ZmListUI : public SectPanel {
public:
    static constexpr int32_t kRowGap = 20;
    // The click type of a row's join button.
    static constexpr int32_t kJoinClick = 100;
    static constexpr int kBuildingCount = 3;

    // Child names of the layout.
    static constexpr const char* kHeaderPath = "box/header";
    static constexpr const char* kBuildingsPath = "box/buildings";
    // Building buttons "box/buildings/0" .. "/2": hall, competition, shop.
    static constexpr const char* kLeavePath = "box/buildings/leave";
    static constexpr const char* kListPath = "box/list";
    static constexpr const char* kRowPath = "box/row";
    static constexpr const char* kCellName = "name";
    static constexpr const char* kCellDes = "des";
    static constexpr const char* kCellJoin = "join";
    static constexpr const char* kCellJoined = "joined";

    static constexpr std::string_view kHeaderFormat = "{0}\n{1}";

    PanelId GetPanelId() override { return PanelId::zmlistui; }
    void Init() override;
    void Open() override;
    // The header only; ends the walk here.
    bool RefreshOnTick() override;

    void RefreshView();
    void RefreshHeader();
    void BindRow(ListCell& cell) override;
    void OnUpdateRow(ListCell& cell, ListItemData& row) override;

    // Handlers.
    void OnRowClick(ListCell& cell, ListItemData& row, int32_t type) override;
    void OnLeaveClick();
    // The message box's answer: button 0 leaves; the box always closes.
    int32_t OnLeaveConfirm(int32_t button);
    void OpenBuilding(int index);
    void OnCloseClick() { CloseAndRefreshBelow(); }

    static std::string BuildingPath(int index) { return std::string(kBuildingsPath) + "/" + std::to_string(index); }

    ListView* GetListView() const { return listView; }

private:
    eng::Text* headerText = nullptr;
    eng::Node* buildings = nullptr;
    ListView* listView = nullptr;
};

}  // namespace lingtai
