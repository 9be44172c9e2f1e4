#pragma once
// Self-creating a technique: the player picks three techniques of one grade
// in the technique list; the first picked becomes self-created (stronger
// rolls, faster practice) and the other two are consumed.
#include "game/shell/ui/ListPanel.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace eng {
class Text;
}  // namespace eng

namespace lingtai {

class GfData;
class ListView;

class ZiChuangGfUI : public ListPanel {
public:
    static constexpr int32_t kPickCount = 3;
    static constexpr int32_t kConsumed = 2;
    static constexpr int32_t kColumns = 3;
    static constexpr int32_t kRowGap = 24;
    // Child names of the layout.
    static constexpr const char* kDesPath = "desBox/text";
    static constexpr const char* kListPath = "list";
    static constexpr const char* kBackPath = "back";
    static constexpr const char* kRowLayout = "ZiChuangGfCell";
    static constexpr const char* kCellText = "text";

    PanelId GetPanelId() override { return PanelId::zichuanggfui; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override { return true; }

    void OnCloseClick();
    void BindRow(ListCell& cell) override;
    void OnUpdateRow(ListCell& cell, ListItemData& row) override;
    void OnRowClick(ListCell& cell, ListItemData& row, int32_t type) override;
    // The list's confirmation: fuses the three picks; 1 keeps the list open.
    int OnGfsPicked(std::vector<std::shared_ptr<GfData>> list);
    void RefreshCells();

    // The first picked first; equal orders by id, the larger first.
    static bool ComparePickOrder(const std::shared_ptr<GfData>& a, const std::shared_ptr<GfData>& b);

    ListView* GetListView() const { return listView; }

private:

    eng::Text* desText = nullptr;
    ListView* listView = nullptr;
};

}  // namespace lingtai
