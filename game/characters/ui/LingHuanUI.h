#pragma once
// The spirit rings panel: one row per realm from the player's own down to the
// first, with the ring's fill, its bonus and its maximum, above the sum of all
// ring bonuses. It only shows; the main screen's refinement fills the rings.
#include "game/characters/AttrBonusSet.h"
#include "game/shell/ui/ListPanel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Text;
}

namespace lingtai {

class ListCell;
class ListItemData;
class ListView;

class LingHuanUI : public ListPanel {
public:
    static constexpr int32_t kRowGap = 20;

    // Child names of the layout.
    static constexpr const char* kTitlePath = "box/title";
    static constexpr const char* kAttr0Path = "box/attr0";
    static constexpr const char* kAttr1Path = "box/attr1";
    static constexpr const char* kBackPath = "box/back";
    static constexpr const char* kListPath = "box/list";
    static constexpr const char* kRowPath = "box/row";
    static constexpr const char* kRowNameChild = "name";
    static constexpr const char* kRowFillChild = "fill";
    static constexpr const char* kRowBonusChild = "bonus";
    static constexpr const char* kRowMaxChild = "max";

    // Fixed texts of the panel.
    static constexpr std::string_view kPairFormat = "{0}{1}";
    static constexpr std::string_view kFourAttrFormat = "{0}    {1}\n{2}    {3}";
    static constexpr std::string_view kThreeAttrFormat = "{0}    {1}\n{2}";

    PanelId GetPanelId() override { return PanelId::linghuanui; }
    void Init() override;
    void Open() override;
    // Repaints nothing: nothing here changes while it is open.
    bool RefreshOnTick() override { return true; }

    void OnBack();
    void OnRowClick(ListCell& cell, ListItemData& row, int32_t type) override;
    void Refresh(bool scrollToTop);
    void BindRow(ListCell& cell) override;
    void OnUpdateRow(ListCell& cell, ListItemData& row) override;

    ListView* GetListView() const { return listView; }

private:
    eng::Text* titleText = nullptr;
    eng::Text* attr0Text = nullptr;
    eng::Text* attr1Text = nullptr;
    ListView* listView = nullptr;
    std::vector<std::shared_ptr<ListItemData>> rows;
};

}  // namespace lingtai
